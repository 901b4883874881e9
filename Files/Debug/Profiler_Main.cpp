/*
 * Times the nested sections of a frame and draws the result over the game, together with a panel
 * opened by a pattern of clicks. Profiler_BeginFrame opens a "Total" mark, Profiler_Push and
 * Profiler_Pop bracket sections inside it, and Profiler_EndFrame works out the frame rate, reads
 * the clicks and draws. All drawing there happens between Overlay_Begin and Overlay_End, which
 * switch to screen space and back through one shared Saved, so they must be paired and cannot
 * nest. DebugOverlay_Flags, changed by the clicks, decides what is drawn.
 */
#include "Files/Debug/Profiler_Main.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Font/Font_Default.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Options_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Container.h"
#include "Linux/SystemM.h"

ProfilerState Profiler;
float Profiler_FpsReal = 0.0f;
// The command line clears the word before it reads -debug, so the program
// starts with the overlay hidden.
uint32_t DebugOverlay_Flags = 0;
bool DebugOverlay_ObjectMarker = false;
// How many steps of the awaited gesture have matched. Both gestures share it, since one is awaited
// with the panel closed and the other with it open.
int32_t DebugOverlay_GesturePosition = 0;

namespace {

// The time source, in microseconds; Profiler_SetClock can replace it.
int64_t (*Clock)() = System_ClockMicros;
// Points at the caller's flag and is read anew at each drawing of the bars; null counts as not
// paused.
const bool* PausedFlag = nullptr;

// Four bytes for each character: left, top, width and height in the sheet, in pixels.
const uint8_t* FontGlyphs = nullptr;
const uint8_t* FontAlpha = nullptr;
// A cached pointer that may outlive its record, so FontTextureMade checks it before each use.
TextureRecord* FontTexture = nullptr;

// The clicks that open the panel: the four corners clockwise from the top
// left, then the centre, the top left again and the bottom right.
constexpr uint32_t OpeningGesture[7] = {
    OverlayGestureStep(0, 0, 1), OverlayGestureStep(9, 0, 1), OverlayGestureStep(9, 9, 1),
    OverlayGestureStep(0, 9, 1), OverlayGestureStep(5, 5, 1), OverlayGestureStep(0, 0, 1),
    OverlayGestureStep(9, 9, 1),
};
// The clicks that open the second level: the middles of the four edges
// (top, bottom, left, right), then the corners top right, bottom left, top
// left and bottom right.
constexpr uint32_t SecondLevelGesture[8] = {
    OverlayGestureStep(5, 0, 1), OverlayGestureStep(5, 9, 1), OverlayGestureStep(0, 5, 1),
    OverlayGestureStep(9, 5, 1), OverlayGestureStep(9, 0, 1), OverlayGestureStep(0, 9, 1),
    OverlayGestureStep(0, 0, 1), OverlayGestureStep(9, 9, 1),
};

struct OverlaySaved {
    RenderStateFacts facts;
    float projection[16];
    float view[16];
};
// Holds one set of values: a second Overlay_Begin before Overlay_End would overwrite the state to
// be restored.
OverlaySaved Saved;

// BGR and ARGB words differ in the places of red and blue.
uint32_t SwapRedBlue(uint32_t colour) { return (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF); }

int32_t WindowWidth() { return GR_Display.clientWidth; }
int32_t WindowHeight() { return GR_Display.clientHeight; }

// Compares addresses along the live list and never reads through record, which may already be
// gone.
bool RecordAlive(const TextureRecord* record) {
    for (TextureRecord* live = Texture_FirstRecord(); live; live = live->next)
        if (live == record) return true;
    return false;
}

// The font's texture, made from the sheet when it does not exist yet.
TextureRecord* FontTextureMade() {
    if (FontTexture && RecordAlive(FontTexture)) return FontTexture;
    FontTexture = nullptr;
    // Without a font sheet or a device there is no texture yet; DebugText_Draw then draws nothing,
    // and a later call tries again.
    if (!FontAlpha || !GR_Device) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(DEBUG_TEXT_SHEET_WIDTH) * DEBUG_TEXT_SHEET_HEIGHT);
    // White pixels with the sheet's byte as alpha: 0x80 becomes 0x80FFFFFF. The colour of the text
    // is left to the vertices.
    for (size_t index = 0; index < pixels.size(); index++) pixels[index] = uint32_t{FontAlpha[index]} << 24 | 0xFFFFFF;
    FontTexture = Texture_CreateFromRaw(pixels.data(), DEBUG_TEXT_SHEET_WIDTH, DEBUG_TEXT_SHEET_HEIGHT, nullptr);
    return FontTexture;
}

