# The projectile fixture game: its own files, and the game's projectile,
# tracer, blast and wall objects with the sprites and sounds they use, copied
# from the content tree. projectiles_fixture(<target> <tree> <output>)
# builds <output> in the caller's binary directory.
set(PROJECTILES_GAME_OBJECTS
    bullet_generic gunshot_generic bullet bullet_turret bullet_roach_pistol bullet_carbine bullet_rifle
    bullet_assault bullet_sniper bullet_hsniper bullet_rail bullet_sawedoff bullet_smg bullet_laser bullet_tracker
    bullet_hunter bullet_blue bullet_fragment nade grenade missile nadesplosion sticky_splosion shrapnel
    shrapnel_sticky shrapnel_trail sticky_nade bolt bullet_trail bullet_sniper_trail bullet_hsniper_trail
    bullet_laser_trail bullet_trail_roach_pistol bullet_trail_carbine bullet_trail_sawedoff bullet_trail_rifle
    bullet_trail_assault bullet_rail_trail useless_placeholder
    block block2_top block2_top_true two_way_generic shootable_generic)
set(PROJECTILES_GAME_SPRITES
    spr_bullet spr_bullet_roach_pistol spr_bullet_carbine spr_bullet_thin spr_bullet_assault spr_bullet_sniper
    spr_bullet_hsniper spr_bullet_rail spr_bullet_sawedoff spr_sticky_nade spr_bullet_laser spr_bullet_blue
    spr_nade_tossable spr_nade_splosion spr_sticky_splosion spr_shrapnel spr_shrapnel_sticky spr_bolt
    spr_bullet_normal_header spr_bullet_roach_header spr_bullet_header spr_bullet_shotgun_header
    spr_motion_tracker_red spr_block spr_block_green)
set(PROJECTILES_GAME_SOUNDS snd_plasma_wall snd_frag snd_detonate snd_rocket_fly snd_land_nade snd_land_nade2)

function(projectiles_fixture target tree output)
  set(fixture ${HOLLIN_ROOT}/tests/projectiles/fixture)
  file(GLOB own_files RELATIVE ${fixture} CONFIGURE_DEPENDS ${fixture}/game.txt ${fixture}/objects/*.txt
       ${fixture}/sprites/*.txt ${fixture}/rooms/*.txt)
  foreach(file ${own_files})
    configure_file(${fixture}/${file} ${tree}/${file} COPYONLY)
  endforeach()
  foreach(object ${PROJECTILES_GAME_OBJECTS})
    configure_file(${HOLLIN_ROOT}/content/objects/${object}.txt ${tree}/objects/${object}.txt COPYONLY)
  endforeach()
  foreach(sprite ${PROJECTILES_GAME_SPRITES})
    configure_file(${HOLLIN_ROOT}/content/sprites/${sprite}.txt ${tree}/sprites/${sprite}.txt COPYONLY)
    if(EXISTS ${HOLLIN_ROOT}/content/sprites/${sprite}.png)
      configure_file(${HOLLIN_ROOT}/content/sprites/${sprite}.png ${tree}/sprites/${sprite}.png COPYONLY)
    endif()
  endforeach()
  foreach(sound ${PROJECTILES_GAME_SOUNDS})
    configure_file(${HOLLIN_ROOT}/content/sounds/${sound}.txt ${tree}/sounds/${sound}.txt COPYONLY)
  endforeach()
  hollin_container(${target} CONTENT ${tree} OUTPUT ${output} FUNCTIONS ${output}.functions)
endfunction()
