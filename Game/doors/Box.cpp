// The storage box: five slots of items that stand in a room, or wait in the
// hud's store under the box's name while the box is carried. A left press
// opens and closes it, a right press picks it up with its contents. A box
// is ready once its Alarm 0 has named and filled it: before that it cannot
// be opened or picked up, so nothing put into it is lost to the filling.
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;
using pickups::InReach;

namespace {

// Links a box name to its two hud arrays by pointer, so the same loops can fill any box or save it
// without a branch for each name.
struct Store {
    const char* name;
    const Var* slotsVar;
    const Var* quantitiesVar;
};

const Store STORES[] = {
    {"box1", &b1_slots, &b1_quantities}, {"box2", &b2_slots, &b2_quantities}, {"box3", &b3_slots, &b3_quantities},
    {"box4", &b4_slots, &b4_quantities}, {"box5", &b5_slots, &b5_quantities}, {"box6", &b6_slots, &b6_quantities},
};

// Gives null for a name outside the table, such as "none"; both callers then skip the copying, so
// the box's slots and the hud stay as they are.
const Store* StoreOf(const Value& name) {
    Value text = string(name);
    for (const Store& store : STORES)
        if (text == Value(store.name)) return &store;
    return nullptr;
}

// A hit comes back as an instance id and a miss as a negative number, hence the test against 0.5.
// Only blocks count here, not one-way tops.
bool Free(const Value& left, const Value& top, const Value& right, const Value& bottom) {
    return !(collision_rectangle(left, top, right, bottom, block, true, true) > 0.5);
}

// The bounding box moved by (dx, dy) is free of blocks.
bool FreeAt(double dx, double dy) {
    return Free(Value(self[bbox_left]) + dx, Value(self[bbox_top]) + dy, Value(self[bbox_right]) + dx,
                Value(self[bbox_bottom]) + dy);
}

// Cuts the fraction off: a speed of 2.7 moves 2 pixels and one of 0.9 moves none. The remainder is
// not carried to the next step.
long long Whole(const Value& v) { return static_cast<long long>(v.Real()); }

// Brakes the box once on entering water; in_water then keeps later steps from braking it again. A
// fall of 16 becomes 16 / (1.25 * 4) = 3.2, while a vsp of 1 or less, rising included, becomes 1.
void EnterWater() {
    if (!(scr_check_water(self[id]) > 0.5) || self[in_water] != 0) return;
    self[in_water] = 1;
    if (self[vsp] <= 1)
        self[vsp] = 1;
    else
        self[vsp] = Value(self[vsp]) / (1.25 * sqrt(self[vsp]));
    // The root is taken of the absolute speed, so leftward motion works too: -9 becomes -9 / (1.25
    // * 3) = -2.4. Slower motion is rounded out to one pixel a step, and 0 stays 0.
    if (abs(self[hsp]) <= 1)
        self[hsp] = sign(self[hsp]);
    else
        self[hsp] = Value(self[hsp]) / (1.25 * sqrt(abs(self[hsp])));
}

// Sideways, stepping over ledges of 4, 10 or 25 pixels.
void MoveAcross() {
    long long n = Whole(abs(self[hsp]));
    for (long long k = 0; k < n; k++) {
        double s = sign(self[hsp]).Real();
        bool moved = false;
        // The lowest lift that fits wins, so level ground is tried first and the box rises no
        // further than the ledge requires.
        for (double up : {0.0, 4.0, 10.0, 25.0})
            if (FreeAt(s, -up)) {
                self[x] += s;
                self[y] -= up;
                moved = true;
                break;
            }
        if (!moved) {
            self[hsp] = 0;
            break;
        }
    }
}

// Goes pixel by pixel so that a fast box cannot pass through a thin block. Downwards it tests the
// very next pixel and lands flush; upwards it tests 5 pixels ahead but moves 1, so it stops a
// little short of a ceiling.
void MoveUpDown() {
    long long n = Whole(abs(self[vsp]));
    double s = sign(self[vsp]).Real();
    bool down = self[vsp] >= 0;
    for (long long k = 0; k < n; k++) {
        if (down ? FreeAt(0, s) : FreeAt(0, -5)) {
            self[y] += down ? s : -1;
        } else {
            self[vsp] = 0;
            break;
        }
    }
}

// Changes only the speeds; the movement follows in the next step. From rest in air vsp grows 2, 4,
// 6 and so on to 18, where the adding stops. A block under the middle of the box skips all of it.
void Fall() {
    if (position_meeting(self[x], Value(self[bbox_bottom]) + 1, block) > 0.5) return;
    if (!(scr_check_water(self[id]) > 0.5)) {
        self[grav] = 2;
        if (self[vsp] < 18) self[vsp] += self[grav];
        return;
    }
    self[grav] = 0.1;
    if (self[vsp] < 8) self[vsp] += self[grav];
    self[wfric] = 0.1;
    // These tests run one after the other, so a speed under 0.1 can swing across zero here; the
    // last line clears whatever is below 0.5.
    if (self[hsp] > 0) self[hsp] -= self[wfric];
    if (self[hsp] < 0) self[hsp] += self[wfric];
    if (self[vsp] < 0) self[vsp] += self[wfric];
    if (abs(self[hsp]) < 0.5) self[hsp] = 0;
}

// Takes 2 off the sideways speed each step, towards zero: 5 goes to 3, then 1, then 0 by the first
// test.
void GroundFriction() {
    self[gfric] = 2;
    if (abs(self[hsp]) <= 1) self[hsp] = 0;
    if (self[hsp] > 0) self[hsp] -= self[gfric];
    if (self[hsp] < 0) self[hsp] += self[gfric];
}

void Ground() {
    bool standing = position_meeting(self[x], Value(self[bbox_bottom]) + 1, block) > 0.5;
    if (standing && self[image_speed] == 0) {
        self[grav] = 0;
        GroundFriction();
        return;
    }
    // The rectangle is the whole box stretched 5 pixels down, so only a box with clear space under
    // its full width counts as airborne. One resting on a ledge by its corner fails the test and
    // is handled as grounded below.
    if (Free(self[bbox_left], self[bbox_top], self[bbox_right], Value(self[bbox_bottom]).Real() + 5)) {
        self[gfric] = 0;
        DoorsHoldStill();
        return;
    }
    self[grav] = 0;
    if (self[image_speed] == 0)
        GroundFriction();
    else
        DoorsHoldStill();
}

bool Ready() { return self[box_ready] == 1; }

}  // namespace

