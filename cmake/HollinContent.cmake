# Game-data containers built from content trees by the builder tool.

# hollin_container(<target> CONTENT <dir> OUTPUT <file> [FUNCTIONS <file>])
# Runs hollin-build on the tree whenever a file of it (or a font it uses)
# changes; <target> builds the container. The synthesised sounds of every
# tree are kept in the build tree's sound-cache/, so the trees that share
# the game's sounds make them once.
function(hollin_container target)
  cmake_parse_arguments(ARG "" "CONTENT;OUTPUT;FUNCTIONS" "" ${ARGN})
  get_filename_component(content ${ARG_CONTENT} ABSOLUTE)
  get_filename_component(output ${ARG_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${content}/*)
  file(GLOB variable_files CONFIGURE_DEPENDS ${content}/variables/*.txt)
  list(SORT variable_files)
  set(variable_args --variables ${content}/variables.txt)
  foreach(file ${variable_files})
    list(APPEND variable_args --variables ${file})
  endforeach()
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
            --sound-cache ${CMAKE_BINARY_DIR}/sound-cache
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

# hollin_game(<target> CONTENT <dir> [SOURCES <file>...])
# A game's code as an object library (a shared one when the runtime is): the names header of its content tree
# (HNL_Names.h, made by hollin-names from the tree's resources and scripts,
# its variables.txt, any variables/*.txt of its parts, and the runner's
# built-in names) with the source that
# defines the names, and the game's own sources, whose events and scripts
# register themselves by name. The header is rewritten only when a name
# changes, so a change of the runner alone recompiles no game code.
function(hollin_game target)
  cmake_parse_arguments(ARG "" "CONTENT" "SOURCES" ${ARGN})
  get_filename_component(content ${ARG_CONTENT} ABSOLUTE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_names)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${content}/*)
  file(GLOB variable_files CONFIGURE_DEPENDS ${content}/variables/*.txt)
  list(SORT variable_files)
  set(variable_args --variables ${content}/variables.txt)
  foreach(file ${variable_files})
    list(APPEND variable_args --variables ${file})
  endforeach()
  add_custom_command(
    OUTPUT ${dir}/resources.txt
    COMMAND hollin-build ${content} --names ${dir}/resources.txt --depfile ${dir}/resources.txt.d
    DEPENDS hollin-build ${content_files}
    DEPFILE ${dir}/resources.txt.d
    COMMENT "Listing the names of ${content}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${dir}/HNL_Names.h ${dir}/HNL_Names.cpp
    BYPRODUCTS ${dir}/new/HNL_Names.h ${dir}/new/HNL_Names.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/new ${dir}/no-save-area
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=${dir}/no-save-area
            $<TARGET_FILE:hollin-names> --resources ${dir}/resources.txt ${variable_args}
            --header ${dir}/new/HNL_Names.h --source ${dir}/new/HNL_Names.cpp
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dir}/new/HNL_Names.h ${dir}/new/HNL_Names.cpp ${dir}
    DEPENDS hollin-names ${dir}/resources.txt ${content}/variables.txt ${variable_files}
    COMMENT "Writing the names header of ${content}"
    VERBATIM)
  if(HOLLIN_SHARED_RUNTIME)
    add_library(${target} SHARED ${dir}/HNL_Names.cpp ${ARG_SOURCES})
  else()
    add_library(${target} OBJECT ${dir}/HNL_Names.cpp ${ARG_SOURCES})
  endif()
  target_include_directories(${target} PUBLIC ${dir})
  target_link_libraries(${target} PUBLIC hollin_runtime)
  # The generated definitions of every name are one large source of their own.
  set_source_files_properties(${dir}/HNL_Names.cpp TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  hollin_unity_build(${target})
endfunction()
