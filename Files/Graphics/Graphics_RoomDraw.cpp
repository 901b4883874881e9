#include "Files/Graphics/Graphics_RoomDraw.h"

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
