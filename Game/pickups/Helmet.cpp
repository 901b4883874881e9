// The helmet pickups' parent. Its creation gives every helmet its spin and,
// until the helmet's own creation replaces them, the sniper helmet's
// durability; its right press is the default pick-up, into a free slot and
// onto the player's head; it removes itself once worn out.
#include "Game/pickups/Pickups.h"
#include "HNL_Names.h"

namespace hnl {
using namespace pickups;

HNL_EVENT(hnl_Object_helmet_generic_Create_0) {
    event_inherited();
    self[rspeed] = random(10);
    self[hp] = hud[sgol_helmet_hp_max];
    self[hp_max] = self[hp];
}

HNL_EVENT(hnl_Object_helmet_generic_Mouse_5) {
    if (!instance_exists(guy) || !InReach()) return;
    if (scr_item_has("sgol_helmet") > 0.5) return;
    if (string(hud[helmet]) != Value("none")) return;
    if (!(scr_assign_item("sgol_helmet", 1) > 0.5)) return;
    hud[helmet] = "sgol_helmet";
    hud[helmet_hp] = self[hp];
    hud[adhesion] = 100;
    instance_destroy();
}

HNL_EVENT(hnl_Object_helmet_generic_Step_2) {
    if (!Inspect(hnl_Script_scr_research_sgol_helmet, false, false)) return;
    if (self[hp] < 0.05) instance_destroy();
}

}  // namespace hnl
