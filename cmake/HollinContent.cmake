# Game-data containers built from content trees by the builder tool.

# hollin_container(<target> CONTENT <dir> OUTPUT <file> [FUNCTIONS <file>])
# Runs hollin-build on the tree whenever a file of it (or a font it uses)
# changes; <target> builds the container.
function(hollin_container target)
  cmake_parse_arguments(ARG "" "CONTENT;OUTPUT;FUNCTIONS" "" ${ARGN})
  get_filename_component(content ${ARG_CONTENT} ABSOLUTE)
  get_filename_component(output ${ARG_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${content}/*)
  set(outputs ${output})
  set(extra)
  if(ARG_FUNCTIONS)
    get_filename_component(functions ${ARG_FUNCTIONS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    list(APPEND outputs ${functions})
    list(APPEND extra --functions ${functions})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND hollin-build ${content} -o ${output} --depfile ${output}.d ${extra}
    DEPENDS hollin-build ${content_files}
    DEPFILE ${output}.d
    COMMENT "Building game data ${output}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${outputs})
  set_target_properties(${target} PROPERTIES HOLLIN_CONTAINER "${output}" HOLLIN_FUNCTIONS "${functions}")
endfunction()

# hollin_fixture(<name>)
# The fixture game of a test directory: its fixture/ tree built as <name>.hgd
# with the list of its compiled functions, <name>.functions (target
# <name>_fixture). Tests take it with hollin_test(... FIXTURES <name>).
function(hollin_fixture name)
  hollin_container(${name}_fixture
    CONTENT ${CMAKE_CURRENT_SOURCE_DIR}/fixture
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.hgd
    FUNCTIONS ${CMAKE_CURRENT_BINARY_DIR}/${name}.functions)
endfunction()
