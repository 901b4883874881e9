// The seven body armours lying in the world. A right press within reach
// drops the worn armour and puts this one on; the light armour shows its
// hint the first time.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
using pickups::InReach;
using pickups::Inspect;

namespace {

void ArmourPress(const char* word, bool hint) {
    if (!(action_if_variable(self[counter], 5, 2) > 0.5) || !instance_exists(guy)) return;
    if (!InReach()) return;
    scr_drop_item(10);
    if (scr_item_has(word) > 0.5 || !(string(hud[armor]) == Value("none"))) return;
    if (!(scr_assign_armor_item(word, 1, 10) > 0.5)) return;
    if (hint && hud[seen_armor_light] == 0) {
        hud[seen_armor_light] = 1;
        scr_cue(cue_armor_light);
    }
    hud[armor] = word;
    instance_destroy();
}

}  // namespace

#define ARMOUR_EVENTS(name, hint)                                                          \
    HNL_EVENT(hnl_Object_##name##_Create_0) { event_inherited(); }                         \
    HNL_EVENT(hnl_Object_##name##_Step_2) { Inspect(hnl_Script_scr_research_##name, false, false); } \
    HNL_EVENT(hnl_Object_##name##_Mouse_5) { ArmourPress(#name, hint); }

ARMOUR_EVENTS(armor_gold, false)
ARMOUR_EVENTS(armor_light, true)
ARMOUR_EVENTS(armor_glow, false)
ARMOUR_EVENTS(armor_med, false)
ARMOUR_EVENTS(armor_roach, false)
ARMOUR_EVENTS(armor_leather, false)
ARMOUR_EVENTS(armor_hev, false)

}  // namespace hnl
