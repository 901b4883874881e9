// The enemy arm's step: bound to a live holder, checked against the holders
// its kind accepts, its picture, clocks and flip kept, its weapon dropped
// when the holder is gone, placed on the holder and then aimed and fired by
// the holder's state.
#include "Game/enemyarm/EnemyArm.h"

namespace hnl {

namespace {

const Object* const GolHolders[] = {&gol, &sgol, &nadegol, &exgol, &wraith, &mwraith, &rwraith, &cwraith, &dwraith};
const Object* const RoachHolders[] = {&roach,  &shawroach, &sroach,   &nroach, &froach,
                                      &aroach, &bffroach,  &roach2,   &froach2};
const Object* const BossArms[] = {&aroach_arm_small, &aroach_arm_big, &bffroach_arm_small, &bffroach_arm_big};

// The pickup a dropped weapon becomes (by name: one of them is named like a
// keyword of the language this is written in) and the ammunition it takes:
// ceil(random_range(k N, 3 N)) with N the clip capacity of the hud.
struct WeaponDrop {
    const char* word;
    const char* pickup;
    const Var* clip;  // none for a melee weapon
    double k;
};
const WeaponDrop Drops[] = {
    {"hunter", "hunter", &hunter_clip_cap, 1},          {"cleaver", "cleaver", nullptr, 0},
    {"tracker", "tracker", &tracker_clip_cap, 2},       {"blaster", "blaster", &blaster_clip_cap, 2},
    {"gas", "gas", &gas_clip_cap, 2},                   {"laser", "laser", &laser_clip_cap, 1},
    {"roach_rifle", "rifle", &rifle_clip_cap, 2},       {"roach_pistol", "roach_pistol", &roach_pistol_clip_cap, 2},
    {"long", "long", &long_clip_cap, 1},                {"sub", "sub", &sub_clip_cap, 2},
    {"carbine", "carbine", &carbine_clip_cap, 2},       {"charge", "charge", &charge_clip_cap, 1},
    {"launcher", "launcher", &launcher_clip_cap, 1},    {"axe", "axe", nullptr, 0},
};

// The piece of arm left behind, by the holder's object.
struct ArmPiece {
    const Object* holder;
    const Object* piece;
};
const ArmPiece Pieces[] = {
    {&roach, &roach_pieces}, {&sroach, &sroach_pieces}, {&nroach, &nroach_pieces},   {&froach, &froach_pieces},
    {&gol, &gol_pieces},     {&sgol, &sgol_pieces},     {&nadegol, &nadegol_pieces}, {&exgol, &exgol_pieces},
};

template <size_t N>
bool IsOneOf(const Value& object, const Object* const (&objects)[N]) {
    for (const Object* candidate : objects)
        if (object == *candidate) return true;
    return false;
}

void DropWeapon() {
    std::string word = Arm_Word();
    for (const WeaponDrop& drop : Drops) {
        if (word != drop.word) continue;
        Value pickup = asset_get_index(drop.pickup);
        if (!(pickup >= 0) || !object_exists(pickup)) break;
        Value made = instance_create(self[x], self[y], pickup);
        with(of(made)) scr_unstick_from_block();
        if (drop.clip) {
            Value clip = hud[*drop.clip];
            hud[drop_ammo_amount] = ceil(random_range(drop.k * clip, 3 * clip));
        }
        break;
    }
}

void LeavePiece() {
    if (!Arm_HolderExists()) return;
    Value holder = Arm_Holder(object_index);
    for (const ArmPiece& piece : Pieces) {
        if (holder != *piece.holder) continue;
        self[ID] = instance_create(self[x], self[y], *piece.piece);
        of(self[ID])[image_index] = 3;
        return;
    }
}

// The war cry: the weapon raised to a point in front of the holder's head
// and fired into the air once it points there (a launcher never is).
void WarCry() {
    Value px = Arm_Holder(x) + 10 * Arm_Holder(image_xscale);
    Value py = Arm_Holder(bbox_top) - 10;
    self[image_angle] =
        scr_rotate_towards_point(self[image_angle], self[x], self[y], px, py, Arm_Holder(arm_rot_speed_max));
    Value off = abs(mod(self[image_angle], 360) - mod(point_direction(self[x], self[y], px, py), 360));
    if (off < 10 && Arm_Word() != "launcher") scr_arm_shoot();
}

// One arm step; `gol` tells the gol and wraith arms (bursts and swings,
// their holder list) from the roach arms (their list, boss arm offsets).
void ArmStep(bool golFamily) {
    Value age = hud[room_history];
    if (age > 20 && !Arm_HolderExists()) {
        EnemyArm_FreeChargeEmitter();
        instance_destroy();
        return;
    }
    if (age > 20) {
        Value holder = Arm_Holder(object_index);
        if (golFamily ? !IsOneOf(holder, GolHolders) : !IsOneOf(holder, RoachHolders)) self[destroy] = 1;
    }
    if (golFamily) scr_arm_burst_handler();
    if (Arm_Holder(hold) == 0) scr_arm_sprite_control();
    scr_arm_pos_direc_hold_death();

    if (Arm_Holder(hold) == 1) return;
    // Within the room's first steps a holder may not be bound yet: the arm
    // waits where it is rather than going to the room's origin.
    if (!Arm_HolderExists()) return;
    if (!golFamily && IsOneOf(self[object_index], BossArms)) {
        self[x] = Arm_Holder(x) + Arm_Holder(image_xscale) * self[stuckoffset_x];
        self[y] = Arm_Holder(y) + self[stuckoffset_y];
    } else {
        self[x] = Arm_Holder(x);
        self[y] = Arm_Holder(y);
    }
    self[seeyou] = Arm_Holder(seeyou);

    Value state = string(Arm_Holder(animation_type));
    if (state == "default") {
        scr_arm_aim();
        if (instance_exists(guy)) {
            scr_arm_shooting_parameters();
            scr_arm_shoot();
        }
    } else if (state == "aggro") {
        WarCry();
    }
}

}  // namespace

HNL_SCRIPT_BODY(scr_ai_gol_arm) {
    ArmStep(true);
    return nothing;
}

HNL_SCRIPT_BODY(scr_ai_roach_arm) {
    ArmStep(false);
    return nothing;
}

// Clocks, flip and, once the holder is gone, the weapon drop.
HNL_SCRIPT_BODY(scr_arm_pos_direc_hold_death) {
    if (self[shooting] > 0) self[shooting] -= 1;
    if (self[can_shoot] < 1) self[can_shoot] += 1;
    Value a = mod(self[image_angle], 360);
    self[image_yscale] = (a <= 90 || a >= 270) ? 1 : -1;

    if (self[destroy] == 1) {
        DropWeapon();
        LeavePiece();
        // A charge hum must not outlive its holder's weapon.
        EnemyArm_FreeChargeEmitter();
        instance_destroy();
    }
    return nothing;
}

}  // namespace hnl
