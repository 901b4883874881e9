// The profiler's marks and statistics, the overlay's gestures and clicks and
// the layout of debug text, on the null device.
#include <cmath>

#include "DebugFontFixture.h"
#include "Files/Base/Console_Class.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Startup.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

// Runs the profiler and the debug overlay on a clock the tests move by hand, so a frame lasts
// exactly the microseconds added to FakeNow. The fixture starts a 320 x 240 null device and resets
// the profiler and the input state before and after a test. Drawing is checked by reading the
// vertices still waiting in GR_Batch, so a test flushes the batch before the call it examines and
// reads the vertices before the next flush. Clicks pass through the input steps first, and the
// overlay then handles what those steps report.
int64_t FakeNow = 0;
int64_t FakeClock() { return FakeNow; }

// A test that points a global at one of its own locals has to take it back before it returns,
// since the profiler, the console and the batch are shared by the whole program.
class ProfilerTest : public NullDisplayTest {
protected:
    void SetUp() override {
        NullDisplayTest::SetUp();
        Profiler_Reset();
        Profiler_SetClock(FakeClock);
        FakeNow = 1000;
        device = Start(320, 240);
        // The overlay's 10 x 10 grid divides the client area, so this size gives cells of 32 x 24
        // pixels, which the click positions below count on.
        GR_Display.clientWidth = 320;
        GR_Display.clientHeight = 240;
        IO_Clear();
        IO_StartStep();  // the first step takes over the state as it stands
    }
    void TearDown() override {
        Profiler_SetClock(nullptr);
        Profiler_Reset();
        IO_Clear();
        NullDisplayTest::TearDown();
    }

    // A frame whose "Total" lasts `micros`.
    void Frame(int64_t micros) {
        Profiler_BeginFrame();
        // The clock moves only between begin and end, so Total lasts exactly this long; zero is
        // allowed and leads to an infinite rate.
        FakeNow += micros;
        Profiler_EndFrame();
    }

