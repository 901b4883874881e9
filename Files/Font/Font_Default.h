// The runner's built-in font: a 256 x 128 sheet of glyphs for the characters
// 32..136, shared by the default font of text drawing and the debug text of
// the profiling overlay.
#pragma once

#include <cstdint>

class CFontHN;

constexpr int32_t DEBUG_FONT_WIDTH = 256;
constexpr int32_t DEBUG_FONT_HEIGHT = 128;
constexpr int32_t DEBUG_FONT_FIRST = 32;
constexpr int32_t DEBUG_FONT_LAST = 136;

// Four bytes per character from 32 to 136: x, y, width, height on the sheet.
const uint8_t* DebugFont_GlyphTable();
// The sheet's alpha values, 256 x 128 bytes row by row (the glyphs white).
const uint8_t* DebugFont_AlphaMap();

// A new default font: the sheet's glyphs with shift = width, named "debug",
// size 10, antialiasing 3, line height 15, on a page entry over the whole
// sheet.
CFontHN* DefaultFont_Create();
