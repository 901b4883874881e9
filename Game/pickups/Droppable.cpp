// The parent of every item lying in the world, and its variant drawn from
// two sprites. An item moves only by its own hsp and vsp under the shared
// actor physics (the runner's motion is cancelled every step), spins while
// loose, splashes and brakes once on first entering water, glows as the
// player comes near, and shows "RIGHT_CLICK" where a right click would land
// on it unless an item of a higher object index overlaps it. While the
// cursor is on an item the arm's own right-button action is held off.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

bool CursorOn() { return static_cast<bool>(place_meeting(self[x], self[y], cursor)); }

void Toss(bool waterTest) {
    self[fakedirection] = 100 + random(35);
    self[fakespeed] = 10 + random(10);
    self[image_angle] = self[fakedirection];
    self[hsp] = scr_trigx(self[fakespeed]);
    self[vsp] = scr_trigy(self[fakespeed]);
    if (waterTest && instance_exists(water) && scr_check_water(-1)) {
        self[hsp] /= 2;
        self[vsp] /= 2;
    }
}

void HoldArm() {
    if (CursorOn() && instance_exists(arm)) arm[alt_trip] = 2;
}

bool ClearOfBlocks() {
    return collision_rectangle(Value(self[bbox_left]) - 5, Value(self[bbox_top]) - 5, Value(self[bbox_right]) + 5,
                               Value(self[bbox_bottom]) + 5, block, false, true) < 0;
}

// The first step below the water line (from the second step on) splashes
// and brakes the item once.
void WaterEntry() {
    self[counter] += 1;
    if (!(self[counter] > 1 && scr_check_water(self[id]) && !self[in_water])) return;
    self[in_water] = 1;
    scr_play_water("droplet", 1);
    if (self[vsp] > 1)
        self[vsp] = Value(self[vsp]) / (1.25 * sqrt(abs(self[vsp])));
    else
        self[vsp] = 1;
    if (abs(self[hsp]) > 1)
        self[hsp] = Value(self[hsp]) / (1.25 * sqrt(abs(self[hsp])));
    else
        self[hsp] = sign(self[hsp]);
}

void PhysicsAndReset() {
    scr_basic_physics();
    self[vspeed] = 0;
    self[hspeed] = 0;
    self[speed] = 0;
    self[gravity] = 0;
}

bool WithoutPrompt(const Value& object) {
    for (const Object* o : {&health_fountain, &memslot, &memslot_full, &lock, &lock_open, &lock_low_open, &lock_low})
        if (object == Value(o->index)) return true;
    return false;
}

// Whether no overlapping item of a higher object index holds the prompt
// back; items of one object do not hold each other back. The search ends at
// the first that does.
bool HighestHere() {
    Value mine = self[object_index];
    Value left = self[bbox_left], top = self[bbox_top], right = self[bbox_right], bottom = self[bbox_bottom];
    bool held = false;
    with(droppable_generic) {
        if (self[object_index] > mine && collision_rectangle(left, top, right, bottom, self[id], false, false) >= 0) {
            held = true;
            break;
        }
    }
    self[can_draw] = held ? 0 : 1;
    return !held;
}

}  // namespace

// Only an item that the click would land on can show the prompt, so only
// such an item ranks itself against the items it overlaps.
void pickups::Prompt() {
    if (!instance_exists(guy) || !(point_distance(self[x], self[y], guy[x], guy[y]) < 400)) return;
    draw_set_colour(c_white);
    draw_set_font(fnt_hud);
    draw_set_halign(fa_center);
    draw_set_valign(fa_top);
    if (WithoutPrompt(self[object_index])) return;
    if (!ClickLandsOn()) return;
    if (instance_place(self[x], self[y], droppable_generic) >= 0 && !HighestHere()) return;
    draw_text(self[x], Value(self[bbox_top]) - 30, "RIGHT_CLICK");
}

void pickups::StartLying() {
    self[fakedirection] = 0;
    self[image_angle] = self[fakedirection];
    self[rspeed] = random(3);
    Value heading = degtorad(mod(self[direction], 360));
    self[hsp] = Value(self[speed]) * cos(heading);
    self[vsp] = Value(self[speed]) * sin(heading);
    self[grav] = 0;
    self[gfric] = 0;
    self[wfric] = 0;
    self[standing_2way] = 0;
    self[counter] = 0;
    self[rotation] = sign(self[fakedirection]);
    self[fakespeed] = 0;
    self[drop_ammo_amount] = 0;
    self[already_researched] = 0;
    self[hover_counter] = 0;
    self[inspect_distance] = 600;
    self[research_value] = 10;
    self[in_water] = scr_check_water(self[id]) ? 1 : 0;
    self[mass] = 0;
    self[mass_original] = 0;
}

HNL_EVENT(hnl_Object_droppable_generic_Create_0) {
    pickups::StartLying();
    event_inherited();
}

HNL_EVENT(hnl_Object_droppable_generic_Alarm_1) { Toss(true); }
HNL_EVENT(hnl_Object_droppable_generic_Alarm_5) { self[already_researched] = 1; }
HNL_EVENT(hnl_Object_droppable_generic_Step_1) { HoldArm(); }

HNL_EVENT(hnl_Object_droppable_generic_Step_0) {
    pickups::NearGlow();
    if (self[object_index] != Value(cleaver.index)) self[image_angle] = self[fakedirection];
    if (ClearOfBlocks() && self[standing_2way] == 0) {
        Value turn = Value(self[rspeed]) * sign(self[rotation]);
        if (scr_check_water(self[id])) turn = turn / 6;
        self[fakedirection] += turn;
    }
    WaterEntry();
    PhysicsAndReset();
}

// An item whose object has no sprite yet draws only its prompt.
HNL_EVENT(hnl_Object_droppable_generic_Draw_0) {
    if (!sprite_exists(self[sprite_index])) {
        pickups::Prompt();
        return;
    }
    Value frame = instance_exists(guy) && CursorOn() ? 1 : 0;
    draw_sprite_ext(self[sprite_index], frame, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, 1);
    draw_sprite_ext(self[sprite_index], 1, self[x], self[y], self[image_xscale], self[image_yscale], self[image_angle],
                    c_white, self[image_alpha]);
    pickups::Prompt();
}

HNL_EVENT(hnl_Object_droppable_dynamic_Create_0) {
    scr_unstick_from_block();
    self[sprite1] = self[sprite_index];
    self[sprite2] = 0;
    event_inherited();
}

HNL_EVENT(hnl_Object_droppable_dynamic_Alarm_1) { Toss(false); }
HNL_EVENT(hnl_Object_droppable_dynamic_Step_1) { HoldArm(); }

HNL_EVENT(hnl_Object_droppable_dynamic_Step_0) {
    pickups::NearGlow();
    self[image_angle] = self[fakedirection];
    if (ClearOfBlocks()) self[fakedirection] += Value(self[rspeed]) * sign(self[rotation]);
    PhysicsAndReset();
}

HNL_EVENT(hnl_Object_droppable_dynamic_Draw_0) {
    if (!sprite_exists(self[sprite1]) || !sprite_exists(self[sprite2])) return;
    Value plain = instance_exists(guy) && CursorOn() ? Value(self[sprite2]) : Value(self[sprite1]);
    draw_sprite_ext(plain, self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, 1);
    draw_sprite_ext(self[sprite2], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
}

}  // namespace hnl
