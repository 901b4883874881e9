// The placement markers of the rooms. An enemy marker bounds patrols until
// the player comes within 450 px with no block between, then lifts; the
// permanent one stays for the room's life. A weapon marker hands its word to
// the enemy created over it (the enemy's Create reads it) and removes
// itself three steps after its own creation.
#include "HNL_Names.h"

namespace hnl {

HNL_EVENT(hnl_Object_enemy_marker_Step_0) {
    if (!instance_exists(guy)) return;
    if (!(point_distance(self[x], self[y], guy[x], guy[y]) < 450)) return;
    if (!collision_line(self[x], self[y], guy[x], guy[y], block, true, true)) instance_destroy();
}

// Overrides the parent's Step: the permanent marker never lifts.
HNL_EVENT(hnl_Object_enemy_marker_permanent_Step_0) {}

#define WEAPON_MARKER(name)                                           \
    HNL_EVENT(hnl_Object_##name##_Create_0) { self[alarm][0] = 3; } \
    HNL_EVENT(hnl_Object_##name##_Alarm_0) { instance_destroy(); }

WEAPON_MARKER(blaster_marker)
WEAPON_MARKER(tracker_marker)
WEAPON_MARKER(gas_marker)
WEAPON_MARKER(hunter_marker)
WEAPON_MARKER(laser_marker)
WEAPON_MARKER(roach_pistol_marker)
WEAPON_MARKER(roach_rifle_marker)
WEAPON_MARKER(roach_long_marker)
WEAPON_MARKER(gol_sub_marker)
WEAPON_MARKER(gol_carbine_marker)
WEAPON_MARKER(gol_charge_marker)
WEAPON_MARKER(gol_launcher_marker)
WEAPON_MARKER(gol_rail_marker)
WEAPON_MARKER(gol_axe_marker)

#undef WEAPON_MARKER

}  // namespace hnl
