// The ammunition pickups: six boxes of one gun's rounds, the crate that tops
// up every carried gun, and the grenade. A box carries its default load or
// the one handed over when it was dropped; walking over a box whose item is
// carried takes it, and a right press takes it into a slot of its own. The
// crate's touch and right press share one handler (the touch runs it on
// every step of contact, reach test included). A grenade counts against the
// grenade maximum.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace {
using namespace pickups;

struct Box {
    const char* word;
    const Var* reserve;
    double load;
};

const Box kBoxes[] = {
    {"gas_shells", &gas_ammo, 400},    {"sawedoff_shells", &sawedoff_ammo, 24}, {"launcher_shells", &launcher_ammo, 12},
    {"rifle_shells", &rifle_ammo, 96}, {"sniper_shells", &sniper_ammo, 36},     {"bow_shells", &bow_ammo, 8},
};

const Box& BoxNamed(const char* word) {
    for (const Box& box : kBoxes)
        if (Value(box.word) == Value(word)) return box;
    return kBoxes[0];
}

void Create() {
    self[alarm][0] = 1;
    event_inherited();
}

// Boxes and the crate stand upright.
void UprightStep() {
    self[fakedirection] = 0;
    event_inherited();
}

// Adds to the count of the slot that holds the word (found before).
void AddToSlot(const char* word, const Value& count) {
    Value slot = scr_quantity_index(word);
    if (slot >= 0) hud[quantities][slot] = Value(hud[quantities][slot]) + count;
}

void AddToCarried(const Box& box) {
    hud[*box.reserve] = Value(hud[*box.reserve]) + self[drop_ammo_amount];
    AddToSlot(box.word, self[drop_ammo_amount]);
    instance_destroy();
}

void BoxTouch(const Box& box) {
    if (scr_item_has(box.word) > 0.5) AddToCarried(box);
}

void BoxPress(const Box& box) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has(box.word) > 0.5) {
        AddToCarried(box);
        return;
    }
    if (scr_assign_item(box.word, self[drop_ammo_amount]) > 0.5) {
        hud[*box.reserve] = Value(hud[*box.reserve]) + self[drop_ammo_amount];
        instance_destroy();
    }
}

void Crate() {
    if (!instance_exists(guy) || !InReach()) return;
    scr_add_ammo(3);
    audio_play_sound(snd_pick_up_item, 3, false);
    instance_destroy();
}

void AddGrenades(const Value& count) {
    hud[nade_ammo] = Value(hud[nade_ammo]) + count;
    AddToSlot("nades", count);
}

}  // namespace

#define BOX_EVENTS(w)                                                                         \
    HNL_EVENT(hnl_Object_##w##_Create_0) { Create(); }                                        \
    HNL_EVENT(hnl_Object_##w##_Alarm_0) {                                                     \
        self[drop_ammo_amount] = BoxNamed(#w).load;                                           \
        TakeHandOver();                                                                       \
    }                                                                                         \
    HNL_EVENT(hnl_Object_##w##_Step_0) { UprightStep(); }                                     \
    HNL_EVENT(hnl_Object_##w##_Step_2) { Inspect(hnl_Script_scr_research_##w, false, true); } \
    HNL_EVENT(hnl_Object_##w##_Collision_75) { BoxTouch(BoxNamed(#w)); }                      \
    HNL_EVENT(hnl_Object_##w##_Mouse_5) { BoxPress(BoxNamed(#w)); }

BOX_EVENTS(gas_shells)
BOX_EVENTS(sawedoff_shells)
BOX_EVENTS(launcher_shells)
BOX_EVENTS(rifle_shells)
BOX_EVENTS(sniper_shells)
BOX_EVENTS(bow_shells)

#undef BOX_EVENTS

// The crate glows with a slow green pulse.
HNL_EVENT(hnl_Object_pistol_shells_Create_0) {
    Create();
    self[color] = global[c_mushroom_green];
    self[intensity] = random_range(0.5, 1);
    self[intensity_min] = random_range(0.4, 0.75);
    self[intensity_direction] = 1;
    if (random(2) > 1) self[intensity_direction] = -1;
    self[index] = 0;
    self[index2] = 0;
    self[transition_time] = random_range(global[room_speed], 5 * Value(global[room_speed]));
    self[pause_time] = random_range(0.25 * Value(global[room_speed]), 2 * Value(global[room_speed]));
}

HNL_EVENT(hnl_Object_pistol_shells_Alarm_0) {}

HNL_EVENT(hnl_Object_pistol_shells_Step_0) {
    scr_fade_mushroom();
    UprightStep();
}

HNL_EVENT(hnl_Object_pistol_shells_Step_2) { Inspect(hnl_Script_scr_research_pistol_shells, false, true); }
HNL_EVENT(hnl_Object_pistol_shells_Collision_75) { Crate(); }
HNL_EVENT(hnl_Object_pistol_shells_Mouse_5) { Crate(); }

HNL_EVENT(hnl_Object_drop_nade_Create_0) { Create(); }

// A grenade that takes a hand-over leaves none pending, as a box does: a 0
// left behind would hand the next pickup made mid-room an empty load.
HNL_EVENT(hnl_Object_drop_nade_Alarm_0) {
    self[drop_ammo_amount] = 1;
    TakeHandOver();
}

HNL_EVENT(hnl_Object_drop_nade_Step_2) { Inspect(hnl_Script_scr_research_drop_nade, false, true); }

HNL_EVENT(hnl_Object_drop_nade_Collision_75) {
    if (!(scr_item_has("nades") > 0.5 && Value(hud[nade_ammo]) < hud[swag_vars][9])) return;
    AddGrenades(self[drop_ammo_amount]);
    audio_play_sound_at(snd_pick_up_item, 0, 0, 0, global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false,
                        4);
    instance_destroy();
}

// A right press adds exactly one grenade.
HNL_EVENT(hnl_Object_drop_nade_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (!(Value(hud[nade_ammo]) < hud[swag_vars][9])) {
        audio_play_sound(snd_denied, 3, false);
        scr_fail_ammo_maxed();
        return;
    }
    if (scr_item_has("nades") > 0.5) {
        AddGrenades(1);
        instance_destroy();
    } else if (scr_assign_item("nades", 1) > 0.5) {
        hud[nade_ammo] = Value(hud[nade_ammo]) + 1;
        instance_destroy();
    }
}

}  // namespace hnl
