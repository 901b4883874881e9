// Surfaces on the OpenGL device under Xvfb: drawn into, drawn with, read
// back, copied between and saved.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Functions.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Linux/Graphics_DeviceGLM.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "tests/textures/TexturesSupport.h"

namespace {

// Read-back words: alpha, red, green, blue from the top byte down.
constexpr uint32_t BLACK = 0xFF000000u, RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;
// Script colours: red in the low byte.
constexpr uint32_t C_RED = 0x0000FF, C_GREEN = 0x00FF00, C_BLUE = 0xFF0000;

// Draws on a real OpenGL window of 32 x 16 pixels. Each test starts inside an open frame on a
// black screen whose view has the window's size, so a drawing coordinate is also a pixel position.
// The tests draw through built-ins called by name or through the C++ functions, then read pixels
// back from the screen or a surface and compare them as exact words.
class SurfaceRenderTest : public testing::Test {
protected:
    // Runs once, before the first SetUp, because each test's window is made on this video
    // subsystem.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    // Each step rests on those before it: the window needs the reset state, the device needs the
    // window, the frame needs the device, and the drawing state is set last, inside the open
    // frame. The checks are fatal, so a test body does not run on a half-made setup.
    void SetUp() override {
        Graphics_ResetForTest();
        BuiltinFunction_Free();
        InitGraphicsFunctions();
        // Gives the test folders of its own for files. The save test looks for its picture under
        // areas->save.
        areas = std::make_unique<ScratchAreas>();
        window = DisplayM_CreateWindow(32, 16, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
        GR_SetGameSize(32, 16);
        ASSERT_TRUE(GR_D3D_Init(window, 32, 16, 0));
        // A successful start does not tell which device was chosen. The cast gives null when
        // GR_Device is not a NullDevice, which is what these tests need, as they compare pixels
        // that were really drawn.
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        GR_ShowWindowOnce();
        ASSERT_TRUE(GR_D3D_StartFrame());
        // With interpolation off a texel keeps its exact colour instead of mixing with its
        // neighbours, which the exact comparisons depend on.
        Texture_SetInterpolation(false);
        Draw_SetBlendMode(BM_NORMAL);
        GR_SetViewport(0, 0, 32, 16);
        // The view covers the same 32 x 16 area as the viewport, so one unit is one pixel.
        GR_SetViewProjection(0, 0, 32, 16, 0);
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
    }

    // Surfaces and textures are freed while the window and its device are still there. The window
    // follows, and the folders go last.
    void TearDown() override {
        Surface_FreeAll();
        Texture_FreeAll();
        // TearDown also runs after a SetUp that failed, when there may be no open frame to end, so
        // the depth is looked at first.
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        BuiltinFunction_Free();
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
        areas.reset();
    }

    // Calls a built-in by name, as game code does, and returns the number in its result. The name
    // must be registered, since the lookup is not checked. The arguments are freed here, so a test
    // does not free the values it passes.
    double Call(const char* name, std::vector<ScriptValue> args) {
        std::vector<ScriptValue*> pointers;
        for (ScriptValue& value : args) pointers.push_back(&value);
        ScriptValue result{};
        Function_CallBuiltin(BuiltinFunction_Find(name), nullptr, nullptr, &result, static_cast<int>(args.size()),
                             pointers.data());
        for (ScriptValue& value : args) Value_Free(&value);
        // Taken out before the result is freed, since the value is not to be read after that.
        double real = result.real;
        Value_Free(&result);
        return real;
    }
    // The kind stays at its zero value, which the built-ins called here take as a number.
    static ScriptValue R(double real) {
        ScriptValue value{};
        value.real = real;
        return value;
    }
    // The text is duplicated because Call frees its arguments, and a string literal cannot be
    // freed.
    static ScriptValue T(const char* text) {
        ScriptValue value{};
        value.kind = VALUE_STRING;
        value.text = String_Duplicate(text);
        return value;
    }

    // The screen as 32-bit words, row after row from the top: pixel (x, y) is word y * 32 + x, so
    // (4, 4) is word 132. If the read fails, the failure is recorded and the words stay 0.
    std::vector<uint32_t> Screen() {
        uint8_t* pixels = GR_ReadScreenPixels(32, 16, 0, 0, 32, 16);
        std::vector<uint32_t> words(32 * 16);
        EXPECT_NE(pixels, nullptr);
        if (pixels) std::memcpy(words.data(), pixels, words.size() * 4);
        Memory_Free(pixels);
        return words;
    }
    // Reads one pixel of the surface's own texture, without drawing it to the screen. It gives 0
    // when nothing could be read, the same word as transparent black.
    uint32_t SurfacePixel(int32_t surface, int x, int y) {
        uint8_t* pixel = GR_ReadTexturePixels(Texture_GetNative(Surface_GetTexture(surface)), x, y, 1, 1);
        uint32_t word = 0;
        if (pixel) std::memcpy(&word, pixel, 4);
        Memory_Free(pixel);
        return word;
    }

    // An 8 x 4 surface cleared red with a green square at (1, 1) .. (2, 2).
    int32_t RedSurface() {
        int32_t surface = Surface_Create(8, 4);
        EXPECT_TRUE(Surface_SetTarget(surface));
        Draw_ClearAlpha(C_RED, 1);
        Draw_SetColour(C_GREEN);
        // Both corners belong to the rectangle, so 1 to 2 each way is four pixels. One red column
        // is left of them and five are right, so a copy mirrored from left to right would show.
        Draw_Rectangle(1, 1, 2, 2, false);
        EXPECT_TRUE(Surface_ResetTarget());
        return surface;
    }

    std::unique_ptr<ScratchAreas> areas;
    PlatformWindow* window = nullptr;
};

TEST_F(SurfaceRenderTest, WhatIsDrawnIntoASurfaceDrawsWithIt) {
    int32_t surface = RedSurface();
    // The fraction of 4.9 is dropped, so the surface covers columns 4 to 11 and rows 4 to 7.
    // Rounded to 5, it would leave (4, 4) black.
    Call("draw_surface", {R(surface), R(4.9), R(4)});
    std::vector<uint32_t> s = Screen();
    auto at = [&](int x, int y) { return s[static_cast<size_t>(y) * 32 + x]; };
    EXPECT_EQ(at(4, 4), RED);
    EXPECT_EQ(at(11, 7), RED);
    // The square at (1, 1) to (2, 2) moves by (4, 4) to (5, 5) to (6, 6). (7, 7) is the surface's
    // (3, 3), red again.
    EXPECT_EQ(at(5, 5), GREEN);
    EXPECT_EQ(at(6, 6), GREEN);
    EXPECT_EQ(at(7, 7), RED);
    // The pixels just left of, right of and below the surface: its size on the screen is exactly 8
    // x 4.
    EXPECT_EQ(at(3, 4), BLACK);
    EXPECT_EQ(at(12, 4), BLACK);
    EXPECT_EQ(at(4, 8), BLACK);
    EXPECT_EQ(at(0, 0), BLACK) << "the screen was not drawn into";
}

// A surface drawn into itself reads what it held just before that draw,
// each time: the first draw shifts its red and green columns right by two,
// the rectangle drawn after it is there for the second draw to shift again.
TEST_F(SurfaceRenderTest, ASurfaceDrawnIntoItselfReadsWhatItHeldBeforeTheDraw) {
    int32_t surface = Surface_Create(8, 4);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(C_RED, 1);
    Draw_SetColour(C_GREEN);
    Draw_Rectangle(0, 0, 1, 3, false);  // columns 0 and 1
    // The surface is source and target at once. Its columns are G G R R R R R R; drawn at x 2,
    // columns 0 to 5 land on 2 to 7 and give G G G G R R R R. A draw that read its own output
    // could carry the green further right.
    Call("draw_surface", {R(surface), R(2), R(0)});
    Draw_SetColour(C_BLUE);
    Draw_Rectangle(0, 0, 0, 3, false);  // column 0
    // This draw must see the blue column added since the first. Reading a copy kept from the first
    // draw would put green, not blue, in column 1.
    Call("draw_surface", {R(surface), R(1), R(0)});
    ASSERT_TRUE(Surface_ResetTarget());
    // Before the second draw: blue, green, green, green, red ...; shifted by one.
    const uint32_t expected[8] = {BLUE, BLUE, GREEN, GREEN, GREEN, RED, RED, RED};
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 4; y++) EXPECT_EQ(SurfacePixel(surface, x, y), expected[x]) << x << ", " << y;
    // Now the screen is the target. Indices below 32 in Screen() are columns of row 0, so 2 and 5
    // are the surface's columns 2 and 5.
    Call("draw_surface", {R(surface), R(0), R(0)});
    EXPECT_EQ(Screen()[2], GREEN) << "drawn with what it holds";
    EXPECT_EQ(Screen()[5], RED);
}

TEST_F(SurfaceRenderTest, PixelsReadBackInTheRunnersColourForm) {
    int32_t surface = RedSurface();
    // The extended form adds alpha as a fourth byte: 255 for red in the low byte plus 255 * 2^24
    // for alpha, 4278190335. That is more than a signed 32-bit number holds, so the result has to
    // come back as a positive double.
    EXPECT_EQ(Call("surface_getpixel_ext", {R(surface), R(0), R(0)}), 255.0 + 255.0 * 16777216.0);
    EXPECT_EQ(Call("surface_getpixel", {R(surface), R(0), R(0)}), 255.0);
    EXPECT_EQ(Call("surface_getpixel", {R(surface), R(1.5), R(1)}), static_cast<double>(C_GREEN)) << "x 1.5 is 2";
    // Column 8 is the first one past a surface 8 wide. The answer is 0 with no alpha, which
    // differs from opaque black.
    EXPECT_EQ(Call("surface_getpixel_ext", {R(surface), R(8), R(0)}), 0) << "outside the surface";
}

TEST_F(SurfaceRenderTest, CopiesTakeTheWholeSourceOrAPart) {
    int32_t source = RedSurface();
    int32_t destination = Surface_Create(8, 4);
    ASSERT_TRUE(Surface_SetTarget(destination));
    // Blue does not occur in the source, so any pixel still blue was not copied over.
    Draw_ClearAlpha(C_BLUE, 1);
    Surface_ResetTarget();

    // Takes exactly the green square, 2 x 2 from (1, 1), to columns 5 and 6 of rows 0 and 1.
    // Columns 4 and 7 must stay blue.
    Call("surface_copy_part", {R(destination), R(5), R(0), R(source), R(1), R(1), R(2), R(2)});
    EXPECT_EQ(SurfacePixel(destination, 4, 0), BLUE);
    EXPECT_EQ(SurfacePixel(destination, 5, 0), GREEN);
    EXPECT_EQ(SurfacePixel(destination, 6, 1), GREEN);
    EXPECT_EQ(SurfacePixel(destination, 7, 0), BLUE);
    // The source has four rows but only two fit below row 2, so the rest falls outside the
    // destination. Its (1, 1) lands on (1, 3), which is green.
    Call("surface_copy", {R(destination), R(0), R(2), R(source)});
    EXPECT_EQ(SurfacePixel(destination, 0, 2), RED);
    EXPECT_EQ(SurfacePixel(destination, 1, 3), GREEN);
    EXPECT_EQ(SurfacePixel(destination, 0, 1), BLUE) << "above the copy";
}

TEST_F(SurfaceRenderTest, SavedAsAPngAndTakenAsABitmap) {
    int32_t surface = RedSurface();
    Call("surface_save", {R(surface), T("shots/surface.png")});
    std::vector<uint8_t> file = ReadFileBytes(areas->save + "shots/surface.png");
    int32_t w = 0, h = 0;
    uint8_t* pixels = PNG_Decode(file.data(), static_cast<uint32_t>(file.size()), &w, &h);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 8);
    ASSERT_EQ(h, 4);
    uint32_t first = 0, inner = 0;
    std::memcpy(&first, pixels, 4);
    // Four bytes a pixel and eight pixels a row: pixel (1, 1) starts at byte (1 * 8 + 1) * 4 = 36.
    std::memcpy(&inner, pixels + (1 * 8 + 1) * 4, 4);
    EXPECT_EQ(first, RED);
    EXPECT_EQ(inner, GREEN);
    // Takes no pointer, so the decoded pixels belong to the decoder. Both words are copied out
    // before this call.
    PNG_Release();

