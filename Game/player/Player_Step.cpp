// The player's step: ground contact, the mass the equipment adds, the
// shared actor physics, and the movement states that follow from where the
// physics left the player (the crawl speed cap, the end of a roll, the wall
// slides) with the sprite of each.
#include "HNL_Names.h"

namespace hnl {

namespace {

Value Box(const Value& dx1, const Value& dy1, const Value& dx2, const Value& dy2, const Object& object,
          bool precise) {
    return collision_rectangle(self[bbox_left] + dx1, self[bbox_top] + dy1, self[bbox_right] + dx2,
                               self[bbox_bottom] + dy2, object, precise, precise);
}

bool Hits(const Value& found) { return found > 0.5; }

void PlaySound(const Value& sound) { audio_play_sound(sound, 3, false); }

void GroundContact() {
    bool ground = Hits(Box(5, 5, -5, 5, block, false)) || Hits(Box(5, 5, -5, 10, block2_top, false));
    if (ground) {
        if (self[standing] < 1 && self[rolling] == 1) PlaySound(snd_land_ground);
        self[standing] += 1;
    } else {
        self[standing] = 0;
    }
}

void SpriteOnLand() {
    if (self[crawling] == 1 && self[rolling] == 0 && abs(self[hsp]) > 5 / self[mass]) {
        self[hsp] = sign(self[hsp]) * 5 / self[mass];
    }
    bool ground = Hits(Box(0, 0, 0, 5, block, true)) || self[standing_2way] == 1 || self[floating_2way] == 1;
    if (ground && self[crawling] == 0 && self[rolling] == 0) self[sprite_index] = spr_guy_walkr;
    if (self[slide_left] == 0 && self[slide_right] == 0 && self[rolling] == 0 && !Hits(Box(0, 0, 0, 36, block, true)) &&
        self[standing_2way] == 0 && self[floating_2way] == 0) {
        if (self[crawling] != 0) {
            self[sprite_index] = spr_guy_crawlr;
        } else if (self[vsp] < 18) {
            if (instance_exists(water)) {
                self[sprite_index] = water[y] - self[y] > 20 ? spr_guy_jumpr : spr_guy_walkr;
            } else {
                self[sprite_index] = spr_guy_jumpr;
            }
        } else {
            self[sprite_index] = spr_guy_walkr;
        }
    }
}

void RollCountdown() {
    if (!(self[redirect_counter] > 0) || self[in_water] > 0.5) return;
    self[redirect_counter] -= 1;
    if (self[redirect_counter] != 0) return;
    bool sliding = self[slide_left] != 0 || self[slide_right] != 0;
    if (!Hits(Box(0, -50, 0, -40, block, true))) {
        if (!sliding) {
            self[sprite_index] = spr_guy_walkr;
            self[y] -= 40;
        }
        self[image_speed] = 0;
        self[rolling] = 0;
        self[crawling] = 0;
    } else {
        if (!sliding) self[sprite_index] = spr_guy_crawlr;
        self[image_speed] = 0;
        self[crawling] = 1;
        self[rolling] = 0;
    }
}

void SlideGravity() {
    if (self[gfric_max] != 2) {
        self[grav] = 0.5;
        if (self[vsp] > 12) self[vsp] = 12;
    } else {
        self[grav] = self[vsp] < 0 ? 3 : 0.5;
        if (self[vsp] > 2 * self[mass]) self[vsp] = 2 * self[mass];
    }
}

// The three probes beside the player, shifted by `side` pixels (4 to the
// right, -4 to the left), all of which must touch a block for a slide.
bool WallBeside(int side) {
    return Hits(Box(side, 42, side, -42, block, true)) &&
           Hits(collision_rectangle(self[bbox_left] + side, self[y] - 10, self[bbox_right] + side, self[y] - 9, block,
                                    true, true)) &&
           Hits(collision_rectangle(self[bbox_left] + side, self[y] + 20, self[bbox_right] + side, self[y] + 25, block,
                                    true, true));
}

void StartSlideSounds() {
    PlaySound(snd_land_ground);
    PlaySound(snd_wallslide);
}

void WallSlides() {
    if (Hits(Box(2, 0, -2, 100, block, true)) ||
        Hits(collision_rectangle(self[bbox_left] + 2, self[bbox_bottom], self[bbox_right] - 2, self[bbox_bottom] + 100,
                                 block2_top, true, true))) {
        self[slide_right] = 0;
        self[slide_left] = 0;
        return;
    }
    // A wall on the right: the player slides facing left.
    if (!WallBeside(4)) {
        self[slide_left] = 0;
    } else {
        if (self[slide_left] == 0) StartSlideSounds();
        self[wall_delay] = 4;
        self[slide_left] = 1;
        self[hsp] = 0;
        SlideGravity();
        self[sprite_index] = spr_guy_wallr;
        self[image_xscale] = -1;
    }
    // A wall on the left: the first step onto it moves the player 2 pixels
    // towards it.
    if (!WallBeside(-4)) {
        self[slide_right] = 0;
    } else {
        bool first = self[slide_right] == 0;
        if (first) StartSlideSounds();
        self[wall_delay] = 4;
        if (first) {
            self[slide_right] = 1;
            self[x] -= 2;
        }
        self[hsp] = 0;
        SlideGravity();
        self[image_xscale] = 1;
        self[sprite_index] = spr_guy_wallr;
    }
}

}  // namespace

HNL_EVENT(hnl_Object_guy_Step_0) {
    GroundContact();
    self[mass] = self[mass_original] + (hud[mass_helmet] + hud[mass_armor] + hud[mass_heavy_weapon]) * hud[swag_vars][11];
    if (self[meleeable] < 1) self[meleeable] += 1;
    scr_basic_physics();
    if (self[vsp] > -6) self[jumping] = 0;
    if (self[in_water] <= 0.5) SpriteOnLand();
    RollCountdown();
    if (self[wall_delay] > 0) self[wall_delay] -= 1;
    if (self[in_water] > 0.5) return;
    WallSlides();
}

}  // namespace hnl
