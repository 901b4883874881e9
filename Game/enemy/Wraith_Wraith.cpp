// The wraith, the wraith marauder and the wraith raider: helmeted,
// black-blooded ground enemies driven by the wraith brain, with their guns
// on separate arms. They roll at random while aggressive and away from
// grenades in sight, stand up only where the ceiling allows, howl when the
// helmet is knocked off, and drop a worn helmet with what is left of it.
// The three run one code with the constants of their kind.
#include "Game/enemy/Gol_Body.h"
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

// One row of constants for each kind. Create, Step and EndStep take a row by reference and branch
// on its values, so a new kind needs a row and its own set of event handlers, not new logic. The
// pointers name game objects and resources and are dereferenced at the moment of use.
struct WraithKind {
    const Object* body;
    const Object* arm;
    const Object* pieces;
    const char* name;
    double hpBar, mass;
    const Resource* howl;
    const Resource* walkHelm;
    const Resource* walk;
    const Resource* rollHelm;
    const Resource* roll;
    const Resource* die;
    const Resource* headshot;
    // Create copies these into hp, arm_rot_speed_max, helmet_hp and armor_scalar; hp and helmet
    // also set the matching maximums.
    double hp, armRot, helmet, armor;
    double blaster, laser;  // engage distances; no laser test below 0
    // The image_speed while a movement key is held; standing still uses 0.
    double walkSpeed;
    const Object* helmetObject;
    const Var* helmetStrength;  // the hud's full strength of the pickup
    bool sidewaysHelmet;        // an explosive death throws the helmet aside
};

// The laser distance of -1 makes Create skip the laser marker, so standing on one does not change
// this kind's weapon.
const WraithKind Wraith = {&wraith,          &wraith_arm,         &wraith_pieces,       "Wraith",
                           0.6,              1,                   &spr_wraith_howl,     &spr_wraith_walk_helm,
                           &spr_wraith_walk, &spr_wraith_roll_helm, &spr_wraith_roll,   &spr_wraith_die,
                           &spr_wraith_headshot, 125,             5,                    75,
                           1.1,              600,                 -1,                   1,
                           &wraith_helmet,   &wraith_helmet_hp_max, false};
// The marauder shares its howl sprite with the raider; its walk, roll, death and headshot sprites
// are its own.
const WraithKind Marauder = {&mwraith,          &mwraith_arm,          &mwraith_pieces,     "Wraith Marauder",
                             0.85,              1.3,                   &spr_rwraith_howl,   &spr_mwraith_walk_helm,
                             &spr_mwraith_walk, &spr_mwraith_roll_helm, &spr_mwraith_roll,  &spr_mwraith_die,
                             &spr_mwraith_headshot, 265,               12,                  125,
                             1.5,               1200,                  1200,                0.8,
                             &mwraith_helmet,   &mwraith_helmet_hp_max, true};
const WraithKind Raider = {&rwraith,          &rwraith_arm,          &rwraith_pieces,     "Wraith Raider",
                           0.75,              1.3,                   &spr_rwraith_howl,   &spr_rwraith_walk_helm,
                           &spr_rwraith_walk, &spr_rwraith_roll_helm, &spr_rwraith_roll,  &spr_rwraith_die,
                           &spr_rwraith_headshot, 135,               12,                  125,
                           1.25,              600,                   1000,                1,
                           &rwraith_helmet,   &rwraith_helmet_hp_max, true};

// Arms the wraith from a marker it overlaps at the moment of creation. The last matching call
// wins: a marauder touching both a blaster and a laser marker ends with "laser", because Create
// tests that one last.
void Marker(const Object& marker, double engage, const char* word) {
    if (!place_meeting(self[x], self[y], marker)) return;
    self[engage_distance] = engage;
    self[weapon] = word;
}

