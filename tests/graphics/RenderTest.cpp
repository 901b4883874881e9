// Pixels drawn by the OpenGL device (under Xvfb with Mesa), read back and
// compared with the arithmetic the runner is designed around.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "GraphicsFixture.h"
#include "Linux/Graphics_DeviceGLM.h"
#include "Linux/Graphics_ProgramGLM.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"

namespace {

using Pixel = std::pair<int, int>;

class RenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override { Graphics_ResetForTest(); }

    void TearDown() override {
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
        window = nullptr;
    }

    // A window of the back-buffer size with a game of width x height, the
    // frame begun.
    void Start(int32_t gameWidth, int32_t gameHeight, uint32_t flags = 0, int32_t windowWidth = 0,
               int32_t windowHeight = 0) {
        if (windowWidth == 0) windowWidth = gameWidth;
        if (windowHeight == 0) windowHeight = gameHeight;
        window = DisplayM_CreateWindow(windowWidth, windowHeight, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
        GR_SetGameSize(gameWidth, gameHeight);
        ASSERT_TRUE(GR_D3D_Init(window, windowWidth, windowHeight, flags));
        ASSERT_NE(GR_Device, nullptr);
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        GR_ShowWindowOnce();
        ASSERT_TRUE(GR_D3D_StartFrame());
        width = gameWidth;
        height = gameHeight;
    }

    // The screen target as ARGB words, row by row.
    std::vector<uint32_t> ReadScreen() {
        uint8_t* pixels = GR_ReadScreenPixels(width, height, 0, 0, width, height);
        EXPECT_NE(pixels, nullptr);
        std::vector<uint32_t> words(static_cast<size_t>(width) * height);
        if (pixels) std::memcpy(words.data(), pixels, words.size() * 4);
        Memory_Free(pixels);
        return words;
    }

    // The back buffer after the frame's copy, before it is presented.
    std::vector<uint32_t> EndFrameAndReadBackBuffer() {
        GR_D3D_EndFrame(false);
        return ReadBackBuffer();
    }

    // The back buffer as the device reads it, as ARGB words row by row.
    std::vector<uint32_t> ReadBackBuffer() {
        Batch_Flush();
        DeviceSurface* back = nullptr;
        EXPECT_TRUE(Device_Succeeded(GR_Device->GetRenderTarget(0, &back)));
        std::vector<uint32_t> words(static_cast<size_t>(back->width) * back->height);
        DeviceRect all{0, 0, static_cast<int32_t>(back->width), static_cast<int32_t>(back->height)};
        EXPECT_TRUE(Device_Succeeded(GR_Device->ReadSurface(back, all, words.data(), back->width * 4)));
        back->Release();
        return words;
    }

    std::set<Pixel> Covered(const std::vector<uint32_t>& words, uint32_t background) {
        std::set<Pixel> pixels;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (words[static_cast<size_t>(y) * width + x] != background) pixels.insert({x, y});
        return pixels;
    }

    static std::set<Pixel> Box(int x0, int y0, int x1, int y1) {
        std::set<Pixel> pixels;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) pixels.insert({x, y});
        return pixels;
    }

    PlatformWindow* window = nullptr;
    int32_t width = 0, height = 0;
};

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

TEST_F(RenderTest, ClearsFillTheTargetWithTheColourAndAlpha) {
    Start(64, 48);
    Graphics::Clear(0x80336699, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
    for (uint32_t word : ReadScreen()) ASSERT_EQ(word, 0x80996633u) << "script colour BGR becomes ARGB";

    // Drawn clears give the same pixels.
    GR_Display.manualClears = true;
    Graphics::Clear(0xFF00FF00, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    for (uint32_t word : ReadScreen()) ASSERT_EQ(word, 0xFF00FF00u);
}

TEST_F(RenderTest, AFilledRectangleCoversItsPixels) {
    // draw_rectangle (10, 10, 20, 20, filled): the far corner is offset by 1,
    // so the vertices span 10..21 and the pixels 10..20.
    Start(32, 32);
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    const float L = 10, T = 10, R = 21, B = 21;
    auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 24, 6));
    const float corners[6][2] = {{L, T}, {R, T}, {R, B}, {R, B}, {L, B}, {L, T}};
    for (int i = 0; i < 6; i++) v[i] = {corners[i][0], corners[i][1], 0, 0xFFFFFFFF, 0, 0};
    EXPECT_EQ(Covered(ReadScreen(), 0xFF000000), Box(10, 10, 20, 20));
}

TEST_F(RenderTest, AnOutlinedRectangleAndALine) {
    // The outline of (10, 10, 20, 20): a line strip with every corner offset
    // by 1 (11 and 21) and a point on each corner; together the border of
    // the filled rectangle's pixels, 10..20.
    Start(32, 32);
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    const float corners[5][2] = {{11, 11}, {21, 11}, {21, 21}, {11, 21}, {11, 11}};
    auto* strip = static_cast<Vertex24*>(Batch_AllocVertices(DPT_LINESTRIP, nullptr, 24, 5));
    for (int i = 0; i < 5; i++) strip[i] = {corners[i][0], corners[i][1], 0, 0xFFFFFFFF, 0, 0};
    auto* points = static_cast<Vertex24*>(Batch_AllocVertices(DPT_POINTLIST, nullptr, 24, 4));
    for (int i = 0; i < 4; i++) points[i] = {corners[i][0], corners[i][1], 0, 0xFFFFFFFF, 0, 0};
    std::set<Pixel> border = Box(10, 10, 20, 20);
    for (const Pixel& inside : Box(11, 11, 19, 19)) border.erase(inside);
    EXPECT_EQ(Covered(ReadScreen(), 0xFF000000), border);

    // draw_line (10, 5, 20, 5): ends offset by 1; a line lights the pixels
    // it passes through from its first end up to, not including, its last.
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    auto* line = static_cast<Vertex16*>(Batch_AllocVertices(DPT_LINELIST, nullptr, 16, 2));
    line[0] = {11, 6, 0, 0xFFFFFFFF};
    line[1] = {21, 6, 0, 0xFFFFFFFF};
    EXPECT_EQ(Covered(ReadScreen(), 0xFF000000), Box(11, 5, 20, 5));
}

// The blend equation of the device: colour and alpha alike, each channel
// source x source factor + destination x destination factor, with the
// factors the blend numbers name.
double Factor(uint32_t blend, int channel, const double s[4], const double d[4]) {
    switch (blend) {
        case DBLEND_ZERO: return 0;
        case DBLEND_ONE: return 1;
        case DBLEND_SRCCOLOR: return s[channel];
        case DBLEND_INVSRCCOLOR: return 1 - s[channel];
        case DBLEND_SRCALPHA: return s[3];
        case DBLEND_INVSRCALPHA: return 1 - s[3];
        case DBLEND_DESTALPHA: return d[3];
        case DBLEND_INVDESTALPHA: return 1 - d[3];
        case DBLEND_DESTCOLOR: return d[channel];
        case DBLEND_INVDESTCOLOR: return 1 - d[channel];
        case DBLEND_SRCALPHASAT: return channel == 3 ? 1 : std::min(s[3], 1 - d[3]);
        default: return 0;
    }
}

uint32_t Blend(uint32_t source, uint32_t destination, uint32_t sourceFactor, uint32_t destinationFactor) {
    double s[4], d[4];
    // Channels in the order red, green, blue, alpha.
    const int shifts[4] = {16, 8, 0, 24};
    for (int c = 0; c < 4; c++) {
        s[c] = (source >> shifts[c] & 0xFF) / 255.0;
        d[c] = (destination >> shifts[c] & 0xFF) / 255.0;
    }
    uint32_t result = 0;
    for (int c = 0; c < 4; c++) {
        double value = s[c] * Factor(sourceFactor, c, s, d) + d[c] * Factor(destinationFactor, c, s, d);
        value = std::clamp(value, 0.0, 1.0);
        result |= static_cast<uint32_t>(std::lround(value * 255.0)) << shifts[c];
    }
    return result;
}

int ChannelDistance(uint32_t a, uint32_t b) {
    int distance = 0;
    for (int shift = 0; shift < 32; shift += 8)
        distance = std::max(distance, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return distance;
}

TEST_F(RenderTest, AlphaBlendingInEveryBuiltInModeAndACustomPair) {
    Start(16, 16);
    struct Mode {
        const char* name;
        int32_t mode;  // a built-in mode, or -1 for the pair below
        uint32_t source, destination;
    } modes[] = {
        {"normal", BM_NORMAL, 5, 6},   {"add", BM_ADD, 5, 2},          {"max", BM_MAX, 5, 4},
        {"subtract", BM_SUBTRACT, 1, 4}, {"dest colour, src colour", -1, 9, 3},
        {"src alpha saturate, inv dest alpha", -1, 11, 8},
    };
    // Destination (cleared) and source (vertex) colours as ARGB words.
    const uint32_t pairs[][2] = {
        {0xFF204080, 0x80C08040}, {0x40FFFFFF, 0xC0102030}, {0x00000000, 0xFFFFFFFF}, {0xFF808080, 0x7F7F0000},
    };
    for (const Mode& mode : modes) {
        for (const auto& pair : pairs) {
            uint32_t destination = pair[0], source = pair[1];
            // The clear takes a script colour: red in the low byte.
            uint32_t script = (destination & 0xFF00FF00) | (destination >> 16 & 0xFF) | (destination & 0xFF) << 16;
            Draw_SetBlendMode(BM_NORMAL);
            Graphics::Clear(script, 1.0f, 0, CLEAR_TARGET);
            if (mode.mode >= 0)
                Draw_SetBlendMode(mode.mode);
            else
                Draw_SetBlendModeExt(mode.source, mode.destination);
            Quad(nullptr, 0, 0, 16, 16, source);
            uint32_t expected = Blend(source, destination, mode.source, mode.destination);
            std::vector<uint32_t> pixels = ReadScreen();
            int worst = 0;
            for (uint32_t word : pixels) worst = std::max(worst, ChannelDistance(word, expected));
            EXPECT_LE(worst, 1) << mode.name << ": source " << std::hex << source << " over " << destination
                                << " gives " << pixels[0] << ", expected " << expected;
        }
    }
}

// Texture times diffuse colour, channel by channel.
uint32_t Modulate(uint32_t a, uint32_t b) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= static_cast<uint32_t>(std::lround((a >> shift & 0xFF) * (b >> shift & 0xFF) / 255.0)) << shift;
    return result;
}

