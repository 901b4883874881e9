// The terrain pieces: solid cells and slopes (block and its family), ice,
// and the jump-through stacks (block2 and its family), whose top cell makes
// a top piece, which two steps later makes the landing surface the movement
// code lands on. A piece's direction carries its slope code.
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Object_block_Create_0) {
    self[image_index] = 0;
    self[image_speed] = 0;
}

// Slope codes: 315 rises to the right, 225 to the left, 45 and 135 are the
// mirrored (ceiling) shapes. Ice carries 315 whatever its shape.
static void SlopeCreate(int code) {
    self[direction] = code;
    event_inherited();
}

HNL_EVENT(hnl_Object_block_ice_Create_0) { SlopeCreate(315); }
HNL_EVENT(hnl_Object_wedge_right_Create_0) { SlopeCreate(315); }
HNL_EVENT(hnl_Object_wedge_left_Create_0) { SlopeCreate(225); }
HNL_EVENT(hnl_Object_wedge_right_mirrored_Create_0) { SlopeCreate(45); }
HNL_EVENT(hnl_Object_wedge_left_mirrored_Create_0) { SlopeCreate(135); }
HNL_EVENT(hnl_Object_wedge_right_ice_Create_0) { SlopeCreate(315); }
HNL_EVENT(hnl_Object_wedge_left_ice_Create_0) { SlopeCreate(315); }
HNL_EVENT(hnl_Object_wedge_right_ice_mirrored_Create_0) { SlopeCreate(315); }
HNL_EVENT(hnl_Object_wedge_left_ice_mirrored_Create_0) { SlopeCreate(315); }
// The jump-through slopes set their code before the stack classification
// copies it into the top piece.
HNL_EVENT(hnl_Object_wedge_right2_Create_0) { SlopeCreate(315); }
HNL_EVENT(hnl_Object_wedge_left2_Create_0) { SlopeCreate(225); }
HNL_EVENT(hnl_Object_wedge_right2_mirrored_Create_0) { SlopeCreate(45); }
HNL_EVENT(hnl_Object_wedge_left2_mirrored_Create_0) { SlopeCreate(135); }

HNL_EVENT(hnl_Object_wedge2_Create_0) {
    self[state] = "top";
    event_inherited();
}

// The stack classification: a cell with another jump-through piece at the
// centre of the cell above is "middle" (one below too) or "bottom"; else it
// is the "top" and makes a top piece of its own shape and slope code.
HNL_EVENT(hnl_Object_two_way_generic_Create_0) {
    self[self_destruct] = 0;
    bool above_cell = static_cast<bool>(collision_rectangle(self[x] + 22, self[y] - 42, self[x] + 42, self[y] - 22,
                                                            two_way_generic, true, true));
    if (above_cell) {
        bool below_cell = static_cast<bool>(collision_rectangle(self[x] + 22, self[y] + 86, self[x] + 42,
                                                                self[y] + 106, two_way_generic, true, true));
        self[state] = below_cell ? "middle" : "bottom";
        return;
    }
    self[state] = "top";
    self[ID] = instance_create(self[x], self[y], block2_top);
    of(self[ID])[sprite_index] = self[sprite_index];
    of(self[ID])[direction] = self[direction];
}

HNL_EVENT(hnl_Object_block2_Create_0) {
    self[image_index] = 0;
    self[image_speed] = 0;
    event_inherited();
    self[self_destruct] = 0;
    self[counter] = 0;
    self[moving] = 0;
}

// A self-destroying piece goes in the end step in which its count passes
// `lifetime`.
static void CountEndSteps(int lifetime) {
    self[counter] += 1;
    if (self[self_destruct] == 1 && self[counter] > lifetime) instance_destroy();
    event_inherited();
}

HNL_EVENT(hnl_Object_block2_Step_2) { CountEndSteps(2); }

HNL_EVENT(hnl_Object_block2_top_Create_0) {
    self[self_destruct] = 0;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[state] = "top";
    self[alarm][5] = 2;
    self[counter] = 0;
}

// The landing surface, unless another top piece lies just above this one.
HNL_EVENT(hnl_Object_block2_top_Alarm_5) {
    if (collision_rectangle(self[bbox_left], self[bbox_top] - 10, self[bbox_right], self[bbox_top] - 5, block2_top,
                            true, true)) {
        self[state] = "middle";
        return;
    }
    self[ID] = instance_create(self[x], self[y], block2_top_true);
    Target surface = of(self[ID]);
    if (self[self_destruct] == 1) surface[self_destruct] = 1;
    surface[sprite_index] = self[sprite_index];
    surface[image_index] = self[image_index];
    surface[image_speed] = self[image_speed];
    surface[direction] = self[direction];
}

HNL_EVENT(hnl_Object_block2_top_Step_2) { CountEndSteps(1); }

HNL_EVENT(hnl_Object_block2_top_true_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
    self[state] = "top";
    self[self_destruct] = 0;
    self[counter] = 0;
}

HNL_EVENT(hnl_Object_block2_top_true_Step_2) { CountEndSteps(2); }

}  // namespace hnl
