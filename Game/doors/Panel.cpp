// The circuit panels. An empty panel blinks a red light, shows the
// door-override cue the first time the player comes near and takes the
// equipped access unit when the arm touches it, turning into a filled panel
// that keeps its facing. Both fade in as the player approaches and never
// move.
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;
using pickups::Inspect;

namespace {

void FaceByMarker() {
    if (instance_place(self[x], self[y], turret_left_marker) >= 0) self[image_angle] = 180;
}

}  // namespace

HNL_EVENT(hnl_Object_memslot_Create_0) {
    self[alarm][0] = 1;
    event_inherited();
    FaceByMarker();
    self[counter_max] = 20;
    self[blinker] = 1;
}

HNL_EVENT(hnl_Object_memslot_full_Create_0) {
    self[alarm][0] = 1;
    self[angle] = self[image_angle];
    event_inherited();
    self[image_angle] = self[angle];
    FaceByMarker();
}

HNL_EVENT(hnl_Object_memslot_Alarm_0) { DoorsOwnAmount(1); }
HNL_EVENT(hnl_Object_memslot_full_Alarm_0) { DoorsOwnAmount(1); }

HNL_EVENT(hnl_Object_memslot_Step_0) {
    if (instance_exists(guy) && hud[seen_array][3] == 0 &&
        point_distance(self[x], self[y], guy[x], guy[y]) < 250) {
        hud[seen_array][3] = 1;
        scr_cue(cue_door_override);
    }
    pickups::NearGlow();
    self[counter] += 1;
    if (self[counter] > self[counter_max]) {
        self[blinker] = static_cast<double>(static_cast<long long>(Value(self[blinker]).Real()) ^ 1);
        self[counter] = 0;
    }
    DoorsHoldStill();
}

HNL_EVENT(hnl_Object_memslot_full_Step_0) {
    pickups::NearGlow();
    DoorsHoldStill();
}

HNL_EVENT(hnl_Object_memslot_Step_2) { Inspect(hnl_Script_scr_research_memslot, false, false); }
HNL_EVENT(hnl_Object_memslot_full_Step_2) { Inspect(hnl_Script_scr_research_memslot, false, false); }

// The panel takes one access unit from the stack; the slot empties with the
// last one, so units carried together fill panels one after another.
HNL_EVENT(hnl_Object_memslot_Collision_76) {
    if (!(other[sprite_index] == spr_arm_memory)) return;
    if (!(scr_item_has("memory") > 0.5)) return;
    Value slot = DoorsTakeOneUnit(memory_stack, "memory");
    if (hud[quantities][slot] <= 0) hud[slots][slot] = "empty";
    arm[item_switch_hold] = 2;
    DoorsShiftAside(true);
    audio_play_sound(snd_memslot_place, 4, false);
    instance_change(memslot_full, true);
}

HNL_EVENT(hnl_Object_memslot_full_Collision_76) {}

}  // namespace hnl
