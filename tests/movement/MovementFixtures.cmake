# The movement fixture games: the real terrain, water and platform objects
# and their sprites copied from the content tree, the fixture's own actors,
# and one room of fixture/rooms each (movement_<room>_fixture, building
# <room>.hgd in the binary directory of the caller).
set(MOVEMENT_GAME_OBJECTS block block2 block_ice block2_top block2_top_true two_way_generic shootable_generic
    wedge wedge2 wedge_right wedge_left wedge_right_mirrored wedge_left_mirrored
    wedge_right_ice wedge_left_ice wedge_right_ice_mirrored wedge_left_ice_mirrored
    wedge_right2 wedge_left2 wedge_right2_mirrored wedge_left2_mirrored
    moving_platform_generic swing2 swing3 swing4 swing8 platform_up_marker turret_left_marker water)
set(MOVEMENT_GAME_SPRITES spr_block spr_block2 spr_block_ice spr_block_green spr_block_red spr_water spr_water_line
    spr_wedge_right spr_wedge_left spr_wedge_right_mirrored spr_wedge_left_mirrored
    spr_wedge_right_ice spr_wedge_left_ice spr_wedge_right_mirrored_ice spr_wedge_left_mirrored_ice
    spr_wedge_right2 spr_wedge_left2 spr_wedge_right2_mirrored spr_wedge_left2_mirrored)

function(movement_fixture room)
  set(fixture ${HOLLIN_ROOT}/tests/movement/fixture)
  file(GLOB own_files RELATIVE ${fixture} CONFIGURE_DEPENDS ${fixture}/game.txt ${fixture}/objects/*.txt
       ${fixture}/sprites/*.txt)
  set(tree ${CMAKE_CURRENT_BINARY_DIR}/trees/${room})
  foreach(file ${own_files})
    configure_file(${fixture}/${file} ${tree}/${file} COPYONLY)
  endforeach()
  foreach(object ${MOVEMENT_GAME_OBJECTS})
    configure_file(${HOLLIN_ROOT}/content/objects/${object}.txt ${tree}/objects/${object}.txt COPYONLY)
  endforeach()
  foreach(sprite ${MOVEMENT_GAME_SPRITES})
    configure_file(${HOLLIN_ROOT}/content/sprites/${sprite}.txt ${tree}/sprites/${sprite}.txt COPYONLY)
    if(EXISTS ${HOLLIN_ROOT}/content/sprites/${sprite}.png)
      configure_file(${HOLLIN_ROOT}/content/sprites/${sprite}.png ${tree}/sprites/${sprite}.png COPYONLY)
    endif()
  endforeach()
  configure_file(${fixture}/rooms/${room}.txt ${tree}/rooms/${room}.txt COPYONLY)
  hollin_container(movement_${room}_fixture CONTENT ${tree} OUTPUT ${room}.hgd FUNCTIONS ${room}.functions)
endfunction()
