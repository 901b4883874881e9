// When an enemy arm may fire: its spread settles and is capped, a charge
// builds on the holder, and shots are vetoed without sight or reach. The
// burst handler fires the rest of a burst pistol's burst and a charge
// volley, and swings the axe and the cleaver.
#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

namespace {

struct SpreadCap {
    const char* word;
    double cap;
};
// A word not listed here falls back to `DefaultCap`, so a sub is held to 45.
const SpreadCap Caps[] = {{"roach_pistol", 30}, {"carbine", 20}};
constexpr double DefaultCap = 45;

double CapFor(const std::string& word) {
    for (const SpreadCap& cap : Caps)
        if (word == cap.word) return cap.cap;
    return DefaultCap;
}

// A bounding-box line from the arm that meets the object.
bool LineMeets(const Value& tx, const Value& ty, const Object& object) {
    return collision_line(self[x], self[y], tx, ty, object, false, false) > 0;
}

// One clear line is enough to answer false, be it the one to the player's origin, to 45 px above
// it or to 45 px below.
bool AllThreeBlocked(const Object& object) {
    Value gx = guy[x], gy = guy[y];
    return LineMeets(gx, gy, object) && LineMeets(gx, gy - 45, object) && LineMeets(gx, gy + 45, object);
}

// Counts only while no volley is under way; once the stage is above 0 it goes on without sight of
// the player. With a `charge_stage_time` of 20, times 1 to 19 give stage 1, 20 to 39 stage 2, 40
// to 59 stage 3, and 60, where the count is held, stage 4. At zero or below the stage is left as
// it was.
void BuildCharge() {
    Value holder = self[stuckid];
    if (!Arm_HolderExists()) return;
    if (!((of(holder)[charge_stage] > 0 || of(holder)[seeyou] != 0) && self[burst] == 0)) return;
    Value s = hud[charge_stage_time];
    of(holder)[charge_time] += 1;
    if (of(holder)[charge_time] > 3 * s) of(holder)[charge_time] = 3 * s;
    Value t = of(holder)[charge_time];
    if (t > 0 && t < s) of(holder)[charge_stage] = 1;
    if (t >= s && t < 2 * s) of(holder)[charge_stage] = 2;
    if (t >= 2 * s && t < 3 * s) of(holder)[charge_stage] = 3;
    if (t >= 3 * s) of(holder)[charge_stage] = 4;
}

bool Vetoed(const Value& reach) {
    if (!(self[seeyou] > 0.5)) return true;
    Value gx = guy[x], gy = guy[y];
    Value endx = self[x] + scr_trigx(reach), endy = self[y] + scr_trigy(reach);
    bool onLine = collision_line(self[x], self[y], endx, endy, guy, false, false) > 0;
    Value a = abs(mod(self[image_angle], 360));
    Value b1 = abs(mod(point_direction(self[x], self[y], gx, gy - 45), 360));
    Value b2 = abs(mod(point_direction(self[x], self[y], gx, gy), 360));
    if (!onLine && a - b1 > 45 && a - b2 > 45) return true;
    // Each kind of wall is tested by itself, so two lines stopped by `block` and the third by
    // `block2_top` do not veto the shot.
    if (AllThreeBlocked(block)) return true;
    if (AllThreeBlocked(block2_top)) return true;
    return point_distance(self[x], self[y], gx, gy) > reach;
}

// A projectile of a burst or volley, launched along the gol-family arm under
// its spawn point, which it answers; noone when there is none (the
// projectile is gone). The projectile meets a wall or the player it was born
// in at once.
Value Launch(const Object& object, Value (*launchSpeed)(), void (*before)(), void (*after)()) {
    Value made = instance_create(self[x], self[y], object);
    Value along = noone.Number();
    with(of(made)) {
        // `before` runs ahead of the collision events, so what it sets is already there for them;
        // `after` runs once they are done.
        before();
        Value t = instance_place(self[x], self[y], gol_arm);
        if (!(t >= 0)) {
            instance_destroy();
            break;
        }
        along = t;
        // An arm at 90 degrees with an inaccuracy of 10 sends the projectile out between 80 and
        // 100.
        self[direction] = of(t)[image_angle] - of(t)[inaccuracy] + random(2 * of(t)[inaccuracy]);
        self[image_angle] = self[direction];
        self[speed] = launchSpeed();
        if (place_meeting(self[x], self[y], block)) event_perform(ev_collision, block);
        // The wall's event may already have destroyed the projectile, hence the check.
        if (instance_exists(self[id]) && place_meeting(self[x], self[y], guy)) {
            self[ID] = instance_place(self[x], self[y], guy);
            // Read before the inner `with`, where self is the player and no longer the projectile.
            Value kind = self[object_index];
            of(self[ID])[override_id] = kind;
            with(of(self[ID])) event_perform(ev_collision, kind);
        }
        after();
    }
    return along;
}

// With the arm at angle 0 the casing leaves at 100 to 120 degrees, or at -120 to -100 when the arm
// is flipped. Its id stays in the arm's `ID`, which SubShot uses right after the call.
void Casing(const Object& object, const Value& angle, const Value& yscale, double k) {
    self[ID] = instance_create(self[x] + scr_trigx(40), self[y] + scr_trigy(40), object);
    of(self[ID])[direction] = angle + 110 * yscale - 10 + random(20);
    of(self[ID])[image_angle] = random(360);
    of(self[ID])[speed] = 8 + random(k);
}

void SubShot() {
    if (!(self[burst] > 0 && self[can_shoot] == 1)) return;
    self[burst] -= 1;
    self[shooting] = 1;
    self[image_index] = 1;
    Arm_WeaponSound(snd_sub);
    EnemyArm_Flash(hud[sub_length] + hud[flash_offset], FlashOwn(flash_orange));
    EnemyArm_Smoke();
    Value t = Launch(
        bullet_roach_pistol, [] { return Value(100); }, [] { self[amSub] = 1; },
        [] {
            self[friendly] = 0;
            self[alarm][1] = 1;
        });
    if (!(t >= 0)) return;
    Casing(pistol_casing, of(t)[image_angle], of(t)[image_yscale], 4);
    of(self[ID])[originid] = self[id];
    // The arm's clock adds 1 later in the same step, so the next round of the burst comes two
    // steps on at the earliest.
    self[can_shoot] = -1;
    self[inaccuracy] += 3;
    if (self[burst] == 0) {
        self[inaccuracy] += 50;
        self[can_shoot] = -20;
    }
}

void ChargeShot() {
    if (!(self[burst] > 0 && self[can_shoot] == 1)) return;
    EnemyArm_FreeChargeEmitter();
    self[burst] -= 1;
    self[shooting] = 1;
    self[inaccuracy] += 3;
    Arm_WeaponSound(snd_charge);
    EnemyArm_Flash(hud[charge_length] + hud[flash_offset], FlashOwn(flash_orange));
    EnemyArm_Smoke();
    // `burst` has already been lowered here: a burst of 3 fires 5 pellets, then 4, then 3.
    int pellets = Value(self[burst]).Int() + 3;
    for (int i = 0; i < pellets; i++) {
        Value t = Launch(
            bullet_sawedoff, [] { return 75 + random(65); }, [] {},
            [] {
                self[decceleration] = 1;
                self[counter_increment] = 0.25;
                self[alpha_decrement] = 0;
                self[alarm][1] = 2;
                self[friendly] = 0;
            });
        if (!(t >= 0)) return;
        self[inaccuracy] += 2;
    }
    Casing(buckshot_casing, self[image_angle], self[image_yscale], 10);
    self[can_shoot] = -5;
    self[inaccuracy] += 3;
    if (self[burst] == 0) {
        self[inaccuracy] += 50;
        // The clock takes `charge_time_shot` steps to climb back to 1: a value of 60 starts it at
        // -59.
        self[can_shoot] = 1 - hud[charge_time_shot];
        // A start below zero delays the next charge: from -10, BuildCharge has to count 11 times
        // before it sets stage 1.
        if (Arm_HolderExists()) of(self[stuckid])[charge_time] = -10 - random(45);
    }
}

int Sign(const Value& v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Whether a holder that sees the player and faces it, with nothing between,
// is near enough for a blow, on a draw that falls off with distance.
bool BlowWanted(double base) {
    if (Value(self[seeyou]).Int() == 0) return false;
    Value gx = guy[x], gy = guy[y];
    // A player exactly above or below the arm gives sign 0, which matches neither facing, so no
    // blow is struck.
    if (Sign(gx - self[x]) != Sign(Arm_Holder(image_xscale))) return false;
    if (LineMeets(gx, gy, block)) return false;
    Value d = point_distance(self[x], self[y], gx, gy);
    if (!(d < self[engage_distance])) return false;
    // With a base of 70 the draw must beat 71 at 70 px, about 29 chances in 100, and 75 at 350 px.
    return random(100) > base + 10 * d / 700;
}

void Swing(const Value& wait) {
    Arm_WeaponSound(snd_axe);
    self[shooting] = 26;
    self[can_shoot] = wait;
    self[inaccuracy] += 50;
}

// The ordinary swing needs a ready clock and a block touching the holder's box or the pixel under
// it. A headless holder needs neither: it swings on about 5 draws in 100, even while the clock is
// still recovering.
void AxeSwing() {
    bool swing = false;
    if (self[can_shoot] == 1) {
        bool grounded = collision_rectangle(Arm_Holder(bbox_left), Arm_Holder(bbox_top), Arm_Holder(bbox_right),
                                            Arm_Holder(bbox_bottom) + 1, block, true, false) > 0;
        swing = grounded && BlowWanted(70);
    }
    if (!swing) swing = Arm_Holder(headless) != 0 && random(100) > 95;
    if (swing) Swing(-60);
}

void CleaverSwing() {
    if (self[can_shoot] == 1 && BlowWanted(50)) Swing(random_range(-30, -50));
}

}  // namespace

// ArmStep calls this only while the player exists, and just before `scr_arm_shoot`, so a wait set
// here already counts in the same step. The spread settles before it is capped: 60 becomes 48,
// then 45.
HNL_SCRIPT_BODY(scr_arm_shooting_parameters) {
    std::string word = Arm_Word();
    if (self[inaccuracy] > 0) self[inaccuracy] /= 1.25;
    double cap = CapFor(word);
    if (self[inaccuracy] > cap) self[inaccuracy] = cap;
    if (word == "charge") BuildCharge();

    Value reach = self[engage_distance] * hud[swag_vars][3];
    Value headless_ = Arm_Holder(headless);
    // The `> -2` test keeps a longer wait, such as the -20 after a sub's burst, from being cut
    // short. While the veto lasts, the clock lifts -2 to -1 and this puts it back, so the arm
    // never becomes ready.
    if (headless_ == 0 && self[can_shoot] > -2 && Vetoed(reach)) self[can_shoot] = -2;
    if (headless_ != 0) {
        if (random(100) < 15 && self[can_shoot] > -2) self[can_shoot] = -2;
    }
    // About 2 steps in 100 bring a pause, from -20 to -39.
    if (random(100) > 98 && point_distance(self[x], self[y], guy[x], guy[y]) > 250 && headless_ == 0 &&
        self[can_shoot] > -2)
        self[can_shoot] = -20 - floor(random(20));
    // With the bound at -1 the clock may climb to 0 before it is thrown back to -2, still short of
    // the 1 that means ready.
    if (word == "launcher" &&
        abs(mod(self[image_angle], 360) - mod(point_direction(self[x], self[y], guy[x], guy[y]), 360)) > 40 &&
        self[can_shoot] > -1)
        self[can_shoot] = -2;
    return nothing;
}

// Needs the player because blows are measured against his position. ArmStep runs it before the
// clocks move, so it sees `can_shoot` as the previous step left it.
HNL_SCRIPT_BODY(scr_arm_burst_handler) {
    if (!instance_exists(guy)) return nothing;
    std::string word = Arm_Word();
    if (word == "sub")
        SubShot();
    else if (word == "charge")
        ChargeShot();
    else if (word == "axe")
        AxeSwing();
    else if (word == "cleaver")
        CleaverSwing();
    return nothing;
}

}  // namespace hnl
