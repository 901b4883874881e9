// Textures drawn by the OpenGL device under Xvfb, the screen saved as PNG
// files and pixels read back.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Runner/Runner_Pages.h"
#include "Files/Variable/Value.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"
#include "tests/textures/TexturesSupport.h"

namespace {

class TextureRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override {
        Graphics_ResetForTest();
        areas = std::make_unique<ScratchAreas>();
        area = areas->save;
        window = DisplayM_CreateWindow(32, 16, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
        GR_SetGameSize(32, 16);
        ASSERT_TRUE(GR_D3D_Init(window, 32, 16, 0));
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        GR_ShowWindowOnce();
        ASSERT_TRUE(GR_D3D_StartFrame());
        Texture_SetInterpolation(false);
        Draw_SetBlendMode(BM_NORMAL);
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
    }

    void TearDown() override {
        Texture_FreeAll();
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
        areas.reset();
    }

    uint32_t ScreenPixel(int x, int y) {
        uint8_t* pixels = GR_ReadScreenPixels(32, 16, x, y, 1, 1);
        EXPECT_NE(pixels, nullptr);
        uint32_t word = 0;
        if (pixels) std::memcpy(&word, pixels, 4);
        Memory_Free(pixels);
        return word;
    }

    // A red block at columns 0..9, rows 0..7 on black.
    void DrawRedBlock() {
        auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 24, 6));
        const float corners[6][2] = {{0, 0}, {10, 0}, {10, 8}, {10, 8}, {0, 8}, {0, 0}};
        for (int i = 0; i < 6; i++) v[i] = {corners[i][0], corners[i][1], 0, 0xFFFF0000u, 0, 0};
    }

    ScriptValue Text(const char* text) {
        ScriptValue value{};
        value.kind = VALUE_STRING;
        value.text = const_cast<char*>(text);
        return value;
    }
    ScriptValue Real(double real) {
        ScriptValue value{};
        value.real = real;
        return value;
    }

    PlatformWindow* window = nullptr;
    std::unique_ptr<ScratchAreas> areas;
    std::string area;
};

TEST_F(TextureRenderTest, APageEntryDrawsThePicturesPixels) {
    // A 4 x 2 picture made by ImageMagick, drawn twice its size at (2, 3).
    std::string file = area + "picture.png";
    ASSERT_EQ(RunProgram({"convert", "-size", "4x2", "xc:#ff0000", "-fill", "#00ff00", "-draw", "point 1,0", "-fill",
                          "#0000ff", "-draw", "point 2,1", "-fill", "#ffffff", "-draw", "point 3,1", "PNG32:" + file}),
              0);
    std::vector<uint8_t> png = ReadFileBytes(file);
    int32_t slot = Texture_CreateFromData(png.data(), static_cast<uint32_t>(png.size()));
    ASSERT_TRUE(Texture_Exists(slot));
    ASSERT_EQ(Texture_GetSlot(slot)->width, 4);
    TPageEntry entry{0, 0, 4, 2, 0, 0, 4, 2, 4, 2, static_cast<int16_t>(slot)};
    ASSERT_TRUE(GR_TPE_DrawExt(&entry, 0, 0, 2, 3, 2, 2, 0, 0xFFFFFF, 1));
    const uint32_t expected[2][4] = {{0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u},
                                     {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFFFFFFFFu}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++)
            for (int dy = 0; dy < 2; dy++)
                for (int dx = 0; dx < 2; dx++)
                    EXPECT_EQ(ScreenPixel(2 + 2 * x + dx, 3 + 2 * y + dy), expected[y][x]) << x << "," << y;
    EXPECT_EQ(ScreenPixel(1, 3), 0xFF000000u);
    EXPECT_EQ(ScreenPixel(10, 3), 0xFF000000u);
}

