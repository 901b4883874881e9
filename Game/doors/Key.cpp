// The keys and the access unit: items taken by a right press within reach,
// or by touch once one of the kind is carried (the silver and red keys and
// the access unit stack in one slot; every haven key takes a slot of its
// own). The silver and red keys pulse with light and lie level.
#include "Game/doors/Doors.h"
#include "HNL_Names.h"

namespace hnl {
using namespace doors;
using pickups::InReach;
using pickups::Inspect;

namespace {

void KeyCreate(bool glowing) {
    if (glowing) DoorsPulseSetUp();
    self[alarm][0] = 1;
    event_inherited();
}

// One more of a carried kind joins its slot; with a sound for the keys.
void JoinStack(const Var& stack, const char* word, bool sound) {
    hud[stack] += 1;
    if (sound) audio_play_sound(snd_pick_up_item, 3, false);
    hud[quantities][scr_quantity_index(word)] += 1;
    instance_destroy();
}

void Touch(const Var& stack, const char* word, bool sound) {
    if (scr_item_has(word) > 0.5) JoinStack(stack, word, sound);
}

void RightPress(const Var& stack, const char* word, bool sound, bool cue) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has(word) > 0.5) {
        JoinStack(stack, word, sound);
        return;
    }
    if (!(scr_assign_item(word, 1) > 0.5)) return;
    if (cue && hud[seen_array][4] == 0) {
        hud[seen_array][4] = 1;
        scr_cue(cue_keys);
    }
    hud[stack] += 1;
    instance_destroy();
}

void GlowingEndStep(ScriptEntry card) {
    scr_fade_mushroom();
    self[fakedirection] = 0;
    Inspect(card, false, false);
}

}  // namespace

HNL_EVENT(hnl_Object_key_Create_0) { KeyCreate(true); }
HNL_EVENT(hnl_Object_key_low_Create_0) { KeyCreate(true); }
HNL_EVENT(hnl_Object_key_haven_Create_0) { KeyCreate(false); }
HNL_EVENT(hnl_Object_memory_Create_0) { KeyCreate(false); }
HNL_EVENT(hnl_Object_key_Alarm_0) { DoorsOwnAmount(1); }
HNL_EVENT(hnl_Object_key_low_Alarm_0) { DoorsOwnAmount(1); }
HNL_EVENT(hnl_Object_key_haven_Alarm_0) { DoorsOwnAmount(1); }
HNL_EVENT(hnl_Object_memory_Alarm_0) { DoorsOwnAmount(1); }

HNL_EVENT(hnl_Object_key_Step_2) { GlowingEndStep(hnl_Script_scr_research_key); }
HNL_EVENT(hnl_Object_key_low_Step_2) { GlowingEndStep(hnl_Script_scr_research_key_low); }
HNL_EVENT(hnl_Object_key_haven_Step_2) { Inspect(hnl_Script_scr_research_key_haven, false, false); }
HNL_EVENT(hnl_Object_memory_Step_2) { Inspect(hnl_Script_scr_research_memory, false, false); }

HNL_EVENT(hnl_Object_key_Collision_75) { Touch(key_stack, "key", true); }
HNL_EVENT(hnl_Object_key_low_Collision_75) { Touch(key_low_stack, "key_low", true); }
HNL_EVENT(hnl_Object_memory_Collision_75) { Touch(memory_stack, "memory", false); }

HNL_EVENT(hnl_Object_key_Mouse_5) { RightPress(key_stack, "key", true, true); }
HNL_EVENT(hnl_Object_key_low_Mouse_5) { RightPress(key_low_stack, "key_low", true, false); }
HNL_EVENT(hnl_Object_memory_Mouse_5) { RightPress(memory_stack, "memory", false, false); }

HNL_EVENT(hnl_Object_key_haven_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_assign_item("key_haven", 1) > 0.5) instance_destroy();
}

}  // namespace hnl
