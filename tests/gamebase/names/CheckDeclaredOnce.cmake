# The header written from two variable files declares each shared name once,
# with the scope both files give it together.
file(READ ${HEADER} header)
foreach(name hp shots speed_cap)
  string(REGEX MATCHALL "extern Var ${name};" found "${header}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "'${name}' is declared ${count} times")
  endif()
endforeach()