// A quad of a page entry without alpha is left out only under blends that
// leave every pixel as drawing it leaves them; under the others it is drawn.
TEST_F(TextureRenderTest, AQuadWithoutAlphaIsLeftOutOnlyWhereDrawingItChangesNothing) {
    std::string file = area + "picture.png";
    ASSERT_EQ(RunProgram({"convert", "-size", "4x2", "xc:#ff8040", "-fill", "#00ff00", "-draw", "point 1,0",
                          "PNG32:" + file}),
              0);
    std::vector<uint8_t> png = ReadFileBytes(file);
    int32_t slot = Texture_CreateFromData(png.data(), static_cast<uint32_t>(png.size()));
    ASSERT_TRUE(Texture_Exists(slot));
    TPageEntry entry{0, 0, 4, 2, 0, 0, 4, 2, 4, 2, static_cast<int16_t>(slot)};
    ASSERT_TRUE(GR_Display.caps.unseenQuadsLeftOut);
    auto screen = [&] {
        uint8_t* pixels = GR_ReadScreenPixels(32, 16, 0, 0, 32, 16);
        std::vector<uint8_t> copy(pixels, pixels + 32 * 16 * 4);
        Memory_Free(pixels);
        return copy;
    };
    // A red block with a half-transparent white one over part of it, on black.
    auto background = [&] {
        Draw_SetBlendMode(BM_NORMAL);
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
        DrawRedBlock();
        Quad(nullptr, 4, 2, 20, 12, 0x80FFFFFFu);
    };
    struct Case {
        const char* name;
        int32_t mode;                      // a blend mode, or -1 for the factors
        uint32_t source, destination;
        bool leftOut;
        bool textureBlending = true;
    };
    const Case cases[] = {
        {"normal", BM_NORMAL, 0, 0, true},
        {"additive", BM_ADD, 0, 0, true},
        {"max", BM_MAX, 0, 0, false},
        {"subtractive", BM_SUBTRACT, 0, 0, false},
        {"zero, one", -1, DBLEND_ZERO, DBLEND_ONE, true},
        {"source alpha, one", -1, DBLEND_SRCALPHA, DBLEND_ONE, true},
        {"one, one minus source alpha", -1, DBLEND_ONE, DBLEND_INVSRCALPHA, false},
        {"source alpha, source colour", -1, DBLEND_SRCALPHA, DBLEND_SRCCOLOR, false},
        // The texture's own alpha is blended: the quad shows.
        {"normal, texture blending off", BM_NORMAL, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> drawn[2];
        for (bool leaveOut : {false, true}) {
            GR_Display.caps.unseenQuadsLeftOut = leaveOut;
            background();
            Batch_Flush();
            if (c.mode >= 0)
                Draw_SetBlendMode(c.mode);
            else
                Draw_SetBlendModeExt(c.source, c.destination);
            Texture_SetBlending(c.textureBlending);
            ForgetVertices();
            ASSERT_TRUE(GR_TPE_DrawExt(&entry, 0, 0, 2, 3, 4, 4, 0.3f, 0xFFFFFF, 0));
            EXPECT_EQ(BatchVertices().empty(), leaveOut && c.leftOut);
            drawn[leaveOut] = screen();
            Texture_SetBlending(true);
        }
        EXPECT_EQ(drawn[true], drawn[false]);
        if (c.leftOut) {
            // Drawn for real, the quad left the pixels as they were.
            background();
            EXPECT_EQ(screen(), drawn[false]);
        }
    }
    GR_Display.caps.unseenQuadsLeftOut = true;
    Draw_SetBlendMode(BM_NORMAL);
}

// A lock that discards a level's contents hands out memory that the device
// lets go once the level is sent; a later lock that keeps contents finds
// the level as it was sent (read back from the texture), partial locks
// included, and a level never sent is clear.
TEST_F(TextureRenderTest, LevelsSentByDiscardingLocksAreReadBackByLaterLocks) {
    DeviceTexture* texture = nullptr;
    ASSERT_TRUE(Device_Succeeded(GR_Device->CreateTexture(4, 2, 1, 0, DFMT_A8R8G8B8, DPOOL_MANAGED, &texture)));
    DeviceLockedRect locked;
    ASSERT_TRUE(Device_Succeeded(texture->LockRect(0, &locked, nullptr, 0)));
    EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[7], 0u) << "a level never sent is clear";
    texture->UnlockRect(0);
    ASSERT_TRUE(Device_Succeeded(texture->LockRect(0, &locked, nullptr, DLOCK_DISCARD)));
    for (uint32_t row = 0; row < 2; row++)
        for (uint32_t x = 0; x < 4; x++)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + row * locked.pitch)[x] =
                0xFF000000u | (row * 4 + x);
    texture->UnlockRect(0);
    DeviceRect part{1, 1, 3, 2};
    ASSERT_TRUE(Device_Succeeded(texture->LockRect(0, &locked, &part, 0)));
    auto* inPart = static_cast<uint32_t*>(locked.bits);
    EXPECT_EQ(inPart[0], 0xFF000005u);
    EXPECT_EQ(inPart[1], 0xFF000006u);
    inPart[0] = 0xFF0000FFu;
    texture->UnlockRect(0);
    ASSERT_TRUE(Device_Succeeded(texture->LockRect(0, &locked, nullptr, DLOCK_READONLY)));
    const auto* at = static_cast<const uint32_t*>(locked.bits);
    EXPECT_EQ(at[0], 0xFF000000u);
    EXPECT_EQ(at[3], 0xFF000003u);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) + locked.pitch)[1],
              0xFF0000FFu)
        << "the partial lock's change was sent";
    texture->UnlockRect(0);
    texture->Release();
}