TEST_F(RenderTest, TexturesAreSampledAndCombinedAsStageZeroSays) {
    Start(16, 16);
    Texture_SetInterpolation(false);
    TextureRecord* texture = Texture_Create(4, 4, 1, 0, TEXFMT_A8R8G8B8);
    ASSERT_NE(texture, nullptr);
    DeviceLockedRect locked;
    ASSERT_TRUE(Device_Succeeded(texture->texture->LockRect(0, &locked, nullptr, 0)));
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                0xFF000000u | static_cast<uint32_t>(x * 64) << 16 | static_cast<uint32_t>(y * 64) << 8 | 0x20;
    texture->texture->UnlockRect(0);
    Draw_SetBlendMode(BM_NORMAL);
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    Quad(texture, 0, 0, 4, 4, 0xFFFFFFFF);
    Quad(texture, 8, 0, 12, 4, 0xFF808080);  // modulated with grey
    std::vector<uint32_t> pixels = ReadScreen();
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            uint32_t texel = 0xFF000000u | static_cast<uint32_t>(x * 64) << 16 | static_cast<uint32_t>(y * 64) << 8 | 0x20;
            EXPECT_EQ(pixels[static_cast<size_t>(y) * 16 + x], texel) << x << "," << y;
            EXPECT_LE(ChannelDistance(pixels[static_cast<size_t>(y) * 16 + 8 + x], Modulate(texel, 0xFF808080)), 1);
        }
    // Without texture blending the vertex colour is ignored.
    Texture_SetBlending(false);
    Quad(texture, 8, 0, 12, 4, 0xFF808080);
    pixels = ReadScreen();
    EXPECT_EQ(pixels[8 + 3], 0xFFC00020u);
    Texture_SetBlending(true);
    Texture_Free(texture);
}

TEST_F(RenderTest, AlphaTestAndCulling) {
    Start(16, 16);
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    Draw_SetAlphaTest(true);
    Draw_SetAlphaTestRef(128);  // passes above 128
    Draw_SetBlendModeExt(2, 1);  // copy the source
    Quad(nullptr, 0, 0, 8, 16, 0x80FF0000);
    Quad(nullptr, 8, 0, 16, 16, 0x81FF0000);
    std::vector<uint32_t> pixels = ReadScreen();
    EXPECT_EQ(pixels[0], OPAQUE_BLACK);
    EXPECT_EQ(pixels[8], 0x81FF0000u);
    Draw_SetAlphaTest(false);

    // Culling removes the triangles that run counter-clockwise on the screen.
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    D3D_SetCulling(true);
    auto* v = static_cast<Vertex16*>(Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 6));
    v[0] = {0, 0, 0, 0xFFFFFFFF};  // top left, bottom left, top right: counter-clockwise
    v[1] = {0, 8, 0, 0xFFFFFFFF};
    v[2] = {8, 0, 0, 0xFFFFFFFF};
    v[3] = {8, 8, 0, 0xFFFFFFFF};  // top left, top right, bottom left: clockwise
    v[4] = {16, 8, 0, 0xFFFFFFFF};
    v[5] = {8, 16, 0, 0xFFFFFFFF};
    pixels = ReadScreen();
    EXPECT_EQ(pixels[1 * 16 + 1], OPAQUE_BLACK);
    EXPECT_EQ(pixels[9 * 16 + 9], 0xFFFFFFFFu);
    D3D_SetCulling(false);
}

TEST_F(RenderTest, DepthRunsFromZeroToOne) {
    // The view of the room puts depth 0 at (16000 - 1) / 31999, just under
    // one half of the device's 0..1 range. A depth buffer cleared to 0.6
    // passes it, one cleared to 0.4 does not; were the device's depth taken
    // as OpenGL's -1..1 it would land at 0.75 and fail both.
    Start(16, 16);
    Draw_SetBlendModeExt(2, 1);
    RenderState_Set(ERS_ZENABLE, 1);
    RenderState_Set(ERS_ZFUNC, DCMP_LESSEQUAL);
    for (float cleared : {0.6f, 0.4f}) {
        Graphics::Clear(OPAQUE_BLACK, cleared, 0, CLEAR_TARGET | CLEAR_DEPTH);
        Quad(nullptr, 0, 0, 16, 16, 0xFFFF0000);
        EXPECT_EQ(ReadScreen()[0], cleared > 0.5f ? 0xFFFF0000u : OPAQUE_BLACK) << cleared;
    }
    // Nearer (smaller z) passes a depth written by something farther.
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    Vertex24* v = Quad(nullptr, 0, 0, 16, 16, 0xFF00FF00);
    for (int i = 0; i < 6; i++) v[i].z = 100;
    v = Quad(nullptr, 0, 0, 8, 16, 0xFF0000FF);
    for (int i = 0; i < 6; i++) v[i].z = 200;
    v = Quad(nullptr, 8, 0, 16, 16, 0xFFFF0000);
    for (int i = 0; i < 6; i++) v[i].z = -100;
    std::vector<uint32_t> pixels = ReadScreen();
    EXPECT_EQ(pixels[0], 0xFF00FF00u);
    EXPECT_EQ(pixels[12], 0xFFFF0000u);
    RenderState_Set(ERS_ZENABLE, 0);
}

TEST_F(RenderTest, LinearFogInTheOrthographicView) {
    // Fog from 0 to 24000 in the room view: depth 0 lies at 15999 / 31999 of
    // the range, the fog range at -1 / 31999 .. 23999 / 31999, so a third of
    // the drawn colour stays and two thirds are fog.
    Start(16, 16);
    Draw_SetBlendModeExt(2, 1);
    D3D_SetFog(true, 0xFFFFFF, 0, 24000);
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    Quad(nullptr, 0, 0, 16, 16, 0xFF000000);
    double start = -1.0 / 31999, end = 23999.0 / 31999, depth = 15999.0 / 31999;
    double kept = (end - depth) / (end - start);
    uint32_t grey = static_cast<uint32_t>(std::lround(255 * (1 - kept)));
    EXPECT_LE(ChannelDistance(ReadScreen()[0], 0xFF000000u | grey << 16 | grey << 8 | grey), 1);
    D3D_SetFog(false, 0, 0, 0);
    Quad(nullptr, 0, 0, 16, 16, 0xFF000000);
    EXPECT_EQ(ReadScreen()[0], OPAQUE_BLACK);
}

TEST_F(RenderTest, LetterboxedPresentKeepsTheAspect) {
    // A 320 x 240 game in a 400 x 240 window: bars of 40 pixels left and right.
    Start(320, 240, DISPLAY_FLAG_KEEP_ASPECT, 400, 240);
    Window_SetColour(0x0000FF);  // red window colour
    Graphics::Clear(0xFF00FF00, 1.0f, 0, CLEAR_TARGET);  // green game image
    Quad(nullptr, 0, 0, 10, 10, 0xFFFFFFFF);            // with a white corner
    D3D_SetCulling(true);  // the copy runs clockwise on the screen and stays
    std::vector<uint32_t> pixels = EndFrameAndReadBackBuffer();
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 400 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(39, 120), 0xFF0000u);
    EXPECT_EQ(at(40, 0), 0xFFFFFFu);
    EXPECT_EQ(at(49, 9), 0xFFFFFFu);
    EXPECT_EQ(at(50, 10), 0x00FF00u);
    EXPECT_EQ(at(359, 239), 0x00FF00u);
    EXPECT_EQ(at(360, 239), 0xFF0000u);
    EXPECT_EQ(at(399, 0), 0xFF0000u);
    int32_t x = -1, y = -1;
    GR_GetLetterboxOffsets(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(GR_Display.presented.left, 40);
    EXPECT_EQ(GR_Display.presented.right, 360);
}

TEST_F(RenderTest, LetterboxedPresentTopAndBottom) {
    Start(320, 240, DISPLAY_FLAG_KEEP_ASPECT, 320, 300);
    Window_SetColour(0x0000FF);
    Graphics::Clear(0xFF00FF00, 1.0f, 0, CLEAR_TARGET);
    std::vector<uint32_t> pixels = EndFrameAndReadBackBuffer();
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 320 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(0, 29), 0xFF0000u);
    EXPECT_EQ(at(0, 30), 0x00FF00u);
    EXPECT_EQ(at(319, 269), 0x00FF00u);
    EXPECT_EQ(at(319, 270), 0xFF0000u);
    int32_t x = -1, y = -1;
    GR_GetLetterboxOffsets(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 30);
}