HNL_EVENT(hnl_Object_box_Create_0) {
    // The three steps of delay leave whoever creates the box time to set its box_name before Alarm
    // 0 reads it.
    self[alarm][0] = 3;
    event_inherited();
    self[slot_number] = 5;
    for (int k = 0; k < 5; k++) {
        self[slots][k] = "empty";
        self[quantities][k] = 0;
    }
    self[state] = "closed";
    self[box_name] = "none";
    self[xoffset] = Value(self[x]) - 160;
    self[yoffset] = Value(self[y]) - 128;
    self[box_ready] = 0;
}

HNL_EVENT(hnl_Object_box_Alarm_0) {
    // Only a box still called "none" is named by its room; a name given since creation is kept.
    // Rooms not listed all share "box6".
    if (string(self[box_name]) == Value("none")) {
        if (global[room] == room2_1)
            self[box_name] = "box1";
        else if (global[room] == room_lagoon_top)
            self[box_name] = "box2";
        else if (global[room] == test1)
            self[box_name] = "box3";
        else
            self[box_name] = "box6";
    }
    if (const Store* store = StoreOf(self[box_name])) {
        for (int k = 0; k < 5; k++) self[slots][k] = hud[*store->slotsVar][k];
        for (int k = 0; k < 5; k++) self[quantities][k] = hud[*store->quantitiesVar][k];
    }
    self[box_ready] = 1;
}