TEST_F(TextureRenderTest, ScreenSavesArePNGFilesOfTheScreen) {
    DrawRedBlock();
    ScriptValue args[5] = {Text("shots/screen.png")};
    ScriptValue result{};
    F_ScreenSave(&result, nullptr, nullptr, 1, args);
    std::string file = area + "shots/screen.png";
    std::string described;
    ASSERT_EQ(RunProgram({"identify", "-format", "%w %h", file}, &described), 0);
    EXPECT_EQ(described, "32 16");
    std::vector<uint8_t> pixels = MagickPixels(file);
    ASSERT_EQ(pixels.size(), 32u * 16 * 4);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    size_t outside = (8 * 32 + 12) * 4;
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + outside, pixels.begin() + outside + 4),
              (std::vector<uint8_t>{0, 0, 0, 255}));

    // A part that starts left of the window keeps what lies inside it.
    ScriptValue part[5] = {Text("part.png"), Real(-10), Real(2), Real(30), Real(4)};
    F_ScreenSavePart(&result, nullptr, nullptr, 5, part);
    ASSERT_EQ(RunProgram({"identify", "-format", "%w %h", area + "part.png"}, &described), 0);
    EXPECT_EQ(described, "20 4");
    pixels = MagickPixels(area + "part.png");
    EXPECT_EQ(pixels[9 * 4], 255);  // column 9 is still red
    EXPECT_EQ(pixels[10 * 4], 0);   // column 10 is not

    // Wholly outside: nothing is saved and nothing reported.
    ScriptValue outsideArgs[5] = {Text("none.png"), Real(40), Real(0), Real(10), Real(10)};
    testing::internal::CaptureStdout();
    F_ScreenSavePart(&result, nullptr, nullptr, 5, outsideArgs);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("ERROR"), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(area + "none.png").empty());

    // A game larger than the screen target saves what the target holds: the
    // picture is the size read back, never rows past the pixels read.
    GR_SetGameSize(64, 40);
    ScriptValue large[1] = {Text("large.png")};
    F_ScreenSave(&result, nullptr, nullptr, 1, large);
    ASSERT_EQ(RunProgram({"identify", "-format", "%w %h", area + "large.png"}, &described), 0);
    EXPECT_EQ(described, "32 16");
    ScriptValue largePart[5] = {Text("large_part.png"), Real(20), Real(10), Real(30), Real(20)};
    F_ScreenSavePart(&result, nullptr, nullptr, 5, largePart);
    ASSERT_EQ(RunProgram({"identify", "-format", "%w %h", area + "large_part.png"}, &described), 0);
    EXPECT_EQ(described, "12 6");
    GR_SetGameSize(32, 16);

    // An empty name is reported and saves nothing.
    ScriptValue empty[1] = {Text("")};
    testing::internal::CaptureStdout();
    F_ScreenSave(&result, nullptr, nullptr, 1, empty);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Trying to save screen to empty image file name."),
              std::string::npos);
    Error_Reset();
}

