/*
 * Keeps the table of views and converts points through one entry, in both directions. The set and
 * clear calls maintain the entries and their count; the mappings read them. Window to room goes
 * from image to game pixels, to the port, to the view, and then turns the point; room to window
 * ends on the port and applies neither port scales nor letterbox.
 */
#include "Files/Graphics/Graphics_WindowViewTable.h"

#include <cmath>
#include <numbers>

#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Display.h"

WindowViewEntry WindowViews[WINDOW_VIEW_COUNT];
// Equals the number of entries with `used` set, so `used` must change only together with it.
int32_t WindowView_Count = 0;

namespace {

float PortScaleX = 1.0f, PortScaleY = 1.0f;

bool IndexInRange(int32_t index) { return index >= 0 && index < WINDOW_VIEW_COUNT; }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t Round(double value) { return Arg_Saturate(std::nearbyint(value)); }

}  // namespace

void WindowView_Set(int32_t index, float portX, float portY, float portW, float portH, float viewX, float viewY,
                    float viewW, float viewH, float angle, int32_t surface) {
    if (!IndexInRange(index)) return;
    WindowViewEntry& entry = WindowViews[index];
    // Must come before the overwrite, which sets `used`; refreshing an entry does not count it
    // twice.
    if (!entry.used) WindowView_Count++;
    entry = WindowViewEntry{true, viewX, viewY, viewW, viewH, portX, portY, portW, portH, angle, surface};
}

void WindowView_Clear(int32_t index) {
    if (!IndexInRange(index)) return;
    if (WindowViews[index].used) WindowView_Count--;
    WindowViews[index].used = false;
}

void WindowView_ClearAll() {
    for (WindowViewEntry& entry : WindowViews) entry.used = false;
    WindowView_Count = 0;
}

void WindowView_SetPortScales(float horizontal, float vertical) {
    PortScaleX = horizontal;
    PortScaleY = vertical;
}

// Callers must give the outputs a starting value, as each early return leaves them untouched.
void WindowView_WindowToRoom(int32_t index, int32_t x, int32_t y, int32_t* roomX, int32_t* roomY) {
    if (!IndexInRange(index)) return;
    const WindowViewEntry& view = WindowViews[index];
    if (!view.used || view.portW == 0 || view.portH == 0) return;
    int32_t ox, oy;
    GR_GetLetterboxOffsets(&ox, &oy);
    double imageWidth = static_cast<double>(GR_Display.clientWidth) - 2.0 * ox;
    double imageHeight = static_cast<double>(GR_Display.clientHeight) - 2.0 * oy;
    // Without an image (no client area yet) or port scale there is nothing to map through.
    if (imageWidth <= 0 || imageHeight <= 0 || PortScaleX == 0 || PortScaleY == 0) return;
    // With a game width of 640 on an image of 1280, port scale 1 and a port at 100, x = 400 gives
    // 200 and px = 100.
    int32_t px = Arg_Saturate(x * static_cast<double>(GR_Display.gameWidth) / imageWidth / PortScaleX) -
                 Arg_Saturate(view.portX);
    int32_t py = Arg_Saturate(y * static_cast<double>(GR_Display.gameHeight) / imageHeight / PortScaleY) -
                 Arg_Saturate(view.portY);
    double sx = static_cast<double>(px) * view.viewW / view.portW;
    double sy = static_cast<double>(py) * view.viewH / view.portH;
    if (std::fabs(view.angle) < 0.01f) {
        *roomX = Round(view.viewX + sx);
        *roomY = Round(view.viewY + sy);
        return;
    }
    // Turns about the view's centre. For a 100 x 100 view at 0, 0 turned by 90 degrees, the point
    // (100, 50) becomes (50, 100).
    double a = -view.angle * std::numbers::pi / 180.0;
    double dx = sx - view.viewW / 2.0, dy = sy - view.viewH / 2.0;
    *roomX = Round(view.viewX + view.viewW / 2.0 + std::cos(a) * dx + std::sin(a) * dy);
    *roomY = Round(view.viewY + view.viewH / 2.0 - std::sin(a) * dx + std::cos(a) * dy);
}

// The rounded point is stored first as the answer for the early returns.
void WindowView_RoomToWindow(int32_t index, double x, double y, int32_t* portX, int32_t* portY) {
    *portX = Round(x);
    *portY = Round(y);
    if (!IndexInRange(index)) return;
    const WindowViewEntry& view = WindowViews[index];
    if (!view.used || view.viewW == 0 || view.viewH == 0) return;
    double sx = (x - view.viewX) * view.portW / view.viewW;
    double sy = (y - view.viewY) * view.portH / view.viewH;
    if (std::fabs(view.angle) < 0.01f) {
        *portX = Round(view.portX + sx);
        *portY = Round(view.portY + sy);
        return;
    }
    // The opposite sign to WindowView_WindowToRoom: (50, 100) in the example there comes back as
    // (100, 50).
    double a = view.angle * std::numbers::pi / 180.0;
    double dx = sx - view.portW / 2.0, dy = sy - view.portH / 2.0;
    *portX = Round(view.portX + view.portW / 2.0 + std::cos(a) * dx + std::sin(a) * dy);
    *portY = Round(view.portY + view.portH / 2.0 - std::sin(a) * dx + std::cos(a) * dy);
}
