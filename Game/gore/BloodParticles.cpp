// Blood particles: droplets that fly, sink and tint the water, stain the
// blocks they touch and, once they survive a few contacts, slide down walls
// as trailing drips. The non-sticking kind drops off and leaves fading
// trail marks instead.
#include "Game/effects/Effects.h"

namespace hnl {

namespace {

bool InWater() { return scr_check_water(self[id]) > 0.5; }
bool InMenuRoom() { return global[room] == menu; }

bool BlockIn(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    // collision_rectangle answers with a negative value when nothing is hit, so any instance found
    // passes the test.
    return collision_rectangle(x1, y1, x2, y2, block, true, false) >= 0;
}
bool BlockAt(const Value& px, const Value& py) { return static_cast<bool>(position_meeting(px, py, block)); }

// The water takes the colour of a drop that has just gone in.
void Tint() {
    Value kind = self[object_index];
    // Holds the variable to raise, not its value, so one line can serve the three colours. Any
    // other kind, such as the non-sticking drop, leaves the water unchanged.
    const Var* tint = kind == blood_particle         ? &red_alpha
                      : kind == blood_particle_green ? &green_alpha
                      : kind == blood_particle_black ? &black_alpha
                                                     : nullptr;
    if (tint) water[*tint] = water[*tint] + water[alpha_increment];
}

// Speeds a drip up toward a limit that grows with its size. At scale 0.4 each call adds 0.2 until
// 1.88 is reached, and anything faster is set back to 1.88. It is called per contact, so a drop
// sliding free of blocks is not governed by it.
void ApproachDrip() {
    Value xs = self[image_xscale];
    if (self[vspeed] < 4.7 * xs)
        self[vspeed] += 0.5 * xs;
    else
        self[vspeed] = 4.7 * xs;
}

}  // namespace

HNL_EVENT(hnl_Object_blood_particle_Create_0) {
    self[image_speed] = 0;
    self[image_index] = floor(random(self[image_number]));
    self[image_alpha] = 0.4 + random(0.4);
    self[image_xscale] = 0.2 + random(0.5);
    self[image_yscale] = self[image_xscale];
    // Counts contacts; 0 marks a drop that has not yet touched a block, which the collision event
    // treats differently.
    self[collided] = 0;
    self[depth] -= random(11);
    self[trailing] = 0;
    self[counter] = 0;
    self[fade] = 0;
    // The drawn angle is kept apart from the direction of flight, so the spin does not bend the
    // path. The sign taken next decides which way it turns.
    self[fakedirection] = random(20) - 10;
    self[rotation] = sign(self[fakedirection]);
    self[rspeed] = 1 + random(14);
    self[in_water] = 0;
    self[sound_land] = snd_blood_land;
    self[sound_land_water] = snd_blood_land;
    self[standing_2way] = 0;
}

HNL_EVENT(hnl_Object_blood_particle_Step_0) {
    if (self[hspeed] > 4) self[hspeed] = 3 + random(1);
    if (self[in_water] != 0) self[image_alpha] = 0.3;
    self[counter] += 1;
    if (self[fade] == 1) self[image_alpha] -= 0.05;
    if (self[image_alpha] < 0.05) {
        instance_destroy();
        // Destroying an instance does not end its event, so the return keeps a vanished drop from
        // tinting the water below.
        return;
    }
    // Limits crowds: above 60 drops each one has a 1 in 60 chance per step to go, which removes
    // about one drop a step.
    if (instance_number(blood_particle) > 60 && random(60) > 59) {
        instance_destroy();
        return;
    }
    if (InWater()) {
        // in_water still holds the last step's answer here, so the tint and the brake happen once
        // per entry. Setting the flag before this test would stop both from ever running.
        if (self[in_water] == 0) {
            Tint();
            Effects_WaterBrake(0.6);
        }
        self[in_water] = 1;
    } else {
        self[in_water] = 0;
    }
    self[image_angle] = self[fakedirection];
    if (BlockAt(self[x], self[bbox_bottom] + 1)) {
        self[gravity] = 0;
    } else if (InWater()) {
        if (self[counter] > 60) self[fade] = 1;
        self[gravity] = 0.05;
        if (abs(self[hspeed]) > 0)
            self[friction] = 0.23;
        else if (self[counter] > 30)
            self[friction] = 0;
        // A drop under water spins at a sixth of its pace in air: an rspeed of 12 turns it 2
        // degrees a step instead of 12.
        self[fakedirection] += self[rspeed] * sign(self[rotation]) / 6;
    } else {
        self[gravity] = 1;
        self[fakedirection] += self[rspeed] * sign(self[rotation]);
    }
}

// A contact with this object is handled as a contact with a block, so both kinds share one set of
// rules.
HNL_EVENT(hnl_Object_blood_particle_Collision_154) { event_perform(ev_collision, block); }

HNL_EVENT(hnl_Object_blood_particle_Collision_153) {
    if (self[collided] == 0) {
        // Outside the menu room four of five drops end at their first contact. The event still
        // runs to its end for them, so scr_add_blood is called for these as well.
        if (!InMenuRoom() && random(10) > 2) instance_destroy();
        // Must come before the speed is cut to a third, as the distance passed is a tenth of the
        // impact speed.
        scr_move_contact_object(block, self[direction] + 180, self[speed] / 10, 1);
        self[speed] /= 3;
    }
    scr_add_blood();
    // Asks for block along the top edge. A first contact also needs block 64 pixels above, so a
    // drop that has only grazed an edge does not pass; later contacts get by with the thin strip
    // alone. The test of the sides follows the same pattern.
    const bool top = BlockIn(self[bbox_left] - 1, self[bbox_top] - 1, self[bbox_right] + 1, self[bbox_top] + 1) &&
                     (self[collided] != 0 || BlockAt(self[x], self[y] - 64));
    const bool sides = BlockIn(self[bbox_left] - 1, self[bbox_top], self[bbox_left] + 1, self[bbox_bottom]) &&
                       BlockIn(self[bbox_right] - 1, self[bbox_top], self[bbox_right] + 1, self[bbox_bottom]) &&
                       (self[collided] != 0 || (BlockAt(self[x] - 64, self[y]) && BlockAt(self[x] + 64, self[y])));
    // Block above and on both sides means the drop lies within the wall, so it drips. In the menu
    // room its sideways speed fades more slowly and, once below 1, is nudged at random but held
    // within -1 to 1, which makes the drip wander.
    if (top && sides) {
        ApproachDrip();
        if (!InMenuRoom()) {
            self[hspeed] /= 1.1;
        } else {
            self[hspeed] /= 1.025;
            if (abs(self[hspeed]) < 1) {
                self[hspeed] += random_range(-0.6, 0.6);
                if (abs(self[hspeed]) > 1) self[hspeed] = sign(self[hspeed]);
            }
        }
    } else if (top) {
        // With block above but not on both sides, a fast drop is braked first and drips only once
        // slow. A sideways speed of 9 falls to 1.5 and then 0.25 in two contacts.
        if (self[vspeed] < -1 || abs(self[hspeed]) > 1) {
            self[vspeed] /= 1.25;
            if (abs(self[hspeed]) > 1) self[hspeed] /= 6;
        } else {
            ApproachDrip();
            self[hspeed] /= 1.1;
        }
    } else {
        // Without block above, a fast drop loses its fall and a slow one starts to slide. At scale
        // 0.4 the slide is 1.88, which the next contact sees as fast and stops again, so the two
        // cases take turns and the drop creeps.
        if (abs(self[hspeed]) > 1 || abs(self[vspeed]) > 1) {
            self[vspeed] = 0;
            self[hspeed] /= 1.25;
        } else {
            self[vspeed] = 4.7 * self[image_xscale];
            self[hspeed] /= 1.1;
        }
    }
    // Raised only after the tests above, so that they all see 0 during the first contact.
    self[collided] += 1;
    if (self[collided] > 2) {
        if (random(20) > 19 && !InMenuRoom()) {
            instance_destroy();
            return;
        }
        if (InMenuRoom() && random(15 * global[room_speed]) > 15 * global[room_speed] - 1) return;
        // The growth happens once per drop. Scale 0.5 can grow to 0.9 and is then capped at 0.8;
        // since the drip's limit follows the scale, it slides faster too.
        if (self[trailing] == 0) {
            self[trailing] = 1;
            self[image_xscale] *= 1 + random(0.8);
            if (self[image_xscale] > 0.8) self[image_xscale] = 0.8;
            self[image_yscale] = self[image_xscale];
        }
    }
}

HNL_EVENT(hnl_Object_blood_particle_Other_0) { instance_destroy(); }
// An empty draw event replaces the default one, so the engine does not draw the sprite for this
// instance by itself.
HNL_EVENT(hnl_Object_blood_particle_Draw_0) {}

HNL_EVENT(hnl_Object_blood_particle_green_Collision_153) { action_inherited(); }

HNL_EVENT(hnl_Object_blood_particle_nonstick_Collision_153) {
    self[vspeed] = 4;
    self[hspeed] /= 1.3;
    self[collided] += 1;
    // The fourth contact destroys the drop in 85% of cases; in the other 15% it leaves a trail
    // mark and lives on. From the fifth on, each contact is an even choice between a mark and the
    // end.
    if (self[collided] > 3) {
        if (random(10) > 7 || self[collided] > 4) {
            if (random(1) > 0.5)
                instance_create(self[x], self[y], blood_trail);
            else
                instance_destroy();
        } else {
            instance_destroy();
        }
    }
}

HNL_EVENT(hnl_Object_blood_trail_Create_0) {
    self[image_speed] = 0;
    self[image_index] = floor(random(self[image_number]));
    self[image_alpha] = 1;
    self[image_xscale] = 0.5;
    self[image_yscale] = self[image_xscale];
    self[depth] -= random(11);
}

HNL_EVENT(hnl_Object_blood_trail_Step_0) {
    // A mark lasts about twenty steps. The crowd rule further down can end it sooner, at a chance
    // of 1 in 40 per step while more than 20 exist.
    self[image_alpha] -= 0.05;
    if (self[image_alpha] < 0.05) instance_destroy();
    self[image_angle] = self[direction];
    if (instance_number(blood_trail) > 20 && random(40) > 39) instance_destroy();
}

HNL_EVENT(hnl_Object_blood_trail_Other_0) { instance_destroy(); }

}  // namespace hnl