// The pieces object is set before event_inherited, so inherited creation code can already read it.
// The values set afterwards replace whatever the parent gave them.
void Create(const WraithKind& kind) {
    self[pieces_obj] = *kind.pieces;
    event_inherited();
    self[species] = "wraith";
    self[myName] = kind.name;
    self[hp_bar_xscaler] = kind.hpBar;
    self[mass] = kind.mass;
    self[redirect_counter] = 0;
    self[sprite_howl] = *kind.howl;
    self[sprite_walk_helm] = *kind.walkHelm;
    self[sprite_walk] = *kind.walk;
    // Gives 1, 2 or 3 with even odds: a draw of 1.4, for example, rounds up to 2.
    self[desired_position] = ceil(random(3));
    // Speeds vary from 3 to 4 between wraiths, and max_speed_original keeps the drawn figure if
    // max_speed is changed later.
    self[max_speed] = 3 + random(1);
    self[max_speed_original] = self[max_speed];
    self[jump_speed] = 20;
    self[pursue_distance] = 800;
    self[hearing_distance] = 300;
    self[hp] = kind.hp;
    self[hp_max] = self[hp];
    self[blood_color] = "black";
    self[arm_rot_speed_max] = kind.armRot;
    self[direction_counter_max] = 15;
    self[helmet_hp] = kind.helmet;
    self[helmet_hp_max] = self[helmet_hp];
    self[slash] = 0;
    self[armor_scalar] = kind.armor;
    // An instance whose object is not exactly the kind's body, such as a child object that
    // inherits this event, stops here: it gets no marker weapon, no arm and no alarm from this
    // code.
    if (self[object_index] != *kind.body) return;
    Marker(blaster_marker, kind.blaster, "blaster");
    Marker(tracker_marker, 600, "tracker");
    Marker(gas_marker, 750, "gas");
    Marker(hunter_marker, 550, "hunter");
    if (kind.laser > 0) Marker(laser_marker, kind.laser, "laser");
    instance_create(self[x], self[y], *kind.arm);
    // The arm made above is not tied to its holder yet; alarm 0 runs Gol_BindArm one step later.
    self[alarm][0] = 1;
}

void WalkSprite(const WraithKind& kind) {
    self[sprite_index] = self[helmetless] == 0 ? *kind.walkHelm : *kind.walk;
}

// The sprite and facing are settled before the brain and the keyboard handler run, so they show
// the movement as it stood after the inherited step and the physics. The roll code comes last,
// because a roll replaces the walking picture.
void Step(const WraithKind& kind) {
    event_inherited();
    scr_basic_physics();
    Value state = self[animation_type];
    if (state == "default" || state == "aggro") {
        WalkSprite(kind);
        // With hsp at 0 neither test holds, so a standing wraith keeps the way it last faced.
        if (self[hsp] > 0) self[image_xscale] = 1;
        if (self[hsp] < 0) self[image_xscale] = -1;
        bool walking = Value(self[keyboard_right]).Int() != 0 || Value(self[keyboard_left]).Int() != 0;
        self[image_speed] = walking ? kind.walkSpeed : 0;
    }
    // A hold of exactly 1 freezes the wraith and skips its brain. Another positive hold still lets
    // the brain and the keys run, but stops before the rolls below.
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
        return;
    }
    scr_ai_wraith();
    scr_keyboard_handler();
    if (self[hold] > 0) return;
    // The draw passes only above 199 of 200, about once in 200 steps, and a roll starts only while
    // redirect_counter is 0.
    if (ceil(random(200)) > 199 && Value(self[aggro]).Int() != 0 && Value(self[seeyou]).Int() != 0 &&
        self[redirect_counter] == 0)
        scr_trip_roll(*kind.rollHelm, *kind.roll);
    scr_avoid_grenades();
    scr_avoid_rockets();
    Wraith_EndRedirect(*kind.rollHelm, *kind.roll, *kind.walkHelm, *kind.walk);
}

// Gol_DropHelmet must run first: the sideways throw is applied to the instance left in self[ID].
// The speed falls anywhere from -12 to 12.
void DropWorn(const WraithKind& kind, bool splosion) {
    Gol_DropHelmet(*kind.helmetObject, hud[*kind.helmetStrength], true);
    if (splosion && kind.sidewaysHelmet) of(self[ID])[hsp] = random_range(-12, 12);
}

