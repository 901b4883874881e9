// A piece of shrapnel hitting an enemy, and a bullet hitting a scarecrow.
// No event of the game runs them any more; they stay among its scripts.
#include "Game/damage/Hurt.h"

namespace hnl {

namespace {

void StoreShrapnelArguments() {
    self[stuckid] = argument(0);
    self[obj_other] = argument(1);
    self[damage_head] = argument(2);
    self[damage_body] = argument(3);
}

// Whether a wall hides the enemy from the point: all five lines, to its
// origin and to the middles of its box's sides, meet a block.
bool Hidden(const Value& fromX, const Value& fromY) {
    const Value points[5][2] = {{self[x], self[y]},
                                {self[bbox_left], self[y]},
                                {self[bbox_right], self[y]},
                                {self[x], self[bbox_top]},
                                {self[x], self[bbox_bottom]}};
    for (const auto& point : points)
        if (collision_line(fromX, fromY, point[0], point[1], block, true, true) < 0) return false;
    return true;
}

}  // namespace

// scr_hurt_shrapnel(stuckid, piece, damage_head, damage_body): the damage is
// divided by how far the piece has faded (its image_alpha), so a fading
// piece hurts more; a piece faded to nothing does nothing.
HNL_SCRIPT_BODY(scr_hurt_shrapnel) {
    StoreShrapnelArguments();
    Value piece = self[obj_other];
    if (of(piece)[friendly] == 0) return nothing;
    if (Hidden(of(piece)[x], of(piece)[y])) {
        with(piece) instance_destroy();
        return nothing;
    }
    bool head = Hurt_NarrowHeadZone(false);
    Value fade = abs(of(piece)[image_alpha]);
    if (fade == 0) return nothing;
    if (head) {
        self[hp] -= self[damage_head] / fade;
        Hurt_BloodByColour();
        if (self[hp] < 50) {
            if (self[headless] == 1 && self[hp] < 0.05)
                self[die_headless] = 1;
            else if (self[headless] == 0 && self[lose_head] == 0)
                self[lose_head] = 1;
        }
        return nothing;
    }
    self[hp] -= self[damage_body] / fade / self[armor_scalar];
    Hurt_BloodByColour();
    if (self[hp] < 0.05) self[die_normal] = 1;
    return nothing;
}

// scr_shoot_scarecrow(stuckid, bullet, damage_head, damage_body): red blood
// whatever the scarecrow's colour; killed, it becomes its headshot or its
// burst form at once.
HNL_SCRIPT_BODY(scr_shoot_scarecrow) {
    StoreShrapnelArguments();
    Value bullet = self[obj_other];
    if (of(bullet)[friendly] == 0) return nothing;
    bool head = Hurt_NarrowHeadZone(false);
    self[hp] -= head ? Value(self[damage_head]) : Value(self[damage_body]);
    scr_bloodshot(of(bullet)[x], of(bullet)[y], of(bullet)[id]);
    if (self[hp] < 0.05) instance_change(head ? scarecrow_headshot : scarecrow_splosion, true);
    return nothing;
}

}  // namespace hnl
