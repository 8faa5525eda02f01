# Shared compile settings and helpers for the project's targets.
add_library(hm_options INTERFACE)
target_compile_options(hm_options INTERFACE -Wall -Wextra)
if(HAULMARK_WERROR)
  target_compile_options(hm_options INTERFACE -Werror)
endif()
if(HAULMARK_SANITIZE)
  target_compile_options(hm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(hm_options INTERFACE -fsanitize=address,undefined)
endif()
if(HAULMARK_TSAN)
  target_compile_options(hm_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(hm_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(hm_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# The browser build (emscripten): one thread (a page served without cross-origin isolation has no
# shared memory), exceptions caught as on the desktop, and the libraries Debian has no web build
# of from the prefix scripts/web-libs fills. Header-only libraries come from the system's headers,
# each through a folder of its own so that no other system header can shadow the web's.
if(EMSCRIPTEN)
  set(HAULMARK_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed SDL2, Bullet and FreeType")
  if(NOT HAULMARK_WEB_PREFIX OR NOT EXISTS ${HAULMARK_WEB_PREFIX}/lib)
    message(FATAL_ERROR "the web build needs HAULMARK_WEB_PREFIX: run scripts/web, or scripts/web-libs")
  endif()
  set(ENV{PKG_CONFIG_LIBDIR} ${HAULMARK_WEB_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  target_compile_definitions(hm_options INTERFACE HAULMARK_NO_THREADS=1)
  target_compile_options(hm_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
  target_link_options(hm_options INTERFACE -fexceptions)
  target_link_directories(hm_options INTERFACE ${HAULMARK_WEB_PREFIX}/lib)
  set(hm_host_headers ${PROJECT_BINARY_DIR}/host_headers)
  foreach(lib nlohmann glm stb)
    if(NOT EXISTS ${hm_host_headers}/${lib} AND EXISTS /usr/include/${lib})
      file(MAKE_DIRECTORY ${hm_host_headers})
      file(CREATE_LINK /usr/include/${lib} ${hm_host_headers}/${lib} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(hm_options SYSTEM INTERFACE ${hm_host_headers})
endif()

# The build tree lays out the game's data as an install does (bin/../share/haulmark), so that the
# programs built here find it the way the installed game finds its own. Files generated for the
# game go here too; the install carries the whole folder.
set(HAULMARK_STAGED_DATA_DIR ${PROJECT_BINARY_DIR}/share/haulmark)

# hm_library(name DIR dir [LIBS ...]): a static library of every .cpp under dir.
function(hm_library name)
  cmake_parse_arguments(A "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE hm_options ${A_LIBS})
  else()
    target_link_libraries(${name} PUBLIC hm_options ${A_LIBS})
  endif()
endfunction()

# hm_checked_sources(var name sources...): the sources of a test or benchmark as existing paths; a
# missing one stops the configure with its name instead of leaving a test out unnoticed.
function(hm_checked_sources var name)
  if(NOT ARGN)
    message(FATAL_ERROR "${name}: no sources given")
  endif()
  set(found)
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "${name}: source ${src} does not exist")
    endif()
    list(APPEND found ${src})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# hm_add_test(name SOURCES ... LIBS ... [LABELS ...] [AS_ONE ctest-name]): a GoogleTest executable
# registered with CTest, each of its tests on its own, or with AS_ONE as one CTest test. Tests include
# their shared support as "support/<file>.h".
function(hm_add_test name)
  cmake_parse_arguments(A "" "AS_ONE" "SOURCES;LIBS;LABELS" ${ARGN})
  hm_checked_sources(A_SOURCES ${name} ${A_SOURCES})
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE hm_options ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(A_AS_ONE)
    add_test(NAME ${A_AS_ONE} COMMAND ${name})
    set_tests_properties(${A_AS_ONE} PROPERTIES LABELS "unit;${A_LABELS}" TIMEOUT 120)
    return()
  endif()
  include(GoogleTest)
  # NO_PRETTY_VALUES: a parameter without a printer of its own prints as its bytes, pointers and
  # all, which change from build to build; the index (or the suite's name generator) names the case.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)
  # A list given to PROPERTIES is flattened on its way to the discovered tests (LABELS would keep
  # only "unit"), so the whole list is set by a file CTest reads after the discovered tests.
  if(A_LABELS)
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
         "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"unit;${A_LABELS}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()

# hm_add_bench(name SOURCES ... LIBS ...): a Google Benchmark executable (not run by CTest).
function(hm_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  hm_checked_sources(A_SOURCES ${name} ${A_SOURCES})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE hm_options ${A_LIBS} benchmark::benchmark)
endfunction()

# hm_subdirectories(): add every direct subdirectory holding a CMakeLists.txt.
macro(hm_subdirectories)
  file(GLOB _hm_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _hm_children)
  foreach(_hm_child ${_hm_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_hm_child} AND EXISTS
       ${CMAKE_CURRENT_SOURCE_DIR}/${_hm_child}/CMakeLists.txt)
      add_subdirectory(${_hm_child})
    endif()
  endforeach()
endmacro()

# hm_web_executable(target): the browser build of a program: WebGL 2, a growing heap, the game's
# content and fonts packed into one data file at the paths the desktop reads them from, the file
# system the page keeps in the browser's storage, and the output (.js, .wasm, .data) in the site
# folder beside the page.
function(hm_web_executable target)
  set(site ${PROJECT_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
            /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
  set(packed "SHELL:--preload-file ${HAULMARK_STAGED_DATA_DIR}@/share/haulmark")
  foreach(font ${fonts})
    list(APPEND packed "SHELL:--preload-file ${font}@${font}")
  endforeach()
  target_link_options(${target} PRIVATE ${packed} -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']" -sEXIT_RUNTIME=0
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/sdl_deps.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=haulmark_sdl_helpers)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/sdl_deps.js)
endfunction()
