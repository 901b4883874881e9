// The profiler and the debug overlay. Every frame, callers open and close
// named, coloured timing marks (the whole frame is the mark "Total"); at the
// frame's end the frame time becomes frames per second, the minimum, maximum
// and average statistics are kept and, while the overlay shows them, the
// marks are drawn as bars along the top of the window with an fps line under
// them. A hidden panel (the runner's banner, the game's name and version and
// a switch for the fps line) opens after a sequence of clicks on a 10 x 10
// grid over the window. All overlay drawing goes through a screen-space mode
// in window pixels (Overlay_Begin / Overlay_End) and the debug font.
#pragma once

#include <cstdint>

struct TextureRecord;

constexpr int PROFILER_MAX_MARKS = 1024;
constexpr int PROFILER_MAX_DEPTH = 20;
constexpr double PROFILER_BAR_SCALE = 66666.664;  // microseconds the window's width stands for

struct ProfilerMark {
    int64_t start = 0, end = 0;  // microseconds
    uint32_t colour = 0;         // BGR
    const char* name = nullptr;  // a constant text, not owned
};

struct ProfilerState {
    ProfilerMark marks[PROFILER_MAX_MARKS];
    int32_t markCount = 0;
    ProfilerMark* open[PROFILER_MAX_DEPTH] = {};
    int32_t depth = 0;
    bool frameBegun = false;
    int64_t frameStart = 0;
    double barScale = PROFILER_BAR_SCALE;
    int32_t minimumFps = 2147483647;
    int32_t maximumFps = -2147483647 - 1;
    int32_t averageFps = 30;
    uint32_t frameCounter = 0;
    int32_t lastFps = 0;  // the integer fps of the last frame, as the fps line shows it
};
extern ProfilerState Profiler;
// The last frame's frames per second (the built-in variable fps_real).
extern float Profiler_FpsReal;

// DebugOverlay_Flags: 1 the panel is open, 2 the fps line and the bars are
// shown, 8 the panel's second level is open.
constexpr uint32_t OVERLAY_PANEL_OPEN = 1;
constexpr uint32_t OVERLAY_SHOW_FPS = 2;
constexpr uint32_t OVERLAY_SECOND_LEVEL = 8;
extern uint32_t DebugOverlay_Flags;
// Set by the object chunk's reader when an object record carries the marker
// (the top bit of its sprite field); the banner then ends in '*'.
extern bool DebugOverlay_ObjectMarker;
// The shared position in the two click gestures.
extern int32_t DebugOverlay_GesturePosition;

// The clock of the marks (microseconds); tests install their own.
void Profiler_SetClock(int64_t (*clock)());
// The flag that says the debugger holds the game paused (the bars are not
// drawn then); null for none.
void Profiler_SetPausedFlag(const bool* paused);

void Profiler_Init();
void Profiler_BeginFrame();
void Profiler_Push(uint32_t colour, const char* name);
void Profiler_Pop();
void Profiler_EndFrame();
void Profiler_PrintFPS();
// Puts the statistics and the marks back as the program starts with them.
void Profiler_Reset();

// Enter and leave the screen-space drawing of the overlay.
void Overlay_Begin();
void Overlay_End();

// ---- the debug font ------------------------------------------------------------

constexpr int DEBUG_TEXT_FIRST = 32;
constexpr int DEBUG_TEXT_LAST = 136;
constexpr int DEBUG_TEXT_SHEET_WIDTH = 256;
constexpr int DEBUG_TEXT_SHEET_HEIGHT = 128;

// The font's sheet: the glyph table (four bytes x, y, width, height on the
// sheet for each code 32..136) and the sheet's alpha values (256 x 128
// bytes, the glyphs white). Both must stay for the whole run. Until one is
// set, Profiler_Init takes the runner's built-in sheet (Font_Default).
void DebugText_SetFont(const uint8_t* glyphs, const uint8_t* alphaMap);
TextureRecord* DebugText_Texture();

// Text in the debug font from (x, y), at most `maximum` characters; colours
// are BGR. A tab moves to the next multiple of 64 pixels.
void DebugText_Draw(float x, float y, float xScale, float yScale, uint32_t colour, const char* text, int maximum);
void DebugText_Printf(float x, float y, uint32_t colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
void DebugText_PrintfOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void DebugText_PrintfCentred(float y, int32_t width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The width of a text at scale 1 (the sum of its glyphs' widths).
int32_t DebugText_Width(const char* text);

// ---- the overlay ---------------------------------------------------------------

// One gesture step: column in bits 0-7, row in 8-15, tolerance in 16-23.
constexpr uint32_t OverlayGestureStep(uint32_t column, uint32_t row, uint32_t tolerance) {
    return column | row << 8 | tolerance << 16;
}
bool DebugOverlay_HandleInput();
// One click at (mx, my) against the gesture step at the counter.
bool DebugOverlay_MatchGesture(int32_t* counter, const uint32_t* gesture, int32_t length, int32_t mx, int32_t my);
void Profiler_DrawBars();
void DebugOverlay_DrawPanel();
