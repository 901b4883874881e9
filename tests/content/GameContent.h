// The game's own container, loaded as the runner loads it, for the tests of
// its content.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "Files/Background/Background_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/support/GameFixture.h"

// What the design states of a sprite; N where it leaves a fact open.
constexpr int32_t N = INT32_MIN;

// A table row that may stop early: the box defaults to N, so leaving it out checks nothing of it.
// The five numbers before it have no default, so in a braced row an omitted one becomes 0 and is
// checked: {"a", 8, 6} demands origin 0,0 and 0 frames. Write N for each one left open.
struct SpriteFact {
    const char* name;
    int32_t w, h, x, y, frames;
    // A shorter braced list fills up with 0, not N: {2, 1} also states right 0 and bottom 0.
    int32_t box[4] = {N, N, N, N};  // left, top, right, bottom
};

class GameContent : public GameFixture {
protected:
    void RegisterChunkReaders() override {
        Sprite_RegisterChunkReader();
        Background_RegisterChunkReader();
        Font_InstallChunkReader();
        Sound_RegisterModule();
    }
    void SetUp() override {
        Sprite_Init();
        Background_Init();
        std::string error;
        // A failed load skips the test's body, but TearDown still runs after it.
        ASSERT_TRUE(LoadGame(ReadFileBytes(GAME_CONTAINER), GAME_FUNCTIONS, {}, &error)) << error;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Sprite_Shutdown();
        Background_Shutdown();
        Font_Shutdown();
    }
    // A negative index means no object; "?" marks one that names no existing object, so a
    // comparison fails with readable text and Object_GetName is not asked for it.
    static std::string ObjectName(int32_t index) {
        return index < 0 ? "none" : Object_Exists(index) ? Object_GetName(index) : "?";
    }
    static std::string SpriteName(int32_t index) {
        return index < 0 ? "none" : Sprite_Exists(index) ? Sprite_GetName(index) : "?";
    }
    // The container's sprite holds every fact stated of it.
    static void ExpectSpriteFact(const SpriteFact& fact) {
        SCOPED_TRACE(fact.name);
        int32_t index = Sprite_Find(fact.name);
        // Ends this helper only, before Sprite_Get sees a negative index; the calling test goes on
        // to its next fact.
        ASSERT_GE(index, 0);
        const CSprite* s = Sprite_Get(index);
        // Expects rather than asserts, so one run reports every fact that differs.
        auto check = [](int32_t stated, int32_t held, const char* what) {
            if (stated != N) {
                EXPECT_EQ(held, stated) << what;
            }
        };
        check(fact.w, s->width, "width");
        check(fact.h, s->height, "height");
        check(fact.x, s->xOrigin, "x origin");
        check(fact.y, s->yOrigin, "y origin");
        check(fact.frames, s->frameCount, "frames");
        check(fact.box[0], s->box.left, "box left");
        check(fact.box[1], s->box.top, "box top");
        check(fact.box[2], s->box.right, "box right");
        check(fact.box[3], s->box.bottom, "box bottom");
    }
};
