// The old hud's life: its Create, its step (research levels, health,
// readiness, the stack clean-up, the spread, reloads and the heartbeat),
// its room start and its drawing.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The guns' ammunition of the old hud: reserve (null when the gun has
// none), clip and capacity.
struct Retired_Ammo {
    Var* reserve;
    Var* clip;
    Var* capacity;
    double capacityValue;
};

const Retired_Ammo RETIRED_AMMO[] = {
    {&pistol_ammo, &pistol_clip, &pistol_clip_cap, 6},
    {&launcher_ammo, &launcher_clip, &launcher_clip_cap, 3},
    {nullptr, &roach_pistol_clip, &roach_pistol_clip_cap, 12},
    {&shotgun_ammo, &shotgun_clip, &shotgun_clip_cap, 6},
    {&rifle_ammo, &rifle_clip, &rifle_clip_cap, 24},
    {&sniper_ammo, &sniper_clip, &sniper_clip_cap, 3},
    {nullptr, &laser_clip, &laser_clip_cap, 1},
    {nullptr, &assault_clip, &assault_clip_cap, 36},
    {&sawedoff_ammo, &sawedoff_clip, &sawedoff_clip_cap, 2},
    {nullptr, &long_clip, &long_clip_cap, 5},
    {nullptr, &sub_clip, &sub_clip_cap, 24},
    {nullptr, &carbine_clip, &carbine_clip_cap, 24},
    {&bow_ammo, &bow_clip, &bow_clip_cap, 1},
};

// A stack item stays in its slot while any of its counters is non-zero.
struct Retired_Stack {
    const char* word;
    Var* counters[4];  // unused places are null
};

const Retired_Stack RETIRED_STACKS[] = {
    {"pistol_shells", {&pistol_ammo, &pistol_clip, &roach_pistol_clip, &sub_clip}},
    {"sawedoff_shells", {&sawedoff_ammo, &sawedoff_clip, &long_clip}},
    {"nades", {&nade_ammo}},
    {"health_green", {&health_green_stack}},
    {"health_red", {&health_red_stack}},
    {"key", {&key_stack}},
    {"launcher_shells", {&launcher_ammo, &launcher_clip}},
    {"rifle_shells", {&rifle_ammo, &rifle_clip, &assault_clip}},
    {"sniper_shells", {&sniper_ammo, &sniper_clip, &laser_clip}},
};

struct Retired_Cap {
    const char* word;
    double cap;
};

const Retired_Cap RETIRED_SPREAD_CAPS[] = {
    {"pistol", 45}, {"rifle", 24}, {"sniper", 60}, {"assault", 13}, {"sawedoff", 30}, {"roach_pistol", 15}, {"sub", 70},
};
constexpr double RETIRED_OTHER_CAP = 30;

// The item each research level pays out.
const Object* Retired_Payout(const Value& level) {
    if (level == 2) return &health_green;
    if (level == 3) return &health_red;
    if (level == 4) return &pistol_shells;
    return nullptr;
}

void Retired_ResearchLevel() {
    if (!(self[research] > self[research_max] - 1)) return;
    self[research_iteration] += 1;
    self[research_max] *= self[research_prescaler];
    self[research] = 0;
    const Object* item = Retired_Payout(self[research_iteration]);
    if (!item || !instance_exists(guy)) return;
    Value made = instance_create(guy[x], guy[y], *item);
    of(made)[alarm][1] = 1;
}

void Retired_StackCleanUp() {
    for (int i = 0; i < 9; i++) {
        for (const Retired_Stack& row : RETIRED_STACKS) {
            if (string(self[slots][i]).ToText() != row.word) continue;
            bool spent = true;
            for (Var* counter : row.counters)
                if (counter && self[*counter] != 0) spent = false;
            if (!spent) continue;
            self[slots][i] = "empty";
            // The first slot's selection stays on it.
            if (self[current_item_index] == i && self[current_item_index] > 0) self[current_item_index] -= 1;
        }
    }
}

