// The hud's life: its Create, which lays out the player's whole state in a
// fixed order (what the companions made on the way see depends on it), its
// Destroy and its Alarm 0.
#include "Game/hud/HudTables.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

// The companions that need none of the hud's variables, and in the title
// room the fullscreen button at the bottom-right corner of the view.
void CreateCompanions() {
    instance_create(self[x], self[y], weapon_profile);
    instance_create(self[x], self[y], item_profile);
    instance_create(self[x], self[y], foreground_lighting);
    // The title room, by name: the rooms' list is written apart from the code.
    if (room_get_name(global[room]) == "menu") {
        self[ID] =
            instance_create(global[view_xview][0] + global[view_wview][0] - sprite_get_width(spr_swagger_box) * 0.5,
                            global[view_yview][0] + global[view_hview][0] - sprite_get_height(spr_swagger_box) * 0.5,
                            menu_clickable_generic);
        of(self[ID])[name] = "Toggle Fullscreen";
        of(self[ID])[description] = "Switch To Or From Fullscreen Mode";
        of(self[ID])[image_blend] = 8388736;
    }
}

// Objectives, notices and the heartbeat.
void SetObjectivesAndHeartbeat() {
    self[remaining_bleeders] = 0;
    self[waypoint_path] = 1;
    self[waypoint_delay] = global[room_speed];
    self[seen_objectives] = 0;
    self[theyre_gone] = 0;
    self[kill_progress_points] = 0;
    self[draw_underwater_counter] = 0;
    self[draw_underwater_counter_max] = global[room_speed];
    self[draw_ammo_maxed_counter] = 0;
    self[draw_ammo_maxed_counter_max] = global[room_speed];
    self[hbeat_emitter] = audio_emitter_create();
    self[heartbeat_counter] = 0;
    self[heartbeat_stage] = 0;
    self[heartbeat_counter_maxes][0] = global[room_speed];
    self[heartbeat_counter_maxes][1] = ceil(global[room_speed] / 6);
    self[healthbar_blend] = c_white;
    self[swag_vars][24] = 0;
    self[swag_vars][36] = 0;
}

// View shake, the title's fade and the eight areas.
void SetAreas() {
    self[view_shake_long] = 0;
    self[view_shake_medium] = 0;
    self[view_shake_short] = 0;
    self[view_shake] = 0;
    self[fmj_quotient] = 54;
    self[another_scaler] = 1.6;
    self[area_fade_duration] = global[room_speed] * 3;
    self[area_alpha] = 0;
    self[area_alpha_increment] = 0.05;
    self[area_first] = 0;

    self[area_name_tutorial] = "Training Wheels";
    self[area_name_swamp] = "Bogged Down";
    self[area_name_jungle] = "Overgrown";
    self[area_name_regen] = "Hatchlings";
    self[area_name_water] = "Wet Work";
    self[area_name_dark] = "Lights Out";
    self[area_name_ice] = "Nor'easter";
    self[area_name_final] = "Seahorse Seahell";

    self[area_chime_tutorial] = -1;
    self[area_chime_swamp] = -1;
    self[area_chime_jungle] = -1;
    self[area_chime_regen] = -1;
    self[area_chime_water] = -1;
    self[area_chime_dark] = -1;
    self[area_chime_ice] = -1;
    self[area_chime_final] = -1;

    self[area_music_tutorial] = mus_tutorial_dungeon;
    self[area_music_swamp] = mus_swamp_dungeon;
    self[area_music_jungle] = mus_jungle_dungeon;
    self[area_music_regen] = mus_hatchling_dungeon;
    self[area_music_water] = mus_water_dungeon;
    self[area_music_dark] = mus_dark_dungeon;
    self[area_music_ice] = mus_ice_dungeon;
    self[area_music_final] = mus_final_dungeon;

    self[area_boss_tutorial] = mus_tutorial_boss;
    self[area_boss_swamp] = mus_swamp_boss;
    self[area_boss_jungle] = mus_jungle_boss;
    self[area_boss_regen] = mus_hatchling_boss;
    self[area_boss_water] = mus_water_boss;
    self[area_boss_dark] = snd_boss;
    self[area_boss_ice] = mus_ice_boss;
    self[area_boss_final] = mus_final_boss;
}

// The upgrade and story table, and the two texts.
void SetUpgradeTable() {
    const double first[] = {0, 1, 1, 1, 1, 0, 1, 0, 1, 8, 3, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int index = 0; index <= 22; index++) {
        if (index == 7) {
            self[swag_vars][7] = self[fmj_quotient] * 2;
        } else {
            self[swag_vars][index] = first[index];
        }
    }
    // The cue flags, in the order the table has always been filled.
    for (int index : {25, 26, 27, 28, 30, 29, 31, 32, 33, 34, 37, 38, 35, 39}) self[swag_vars][index] = 0;
    self[string_vars][0] = "";
    self[string_vars][1] = "Loot The Cave";
    self[swag_vars][23] = 1;
    self[swag_vars][40] = 1;
    self[swag_vars][41] = 1;
}

