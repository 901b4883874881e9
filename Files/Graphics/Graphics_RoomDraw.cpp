#include "Files/Graphics/Graphics_RoomDraw.h"

#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Room/Room_Class.h"

namespace {
constexpr CullRect Everything{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
CullRect Cull = Everything;
bool DrawingToSurface = false;
}  // namespace

CullRect RoomDraw_GetCullRect() { return Cull; }
void RoomDraw_SetCullRect(const CullRect& rect) { Cull = rect; }
void RoomDraw_ResetCullRect() { Cull = Everything; }
bool Surface_GetDrawingFlag() { return DrawingToSurface; }
void Surface_SetDrawingFlag(bool on) { DrawingToSurface = on; }
int32_t Surface_GetTarget(int32_t) { return -1; }
int32_t RoomDraw_GetCurrentView() { return 0; }

void Room_Draw(CRoom* room) {
    if (!room || !GR_Device || !room->showColour) return;
    // The room's colour is a script colour (red in the low byte), opaque.
    Graphics::Clear(0xFF000000u | (room->colour & 0xFFFFFF), 1.0f, 0, CLEAR_TARGET);
}

void Room_ComputeWindowSize(CRoom*) {}
