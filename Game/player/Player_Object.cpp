// The player object guy: its Create event, which starts every variable
// afresh and makes the player's arm, its room-end event, which carries the
// held movement keys into the next room, and the gib burst guysplosion that
// the player turns into when it bursts apart.
#include "HNL_Names.h"

namespace hnl {

namespace {

// Rooms by the indices the room order fixes.
constexpr int ROOM_MENU = 1, ROOM_TXT = 3;

}  // namespace

HNL_EVENT(hnl_Object_guy_Create_0) {
    // The first room places a player and keeps it (the room is persistent);
    // a game loaded elsewhere brings its own player, so coming into that
    // room for the first time would make a second one. The player already
    // there stays; the new one goes before it makes an arm.
    if (instance_number(guy) > 1) {
        instance_destroy();
        return;
    }
    self[myPress_a] = 0;
    self[myPress_d] = 0;
    self[myPress_w] = 0;
    self[myPress_s] = 0;
    self[hold] = 0;
    self[meleeable] = 1;
    self[can_djump] = 0;
    self[standing_2way] = 0;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[mass_original] = 1;
    self[mass] = 1;
    // The head zone, from the walk sprite's box at creation; never recomputed.
    self[headshot_var_left] = (self[bbox_right] - self[bbox_left]) / 12;
    self[headshot_var_top] = (self[bbox_bottom] - self[bbox_top]) / 4;
    self[jumping] = 0;
    self[wall_delay] = 0;
    self[hp_max] = 100;
    self[die_normal] = 0;
    self[die_headless] = 0;
    self[die_splosion] = 0;
    self[sprite_die] = spr_guy_die;
    self[sprite_headshot] = spr_guy_headshot;
    self[lose_helmet] = 0;
    self[inspect_distance] = 600;
    self[hover_counter] = 0;
    self[sprite_helmet] = 0;
    self[standing] = 0;
    self[in_water] = 0;
    self[in_water_delay] = 10;
    self[in_water_counter] = 0;
    instance_create(self[x], self[y], arm);
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[gfric_max] = 2;
    self[slide_left] = 0;
    self[slide_right] = 0;
    self[crawling] = 0;
    self[rolling] = 0;
    self[redirect_counter] = 0;
    self[blast_distance] = 0;
    self[blood_color] = "red";
}

// Room end: the movement keys held now still count as held in the next
// room until they are released (not when leaving the title or the intro).
HNL_EVENT(hnl_Object_guy_Other_5) {
    if (global[room] == ROOM_MENU || global[room] == ROOM_TXT) return;
    if (keyboard_check(65)) self[myPress_a] = 1;
    if (keyboard_check(68)) self[myPress_d] = 1;
    if (keyboard_check(87)) self[myPress_w] = 1;
    if (keyboard_check(83)) self[myPress_s] = 1;
}

// The gib burst: the player's head, chest, two legs and two arms, ten blood
// particles and four blood sprays fly out from where the player stood.
HNL_EVENT(hnl_Object_guysplosion_Create_0) {
    action_set_relative(1);
    struct Piece {
        Object& object;
        int count;
        double base, spread;
    };
    const Piece pieces[] = {
        {guy_limb_head, 1, 3, 3}, {guy_limb_chest, 1, 3, 3},  {guy_limb_leg, 2, 6, 3},
        {guy_limb_arm, 2, 6, 8},  {blood_particle, 10, 4, 8},
    };
    for (const Piece& piece : pieces) {
        for (int n = 0; n < piece.count; n++) {
            Value made = instance_create(self[x], self[y], piece.object);
            with (made) {
                self[direction] = random(360);
                self[speed] = piece.base + random(piece.spread);
            }
        }
    }
    for (int n = 0; n < 4; n++) {
        // Drawn in this order, and passed as single-precision reals.
        float xoffset = static_cast<float>((random(40) - 20).Real());
        float yoffset = static_cast<float>((random(40) - 20).Real());
        float angle = static_cast<float>(random(360).Real());
        action_create_object_motion(bloodshot, xoffset, yoffset, 0.0f, angle);
    }
    action_set_relative(0);
}

// Ctrl does nothing for the player.
HNL_EVENT(hnl_Object_guy_KeyPress_17) {}

}  // namespace hnl
