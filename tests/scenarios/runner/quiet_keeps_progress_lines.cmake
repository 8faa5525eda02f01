# --quiet hides the debug log, never a line about the player's progress: a damaged store set aside
# is still reported.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(WRITE ${DATA_DIR}/prefs.store "not a store")
execute_process(COMMAND ${HAULMARK} --headless --quiet --frames 1 --data-dir ${DATA_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
if(NOT err MATCHES "preference store [^\n]*prefs.store is unreadable")
  message(FATAL_ERROR "--quiet hid the line about the damaged store")
endif()