    // A left click at a window position (pressed in one step, released in
    // the next), then the overlay's turn in the step of the release.
    bool Click(int32_t x, int32_t y) {
        IO_OnMouseMove(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        IO_OnMouseDown(1, x, y);
        IO_OnMouseUp(1, x, y);
        IO_StartStep();
        IO_StartStep();
        bool done = DebugOverlay_HandleInput();
        // One more step moves past the release, so the next click starts without a button event
        // left over from this one.
        IO_StartStep();
        return done;
    }
    // The centre of a cell of the 10 x 10 grid.
    bool ClickCell(int column, int row) { return Click(column * 32 + 16, row * 24 + 12); }

    // The vertices the batch holds since its start.
    const Vertex24* BatchVertices(int32_t* count) {
        // A type of -1 or no current buffer means that nothing waits, and the count is then 0. The
        // returned pointer is good for count vertices and only until the next flush.
        bool pending = GR_Batch.type != -1 && GR_Batch.current;
        *count = pending ? GR_Batch.current->writePosition - GR_Batch.current->batchStart : 0;
        return reinterpret_cast<const Vertex24*>(GR_Batch.lockedBase);
    }

    NullDevice* device = nullptr;
};

// The rate is 1,000,000 over Total plus the present time: 16000 + 667 gives 59.9988, and the whole
// number is cut to 59, not rounded to 60.
TEST_F(ProfilerTest, FramesPerSecondComeFromTotalAndThePresent) {
    GR_Display.presentTime = 667;
    Frame(16000);
    EXPECT_NEAR(Profiler_FpsReal, 59.9988f, 0.0001f);
    EXPECT_EQ(Profiler.lastFps, 59);
    // During the first 100 frames the statistics keep their initial values.
    for (int frame = 1; frame <= 100; frame++) Frame(16000);
    // The minimum starts at the largest int and the maximum at the smallest, so the first frame
    // that counts replaces both.
    EXPECT_EQ(Profiler.minimumFps, 2147483647);
    EXPECT_EQ(Profiler.maximumFps, -2147483647 - 1);
    EXPECT_EQ(Profiler.averageFps, 30);
    Frame(16000);
    EXPECT_EQ(Profiler.minimumFps, 59);
    EXPECT_EQ(Profiler.maximumFps, 59);
    EXPECT_EQ(Profiler.averageFps, 44) << "(30 + 59) / 2";
    GR_Display.presentTime = 0;
    Frame(10000);
    EXPECT_EQ(Profiler.maximumFps, 100);
    // The average is halved with the newest rate and not taken over all frames: (44 + 100) / 2 =
    // 72.
    EXPECT_EQ(Profiler.averageFps, 72);

    // A frame that takes no time at all gives no undefined conversion.
    Frame(0);
    EXPECT_TRUE(std::isinf(Profiler_FpsReal));
    // Dividing by a time of 0 gives infinity, which no int can hold, so the whole number stops at
    // the largest int.
    EXPECT_EQ(Profiler.lastFps, 2147483647);

    TErrStreamConsole capture;
    tagIConsole* saved = Console_Debug;
    // The capture is a local, so the old console is put back right after the one call that prints.
    Console_Debug = &capture;
    Profiler_PrintFPS();
    Console_Debug = saved;
    const std::string rule = "---------------------------------------------------------------\n";
    // The average is (72 + 2147483647) / 2 = 1073741859; the sum passes the 32-bit range, so it
    // must be formed in a wider type.
    EXPECT_EQ(std::string(capture.text), rule + "minFPS, maxFPS, avgFPS\n59, 2147483647, 1073741859\n" + rule);
}

// A push outside a frame first opens Total as mark 0, so "Update" becomes mark 1 and the depth is
// 2 until the first pop.
TEST_F(ProfilerTest, MarksNestAndTheTableAndStackHaveBounds) {
    Profiler_Push(0x00FF00, "Update");  // begins the frame itself
    EXPECT_TRUE(Profiler.frameBegun);
    EXPECT_STREQ(Profiler.marks[0].name, "Total");
    EXPECT_EQ(Profiler.marks[0].colour, 0xFF000080u);
    FakeNow += 50;
    Profiler_Pop();
    EXPECT_EQ(Profiler.marks[1].end - Profiler.marks[1].start, 50);
    EXPECT_EQ(Profiler.depth, 1);
    Profiler_Pop();
    Profiler_Pop();  // nothing open: nothing happens
    EXPECT_EQ(Profiler.depth, 0);

    Profiler_BeginFrame();
    // Total takes one of the levels, so one push fewer than PROFILER_MAX_DEPTH is kept.
    for (int index = 0; index < 30; index++) Profiler_Push(0, "deep");
    EXPECT_EQ(Profiler.depth, PROFILER_MAX_DEPTH) << "pushes beyond the open stack are dropped";
    Profiler_BeginFrame();
    for (int index = 0; index < 1200; index++) {
        // Popping at once keeps the depth low, so here the size of the mark table is the limit and
        // not the stack.
        Profiler_Push(0x0000FF, "mark");
        Profiler_Pop();
    }
    EXPECT_EQ(Profiler.markCount, PROFILER_MAX_MARKS);

    // With the bars shown, 1200 marks draw bars for the first 1023 after Total.
    Batch_Flush();
    Profiler_DrawBars();
    int32_t count = 0;
    const Vertex24* bars = BatchVertices(&count);
    // A bar is two triangles, six vertices, so vertex 0 belongs to Total and vertex 6 to the first
    // mark after it.
    EXPECT_EQ(count, PROFILER_MAX_MARKS * 6);
    EXPECT_EQ(bars[0].colour, 0xFF800000u) << "Total's colour with red and blue exchanged";
    // The mark's 0x0000FF turns into 0xFF0000, and its alpha stays 0 as it was pushed.
    EXPECT_EQ(bars[6].colour, 0x00FF0000u);
    EXPECT_EQ(bars[0].y, 10.0f);
    EXPECT_EQ(bars[2].y, 20.0f);
    EXPECT_EQ(bars[0].z, 0.5f);
    Batch_Flush();
}

// 33,333 microseconds are about half of PROFILER_BAR_SCALE, so the bar of "Draw" runs from about x
// = 160 to x = 240. Total is still open when the bars are drawn and gets its bar all the same,
// which makes 12 vertices.
TEST_F(ProfilerTest, BarsSpanTheirTimeOverTheWindowWidth) {
    Profiler_BeginFrame();
    FakeNow += 33333;
    Profiler_Push(0x00FF00, "Draw");
    FakeNow += 16667;
    Profiler_Pop();
    Batch_Flush();
    Profiler_DrawBars();
    int32_t count = 0;
    const Vertex24* bars = BatchVertices(&count);
    ASSERT_EQ(count, 12);
    EXPECT_NEAR(bars[6].x, 33333 / PROFILER_BAR_SCALE * 320, 1e-3);
    EXPECT_NEAR(bars[7].x, 50000 / PROFILER_BAR_SCALE * 320, 1e-3);
    Batch_Flush();

    // Nothing is drawn while the debugger holds the game paused.
    bool paused = true;
    // The profiler is given the address of a local, so the pointer is cleared again before the
    // test ends.
    Profiler_SetPausedFlag(&paused);
    Profiler_DrawBars();
    BatchVertices(&count);
    EXPECT_EQ(count, 0);
    Profiler_SetPausedFlag(nullptr);
}

TEST_F(ProfilerTest, GesturesAdvanceResetAndIgnoreClicksOffTheGrid) {
    // A step is a column, a row and a tolerance in cells. The second step therefore accepts cell
    // (8, 8) for (9, 9), while the third, with tolerance 0, refuses column 4 in place of 5.
    const uint32_t gesture[3] = {OverlayGestureStep(0, 0, 0), OverlayGestureStep(9, 9, 1),
                                 OverlayGestureStep(5, 5, 0)};
    int32_t counter = 0;
    EXPECT_FALSE(DebugOverlay_MatchGesture(&counter, gesture, 3, 5, 5));
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(DebugOverlay_MatchGesture(&counter, gesture, 3, -40, 5)) << "off the grid";
    // 400 / 32 is column 12, past the last column, 9.
    EXPECT_FALSE(DebugOverlay_MatchGesture(&counter, gesture, 3, 400, 5));
    EXPECT_EQ(counter, 1) << "a click off the grid leaves the position";
    EXPECT_FALSE(DebugOverlay_MatchGesture(&counter, gesture, 3, 8 * 32 + 1, 8 * 24 + 1)) << "within tolerance";
    EXPECT_EQ(counter, 2);
    EXPECT_FALSE(DebugOverlay_MatchGesture(&counter, gesture, 3, 4 * 32, 5 * 24));
    EXPECT_EQ(counter, 0) << "a wrong click starts over";
    DebugOverlay_MatchGesture(&counter, gesture, 3, 0, 0);
    // The last pixel of the window still falls in cell (9, 9).
    DebugOverlay_MatchGesture(&counter, gesture, 3, 319, 239);
    EXPECT_TRUE(DebugOverlay_MatchGesture(&counter, gesture, 3, 5 * 32, 5 * 24));
    EXPECT_EQ(counter, 0);
}

TEST_F(ProfilerTest, ThePanelOpensByGestureAndClosesWithItsSecondLevel) {
    const int opening[7][2] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {5, 5}, {0, 0}, {9, 9}};
    // The first six clicks only advance the gesture; the handler answers true for the seventh,
    // which completes it.
    for (int step = 0; step < 6; step++) EXPECT_FALSE(ClickCell(opening[step][0], opening[step][1]));
    EXPECT_EQ(DebugOverlay_Flags & OVERLAY_PANEL_OPEN, 0u);
    EXPECT_TRUE(ClickCell(9, 9));
    EXPECT_EQ(DebugOverlay_Flags, OVERLAY_PANEL_OPEN);