// Null for a code outside the font's range or with no font set; callers skip such characters.
const uint8_t* Glyph(unsigned code) {
    if (!FontGlyphs || code < DEBUG_TEXT_FIRST || code > DEBUG_TEXT_LAST) return nullptr;
    return FontGlyphs + 4 * (code - DEBUG_TEXT_FIRST);
}

// The integer frames per second of a float, truncated and kept in range.
int32_t IntegerFps(float fps) {
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // are settled first. The infinite rate of a frame without measurable time becomes 2147483647.
    if (std::isnan(fps)) return 0;
    if (fps >= 2147483647.0f) return 2147483647;
    if (fps <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(fps);
}

void Quad(Vertex24* v, float x0, float y0, float x1, float y1, float z, uint32_t colour, float u0, float v0,
          float u1, float v1) {
    // Two triangles that share the diagonal from top left to bottom right, so every quad takes six
    // vertices.
    v[0] = {x0, y0, z, colour, u0, v0};
    v[1] = {x1, y0, z, colour, u1, v0};
    v[2] = {x1, y1, z, colour, u1, v1};
    v[3] = {x1, y1, z, colour, u1, v1};
    v[4] = {x0, y1, z, colour, u0, v1};
    v[5] = {x0, y0, z, colour, u0, v0};
}

std::vector<char> Format(const char* format, va_list arguments) {
    // The first vsnprintf call only measures and uses up its argument list, so it gets a copy and
    // the original stays for the writing call. An empty or failed format leaves a single zero
    // byte, still a valid empty string.
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, arguments);
    return text;
}

}  // namespace

// Null puts the system clock back.
void Profiler_SetClock(int64_t (*clock)()) { Clock = clock ? clock : System_ClockMicros; }
void Profiler_SetPausedFlag(const bool* paused) { PausedFlag = paused; }

void Profiler_Init() {
    Profiler.barScale = PROFILER_BAR_SCALE;
    Profiler.depth = 0;
    // A font set before this call is kept; the built-in one fills in only when either table is
    // absent.
    if (!FontGlyphs || !FontAlpha) DebugText_SetFont(DebugFont_GlyphTable(), DebugFont_AlphaMap());
    FontTextureMade();
    Profiler.frameBegun = false;
}

void Profiler_BeginFrame() {
    Profiler.depth = 0;
    // Must be set before the push below: Profiler_Push calls this function while the flag is
    // clear, and the two would call each other without end.
    Profiler.frameBegun = true;
    Profiler.frameStart = Clock();
    Profiler.markCount = 0;
    Texture_SwapCount = 0;
    GR_Batch.drawCalls = 0;
    // Always lands in marks[0], where Profiler_EndFrame looks for the whole frame's time.
    Profiler_Push(0xFF000080, "Total");
}

void Profiler_Push(uint32_t colour, const char* name) {
    if (!Profiler.frameBegun) Profiler_BeginFrame();
    // Marks beyond the table or beyond the open stack are dropped.
    if (Profiler.markCount >= PROFILER_MAX_MARKS || Profiler.depth >= PROFILER_MAX_DEPTH) return;
    ProfilerMark* mark = &Profiler.marks[Profiler.markCount++];
    mark->start = Clock();
    // A mark that is never popped keeps a length of zero instead of an end left from an earlier
    // frame.
    mark->end = mark->start;
    mark->colour = colour;
    mark->name = name;
    Profiler.open[Profiler.depth++] = mark;
}

void Profiler_Pop() {
    // A pop with nothing open is ignored.
    if (Profiler.depth <= 0) return;
    Profiler.depth--;
    Profiler.open[Profiler.depth]->end = Clock();
}

