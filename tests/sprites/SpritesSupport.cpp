/*
 * Gives the sprite and background tests a clean world and takes it down again. SetUp empties the
 * tables and makes scratch areas; a test may then load the fixture container, write PNG files or
 * build sprites from pixel words. TearDown drains the downloads before it resets the runtime,
 * because finished requests carry clean-up calls of their own.
 */
#include "tests/sprites/SpritesSupport.h"

#include <chrono>
#include <thread>

#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Runner/Runner_Load.h"
#include "Linux/SystemM.h"

void SpriteWorld::SetUp() {
    TextureTest::SetUp();
    Sprite_Init();
    Background_Init();
    // Readers left from another test would otherwise take part in this test's load.
    Form_ClearChunkReaders();
    areas = std::make_unique<ScratchAreas>();
    area = areas->save;
}

void SpriteWorld::TearDown() {
    // Downloads a test left in flight end here, and what the sprite and
    // background tables gave their requests is freed by their clean-up.
    for (int i = 0; i < 1000 && LoadSave_HttpRunning() > 0; i++) {
        LoadSave_HttpPoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    while (HTTP_REQ_CONTEXT* request = AsyncRequest_TakeFinished()) {
        // The clean-up gets the request itself, so it has to run before the delete.
        if (request->cleanup) request->cleanup(request);
        delete request;
    }
    LoadSave_HttpShutdown();
    Runtime_Reset();
    TexturePages_SetCreator(nullptr);
    areas.reset();
    TextureTest::TearDown();
}

bool SpriteWorld::LoadPictures(std::string* log) {
    Textures_InstallPageCreator();
    Sprite_RegisterChunkReader();
    Background_RegisterChunkReader();
    // Static, so the file is read once and the bytes stay valid after this function returns.
    static const std::vector<uint8_t> container = ReadFileBytes(PICTURES_CONTAINER);
    testing::internal::CaptureStdout();
    bool ok = RunnerLoadGame_FromMemory(container.data(), static_cast<uint32_t>(container.size()), "p.hgd") &&
              Form_PreLoad() && LoadGameData();
    std::string output = testing::internal::GetCapturedStdout();
    if (log) *log = output;
    return ok;
}

void SpriteWorld::SavePicture(const std::string& name, int32_t width, int32_t height,
                              const std::vector<uint32_t>& words) {
    std::vector<uint8_t> rgba;
    // Reorders each word into the bytes red, green, blue, alpha: 0xFFFF0000 becomes FF 00 00 FF.
    for (uint32_t word : words) {
        rgba.push_back(static_cast<uint8_t>(word >> 16));
        rgba.push_back(static_cast<uint8_t>(word >> 8));
        rgba.push_back(static_cast<uint8_t>(word));
        rgba.push_back(static_cast<uint8_t>(word >> 24));
    }
    ASSERT_TRUE(Image_SavePNG(name.c_str(), rgba.data(), width, height));
}

CSprite* MakeSprite(int32_t width, int32_t height, const std::vector<std::vector<uint32_t>>& frames, bool precise) {
    // The frames side by side, loaded as a strip that keeps its alpha.
    auto count = static_cast<int32_t>(frames.size());
    std::vector<uint32_t> strip(static_cast<size_t>(width) * count * height);
    for (int32_t f = 0; f < count; f++)
        for (int32_t y = 0; y < height; y++)
            for (int32_t x = 0; x < width; x++)
                strip[static_cast<size_t>(y) * width * count + f * width + x] = frames[f][y * width + x];
    // The table holds the sprite; callers do not delete the pointer.
    CSprite* sprite = Sprite_Get(Sprite_AddEmpty());
    sprite->LoadFromBitmapData(strip.data(), width * count, height, count, precise, true, false, 0, 0, true);
    return sprite;
}
