#include "Files/Graphics/Graphics_WindowView.h"

#include <cmath>
#include <numbers>

#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/Room_Class.h"

WindowViewEntry WindowViews[WINDOW_VIEW_COUNT];
int32_t WindowView_Count = 0;

namespace {

float PortScaleX = 1.0f, PortScaleY = 1.0f;

bool IndexInRange(int32_t index) { return index >= 0 && index < WINDOW_VIEW_COUNT; }

// A double as a 32-bit integer, toward zero, without leaving the range.
int32_t Truncate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

int32_t Round(double value) { return Truncate(std::nearbyint(value)); }

bool Inside(const WindowViewEntry& view, int32_t x, int32_t y) {
    return view.viewX <= x && x < view.viewX + view.viewW && view.viewY <= y && y < view.viewY + view.viewH;
}

}  // namespace

void WindowView_Set(int32_t index, float portX, float portY, float portW, float portH, float viewX, float viewY,
                    float viewW, float viewH, float angle, int32_t surface) {
    if (!IndexInRange(index)) return;
    WindowViewEntry& entry = WindowViews[index];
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
    int32_t px = Truncate(x * static_cast<double>(GR_Display.gameWidth) / imageWidth / PortScaleX) -
                 Truncate(view.portX);
    int32_t py = Truncate(y * static_cast<double>(GR_Display.gameHeight) / imageHeight / PortScaleY) -
                 Truncate(view.portY);
    double sx = static_cast<double>(px) * view.viewW / view.portW;
    double sy = static_cast<double>(py) * view.viewH / view.portH;
    if (std::fabs(view.angle) < 0.01f) {
        *roomX = Round(view.viewX + sx);
        *roomY = Round(view.viewY + sy);
        return;
    }
    double a = -view.angle * std::numbers::pi / 180.0;
    double dx = sx - view.viewW / 2.0, dy = sy - view.viewH / 2.0;
    *roomX = Round(view.viewX + view.viewW / 2.0 + std::cos(a) * dx + std::sin(a) * dy);
    *roomY = Round(view.viewY + view.viewH / 2.0 - std::sin(a) * dx + std::cos(a) * dy);
}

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
    double a = view.angle * std::numbers::pi / 180.0;
    double dx = sx - view.portW / 2.0, dy = sy - view.portH / 2.0;
    *portX = Round(view.portX + view.portW / 2.0 + std::cos(a) * dx + std::sin(a) * dy);
    *portY = Round(view.portY + view.portH / 2.0 - std::sin(a) * dx + std::cos(a) * dy);
}

void IO_MouseToRoom(int32_t x, int32_t y, int32_t* roomX, int32_t* roomY) {
    int32_t ox, oy;
    GR_GetLetterboxOffsets(&ox, &oy);
    if (WindowView_Count > 0) {
        for (int32_t index = WINDOW_VIEW_COUNT - 1; index >= 0; index--) {
            if (!WindowViews[index].used) continue;
            WindowView_WindowToRoom(index, x - ox, y - oy, roomX, roomY);
            if (Inside(WindowViews[index], *roomX, *roomY)) return;
        }
        return;
    }
    double imageWidth = static_cast<double>(GR_Display.clientWidth) - 2.0 * ox;
    double imageHeight = static_cast<double>(GR_Display.clientHeight) - 2.0 * oy;
    double roomWidth = Run_Room ? Run_Room->width : imageWidth;
    double roomHeight = Run_Room ? Run_Room->height : imageHeight;
    *roomX = imageWidth > 0 ? Truncate((x - ox) * roomWidth / imageWidth) : x - ox;
    *roomY = imageHeight > 0 ? Truncate((y - oy) * roomHeight / imageHeight) : y - oy;
}

int32_t IO_MouseRoomX(int32_t device) {
    if (device < 0 || device >= IO_MOUSE_DEVICES) return 0;
    int32_t x = 0, y = 0;
    IO_MouseToRoom(IO_MouseWindowX(device), IO_MouseWindowY(device), &x, &y);
    return x;
}

int32_t IO_MouseRoomY(int32_t device) {
    if (device < 0 || device >= IO_MOUSE_DEVICES) return 0;
    int32_t x = 0, y = 0;
    IO_MouseToRoom(IO_MouseWindowX(device), IO_MouseWindowY(device), &x, &y);
    return y;
}

int32_t WindowView_MouseGetX(int32_t view) {
    int32_t ox, oy, x = 0, y = 0;
    GR_GetLetterboxOffsets(&ox, &oy);
    WindowView_WindowToRoom(view, InputState.windowMouseX - ox, InputState.windowMouseY - oy, &x, &y);
    return x;
}

int32_t WindowView_MouseGetY(int32_t view) {
    int32_t ox, oy, x = 0, y = 0;
    GR_GetLetterboxOffsets(&ox, &oy);
    WindowView_WindowToRoom(view, InputState.windowMouseX - ox, InputState.windowMouseY - oy, &x, &y);
    return y;
}
