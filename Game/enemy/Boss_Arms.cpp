// The bosses' weapon arms: one shared Create (the holder found under the
// arm, its weapon word and engage distance copied, the aiming state reset)
// and a Step handed to the gol or the roach arm script.
#include "Game/enemy/Enemy_Create.h"
#include "HNL_Names.h"

namespace hnl {

namespace {

struct BossArmKind {
    const Object* holder;
    const Var* word;       // the holder's variable the arm carries
    bool offset;           // roach-style arms ride at an offset
    double offsetX, offsetY;
    bool golFamily;        // steps through the gol arm script, with bursts
};

void BossArm_Create(const BossArmKind& kind) {
    self[weapon] = "none";
    self[stuckid] = instance_place(self[x], self[y], *kind.holder);
    if (kind.offset) {
        self[stuckoffset_x] = kind.offsetX;
        self[stuckoffset_y] = kind.offsetY;
    }
    Enemy_ArmStartsLoose();
    Value holder = self[stuckid];
    if (!(holder > 0) || !instance_exists(holder)) {
        instance_destroy();
        return;
    }
    self[weapon] = string(of(holder)[*kind.word]);
    self[engage_distance] = of(holder)[engage_distance];
    self[shooting] = 0;
    self[can_shoot] = 1;
    self[inaccuracy] = 0;
    if (kind.golFamily) self[burst] = 0;
}

const BossArmKind ExgolArm{&exgol, &weapon, false, 0, 0, true};
const BossArmKind CwraithArm{&cwraith, &weapon, false, 0, 0, true};
const BossArmKind DwraithArm{&dwraith, &weapon, false, 0, 0, true};
const BossArmKind AroachBig{&aroach, &weapon, true, -10, -10, false};
const BossArmKind AroachSmall{&aroach, &weapon2, true, 5, 15, false};
const BossArmKind BffroachBig{&bffroach, &weapon2, true, -10, -10, false};
const BossArmKind BffroachSmall{&bffroach, &weapon1, true, 5, 30, false};

}  // namespace

HNL_EVENT(hnl_Object_exgol_arm_Create_0) { BossArm_Create(ExgolArm); }
HNL_EVENT(hnl_Object_cwraith_arm_Create_0) { BossArm_Create(CwraithArm); }
HNL_EVENT(hnl_Object_dwraith_arm_Create_0) { BossArm_Create(DwraithArm); }
HNL_EVENT(hnl_Object_aroach_arm_big_Create_0) { BossArm_Create(AroachBig); }
HNL_EVENT(hnl_Object_aroach_arm_small_Create_0) { BossArm_Create(AroachSmall); }
HNL_EVENT(hnl_Object_bffroach_arm_big_Create_0) { BossArm_Create(BffroachBig); }
HNL_EVENT(hnl_Object_bffroach_arm_small_Create_0) { BossArm_Create(BffroachSmall); }

HNL_EVENT(hnl_Object_exgol_arm_Step_0) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Object_cwraith_arm_Step_0) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Object_dwraith_arm_Step_0) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Object_aroach_arm_big_Step_0) { scr_ai_roach_arm(); }
HNL_EVENT(hnl_Object_aroach_arm_small_Step_0) { scr_ai_roach_arm(); }
HNL_EVENT(hnl_Object_bffroach_arm_big_Step_0) { scr_ai_roach_arm(); }
HNL_EVENT(hnl_Object_bffroach_arm_small_Step_0) { scr_ai_roach_arm(); }

HNL_EVENT(hnl_Object_bffroach_arm_small_Draw_0) {
    draw_sprite_ext(self[sprite_index], self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], self[image_blend], self[image_alpha]);
}

}  // namespace hnl
