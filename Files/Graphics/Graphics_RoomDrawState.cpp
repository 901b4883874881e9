/*
 * Keeps one shared culling rectangle that stays in force until the next set or reset; the current
 * view is read live from Run_Globals.
 */
#include "Files/Graphics/Graphics_RoomDrawState.h"

#include "Files/Run/Run_State.h"

namespace {
constexpr CullRect Everything{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
CullRect Cull = Everything;
}  // namespace

CullRect RoomDraw_GetCullRect() { return Cull; }
void RoomDraw_SetCullRect(const CullRect& rect) { Cull = rect; }
void RoomDraw_ResetCullRect() { Cull = Everything; }
int32_t RoomDraw_GetCurrentView() { return Run_Globals.viewCurrent; }
