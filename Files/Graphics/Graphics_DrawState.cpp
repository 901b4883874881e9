#include "Files/Graphics/Graphics_DrawState.h"

namespace {
float DrawAlpha = 1.0f;
bool CornerId = false;
}  // namespace

float Draw_GetAlpha() { return DrawAlpha; }
void Draw_SetAlpha(float alpha) { DrawAlpha = alpha; }
bool Draw_GetCornerId() { return CornerId; }
void Draw_SetCornerId(bool on) { CornerId = on; }
