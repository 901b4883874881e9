// What the room drawing (Graphics_RoomDraw.h) leaves for the drawing it
// calls and for the screen reads: the culling rectangle and the view being
// drawn.
#pragma once

#include <cstdint>

struct CullRect {
    int32_t left, top, right, bottom;
};

// The rectangle that sprite, background and tile drawing cull against: the
// view being drawn (with a rotated view widened), the GUI area in the GUI
// pass, the screen between frames. Nothing is culled until the first room
// drawing sets it.
CullRect RoomDraw_GetCullRect();
void RoomDraw_SetCullRect(const CullRect& rect);
// Puts back the rectangle that culls nothing.
void RoomDraw_ResetCullRect();

// The view being drawn (view_current); 0 outside the room drawing.
int32_t RoomDraw_GetCurrentView();
