/*
 * Turns window pixels into room coordinates for the mouse. The letterbox offsets come off first;
 * then the point goes through an entry of the view table or, with no view in use, is scaled by
 * room size over image size. The device getters search the views, while the WindowView getters use
 * the one asked for and the pointer in InputState.
 */
#include "Files/Graphics/Graphics_WindowView.h"

#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/Room_Class.h"

namespace {

// The right and bottom edges are excluded: a view at 0 of width 640 holds 639 but not 640.
bool Inside(const WindowViewEntry& view, int32_t x, int32_t y) {
    return view.viewX <= x && x < view.viewX + view.viewW && view.viewY <= y && y < view.viewY + view.viewH;
}

}  // namespace

void IO_MouseToRoom(int32_t x, int32_t y, int32_t* roomX, int32_t* roomY) {
    int32_t ox, oy;
    GR_GetLetterboxOffsets(&ox, &oy);
    if (WindowView_Count > 0) {
        for (int32_t index = WINDOW_VIEW_COUNT - 1; index >= 0; index--) {
            if (!WindowViews[index].used) continue;
            WindowView_WindowToRoom(index, x - ox, y - oy, roomX, roomY);
            if (Inside(WindowViews[index], *roomX, *roomY)) return;
        }
        // No view held the point, so the outputs keep what the last successful mapping wrote.
        return;
    }
    // The bars lie on both sides: a client width of 1000 with an offset of 100 leaves an image of
    // 800.
    double imageWidth = static_cast<double>(GR_Display.clientWidth) - 2.0 * ox;
    double imageHeight = static_cast<double>(GR_Display.clientHeight) - 2.0 * oy;
    double roomWidth = Run_Room ? Run_Room->width : imageWidth;
    double roomHeight = Run_Room ? Run_Room->height : imageHeight;
    *roomX = imageWidth > 0 ? Arg_Saturate((x - ox) * roomWidth / imageWidth) : x - ox;
    *roomY = imageHeight > 0 ? Arg_Saturate((y - oy) * roomHeight / imageHeight) : y - oy;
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

// x stays 0 when the view cannot be mapped.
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
