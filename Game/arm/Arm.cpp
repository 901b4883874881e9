// The arm's life (create, destroy, begin step) and the steps its shots
// share.
#include "Game/arm/Arm.h"

namespace hnl {

std::string Arm_ItemWord() { return string(hud[current_item]).ToText(); }

void Arm_Sound(const Value& sound) { audio_play_sound_at(sound, 0, 0, 0, 350, 850, 1, false, 4); }

Value Arm_AlongX(const Value& length) { return self[x] + scr_trigx(length); }
Value Arm_AlongY(const Value& length) { return self[y] + scr_trigy(length); }
// The offset carries image_yscale, so it changes side when the arm is mirrored: k = 15 becomes -15
// at a yscale of -1.
Value Arm_Lift(const Value& k) { return scr_trigy2(k * self[image_yscale], self[image_angle] + 90); }

bool Arm_ButtonGates() {
    if (action_if(guy[hold])) return false;
    if (!static_cast<bool>(hud[screen_active])) return false;
    // -1 stands for no slot, so slot 0 counts as dragged and blocks the button too.
    if (hud[slot_grabbed] != -1) return false;
    if (hud[box_slot_grabbed] != -1) return false;
    return true;
}

void Arm_Flash(const Object& object, const Value& length, const Var* colour, const Value& fixed) {
    Arm_FlashAt(object, Arm_AlongX(length), Arm_AlongY(length), colour, fixed);
}

void Arm_FlashAt(const Object& object, const Value& px, const Value& py, const Var* colour, const Value& fixed) {
    // Overwrites the arm's ID, so a gun that keeps its projectile there has to store it after the
    // flash.
    self[ID] = instance_create(px, py, object);
    Value made = self[ID];
    of(made)[flash_color] = colour ? Value(of(made)[*colour]) : fixed;
    of(made)[image_angle] = self[image_angle];
}

void Arm_Smoke(const Value& length) {
    Value theta = degtorad(mod(self[fakedirection], 360));
    // Room y grows downward, hence the minus on the sine.
    effect_create_below(ef_smokeup, self[x] + length * cos(theta), self[y] - length * sin(theta), 1, c_gray);
}

void Arm_Spread(const Value& velocity) {
    // With inaccuracy 3 and the arm at 90, random(6) gives a heading from 87 to 93. The guns raise
    // inaccuracy after this call, so a shot's own kick only widens the next one.
    self[direction] = arm[image_angle] - hud[inaccuracy] + random(2 * hud[inaccuracy]);
    self[image_angle] = self[direction];
    self[speed] = velocity;
}

// The spawn check can end the projectile at once, so callers test instance_exists on the returned
// id before moving it.
Value Arm_Projectile(const Object& object, const Value& px, const Value& py, const Value& velocity) {
    Value made = instance_create(px, py, object);
    with(made) {
        Arm_Spread(velocity);
        scr_initial_collision_check();
    }
    return made;
}

Value Arm_NamedObject(const char* name) { return asset_get_index(name); }

void Arm_CasingAt(const Value& object, const Value& px, const Value& py, const Value& base, const Value& spread) {
    if (!(object >= 0)) {
        // A casing the game data lacks is left out; its draws are still
        // made, so the shot's later draws come out as they would.
        random(20);
        random(360);
        random(spread);
        return;
    }
    Value made = instance_create(px, py, object);
    with(made) {
        // At aim 0 this gives 100 to 120, or -120 to -100 when mirrored. The three draws here
        // match the early return in order and range; change both together.
        self[direction] = arm[image_angle] + 110 * arm[image_yscale] - 10 + random(20);
        self[image_angle] = random(360);
        self[speed] = base + random(spread);
    }
}

void Arm_Casing(const Value& object, const Value& base, const Value& spread) {
    Arm_CasingAt(object, Arm_AlongX(40), Arm_AlongY(40), base, spread);
}

void Arm_FmjSpend(const Value& clip_cap) {
    Value pool = hud[swag_vars][5];
    // With a clip_cap of 9 each shot takes 6, so nine shots take 54. A pool that holds no number
    // is left untouched.
    if (Value(hud[swag_vars][6]) > 1 && pool.IsReal()) hud[swag_vars][5] = pool - 54 / clip_cap;
}

bool Arm_MuzzleUnderWater(const Value& length) {
    // fakedirection is read from self, so call this with the arm running, not inside a
    // projectile's with block.
    return scr_check_barrel_water(arm, length, self[fakedirection]) == 1;
}

void Arm_UnderwaterRefusal(const Value& length) {
    // Guns call this after any failed fire test, so an empty clip or a waiting timer still brings
    // the notice under water and nothing above it.
    if (Arm_MuzzleUnderWater(length)) scr_fail_underwater();
}

bool Arm_CowboyHat() { return hud[helmet] == "cowboy_helmet"; }

void Arm_FreeChargeEmitter() {
    if (audio_emitter_exists(self[em_charge])) audio_emitter_free(self[em_charge]);
    self[em_charge] = -5;
}

HNL_EVENT(hnl_Object_arm_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
    for (const Var* v : {&stab, &slash, &charge_time, &charge_stage, &shooting, &fakedirection, &toss_power,
                         &toss_counter, &x_override, &y_override})
        self[*v] = 0;
    self[flashlight] = 1;
    for (const Var* v : {&alt_trip, &burst, &item_switch_hold, &shoot_count, &stage_tracker}) self[*v] = 0;
    // The same "no emitter" mark that Arm_FreeChargeEmitter leaves behind.
    self[em_charge] = -5;
    self[hue] = make_color_hsv(random(250), 240, 186);
    self[hue_counter] = 0;
    self[hue_counter_max] = random_range(10, 45);
    for (const Var* v : {&hsp, &vsp, &step_history, &grav, &xpos, &ypos, &step_size}) self[*v] = 0;
}

// The charge sound stops with the arm; its emitter is forgotten.
HNL_EVENT(hnl_Object_arm_Destroy_0) { Arm_FreeChargeEmitter(); }

HNL_EVENT(hnl_Object_arm_Step_1) {
    // Destroying the arm runs its Destroy event, which frees the charge emitter.
    if (!instance_exists(guy)) instance_destroy();
}

}  // namespace hnl