    // A part of 3 x 2 from (1, 1): its first row is the surface's columns 1, 2 and 3, which are
    // green, green and red.
    TBitmap* bitmap = Surface_ToBitmap(surface, 1, 1, 3, 2);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 3);
    uint8_t* row0 = nullptr;
    int32_t pitch = 0;
    // Pixels are read from row0, while base is kept to be handed back to Unlock.
    uint8_t* base = bitmap->Lock(0, &row0, &pitch);
    ASSERT_NE(base, nullptr);
    uint32_t a = 0, b = 0;
    std::memcpy(&a, row0, 4);
    std::memcpy(&b, row0 + 2 * 4, 4);
    EXPECT_EQ(a, GREEN);
    EXPECT_EQ(b, RED);
    bitmap->Unlock(base);
    // The caller owns the bitmap and deletes it once it is unlocked.
    delete bitmap;
    // No surface was created after this one, so the next id names none and gives no bitmap.
    EXPECT_EQ(Surface_ToBitmap(surface + 1, 0, 0, 1, 1), nullptr);
}

}  // namespace

// A clear of a whole surface clears what was drawn into it since the last
// one, what was copied and what was set into it, whichever part of it that
// was, and a clear to another colour all of it.
TEST_F(SurfaceRenderTest, AClearTakesEverythingDrawnCopiedOrSetSinceTheLast) {
    constexpr uint32_t NOTHING = 0;
    int32_t surface = Surface_Create(8, 4);
    int32_t source = RedSurface();
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(0, 0);
    Draw_SetColour(C_GREEN);
    Draw_Rectangle(0, 0, 1, 1, false);
    // The second clear has to remove the rectangle at the top left. The next one goes into the
    // opposite corner, so green left at (0, 0) could only be the old one.
    Draw_ClearAlpha(0, 0);
    Draw_Rectangle(6, 2, 7, 3, false);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(SurfacePixel(surface, 0, 0), NOTHING) << "the first rectangle went with the second clear";
    EXPECT_EQ(SurfacePixel(surface, 6, 2), GREEN);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(0, 0);
    ASSERT_TRUE(Surface_ResetTarget());
    // Writes into the surface while it is not the target, by a copy and not a draw. The clear that
    // follows must take these pixels too.
    Call("surface_copy_part", {R(surface), R(0), R(0), R(source), R(0), R(0), R(2), R(2)});
    EXPECT_EQ(SurfacePixel(surface, 0, 0), RED);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(0, 0);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(SurfacePixel(surface, 0, 0), NOTHING) << "the copy went with the clear";
    EXPECT_EQ(SurfacePixel(surface, 6, 2), NOTHING);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(C_BLUE, 1);
    ASSERT_TRUE(Surface_ResetTarget());
    // Checks the full width of the bottom row, including columns that no rectangle or copy had
    // touched.
    for (int x = 0; x < 8; x++) EXPECT_EQ(SurfacePixel(surface, x, 3), BLUE) << x;
}