void Retired_Spread() {
    const std::string word = string(self[current_item]).ToText();
    if (self[inaccuracy] > 0) self[inaccuracy] /= word == "sniper" ? 1.1 : 1.25;
    if (word == "laser") {
        if (self[inaccuracy] > 0) self[inaccuracy] = 1;
        return;
    }
    double cap = RETIRED_OTHER_CAP;
    for (const Retired_Cap& c : RETIRED_SPREAD_CAPS)
        if (word == c.word) cap = c.cap;
    if (self[inaccuracy] > cap) self[inaccuracy] = cap;
}

void Retired_Reload() {
    scr_check_for_reload();
    if (self[reload_counter] > 0) self[reload_counter] -= 1;
    if (self[reload_counter] == 0) {
        self[reload_counter] = -1;
        scr_reload();
    }
}

// Whether a glow's light reaches the player (within 440 pixels).
bool Retired_Lit(const Value& glow) {
    if (!instance_exists(glow)) return false;
    return !(point_distance(guy[x], guy[y], of(glow)[x], of(glow)[y]) > 440);
}

// In the dark the player's heart beats as a flare: white while the health
// holds, green after healing, red after a hurt.
void Retired_Heartbeat() {
    if (!instance_exists(guy) || !instance_exists(obj_darkness)) return;
    if (Retired_Lit(self[lantern_glow]) || Retired_Lit(self[flashlight_glow])) return;
    Value colour = c_white;
    if (self[hp_previous] < self[hp]) colour = 32768;
    if (self[hp_previous] > self[hp]) colour = 255;
    effect_create_above(ef_flare, guy[x], guy[y], 1, colour);
}

}  // namespace

HNL_EVENT(hnl_Object_hud_old_Create_0) {
    self[current_item] = "glass";
    self[current_item_index] = 0;
    self[item_interrupted] = "empty";
    self[slot_temp] = "empty";
    self[slot_temp_index] = -1;
    self[item_interrupted_index] = 0;
    self[slots][8] = 0;
    self[hp] = 100;
    self[research] = 0;
    self[research_max] = 100;
    self[research_iteration] = 1;
    self[research_prescaler] = 2;
    self[hp_previous] = 100;
    self[item_hold] = 0;
    self[inaccuracy] = 0;
    self[room_history] = 0;
    instance_create(self[x], self[y], particle_controller);
    for (const Var* v : {&top1, &top2, &left1, &left2, &bottom1, &bottom2, &right1, &right2}) self[*v] = 0;
    self[slots][0] = "glass";
    for (int i = 1; i < 9; i++) self[slots][i] = "empty";
    for (const Var* v : {&nade_ammo, &health_green_stack, &health_red_stack, &key_stack}) self[*v] = 0;
    self[reload_counter] = -1;
    self[can_shoot] = 1;
    self[drop_ammo_amount] = -1;
    for (const Retired_Ammo& gun : RETIRED_AMMO) {
        if (gun.reserve) self[*gun.reserve] = 0;
        self[*gun.clip] = 0;
        self[*gun.capacity] = gun.capacityValue;
    }
    self[item_sidelength] = 64;
    // No glow is assigned yet: an unassigned glow is no light.
    self[lantern_glow] = noone.Number();
    self[flashlight_glow] = noone.Number();
}

HNL_EVENT(hnl_Object_hud_old_Step_0) {
    Retired_ResearchLevel();
    self[room_history] += 1;
    if (self[hp] > 100) self[hp] = 100;
    if (self[hp] < 0) self[hp] = 0;
    if (self[can_shoot] < 1) self[can_shoot] += 1;
    self[current_item] = self[slots][Value(self[current_item_index]).Int()];
    Retired_StackCleanUp();
    Retired_Spread();
    Retired_Reload();
    if (random(10) > 9) self[hp_previous] = self[hp];
    Retired_Heartbeat();
}

HNL_EVENT(hnl_Object_hud_old_Other_4) { self[room_history] = 0; }

HNL_EVENT(hnl_Object_hud_old_Draw_0) { scr_draw_hud(); }

}  // namespace hnl