void Profiler_EndFrame() {
    if (!Profiler.frameBegun) Profiler_BeginFrame();
    // Closes the innermost open mark only. The sections must all be popped by now, so that this
    // mark is "Total", whose end the next lines read.
    if (Profiler.depth > 0) Profiler.open[Profiler.depth - 1]->end = Clock();
    const ProfilerMark& total = Profiler.marks[0];
    // The time spent presenting is added to the measured work: 9000 plus 1000 microseconds make
    // 10000, which is 100 frames per second.
    int64_t frameTime = (total.end - total.start) + GR_Display.presentTime;
    float fps = frameTime > 0 ? static_cast<float>(1000000.0 / static_cast<double>(frameTime)) : INFINITY;
    Profiler.depth = 0;
    int32_t integerFps = IntegerFps(fps);
    Profiler.lastFps = integerFps;
    // The first frames leave the minimum, maximum and average untouched.
    if (Profiler.frameCounter > 100) {
        if (integerFps < Profiler.minimumFps) Profiler.minimumFps = integerFps;
        if (integerFps > Profiler.maximumFps) Profiler.maximumFps = integerFps;
        // The newest frame weighs as much as all earlier ones together: an average of 60 followed
        // by 100 gives 80. The sum is 64-bit because a rate can be 2147483647.
        Profiler.averageFps = static_cast<int32_t>((int64_t{Profiler.averageFps} + integerFps) / 2);
    }
    Profiler.frameCounter++;
    // Clicks are read before the drawing, so a panel opened or closed by one changes in this same
    // frame.
    DebugOverlay_HandleInput();
    Overlay_Begin();
    Profiler_FpsReal = fps;
    if (DebugOverlay_Flags & OVERLAY_SHOW_FPS) {
        Profiler_DrawBars();
        DebugText_PrintfOutlined(0, 0, 0xFF000000, 0xFFFFFFFF, "%dfps\t\t(%d)(%d)", integerFps,
                                 static_cast<int>(Texture_SwapCount), static_cast<int>(GR_Batch.drawCalls));
    }
    if (DebugOverlay_Flags & OVERLAY_PANEL_OPEN) DebugOverlay_DrawPanel();
    Overlay_End();
    Profiler.frameBegun = false;
}

void Profiler_PrintFPS() {
    Console_Debug->Output("---------------------------------------------------------------\n");
    Console_Debug->Output("minFPS, maxFPS, avgFPS\n");
    Console_Debug->Output("%d, %d, %d\n", Profiler.minimumFps, Profiler.maximumFps, Profiler.averageFps);
    Console_Debug->Output("---------------------------------------------------------------\n");
}

void Profiler_Reset() {
    // The font, the clock and the paused flag live outside this record and survive the reset.
    Profiler = ProfilerState{};
    Profiler_FpsReal = 0.0f;
    DebugOverlay_Flags = 0;
    DebugOverlay_GesturePosition = 0;
}

// ---- screen space ----------------------------------------------------------------

void Overlay_Begin() {
    Saved.facts = RenderState_Facts;
    GR_GetMatrix(MATRIX_PROJECTION, Saved.projection);
    GR_GetMatrix(MATRIX_VIEW, Saved.view);
    float w = static_cast<float>(WindowWidth());
    float h = static_cast<float>(WindowHeight());
    float view[16];
    Matrix_Identity(view);
    // Moves the origin from the centre of the view to the top left of the window, with a tiny
    // shift: a width of 800 gives -400 - 1/800 = -400.00125. A window without size would divide by
    // zero.
    if (w > 0 && h > 0) {
        view[12] = -std::trunc(w / 2) - 1.0f / w;
        view[13] = 1.0f / h - std::trunc(h / 2);
    }
    // Places the overlay's small depths, 0 to 0.7, well between the near plane at 1 and the far
    // plane at 32000.
    view[14] = 16000.0f;
    GR_View.orthographic = true;
    GR_View.projectionNear = 1.0f;
    GR_View.projectionFar = 32000.0f;
    float projection[16];
    // The negative height turns the vertical axis over, so y grows downwards as in window
    // coordinates.
    Matrix_BuildOrtho(projection, w, -h, 1.0f, 32000.0f);
    GR_SetMatrix(MATRIX_VIEW, view);
    GR_SetMatrix(MATRIX_PROJECTION, projection);
    RenderState_Apply(ERS_CULLMODE, 0);
    RenderState_Apply(ERS_ZENABLE, 0);
    RenderState_Apply(ERS_LIGHTING, 0);
    RenderState_Apply(ERS_FOGENABLE, 0);
    float identity[16];
    Matrix_Identity(identity);
    GR_SetMatrix(MATRIX_WORLD, identity);
    RenderState_Apply(ERS_ALPHABLENDENABLE, 1);
    Texture_SetStage(GR_Batch.textureStage, FontTextureMade());
}

