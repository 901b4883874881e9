// The views of the last drawn frame, as the mouse mapping between the window
// and the room needs them: 32 entries, refreshed by the room drawing before
// every frame, with the port scales that map port coordinates onto the
// screen image, and the mapping through one entry. (The mouse in the room:
// Graphics_WindowView.h.)
#pragma once

#include <cstdint>

constexpr int32_t WINDOW_VIEW_COUNT = 32;

struct WindowViewEntry {
    bool used = false;
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    float portX = 0, portY = 0, portW = 0, portH = 0;
    float angle = 0;
    int32_t surface = -1;
};

extern WindowViewEntry WindowViews[WINDOW_VIEW_COUNT];
extern int32_t WindowView_Count;

void WindowView_Set(int32_t index, float portX, float portY, float portW, float portH, float viewX, float viewY,
                    float viewW, float viewH, float angle, int32_t surface);
void WindowView_Clear(int32_t index);
void WindowView_ClearAll();
// The room drawing's horizontal and vertical port scales (1 when not set).
void WindowView_SetPortScales(float horizontal, float vertical);

// A window point (inside the letterboxed image) into the room through one
// entry. The outputs keep what they held when the entry is not used or has
// no port size.
void WindowView_WindowToRoom(int32_t index, int32_t x, int32_t y, int32_t* roomX, int32_t* roomY);
// A room point onto the port of an entry; without a usable entry the
// rounded point itself.
void WindowView_RoomToWindow(int32_t index, double x, double y, int32_t* portX, int32_t* portY);
