// An enemy arm's shot: for each weapon word its gate, the order of its
// dressing (sound, pose, frame, flash, smoke, casing), its projectiles with
// their speed and spread, and the wait before the next shot. The charge
// weapon hands its stored charge to the burst handler instead.
#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

namespace {

// The steps a shot can be made of. Fire carries them out in the order the weapon's row lists them,
// and a step not listed does not happen.
enum class Part { BurstStart, Sound, Sound2, BurstCount, Code, Frame, Flash, Smoke, PlayerSpread, SpreadReset,
                  Shot, Casing, Clock, Spread };

// Origin starts the projectile at the arm's own position; Along starts it spawnLength further
// along the barrel.
enum class Spawn { Origin, Along };

// One weapon as data: scr_arm_shoot finds the row by its word, Fire walks its order and Projectile
// reads the ballistic fields.
struct Weapon {
    const char* word;
    bool dryOnly;  // refuses while the holder is in water
    // An initializer_list does not own its elements. That works here because the rows are
    // namespace constants, whose backing arrays last as long as the table.
    std::initializer_list<Part> order;
    const Resource* sound;
    // Read only by Part::Sound2, so a row that lists that part must not leave this null.
    const Resource* sound2;
    // Stored in self[shooting], which the sprite code reads to show the firing frame while it is
    // above 0.
    double shooting;
    const Var* length;  // muzzle distance, a variable of hud
    FlashColour flash;
    const char* casing;  // by name: the rifle's casing may be missing from the game
    double casingSpread;  // casing speed 8 + random(this)
    const Object* projectile;
    int count;
    Spawn spawn;
    double spawnLength;
    // A function instead of a number, so random speeds are drawn again for each pellet.
    Value (*speed)();
    // Decides whether friendly is cleared before the heading and speed are set or after them.
    // Either way it is cleared before the collision check.
    bool friendlyFirst;
    void (*extras)();  // set on each projectile after its collision check
    double pushLess;               // push = length - this; negative for none
    // The value put into can_shoot after a shot. The gate in scr_arm_shoot needs exactly 1, so the
    // arm waits until the value is back there.
    Value (*clock)();
    // A pellet's heading uses the spread as it stood before its own increase. The "long" row
    // resets it to 2, so its four pellets get 2, 4.75, 7.5 and 10.25, and 13 is left over.
    double perProjectile;  // spread added after each projectile
    double spread;         // spread added at the end
};

Value Hud(const Var& v) { return hud[v]; }

// Runs inside a with block, so self is the pellet here, not the arm.
void Pellet(double increment, double alarm1) {
    self[decceleration] = 1;
    self[counter_increment] = increment;
    self[alpha_decrement] = 0;
    self[alarm][1] = alarm1;
}

// The search stops at the first row with the arm's word. Rows differ in their order as well as
// their numbers: the blaster has no smoke or casing, and "long" resets its spread before it fires.
const Weapon Weapons[] = {
    {"blaster", false, {Part::Sound, Part::Code, Part::Flash, Part::Frame, Part::Shot, Part::Clock, Part::Spread},
     &snd_blaster, nullptr, 1, &blaster_length, FlashLighting(color_smg), "", 0, &bullet_smg, 1, Spawn::Origin,
     0, [] { return Value(40); }, false, nullptr, 20, [] { return 1 - Hud(blaster_time_shot); }, 0, 2.5},
    {"laser", false, {Part::Sound, Part::Code, Part::Flash, Part::Frame, Part::Shot, Part::Clock, Part::Spread},
     &snd_laser, nullptr, 4, &laser_length, FlashLighting(color_laser), "", 0, &bullet_laser, 1, Spawn::Origin,
     0, [] { return Value(80); }, false, nullptr, 20, [] { return -(14 + random(15)); }, 0, 0.5},
    {"hunter", false,
     {Part::Sound, Part::Code, Part::Frame, Part::Flash, Part::PlayerSpread, Part::Shot, Part::Casing, Part::Clock,
      Part::Spread},
     &snd_hunter, nullptr, 3, &hunter_length, FlashFixed(c_green), "buckshot_casing", 10, &bullet_hunter, 4,
     Spawn::Along, 40, [] { return 40 + random(60); }, false, [] { Pellet(0.3, 1); }, -1,
     [] { return 1 - ceil(random_range(1, 2)) * Hud(hunter_time_shot); }, 2.9, 3},
    {"tracker", false, {Part::Sound, Part::Code, Part::Flash, Part::Frame, Part::Shot, Part::Clock, Part::Spread},
     &snd_tracker, nullptr, 1, &tracker_length, FlashLighting(color_tracker), "", 0, &bullet_tracker, 1,
     Spawn::Origin, 0, [] { return Value(10); }, false, nullptr, 20,
     [] { return 1 - ceil(random_range(1, 2)) * Hud(tracker_time_shot); }, 0, 5},
    {"gas", false, {Part::Code, Part::Sound, Part::Frame, Part::Flash, Part::Shot, Part::Clock, Part::Spread},
     &snd_gas, nullptr, 2, &gas_length, FlashOwn(flash_purple), "", 0, &bullet_blue, 1, Spawn::Along, 30,
     [] { return Value(20); }, false, nullptr, 10, [] { return 1 - ceil(random_range(1, 6)) * Hud(gas_time_shot); },
     0, 3},
    {"roach_rifle", true,
     {Part::Sound, Part::Code, Part::Flash, Part::Smoke, Part::Shot, Part::Casing, Part::Clock, Part::Spread},
     &snd_rifle, nullptr, 3, &rifle_length, FlashOwn(flash_orange), "rifle_casing", 10, &bullet_rifle, 1,
     Spawn::Origin, 0, [] { return Hud(muzzle_velocity); }, true, nullptr, -1, [] { return Value(-4); }, 0, 20},
    {"roach_pistol", true,
     {Part::Sound, Part::Code, Part::Flash, Part::Smoke, Part::Shot, Part::Casing, Part::Clock, Part::Spread},
     &snd_roach_pistol, nullptr, 3, &roach_pistol_length, FlashOwn(flash_green), "pistol_casing", 10,
     &bullet_roach_pistol, 1, Spawn::Origin, 0, [] { return Hud(muzzle_velocity); }, true, nullptr, -1,
     [] { return Value(-10); }, 0, 18},
    {"long", true,
     {Part::Code, Part::Sound, Part::Smoke, Part::SpreadReset, Part::Flash, Part::Shot, Part::Casing, Part::Clock},
     &snd_long, nullptr, 3, &long_length, FlashOwn(flash_orange), "buckshot_casing", 10, &bullet_sawedoff, 4,
     Spawn::Along, 10, [] { return 75 + random(65); }, true, [] { Pellet(0.25, 1); }, -1, [] { return Value(-14); },
     2.75, 0},
    {"carbine", true,
     {Part::Code, Part::Sound, Part::Flash, Part::Smoke, Part::Shot, Part::Casing, Part::Clock, Part::Spread},
     &snd_carbine, nullptr, 1, &carbine_length, FlashOwn(flash_orange), "pistol_casing", 11, &bullet_carbine, 1,
     Spawn::Origin, 0, [] { return Hud(muzzle_velocity); }, true, [] { self[alarm][1] = 1; }, -1,
     [] { return -5 - ceil(random(12)); }, 0, 8},
    {"sub", true,
     {Part::BurstStart, Part::Sound, Part::BurstCount, Part::Code, Part::Frame, Part::Flash, Part::Smoke, Part::Shot,
      Part::Casing, Part::Clock, Part::Spread},
     &snd_sub, nullptr, 1, &sub_length, FlashOwn(flash_orange), "pistol_casing", 10, &bullet_roach_pistol, 1,
     Spawn::Origin, 0, [] { return Hud(muzzle_velocity); }, true, [] { self[alarm][1] = 1; }, -1,
     [] { return Value(-1); }, 0, 3},
    {"launcher", true,
     {Part::Code, Part::Sound, Part::Sound2, Part::Flash, Part::Smoke, Part::Shot, Part::Casing, Part::Clock},
     &snd_launcher, &snd_launcher_initial, 3, &launcher_length, FlashOwn(flash_orange), "buckshot_casing", 11,
     &grenade, 1, Spawn::Along, 70, [] { return Value(28); }, false, nullptr, -1,
     [] { return -20 - floor(random(20)); }, 0, 0},
};

// One projectile; false when it could not be aimed (a grenade without a
// gol-family arm under it), which ends the shot.
bool Projectile(const Weapon& weapon) {
    Value px = self[x], py = self[y];
    if (weapon.spawn == Spawn::Along) {
        px += scr_trigx(weapon.spawnLength);
        py += scr_trigy(weapon.spawnLength);
        // Shifts the gas shot 8 pixels across the barrel; image_yscale flips the shift along with
        // the arm.
        if (std::string(weapon.word) == "gas") py += scr_trigy2(8 * self[image_yscale], self[image_angle] + 90);
    }
    Value made = instance_create(px, py, *weapon.projectile);
    // A grenade takes its angle and spread from the gol_arm instance it overlaps where it appears,
    // not from the arm that is firing.
    if (weapon.projectile == &grenade) {
        bool aimed = true;
        with(of(made)) {
            Value t = instance_place(self[x], self[y], gol_arm);
            // instance_place gives a negative value when nothing is there. The grenade is then
            // removed before it has moved, and the caller is told through the return value.
            if (!(t >= 0)) {
                instance_destroy();
                aimed = false;
                break;
            }
            self[friendly] = 0;
            // An even draw within the spread on either side: an angle of 90 with an inaccuracy of
            // 5 gives 85 to 95.
            self[direction] = of(t)[image_angle] - of(t)[inaccuracy] + random(2 * of(t)[inaccuracy]);
            self[image_angle] = self[direction];
            self[speed] = 28;
            scr_initial_collision_check();
        }
        return aimed;
    }
    // The sub fires the same object as the roach pistol, so this mark is what tells its rounds
    // apart.
    if (std::string(weapon.word) == "sub") of(made)[amSub] = 1;
    if (weapon.friendlyFirst) of(made)[friendly] = 0;
    Value heading = self[image_angle] - self[inaccuracy] + random(2 * self[inaccuracy]);
    of(made)[direction] = heading;
    of(made)[image_angle] = heading;
    of(made)[speed] = weapon.speed();
    if (!weapon.friendlyFirst) of(made)[friendly] = 0;
    // The check runs at the spawn point, before the push toward the muzzle, and needs the
    // direction and speed set above. The steps after it test again that the projectile exists.
    with(of(made)) scr_initial_collision_check();
    // Back outside the with block, self is the arm, so the next projectile of the same shot
    // spreads wider.
    self[inaccuracy] += weapon.perProjectile;
    if (weapon.extras && instance_exists(made)) with(of(made)) weapon.extras();
    // Moves the bullet forward to the muzzle. With a length of 60 and a pushLess of 20 it goes 40
    // pixels along the barrel; rows with -1 leave it where it appeared.
    if (weapon.pushLess >= 0 && instance_exists(made)) {
        Value push = hud[*weapon.length] - weapon.pushLess;
        Value dx = scr_trigx(push), dy = scr_trigy(push);
        of(made)[x] += dx;
        of(made)[y] += dy;
    }
    return true;
}

// Performs one whole shot. The gates have been checked by scr_arm_shoot, so nothing here refuses
// except a projectile that could not be aimed.
void Fire(const Weapon& weapon) {
    Value flashDy = 0;
    // The same sideways shift as in Projectile, so the gas flash lines up with its shot.
    if (std::string(weapon.word) == "gas") flashDy = scr_trigy2(8 * self[image_yscale], self[image_angle] + 90);
    for (Part part : weapon.order) {
        switch (part) {
            case Part::BurstStart: self[burst] = 5; break;
            case Part::Sound: Arm_WeaponSound(*weapon.sound); break;
            case Part::Sound2: Arm_WeaponSound(*weapon.sound2); break;
            // Follows BurstStart in the sub's row, so the first round leaves 4 of the 5 in burst.
            // scr_arm_shoot refuses the sub until that is back to 0.
            case Part::BurstCount: self[burst] -= 1; break;
            case Part::Code: self[shooting] = weapon.shooting; break;
            case Part::Frame: self[image_index] = 1; break;
            case Part::Flash: EnemyArm_Flash(hud[*weapon.length] + hud[flash_offset], weapon.flash, flashDy); break;
            case Part::Smoke: EnemyArm_Smoke(); break;
            case Part::PlayerSpread:
                hud[inaccuracy] = 0;
                hud[inaccuracy] += 2;
                break;
            case Part::SpreadReset:
                // The spread starts from 2 for this shot, whatever earlier shots had built up.
                self[inaccuracy] = 0;
                self[inaccuracy] += 2;
                break;
            case Part::Shot:
                for (int i = 0; i < weapon.count; i++) {
                    if (Projectile(weapon)) continue;
                    // The sound and flash are out: the clock restarts, so a
                    // grenade that could not be aimed is not fired again at
                    // once, every step.
                    self[can_shoot] = weapon.clock();
                    // Returning also skips the parts still to come, so a failed grenade ejects no
                    // casing.
                    return;
                }
                break;
            case Part::Casing: {
                Value kind = asset_get_index(weapon.casing);
                // An unknown name gives a negative index. This break leaves only the switch, so
                // the clock and spread parts still run.
                if (!(kind >= 0) || !object_exists(kind)) break;
                self[ID] = instance_create(self[x] + scr_trigx(40), self[y] + scr_trigy(40), kind);
                Value casing = self[ID];
                // Throws the casing up and back: 100 to 120 degrees from the barrel, or -120 to
                // -100 when the arm is flipped.
                of(casing)[direction] = self[image_angle] + 110 * self[image_yscale] - 10 + random(20);
                of(casing)[image_angle] = random(360);
                of(casing)[speed] = 8 + random(weapon.casingSpread);
                break;
            }
            case Part::Clock: self[can_shoot] = weapon.clock(); break;
            case Part::Spread: self[inaccuracy] += weapon.spread; break;
        }
    }
}

// The charge weapon fires nothing itself: a stored charge becomes a volley
// of as many shots, on an even draw, out of the water.
void HandOverCharge() {
    if (!(self[can_shoot] == 1 && self[burst] == 0 && Arm_Holder(charge_stage) > 0)) return;
    // Drawn again on each call while a charge is ready, so the volley starts after a short random
    // delay, with about even odds each time.
    if (!(random(100) > 50)) return;
    if (Arm_Holder(in_water) != 0) return;
    Value holder = self[stuckid];
    of(holder)[charge_time] = 0;
    // The stage has to be copied before it is cleared below: a charge at stage 3 becomes a burst
    // of 3. Clearing it also closes the first gate until the holder charges again.
    self[burst] = of(holder)[charge_stage];
    of(holder)[charge_stage] = 0;
}

}  // namespace

// Entry point for a shot. A refused gate returns before Fire, so it leaves no sound, flash or
// change to the clock.
HNL_SCRIPT_BODY(scr_arm_shoot) {
    std::string word = Arm_Word();
    if (word == "charge") {
        HandOverCharge();
        return nothing;
    }
    for (const Weapon& weapon : Weapons) {
        if (word != weapon.word) continue;
        // Being past this gate means the clock is at 1; Fire then resets it, which keeps the arm
        // from firing again on the next call.
        if (!(self[can_shoot] == 1)) return nothing;
        if (word == "sub" && self[burst] != 0) return nothing;
        if (weapon.dryOnly && Arm_Holder(in_water) != 0) return nothing;
        Fire(weapon);
        return nothing;
    }
    // Words without a row, such as "none", "axe" and "cleaver", end up here and fire nothing.
    return nothing;
}

}  // namespace hnl