void Overlay_End() {
    // Whatever is still batched has to be drawn before the matrices and states go back, or it
    // would appear in the game's own space.
    Batch_Flush();
    Texture_SetStage(GR_Batch.textureStage, nullptr);
    RenderState_Apply(ERS_ALPHABLENDENABLE, 1);
    RenderState_Apply(ERS_CULLMODE, static_cast<uint32_t>(Saved.facts.cull));
    RenderState_Apply(ERS_ZENABLE, Saved.facts.depthTest ? 1 : 0);
    RenderState_Apply(ERS_LIGHTING, Saved.facts.lighting ? 1 : 0);
    RenderState_Apply(ERS_FOGENABLE, Saved.facts.fog ? 1 : 0);
    // The saved projection already carries the half-pixel shift: it goes
    // back as it was, not shifted a second time.
    bool shift = GR_View.halfPixelShift;
    GR_View.halfPixelShift = false;
    GR_SetMatrix(MATRIX_PROJECTION, Saved.projection);
    GR_View.halfPixelShift = shift;
    GR_SetMatrix(MATRIX_VIEW, Saved.view);
    RenderState_ForceApply();
}

// ---- the debug font ------------------------------------------------------------

void DebugText_SetFont(const uint8_t* glyphs, const uint8_t* alphaMap) {
    // Only the pointers are kept, so both tables must outlive their use here. Forgetting the
    // texture makes the next use build one from the new sheet.
    FontGlyphs = glyphs;
    FontAlpha = alphaMap;
    FontTexture = nullptr;
}

TextureRecord* DebugText_Texture() { return FontTextureMade(); }

// The width at scale 1; null gives 0. Tabs get no jump to a stop here, unlike in DebugText_Draw.
int32_t DebugText_Width(const char* text) {
    int32_t width = 0;
    for (const char* at = text; at && *at; at++)
        if (const uint8_t* glyph = Glyph(static_cast<unsigned char>(*at))) width += glyph[2];
    return width;
}

void DebugText_Draw(float x, float y, float xScale, float yScale, uint32_t colour, const char* text, int maximum) {
    TextureRecord* texture = FontTextureMade();
    if (!text || maximum <= 0 || !texture || !FontGlyphs) return;
    size_t length = std::strlen(text);
    if (length > static_cast<size_t>(maximum)) length = static_cast<size_t>(maximum);
    if (length == 0) return;
    // Keeps the vertex count within 32 bits: 134217727 characters times 6 is 805306362.
    if (length > 0x7FFFFFF) length = 0x7FFFFFF;
    // Reserves for the worst case, a quad for every character; the call at the end returns what
    // went unused.
    int32_t reserved = static_cast<int32_t>(length) * 6;
    auto* vertices = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, texture, 24, reserved));
    uint32_t argb = SwapRedBlue(colour);
    // Starting on whole pixels lines the sheet's pixels up with the screen's at scale 1.
    x = std::trunc(x);
    y = std::trunc(y);
    int32_t used = 0;
    for (size_t index = 0; index < length; index++) {
        unsigned code = static_cast<unsigned char>(text[index]);
        if (code == '\t') {
            // Rounds up to the next multiple of 64: x = 50 goes to 64. An x already on a stop, 0
            // or 64, stays, so a second tab in a row adds nothing.
            x = std::trunc((x + 63.0f) / 64.0f) * 64.0f;
            continue;
        }
        const uint8_t* glyph = Glyph(code);
        if (!glyph) continue;
        float width = glyph[2], height = glyph[3];
        // A space moves x on but needs no quad.
        if (code != ' ') {
            float u0 = glyph[0] / 256.0f, v0 = glyph[1] / 128.0f;
            float u1 = (glyph[0] + width) / 256.0f, v1 = (glyph[1] + height) / 128.0f;
            Quad(vertices + used, x, y, x + width * xScale, y + height * yScale, 0.7f, argb, u0, v0, u1, v1);
            used += 6;
        }
        x += width * xScale;
    }
    // For "a b", 18 vertices were reserved and 12 filled, so 6 go back; otherwise the batch would
    // draw vertices that were never written.
    Batch_Unreserve(reserved - used);
}

