// What sprite and background drawing read of the room drawing and the
// surfaces: the culling rectangle of the view being drawn, the
// surface-drawing flag and the surface set at a render-target index.
// Stand-in until the room drawing and surfaces are built: nothing is culled
// until a culling rectangle is set, and no surface is ever a target.
#pragma once

#include <cstdint>

struct CullRect {
    int32_t left, top, right, bottom;
};

CullRect RoomDraw_GetCullRect();
void RoomDraw_SetCullRect(const CullRect& rect);
// Puts back the rectangle that culls nothing.
void RoomDraw_ResetCullRect();

// Set while a surface is the drawing target (and by an orthographic
// projection); sprite drawing skips its view culling then.
bool Surface_GetDrawingFlag();
void Surface_SetDrawingFlag(bool on);
// The surface id at a render-target index, -1 for none.
int32_t Surface_GetTarget(int32_t index);

// The view being drawn (view_current); 0 outside the room drawing.
int32_t RoomDraw_GetCurrentView();

class CRoom;
// Drawing the current room. Stand-in until the room drawing is built: the
// frame is cleared with the room's colour (when the room shows it) and
// nothing more is drawn.
void Room_Draw(CRoom* room);
// The window size that the room's views ask for; the window keeps its size
// until the room drawing is built.
void Room_ComputeWindowSize(CRoom* room);
