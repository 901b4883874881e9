# The enemy test game: the game's own content (objects, sprites, sounds,
# scripts, linked or copied from content/) with the room and header of
# tests/support/enemy_fixture/. Include this file and call
#
#   enemy_fixture(<name> [EVENTS <object> "<event line>" ...])
#
# to build <name>.hgd as the fixture <name> (hollin_test(... FIXTURES <name>)
# hands the test <NAME>_CONTAINER). EVENTS puts event lines into the copies
# of the named objects, each in place of the object's own line for that
# event, for a test that binds an event the game does not write yet
# (`ahunchback "event step normal hnl_Test_ahunchback_Step_0"`).
set(ENEMY_FIXTURE_DIR ${CMAKE_CURRENT_LIST_DIR}/enemy_fixture)

# The fixture's support (EnemyFixture.cpp), compiled once for every test on
# an enemy fixture: a program names enemy_fixture_support in its LIBS.
if(NOT TARGET enemy_fixture_support)
  hollin_test_objects(enemy_fixture_support LIBS tarnwick_game SOURCES ${CMAKE_CURRENT_LIST_DIR}/EnemyFixture.cpp)
endif()

function(enemy_fixture name)
  cmake_parse_arguments(ARG "" "" "EVENTS" ${ARGN})
  set(tree ${CMAKE_CURRENT_BINARY_DIR}/${name}_tree)
  file(MAKE_DIRECTORY ${tree}/objects)
  foreach(part sprites sounds backgrounds fonts scripts.txt variables.txt)
    file(CREATE_LINK ${HOLLIN_ROOT}/content/${part} ${tree}/${part} SYMBOLIC)
  endforeach()
  foreach(part game.txt rooms)
    file(CREATE_LINK ${ENEMY_FIXTURE_DIR}/${part} ${tree}/${part} SYMBOLIC)
  endforeach()
  set(extra_objects)
  set(rest ${ARG_EVENTS})
  while(rest)
    list(POP_FRONT rest object line)
    list(APPEND extra_objects ${object})
    string(APPEND extra_${object} "${line}\n")
  endwhile()
  file(GLOB objects CONFIGURE_DEPENDS ${HOLLIN_ROOT}/content/objects/*.txt)
  foreach(file ${objects})
    get_filename_component(object ${file} NAME_WE)
    if(object IN_LIST extra_objects)
      file(READ ${file} text)
      string(REPLACE "\n" ";" added "${extra_${object}}")
      foreach(line ${added})
        if(NOT line STREQUAL "")
          string(REGEX REPLACE " [^ ]+$" "" event "${line}")
          string(REGEX REPLACE "\n${event} [^\n]*\n" "\n" text "${text}")
        endif()
      endforeach()
      file(CONFIGURE OUTPUT ${tree}/objects/${object}.txt CONTENT "${text}${extra_${object}}" @ONLY)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    else()
      configure_file(${file} ${tree}/objects/${object}.txt COPYONLY)
    endif()
  endforeach()
  hollin_container(${name}_fixture
    CONTENT ${tree}
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.hgd
    FUNCTIONS ${CMAKE_CURRENT_BINARY_DIR}/${name}.functions)
endfunction()
