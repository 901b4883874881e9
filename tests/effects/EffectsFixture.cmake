# The effects fixture game: its own files, and the game's particle, decal,
# loose-object and gore objects with the sprites and sounds they use, copied
# from the content tree. effects_fixture(<target> <tree> <output>) builds
# <output> in the caller's binary directory.
set(EFFECTS_GAME_OBJECTS
    particle_controller blood_and_rubble casing_generic tossable_generic pistol_casing die_generic limb_generic
    blood_particle blood_particle_green blood_particle_black blood_particle_nonstick blood_trail
    blood_trail_green blood_trail_black bloodshot_bullet bloodshot bloodshot_green bloodshot_black brain_matter
    bloodsplat_stick useless_placeholder snow_light snow_medium snow_heavy haze_light haze_medium haze_heavy
    fog_light fog_medium clouds_light clouds_dark torch_marker block block2 block2_top block2_top_true
    shootable_generic two_way_generic moving_platform_generic)
set(EFFECTS_GAME_SPRITES
    spr_blood spr_blood_green spr_blood_black spr_bloodshot spr_bloodshot2 spr_bloodshot_green
    spr_bloodshot_black spr_brain_matter spr_bloodsplat2 spr_health_fountain spr_block spr_block2
    spr_block_green spr_block_ice spr_block_red spr_rubble spr_bubble spr_torch_small_glow)
set(EFFECTS_GAME_SOUNDS
    snd_casing snd_casing2 snd_casing3 snd_blood_land snd_land_nade snd_heal snd_droplet1 snd_droplet2
    snd_droplet3 snd_droplet4 snd_swim1 snd_swim2 snd_swim3 snd_swim4 snd_headshot snd_gnashed)

function(effects_fixture target tree output)
  set(fixture ${HOLLIN_ROOT}/tests/effects/fixture)
  file(GLOB own_files RELATIVE ${fixture} CONFIGURE_DEPENDS ${fixture}/game.txt
       ${fixture}/objects/*.txt ${fixture}/sprites/*.txt ${fixture}/rooms/*.txt)
  foreach(file ${own_files})
    configure_file(${fixture}/${file} ${tree}/${file} COPYONLY)
  endforeach()
  foreach(object ${EFFECTS_GAME_OBJECTS})
    configure_file(${HOLLIN_ROOT}/content/objects/${object}.txt ${tree}/objects/${object}.txt COPYONLY)
  endforeach()
  foreach(sprite ${EFFECTS_GAME_SPRITES})
    configure_file(${HOLLIN_ROOT}/content/sprites/${sprite}.txt ${tree}/sprites/${sprite}.txt COPYONLY)
    if(EXISTS ${HOLLIN_ROOT}/content/sprites/${sprite}.png)
      configure_file(${HOLLIN_ROOT}/content/sprites/${sprite}.png ${tree}/sprites/${sprite}.png COPYONLY)
    endif()
  endforeach()
  foreach(sound ${EFFECTS_GAME_SOUNDS})
    configure_file(${HOLLIN_ROOT}/content/sounds/${sound}.txt ${tree}/sounds/${sound}.txt COPYONLY)
  endforeach()
  configure_file(${HOLLIN_ROOT}/content/fonts/fnt_message_title.txt ${tree}/fonts/fnt_message_title.txt COPYONLY)
  hollin_container(${target} CONTENT ${tree} OUTPUT ${output} FUNCTIONS ${output}.functions)
endfunction()
