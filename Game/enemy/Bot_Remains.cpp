// The debris of a bursting bot and of a bleeder: thrown outward, spinning
// while airborne, settling on walls, dripping black blood while their
// bleeding lasts (which runs down only while they lie on a wall) and fading,
// at random once more than 50 bot pieces lie about.
#include "Game/enemy/Gol_Shared.h"

namespace hnl {

namespace {

void PieceCreate(bool bleeder) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[inspect_distance] = 600;
    if (bleeder)
        self[bleeding] = random_range(2 * global[room_speed], 3 * global[room_speed]);
    else
        self[bleeding] = 10 + random(12);
    self[hover_counter] = 0;
    self[hp_max] = 10;
    self[hp] = 0;
    self[hover_counter] = 0;
    self[fade] = 0;
    if (bleeder) self[myColor] = 16711935;
}

void PieceStep() {
    action_set_relative(1);
    self[image_angle] = self[fakedirection];
    if (position_meeting(self[x], self[bbox_bottom] + 1, block)) {
        self[gravity] = 0;
        if (self[bleeding] > 0) self[bleeding] -= 1;
    } else {
        self[gravity] = 0.8;
        self[fakedirection] += self[rspeed] * sign(self[rotation]);
    }
    if (instance_number(bot_pieces) > 50 && random(200) > 199) self[fade] = 1;
    bool gone = false;
    if (self[fade] == 1) {
        self[image_alpha] -= 0.05;
        if (self[image_alpha] < 0.05) {
            instance_destroy();
            gone = true;
        }
    }
    if (!gone && self[bleeding] > 0)
        action_create_object_motion(blood_particle_black, 0, 0, 9 + random(2), self[fakedirection]);
    action_set_relative(0);
}

// The hover count only: pieces give no research.
void PieceEndStep() {
    if (!Gol_GuyExists()) return;
    if (place_meeting(self[x], self[y], cursor) &&
        point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance])
        self[hover_counter] += 1;
    else
        self[hover_counter] = 0;
}

}  // namespace

HNL_EVENT(hnl_Object_bot_pieces_Create_0) { PieceCreate(false); }
HNL_EVENT(hnl_Object_bot_pieces_Step_0) { PieceStep(); }
HNL_EVENT(hnl_Object_bot_pieces_Step_2) { PieceEndStep(); }

HNL_EVENT(hnl_Object_bleeder_pieces_Create_0) { PieceCreate(true); }
HNL_EVENT(hnl_Object_bleeder_pieces_Step_0) { PieceStep(); }
HNL_EVENT(hnl_Object_bleeder_pieces_Step_2) { PieceEndStep(); }

}  // namespace hnl
