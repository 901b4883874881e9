// What the gol ranger and the gol grenadier share: the body's step (physics,
// facing, walk, brain and the roll) and end step (research and the three
// deaths), and the Create of every gol and wraith arm.
#pragma once

#include "HNL_Names.h"

namespace hnl {

struct GolKind {
    const Object* arm;
    const Object* pieces;
    const Resource* walk;
    const Resource* roll;
    const Resource* die;
    const Resource* headshot;
};

// The weapon and its engage distance the marker beneath gives.
struct GolMarker {
    const Object* marker;
    const char* weapon;
    double engage;
};

// Tests each marker under the spawn point in order, the last match winning.
template <size_t N>
void Gol_WeaponFromMarkers(const GolMarker (&markers)[N]) {
    for (const GolMarker& row : markers) {
        if (!place_meeting(self[x], self[y], *row.marker)) continue;
        self[engage_distance] = row.engage;
        self[weapon] = row.weapon;
    }
}

// Alarm 0: binds the arm standing on the body, or ends a body without one.
void Gol_BindArm(const Object& arm);

void Gol_BodyStep(const GolKind& kind);
// `before_death` runs first in each death branch (the grenadier silences its
// charge there).
void Gol_BodyEndStep(const GolKind& kind, void (*before_death)());

// The Create of a gol or wraith arm held by `holder` (the sniper's arm has
// its own).
void Gol_ArmCreate(const Object& holder);

}  // namespace hnl
