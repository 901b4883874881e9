// The walking roaches: the assault roach `roach`, its children the support
// roach `sroach` and the sniper roach `nroach`, the armoured `roach2` and the
// roach shaman `shawroach`, with their body pieces. Each body takes its
// weapon from the markers under it, makes its arm and binds it one step
// later, loses its head and bleeds out, is researched on hover and acts on
// its death requests in its own event. A handler that the children run
// through event_inherited guards its own part with the object test.
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

// The numbers a walker's Create sets after the parent's defaults, in the
// order it sets them.
struct WalkerStats {
    const char* name;
    double barScale;
    double speedFactor;  // max_speed is (3 + random(2)) times this
    double pursue, hearing, health, armTurn;
    bool shaman;  // the dance's clock, between mass and desired_position
};

void SetStats(const WalkerStats& stats) {
    self[myName] = stats.name;
    self[hp_bar_xscaler] = stats.barScale;
    self[mass] = 1.25;
    if (stats.shaman) {
        self[time_since_buffed] = 0;
        self[time_since_buffed_min] = 3 * global[room_speed];
    }
    self[desired_position] = ceil(random(3));
    self[max_speed] = (3 + random(2)) * stats.speedFactor;
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 25;
    self[pursue_distance] = stats.pursue;
    self[hearing_distance] = stats.hearing;
    self[hp] = stats.health;
    self[hp_max] = self[hp];
    self[blood_color] = "green";
    self[arm_rot_speed_max] = stats.armTurn;
    self[direction_counter_max] = 20;
}

// The sprites and pieces a walker hands on.
struct WalkerLook {
    const Resource* headless;
    const Resource* die;
    const Resource* dieHeadless;
    const Object* pieces;
};

const WalkerLook ROACH_LOOK{&spr_roach_walk_headless, &spr_roach_die, &spr_roach_die_headless, &roach_pieces};
const WalkerLook SROACH_LOOK{&spr_sroach_walk_headless, &spr_sroach_die, &spr_sroach_die_headless, &sroach_pieces};
const WalkerLook NROACH_LOOK{&spr_nroach_walk_headless, &spr_nroach_die, &spr_nroach_die_headless, &nroach_pieces};
const WalkerLook ROACH2_LOOK{&spr_roach2_walk_headless, &spr_roach2_die, &spr_roach2_die_headless, &roach2_pieces};
const WalkerLook SHAMAN_LOOK{&spr_shawroach_walk_headless, &spr_shawroach_die, &spr_shawroach_die_headless,
                             &shawroach_pieces};

// Head loss: the head flies (and `hp` is 50) only from a body still alive.
void LoseHead(const WalkerLook& look) {
    self[lose_head] = -1;
    self[headless] = 1;
    if (self[hp] > 0.05) {
        self[hp] = 50;
        self[sprite_index] = *look.headless;
        Roach_ThrowHead(*look.pieces, 10, 6);
    }
}

// The death requests, the first that is set: headless, then normal (which a
// headless body turns into a headless death for the next step), then blown
// apart. True when a request was acted on.
bool Dispatch(const WalkerLook& look) {
    if (self[die_headless] == 1) {
        Roach_ArmGoes();
        scr_die_headless(*look.dieHeadless, 25, 0, 0, *look.pieces);
        return true;
    }
    if (self[die_normal] == 1) {
        if (self[headless] == 1) {
            self[die_headless] = 1;
            self[die_normal] = 0;
        } else {
            Roach_ArmGoes();
            scr_die_normal(*look.die, 25, 0, 0, *look.pieces);
        }
        return true;
    }
    if (self[die_splosion] == 1) {
        Roach_ArmGoes();
        scr_die_splosion(*look.pieces);
        return true;
    }
    return false;
}

// The begin step of the assault roach and its copies.
void BeginStep(const WalkerLook& look) {
    if (self[lose_head] == 1) LoseHead(look);
    Dispatch(look);
}

// A headless body bleeds out: `hp` drains from 50 over 300 steps.
void BleedOut(double chance, double most) {
    if (self[headless] != 1) return;
    self[seeyou] = 1;
    if (is_real(self[hp])) self[hp] -= 0.166666666666667;
    if (self[hp] < 0.05) {
        self[hsp] = 0;
        self[vsp] = 0;
        self[die_headless] = 1;
    }
    Roach_BleedGreen(chance, most);
}

void BrainOrHold() {
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
    } else {
        scr_ai_roach();
        scr_keyboard_handler();
    }
}

// The assault roach's step after the parent's: also the armoured roach's.
void WalkerStep() {
    scr_basic_physics();
    Roach_Face();
    Roach_Animate();
    BleedOut(5, 3);
    BrainOrHold();
}

