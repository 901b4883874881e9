// The roach shaman's healing dance. scr_check_buff decides to dance (for
// its own sake, or for a hurt ally near it), scr_trip_buff starts the dance,
// and scr_get_buff, run first in every enemy's step, heals an enemy that
// stands in an aura and tints it purple.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The allies that can move the shaman to dance, in the order examined.
enum class Admission { NotShaman, ExactObject, Always };

struct Ally {
    const Object* kind;
    Admission admission;
    bool repairFirst;  // the roaches' hp_max is repaired before admission
    double repair;     // hp_max given to an ally whose hp_max is below 1
};

const Ally kAllies[] = {
    {&roach, Admission::NotShaman, true, 100},   {&froach, Admission::ExactObject, false, 100},
    {&aroach, Admission::ExactObject, false, 625}, {&gol, Admission::Always, false, 100},
    {&hunchback, Admission::Always, false, 100},
};

void Repair(const Value& ally, double value) {
    if (of(ally)[hp_max] < 1) of(ally)[hp_max] = value;
}

bool Admitted(const Ally& row, const Value& ally) {
    switch (row.admission) {
        case Admission::NotShaman:
            return of(ally)[object_index] != shawroach;
        case Admission::ExactObject:
            return of(ally)[object_index] == *row.kind;
        case Admission::Always:
            return true;
    }
    return false;
}

bool InNeed() {
    Value r = self[hp] / self[hp_max];
    Value d = point_distance(self[x], self[y], guy[x], guy[y]);
    bool safe = d > self[engage_distance] / 2 || collision_line(self[x], self[y], guy[x], guy[y], block, true, true);
    return (r < 0.75 && safe) || r < 0.4;
}

}  // namespace

HNL_SCRIPT_BODY(scr_check_buff) {
    if (self[time_since_buffed] < self[time_since_buffed_min]) return nothing;
    if (!instance_exists(guy)) return nothing;
    if (InNeed()) {
        if (self[headless] == 0) scr_trip_buff();
        return nothing;
    }
    for (const Ally& row : kAllies) {
        if (!instance_exists(*row.kind)) continue;
        self[ID] = instance_nearest(self[x], self[y], *row.kind);
        Value ally = self[ID];
        if (row.repairFirst) Repair(ally, row.repair);
        if (!Admitted(row, ally)) continue;
        if (!row.repairFirst) Repair(ally, row.repair);
        if (point_distance(self[x], self[y], of(ally)[x], of(ally)[y]) < 400 &&
            of(ally)[hp_max] - of(ally)[hp] > 10 && self[headless] == 0)
            scr_trip_buff();
    }
    return nothing;
}

// The dance lasts one brain step more than the dance sprite has frames.
HNL_SCRIPT_BODY(scr_trip_buff) {
    if (string(self[animation_type]) == "buff") return nothing;
    self[animation_type] = "buff";
    self[sprite_index] = spr_shawroach_dance;
    self[image_speed] = 1;
    self[animation_timer] = self[image_number];
    return nothing;
}

// Overlapping auras heal no more than one does.
HNL_SCRIPT_BODY(scr_get_buff) {
    if (place_meeting(self[x], self[y], shawroach_buff) && self[hp] < self[hp_max]) {
        self[hp] += self[object_index] == shawroach ? 8 : 5;
        if (self[hp] > self[hp_max]) self[hp] = self[hp_max];
        self[image_blend] = 8388736;
        instance_create(self[x], self[y], being_buffed);
    } else {
        self[image_blend] = c_white;
    }
    return nothing;
}

}  // namespace hnl