    const int second[8][2] = {{5, 0}, {5, 9}, {0, 5}, {9, 5}, {9, 0}, {0, 9}, {0, 0}, {9, 9}};
    for (int step = 0; step < 7; step++) ClickCell(second[step][0], second[step][1]);
    EXPECT_TRUE(ClickCell(9, 9));
    EXPECT_EQ(DebugOverlay_Flags, OVERLAY_PANEL_OPEN | OVERLAY_SECOND_LEVEL);

    // The fps switch toggles the fps line.
    Click(20, 15);
    EXPECT_EQ(DebugOverlay_Flags & OVERLAY_SHOW_FPS, OVERLAY_SHOW_FPS);
    Click(20, 15);
    EXPECT_EQ(DebugOverlay_Flags & OVERLAY_SHOW_FPS, 0u);

    // CLOSE closes the panel and its second level together.
    Click(320 - 50, 88);
    EXPECT_EQ(DebugOverlay_Flags, 0u);
}

TEST_F(ProfilerTest, DebugTextAdvancesByGlyphsAndTabsToMultiplesOf64) {
    TestDebugFont font;
    Profiler_Init();
    ASSERT_NE(DebugText_Texture(), nullptr);
    Batch_Flush();
    // Glyph widths are scaled but tab stops are not: A covers 3 to 11, the space moves on to 23, B
    // ends at 31 and the tab goes to 64.
    DebugText_Draw(3.7f, 5.2f, 2.0f, 1.0f, 0x0000FF, "A B\tC\x01", 100);
    int32_t count = 0;
    const Vertex24* quads = BatchVertices(&count);
    ASSERT_EQ(count, 18) << "three glyphs; space, tab and code 1 draw nothing and the rest is given back";
    EXPECT_EQ(quads[0].x, 3.0f) << "x truncated";
    EXPECT_EQ(quads[0].y, 5.0f);
    EXPECT_EQ(quads[1].x, 11.0f) << "4 pixels at scale 2";
    EXPECT_EQ(quads[2].y, 13.0f);
    EXPECT_EQ(quads[0].z, 0.7f);
    EXPECT_EQ(quads[0].colour, 0x00FF0000u) << "red and blue exchanged";
    EXPECT_EQ(quads[6].x, 23.0f) << "after the space's 6 x 2";
    EXPECT_EQ(quads[12].x, 64.0f) << "the tab";
    EXPECT_EQ(quads[1].u, 4.0f / 256);
    EXPECT_EQ(quads[2].v, 8.0f / 128);
    Batch_Flush();

    DebugText_Draw(0, 0, 1, 1, 0xFFFFFF, "ABCDEF", 2);
    BatchVertices(&count);
    EXPECT_EQ(count, 12) << "at most `maximum` characters";
    Batch_Flush();

    EXPECT_EQ(DebugText_Width("AB C"), 4 + 4 + 6 + 4);
    DebugText_PrintfCentred(40, 100, 0xFFFFFF, "%s", "AB");
    const Vertex24* centred = BatchVertices(&count);
    EXPECT_EQ(centred[0].x, 46.0f) << "(100 + 1 - 8) / 2";
    Batch_Flush();

    DebugText_PrintfOutlined(10, 20, 0xFF000000, 0xFFFFFFFF, "%d", 7);
    const Vertex24* outlined = BatchVertices(&count);
    ASSERT_EQ(count, 30);
    // The outline is the text drawn four times in the outline colour, one pixel left, right and up
    // but two down; the text itself is the fifth copy, from vertex 24 on.
    const float expected[5][2] = {{9, 20}, {11, 20}, {10, 19}, {10, 22}, {10, 20}};
    for (int copy = 0; copy < 5; copy++) {
        EXPECT_EQ(outlined[copy * 6].x, expected[copy][0]) << copy;
        EXPECT_EQ(outlined[copy * 6].y, expected[copy][1]) << copy;
    }
    EXPECT_EQ(outlined[24].colour, 0xFFFFFFFFu) << "the text last, over its outline";
    Batch_Flush();
}

