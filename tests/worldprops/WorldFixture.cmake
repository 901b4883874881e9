# The world test game: the game's own content (objects, sprites, sounds,
# scripts, linked from content/) with the room and header of
# tests/worldprops/fixture/. The upgrade tests run in the same game.
function(world_fixture target tree output)
  file(MAKE_DIRECTORY ${tree})
  foreach(part objects sprites sounds backgrounds fonts scripts.txt variables.txt)
    file(CREATE_LINK ${HOLLIN_ROOT}/content/${part} ${tree}/${part} SYMBOLIC)
  endforeach()
  foreach(part game.txt rooms)
    file(CREATE_LINK ${HOLLIN_ROOT}/tests/worldprops/fixture/${part} ${tree}/${part} SYMBOLIC)
  endforeach()
  get_filename_component(stem ${output} NAME_WE)
  hollin_container(${target}
    CONTENT ${tree}
    OUTPUT ${output}
    FUNCTIONS ${CMAKE_CURRENT_BINARY_DIR}/${stem}.functions)
endfunction()
