// MOFO, the flying roach boss: a large flier steered by the fliers' brain
// with two weapon arms, which flies on headless after a head hit and bleeds
// to death, and dies only while a guy exists.
#include "Game/enemy/Boss_Shared.h"

namespace hnl {

namespace {

// Flies a boss whose two arms are separate instances, held by id in stuckid and stuckid2. Create
// picks weapon words from the markers and spawns the arms, and Alarm 0 then binds them or removes
// the boss. Step bleeds a headless boss and hands movement to scr_ai_froach, while the End Step
// turns lose_head into headless flight and the die_ flags into a death. A die_headless raised in
// Step is therefore acted on in the same step's End Step, provided a guy exists.
const BossMarker MofoMarkers[] = {
    {&roach_pistol_marker, 650, &weapon1, "roach_pistol"},
    {&roach_rifle_marker, 650, &weapon2, "roach_rifle"},
    {&roach_long_marker, 550, &weapon2, "long"},
};

void Mofo_ReleaseArms() {
    Boss_ReleaseArm(stuckid);
    Boss_ReleaseArm(stuckid2);
}

}  // namespace

HNL_EVENT(hnl_Object_bffroach_Create_0) {
    event_inherited();
    scr_initialize_motion_planning();
    self[aggro] = 1;
    self[seeyou] = 1;
    self[myName] = "MOFO";
    self[hp_bar_xscaler] = 1.5;
    self[mass] = 2;
    self[desired_position] = ceil(random(3));
    self[max_speed] = 8;
    self[max_speed_original] = self[max_speed];
    self[hearing_distance] = 250;
    self[hp] = 1900;
    self[hp_max] = self[hp];
    self[blood_color] = "green";
    self[arm_rot_speed_max] = 3;
    self[stuckid2] = 0;
    self[weapon1] = 0;
    self[weapon2] = 0;
    self[myspeed] = 4 + random(2);
    self[myspeed_original] = self[myspeed];
    // Starts at half of myspeed, left or right with about even odds: a myspeed of 5 gives -2.5 or
    // 2.5.
    self[hspeed] = (random(10) > 5) ? -self[myspeed] * 0.5 : self[myspeed] * 0.5;
    if (self[object_index] != bffroach) return;
    // The weapon slots need their 0 defaults before this call, as a slot with no matching marker
    // is left untouched. With both the rifle and long markers present, weapon2 ends as "long" and
    // the engage distance as 550.
    Boss_ReadMarkers(MofoMarkers);
    instance_create(self[x], self[y], bffroach_arm_big);
    instance_create(self[x], self[y], bffroach_arm_small);
    self[alarm][0] = 1;
}

HNL_EVENT(hnl_Object_bffroach_Alarm_0) {
    if (!Boss_BindArm(stuckid, bffroach_arm_big)) {
        instance_destroy();
        return;
    }
    if (!Boss_BindArm(stuckid2, bffroach_arm_small)) instance_destroy();
}

HNL_EVENT(hnl_Object_bffroach_Step_0) {
    event_inherited();
    if (self[headless] == 1) {
        self[seeyou] = 1;
        // From the 50 hp set at head loss, one sixth per step lasts 300 steps, or ten seconds at
        // 30 steps a second; further damage shortens it.
        self[hp] -= 0.166666666666667;
        if (self[hp] < 0.05) {
            Boss_ReleaseArm(stuckid);
            self[hsp] = 0;
            self[vsp] = 0;
            self[die_headless] = 1;
            return;
        }
        if (random(100) > 10) {
            int n = Value(random(2)).Int();
            for (int i = 0; i < n; ++i) {
                self[ID] = instance_create(self[x], self[y] - 25, blood_particle_green);
                with (of(self[ID])) {
                    // Drawing dir in its own statement fixes the order of the random calls, since
                    // C++ leaves the evaluation order of arguments open.
                    Value dir = 85 + random(10);
                    motion_set(dir, 6 + random(12));
                }
            }
        }
    }
    // Tested after the bleeding, so a held boss still loses blood and can die.
    if (self[hold] == 1) {
        self[hsp] = 0;
        self[vsp] = 0;
        return;
    }
    scr_ai_froach();
    if (self[seeyou] == 1) self[aggro] = 1;
    self[image_speed] = 2;
}

HNL_EVENT(hnl_Object_bffroach_Step_2) {
    if (!instance_exists(guy)) return;
    Boss_ResearchOnHover();
    if (self[lose_head] == 1) {
        // -1 marks the loss as handled, so the head is not thrown again in the next step.
        self[lose_head] = -1;
        self[headless] = 1;
        // With hp already gone there is no headless flight: the next Step finds hp below 0.05 and
        // raises die_headless.
        if (self[hp] > 0.05) {
            self[hp] = 50;
            self[sprite_index] = spr_bffroach_fly_headless;
            self[ID] = instance_create(self[x], self[y] - 40, bffroach_pieces);
            with (of(self[ID])) {
                Value dir = 85 + random(10);
                motion_set(dir, 10 + random(6));
                self[image_speed] = 0;
                self[image_index] = 0;
            }
        }
    }
    // One death runs at most, with die_normal ahead of the others. The arms are let go first,
    // while the boss's slots can still be read.
    if (self[die_normal] == 1) {
        Mofo_ReleaseArms();
        scr_die_normal(spr_bffroach_die, 25, 0, 0, bffroach_pieces);
    } else if (self[die_headless] == 1) {
        Mofo_ReleaseArms();
        scr_die_headless(spr_bffroach_die_headless, 25, 0, 0, bffroach_pieces);
    } else if (self[die_splosion] == 1) {
        Mofo_ReleaseArms();
        scr_die_splosion(bffroach_pieces);
    }
}

HNL_EVENT(hnl_Object_bffroach_Collision_153) {
    if (self[cant_find_path] != 1) return;
    self[x] = self[xprevious];
    self[y] = self[yprevious];
    self[hspeed] = -self[hspeed];
    self[vspeed] = -self[vspeed];
}

HNL_EVENT(hnl_Object_bffroach_Collision_39) {
    // After a turn marker_counter holds one second's worth of steps, and contact is ignored until
    // it is back at 0, so the boss does not flip to and fro on one spot.
    if (self[cant_find_path] != 1 || self[marker_counter] != 0) return;
    self[x] = self[xprevious];
    self[y] = self[yprevious];
    self[hspeed] = -self[hspeed];
    self[marker_counter] = global[room_speed];
}

HNL_EVENT(hnl_Object_bffroach_pieces_Create_0) {
    event_inherited();
    self[image_speed] = 0;
    self[image_index] = 0;
    self[color] = "green";
}

}  // namespace hnl
