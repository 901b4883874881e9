// The locks that hold doors and chests, and their opened forms. A lock
// hangs still and glows as the player comes near; the arm showing the
// matching key uses one key up, and the lock jumps aside and turns into its
// opened form, a loose item that holds nothing.
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;
using pickups::Inspect;

namespace {

void LockCreate() {
    self[alarm][0] = 1;
    event_inherited();
    self[image_angle] = 0;
}

void LockStep(bool level) {
    pickups::NearGlow();
    if (level) self[image_angle] = self[fakedirection];
    DoorsHoldStill();
}

void OpenInto(const Object& opened) {
    DoorsShiftAside(true);
    instance_change(opened, true);
}

void StackedUnlock(const Resource& armSprite, bool keysWork, const Var& stack, const char* word,
                   const Object& opened) {
    if (!(other[sprite_index] == armSprite) || !keysWork) return;
    // One key from the stack; with no slot holding the key word the lock
    // stays shut.
    if (DoorsTakeOneUnit(stack, word) < 0) return;
    bool onChest = place_meeting(self[x], self[y], chest) > 0.5;
    audio_play_sound(onChest ? snd_chest_open : snd_gate_open, 4, false);
    OpenInto(opened);
}

}  // namespace

HNL_EVENT(hnl_Object_lock_Create_0) { LockCreate(); }
HNL_EVENT(hnl_Object_lock_low_Create_0) { LockCreate(); }
HNL_EVENT(hnl_Object_lock_haven_Create_0) { LockCreate(); }
HNL_EVENT(hnl_Object_lock_Alarm_0) { DoorsOwnAmount(12); }
HNL_EVENT(hnl_Object_lock_low_Alarm_0) { DoorsOwnAmount(12); }
HNL_EVENT(hnl_Object_lock_haven_Alarm_0) { DoorsOwnAmount(12); }
HNL_EVENT(hnl_Object_lock_Step_0) { LockStep(true); }
HNL_EVENT(hnl_Object_lock_low_Step_0) { LockStep(true); }
HNL_EVENT(hnl_Object_lock_haven_Step_0) { LockStep(false); }
HNL_EVENT(hnl_Object_lock_Step_2) { Inspect(hnl_Script_scr_research_lock, false, false); }
HNL_EVENT(hnl_Object_lock_low_Step_2) { Inspect(hnl_Script_scr_research_lock_low, false, false); }
HNL_EVENT(hnl_Object_lock_haven_Step_2) { Inspect(hnl_Script_scr_research_lock_haven, false, false); }
HNL_EVENT(hnl_Object_lock_open_Step_2) { Inspect(hnl_Script_scr_research_lock_open, false, false); }
HNL_EVENT(hnl_Object_lock_low_open_Step_2) { Inspect(hnl_Script_scr_research_lock_low_open, false, false); }
HNL_EVENT(hnl_Object_lock_haven_open_Step_2) { Inspect(hnl_Script_scr_research_lock_haven_open, false, false); }

// A lock cannot be taken or used by a right click.
HNL_EVENT(hnl_Object_lock_Mouse_5) {}
HNL_EVENT(hnl_Object_lock_low_Mouse_5) {}
HNL_EVENT(hnl_Object_lock_haven_Mouse_5) {}
HNL_EVENT(hnl_Object_lock_open_Mouse_5) {}
HNL_EVENT(hnl_Object_lock_low_open_Mouse_5) {}
HNL_EVENT(hnl_Object_lock_haven_open_Mouse_5) {}

// The silver lock of the vask's room answers to no key.
HNL_EVENT(hnl_Object_lock_Collision_76) {
    StackedUnlock(spr_arm_key, !(global[room] == room_vask), key_stack, "key", lock_open);
}

HNL_EVENT(hnl_Object_lock_low_Collision_76) {
    StackedUnlock(spr_arm_key_low, true, key_low_stack, "key_low", lock_low_open);
}

// The haven key turns on the arm's second frame and goes with its whole
// slot.
HNL_EVENT(hnl_Object_lock_haven_Collision_76) {
    if (!(other[sprite_index] == spr_arm_key_haven) || !(other[image_index] == 1)) return;
    hud[slots][floor(hud[current_item_index])] = "empty";
    arm[item_switch_hold] = 2;
    audio_play_sound_at(snd_gate_open, 0, 0, 0, 300, 800, 1, false, 4);
    OpenInto(lock_haven_open);
}

}  // namespace hnl
