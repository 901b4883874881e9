// Text layout: the text state (current font and alignment), splitting a
// script text into lines, measuring, and drawing the lines aligned with the
// font's line operations.
//
// Line breaks are '#' (written "\#" for the character itself), carriage
// returns and, when no width is given, line feeds. With a width, lines wrap
// at spaces; a word longer than the width stays whole on its own line, and
// a line whose first character alone is wider than the width ends the text.
//
// A separation below 0 means the font's line height; a width below 0 means
// no wrapping.
#pragma once

#include "Files/Run/Run_Text.h"  // Text_ConvertLineBreaks

#include <cstddef>
#include <cstdint>
#include <vector>

class CFontHN;
struct ScriptValue;

enum TextHAlign : int32_t { TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_CENTRE = 1, TEXT_ALIGN_RIGHT = 2 };
enum TextVAlign : int32_t { TEXT_ALIGN_TOP = 0, TEXT_ALIGN_MIDDLE = 1, TEXT_ALIGN_BOTTOM = 2 };

struct TextState {
    int32_t font = -1;  // -1, or an index without a font: the default font
    int32_t hAlign = TEXT_ALIGN_LEFT;
    int32_t vAlign = TEXT_ALIGN_TOP;
    CFontHN* inUse = nullptr;  // chosen by the last layout call (valid only during it)
};
extern TextState GR_TextState;

// The width that stands for "no width".
constexpr int32_t TEXT_NO_WIDTH = 10000000;

// The lines of one text: 16-bit codes in one buffer, each line ending in 0.
struct TextLines {
    std::vector<uint16_t> buffer;
    std::vector<int32_t> starts;  // index of each line's first code

    int32_t Count() const { return static_cast<int32_t>(starts.size()); }
    const uint16_t* Line(int32_t index) const { return buffer.data() + starts[static_cast<size_t>(index)]; }
};


void Draw_SetFont(int32_t index);
// 0, 1 and 2 are kept; anything else stores 0.
void Draw_SetHAlign(int32_t value);
void Draw_SetVAlign(int32_t value);

// Chooses the font in use: the current font when it exists, else the default
// font.
CFontHN* Text_FontInUse();
// Splits with the font in use; a null text adds no lines.
void Text_SplitLines(const char* text, int32_t width, TextLines* lines);

int32_t Text_Width(const char* text, int32_t separation, int32_t width);
int32_t Text_Height(const char* text, int32_t separation, int32_t width);

void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width);
void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle);
void Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1, uint32_t c2,
                     uint32_t c3, uint32_t c4, float alpha);
void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                                float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float alpha);

constexpr int32_t DRAW_TEXT_BUFFER_SIZE = 1024;
// The text a draw built-in shows for a value: a string's text, or a real as
// a whole number when its single-precision value is whole, else with two
// decimals.
void Value_ToDrawText(const ScriptValue* value, char buffer[DRAW_TEXT_BUFFER_SIZE]);
