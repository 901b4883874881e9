// The game's own container, loaded as the runner loads it, for the tests of
// its content.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Files/Background/Background_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/support/GameFixture.h"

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
        ASSERT_TRUE(LoadGame(ReadFileBytes(GAME_CONTAINER), GAME_FUNCTIONS, {}, &error)) << error;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Sprite_Shutdown();
        Background_Shutdown();
        Font_Shutdown();
    }
    static std::string ObjectName(int32_t index) {
        return index < 0 ? "none" : Object_Exists(index) ? Object_GetName(index) : "?";
    }
    static std::string SpriteName(int32_t index) {
        return index < 0 ? "none" : Sprite_Exists(index) ? Sprite_GetName(index) : "?";
    }
};
