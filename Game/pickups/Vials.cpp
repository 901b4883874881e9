// The health vials and the lantern. A vial glows with a slow pulse and is
// taken by a right press from near enough, or by walking over it while a
// vial of its colour is carried; vials of a colour pile up in one slot and
// in the hud's counter of that colour. Only one lantern is carried. With the
// magnifying glass a left press on the red vial tells about it and pays its
// research once. The vials' and lantern's own load plays no part in the
// hand-over of dropped loads.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace pickups;

struct Vial {
    const char* word;
    const Var* stack;
};

const Vial kGreen{"health_green", &health_green_stack};
const Vial kRed{"health_red", &health_red_stack};

void CreateVial(const Value& colour) {
    self[alarm][0] = 1;
    event_inherited();
    self[color] = colour;
    self[intensity_min] = random_range(0.4, 0.75);
    self[intensity] = random_range(0.5, 1);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[index] = 0;
    self[index2] = 0;
    self[transition_time] = random_range(global[room_speed], 5 * Value(global[room_speed]));
    self[pause_time] = random_range(0.25 * Value(global[room_speed]), 2 * Value(global[room_speed]));
}

void AddOne(const Vial& vial) {
    hud[*vial.stack] = Value(hud[*vial.stack]) + 1;
    Value slot = scr_quantity_index(vial.word);
    if (slot >= 0) hud[quantities][slot] = Value(hud[quantities][slot]) + 1;
}

void Touch(const Vial& vial) {
    if (!(scr_item_has(vial.word) > 0.5)) return;
    AddOne(vial);
    audio_play_sound_at(snd_pick_up_item, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false,
                        4);
    instance_destroy();
}

void RightPress(const Vial& vial) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has(vial.word) > 0.5) {
        AddOne(vial);
        instance_destroy();
        return;
    }
    if (scr_assign_item(vial.word, 1) > 0.5) {
        hud[*vial.stack] = Value(hud[*vial.stack]) + 1;
        instance_destroy();
    }
}

void VialEndStep(ScriptEntry card) {
    scr_fade_mushroom();
    Inspect(card, false, true);
}

}  // namespace

HNL_EVENT(hnl_Object_health_green_Create_0) { CreateVial(global[c_mushroom_green]); }
HNL_EVENT(hnl_Object_health_red_Create_0) { CreateVial(global[c_mushroom_red]); }
HNL_EVENT(hnl_Object_health_green_Alarm_0) { self[drop_ammo_amount] = 1; }
HNL_EVENT(hnl_Object_health_red_Alarm_0) { self[drop_ammo_amount] = 1; }
HNL_EVENT(hnl_Object_health_green_Collision_75) { Touch(kGreen); }
HNL_EVENT(hnl_Object_health_red_Collision_75) { Touch(kRed); }
HNL_EVENT(hnl_Object_health_green_Mouse_5) { RightPress(kGreen); }
HNL_EVENT(hnl_Object_health_red_Mouse_5) { RightPress(kRed); }
HNL_EVENT(hnl_Object_health_green_Step_2) { VialEndStep(hnl_Script_scr_research_health_green); }
HNL_EVENT(hnl_Object_health_red_Step_2) { VialEndStep(hnl_Script_scr_research_health_red); }

HNL_EVENT(hnl_Object_health_red_Mouse_4) {
    if (string(hud[current_item]) != Value("glass") || !instance_exists(guy)) return;
    if (point_distance(self[x], self[y], guy[x], guy[y]) > 300) {
        scr_notification(spr_item_caution, "Notification", "You need to get closer.");
        return;
    }
    if (self[already_researched] == 0) {
        hud[research] = Value(hud[research]) + 10;
        self[already_researched] = 1;
    }
    scr_popup(spr_item_health_red, "Red Health Vial.", "Equip and press ENTER to heal by 30%.");
}

HNL_EVENT(hnl_Object_lantern_Create_0) {
    self[alarm][0] = 1;
    event_inherited();
}

HNL_EVENT(hnl_Object_lantern_Alarm_0) { self[drop_ammo_amount] = 12; }
HNL_EVENT(hnl_Object_lantern_Step_2) { Inspect(hnl_Script_scr_research_lantern, false, true); }

// A lantern taken while nothing is in use becomes the selected item.
HNL_EVENT(hnl_Object_lantern_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has("lantern") > 0.5) {
        scr_notification(spr_item_caution, "Notification", "Cannot pick up multiple lanterns.");
        return;
    }
    if (!(scr_assign_item("lantern", 1) > 0.5)) return;
    if (hud[item_hold] == 0) hud[current_item_index] = scr_item_index("lantern");
    instance_destroy();
}

}  // namespace hnl
