# Packs the build with `cpack -G DEB` into a scratch folder and checks that the .deb installs the
# game under /usr and names the Debian packages it runs with.
execute_process(COMMAND mktemp -d /tmp/haulmark-deb-XXXXXX OUTPUT_VARIABLE scratch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${scratch}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb ${scratch}/haulmark_*.deb)
if(NOT status EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack -G DEB made no package (${status}):\n${out}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Package Section Depends OUTPUT_VARIABLE fields
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
message("${fields}")
# The libraries the game links, the OpenGL the window loads and the font its text is drawn with.
foreach(want "Package: haulmark" "Section: games" "libsdl2-2.0-0" "libbullet" "libgl1" "fonts-dejavu-core")
  string(FIND "${fields}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's fields lack '${want}'")
  endif()
endforeach()
foreach(want ./usr/bin/haulmark ./usr/share/haulmark/levels/levels.json ./usr/share/haulmark/tankers/tankers.json
        ./usr/share/applications/${PACKAGE_ID}.desktop ./usr/share/metainfo/${PACKAGE_ID}.metainfo.xml
        ./usr/share/icons/hicolor/256x256/apps/${PACKAGE_ID}.png)
  string(FIND "${contents}" " ${want}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not hold ${want}:\n${contents}")
  endif()
endforeach()
file(REMOVE_RECURSE ${scratch})
