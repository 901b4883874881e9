// What a shot scarecrow becomes: the headless straw body
// `scarecrow_headshot` (sprays brain matter and straw, falls, slides and
// settles, and a near blast bursts it), the burst `scarecrow_splosion`
// (throws the six straw limbs), the limbs themselves (tumble, shed straw
// while airborne, bounce, rest and fade) and the straw bits. Straw makes no
// blood: the limbs carry the colour word "straw", so the kicks and bounces
// they inherit shed none.
#include <cmath>

#include "Game/enemy/Roach_Shared.h"

namespace hnl {

namespace {

// Runs `body` with the engine's relative flag on, so the 0, 0 passed to
// action_create_object_motion means the caller's own position. The flag is shared by later
// actions, so it has to be cleared again; a `body` that destroys its instance still comes back
// here for that.
template <typename Body>
void Scarecrow_Relative(Body body) {
    action_set_relative(1);
    body();
    action_set_relative(0);
}

// Whether a block lies in the bounding box shifted by (dx, dy).
bool Scarecrow_BlockAt(double dx, double dy) {
    return collision_rectangle(self[bbox_left] + dx, self[bbox_top] + dy, self[bbox_right] + dx,
                               self[bbox_bottom] + dy, block, true, true) != noone.Number();
}

// Call it only inside Scarecrow_Relative, or the 0, 0 offset becomes the room's corner. Headings
// run from 45 to 135 degrees, a fan around straight up.
void Scarecrow_Spray(const Object& what, double base, double spread) {
    Value pace = base + random(spread);
    Value heading = 45 + random(90);
    action_create_object_motion(what, 0, 0, pace, heading);
}

// Sideways the body climbs steps of 4, 10 or 25 pixels and stops at more.
void Scarecrow_StepAcross() {
    // Whole pixels only: `hsp` of -3.7 gives three moves of -1, and anything under 1 moves
    // nothing. Going pixel by pixel keeps a fast body from jumping through a thin block.
    const int steps = static_cast<int>(std::abs(Value(self[hsp]).Real()));
    const double s = Value(sign(self[hsp])).Real();
    for (int k = 0; k < steps; k++) {
        bool moved = false;
        // The smallest rise that fits wins. Against a ledge 7 pixels high, 0 and 4 are blocked and
        // 10 is free, so the body ends 3 pixels above the ledge and falls back onto it.
        for (double rise : {0.0, 4.0, 10.0, 25.0}) {
            if (!Scarecrow_BlockAt(s, -rise)) {
                self[x] += s;
                self[y] -= rise;
                moved = true;
                break;
            }
        }
        if (!moved) {
            self[hsp] = 0;
            break;
        }
    }
}

// Rising, it keeps 5 pixels of head room.
void Scarecrow_StepUpDown() {
    const int steps = static_cast<int>(std::abs(Value(self[vsp]).Real()));
    const double s = Value(sign(self[vsp])).Real();
    // Falling probes one pixel ahead, so the body can come down flush on a block; with `vsp` -6
    // the probe is -5 while each move is still -1.
    const double probe = self[vsp] >= 0 ? s : 5 * s;
    for (int k = 0; k < steps; k++) {
        if (Scarecrow_BlockAt(0, probe)) {
            self[vsp] = 0;
            break;
        }
        self[y] += s;
    }
}

}  // namespace

HNL_EVENT(hnl_Object_scarecrow_headshot_Create_0) {
    Scarecrow_Relative([] {
        self[image_speed] = 1;
        self[image_index] = 0;
        self[xblood_offset] = 0;
        self[counter] = 0;
        self[hsp] = 0;
        self[vsp] = 0;
        self[grav] = 0;
        self[gfric] = 0;
        self[blast_distance] = 0;
        self[fakedirection] = 90;
        self[bleeding] = 25;
        self[blood_offset] = 0;
        // Thirteen pieces in three bursts: slow ones at 2 to 4, fast ones at 8 to 18 and middling
        // ones at 4 to 12.
        for (int k = 0; k < 5; k++) Scarecrow_Spray(brain_matter, 2, 2);
        for (int k = 0; k < 4; k++) Scarecrow_Spray(brain_matter, 8, 10);
        for (int k = 0; k < 4; k++) Scarecrow_Spray(brain_matter, 4, 8);
    });
}

// The moves come first and use the speeds left by the previous step; the ground tests then look at
// the new position.
HNL_EVENT(hnl_Object_scarecrow_headshot_Step_0) {
    Scarecrow_StepAcross();
    Scarecrow_StepUpDown();
    if (!position_meeting(self[x], self[bbox_bottom] + 1, block)) {
        self[grav] = 2;
        // From rest `vsp` grows 2, 4, 6 and so on to 18, where the test stops it.
        if (self[vsp] < 18) self[vsp] += self[grav];
    }
    // The first test is a point below `x`, this one adds the full width and 5 pixels of depth. A
    // body whose middle hangs over an edge therefore gains `vsp` above yet counts as grounded
    // here, and Scarecrow_StepUpDown clears that speed on the next step if a block is directly
    // below.
    if (position_meeting(self[x], self[bbox_bottom] + 1, block) ||
        collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 5, block, true,
                            true) != noone.Number()) {
        self[grav] = 0;
        // A stopped animation marks a settled body: on the ground it leaves at the return, so the
        // counters, the spray and the engine gravity below are not touched.
        if (self[image_speed] == 0) {
            self[gfric] = 2;
            if (abs(self[hsp]) <= 1) self[hsp] = 0;
            if (self[hsp] > 0) self[hsp] -= self[gfric];
            if (self[hsp] < 0) self[hsp] += self[gfric];
            return;
        }
    } else {
        self[gfric] = 0;
    }
    // Loops the last two frames instead of restarting the fall: with 8 frames, 7 goes back to 6.
    if (self[image_index] == self[image_number] - 1) self[image_index] = self[image_number] - 2;
    // The angle starts at 90 and turns 10 a step once `counter` passes 30. With `image_xscale` 1
    // it climbs to 360 in 27 steps; with -1 it drops to 20 in 7, and both values end the turning.
    if (self[counter] > 30 && abs(mod(self[fakedirection], 360)) > 20) self[fakedirection] += 10 * self[image_xscale];
    self[blood_offset] += 0.4;
    self[counter] += 1;
    const double against = self[image_xscale] == 1 ? -1 : 1;
    // The offset drifts against the facing, a full pixel for the first nine steps and a quarter
    // pixel after that.
    self[xblood_offset] += self[counter] < 10 ? against : 0.25 * against;
    // `bleeding` starts at 25, so an unsettled body sheds straw for 25 steps, two bits a step,
    // with two pieces of brain matter added in the first nine.
    if (self[bleeding] > 0) {
        self[bleeding] -= 1;
        for (int k = 0; k < 2; k++) {
            if (self[counter] < 10) {
                Value bx = self[x] - 10 + random(20);
                Value by = self[y] - 20 + random(10);
                Value made = instance_create(bx, by, brain_matter);
                Value heading = 80 + random(20);
                Value pace = 8 + random(8);
                with (made) motion_set(heading, pace);
            }
            Value bx = self[x] - 10 + random(20);
            Value by = self[y] - 20 + random(10);
            Value made = instance_create(bx, by, scarecrow_strawbits);
            Value heading = 80 + random(20);
            Value pace = 8 + random(2);
            with (made) motion_set(heading, pace);
        }
    }
    // `gravity` and `speed` are the engine's built-in motion, applied on top of the `hsp` and
    // `vsp` moves above.
    if (collision_rectangle(self[bbox_left], self[bbox_top], self[bbox_right], self[bbox_bottom] + 1, block, false,
                            true) != noone.Number()) {
        self[gravity] = 0;
        self[speed] = 0;
    } else {
        self[gravity] = 0.5;
    }
}