// A surface that is transparent but for one green pixel drawn over a red
// screen: the blends that keep the screen for a transparent texel leave the
// rest of it red; multiplying by the surface makes all the rest black.
TEST_F(SurfaceRenderTest, AMostlyTransparentSurfaceDrawsAsAWholeOne) {
    int32_t surface = Surface_Create(16, 8);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(0, 0);
    Draw_SetColour(C_GREEN);
    // Both corners are the same pixel, so exactly one is drawn, at (5, 3).
    Draw_Rectangle(5, 3, 5, 3, false);
    ASSERT_TRUE(Surface_ResetTarget());
    // dot is the screen colour expected under the green pixel, rest the one under the transparent
    // pixels. Over red, additive blending gives red plus green, which is yellow. Multiplying gives
    // black in both places, since green times red and black times red have no channel left.
    struct Case {
        const char* what;
        uint32_t source, destination;
        uint32_t dot, rest;
    } cases[] = {
        {"normal", DBLEND_SRCALPHA, DBLEND_INVSRCALPHA, GREEN, RED},
        {"additive", DBLEND_SRCALPHA, DBLEND_ONE, 0xFFFFFF00u, RED},
        {"multiplied", DBLEND_DESTCOLOR, DBLEND_ZERO, BLACK, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw_SetBlendMode(BM_NORMAL);
        Graphics::Clear(0xFF000000 | C_RED, 1.0f, 0, CLEAR_TARGET);
        Draw_SetBlendModeExt(c.source, c.destination);
        // The whole surface drawn as a part, at (2, 1). The green pixel lands on (7, 4), and the
        // quad's corners are (2, 1) and (17, 8).
        Call("draw_surface_part", {R(surface), R(0), R(0), R(16), R(8), R(2), R(1)});
        Draw_SetBlendMode(BM_NORMAL);
        std::vector<uint32_t> s = Screen();
        // The blend factors act on alpha as well, so the alpha left on the screen can differ by
        // case. It is forced to full so that colour alone is compared.
        auto at = [&](int x, int y) { return s[static_cast<size_t>(y) * 32 + x] | 0xFF000000u; };
        EXPECT_EQ(at(7, 4), c.dot);
        EXPECT_EQ(at(2, 1), c.rest);
        EXPECT_EQ(at(17, 8), c.rest);
        EXPECT_EQ(at(30, 14), RED) << "outside the surface's quad";
    }
}

// A new surface is transparent black, and takes its memory only when its
// pixels are first needed: a clear of all of it to transparent black and a
// draw of it that changes nothing leave it without; whatever makes it take
// its memory leaves the pixels as they would have been.
TEST_F(SurfaceRenderTest, ANewSurfaceTakesItsMemoryWhenItsPixelsAreFirstNeeded) {
    constexpr uint32_t NOTHING = 0;
    auto clear = [](uint32_t colour, double alpha) { Draw_ClearAlpha(colour, alpha); };
    // The screen is made red first, so that a draw that changes nothing leaves red and one that
    // multiplies by transparent black leaves black. The second does change the screen, so it
    // cannot be skipped and needs the surface's memory.
    auto drawOntoScreen = [&](int32_t surface, uint32_t source, uint32_t destination) {
        Graphics::Clear(0xFF000000 | C_RED, 1.0f, 0, CLEAR_TARGET);
        Draw_SetBlendModeExt(source, destination);
        Call("draw_surface", {R(surface), R(0), R(0)});
        Draw_SetBlendMode(BM_NORMAL);
    };
    struct Case {
        const char* what;
        std::function<void(int32_t surface)> use;  // the target is the surface while `into` is set
        bool into;
        // Whether the surface's texture should have memory once the queued draws are carried out
        // and before its pixels are read.
        bool memory;
        uint32_t corner, inside, screen;  // pixels (0, 0) and (3, 2) of the surface, (1, 1) of the screen
    } cases[] = {
        {"cleared to transparent black", [&](int32_t) { clear(0, 0); }, true, false, NOTHING, NOTHING, BLACK},
        {"cleared, then drawn onto the screen",
         [&](int32_t surface) { drawOntoScreen(surface, DBLEND_SRCALPHA, DBLEND_INVSRCALPHA); }, false, false,
         NOTHING, NOTHING, RED},
        {"drawn onto the screen multiplying it",
         [&](int32_t surface) { drawOntoScreen(surface, DBLEND_DESTCOLOR, DBLEND_ZERO); }, false, true, NOTHING,
         NOTHING, BLACK},
        {"cleared to blue", [&](int32_t) { clear(C_BLUE, 1); }, true, true, BLUE, BLUE, BLACK},
        {"cleared to blue in part",
         [&](int32_t) {
             // The right and bottom edges are not included: columns 2 to 5 and rows 1 and 2 turn
             // blue. So (3, 2) is inside and (0, 0) stays transparent.
             Surface_LimitTarget(2, 1, 6, 3);
             clear(C_BLUE, 1);
         },
         true, true, NOTHING, BLUE, BLACK},
        {"drawn into",
         [&](int32_t) {
             Draw_SetColour(C_GREEN);
             Draw_Rectangle(3, 2, 3, 2, false);
         },
         true, true, NOTHING, GREEN, BLACK},
        {"copied into", [&](int32_t surface) { Call("surface_copy", {R(surface), R(0), R(0), R(RedSurface())}); },
         false, true, RED, RED, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET);
        int32_t surface = Surface_Create(8, 4);
        ASSERT_TRUE(Surface_SetTarget(surface));
        // Each case starts from this clear, which by itself must not make the surface take memory.
        clear(0, 0);
        if (c.into) c.use(surface);
        ASSERT_TRUE(Surface_ResetTarget());
        // Cases that draw or copy with the surface run once the screen is the target again.
        if (!c.into) c.use(surface);
        // Draws may still be waiting in the batch, and the question about memory is meant for the
        // state after them.
        Batch_Flush();
        // Asked before SurfacePixel, because reading the pixels is itself a use that may make the
        // surface take its memory.
        EXPECT_EQ(GLDevice_TextureHasMemory(Texture_GetNative(Surface_GetTexture(surface))->texture), c.memory);
        EXPECT_EQ(Screen()[1 * 32 + 1] | 0xFF000000u, c.screen);
        EXPECT_EQ(SurfacePixel(surface, 0, 0), c.corner);
        EXPECT_EQ(SurfacePixel(surface, 3, 2), c.inside);
        // Frees this case's surface. The extra one made by RedSurface in the last case stays until
        // TearDown frees them all.
        Surface_Free(surface);
    }
}

// A limited target takes clears and draws inside the rectangle alone, until
// it is reset.
TEST_F(SurfaceRenderTest, ALimitedTargetChangesOnlyItsRectangle) {
    int32_t surface = Surface_Create(8, 4);
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(C_RED, 1);
    ASSERT_TRUE(Surface_LimitTarget(2, 1, 6, 3));
    // Green covers this blue inside the limit, but the clear is still tested: had it reached the
    // whole surface, the pixels expected to be red would be blue.
    Draw_ClearAlpha(C_BLUE, 1);
    Draw_SetColour(C_GREEN);
    // Asks for the whole surface, yet only columns 2 to 5 of rows 1 and 2 may change. The checks
    // below take pixels on both sides of each edge.
    Draw_Rectangle(0, 0, 7, 3, false);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(SurfacePixel(surface, 1, 1), RED);
    EXPECT_EQ(SurfacePixel(surface, 2, 1), GREEN);
    EXPECT_EQ(SurfacePixel(surface, 5, 2), GREEN);
    EXPECT_EQ(SurfacePixel(surface, 6, 2), RED);
    EXPECT_EQ(SurfacePixel(surface, 3, 0), RED);
    EXPECT_EQ(SurfacePixel(surface, 3, 3), RED);
    EXPECT_FALSE(Surface_LimitTarget(0, 0, 1, 1)) << "no surface is the target";
    // The same surface becomes the target again without a new limit, so this clear has to reach
    // (0, 0), which the old rectangle left out.
    ASSERT_TRUE(Surface_SetTarget(surface));
    Draw_ClearAlpha(C_BLUE, 1);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(SurfacePixel(surface, 0, 0), BLUE) << "the limit went with the reset";
}
