// The treasure chest. Either mouse button opens it from close by on its
// left; it throws out a stream of confidence loot, or its room's own item.
// A chest standing on a lock opens by itself once the lock is opened.
#include "Game/doors/Chests.h"
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;

namespace chests {

// The shared actor physics start from the instance's starting motion.
void ChestPhysicsStart() {
    // Splits speed and direction into the two parts the physics use; cos and sin take radians. A
    // speed of 6 at direction 0 gives hsp 6 and vsp 0, and a chest at rest gets 0 for both.
    Value heading = degtorad(mod(self[direction], 360));
    self[hsp] = Value(self[speed]) * cos(heading);
    self[vsp] = Value(self[speed]) * sin(heading);
    self[grav] = 0;
    self[gfric] = 0;
    self[counter] = 0;
}

// Within 128 pixels, a clear line from 20 pixels above the chest, and no
// more than 100 pixels to its right.
bool ChestInReach() {
    // Reads the player's position, so the caller must first make sure the player exists. At equal
    // height a player 110 pixels to the left passes, but one 110 to the right fails the last test.
    bool near = !(point_distance(self[x], self[y], guy[x], guy[y]) > 128) &&
                !(collision_line(self[x], Value(self[y]) - 20, guy[x], guy[y], block, true, true) > 0.5) &&
                !(Value(guy[x]) - self[x] > 100);
    if (!near)
        scr_notification(spr_item_caution, "Notification", "You need to get closer. This chest opens from the left.");
    return near;
}

void ChestShowOpen() {
    self[sprite_index] = spr_chest;
    self[image_index] = 1;
    self[image_speed] = 0;
}

}  // namespace chests

namespace {
using namespace chests;

// Sets the new instance's Alarm 1 to go off after one step; what happens then is up to that
// object's own event.
void Toss(const Value& made) { of(made)[alarm][1] = 1; }

// What a click gives: the room's own item, or 115 units of loot.
void ClickLoot() {
    if (global[room] == mid1_dungeon) {
        Toss(instance_create(self[x], self[y], memory));
    } else if (global[room] == room86_bottom) {
        Toss(instance_create(self[x], self[y], drop_nade));
    } else if (global[room] == test1_alt_left) {
        // Chests in this room are told apart by the half they stand in: with a room 1000 wide, one
        // at 400 gives key_low and one at 600 the sniper.
        Value made = Value(self[x]) < Value(global[room_width]) / 2
                         ? instance_create(self[x], self[y], key_low)
                         : instance_create(Value(self[x]) - 15, Value(self[y]) - 15, sniper);
        Toss(made);
        of(made)[depth] = -36;
    } else {
        // Nothing is created yet; Step 0 pays this number out over the following steps.
        self[make_loot] = 115;
    }
}

// Separate from the click's choice, so one room can differ by how its chest opens: in
// room86_bottom a click gives drop_nade, an opened lock gives rail.
const Object& UnlockLoot() {
    if (global[room] == mid1_dungeon2) return memory;
    if (global[room] == room86_bottom) return rail;
    if (global[room] == test1_alt_left) return key;
    return health_red;
}

bool OnALock() {
    return place_meeting(self[x], self[y], lock) > 0.5 || place_meeting(self[x], self[y], lock_low) > 0.5;
}

// With 90 as straight up, the range reaches 20 degrees to the right but 45 to the left, so loot
// leans to the left.
Value ThrowLoot(const Object& piece) {
    Value made = instance_create(self[x], self[y], piece);
    of(made)[direction] = random_range(70, 135);
    of(made)[speed] = random_range(8, 20);
    return made;
}

}  // namespace

HNL_EVENT(hnl_Object_chest_Create_0) {
    self[open_counter] = 0;
    self[open] = 0;
    self[image_index] = 0;
    self[image_speed] = 0;
    self[inspect_distance] = 600;
    self[hover_counter] = 0;
    self[research_value] = 10;
    self[already_researched] = 0;
    self[standing_2way] = 0;
    // Decided only here, so a lock must already overlap the chest when it is created.
    // instance_place gives a negative number when it finds none, hence the test for 0 or more.
    self[locked] = instance_place(self[x], self[y], lock) >= 0 || instance_place(self[x], self[y], lock_low) >= 0 ? 1 : 0;
    self[sound_on_click] = self[locked] == 0 ? 1 : 0;
    self[mass] = 0;
    self[mass_original] = 0;
    self[in_water] = 0;
    self[make_loot] = 0;
    ChestPhysicsStart();
}

