#pragma once
#include <cstdint>
// The game window's own settings, as far as the display needs them.
// Stand-in until the window is built: the colour and the caption are plain
// values and nothing sets the resize flag.

// The window colour (a script colour; the background around the letterboxed
// image). Stored with 0xFF in the top byte; the getter gives the low 24 bits.
void Window_SetColour(uint32_t colour);
uint32_t Window_GetColour();

// The caption text (UTF-8), never null.
const char* Window_GetCaption();

// Set by window size requests; the device reset then keeps the window's
// top-left corner instead of centring it, and clears the flag.
extern bool Window_ResizeFlag;
