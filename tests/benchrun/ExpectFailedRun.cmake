# cmake -DPROGRAM=<benchmark program> -P ExpectFailedRun.cmake
# The program must exit 1 and name its refused benchmark with the reason.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "The program exited with ${status}, not 1, though a benchmark could not run.")
endif()
if(NOT err MATCHES "BM_Refused: the set-up was refused")
  message(FATAL_ERROR "The program did not name the benchmark that could not run.")
endif()
