# cmake -DLAUNCHER=<hollin-test-area> -P TestAreaLeftovers.cmake
# The launcher fails a passing test that leaves anything in its temporary
# folder and names it, keeps a failing test's own status, and passes a test
# that removed what it made there.
function(launch script)
  execute_process(COMMAND ${LAUNCHER} sh -c "${script}" RESULT_VARIABLE code ERROR_VARIABLE err)
  set(code ${code} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

launch([[mkdir "$TMPDIR/left-behind"]])
if(NOT code EQUAL 1 OR NOT err MATCHES "left left-behind in its temporary folder")
  message(FATAL_ERROR "a folder left behind: exit ${code}, error output:\n${err}")
endif()
launch([[touch "$TMPDIR/left-file"; exit 3]])
if(NOT code EQUAL 3 OR NOT err MATCHES "left left-file")
  message(FATAL_ERROR "a failing test that left a file: exit ${code}, error output:\n${err}")
endif()
launch([[d=$(mktemp -d) && case "$d" in "$TMPDIR"/*) rmdir "$d" ;; *) exit 4 ;; esac]])
if(NOT code EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "a test that removed its folder: exit ${code}, error output:\n${err}")
endif()