// Settles deaths and helmet loss after the step's movement. A normal death returns at once, so no
// other death or helmet drop can follow it in the same call.
void EndStep(const WraithKind& kind) {
    if (!Gol_GuyExists()) return;
    Gol_ResearchHover();
    if (self[die_normal] == 1) {
        Gol_ReleaseArm();
        if (self[helmetless] == 0) DropWorn(kind, false);
        scr_die_normal(*kind.die, 25, 0, 0, *kind.pieces);
        return;
    }
    if (self[lose_helmet] == 1) {
        if (instance_exists(mister_dj))
            audio_play_sound_at(snd_lose_helmet, mister_dj[x] - self[x], self[y] - mister_dj[y], 0,
                                global[weapon_falloff_ref], global[weapon_falloff_dist], 1, false, 4);
        // Setting this before the death tests below keeps an explosive death in the same step from
        // dropping a second helmet through DropWorn.
        self[helmetless] = 1;
        self[sprite_index] = *kind.walk;
        Gol_DropHelmet(*kind.helmetObject, hud[*kind.helmetStrength], false);
        // The test above wants exactly 1, so -1 makes the loss happen once.
        self[lose_helmet] = -1;
        // Step changes the walking picture only in the "default" and "aggro" states, so it leaves
        // the howl alone.
        self[animation_type] = "howl";
        self[animation_timer] = 20;
    }
    // Losing the head kills only when hp is below 0.05. A headless death also takes precedence
    // over an explosive one.
    if (self[lose_head] == 1 && self[hp] < 0.05) self[die_headless] = 1;
    if (self[die_headless] == 1) {
        Gol_ReleaseArm();
        scr_die_headless(*kind.headshot, 25, 0, 0, *kind.pieces);
    } else if (self[die_splosion] == 1) {
        if (self[helmetless] == 0) DropWorn(kind, true);
        Gol_ReleaseArm();
        scr_die_splosion(*kind.pieces);
    }
}

void PiecesCreate() {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "black";
}

// Runs in the begin step event, ahead of Step, so direction follows the facing chosen in the step
// before: 0 for right, 180 for left.
void Facing() { self[direction] = self[image_xscale] == 1 ? 0 : 180; }

// Serves the outside-room event: going back to the previous step's position undoes the move that
// left the room.
void StepBack() {
    self[x] = self[xprevious];
    self[y] = self[yprevious];
}

}  // namespace

HNL_EVENT(hnl_Object_wraith_Create_0) { Create(Wraith); }
HNL_EVENT(hnl_Object_wraith_Alarm_0) { Gol_BindArm(wraith_arm); }
HNL_EVENT(hnl_Object_wraith_Step_1) { Facing(); }
HNL_EVENT(hnl_Object_wraith_Step_0) { Step(Wraith); }
HNL_EVENT(hnl_Object_wraith_Step_2) { EndStep(Wraith); }
HNL_EVENT(hnl_Object_wraith_Other_0) { StepBack(); }
HNL_EVENT(hnl_Object_wraith_arm_Create_0) { Gol_ArmCreate(wraith); }
HNL_EVENT(hnl_Object_wraith_arm_Step_0) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Object_wraith_pieces_Create_0) { PiecesCreate(); }

HNL_EVENT(hnl_Object_mwraith_Create_0) { Create(Marauder); }
HNL_EVENT(hnl_Object_mwraith_Alarm_0) { Gol_BindArm(mwraith_arm); }
HNL_EVENT(hnl_Object_mwraith_Step_1) { Facing(); }
HNL_EVENT(hnl_Object_mwraith_Step_0) { Step(Marauder); }
HNL_EVENT(hnl_Object_mwraith_Step_2) { EndStep(Marauder); }
HNL_EVENT(hnl_Object_mwraith_Other_0) { StepBack(); }
HNL_EVENT(hnl_Object_mwraith_arm_Create_0) { Gol_ArmCreate(mwraith); }
HNL_EVENT(hnl_Object_mwraith_arm_Step_0) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Object_mwraith_pieces_Create_0) { PiecesCreate(); }

HNL_EVENT(hnl_Object_rwraith_Create_0) { Create(Raider); }
HNL_EVENT(hnl_Object_rwraith_Alarm_0) { Gol_BindArm(rwraith_arm); }
HNL_EVENT(hnl_Object_rwraith_Step_1) { Facing(); }
HNL_EVENT(hnl_Object_rwraith_Step_0) { Step(Raider); }
HNL_EVENT(hnl_Object_rwraith_Step_2) { EndStep(Raider); }
HNL_EVENT(hnl_Object_rwraith_Other_0) { StepBack(); }
HNL_EVENT(hnl_Object_rwraith_arm_Create_0) { Gol_ArmCreate(rwraith); }
HNL_EVENT(hnl_Object_rwraith_arm_Step_0) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Object_rwraith_pieces_Create_0) { PiecesCreate(); }

}  // namespace hnl
