// A debug font for the overlay tests: every glyph a solid block four pixels
// wide (a space six) and eight high, on a sheet that is opaque everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Debug/Profiler_Main.h"

struct TestDebugFont {
    uint8_t glyphs[DEBUG_TEXT_LAST - DEBUG_TEXT_FIRST + 1][4] = {};
    std::vector<uint8_t> alpha = std::vector<uint8_t>(DEBUG_TEXT_SHEET_WIDTH * DEBUG_TEXT_SHEET_HEIGHT, 255);

    TestDebugFont() {
        for (int code = DEBUG_TEXT_FIRST; code <= DEBUG_TEXT_LAST; code++) {
            uint8_t* glyph = glyphs[code - DEBUG_TEXT_FIRST];
            glyph[0] = 0;
            glyph[1] = 0;
            glyph[2] = code == ' ' ? 6 : 4;
            glyph[3] = 8;
        }
        DebugText_SetFont(&glyphs[0][0], alpha.data());
    }
    ~TestDebugFont() { DebugText_SetFont(nullptr, nullptr); }
};