HNL_EVENT(hnl_Object_chest_Step_0) {
    // Each step spends 1 unit on a small piece and about one time in twenty 5 more on a large one.
    // Three large pieces out of 115 thus leave 100 small ones. Asking for more than 5 left keeps
    // the count from going below 0.
    if (self[make_loot] > 0) {
        self[make_loot] -= 1;
        self[ID] = ThrowLoot(loot_small);
        if (self[make_loot] > 5 && random(1) > 0.95) {
            self[ID] = ThrowLoot(loot_large);
            self[make_loot] -= 5;
        }
    }
    // The flag lives in the hud, so the cue plays for the first chest approached and not again for
    // others while it stays set.
    if (instance_exists(guy) && hud[seen_array][2] == 0 && point_distance(self[x], self[y], guy[x], guy[y]) < 250) {
        hud[seen_array][2] = 1;
        scr_cue(cue_chest);
    }
    // Clearing locked makes this happen once, and setting open makes later presses do nothing, so
    // the chest cannot also give its click loot.
    if (self[locked] == 1 && !OnALock()) {
        self[locked] = 0;
        self[open] = 1;
        Toss(instance_create(self[x], self[y], UnlockLoot()));
        ChestShowOpen();
    }
    self[image_angle] = 0;
    scr_basic_physics();
    DoorsHoldStill();
}

HNL_EVENT(hnl_Object_chest_Step_2) {
    bool pointed = place_meeting(self[x], self[y], cursor) > 0.5;
    Value held = string(hud[current_item]);
    // With either key in hand the chest leaves screen_trip alone.
    if (pointed && !(held == Value("key")) && !(held == Value("key_low"))) hud[screen_trip] = 1;
    pickups::Inspect(hnl_Script_scr_research_chest, false, true);
}

HNL_EVENT(hnl_Object_chest_Mouse_10) {
    // An open chest must keep frame 1, so the pointer entering or leaving changes the frame only
    // while it is closed.
    if (self[open] == 0) self[image_index] = 2;
}

HNL_EVENT(hnl_Object_chest_Mouse_11) {
    if (self[open] == 0) self[image_index] = 0;
}

namespace {

// The order decides the message: an open chest stays silent, and a locked one out of reach asks
// the player to come closer before it mentions the lock.
void ChestPress() {
    if (!instance_exists(guy) || self[open] == 1) return;
    if (!ChestInReach()) return;
    if (self[locked] != 0) {
        scr_notification(spr_item_caution, "Notification", "The chest is locked.");
        return;
    }
    if (self[sound_on_click] == 1) audio_play_sound(snd_chest_open, 5, false);
    // Set before the loot is made, so a press of the other button finds the chest open and gives
    // nothing more.
    self[open] = 1;
    ClickLoot();
    ChestShowOpen();
}

}  // namespace

HNL_EVENT(hnl_Object_chest_Mouse_4) { ChestPress(); }
HNL_EVENT(hnl_Object_chest_Mouse_5) { ChestPress(); }

// The second half draws a swallowed player's helmet sticking out of a mimic.
HNL_EVENT(hnl_Object_chest_Draw_0) {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
    // Needs a hidden player with a valid helmet sprite, since -1 stands for no sprite.
    if (!instance_exists(guy) || !(guy[sprite_helmet] > -1) || guy[visible] != 0) return;
    if (string(hud[helmet]) == Value("none") || !(self[open_counter] > 0)) return;
    // The helmet hangs 63 pixels left of the chest but takes its height from the player, so it
    // follows the hidden player up and down.
    draw_sprite_ext(guy[sprite_helmet], 0, Value(self[x]) - 63,
                    Value(guy[y]) + scr_trigy2(guy[helmet_offset], guy[helmet_angle]), guy[image_xscale], 1,
                    Value(guy[helmet_angle]) - 90, c_white, 1);
}

}  // namespace hnl
