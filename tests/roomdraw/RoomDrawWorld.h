// Shared by the room-drawing tests: the fixture game (sprites, backgrounds,
// a drawer object whose Draw and Draw GUI events log what the drawing shows
// them) loaded on the null device or on the OpenGL device of a window.
#pragma once

#include <string>

#include "tests/support/GameFixture.h"

struct PlatformWindow;

enum RoomDrawObject : int32_t { OBJ_RED = 0, OBJ_GREEN = 1, OBJ_DRAWER = 2, OBJ_FOLLOW = 3 };
enum RoomDrawRoom : int32_t { RM_PLAIN = 0, RM_VIEWS = 1 };

class RoomDrawWorld : public GameFixture {
protected:
    static void SetUpTestSuite();
    void TearDown() override;
    void RegisterChunkReaders() override;

    // The display of a 64 x 48 game on the null device, or on a real window's
    // OpenGL device with the frame begun; then the fixture game.
    void StartNull();
    void StartWindow();

    PlatformWindow* window = nullptr;

private:
    void LoadFixture();
};