// A blast with one clear line to the body, within 175 pixels, bursts it.
HNL_EVENT(hnl_Object_scarecrow_headshot_Collision_339) {
    const Value ex = other[x], ey = other[y];
    // Each row holds an offset from the blast, then one from the body: the second runs from 20
    // pixels above the blast to 35 above the body.
    const double lines[5][4] = {{0, 0, 0, 0}, {0, -20, 0, -35}, {0, 20, 0, 25}, {-20, 0, 0, 0}, {20, 0, 0, 0}};
    bool clear = false;
    for (const auto& l : lines)
        if (!collision_line(ex + l[0], ey + l[1], self[x] + l[2], self[y] + l[3], block, true, false)) clear = true;
    if (!clear) return;
    self[blast_distance] = point_distance(self[x], self[y], ex, ey);
    if (self[blast_distance] < 175) {
        self[hp] = 0;
        // Passing true runs the Create of the new object at once, so the limbs fly from this very
        // position.
        instance_change(scarecrow_splosion, true);
    }
}

// A room that begins with the body in it finds it settled for good.
HNL_EVENT(hnl_Object_scarecrow_headshot_Other_4) {
    // Frame, speed and `bleeding` go together: speed 0 selects the settled branch of the step, and
    // no spray is left to run.
    self[image_index] = self[image_number] - 1;
    self[image_speed] = 0;
    self[bleeding] = 0;
}

