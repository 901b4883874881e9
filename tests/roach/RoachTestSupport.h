// What the roaches' and hunchbacks' tests share on top of the enemy test
// game: running one event of an enemy (with another instance as `other`),
// and the corpse a death left.
#pragma once

#include "tests/support/EnemyFixture.h"

class RoachFixture : public EnemyFixture {
protected:
    void PerformWith(CObjectInstance* self, CObjectInstance* other, double type, double number) {
        hnl::Frame frame(self, other);
        hnl::event_perform(type, number);
    }
    void BeginStep(CObjectInstance* enemy) { Perform(enemy, hnl::ev_step, hnl::ev_step_begin); }
    void StepOf(CObjectInstance* enemy) { Perform(enemy, hnl::ev_step, hnl::ev_step_normal); }
    void EndStep(CObjectInstance* enemy) { Perform(enemy, hnl::ev_step, hnl::ev_step_end); }
    bool Dead(CObjectInstance* enemy) { return ObjectOf(enemy) == hnl::useless_placeholder.index; }
    // The newest corpse, or null.
    CObjectInstance* Corpse() {
        std::vector<CObjectInstance*> all = Instances(hnl::die_generic);
        return all.empty() ? nullptr : all.back();
    }
};
