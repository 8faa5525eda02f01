# Installs the build into a scratch folder with DESTDIR, checks the installed files with the
# freedesktop validators, and plays the first level with the installed executable from a working
# folder outside the tree, its player data in the XDG data folder.
foreach(tool desktop-file-validate appstreamcli)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message(FATAL_ERROR "${tool} is not installed (scripts/setup installs it)")
  endif()
endforeach()

execute_process(COMMAND mktemp -d /tmp/haulmark-install-XXXXXX OUTPUT_VARIABLE scratch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(root ${scratch}/root)
set(usr ${root}/usr)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                  WORKING_DIRECTORY ${scratch})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n(the files stay in ${scratch})")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run("the install" ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)

set(want bin/haulmark share/haulmark/worlds/city.json share/haulmark/worlds/offroad.json
    share/haulmark/levels/levels.json share/haulmark/tankers/tankers.json share/applications/${PACKAGE_ID}.desktop
    share/metainfo/${PACKAGE_ID}.metainfo.xml share/icons/hicolor/scalable/apps/${PACKAGE_ID}.svg)
if(NOT ICON_SIZES)
  message(FATAL_ERROR "no icon sizes given (-DICON_SIZES)")
endif()
foreach(size ${ICON_SIZES})
  list(APPEND want share/icons/hicolor/${size}x${size}/apps/${PACKAGE_ID}.png)
endforeach()
foreach(file ${want})
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "the install has no /usr/${file} (the files stay in ${scratch})")
  endif()
endforeach()

run("desktop-file-validate" desktop-file-validate ${usr}/share/applications/${PACKAGE_ID}.desktop)
run("appstreamcli validate" appstreamcli validate --no-net ${usr}/share/metainfo/${PACKAGE_ID}.metainfo.xml)
file(STRINGS ${usr}/share/applications/${PACKAGE_ID}.desktop exec REGEX "^Exec=")
file(STRINGS ${usr}/share/applications/${PACKAGE_ID}.desktop icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=haulmark" OR NOT icon STREQUAL "Icon=${PACKAGE_ID}")
  message(FATAL_ERROR "the desktop entry starts '${exec}' with '${icon}', not the installed haulmark and its icon")
endif()

# The installed game reads the content installed beside it and keeps the player's progress in
# $XDG_DATA_HOME/haulmark; a developer's content override must not be what makes it work.
file(MAKE_DIRECTORY ${scratch}/play ${scratch}/home ${scratch}/xdg)
set(player_env --unset=HAULMARK_CONTENT_DIR HOME=${scratch}/home XDG_DATA_HOME=${scratch}/xdg)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${player_env} ${usr}/bin/haulmark --headless --script ${SCENARIO}
                WORKING_DIRECTORY ${scratch}/play RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game did not win the first level (${status}):\n${out}")
endif()
if(NOT EXISTS ${scratch}/xdg/haulmark/prefs.store)
  message(FATAL_ERROR "the installed game kept no progress in $XDG_DATA_HOME/haulmark")
endif()

# Without its installed content it stops and names where it looked, never reading another copy.
file(REMOVE_RECURSE ${usr}/share/haulmark)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${player_env} ${usr}/bin/haulmark --headless --frames 1
                WORKING_DIRECTORY ${scratch}/play RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "cannot be read (looked for ${usr}/share/haulmark/" named)
if(status EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "the installed game without its content ended with ${status}:\n${out}")
endif()

file(REMOVE_RECURSE ${scratch})
