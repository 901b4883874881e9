// The events of the object fixture (tests/objects/fixture), written in the
// game-code interface. Each logs what it is and where it was found.
#pragma once

#include "tests/support/GameFixture.h"

const EventFunctionMap& ObjectsGameFunctions();

// Object indexes of the fixture.
enum FixtureObject : int32_t {
    OBJ_GRAND = 0,
    OBJ_PARENT = 1,
    OBJ_CHILD = 2,
    OBJ_HITTER = 3,
    OBJ_TPARENT = 4,
    OBJ_TCHILD = 5,
    OBJ_NESTER = 6,
    OBJ_DESTROYER = 7,
    OBJ_KEYS = 8,
    OBJ_CHANGE_A = 9,
    OBJ_CHANGE_B = 10,
    OBJ_INHERIT = 11,
    OBJ_GREAT = 12,
    OBJ_PHYS = 13,
};

// How deep the nester's user event goes before it stops calling itself.
extern int NesterLimit;
extern int NesterDeepest;
// Set by the destroyer's Destroy event: destroy itself again from inside.
extern bool DestroyAgain;