TEST_F(RenderTest, PresentWithoutKeptAspectStretchesTheImage) {
    Start(320, 240, 0, 400, 240);  // no interpolation: nearest texels
    Window_SetColour(0x0000FF);
    Graphics::Clear(0xFF00FF00, 1.0f, 0, CLEAR_TARGET);
    Quad(nullptr, 0, 0, 10, 10, 0xFFFFFFFF);
    std::vector<uint32_t> pixels = EndFrameAndReadBackBuffer();
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 400 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(at(11, 9), 0xFFFFFFu) << "10 game pixels become 12.5 window pixels";
    EXPECT_EQ(at(13, 9), 0x00FF00u);
    EXPECT_EQ(at(399, 239), 0x00FF00u);
    int32_t x = -1, y = -1;
    GR_GetLetterboxOffsets(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(GR_Display.presented.right, 400);
}

// Dropped drawing (the play-throughs' frames that no shot reads) leaves the
// pixels of every target as they were, and the device's record of what they
// hold with them: a clear once drawing is back still reaches what was drawn
// before the drop, though the dropped frames cleared the target and drew
// elsewhere on it. The draws' checks of the call stay.
TEST_F(RenderTest, DroppedDrawingLeavesEveryTargetAndItsRecordAsTheyWere) {
    Start(128, 64);
    Texture_SetInterpolation(false);
    TextureRecord* surface = Texture_Create(128, 64, 1, TEXTURE_CREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    ASSERT_NE(surface, nullptr);
    auto intoSurface = [&](const std::function<void()>& draw) {
        RenderTarget_Push();
        RenderTarget_Set(0, surface);
        draw();
        Batch_Flush();
        RenderTarget_Pop();
    };
    // The surface's pixels that are not transparent black.
    auto surfaceCovered = [&] {
        std::set<Pixel> pixels;
        uint8_t* read = GR_ReadTexturePixels(surface, 0, 0, 128, 64);
        EXPECT_NE(read, nullptr);
        if (!read) return pixels;
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 128; x++) {
                uint32_t word;
                std::memcpy(&word, read + (y * 128 + x) * 4, 4);
                if (word != 0) pixels.insert({x, y});
            }
        Memory_Free(read);
        return pixels;
    };
    intoSurface([&] {
        Graphics::Clear(0, 1.0f, 0, CLEAR_TARGET);
        Quad(nullptr, 0, 0, 4, 4, 0xFFFFFFFF);
    });
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    Quad(nullptr, 4, 4, 8, 8, 0xFFFFFFFF);
    std::vector<uint32_t> screen = ReadScreen();
    ASSERT_EQ(surfaceCovered(), Box(0, 0, 3, 3));
    ASSERT_EQ(Covered(screen, OPAQUE_BLACK), Box(4, 4, 7, 7));

    GLDevice_DropDrawing(GR_Device, true);
    intoSurface([&] {
        Graphics::Clear(0, 1.0f, 0, CLEAR_TARGET);
        Quad(nullptr, 96, 40, 100, 44, 0xFFFFFFFF);  // on another tile of the record
    });
    Graphics::Clear(0xFF0000FF, 1.0f, 0, CLEAR_TARGET);
    Quad(nullptr, 64, 20, 68, 24, 0xFFFFFFFF);
    Quad(surface, 0, 0, 128, 64, 0xFFFFFFFF);
    Batch_Flush();
    EXPECT_EQ(GR_Device->DrawPrimitiveUP(DPT_TRIANGLELIST, 1, nullptr, 24), DEVICE_INVALID_CALL);
    GLDevice_DropDrawing(GR_Device, false);
    EXPECT_EQ(surfaceCovered(), Box(0, 0, 3, 3));
    EXPECT_EQ(ReadScreen(), screen);

    intoSurface([&] { Graphics::Clear(0, 1.0f, 0, CLEAR_TARGET); });
    EXPECT_EQ(surfaceCovered(), std::set<Pixel>{}) << "the clear reaches the square drawn before the drop";
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    EXPECT_EQ(Covered(ReadScreen(), OPAQUE_BLACK), std::set<Pixel>{});
    Texture_Free(surface);
}

TEST_F(RenderTest, ARenderTargetIsResolvedBeforeItIsSampled) {
    Start(32, 32);
    Texture_SetInterpolation(false);
    TextureRecord* surface = Texture_Create(8, 8, 1, TEXTURE_CREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    ASSERT_NE(surface, nullptr);
    RenderTarget_Push();
    RenderTarget_Set(0, surface);
    Graphics::Clear(0xFFFF0000, 1.0f, 0, CLEAR_TARGET);  // blue
    RenderTarget_Pop();
    Graphics::Clear(OPAQUE_BLACK, 1.0f, 0, CLEAR_TARGET);
    Quad(surface, 4, 4, 12, 12, 0xFFFFFFFF);
    EXPECT_EQ(Covered(ReadScreen(), OPAQUE_BLACK), Box(4, 4, 11, 11));
    EXPECT_EQ(ReadScreen()[4 * 32 + 4], 0xFF0000FFu);
    EXPECT_FALSE(surface->flags & TEXTURE_FLAG_DIRTY);
    Texture_Free(surface);
}

// Every program generated for a state draws what the general program draws
// for it, to the bit, on the same vertices: texture stage operations and
// arguments, alpha tests, every fog path, with and without a texture, flat.
TEST_F(RenderTest, GeneratedProgramsDrawAsTheGeneralProgram) {
    Start(64, 48);
    Batch_Flush();
    IRenderDevice* device = GR_Device;
    DeviceTexture* texture = nullptr;
    ASSERT_TRUE(Device_Succeeded(device->CreateTexture(16, 16, 1, 0, DFMT_A8R8G8B8, DPOOL_MANAGED, &texture)));
    DeviceLockedRect locked;
    ASSERT_TRUE(Device_Succeeded(texture->LockRect(0, &locked, nullptr, 0)));
    for (uint32_t y = 0; y < 16; y++)
        for (uint32_t x = 0; x < 16; x++)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                (x * 17) << 24 | (y * 16) << 16 | ((x + y) * 8) << 8 | (255 - x * 16);
    texture->UnlockRect(0);

    // Pixels to clip space, depth as z; a perspective one makes w = z.
    const float W = 64, H = 48;
    const float orthographic[16] = {2 / W, 0, 0, 0, 0, -2 / H, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    const float perspective[16] = {2 / W, 0, 0, 0, 0, -2 / H, 0, 0, 0, 0, 0.5f, 1, -1, 1, 0, 0};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    // Two triangles of mixed colours and alphas, at depths 0.1 .. 0.9 (1.1 ..
    // 1.9 in the perspective view), the texture stretched over them.
    auto vertices = [](float dz) {
        return std::vector<Vertex>{
            {2, 2, 0.1f + dz, 0xFF2080E0, 0, 0},   {62, 4, 0.5f + dz, 0x40FF0000, 1.2f, 0},
            {6, 46, 0.9f + dz, 0xC000FF80, 0, 1},  {62, 4, 0.5f + dz, 0x40FF0000, 1.2f, 0},
            {60, 44, 0.3f + dz, 0x80FFFFFF, 1, 1}, {6, 46, 0.9f + dz, 0xC000FF80, 0, 1},
        };
    };
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> renderStates;
        std::vector<std::pair<uint32_t, uint32_t>> stageStates;
        bool textured = true, perspectiveView = false;
    };
    auto floatBits = [](float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    const uint32_t TEX = DTA_TEXTURE, DIF = DTA_DIFFUSE, TF = DTA_TFACTOR;
    const std::vector<std::pair<uint32_t, uint32_t>> fog = {
        {DRS_FOGENABLE, 1}, {DRS_FOGCOLOR, 0xFF3060A0}, {DRS_FOGSTART, floatBits(0.2f)},
        {DRS_FOGEND, floatBits(0.8f)}, {DRS_FOGDENSITY, floatBits(2.0f)}};
    auto with = [](std::vector<std::pair<uint32_t, uint32_t>> a, std::vector<std::pair<uint32_t, uint32_t>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Case> cases = {
        {"texture times colour", {}, {}},
        {"no texture", {}, {}, false},
        {"texture colour, alpha modulated", {}, {{DTSS_COLOROP, DTOP_SELECTARG1}, {DTSS_ALPHAOP, DTOP_MODULATE}}},
        {"diffuse by the second argument", {}, {{DTSS_COLOROP, DTOP_SELECTARG2}, {DTSS_COLORARG2, DIF}}},
        {"disabled stage", {}, {{DTSS_COLOROP, DTOP_DISABLE}, {DTSS_ALPHAOP, DTOP_DISABLE}}},
        {"modulate 2x with the factor", {{DRS_TEXTUREFACTOR, 0x80406080}},
         {{DTSS_COLOROP, DTOP_MODULATE2X}, {DTSS_COLORARG2, TF}, {DTSS_ALPHAOP, DTOP_MODULATE2X}, {DTSS_ALPHAARG2, TF}}},
        {"modulate 4x, complement", {}, {{DTSS_COLOROP, DTOP_MODULATE4X}, {DTSS_COLORARG1, TEX | DTA_COMPLEMENT}}},
        {"add, alpha replicated", {}, {{DTSS_COLOROP, DTOP_ADD}, {DTSS_COLORARG2, DIF | DTA_ALPHAREPLICATE}}},
        {"add signed", {}, {{DTSS_COLOROP, DTOP_ADDSIGNED}, {DTSS_ALPHAOP, DTOP_ADDSIGNED}}},
        {"subtract", {}, {{DTSS_COLOROP, DTOP_SUBTRACT}, {DTSS_ALPHAOP, DTOP_SUBTRACT}, {DTSS_ALPHAARG2, DIF}}},
        {"an operation the device lacks", {}, {{DTSS_COLOROP, 13}}},
        {"flat shading", {{DRS_SHADEMODE, DSHADE_FLAT}}, {}},
        {"flat, no texture", {{DRS_SHADEMODE, DSHADE_FLAT}}, {}, false},
    };
    for (uint32_t comparison = DCMP_NEVER; comparison <= DCMP_GREATEREQUAL; comparison++)
        cases.push_back({"alpha test", {{DRS_ALPHATESTENABLE, 1}, {DRS_ALPHAFUNC, comparison}, {DRS_ALPHAREF, 0x60}},
                         {{DTSS_ALPHAOP, DTOP_MODULATE}}});
    for (uint32_t mode : {DFOG_EXP, DFOG_EXP2, DFOG_LINEAR}) {
        cases.push_back({"pixel fog", with(fog, {{DRS_FOGTABLEMODE, mode}}), {}});
        cases.push_back({"pixel fog by w", with(fog, {{DRS_FOGTABLEMODE, mode}}), {}, true, true});
        cases.push_back({"vertex fog", with(fog, {{DRS_FOGVERTEXMODE, mode}}), {}});
        cases.push_back({"range fog", with(fog, {{DRS_FOGVERTEXMODE, mode}, {DRS_RANGEFOGENABLE, 1}}), {}, false});
    }
    cases.push_back({"fog, alpha test and no texture",
                     with(fog, {{DRS_FOGTABLEMODE, DFOG_LINEAR}, {DRS_ALPHATESTENABLE, 1}, {DRS_ALPHAFUNC, DCMP_LESS},
                                {DRS_ALPHAREF, 0xA0}}),
                     {{DTSS_ALPHAOP, DTOP_SELECTARG2}},
                     false});

    auto drawAll = [&]() {
        std::vector<std::vector<uint32_t>> images;
        for (const Case& c : cases) {
            device->SetRenderState(DRS_ZENABLE, 0);
            device->SetRenderState(DRS_CULLMODE, DCULL_NONE);
            device->SetRenderState(DRS_ALPHABLENDENABLE, 0);
            device->SetRenderState(DRS_SHADEMODE, DSHADE_GOURAUD);
            device->SetRenderState(DRS_FOGENABLE, 0);
            device->SetRenderState(DRS_FOGTABLEMODE, DFOG_NONE);
            device->SetRenderState(DRS_FOGVERTEXMODE, DFOG_NONE);
            device->SetRenderState(DRS_RANGEFOGENABLE, 0);
            device->SetRenderState(DRS_ALPHATESTENABLE, 0);
            device->SetTextureStageState(0, DTSS_COLOROP, DTOP_MODULATE);
            device->SetTextureStageState(0, DTSS_COLORARG1, TEX);
            device->SetTextureStageState(0, DTSS_COLORARG2, DTA_CURRENT);
            device->SetTextureStageState(0, DTSS_ALPHAOP, DTOP_SELECTARG1);
            device->SetTextureStageState(0, DTSS_ALPHAARG1, TEX);
            device->SetTextureStageState(0, DTSS_ALPHAARG2, DTA_CURRENT);
            device->SetSamplerState(0, DSAMP_MAGFILTER, DTEXF_LINEAR);
            device->SetSamplerState(0, DSAMP_MINFILTER, DTEXF_LINEAR);
            for (const auto& [state, value] : c.renderStates) device->SetRenderState(state, value);
            for (const auto& [state, value] : c.stageStates) device->SetTextureStageState(0, state, value);
            device->SetTexture(0, c.textured ? texture : nullptr);
            device->SetTransform(DTS_WORLD, identity);
            device->SetTransform(DTS_VIEW, identity);
            device->SetTransform(DTS_PROJECTION, c.perspectiveView ? perspective : orthographic);
            device->Clear(DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
            std::vector<Vertex> triangles = vertices(c.perspectiveView ? 1.0f : 0.0f);
            device->SetFVF(DFVF_XYZ | DFVF_DIFFUSE | DFVF_TEX1);
            EXPECT_TRUE(Device_Succeeded(device->DrawPrimitiveUP(DPT_TRIANGLELIST, 2, triangles.data(), sizeof(Vertex))));
            images.push_back(ReadScreen());
        }
        return images;
    };
    std::vector<std::vector<uint32_t>> generated = drawAll();
    GLDevice_UseGeneralProgram(device, true);
    std::vector<std::vector<uint32_t>> general = drawAll();
    GLDevice_UseGeneralProgram(device, false);
    for (size_t index = 0; index < cases.size(); index++) {
        EXPECT_EQ(generated[index], general[index]) << cases[index].name << " (case " << index << ")";
        bool never = std::find(cases[index].renderStates.begin(), cases[index].renderStates.end(),
                               std::pair<uint32_t, uint32_t>{DRS_ALPHAFUNC, DCMP_NEVER}) != cases[index].renderStates.end();
        EXPECT_EQ(Covered(general[index], 0xFF102030).empty(), never) << cases[index].name << " draws";
    }

    // Each distinct state made one program, and no other was made: every
    // cached program was compared above.
    std::set<uint64_t> keys;
    for (const Case& c : cases) {
        uint32_t rs[DEVICE_RENDER_STATE_COUNT] = {};
        rs[DRS_ALPHAFUNC] = DCMP_ALWAYS;
        rs[DRS_SHADEMODE] = DSHADE_GOURAUD;
        uint32_t stage[DEVICE_TEXTURE_STAGE_STATE_COUNT] = {};
        stage[DTSS_COLOROP] = DTOP_MODULATE;
        stage[DTSS_COLORARG1] = stage[DTSS_ALPHAARG1] = TEX;
        stage[DTSS_COLORARG2] = stage[DTSS_ALPHAARG2] = DTA_CURRENT;
        stage[DTSS_ALPHAOP] = DTOP_SELECTARG1;
        for (const auto& [state, value] : c.renderStates) rs[state] = value;
        for (const auto& [state, value] : c.stageStates) stage[state] = value;
        FixedProgramState choice{stage[DTSS_COLOROP], stage[DTSS_COLORARG1], stage[DTSS_COLORARG2],
                                 stage[DTSS_ALPHAOP], stage[DTSS_ALPHAARG1], stage[DTSS_ALPHAARG2],
                                 rs[DRS_ALPHATESTENABLE] != 0, rs[DRS_ALPHAFUNC], rs[DRS_FOGENABLE] != 0,
                                 rs[DRS_FOGTABLEMODE], rs[DRS_FOGVERTEXMODE], rs[DRS_RANGEFOGENABLE] != 0,
                                 c.perspectiveView, c.textured, rs[DRS_SHADEMODE] == DSHADE_FLAT};
        keys.insert(FixedProgram_KeyOf(choice).Packed());
    }
    EXPECT_EQ(GLDevice_GeneratedProgramCount(device), keys.size());
    texture->Release();
    RenderState_ForgetDeviceCopies();
}

// A frame of mixed drawing: a clear, a turned and filtered texture, an
// alpha-blended quad, a line and points, and a surface drawn into and with.
void DrawMixedScene(TextureRecord* texture) {
    Draw_SetBlendMode(BM_NORMAL);
    Graphics::Clear(0xFF402010, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    Texture_SetInterpolation(true);
    auto* v = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, texture, 24, 6));
    const float corners[6][4] = {{20, 2, 0, 0}, {60, 18, 1, 0}, {44, 58, 1, 1}, {44, 58, 1, 1}, {4, 42, 0, 1}, {20, 2, 0, 0}};
    for (int i = 0; i < 6; i++) v[i] = {corners[i][0], corners[i][1], 0, 0xFFFFC080, corners[i][2], corners[i][3]};
    Quad(nullptr, 30, 10, 62, 40, 0x8000FF00);
    auto* line = static_cast<Vertex16*>(Batch_AllocVertices(DPT_LINELIST, nullptr, 16, 2));
    line[0] = {1, 45, 0, 0xFFFFFFFF};
    line[1] = {63, 47, 0, 0xFFFFFFFF};
    auto* points = static_cast<Vertex16*>(Batch_AllocVertices(DPT_POINTLIST, nullptr, 16, 3));
    for (int i = 0; i < 3; i++) points[i] = {static_cast<float>(3 + i * 7), 3, 0, 0xFF0000FF};
    int32_t surface = Surface_Create(16, 8);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Graphics::Clear(0x800000FF, 1.0f, 0, CLEAR_TARGET);
    Quad(nullptr, 4, 2, 12, 6, 0xFFFFFFFF);
    ASSERT_TRUE(Surface_ResetTarget());
    Surface_DrawExt(surface, 40, 40, 1.5f, 1.5f, 30, 0xFFFFFF, 0.75f);
    Batch_Flush();
    Surface_Free(surface);
}

TextureRecord* GradientTexture() {
    TextureRecord* texture = Texture_Create(8, 8, 1, 0, TEXFMT_A8R8G8B8);
    DeviceLockedRect locked;
    if (!texture || !Device_Succeeded(texture->texture->LockRect(0, &locked, nullptr, 0))) return texture;
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                (0x80 + x * 16) << 24 | (x * 32) << 16 | (y * 32) << 8 | 0x40;
    texture->texture->UnlockRect(0);
    return texture;
}

// When the game, the back buffer and the window have one size, the frame
// draws straight into the back buffer, with the pixels of the frame that goes
// through the screen target and its copy.
TEST_F(RenderTest, AFrameOfTheWindowsSizeDrawsStraightIntoTheBackBuffer) {
    Start(64, 64);
    ASSERT_TRUE(GR_Display.drawingDirect);
    DeviceSurface* target = nullptr;
    ASSERT_TRUE(Device_Succeeded(GR_Device->GetRenderTarget(0, &target)));
    EXPECT_EQ(target->kind, DeviceSurfaceKind::BackBuffer);
    target->Release();
    TextureRecord* texture = GradientTexture();
    ASSERT_NE(texture, nullptr);
    DrawMixedScene(texture);
    std::vector<uint32_t> inFrame = ReadScreen();
    std::vector<uint32_t> direct = EndFrameAndReadBackBuffer();
    EXPECT_EQ(inFrame, direct) << "reads in the frame see the back buffer";

    // The same frame through the screen target.
    GR_Display.screenImageKept = true;
    ASSERT_TRUE(GR_D3D_StartFrame());
    ASSERT_FALSE(GR_Display.drawingDirect);
    DrawMixedScene(texture);
    std::vector<uint32_t> copied = EndFrameAndReadBackBuffer();
    EXPECT_EQ(direct, copied);
    EXPECT_NE(Covered(copied, 0xFF102040).size(), 0u);
    Texture_Free(texture);
}

// What keeps the frame in the screen target: a letterboxed or stretched
// game, a window resized away from the back buffer, a read of the screen
// before the frame's drawing began (it wants the last frame's image), a room
// that leaves the last frame's image under its own.
TEST_F(RenderTest, FramesKeepTheScreenTargetWhenTheImageMustOutlastTheFrame) {
    Start(64, 48);
    EXPECT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    Graphics::Clear(0xFF00FF00, 1.0f, 0, CLEAR_TARGET);
    ReadScreen();  // a read while drawing: the frame's own image
    GR_D3D_EndFrame(true);
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_TRUE(GR_Display.drawingDirect);

    // A step event's screen_save, before the room is drawn, reads what the
    // last frame left.
    EXPECT_EQ(ReadScreen()[0], 0xFF00FF00u);
    EXPECT_TRUE(GR_Display.screenImageKept);
    GR_D3D_EndFrame(true);
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_FALSE(GR_Display.drawingDirect);
    DeviceSurface* target = nullptr;
    ASSERT_TRUE(Device_Succeeded(GR_Device->GetRenderTarget(0, &target)));
    EXPECT_EQ(target, GR_Display.screenTarget->drawingSurface);
    target->Release();
    GR_D3D_EndFrame(true);

    // A room that does not clear keeps the image from its next frame on.
    GR_Display.screenImageKept = false;
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(false);
    GR_D3D_EndFrame(true);
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_FALSE(GR_Display.drawingDirect);
    GR_D3D_EndFrame(true);

    // A window resized by its user draws through the copy, which scales.
    GR_Display.screenImageKept = false;
    SDL_SetWindowSize(window->window, 80, 48);
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_FALSE(GR_Display.drawingDirect);
    GR_D3D_EndFrame(false);
    SDL_SetWindowSize(window->window, 64, 48);
    ASSERT_TRUE(GR_D3D_StartFrame());
    EXPECT_TRUE(GR_Display.drawingDirect);
    GR_D3D_EndFrame(false);
    TearDown();

    // Letterboxed: the game is smaller than the back buffer.
    SetUp();
    Start(320, 240, DISPLAY_FLAG_KEEP_ASPECT, 400, 240);
    EXPECT_FALSE(GR_Display.drawingDirect);
}

// A presented frame's alpha is made opaque. A window that keeps no alpha
// shows it opaque by itself, and there the back buffer's alpha is made so
// only when it is next read, drawn into or cleared in part, not when a clear
// of it all comes first: every read sees what making it opaque at once gave.
TEST_F(RenderTest, APresentedFrameLeavesTheBackBufferOpaque) {
    Start(32, 32);
    ASSERT_TRUE(GR_Display.drawingDirect);
    EXPECT_FALSE(DisplayM_WindowShowsAlpha(window)) << "Xvfb's 24-bit screen gives visuals without alpha";
    constexpr uint32_t HALF_CLEAR = 0x80336699;  // a script colour: ARGB 0x80996633
    Graphics::Clear(HALF_CLEAR, 1.0f, 0, CLEAR_TARGET);
    GR_D3D_EndFrame(true);
    for (uint32_t word : ReadBackBuffer()) ASSERT_EQ(word, 0xFF996633u) << "read after presenting";

    // Drawn into after presenting: the blend reads the opaque alpha.
    ASSERT_TRUE(GR_D3D_StartFrame());
    Graphics::Clear(HALF_CLEAR, 1.0f, 0, CLEAR_TARGET);
    GR_D3D_EndFrame(true);
    ASSERT_TRUE(GR_D3D_StartFrame());
    Draw_SetBlendModeExt(DBLEND_DESTALPHA, DBLEND_INVDESTALPHA);
    Quad(nullptr, 0, 0, 8, 8, 0x80FFFFFF);
    std::vector<uint32_t> pixels = ReadBackBuffer();
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFFFFFFu) << "white over a destination of full alpha";
    EXPECT_EQ(pixels[31], 0xFF996633u);
    Draw_SetBlendMode(BM_NORMAL);
    GR_D3D_EndFrame(true);

    // A clear of it all leaves its own alpha; a clear of a part leaves the
    // rest opaque.
    for (bool whole : {true, false}) {
        ASSERT_TRUE(GR_D3D_StartFrame());
        Graphics::Clear(HALF_CLEAR, 1.0f, 0, CLEAR_TARGET);
        GR_D3D_EndFrame(true);
        ASSERT_TRUE(GR_D3D_StartFrame());
        if (!whole) GR_SetDeviceViewport(0, 0, 16, 32);
        Graphics::Clear(0x40000000, 1.0f, 0, CLEAR_TARGET);
        GR_SetDeviceViewport(0, 0, 32, 32);
        pixels = ReadBackBuffer();
        EXPECT_EQ(pixels[0], 0x40000000u) << whole;
        EXPECT_EQ(pixels[31], whole ? 0x40000000u : 0xFF996633u) << whole;
        GR_D3D_EndFrame(false);
    }
}

// A clear of the whole window's depth waits for the first draw that tests
// depth, across frames too; a clear of a part of it makes the waiting one
// first.
TEST_F(RenderTest, AClearOfTheWindowsDepthHoldsForTheNextTestedDraw) {
    Start(16, 16);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);  // reads see this frame's image
    // Depth 0 of the room stands just under 0.5 (see DepthRunsFromZeroToOne).
    auto testedQuad = [] {
        RenderState_Set(ERS_ZENABLE, 1);
        RenderState_Set(ERS_ZFUNC, DCMP_LESSEQUAL);
        RenderState_Set(ERS_ZWRITEENABLE, 0);
        Quad(nullptr, 0, 0, 16, 16, 0xFF00FF00);
        Batch_Flush();
        RenderState_Set(ERS_ZENABLE, 0);
        RenderState_Set(ERS_ZWRITEENABLE, 1);
    };
    Graphics::Clear(OPAQUE_BLACK, 0.6f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    testedQuad();
    EXPECT_EQ(ReadScreen()[0], 0xFF00FF00u) << "passes depth 0.6";

    Graphics::Clear(OPAQUE_BLACK, 0.4f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
    Quad(nullptr, 0, 0, 16, 16, 0xFFFF0000);  // untested
    GR_D3D_EndFrame(true);
    ASSERT_TRUE(GR_D3D_StartFrame());
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    testedQuad();
    EXPECT_EQ(ReadScreen()[0], 0xFFFF0000u) << "fails depth 0.4 cleared in the last frame";

    Graphics::Clear(OPAQUE_BLACK, 0.4f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    GR_SetDeviceViewport(0, 0, 8, 16);
    Graphics::Clear(OPAQUE_BLACK, 0.6f, 0, CLEAR_DEPTH);
    GR_SetDeviceViewport(0, 0, 16, 16);
    testedQuad();
    std::vector<uint32_t> pixels = ReadScreen();
    EXPECT_EQ(pixels[0], 0xFF00FF00u) << "the part cleared to 0.6";
    EXPECT_EQ(pixels[15], OPAQUE_BLACK) << "the rest cleared to 0.4 before";
}

// A clear of the window waits for what follows: a clear or a draw that
// writes all of its pixels whatever they held drops it, anything else makes
// it first. Each case draws the same pixels as when a read of the screen
// between the clear and the drawing makes the clear at once.
TEST_F(RenderTest, AHeldClearOfTheWindowLeavesThePixelsAsTheClearMadeAtOnce) {
    Start(16, 16);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    TextureRecord* texture = GradientTexture();
    ASSERT_NE(texture, nullptr);
    struct Case {
        const char* name;
        bool dropped;  // the drawing leaves the clear nothing to do
        std::function<void()> draw;
    } cases[] = {
        {"an opaque quad over all", true, [] { Quad(nullptr, 0, 0, 16, 16, 0xFF20C040); }},
        {"an opaque gradient over all, beyond the edges", true,
         [] {
             Vertex24* v = Quad(nullptr, -3, -2, 19, 18, 0xFF0000FF);
             v[2].colour = v[3].colour = v[4].colour = 0xFF00FF00;
         }},
        {"a filled gradient rectangle over all", true,
         [] { Draw_RectangleColour(0, 0, 15, 15, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, false); }},
        {"a filled rectangle a pixel short", false,
         [] { Draw_RectangleColour(0, 0, 15, 14, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, false); }},
        {"a whole clear to another colour after one of depth", true,
         [] {
             Graphics::Clear(0, 0.5f, 0, CLEAR_DEPTH | CLEAR_STENCIL);
             Graphics::Clear(0xFF00FFFF, 1.0f, 0, CLEAR_TARGET);
         }},
        {"a quad a pixel short", false, [] { Quad(nullptr, 0, 0, 15, 16, 0xFF20C040); }},
        {"a quad at half alpha", false, [] { Quad(nullptr, 0, 0, 16, 16, 0x8020C040); }},
        {"a gradient into half alpha", false,
         [] {
             Vertex24* v = Quad(nullptr, 0, 0, 16, 16, 0xFF0000FF);
             v[4].colour = 0x7F00FF00;
         }},
        {"an opaque quad added", false,
         [] {
             Draw_SetBlendMode(BM_ADD);
             Quad(nullptr, 0, 0, 16, 16, 0xFF204080);
             Batch_Flush();
             Draw_SetBlendMode(BM_NORMAL);
         }},
        {"an opaque quad the alpha test turns away", false,
         [] {
             RenderState_Set(ERS_ALPHATESTENABLE, 1);
             RenderState_Set(ERS_ALPHAFUNC, DCMP_LESS);
             RenderState_Set(ERS_ALPHAREF, 128);
             Quad(nullptr, 0, 0, 16, 16, 0xFF20C040);
             Batch_Flush();
             RenderState_Set(ERS_ALPHATESTENABLE, 0);
         }},
        {"an opaque quad under a smaller scissor", false,
         [] {
             Batch_Flush();
             GR_Device->SetScissorRect(DeviceRect{2, 2, 10, 12});
             GR_Device->SetRenderState(DRS_SCISSORTESTENABLE, 1);
             Quad(nullptr, 0, 0, 16, 16, 0xFF20C040);
             Batch_Flush();
             GR_Device->SetRenderState(DRS_SCISSORTESTENABLE, 0);
         }},
        {"an opaque quad culled", false,
         [] {
             Batch_Flush();
             GR_Device->SetRenderState(DRS_CULLMODE, DCULL_CW);
             Quad(nullptr, 0, 0, 16, 16, 0xFF20C040);
             Batch_Flush();
             GR_Device->SetRenderState(DRS_CULLMODE, DCULL_CCW);
             Quad(nullptr, 0, 0, 16, 16, 0xFF40C020);
             Batch_Flush();
             GR_Device->SetRenderState(DRS_CULLMODE, DCULL_NONE);
         }},
        {"an opaque quad in wireframe", false,
         [] {
             Batch_Flush();
             GR_Device->SetRenderState(DRS_FILLMODE, DFILL_WIREFRAME);
             Quad(nullptr, 0, 0, 16, 16, 0xFF20C040);
             Batch_Flush();
             GR_Device->SetRenderState(DRS_FILLMODE, DFILL_SOLID);
         }},
        {"a clear of a part", false,
         [] {
             GR_SetDeviceViewport(0, 0, 8, 16);
             Graphics::Clear(0xFF00FFFF, 1.0f, 0, CLEAR_TARGET);
             GR_SetDeviceViewport(0, 0, 16, 16);
         }},
        {"a textured quad", false, [&] { Quad(texture, 0, 0, 16, 16, 0xFFFFFFFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels[2];
        for (int madeAtOnce = 0; madeAtOnce < 2; madeAtOnce++) {
            Graphics::Clear(0xFFFF0000, 1.0f, 0, CLEAR_TARGET);
            if (madeAtOnce) ReadScreen();
            size_t dropped = GLDevice_DroppedClears(GR_Device);
            c.draw();
            Batch_Flush();
            EXPECT_EQ(GLDevice_DroppedClears(GR_Device) - dropped, c.dropped && !madeAtOnce ? 1u : 0u);
            pixels[madeAtOnce] = ReadScreen();
        }
        EXPECT_EQ(pixels[0], pixels[1]);
    }
    Texture_Free(texture);
}

// Fills a square texture with texels of every colour and alpha, or of the
// one colour given.
void FillTexture(TextureRecord* texture, uint32_t size, uint32_t colour = 0) {
    DeviceLockedRect locked;
    if (!texture || !Device_Succeeded(texture->texture->LockRect(0, &locked, nullptr, 0))) return;
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < size; y++)
        for (uint32_t x = 0; x < size; x++) {
            seed = seed * 1664525u + 1013904223u;
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] =
                colour ? colour : seed;
        }
    texture->texture->UnlockRect(0);
}

TextureRecord* NoiseTexture(uint32_t size) {
    TextureRecord* texture = Texture_Create(size, size, 1, 0, TEXFMT_A8R8G8B8);
    FillTexture(texture, size);
    return texture;
}

// A draw with bilinear filters whose every pixel samples a texel centre
// takes the nearest texel, and leaves the pixels the bilinear filters give;
// any other keeps its filters.
TEST_F(RenderTest, ADrawSamplingOnlyTexelCentresTakesTheNearestTexel) {
    Start(64, 64);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    TextureRecord* texture = NoiseTexture(32);
    ASSERT_NE(texture, nullptr);
    Texture_SetInterpolation(true);
    int32_t surface = Surface_Create(48, 48);
    auto swapAxes = [](Vertex24* v) {
        for (int k = 0; k < 6; k++) std::swap(v[k].u, v[k].v);
    };
    struct Case {
        const char* name;
        bool nearest;
        std::function<void()> draw;
    } cases[] = {
        {"one to one", true, [&] { Quad(texture, 4, 4, 36, 36, 0xFFFFFFFF); }},
        {"one to one, modulated and blended", true, [&] { Quad(texture, 20, 9, 52, 41, 0x80C08040); }},
        {"one to one, added", true,
         [&] {
             Draw_SetBlendMode(BM_ADD);
             Quad(texture, 4, 4, 36, 36, 0xC0FFFFFF);
             Batch_Flush();
             Draw_SetBlendMode(BM_NORMAL);
         }},
        {"mirrored", true, [&] { Quad(texture, 36, 4, 4, 36, 0xFFFFFFFF); }},
        {"turned a quarter", true, [&] { swapAxes(Quad(texture, 4, 4, 36, 36, 0xFFFFFFFF)); }},
        {"a third of a pixel along", false, [&] { Quad(texture, 4.33f, 4, 36.33f, 36, 0xFFFFFFFF); }},
        {"magnified", false, [&] { Quad(texture, 4, 4, 52, 52, 0xFFFFFFFF); }},
        {"one to one into a surface", true,
         [&] {
             ASSERT_TRUE(Surface_SetTarget(surface));
             Graphics::Clear(0x80204060, 1.0f, 0, CLEAR_TARGET);
             Quad(texture, 3, 5, 35, 37, 0xFFFFFFFF);
             ASSERT_TRUE(Surface_ResetTarget());
             Surface_DrawExt(surface, 8, 8, 1, 1, 0, 0xFFFFFF, 1);
         }},
        {"one to one, modulated without blending, into a surface and the window", true,
         [&] {
             Batch_Flush();
             RenderState_Set(ERS_ALPHABLENDENABLE, 0);
             ASSERT_TRUE(Surface_SetTarget(surface));
             Graphics::Clear(0x80204060, 1.0f, 0, CLEAR_TARGET);
             Quad(texture, 3, 5, 35, 37, 0xC08040A0);
             ASSERT_TRUE(Surface_ResetTarget());
             Quad(texture, 20, 9, 52, 41, 0x80C0A040);
             Batch_Flush();
             RenderState_Set(ERS_ALPHABLENDENABLE, 1);
             Surface_DrawExt(surface, 8, 8, 1, 1, 0, 0xFFFFFF, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels[2];
        for (int keep = 0; keep < 2; keep++) {
            GLDevice_MakeDrawsAsGiven(GR_Device, keep != 0);
            Graphics::Clear(0xFF336699, 1.0f, 0, CLEAR_TARGET);
            Batch_Flush();
            size_t nearest = GLDevice_NearestTexelDraws(GR_Device);
            c.draw();
            pixels[keep] = ReadScreen();
            EXPECT_EQ(GLDevice_NearestTexelDraws(GR_Device) > nearest, c.nearest && !keep);
        }
        EXPECT_EQ(pixels[0], pixels[1]);
    }
    // Over all of a larger surface, where the rasteriser has paths of its own
    // for whole tiles.
    TextureRecord* large = NoiseTexture(256);
    int32_t whole = Surface_Create(256, 256);
    ASSERT_NE(large, nullptr);
    for (uint32_t colour : {0xFFFFFFFFu, 0xC08040A0u}) {
        for (bool blending : {false, true}) {
            SCOPED_TRACE(std::to_string(colour) + (blending ? " blended" : " unblended"));
            std::vector<uint8_t> surfacePixels[2];
            for (int given = 0; given < 2; given++) {
                GLDevice_MakeDrawsAsGiven(GR_Device, given != 0);
                ASSERT_TRUE(Surface_SetTarget(whole));
                Graphics::Clear(0x80204060, 1.0f, 0, CLEAR_TARGET);
                Batch_Flush();
                RenderState_Set(ERS_ALPHABLENDENABLE, blending ? 1 : 0);
                Quad(large, 0, 0, 256, 256, colour);
                Batch_Flush();
                RenderState_Set(ERS_ALPHABLENDENABLE, 1);
                ASSERT_TRUE(Surface_ResetTarget());
                uint8_t* read = GR_ReadTexturePixels(Texture_GetNative(Surface_GetTexture(whole)), 0, 0, 256, 256);
                ASSERT_NE(read, nullptr);
                surfacePixels[given].assign(read, read + 256 * 256 * 4);
                Memory_Free(read);
            }
            EXPECT_EQ(surfacePixels[0], surfacePixels[1]);
        }
    }
    GLDevice_MakeDrawsAsGiven(GR_Device, false);
    Surface_Free(whole);
    Texture_Free(large);
    Surface_Free(surface);
    Texture_Free(texture);
}

// A draw of a source of no alpha under a blend that keeps the target is not
// made, and one of an opaque untextured source under a blend that gives it
// as it is is made with blending off; either leaves the pixels the draw as
// given makes.
TEST_F(RenderTest, DrawsThatLeaveOrReplaceTheTargetTakeTheirShortcuts) {
    Start(32, 32);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    TextureRecord* texture = NoiseTexture(32);
    ASSERT_NE(texture, nullptr);
    enum Shortcut { NONE, LEFT_OUT, UNBLENDED };
    auto blended = [](uint32_t source, uint32_t destination, std::function<void()> draw) {
        return [=] {
            Draw_SetBlendModeExt(source, destination);
            draw();
            Batch_Flush();
            Draw_SetBlendMode(BM_NORMAL);
        };
    };
    // Render states set for a draw: each state, its value and the value to
    // put back.
    auto states = [](std::vector<std::array<uint32_t, 3>> set, std::function<void()> draw) {
        return [=] {
            for (const auto& state : set) RenderState_Set(state[0], state[1]);
            draw();
            Batch_Flush();
            for (const auto& state : set) RenderState_Set(state[0], state[2]);
        };
    };
    auto clearQuad = [] { Quad(nullptr, 2, 3, 30, 29, 0x00FF8040); };
    auto gradient = [] {
        Vertex24* v = Quad(nullptr, 2, 3, 30, 29, 0xFF2040C0);
        v[2].colour = v[3].colour = 0xFFC08000;
    };
    struct Case {
        const char* name;
        Shortcut shortcut;
        std::function<void()> draw;
    } cases[] = {
        {"no alpha, source over", LEFT_OUT, clearQuad},
        {"no alpha, added", LEFT_OUT, blended(DBLEND_SRCALPHA, DBLEND_ONE, clearQuad)},
        {"no alpha, textured", LEFT_OUT, [&] { Quad(texture, 2, 3, 30, 29, 0x00FFFFFF); }},
        {"no alpha, multiplied", NONE, blended(DBLEND_DESTCOLOR, DBLEND_ZERO, clearQuad)},
        {"no alpha, the source's colour off the target", NONE,
         blended(DBLEND_ZERO, DBLEND_INVSRCCOLOR, clearQuad)},
        {"no alpha but at one corner", NONE,
         [] {
             Vertex24* v = Quad(nullptr, 2, 3, 30, 29, 0x00FF8040);
             v[2].colour = v[3].colour = 0x01FF8040;
         }},
        {"no alpha, the texture's alpha alone", NONE,
         [&] {
             Texture_SetBlending(false);
             Quad(texture, 2, 3, 30, 29, 0x00FFFFFF);
             Batch_Flush();
             Texture_SetBlending(true);
         }},
        {"no alpha, writing depth", NONE,
         states({{ERS_ZENABLE, 1, 0}, {ERS_ZFUNC, DCMP_ALWAYS, DCMP_LESSEQUAL}, {ERS_ZWRITEENABLE, 1, 1}}, clearQuad)},
        {"opaque gradient, source over", UNBLENDED, gradient},
        {"opaque gradient, one and zero", UNBLENDED, blended(DBLEND_ONE, DBLEND_ZERO, gradient)},
        {"opaque gradient, added", NONE, blended(DBLEND_SRCALPHA, DBLEND_ONE, gradient)},
        {"opaque gradient, fogged", UNBLENDED,
         [&] {
             D3D_SetFog(true, 0xFF00FF, 0, 24000);
             gradient();
             Batch_Flush();
             D3D_SetFog(false, 0, 0, 0);
         }},
        {"half alpha, source over", NONE, [] { Quad(nullptr, 2, 3, 30, 29, 0x80FF8040); }},
        {"opaque and textured", NONE, [&] { Quad(texture, 2, 3, 30, 29, 0xFFFFFFFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels[2];
        for (int given = 0; given < 2; given++) {
            GLDevice_MakeDrawsAsGiven(GR_Device, given != 0);
            Graphics::Clear(0x80336699, 1.0f, 0, CLEAR_TARGET);
            Quad(texture, 0, 0, 32, 32, 0x80FFFFFF);
            Batch_Flush();
            size_t leftOut = GLDevice_LeftOutDraws(GR_Device), unblended = GLDevice_UnblendedDraws(GR_Device);
            c.draw();
            pixels[given] = ReadScreen();
            EXPECT_EQ(GLDevice_LeftOutDraws(GR_Device) - leftOut, c.shortcut == LEFT_OUT && !given ? 1u : 0u);
            EXPECT_EQ(GLDevice_UnblendedDraws(GR_Device) - unblended, c.shortcut == UNBLENDED && !given ? 1u : 0u);
        }
        EXPECT_EQ(pixels[0], pixels[1]);
    }
    GLDevice_MakeDrawsAsGiven(GR_Device, false);
    Texture_Free(texture);
}

// Draws over a held clear of the window are held with it, a few, and
// dropped with it by a draw that covers them all; anything else makes them
// first, as they were given. Each case's steps draw the same pixels as when
// a read of the screen after every step makes everything at once.
TEST_F(RenderTest, DrawsHeldOverAHeldClearLeaveThePixelsAsMadeAtOnce) {
    Start(16, 16);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    TextureRecord* texture = NoiseTexture(16);
    ASSERT_NE(texture, nullptr);
    int32_t surface = Surface_Create(8, 8);
    using Step = std::function<void()>;
    Step textured = [&] { Quad(texture, 1, 2, 15, 13, 0xC0FFFFFF); };
    Step turned = [&] {
        Vertex24* v = Quad(texture, 0, 0, 16, 16, 0xFF80FF80);
        v[1].x = 20;
    };
    Step cover = [] {
        Vertex24* v = Quad(nullptr, 0, 0, 16, 16, 0xFF0000FF);
        v[2].colour = v[3].colour = 0xFF00FF00;
    };
    Step leftHalf = [] {
        GR_SetDeviceViewport(0, 0, 8, 16);
        Graphics::Clear(0xFF00FFFF, 1.0f, 0, CLEAR_TARGET);
        GR_SetDeviceViewport(0, 0, 16, 16);
    };
    Step writeTexture = [&] {
        Batch_Flush();
        FillTexture(texture, 16, 0xFF204080);
    };
    Step short1 = [] { Quad(nullptr, 0, 0, 16, 15, 0xFF20C040); };
    Step intoSurface = [&] {
        ASSERT_TRUE(Surface_SetTarget(surface));
        Quad(nullptr, 0, 0, 8, 8, 0xFFFFFFFF);
        ASSERT_TRUE(Surface_ResetTarget());
    };
    Step depthTested = [&] {
        RenderState_Set(ERS_ZENABLE, 1);
        RenderState_Set(ERS_ZFUNC, DCMP_ALWAYS);
        Quad(texture, 1, 2, 15, 13, 0xFFFFFFFF);
        Batch_Flush();
        RenderState_Set(ERS_ZENABLE, 0);
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t dropped;  // the draws the last step's cover drops
    } cases[] = {
        {"a textured quad under an opaque gradient over all", {textured, cover}, 1},
        {"four draws under an opaque gradient over all", {textured, turned, textured, turned, cover}, 4},
        {"five draws, one more than are held", {textured, turned, textured, turned, textured, cover}, 0},
        {"a textured quad under a quad a pixel short", {textured, short1}, 0},
        {"a textured quad under a clear of it all", {textured, [] { Graphics::Clear(0xFF808080, 1.0f, 0, CLEAR_TARGET); }},
         1},
        {"a textured quad, its texture written, then a cover", {textured, writeTexture, cover}, 0},
        {"a textured quad, its texture written, then a quad a pixel short", {textured, writeTexture, short1}, 0},
        {"a textured quad, drawing into a surface, then a cover", {textured, intoSurface, cover}, 0},
        {"a textured quad beyond a clear of a part, then a cover of the part",
         {leftHalf, textured, [] { Quad(nullptr, 0, 0, 8, 16, 0xFF20C040); }}, 0},
        {"a depth-tested quad, then a cover", {depthTested, cover}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels[2];
        for (int madeAtOnce = 0; madeAtOnce < 2; madeAtOnce++) {
            FillTexture(texture, 16);
            Graphics::Clear(0xFFFF0000, 1.0f, 0, CLEAR_TARGET);
            if (madeAtOnce) ReadScreen();
            size_t dropped = GLDevice_DroppedDraws(GR_Device);
            for (const Step& step : c.steps) {
                step();
                Batch_Flush();
                if (madeAtOnce) ReadScreen();
            }
            EXPECT_EQ(GLDevice_DroppedDraws(GR_Device) - dropped, madeAtOnce ? 0u : c.dropped);
            pixels[madeAtOnce] = ReadScreen();
        }
        EXPECT_EQ(pixels[0], pixels[1]);
    }
    Surface_Free(surface);
    Texture_Free(texture);
}

// Draws of opaque pictures into the window (lists of triangles without
// blending, the alpha test leaving out what is not of full alpha) are made
// nearest first under the depth test, while the window's depth waits for a
// clear: the pixels are those of the draws made in their order, and the
// depth the game tests afterwards is the one it cleared.
TEST_F(RenderTest, OpaqueDrawsMadeNearestFirstLeaveThePixelsOfTheirOrder) {
    Start(64, 64);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    Texture_SetInterpolation(false);
    // Cells of 16 texels, opaque inside a ring of clear texels.
    TextureRecord* texture = NoiseTexture(64);
    ASSERT_NE(texture, nullptr);
    {
        DeviceLockedRect locked;
        ASSERT_TRUE(Device_Succeeded(texture->texture->LockRect(0, &locked, nullptr, 0)));
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                uint32_t& texel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x];
                bool ring = x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15;
                texel = ring ? 0 : texel | 0xFF000000u;
            }
        texture->texture->UnlockRect(0);
    }
    auto opaque = [](bool on) {
        Batch_Flush();
        RenderState_Set(ERS_ALPHABLENDENABLE, on ? 0 : 1);
        RenderState_Set(ERS_ALPHATESTENABLE, on ? 1 : 0);
        RenderState_Set(ERS_ALPHAFUNC, DCMP_GREATEREQUAL);
        RenderState_Set(ERS_ALPHAREF, 255);
    };
    // A cell of the texture turned about its centre.
    auto cell = [&](float cx, float cy, float angle, int which) {
        float c = std::cos(angle), s = std::sin(angle);
        float u0 = (which % 4) * 0.25f, v0 = (which / 4 % 4) * 0.25f;
        Vertex24* v = Quad(texture, 0, 0, 1, 1, 0xFFFFFFFF);
        const float corners[6][2] = {{-8, -8}, {8, -8}, {8, 8}, {8, 8}, {-8, 8}, {-8, -8}};
        for (int k = 0; k < 6; k++) {
            v[k].x = cx + corners[k][0] * c - corners[k][1] * s;
            v[k].y = cy + corners[k][0] * s + corners[k][1] * c;
            v[k].u = u0 + (corners[k][0] + 8) / 64.0f;
            v[k].v = v0 + (corners[k][1] + 8) / 64.0f;
        }
    };
    auto floorAndCells = [&] {
        opaque(true);
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 64; x += 16) cell(x + 8.0f, y + 8.0f, 0, (x + y) / 16);
        Batch_Flush();
        for (int k = 0; k < 40; k++) cell(static_cast<float>(k * 37 % 64), static_cast<float>(k * 23 % 64), k * 0.4f, k);
        Batch_Flush();
    };
    auto blended = [] {
        Quad(nullptr, 10, 10, 50, 30, 0x80FF0000);
        Batch_Flush();
    };
    int given = 0;  // the draws made as given
    // A grid of one cell one to one, as a tiled background draws it: one
    // quad of the cell's texels alone, repeated.
    auto tiledFloor = [&](float x0, float y0, int across, int down, int skipped = -1) {
        opaque(true);
        for (int row = 0; row < down; row++)
            for (int column = 0; column < across; column++) {
                if (row * across + column == skipped) continue;
                float x = x0 + column * 14.0f, y = y0 + row * 14.0f;
                Vertex24* v = Quad(texture, x, y, x + 14, y + 14, 0xFFFFFFFF);
                for (int k = 0; k < 6; k++) {
                    v[k].u = (v[k].u == 0 ? 17 : 31) / 64.0f;
                    v[k].v = (v[k].v == 0 ? 1 : 15) / 64.0f;
                }
            }
        Batch_Flush();
    };
    struct Case {
        const char* name;
        bool run;
        std::function<void()> draw;
    } cases[] = {
        {"a floor and turned cells, then a blended quad", true,
         [&] {
             floorAndCells();
             opaque(false);
             blended();
         }},
        {"turned cells, read, then more", true,
         [&] {
             floorAndCells();
             ReadScreen();
             for (int k = 0; k < 8; k++) cell(k * 8.0f, 32, k * 0.7f, k + 3);
             Batch_Flush();
             opaque(false);
         }},
        {"turned cells, their texture written, then more", true,
         [&] {
             floorAndCells();
             FillTexture(texture, 64, 0xFF336699);
             for (int k = 0; k < 8; k++) cell(k * 8.0f, 32, k * 0.7f, k + 3);
             Batch_Flush();
             opaque(false);
         }},
        {"turned cells, then a clear of a part", true,
         [&] {
             floorAndCells();
             opaque(false);
             GR_SetDeviceViewport(0, 0, 32, 64);
             Graphics::Clear(0xFF00FFFF, 1.0f, 0, CLEAR_TARGET);
             GR_SetDeviceViewport(0, 0, 64, 64);
         }},
        {"turned cells after a draw that tested depth", false,
         [&] {
             RenderState_Set(ERS_ZENABLE, 1);
             RenderState_Set(ERS_ZFUNC, DCMP_LESSEQUAL);
             blended();
             RenderState_Set(ERS_ZENABLE, 0);
             floorAndCells();
             opaque(false);
         }},
        {"a tiled floor under turned cells", true,
         [&] {
             size_t quads = GLDevice_OneQuadDraws(GR_Device);
             tiledFloor(1, 2, 4, 4);
             for (int k = 0; k < 12; k++) cell(k * 5.0f, k * 4.0f, k * 0.5f, k);
             Batch_Flush();
             opaque(false);
             blended();
             EXPECT_EQ(GLDevice_OneQuadDraws(GR_Device) - quads, given ? 0u : 1u);
         }},
        {"a grid with a cell missing, and a row", true,
         [&] {
             size_t quads = GLDevice_OneQuadDraws(GR_Device);
             tiledFloor(1, 2, 4, 4, 6);
             tiledFloor(1, 58, 3, 1);
             opaque(false);
             blended();
             EXPECT_EQ(GLDevice_OneQuadDraws(GR_Device) - quads, given ? 0u : 1u) << "the row alone";
         }},
        {"blended cells", false,
         [&] {
             for (int k = 0; k < 20; k++) cell(k * 3.0f, k * 3.0f, k * 0.3f, k);
             Batch_Flush();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels[2];
        for (given = 0; given < 2; given++) {
            GLDevice_MakeDrawsAsGiven(GR_Device, given != 0);
            FillTexture(texture, 64);
            {
                DeviceLockedRect locked;
                ASSERT_TRUE(Device_Succeeded(texture->texture->LockRect(0, &locked, nullptr, 0)));
                for (int y = 0; y < 64; y++)
                    for (int x = 0; x < 64; x++) {
                        uint32_t& texel =
                            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x];
                        bool ring = x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15;
                        texel = ring ? 0 : texel | 0xFF000000u;
                    }
                texture->texture->UnlockRect(0);
            }
            Graphics::Clear(0xFF204060, 0.6f, 0, CLEAR_TARGET | CLEAR_DEPTH);
            size_t runs = GLDevice_OpaqueRuns(GR_Device);
            c.draw();
            // Depth 0 of the room stands just under 0.5: a tested quad passes
            // the 0.6 of the clear whatever the opaque draws did to the depth.
            RenderState_Set(ERS_ZENABLE, 1);
            RenderState_Set(ERS_ZFUNC, DCMP_LESSEQUAL);
            RenderState_Set(ERS_ZWRITEENABLE, 0);
            Quad(nullptr, 40, 40, 60, 60, 0xFF00FF00);
            Batch_Flush();
            RenderState_Set(ERS_ZENABLE, 0);
            RenderState_Set(ERS_ZWRITEENABLE, 1);
            pixels[given] = ReadScreen();
            EXPECT_EQ(GLDevice_OpaqueRuns(GR_Device) > runs, c.run && !given);
            EXPECT_EQ(pixels[given][static_cast<size_t>(50) * 64 + 50], 0xFF00FF00u);
        }
        EXPECT_EQ(pixels[0], pixels[1]);
    }
    GLDevice_MakeDrawsAsGiven(GR_Device, false);
    Texture_Free(texture);
}

// A game may set a depth surface of its own while it draws to the window;
// the window's draws still test the window's depth, and a clear made then
// reaches that depth, not the surface's, whichever is set when it draws.
TEST_F(RenderTest, AClearWhileDrawingToTheWindowReachesTheDepthItsDrawsTest) {
    Start(16, 16);
    ASSERT_TRUE(GR_Display.drawingDirect);
    GR_ScreenDrawBegins(true);
    auto testedQuad = [] {
        RenderState_Set(ERS_ZENABLE, 1);
        RenderState_Set(ERS_ZFUNC, DCMP_LESSEQUAL);
        RenderState_Set(ERS_ZWRITEENABLE, 0);
        Quad(nullptr, 0, 0, 16, 16, 0xFF00FF00);
        Batch_Flush();
        RenderState_Set(ERS_ZENABLE, 0);
        RenderState_Set(ERS_ZWRITEENABLE, 1);
    };
    Graphics::Clear(OPAQUE_BLACK, 0.6f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    testedQuad();
    ASSERT_EQ(ReadScreen()[0], 0xFF00FF00u) << "passes depth 0.6";

    DeviceSurface* window_depth = nullptr;
    GR_Device->GetDepthStencilSurface(&window_depth);
    DeviceSurface* own = nullptr;
    ASSERT_EQ(GR_Device->CreateDepthStencilSurface(16, 16, DFMT_D24S8, 0, &own), DEVICE_OK);
    GR_Device->SetDepthStencilSurface(own);
    Graphics::Clear(OPAQUE_BLACK, 0.4f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    GR_Device->SetDepthStencilSurface(window_depth);
    testedQuad();
    EXPECT_EQ(ReadScreen()[0], OPAQUE_BLACK) << "fails depth 0.4, cleared with the game's own surface set";
    if (window_depth) window_depth->Release();
    own->Release();
}

}  // namespace