// Water braking comes before the moves so that it already counts in this step, while gravity and
// friction come after them and shape the next one.
HNL_EVENT(hnl_Object_box_Step_0) {
    pickups::NearGlow();
    self[image_angle] = 0;
    // The test leaves out 10 pixels at the top and bottom, so touching a floor or ceiling does not
    // count as being stuck.
    if (!Free(self[bbox_left], Value(self[bbox_top]).Real() + 10, self[bbox_right],
              Value(self[bbox_bottom]).Real() - 10))
        scr_unstick_from_block();
    EnterWater();
    MoveAcross();
    MoveUpDown();
    Fall();
    Ground();
}

HNL_EVENT(hnl_Object_box_Step_2) {
    if (place_meeting(self[x], self[y], cursor) > 0.5) hud[screen_trip] = 1;
    if (!instance_exists(guy)) return;
    if (!(place_meeting(self[x], self[y], cursor) > 0.5 &&
          point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance])) {
        self[hover_counter] = 0;
        return;
    }
    self[hover_counter] += 1;
    // The counter is not cleared here, so both scripts run again each step until the pointer or
    // player moves away or one of the two panels is visible.
    if (self[hover_counter] > item_profile[hover_delay] && message[visible] == 0 && weapon_profile[visible] == 0) {
        scr_award_research();
        scr_research_box(self[x], self[y], self[box_name]);
    }
}

HNL_EVENT(hnl_Object_box_Mouse_5) {
    if (!instance_exists(guy) || !Ready() || !InReach()) return;
    // Boxes of one name share one store in the hud, so carrying a second would overwrite the
    // contents of the first.
    if (scr_item_has(self[box_name]) > 0.5) {
        scr_notification(spr_item_caution, "Error", Value("multiple instances of ") + string(self[box_name]));
        return;
    }
    // Without a free place the box stays in the room untouched, which is why this comes before any
    // change to the hud.
    if (!(scr_assign_item(self[box_name], 1) > 0.5)) return;
    hud[slot_temp_box] = "empty";
    hud[slot_temp_box_index] = -1;
    hud[box_open] = 0;
    // The contents must reach the hud before the instance is destroyed, as Alarm 0 of the next box
    // of this name reads them from there.
    if (const Store* store = StoreOf(self[box_name])) {
        for (int k = 0; k < 5; k++) hud[*store->slotsVar][k] = self[slots][k];
        for (int k = 0; k < 5; k++) hud[*store->quantitiesVar][k] = self[quantities][k];
    }
    instance_destroy();
}

HNL_EVENT(hnl_Object_box_Mouse_4) {
    if (!instance_exists(guy) || !(instance_place(self[x], self[y], cursor) >= 0)) return;
    if (!Ready() || !InReach()) return;
    if (!(self[state] == "closed")) {
        self[state] = "closed";
        hud[box_open] = 0;
        return;
    }
    // Keeps at most one box open: box_open holds the id of the open box, or 0 for none, so the
    // former one is closed before its id is replaced.
    if (hud[box_open] > 0) of(hud[box_open])[state] = "closed";
    self[state] = "open";
    hud[box_open] = self[id];
}

// The open box is closed when its room ends, so the hud never reaches a
// box that is not in the room.
HNL_EVENT(hnl_Object_box_Other_5) {
    // The id is compared first, so a closed box ending its room does not clear the entry of
    // another.
    if (hud[box_open] == self[id]) hud[box_open] = 0;
    self[state] = "closed";
}

HNL_EVENT(hnl_Object_box_Draw_0) {
    if (self[state] == "open") {
        self[image_index] = 1;
        draw_sprite_ext(self[sprite_index], 1, self[x], self[y], self[image_xscale], self[image_yscale],
                        self[image_angle], c_white, 1);
        scr_draw_items_in_slots();
        return;
    }
    bool pointed = instance_exists(guy) && place_meeting(self[x], self[y], cursor) > 0.5;
    draw_sprite_ext(self[sprite_index], pointed ? 2 : 0, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, 1);
    // Draws frame 2 once more over the box at image_alpha, so that value sets how strongly the
    // highlight shows on a box nobody points at.
    draw_sprite_ext(self[sprite_index], 2, self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
}

}  // namespace hnl
