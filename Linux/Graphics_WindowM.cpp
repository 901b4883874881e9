#include "Linux/Graphics_WindowM.h"

namespace {
uint32_t WindowColour = 0xFF000000;
}

bool Window_ResizeFlag = false;

void Window_SetColour(uint32_t colour) { WindowColour = (colour & 0xFFFFFF) | 0xFF000000; }
uint32_t Window_GetColour() { return WindowColour & 0xFFFFFF; }
const char* Window_GetCaption() { return ""; }
