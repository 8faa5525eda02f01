# A second game on a data folder another game holds: one line saying so, exit status 2, and the
# folder left as it was (no store written).
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(COMMAND flock ${DATA_DIR}/haulmark.lock ${HAULMARK} --headless --quiet --frames 200 --data-dir ${DATA_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 2)
  message(FATAL_ERROR "exit status ${status}, expected 2")
endif()
if(NOT err MATCHES "^haulmark: the data folder [^\n]+ is in use by another running game[^\n]*\n$")
  message(FATAL_ERROR "expected one line saying the folder is in use")
endif()
if(EXISTS ${DATA_DIR}/prefs.store OR EXISTS ${DATA_DIR}/EventLog.txt)
  message(FATAL_ERROR "the refused game wrote into the folder")
endif()