// Flags, the selection and the first-time table.
void SetFlags() {
    self[seen_glowstick] = 0;
    self[seen_glowstick_blue] = 0;
    self[seen_glowstick_purple] = 0;
    self[box_open] = 0;
    self[mouse_drop] = 0;
    self[hold_counter] = 0;
    self[restart_counter] = 0;
    self[slot_grab_counter] = 0;
    self[slot_number] = 11;
    self[flash_offset] = 37;
    self[muzzle_velocity] = 60;
    self[current_item] = "empty";
    self[screen_active] = 1;
    self[screen_trip] = 0;
    self[current_item_index] = 0;
    self[night_vision] = 1;
    self[heat_vision] = 1;
    self[seen_roach_rifle] = 0;
    self[seen_firstgun] = 0;
    self[seen_assault] = 0;
    self[seen_hsniper] = 0;
    self[seen_armor_light] = 0;
    self[seen_launcher] = 0;
    self[seen_mine_helm] = 0;
    self[seen_rail] = 0;
    self[seen_knife] = 0;
    self[seen_array_length] = 12;

    self[seen_array][12] = 0;
    self[i] = 0;
    while (self[i] < self[seen_array_length]) {
        self[seen_array][self[i]] = 0;
        self[i] += 1;
    }
}

// Dragging, health, melee, the worn helmet and armour, and research.
void SetPlayerState() {
    self[slot_mouseover] = 0;
    self[slot_grabbed] = -1;
    self[slot_grab_started] = -1;
    self[grab_xoffset] = 0;
    self[grab_yoffset] = 0;
    self[box_slot_grabbed] = -1;
    self[box_slot_mouseover] = -1;
    self[slot_temp] = "empty";
    self[slot_temp_index] = -1;
    self[slot_temp_box] = "empty";
    self[slot_temp_box_index] = -1;
    self[quantity_temp] = 0;
    self[quantity_temp_box] = 0;
    self[item_interrupted] = "empty";
    self[item_interrupted_index] = 0;
    self[slots][10] = 0;
    self[quantities][10] = 0;

    self[hp] = 100;
    self[helmet_hp] = 0;
    self[helmet] = "none";
    self[armor] = "none";
    Hud_SetMeleeBlocks();
    self[armor_damage_scaler] = 1;
    self[mass_armor] = 0;
    self[mass_helmet] = 0;
    self[mass_heavy_weapon] = 0;
    self[stop_drop] = 0;
    self[research] = 0;
    self[research_max] = 100;
    self[research_iteration] = 1;
    self[item_hold] = 0;
    self[inaccuracy] = 0;
    self[room_history] = 0;
}

// The inventory and the six storage boxes, all free.
void SetInventory() {
    for (int slot = 0; slot <= 10; slot++) {
        self[slots][slot] = "empty";
        self[quantities][slot] = 0;
    }
    Var* const boxes[][2] = {{&b1_slots, &b1_quantities}, {&b2_slots, &b2_quantities}, {&b3_slots, &b3_quantities},
                             {&b4_slots, &b4_quantities}, {&b5_slots, &b5_quantities}, {&b6_slots, &b6_quantities}};
    for (auto& [cells, counts] : boxes) {
        self[*cells][4] = 0;
        self[*counts][4] = 0;
        for (int cell = 0; cell <= 4; cell++) self[*cells][cell] = "empty";
        for (int cell = 0; cell <= 4; cell++) self[*counts][cell] = 0;
    }
}

// The carried stacks, the helmet table, adhesion and firing.
void SetStacksAndHelmets() {
    self[health_green_stack] = 0;
    self[health_red_stack] = 0;
    self[key_stack] = 0;
    self[key_low_stack] = 0;
    self[torch_stack] = 0;
    self[glowstick_stack] = 0;
    self[glowstick_blue_stack] = 0;
    self[glowstick_orange_stack] = 0;
    self[glowstick_purple_stack] = 0;
    self[memory_stack] = 0;
    Hud_SetHelmetTable();
    self[adhesion] = 0;
    self[adhesion_max] = 0;
    self[adhesion_counter] = 0;
    self[adhesion_counter_max] = 250;
    self[reload_counter] = -1;
    self[can_shoot] = 1;
    self[drop_ammo_amount] = -1;
}

}  // namespace

// The particle controller is made between the player state and the
// inventory: its Create sees the player state but not the inventory.
HNL_EVENT(hnl_Object_hud_Create_0) {
    CreateCompanions();
    SetObjectivesAndHeartbeat();
    SetAreas();
    SetUpgradeTable();
    SetFlags();
    SetPlayerState();
    instance_create(self[x], self[y], particle_controller);
    SetInventory();
    SetStacksAndHelmets();
    Hud_SetWeaponBlocks();
    self[nade_ammo] = 0;
}

// Game end may have freed the heartbeat's emitter already.
HNL_EVENT(hnl_Object_hud_Destroy_0) {
    if (audio_emitter_exists(self[hbeat_emitter])) audio_emitter_free(self[hbeat_emitter]);
}

// The worn helmet's adhesion refilled (the loader sets this alarm).
HNL_EVENT(hnl_Object_hud_Alarm_0) { self[adhesion] = self[adhesion_max]; }

}  // namespace hnl