TEST_F(ProfilerTest, ThePanelDrawsItsBandBannerAndClose) {
    TestDebugFont font;
    Profiler_Init();
    DebugOverlay_Flags = OVERLAY_PANEL_OPEN | OVERLAY_SHOW_FPS | OVERLAY_SECOND_LEVEL;
    Batch_Flush();
    DebugOverlay_DrawPanel();
    // The texts form one batch after the band: the banner, CLOSE at 80
    // pixels from the right edge, then the fps switch at (10, 10).
    int32_t count = 0;
    const Vertex24* text = BatchVertices(&count);
    const std::string banner = "Zibbo Works Runner v1.2(0)[r0]";
    int32_t bannerGlyphs = 0;
    for (char c : banner) bannerGlyphs += c != ' ';
    // The banner has 27 glyphs besides its spaces, CLOSE has 5 and the fps switch 6: 38 x 6 = 228
    // vertices. The second level adds none to this batch.
    ASSERT_EQ(count, 6 * (bannerGlyphs + 5 + 6));
    // The centred width includes a trailing space: 27 x 4 + 4 x 6 = 132, so the banner starts at
    // 189 / 2 = 94 and not at 97.
    EXPECT_EQ(text[0].x, static_cast<float>((320 + 1 - DebugText_Width((banner + " ").c_str())) / 2));
    EXPECT_EQ(text[0].y, 40.0f);
    const Vertex24* close = text + 6 * bannerGlyphs;
    EXPECT_EQ(close[0].x, 320.0f - 80);
    EXPECT_EQ(close[0].y, 80.0f);
    const Vertex24* fps = close + 30;
    EXPECT_EQ(fps[0].x, 10.0f);
    EXPECT_EQ(fps[0].y, 10.0f);
    Batch_Flush();
}

// Parsing sets the overlay's flags outright instead of adding to them: without -debug both are
// cleared, with it only the fps line is on.
TEST_F(ProfilerTest, TheCommandLineShowsTheOverlayWithDebugOnly) {
    Startup_Settings.dataFileFound = false;
    DebugOverlay_Flags = OVERLAY_SHOW_FPS | OVERLAY_PANEL_OPEN;
    Startup_ParseCommandLine("hollin -game x.hgd");
    EXPECT_EQ(DebugOverlay_Flags, 0u);
    Startup_ParseCommandLine("hollin -debug");
    EXPECT_EQ(DebugOverlay_Flags, OVERLAY_SHOW_FPS);
    // The settings are global, so the defaults are put back for the tests that follow.
    Startup_Settings = StartupSettings{};
}

}  // namespace
