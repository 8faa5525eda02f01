# Two playthroughs from a fresh install each; both must win every level, with the same lines.
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA_DIR}/${run})
  execute_process(COMMAND ${HAULMARK} --headless --autoplay --quiet --data-dir ${DATA_DIR}/${run}
                  RESULT_VARIABLE status OUTPUT_VARIABLE lines)
  message("${lines}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "playthrough ${run}: not every level was won (exit ${status})")
  endif()
  set(lines_${run} "${lines}")
endforeach()
if(NOT lines_1 STREQUAL lines_2)
  message(FATAL_ERROR "the two playthroughs differ")
endif()
