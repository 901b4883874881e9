// What the pickups share: the inspection of an item the cursor rests on,
// the reach test of a right press, the "RIGHT_CLICK" prompt and the test of
// the pointer it is drawn by (the light items and the lever prompt so too),
// the hand-over of a dropped load, a gun's carrying maximum and the glow of
// a thing the player comes near (the doors, locks and light items glow so
// too).
#pragma once

#include "HNL_Names.h"

namespace hnl {
namespace pickups {

// The End Step's inspection: counts the steps the cursor rests on the item
// while the player is nearer than inspect_distance, and past the delay
// (the weapon card's for guns, else the item card's) credits research and
// shows the card, unless the message box shows or, for a guarded item, the
// weapon card. Answers whether the player exists.
inline bool Inspect(ScriptEntry card, bool weaponDelay, bool guarded) {
    if (!instance_exists(guy)) return false;
    if (!(place_meeting(self[x], self[y], cursor) &&
          point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance])) {
        self[hover_counter] = 0;
        return true;
    }
    self[hover_counter] += 1;
    Value delay = weaponDelay ? Value(weapon_profile[hover_delay]) : Value(item_profile[hover_delay]);
    bool shown = message[visible] != 0;
    bool held = guarded && weapon_profile[visible] != 0;
    if (self[hover_counter] > delay && !shown && !held) {
        scr_award_research();
        CallScriptWith(card, self[x], self[y]);
    }
    return true;
}

// A right press reaches the item from at most 120 pixels with no block on
// the line from 20 pixels above it to the player; otherwise the player is
// told to come closer.
inline bool InReach(double reach = 120, bool line = true) {
    bool near = !(point_distance(self[x], self[y], guy[x], guy[y]) > reach);
    if (near && line && collision_line(self[x], Value(self[y]) - 20, guy[x], guy[y], block, true, true) > 0.5)
        near = false;
    if (!near) scr_notification(spr_item_caution, "Notification", "You need to get closer.");
    return near;
}

// Whether a click made now lands on this thing, as the runner will find it:
// the press is read in the next step at the pointer's room point through
// the view of the frame now drawn (what mouse_x and mouse_y give while
// drawing), against the thing's own mask at the image it shows by then
// (the animation has moved on by image_speed). A prompt drawn by this
// promises what the click does. The cursor object answers otherwise: it is
// a square round the pointer, and it stands where the pointer was through
// the view of the frame before, a whole view's move off the click while
// the view leans after the pointer or follows the player.
inline bool ClickLandsOn() {
    Value shown = self[image_index];
    self[image_index] = shown + self[image_speed];
    bool on = position_meeting(global[mouse_x], global[mouse_y], self[id]) > 0.5;
    self[image_index] = shown;
    return on;
}

// The Draw's "RIGHT_CLICK", white and centred 30 pixels over the item's
// box, while the player is nearer than 400 pixels and a right click now
// would land on the item, unless the item is one that takes no right click
// (the health fountain, the memory slots, the silver and red locks, shut
// or open) or an overlapping item of a higher object index shows its own.
// Leaves the colour, font and alignment set for what is drawn next.
void Prompt();

// Brighter as the player comes near: 104 / d inside 250 pixels, nothing
// beyond; at distance 0 the glow stays as it was. Without a player nothing
// changes.
inline void NearGlow() {
    if (!instance_exists(guy)) return;
    Value d = point_distance(self[x], self[y], guy[x], guy[y]);
    if (d < 250) {
        if (d != 0) self[image_alpha] = 1.3 / (d / 80);
    } else {
        self[image_alpha] = 0;
    }
}

// The fields of a thing that lies in the world as a pickup, at its Create:
// unturned, a random spin speed (one draw), its speed split along its
// direction, no gravity or friction of its own, researchable from 600 px
// for 10 points, no load yet, in the water or not, without mass. The
// droppable base and the destructible block start so.
void StartLying();

// A load handed over by the code that made the pickup mid-room (-1 is none):
// taken once the room has run more than 20 steps, leaving none pending.
inline void TakeHandOver() {
    if (hud[room_history] > 20 && hud[drop_ammo_amount] != -1) {
        self[drop_ammo_amount] = hud[drop_ammo_amount];
        hud[drop_ammo_amount] = -1;
    }
}

}  // namespace pickups
}  // namespace hnl