void DebugText_Printf(float x, float y, uint32_t colour, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vector<char> text = Format(format, arguments);
    va_end(arguments);
    DebugText_Draw(x, y, 1.0f, 1.0f, colour, text.data(), 0x7FFFFFFF);
}

void DebugText_PrintfOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vector<char> text = Format(format, arguments);
    va_end(arguments);
    // Four shifted copies in the outline colour go first, the lower one two pixels down, and the
    // text itself is drawn over them.
    const float around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 2}};
    for (const auto& at : around) DebugText_Draw(at[0], at[1], 1.0f, 1.0f, outline, text.data(), 0x7FFFFFFF);
    DebugText_Draw(x, y, 1.0f, 1.0f, colour, text.data(), 0x7FFFFFFF);
}

void DebugText_PrintfCentred(float y, int32_t width, uint32_t colour, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vector<char> text = Format(format, arguments);
    va_end(arguments);
    // With a width of 800 and a text 101 pixels wide this gives (801 - 101) / 2 = 350.
    int32_t x = (width + 1 - DebugText_Width(text.data())) / 2;
    DebugText_Draw(static_cast<float>(x), y, 1.0f, 1.0f, colour, text.data(), 0x7FFFFFFF);
}

// ---- the overlay ---------------------------------------------------------------

bool DebugOverlay_MatchGesture(int32_t* counter, const uint32_t* gesture, int32_t length, int32_t mx, int32_t my) {
    int32_t w = WindowWidth(), h = WindowHeight();
    if (w <= 0 || h <= 0 || length <= 0) return false;
    // Divides the window into ten columns and ten rows: with a width of 800, mx = 799 falls in
    // column 9 and mx = 400 in column 5.
    double columnReal = std::trunc(static_cast<double>(mx) / w * 10.0);
    double rowReal = std::trunc(static_cast<double>(my) / h * 10.0);
    // A click outside the grid neither advances nor restarts the gesture.
    if (columnReal < 0 || columnReal > 9 || rowReal < 0 || rowReal > 9) return false;
    int32_t column = static_cast<int32_t>(columnReal), row = static_cast<int32_t>(rowReal);
    if (*counter < 0 || *counter >= length) *counter = 0;
    // A step packs its column, row and tolerance into the three low bytes. Column 9, row 0 with
    // tolerance 1 accepts columns 8 and 9 in rows 0 and 1.
    uint32_t step = gesture[*counter];
    int32_t stepColumn = static_cast<int32_t>(step & 0xFF);
    int32_t stepRow = static_cast<int32_t>(step >> 8 & 0xFF);
    int32_t tolerance = static_cast<int32_t>(step >> 16 & 0xFF);
    if (std::abs(column - stepColumn) <= tolerance && std::abs(row - stepRow) <= tolerance) {
        (*counter)++;
        if (*counter >= length) {
            *counter = 0;
            return true;
        }
        return false;
    }
    *counter = 0;
    // A wrong click starts the gesture over and is not itself tried as the first step.
    return false;
}

