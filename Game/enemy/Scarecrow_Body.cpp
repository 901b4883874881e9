// The scarecrow, a straw practice target: it stands where it is put, falls
// and slides under the shared physics, takes damage through the parent and
// can be researched (with its card). No event of its own ends it: the
// scarecrow hit routine changes it into one of its shot forms.
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

HNL_EVENT(hnl_Object_scarecrow_Create_0) {
    Roach_NoPlanning();
    action_inherited();
    self[fakedirection] = random(360);
    self[hsp] = 0;
    self[vsp] = 0;
    self[grav] = 0;
    self[gfric] = 0;
    self[hp] = 100;
    self[hp_max] = self[hp];
    self[blood_color] = "straw";
}

HNL_EVENT(hnl_Object_scarecrow_Step_0) {
    event_inherited();
    scr_basic_physics();
}

HNL_EVENT(hnl_Object_scarecrow_Step_2) { Roach_Research(false, [] { scr_research_scarecrow(self[x], self[y]); }); }

HNL_EVENT(hnl_Object_scarecrow_Collision_39) {
    self[hsp] *= -1;
    self[x] = self[xprevious];
}
HNL_EVENT(hnl_Object_scarecrow_Other_0) { Roach_StepBack(); }

}  // namespace hnl