TEST_F(TextureRenderTest, AHugeRoomShownWholePaintsEachPixelWithTheTexelAtItsCentre) {
    // A room 60,000 tall squeezed onto the 32 x 16 screen, tiled with a 4 x 4
    // picture of four coloured rows: some 940 tiles share each pixel row, far
    // thinner than a pixel. Every pixel is painted, with the picture's row
    // that lies under the pixel's centre.
    std::string file = area + "rows.png";
    ASSERT_EQ(RunProgram({"convert", "-size", "4x4", "xc:#ff0000", "-fill", "#00ff00", "-draw", "rectangle 0,1 3,1",
                          "-fill", "#0000ff", "-draw", "rectangle 0,2 3,2", "-fill", "#ffffff", "-draw",
                          "rectangle 0,3 3,3", "PNG32:" + file}),
              0);
    std::vector<uint8_t> png = ReadFileBytes(file);
    int32_t slot = Texture_CreateFromData(png.data(), static_cast<uint32_t>(png.size()));
    ASSERT_TRUE(Texture_Exists(slot));
    const uint32_t rowColours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    struct Case {
        double roomHeight;
        double tileTop;  // where a tile starts: the tiles are drawn from y 1
    };
    for (const Case& test : {Case{60000, 1}, Case{60016, 1}}) {
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
        GR_SetViewport(0, 0, 32, 16);
        GR_SetViewProjection(0, 0, 32, static_cast<float>(test.roomHeight), 0);
        EXPECT_TRUE(GR_Texture_DrawTiled(slot, 0, 0, 0, 1, 1, 1, true, true, 0, 0, 32,
                                         static_cast<float>(test.roomHeight), 0xFFFFFF, 1));
        Batch_Flush();
        for (int row = 0; row < 16; row++) {
            // Pixel row r shows the room at (r + 1) spacings: half a pixel
            // for the centre, half for the projection's shift.
            double centre = (row + 1) * test.roomHeight / 16;
            int texel = static_cast<int>(std::floor(std::fmod(centre - test.tileTop, 4.0)));
            for (int column : {0, 13, 31})
                EXPECT_EQ(ScreenPixel(column, row), rowColours[texel])
                    << "room " << test.roomHeight << ", row " << row << ", column " << column;
        }
    }
}

TEST_F(TextureRenderTest, GetPixelGivesTheScreenColour) {
    DrawRedBlock();
    ScriptValue args[2] = {Real(3), Real(2)};
    ScriptValue result{};
    F_DrawGetPixel(&result, nullptr, nullptr, 2, args);
    EXPECT_EQ(result.real, 255.0);
    F_DrawGetPixelExt(&result, nullptr, nullptr, 2, args);
    EXPECT_EQ(result.real, 255.0 + 255.0 * 16777216.0);
    ScriptValue black[2] = {Real(20.4), Real(2)};
    F_DrawGetPixel(&result, nullptr, nullptr, 2, black);
    EXPECT_EQ(result.real, 0.0);
}

TEST_F(TextureRenderTest, RenderTargetsAndTheScreenReadBackIntoBitmaps) {
    int32_t target = Texture_CreateEmpty(8, 4, true);
    ASSERT_TRUE(Texture_Exists(target));
    TextureRecord* record = Texture_GetNative(target);
    ASSERT_TRUE(RenderTarget_Push());
    ASSERT_TRUE(RenderTarget_Set(0, record));
    Graphics::Clear(0xFF00FF00, 1.0f, 0, CLEAR_TARGET);
    ASSERT_TRUE(RenderTarget_Pop());
    uint8_t* pixels = GR_ReadTexturePixels(record, 6, 2, 4, 4);
    ASSERT_NE(pixels, nullptr);
    uint32_t words[16];
    std::memcpy(words, pixels, sizeof words);
    Memory_Free(pixels);
    EXPECT_EQ(words[0], 0xFF00FF00u);
    EXPECT_EQ(words[1], 0xFF00FF00u);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(words[4 + 1], 0xFF00FF00u);
    EXPECT_EQ(words[8], 0u);

    DrawRedBlock();
    RoomDraw_SetCullRect({0, 0, 32, 16});
    TBitmap* bitmap = GR_ScreenToBitmap(8, 6, 100, 100);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 24);
    EXPECT_EQ(bitmap->GetHeight(), 10);
    uint32_t word;
    std::memcpy(&word, bitmap->Pixels(), 4);
    EXPECT_EQ(word, 0xFFFF0000u);
    std::memcpy(&word, bitmap->Pixels() + 2 * 4, 4);
    EXPECT_EQ(word, 0xFF000000u);
    delete bitmap;
    EXPECT_EQ(GR_ScreenToBitmap(40, 0, 10, 10), nullptr);
    RoomDraw_ResetCullRect();
}

}  // namespace
