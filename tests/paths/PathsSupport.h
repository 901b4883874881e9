// Shared by the path and planning tests: the fixture game loaded with the
// path reader, the path and motion built-ins registered, an empty room to
// make instances in, box sprites, and calling built-ins by name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tests/support/GameFixture.h"

class CObjectInstance;

enum PathsObject : int32_t { OBJ_WALL = 0, OBJ_MOVER = 1, OBJ_BLOCK = 2 };

class PathsFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterChunkReaders() override;

    // Calls a built-in by name with real arguments; answers the real of its
    // result (a text result is kept in `lastText`).
    double Call(const char* name, std::initializer_list<double> args, CObjectInstance* self = nullptr);
    // An instance with a box sprite of w x h at (x, y).
    CObjectInstance* Make(int32_t object, float x, float y, int32_t w = 16, int32_t h = 16);
    // The text of the last error report ("" when none).
    static std::string LastError();

    std::string lastText;
};