HNL_EVENT(hnl_Object_scarecrow_splosion_Create_0) {
    struct Limb {
        const Object* object;
        double base, spread;
    };
    const Limb limbs[6] = {{&scarecrow_limb_head, 8, 8},  {&scarecrow_limb_torso1, 5, 5},
                           {&scarecrow_limb_leg, 9, 16},  {&scarecrow_limb_torso2, 5, 5},
                           {&scarecrow_limb_arm1, 10, 16}, {&scarecrow_limb_arm2, 10, 16}};
    for (const Limb& limb : limbs) {
        Value made = instance_create(self[x], self[y], *limb.object);
        Value heading = random(360);
        Value pace = limb.base + random(limb.spread);
        // Set after instance_create has run the limb's own Create, so this motion is the one that
        // holds.
        with (made) motion_set(heading, pace);
    }
    for (int k = 0; k < 10; k++) {
        Value made = instance_create(self[x], self[y], blood_particle);
        Value heading = random(360);
        Value pace = 4 + random(3);
        with (made) motion_set(heading, pace);
    }
}

namespace {

void Scarecrow_Limb(double frame) {
    action_inherited();
    self[image_speed] = 0;
    self[image_index] = frame;
    self[color] = "straw";
}

}  // namespace

HNL_EVENT(hnl_Object_scarecrow_limb_head_Create_0) { Scarecrow_Limb(0); }
HNL_EVENT(hnl_Object_scarecrow_limb_torso1_Create_0) { Scarecrow_Limb(1); }
HNL_EVENT(hnl_Object_scarecrow_limb_torso2_Create_0) { Scarecrow_Limb(2); }
HNL_EVENT(hnl_Object_scarecrow_limb_arm1_Create_0) { Scarecrow_Limb(3); }
HNL_EVENT(hnl_Object_scarecrow_limb_arm2_Create_0) { Scarecrow_Limb(4); }
HNL_EVENT(hnl_Object_scarecrow_limb_leg_Create_0) { Scarecrow_Limb(5); }

HNL_EVENT(hnl_Object_scarecrow_limb_head_Step_0) {
    Scarecrow_Relative([] {
        self[image_angle] = self[fakedirection];
        if (position_meeting(self[x], self[bbox_bottom] + 1, block)) {
            self[gravity] = 0;
            if (self[bleeding] > 0) self[bleeding] -= 1;
        } else {
            self[gravity] = 0.8;
            // `rotation` gives only the sense of the tumble and `rspeed` its size; a `rotation` of
            // 0 stops the turning.
            self[fakedirection] += self[rspeed] * sign(self[rotation]);
        }
        // Counts the blood particles of the whole room, so a crowded scene ends this limb's
        // bleeding early.
        if (instance_number(blood_particle) >= 201) self[bleeding] = 0;
        if (!place_meeting(self[x], self[y] + 1, block)) {
            Value pace = 9 + random(2);
            action_create_object_motion(scarecrow_strawbits, 0, 0, pace, self[fakedirection]);
        }
        // From full opacity the fade takes about twenty steps.
        if (self[fade] == 1) {
            self[image_alpha] -= 0.05;
            if (self[image_alpha] < 0.05) instance_destroy();
        }
    });
}

HNL_EVENT(hnl_Object_scarecrow_limb_head_Collision_153) {
    // Each bounce keeps 40 percent of the speed: a hit at 10 leaves 4, the next leaves 1.6, and
    // the third brings the limb to rest.
    if (self[speed] > 3) {
        action_bounce(0, 1);
        self[speed] = self[speed] / 2.5;
    } else {
        // Closes the remaining gap, up to 20 pixels along the direction of travel, before the
        // motion is stopped.
        action_move_contact(self[direction], 20, 1);
        action_set_gravity(270, 0);
        self[speed] = 0;
    }
}

HNL_EVENT(hnl_Object_scarecrow_strawbits_Create_0) {
    self[image_alpha] = 0.25 + random(0.75);
    self[image_xscale] = 0.8 + random(0.3);
    self[image_yscale] = self[image_xscale];
    self[collided] = 0;
    // A lower depth is drawn nearer the front, so the bits spread over several layers.
    self[depth] -= random(11);
    self[trailing] = 0;
    self[image_speed] = 0;
    self[image_index] = floor(random(3));
}

HNL_EVENT(hnl_Object_scarecrow_strawbits_Collision_153) { instance_destroy(); }

}  // namespace hnl
