/*
 * Holds fixed tables for the light map and picks the vision mode row that fits the worn helmet and
 * the two hud switches. The lookup walks its private table from the top and hands back a reference
 * to a static row, so nothing is copied. The silhouette and entrance tables are plain data,
 * exported with their lengths for callers to loop over.
 */
#include "Game/lighting/LightingTables.h"

namespace hnl {

namespace {
// Tested in order; the first that holds applies. A night-vision or
// heat-vision helmet with its switch off falls through to the plain row.
const VisionMode VISION_MODES[] = {
    {"cwraith_helmet", &night_vision, 10, c_white, c_white, 0, 0.2, 1, 1},
    {"sgol_helmet", &heat_vision, 10, c_white, 4235519, 0, 0.55, 1, 1},
    {"wraith_helmet", nullptr, 2, c_white, -1, 74, 0.2, 0.25, 0},
    {"rwraith_helmet", nullptr, 2, 16711680, -1, 157, 0.35, 1, 1},
    {"mwraith_helmet", nullptr, 2, 65535, -1, 28, 0.35, 1, 1},
    {nullptr, nullptr, 2, c_white, c_white, 0, -1, 0.25, 0},
};
}  // namespace

// With "sgol_helmet" and heatVision 0, the second row matches by name but is skipped, no later
// name fits, and the last row answers with times 2 and fillAlpha -1.
const VisionMode& Lighting_VisionMode(const Value& helmet, const Value& nightVision, const Value& heatVision) {
    for (const VisionMode& mode : VISION_MODES) {
        // The null name marks the catch-all row, so it must stay last: rows after it would never
        // be reached. Testing it first also keeps the null pointer out of the comparison below.
        if (!mode.helmet) return mode;
        if (!(helmet == mode.helmet)) continue;
        // Switches are recognised by address, so a row naming some other Var would pass without
        // its switch being tested.
        if (mode.vision == &night_vision && !(nightVision == 1)) continue;
        if (mode.vision == &heat_vision && !(heatVision == 1)) continue;
        return mode;
    }
    // The catch-all row already ends the loop; this gives the same row, index 5 of 6.
    return VISION_MODES[sizeof VISION_MODES / sizeof VISION_MODES[0] - 1];
}

// In drawing order. An object reached by two passes (a child that is also a
// pass object) is drawn by both.
const SilhouettePass LIGHTING_SILHOUETTES[] = {
    {&enemy_generic, SilhouetteTest::Enemy, true, false},
    {&barrel, SilhouetteTest::None, false, false},
    {&lever, SilhouetteTest::None, false, false},
    {&casing_generic, SilhouetteTest::None, true, true},
    {&chest, SilhouetteTest::None, false, false},
    {&fake_boobs, SilhouetteTest::None, false, false},
    {&turret, SilhouetteTest::None, false, false},
    {&mushroom_generic, SilhouetteTest::None, false, false},
    {&droppable_generic, SilhouetteTest::NotHealthFountain, false, false},
    {&droppable_dynamic, SilhouetteTest::None, false, false},
    {&tossable_generic, SilhouetteTest::Tossable, false, false},
    {&vase_generic, SilhouetteTest::None, false, false},
    {&die_generic, SilhouetteTest::None, true, true},
    {&limb_generic, SilhouetteTest::None, true, true},
    {&character_generic, SilhouetteTest::None, true, false},
    {&arm, SilhouetteTest::None, true, false},
    {&roach_arm, SilhouetteTest::None, true, false},
    {&aroach_arm_big, SilhouetteTest::None, true, false},
    {&aroach_arm_small, SilhouetteTest::None, true, false},
    {&gol_arm, SilhouetteTest::None, true, false},
    {&shawroach_arm, SilhouetteTest::None, true, false},
};
// Counted here because the header declares the array without a size, so sizeof cannot measure it
// elsewhere.
const int LIGHTING_SILHOUETTE_COUNT = sizeof LIGHTING_SILHOUETTES / sizeof LIGHTING_SILHOUETTES[0];

const Object* const LIGHTING_ENTRANCES[] = {
    &spawn_right,     &spawn_left,     &spawn_top,        &spawn_bottom,      &spawn_alt_right,
    &spawn_alt_left,  &spawn_alt_top,  &spawn_alt_bottom, &spawn_alt_bottom2, &spawn_alt_top2,
};
const int LIGHTING_ENTRANCE_COUNT = sizeof LIGHTING_ENTRANCES / sizeof LIGHTING_ENTRANCES[0];

}  // namespace hnl
