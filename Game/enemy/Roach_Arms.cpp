// The roaches' weapon arms. Each arm's Create finds its holder under it and
// copies the weapon; its step is the roach arm script. `roach_arm` is the
// parent of the support and sniper roaches' arms and of the fliers' arms
// (which have Create, step and draw of their own), so its step runs the
// script only for its own instances; `roach2_arm` and `shawroach_arm` have
// no parent and guard their step the same way.
#include "Game/enemy/Enemy_Create.h"
#include "Game/enemy/Roach_Shared.h"

namespace hnl {

HNL_EVENT(hnl_Object_roach_arm_Create_0) { Enemy_ArmCreate(roach); }
HNL_EVENT(hnl_Object_roach_arm_Step_0) {
    if (self[object_index] == roach_arm) scr_ai_roach_arm();
}

HNL_EVENT(hnl_Object_sroach_arm_Create_0) { Enemy_ArmCreate(sroach); }
HNL_EVENT(hnl_Object_sroach_arm_Step_0) { scr_ai_roach_arm(); }

HNL_EVENT(hnl_Object_nroach_arm_Create_0) { Enemy_ArmCreate(nroach); }
HNL_EVENT(hnl_Object_nroach_arm_Step_0) { scr_ai_roach_arm(); }

HNL_EVENT(hnl_Object_roach2_arm_Create_0) { Enemy_ArmCreate(roach2); }
HNL_EVENT(hnl_Object_roach2_arm_Step_0) {
    if (self[object_index] == roach2_arm) scr_ai_roach_arm();
}

HNL_EVENT(hnl_Object_shawroach_arm_Create_0) { Enemy_ArmCreate(shawroach); }
HNL_EVENT(hnl_Object_shawroach_arm_Step_0) {
    if (self[object_index] == shawroach_arm) scr_ai_roach_arm();
}

namespace {

// A flier's arm copies the distance before it knows whether a flier was
// found (a missing one gives 0), and the weapon only from a flier.
void FlierArmCreate(const Object& holder) {
    self[stuckid] = 0;
    self[weapon] = "none";
    self[stuckid] = instance_place(self[x], self[y], holder);
    Enemy_ArmStartsLoose();
    const bool found = self[stuckid] != noone.Number();
    self[engage_distance] = found ? Value(of(self[stuckid])[engage_distance]) : Value(0);
    if (!found) {
        instance_destroy();
        return;
    }
    self[weapon] = string(of(self[stuckid])[weapon]);
    self[shooting] = 0;
    self[can_shoot] = 1;
    self[inaccuracy] = 0;
}

void DrawSelf() {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
}

}  // namespace

HNL_EVENT(hnl_Object_froach_arm_Create_0) { FlierArmCreate(froach); }
HNL_EVENT(hnl_Object_froach_arm_Step_0) { scr_ai_roach_arm(); }
HNL_EVENT(hnl_Object_froach_arm_Draw_0) { DrawSelf(); }

HNL_EVENT(hnl_Object_froach2_arm_Create_0) { FlierArmCreate(froach2); }
HNL_EVENT(hnl_Object_froach2_arm_Step_0) { scr_ai_roach_arm(); }
HNL_EVENT(hnl_Object_froach2_arm_Draw_0) { DrawSelf(); }

}  // namespace hnl