// True only when a click completes a gesture; closing the panel and switching the frame rate
// display answer false.
bool DebugOverlay_HandleInput() {
    int32_t w = WindowWidth(), h = WindowHeight();
    if (w <= 0 || h <= 0) return false;
    int32_t roomWidth = w, roomHeight = h;
    if (const CRoom* room = Run_Room) {
        roomWidth = room->width;
        roomHeight = room->height;
        if (room->viewsEnabled && room->views[0].visible) {
            roomWidth = room->views[0].portWidth;
            roomHeight = room->views[0].portHeight;
        }
    }
    // Scales from the window to the room or to the first view's port: mouse x 400 in a window 1600
    // wide becomes 200 for a room 800 wide. The 64-bit product cannot overflow.
    int32_t mx = static_cast<int32_t>(int64_t{IO_MouseWindowX(0)} * roomWidth / w);
    int32_t my = static_cast<int32_t>(int64_t{IO_MouseWindowY(0)} * roomHeight / h);
    if (!IO_MouseReleased(1, 0)) return false;
    uint32_t& flags = DebugOverlay_Flags;
    if (!(flags & OVERLAY_PANEL_OPEN)) {
        if (!DebugOverlay_MatchGesture(&DebugOverlay_GesturePosition, OpeningGesture, 7, mx, my)) return false;
        flags |= OVERLAY_PANEL_OPEN;
        return true;
    }
    // Closing drops the second level too, so both gestures are needed to reach it again; the frame
    // rate display stays as it was.
    if (w - 80 < mx && mx < w - 16 && 81 <= my && my < 96) flags &= ~(OVERLAY_PANEL_OPEN | OVERLAY_SECOND_LEVEL);
    if (flags & OVERLAY_SECOND_LEVEL) {
        // The rectangle around the "FPS" text that DebugOverlay_DrawPanel puts at 10, 10; the two
        // must be moved together.
        if (11 <= mx && mx < 74 && 11 <= my && my < 26) flags ^= OVERLAY_SHOW_FPS;
        return false;
    }
    if (!DebugOverlay_MatchGesture(&DebugOverlay_GesturePosition, SecondLevelGesture, 8, mx, my)) return false;
    flags |= OVERLAY_SECOND_LEVEL;
    return true;
}

void Profiler_DrawBars() {
    if (PausedFlag && *PausedFlag) return;
    int32_t count = Profiler.markCount;
    if (count <= 0) return;
    float w = static_cast<float>(WindowWidth());
    auto* vertices = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 24, count * 6));
    for (int32_t index = 0; index < count; index++) {
        const ProfilerMark& mark = Profiler.marks[index];
        // barScale is the time that fills the window's width: at 20000 microseconds and 800
        // pixels, a mark starting 5000 after the frame begins at x = 200.
        float x0 = static_cast<float>(static_cast<double>(mark.start - Profiler.frameStart) / Profiler.barScale * w);
        float x1 = static_cast<float>(static_cast<double>(mark.end - Profiler.frameStart) / Profiler.barScale * w);
        // Later marks cover earlier ones, so nested sections show on top of "Total".
        Quad(vertices + index * 6, x0, 10.0f, x1, 20.0f, 0.5f, SwapRedBlue(mark.colour), 0, 0, 0, 0);
    }
}

void DebugOverlay_DrawPanel() {
    int32_t w = WindowWidth();
    float width = static_cast<float>(w);
    auto* band = static_cast<Vertex24*>(Batch_AllocVertices(DPT_TRIANGLESTRIP, nullptr, 24, 4));
    // A black band 100 pixels high at alpha 0xC0, about three quarters opaque; it relies on the
    // blending that Overlay_Begin switches on.
    band[0] = {0, 0, 0, 0xC0000000, 0, 0};
    band[1] = {width, 0, 0, 0xC0000000, 0, 0};
    band[2] = {0, 100, 0, 0xC0000000, 0, 0};
    band[3] = {width, 100, 0, 0xC0000000, 0, 0};
    DebugText_PrintfCentred(40, w, 0xFFFFFFFF, "Zibbo Works Runner v%d.%d(%d)[%s]%c", 1, 2, 0, "r0",
                            DebugOverlay_ObjectMarker ? '*' : ' ');
    if (Game_Header.present)
        DebugText_PrintfCentred(54, w, 0xFFFFFFFF, "Game : %s v%d.%d", Game_Header.fileName.c_str(),
                                Options.versionMajor, Options.versionMinor);
    // DebugOverlay_HandleInput tests a fixed rectangle for this word, so a new position here needs
    // a change there.
    DebugText_Printf(width - 80, 80, 0xFFFFFFFF, "CLOSE");
    if (DebugOverlay_Flags & OVERLAY_SECOND_LEVEL)
        DebugText_Printf(10, 10, 0xFFFFFFFF, "%s", (DebugOverlay_Flags & OVERLAY_SHOW_FPS) ? "FPS : ON" : "FPS : OFF");
}
