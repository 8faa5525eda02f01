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