// The support roach's step after the parent's: it neither turns nor walks
// its cycle while bound to a post.
void SupportStep() {
    scr_basic_physics();
    if (self[hold] == 0) Roach_Face();
    self[image_speed] = ((self[keyboard_right] || self[keyboard_left]) && self[hold] == 0) ? 0.8 : 0;
    BleedOut(5, 3);
    BrainOrHold();
}

const WalkerStats ROACH_STATS{"Assault Roach", 0.75, 1, 800, 300, 150, 5, false};
const WalkerStats SROACH_STATS{"Support Roach", 0.75, 1, 800, 350, 125, 10, false};
const WalkerStats NROACH_STATS{"Sniper Roach", 0.75, 1, 800, 400, 125, 8, false};
const WalkerStats ROACH2_STATS{"Armored Roach", 0.75, 1.5, 1000, 500, 400, 15, false};
const WalkerStats SHAMAN_STATS{"Roach Shaman", 1, 1, 800, 400, 225, 5, true};

}  // namespace

// ------------------------------------------------------------ assault roach

HNL_EVENT(hnl_Object_roach_Create_0) {
    Roach_NoPlanning();
    self[pieces_obj] = roach_pieces;
    event_inherited();
    SetStats(ROACH_STATS);
    if (self[object_index] == roach) {
        Roach_TakeMarkers({{&roach_pistol_marker, 550, "roach_pistol"}, {&roach_rifle_marker, 450, "roach_rifle"}});
        Roach_MakeArm(roach_arm);
    }
}
HNL_EVENT(hnl_Object_roach_Alarm_0) { Roach_BindArm(roach_arm); }
HNL_EVENT(hnl_Object_roach_Step_1) { BeginStep(ROACH_LOOK); }
HNL_EVENT(hnl_Object_roach_Step_0) {
    event_inherited();
    if (self[object_index] != roach) return;
    WalkerStep();
}
HNL_EVENT(hnl_Object_roach_Step_2) { Roach_Research(true); }
HNL_EVENT(hnl_Object_roach_Collision_173) {}
HNL_EVENT(hnl_Object_roach_Other_0) { Roach_StepBack(); }
HNL_EVENT(hnl_Object_roach_pieces_Create_0) { Roach_Pieces("green"); }

// ------------------------------------------------------------ support roach

HNL_EVENT(hnl_Object_sroach_Create_0) {
    Roach_NoPlanning();
    event_inherited();
    self[pieces_obj] = sroach_pieces;
    SetStats(SROACH_STATS);
    if (self[object_index] == sroach) {
        Roach_TakeMarkers({{&roach_pistol_marker, 450, "roach_pistol"}, {&roach_rifle_marker, 375, "roach_rifle"}});
        Roach_MakeArm(sroach_arm);
    }
}
HNL_EVENT(hnl_Object_sroach_Alarm_0) { Roach_BindArm(sroach_arm); }
HNL_EVENT(hnl_Object_sroach_Step_1) { BeginStep(SROACH_LOOK); }
HNL_EVENT(hnl_Object_sroach_Step_0) {
    event_inherited();
    if (self[object_index] != sroach) return;
    SupportStep();
}
HNL_EVENT(hnl_Object_sroach_Step_2) { Roach_Research(false); }
HNL_EVENT(hnl_Object_sroach_Other_0) { Roach_StepBack(); }
HNL_EVENT(hnl_Object_sroach_pieces_Create_0) { Roach_Pieces("green"); }

// ------------------------------------------------------------- sniper roach

HNL_EVENT(hnl_Object_nroach_Create_0) {
    Roach_NoPlanning();
    event_inherited();
    self[pieces_obj] = nroach_pieces;
    SetStats(NROACH_STATS);
    if (self[object_index] == nroach) {
        Roach_TakeMarkers({{&roach_pistol_marker, 450, "roach_pistol"}, {&roach_rifle_marker, 375, "roach_rifle"}});
        Roach_MakeArm(nroach_arm);
    }
}
HNL_EVENT(hnl_Object_nroach_Alarm_0) { Roach_BindArm(nroach_arm); }
// The sniper roach acts on its head and its death at the start of its step.
HNL_EVENT(hnl_Object_nroach_Step_1) {}

namespace {

// Whether a post of this object stands at one of the four points around
// the sniper roach.
bool PostNear(const Object& post) {
    const double points[4][2] = {{0, 0}, {-20, 10}, {20, 10}, {0, 20}};
    for (const auto& p : points)
        if (instance_place(self[x] + p[0], self[y] + p[1], post) != noone.Number()) return true;
    return false;
}

}  // namespace

