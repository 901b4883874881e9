// The dispatch fixture (tests/dispatch/fixture): its objects by index and
// its events, which log what ran, with the step it ran in.
#pragma once

#include <cstdint>

#include "tests/support/GameFixture.h"

enum DispatchObject : int32_t {
    OBJ_ALARM = 0,
    OBJ_IDLE = 1,
    OBJ_TIMED = 2,
    OBJ_SPAWNER = 3,
    OBJ_SPAWNED = 4,
    OBJ_PARENT = 5,
    OBJ_CHILD = 6,
    OBJ_HITTER = 7,
    OBJ_WALL = 8,
    OBJ_MOVER = 9,
    OBJ_SELF = 10,
    OBJ_MOUSE_A = 11,
    OBJ_MOUSE_B = 12,
    OBJ_OUTSIDE = 13,
    OBJ_KEYS = 14,
};

const EventFunctionMap& DispatchGameFunctions();
// The spawner's next Step creates an obj_spawned.
extern bool DispatchSpawn;

// Loads the fixture into an empty 200 x 100 room with the event lists built;
// the sprite table is emptied before and after.
class DispatchFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sprite of one w x h frame, its box the whole frame, origin 0, 0.
    static int32_t BoxSprite(int32_t w, int32_t h, bool precise = false);
    static CObjectInstance* Make(int32_t object, float x, float y, int32_t sprite = -1);
    static void Steps(int n);
};
