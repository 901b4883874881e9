# Turns the builder's function list (one name a line) into C++ string
# literals, one a line: cmake -DIN=list -DOUT=file.inc -P FunctionList.cmake
file(STRINGS ${IN} names)
set(text "")
foreach(name ${names})
  string(APPEND text "\"${name}\",\n")
endforeach()
file(WRITE ${OUT} "${text}")
