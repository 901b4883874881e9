// Save fountains, health fountains and the save barriers. A save arms a
// lock worth two barrier rooms: the save room's barrier closes at once and
// the next barrier room entered keeps its barrier closed; while a room's
// barrier is closed its fountain does not save.
#include "Game/flow/FlowCalls.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

bool SavingAllowed() { return !(string(save_barrier_controller[barrier]) == Value("on")); }

void SaveAction() {
    RunScriptNamed("scr_notification", spr_item_caution, "Saving", "Save in progress...");
    persistent_control[block_back_to_save_room] = 2;
    scr_save();
    // At the listener: heard in full wherever the fountain stands.
    audio_play_sound_at(snd_save, 0, 0, 0, 350, 850, 1, false, 4);
}

// Research on hover: the card shows while the cursor rests on the fountain
// and the player stands near enough.
void ResearchOnHover(const char* card) {
    if (!instance_exists(guy)) return;
    if (place_meeting(self[x], self[y], cursor) &&
        point_distance(self[x], self[y], guy[x], guy[y]) < self[inspect_distance]) {
        self[hover_counter] += 1;
        if (self[hover_counter] > item_profile[hover_delay] && !message[visible]) {
            RunScriptNamed("scr_award_research");
            RunScriptNamed(card, self[x], self[y]);
        }
    } else {
        self[hover_counter] = 0;
    }
}

void FountainStep() {
    self[fakedirection] = 0;
    self[image_speed] = 1;
    event_inherited();
}

}  // namespace

HNL_EVENT(hnl_Object_save_fountain_Create_0) {
    event_inherited();
    self[sprite2] = spr_save_fountain_highlight;
}

HNL_EVENT(hnl_Object_save_fountain_Step_0) { FountainStep(); }
HNL_EVENT(hnl_Object_save_fountain_Step_2) { ResearchOnHover("scr_research_save_fountain"); }

HNL_EVENT(hnl_Object_save_fountain_Collision_75) {
    if (instance_exists(guy) && SavingAllowed()) SaveAction();
}

// A right-click saves from close by with a clear line to the player.
HNL_EVENT(hnl_Object_save_fountain_Mouse_5) {
    if (!instance_exists(guy) || !SavingAllowed()) return;
    if (point_distance(self[x], self[y], guy[x], guy[y]) > 120 ||
        collision_line(self[x], self[y] - 20, guy[x], guy[y], block, true, true) >= 0) {
        RunScriptNamed("scr_notification", spr_item_caution, "Notification", "You need to get closer.");
        return;
    }
    SaveAction();
}

HNL_EVENT(hnl_Object_health_fountain_Create_0) { event_inherited(); }
HNL_EVENT(hnl_Object_health_fountain_Step_0) { FountainStep(); }
HNL_EVENT(hnl_Object_health_fountain_Step_2) { ResearchOnHover("scr_research_health_fountain"); }

HNL_EVENT(hnl_Object_fountain_placeholder_Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
}

// Each barrier brings its own controller; the parents' Create does not run.
HNL_EVENT(hnl_Object_save_barrier_Create_0) {
    instance_create(self[x], self[y], save_barrier_controller);
    self[image_speed] = 0;
    self[image_index] = 0;
}

HNL_EVENT(hnl_Object_save_barrier_controller_Create_0) { self[barrier] = "off"; }

// A barrier room keeps its instances between visits; each visit starts with
// the barriers open, as a new controller would, and takes the lock anew.
HNL_EVENT(hnl_Object_save_barrier_controller_Other_4) { self[barrier] = "off"; }

// Takes one room of the lock when it comes in, then keeps the room's
// barriers closed ("on") or open ("off").
HNL_EVENT(hnl_Object_save_barrier_controller_Step_0) {
    if (persistent_control[block_back_to_save_room] > 0 && self[barrier] == Value("off")) {
        self[barrier] = "on";
        persistent_control[block_back_to_save_room] -= 1;
    }
    if (self[barrier] == Value("off") && instance_exists(save_barrier)) {
        with(save_barrier) instance_change(save_barrier_marker, false);
    }
    if (self[barrier] == Value("on") && instance_exists(save_barrier_marker)) {
        with(save_barrier_marker) instance_change(save_barrier, false);
    }
}

}  // namespace hnl
