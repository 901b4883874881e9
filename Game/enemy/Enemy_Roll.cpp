// The wraiths' dodge rolls: scr_trip_roll starts a roll; the two watchers
// turn a wraith away from the nearest thrown grenade (nade) or launched
// grenade or rocket (grenade) that is close and in sight, and roll it. The
// wraiths' own steps start random rolls and end them.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The roll sprites each wraith passes to scr_trip_roll when it dodges.
struct RollSprites {
    const Object* wraith;
    const Resource* helmet;
    const Resource* bare;
};

const RollSprites kRollSprites[] = {
    {&wraith, &spr_wraith_roll_helm, &spr_wraith_roll},
    {&mwraith, &spr_mwraith_roll_helm, &spr_mwraith_roll},
    {&rwraith, &spr_rwraith_roll_helm, &spr_rwraith_roll},
    {&cwraith, &spr_cwraith_roll_helm, &spr_cwraith_roll},
};

void Watch(const Object& watched) {
    if (!instance_exists(watched) || self[object_index] == dwraith) return;
    self[ID] = instance_nearest(self[x], self[y], watched);
    Value px = of(self[ID])[x];
    Value py = of(self[ID])[y];
    bool in_sight = !collision_line(self[x], self[y], px, py, block, true, true) ||
                    !collision_line(self[x], self[y] - 40, px, py, block, true, true);
    if (!in_sight || !(point_distance(self[x], self[y], px, py) < 350)) return;
    if (!(scr_is_facing(self[ID]) > 0.5 || self[aggro] == 1)) return;
    self[evade_direction] = sign(self[x] - px);
    self[image_xscale] = self[evade_direction];
    for (const RollSprites& row : kRollSprites) {
        if (self[object_index] != *row.wraith) continue;
        scr_trip_roll(*row.helmet, *row.bare);
        return;
    }
}

}  // namespace

// scr_trip_roll(sprite with helmet, sprite without): 12 px per step at mass
// 1 in the facing direction, for 15 steps; a new call starts afresh.
HNL_SCRIPT_BODY(scr_trip_roll) {
    self[sprite_roll_helm] = argument(0);
    self[sprite_roll] = argument(1);
    self[animation_type] = "roll";
    self[hsp] = (12 / self[mass]) * self[image_xscale];
    self[rolling] = 1;
    self[redirect_counter] = 15;
    self[sprite_index] = self[helmetless] == 0 ? self[sprite_roll_helm] : self[sprite_roll];
    self[image_speed] = 1.4;
    return nothing;
}

HNL_SCRIPT_BODY(scr_avoid_grenades) {
    Watch(nade);
    return nothing;
}

HNL_SCRIPT_BODY(scr_avoid_rockets) {
    Watch(grenade);
    return nothing;
}

}  // namespace hnl
