# Read by cpack before it packs: every font file the built game names (an absolute path under
# /usr/share/fonts) adds the Debian package that holds it to the .deb's dependencies, so a font
# the game starts loading can never be missing from a player's machine. Text pieced together from
# the machine code can look like a path too; only files that exist here count.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR HAULMARK_FONT_DEPENDS_ADDED)
  return()
endif()
set(HAULMARK_FONT_DEPENDS_ADDED TRUE)
include(${CPACK_HAULMARK_EXECUTABLE_FILE})
file(STRINGS ${HAULMARK_EXECUTABLE} texts REGEX "/usr/share/fonts/")
string(REGEX MATCHALL "/usr/share/fonts/[A-Za-z0-9_./+-]+\\.(ttf|otf)" fonts "${texts}")
list(REMOVE_DUPLICATES fonts)
foreach(font ${fonts})
  if(NOT EXISTS ${font})
    continue()
  endif()
  execute_process(COMMAND dpkg-query --search ${font} OUTPUT_VARIABLE owner RESULT_VARIABLE status
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
    message(FATAL_ERROR "the game loads ${font}, which no installed Debian package holds")
  endif()
  set(package ${CMAKE_MATCH_1})
  if(NOT CPACK_DEBIAN_PACKAGE_DEPENDS MATCHES "(^|, )${package}(,|$)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${package}")
  endif()
endforeach()