HNL_EVENT(hnl_Object_nroach_Step_0) {
    if (self[lose_head] == 1) {
        self[lose_head] = -1;
        self[headless] = 1;
        if (self[hold] == 1) self[die_headless] = 1;
        if (self[hp] > 0.05 && self[die_headless] == 0) {
            self[hp] = 50;
            self[sprite_index] = spr_nroach_walk_headless;
            Roach_ThrowHead(nroach_pieces, 10, 6);
        }
    }
    if (Dispatch(NROACH_LOOK)) return;
    event_inherited();
    scr_basic_physics();
    if (self[hold] == 0) {
        Roach_Face();
        Roach_Animate();
    }
    BleedOut(5, 3);
    if (self[hold] > 0 && PostNear(sniper)) {
        self[hsp] = 0;
        self[vsp] = 0;
        self[sprite_index] = spr_nroach_prone;
        if (self[image_index] > self[image_number] - 2) {
            self[image_speed] = 0;
            self[image_index] = self[image_number] - 1;
        }
    } else if (self[hold] == 1 && PostNear(turret)) {
        self[hsp] = 0;
        self[vsp] = 0;
    } else {
        scr_ai_roach();
        scr_keyboard_handler();
    }
}
HNL_EVENT(hnl_Object_nroach_Step_2) { Roach_Research(false, [] { scr_research_nroach(self[x], self[y]); }); }
HNL_EVENT(hnl_Object_nroach_Other_0) { Roach_StepBack(); }
HNL_EVENT(hnl_Object_nroach_pieces_Create_0) { Roach_Pieces("green"); }

// ----------------------------------------------------------- armoured roach

HNL_EVENT(hnl_Object_roach2_Create_0) {
    Roach_NoPlanning();
    self[pieces_obj] = roach2_pieces;
    event_inherited();
    SetStats(ROACH2_STATS);
    if (self[object_index] == roach2) {
        Roach_TakeMarkers({{&roach_pistol_marker, 800, "roach_pistol"},
                           {&roach_rifle_marker, 700, "roach_rifle"},
                           {&roach_long_marker, 650, "long"}});
        Roach_MakeArm(roach2_arm);
    }
}
HNL_EVENT(hnl_Object_roach2_Alarm_0) { Roach_BindArm(roach2_arm); }
HNL_EVENT(hnl_Object_roach2_Step_1) { BeginStep(ROACH2_LOOK); }
HNL_EVENT(hnl_Object_roach2_Step_0) {
    event_inherited();
    if (self[object_index] != roach2) return;
    WalkerStep();
}
HNL_EVENT(hnl_Object_roach2_Collision_173) {}
HNL_EVENT(hnl_Object_roach2_Other_0) { Roach_StepBack(); }
HNL_EVENT(hnl_Object_roach2_pieces_Create_0) { Roach_Pieces("green"); }

// -------------------------------------------------------------- roach shaman

HNL_EVENT(hnl_Object_shawroach_Create_0) {
    Roach_NoPlanning();
    self[pieces_obj] = shawroach_pieces;
    event_inherited();
    SetStats(SHAMAN_STATS);
    if (self[object_index] == shawroach) {
        Roach_TakeMarkers({{&roach_pistol_marker, 550, "roach_pistol"},
                           {&roach_rifle_marker, 450, "roach_rifle"},
                           {&roach_long_marker, 500, "long"}});
        Roach_MakeArm(shawroach_arm);
    }
}
HNL_EVENT(hnl_Object_shawroach_Alarm_0) { Roach_BindArm(shawroach_arm); }

// The shaman acts on a pending headless or normal death first; its head
// comes off, and a blast ends it, only in a step without either.
HNL_EVENT(hnl_Object_shawroach_Step_1) {
    if (self[die_headless] == 1 || self[die_normal] == 1) {
        Dispatch(SHAMAN_LOOK);
        return;
    }
    if (self[lose_head] == 1) {
        self[lose_head] = -1;
        self[headless] = 1;
        if (self[hp] > 0.05) {
            self[hp] = 50;
            self[sprite_index] = spr_shawroach_walk_headless;
            self[animation_type] = "default";
            self[animation_timer] = 0;
            Roach_ThrowHead(shawroach_pieces, 4, 8);
        }
    }
    if (self[die_splosion] == 1) Dispatch(SHAMAN_LOOK);
}
HNL_EVENT(hnl_Object_shawroach_Step_0) {
    event_inherited();
    if (self[object_index] != shawroach) return;
    scr_basic_physics();
    Roach_Face();
    if (string(self[animation_type]) != "buff") Roach_Animate();
    BleedOut(4, 4);
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
    } else {
        scr_ai_shawroach();
        scr_keyboard_handler();
    }
}
HNL_EVENT(hnl_Object_shawroach_Step_2) { Roach_Research(true); }
HNL_EVENT(hnl_Object_shawroach_Other_0) { Roach_StepBack(); }
HNL_EVENT(hnl_Object_shawroach_pieces_Create_0) { Roach_Pieces("green"); }

}  // namespace hnl
