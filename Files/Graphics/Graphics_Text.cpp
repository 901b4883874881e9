/*
 * Lays out script text with the font in use, then measures it or draws it line by line. A call
 * picks the font, turns the text into zero-ended lines of 16-bit codes in one buffer, and walks
 * them, moving a pen one line step at a time when drawing. GR_TextState carries font and alignment
 * from the setters to later calls, so a setting holds until it is changed. The drawing functions
 * share two line walkers, one unrotated and one rotated, and hand them a callback that makes the
 * font call.
 */
#include "Files/Graphics/Graphics_Text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Files/Debug/Profiler_Main.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_String.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Variable/Value.h"

TextState GR_TextState;

namespace {

constexpr uint16_t CARRIAGE_RETURN = 13;
constexpr uint16_t LINE_FEED = 10;
constexpr uint16_t SPACE = 32;
constexpr uint32_t TEXT_PROFILE_COLOUR = 0xFFFF00;
// Pi as the single-precision number the text rotation is computed with.
constexpr float TEXT_PI = 3.1415927f;

// Lines without a width: up to each carriage return or line feed.
void SplitPlain(TextLines* lines, int32_t length) {
    // Breaks are overwritten with 0 in place, so a start index is enough to read a line. Text
    // ending in a break gains no empty last line, while two breaks side by side leave an empty
    // line between them.
    std::vector<uint16_t>& c = lines->buffer;
    int32_t start = 0;
    for (int32_t i = 0; i < length; i++) {
        if (c[i] != CARRIAGE_RETURN && c[i] != LINE_FEED) continue;
        c[i] = 0;
        lines->starts.push_back(start);
        start = i + 1;
    }
    if (start < length) lines->starts.push_back(start);
}

// Lines wrapped at `width` pixels of the font's shifts.
void SplitWrapped(TextLines* lines, int32_t length, int32_t width, const CFontHN* font) {
    std::vector<uint16_t>& c = lines->buffer;
    const int64_t W = width;
    // Drops the spaces before *i and ends the line there. The caller's i moves too, because the
    // next line is looked for just after it.
    auto trimmedLine = [&](int32_t s, int32_t* i) {
        while (*i > s && c[*i - 1] == SPACE) (*i)--;
        if (*i == s) return;  // nothing but spaces: no line
        c[*i] = 0;
        lines->starts.push_back(s);
    };
    int32_t s = 0;
    while (s < length) {
        int32_t i = s;
        while (i < length && c[i] == SPACE) i++;  // kept at the line's start, not measured
        int64_t w = 0;
        uint16_t previous = 0;
        // Stops once the width is reached or passed. With 8-pixel characters and no kerning, width
        // 24 keeps three characters, while width 30 takes a fourth, reaches 32 and gives it back
        // below.
        while (i < length && c[i] != CARRIAGE_RETURN && w < W) {
            w += font->GetShift(c[i]) + (previous ? font->GetKerning(previous, c[i]) : 0);
            previous = c[i];
            i++;
        }
        if (w > W) i--;  // the last character does not fit

        if (i < length && c[i] == CARRIAGE_RETURN) {
            // A line ended by a carriage return is kept even when empty or all spaces, so blank
            // lines still take up height.
            c[i] = 0;
            lines->starts.push_back(s);
        } else if (i == s) {
            return;  // a first character wider than the line ends the text
        } else if (i >= length || c[i] == SPACE) {
            trimmedLine(s, &i);
        } else {
            // Inside a word: break at the last space of the line, or keep a
            // word longer than the line whole.
            int32_t space = i - 1;
            while (space > s && c[space] != SPACE) space--;
            // With 8-pixel characters and width 40, "ab cdef" stops before the e and goes back to
            // the space, giving "ab" and "cdef". When the search ends at s, nothing before the
            // word could make a line, so the word stays whole.
            if (space > s) {
                i = space;
                trimmedLine(s, &i);
            } else {
                // The word runs to the next space, but never across a line
                // break.
                while (i < length && c[i] != SPACE && c[i] != CARRIAGE_RETURN) i++;
                c[i] = 0;
                lines->starts.push_back(s);
            }
        }
        // Steps over the code that ended the line. Of several spaces at a break, the others lead
        // the next line: "ab   cd" broken there gives "ab" and "  cd".
        s = i + 1;
    }
}

// The line height step: the separation when it is 0 or more.
int32_t LineStep(const CFontHN* font, int32_t separation) {
    // 0 is a real step that puts the lines on top of each other; only a negative value falls back
    // to the font.
    return separation >= 0 ? separation : font->GetLineHeight();
}

// The x offset of a line for the horizontal alignment (whole pixels).
int32_t AlignOffset(const CFontHN* font, const uint16_t* line) {
    switch (GR_TextState.hAlign) {
        case TEXT_ALIGN_CENTRE: return -(font->TextWidth(line) / 2);
        case TEXT_ALIGN_RIGHT: return -font->TextWidth(line);
        default: return 0;
    }
}

float AlignOffsetScaled(const CFontHN* font, const uint16_t* line, float xscale) {
    switch (GR_TextState.hAlign) {
        case TEXT_ALIGN_CENTRE: return -(static_cast<float>(font->TextWidth(line)) * xscale * 0.5f);
        case TEXT_ALIGN_RIGHT: return -(static_cast<float>(font->TextWidth(line)) * xscale);
        default: return 0.0f;
    }
}

float ApplyVAlign(float y, int32_t count, int32_t step) {
    // Widened before multiplying, as a large separation times the line count can pass 32 bits.
    // Three lines with step 15 make 45, so middle moves y up by 22 and bottom by 45.
    int64_t total = int64_t{count} * step;
    if (GR_TextState.vAlign == TEXT_ALIGN_MIDDLE) return y - static_cast<float>(total / 2);
    if (GR_TextState.vAlign == TEXT_ALIGN_BOTTOM) return y - static_cast<float>(total);
    return y;
}

// Lines drawn unrotated, each by `drawLine` at its aligned pen.
template <typename DrawLine>
void DrawLines(float x, float y, const char* text, int32_t separation, int32_t width, DrawLine drawLine) {
    CFontHN* font = Text_FontInUse();
    TextLines lines;
    Text_SplitLines(text, width, &lines);
    int32_t step = LineStep(font, separation);
    y = ApplyVAlign(y, lines.Count(), step);
    for (int32_t n = 0; n < lines.Count(); n++) {
        const uint16_t* line = lines.Line(n);
        // An empty line draws nothing, but y still moves on below.
        if (line[0]) drawLine(font, x + static_cast<float>(AlignOffset(font, line)), y, line);
        y += static_cast<float>(step);
    }
}

// Lines drawn along a rotated direction.
template <typename DrawLine>
void DrawLinesTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle, DrawLine drawLine) {
    CFontHN* font = Text_FontInUse();
    TextLines lines;
    Text_SplitLines(text, width, &lines);
    // The angle is in degrees and y grows downwards. At 90 with yscale 1 and a line height of 16,
    // the next line lies 16 to the right, and an alignment offset of -30 moves the pen 30 down.
    const float a = angle * TEXT_PI / 180.0f;
    const float s = std::sin(a), c = std::cos(a);
    const float h = static_cast<float>(LineStep(font, separation));
    const float stepX = s * yscale * h, stepY = c * yscale * h;
    const float count = static_cast<float>(lines.Count());
    // The block moves back along the same rotated step, so it stays aligned about the given point
    // at any angle.
    if (GR_TextState.vAlign == TEXT_ALIGN_MIDDLE) {
        x -= count * stepX / 2.0f;
        y -= count * stepY / 2.0f;
    } else if (GR_TextState.vAlign == TEXT_ALIGN_BOTTOM) {
        x -= count * stepX;
        y -= count * stepY;
    }
    for (int32_t n = 0; n < lines.Count(); n++) {
        const uint16_t* line = lines.Line(n);
        if (line[0]) {
            float o = AlignOffsetScaled(font, line, xscale);
            drawLine(font, x + o * c, y - o * s, line);
        }
        x += stepX;
        y += stepY;
    }
}

uint32_t DrawingColour() { return Draw_GetColour() & 0xFFFFFF; }

}  // namespace

void Draw_SetFont(int32_t index) {
    if (Font_Exists(index)) {
        GR_TextState.font = index;
        return;
    }
    Font_CreateDefault();
    // With -1 stored, Text_FontInUse takes the default font.
    GR_TextState.font = -1;
}

void Draw_SetHAlign(int32_t value) { GR_TextState.hAlign = value >= 0 && value <= 2 ? value : 0; }
void Draw_SetVAlign(int32_t value) { GR_TextState.vAlign = value >= 0 && value <= 2 ? value : 0; }

CFontHN* Text_FontInUse() {
    // Checked again on each call, since the stored index may no longer name a font.
    CFontHN* font = Font_Exists(GR_TextState.font) ? Font_Get(GR_TextState.font) : Font_GetDefault();
    GR_TextState.inUse = font;
    return font;
}

void Text_SplitLines(const char* text, int32_t width, TextLines* lines) {
    if (!text) return;
    lines->buffer.clear();
    lines->starts.clear();
    std::string converted(text);
    int32_t length = Text_ConvertLineBreaks(converted.data());
    // One code more than the text, because the last line ends at index length: SplitPlain relies
    // on the 0 put here.
    lines->buffer.assign(static_cast<size_t>(length) + 1, 0);
    const char* cursor = converted.c_str();
    for (int32_t i = 0; i < length; i++) lines->buffer[static_cast<size_t>(i)] = Utf8_Decode(&cursor);
    if (width < 0) width = TEXT_NO_WIDTH;
    const CFontHN* font = Text_FontInUse();
    // Runs on the whole text before splitting, so wrapping measures the codes it leaves.
    font->JoinWords(lines->buffer.data(), static_cast<size_t>(length));
    if (width == TEXT_NO_WIDTH)
        SplitPlain(lines, length);
    else
        SplitWrapped(lines, length, width, font);
}

int32_t Text_Width(const char* text, int32_t /*separation*/, int32_t width) {
    CFontHN* font = Text_FontInUse();
    TextLines lines;
    Text_SplitLines(text, width, &lines);
    // Starting at 1 makes a null or empty text measure 1 wide, never 0.
    int32_t widest = 1;
    for (int32_t n = 0; n < lines.Count(); n++) {
        int32_t lineWidth = font->TextWidth(lines.Line(n));
        if (lineWidth > widest) widest = lineWidth;
    }
    return widest;
}

int32_t Text_Height(const char* text, int32_t separation, int32_t width) {
    CFontHN* font = Text_FontInUse();
    TextLines lines;
    Text_SplitLines(text, width, &lines);
    if (lines.Count() == 0) return 1;
    const uint16_t letterM[2] = {'M', 0};
    // One letter height plus a step for each further line: an M of 12 and three lines with step 20
    // give 52. The sum is 64-bit so that the clamps below see the true value.
    int64_t height = font->TextHeight(letterM) + int64_t{lines.Count() - 1} * LineStep(font, separation);
    if (height > INT32_MAX) return INT32_MAX;
    if (height < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(height);
}

void Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width) {
    Profiler_Push(TEXT_PROFILE_COLOUR, "Text");
    const uint32_t colour = DrawingColour();
    const float alpha = Draw_GetAlpha();
    DrawLines(x, y, text, separation, width, [&](CFontHN* font, float px, float py, const uint16_t* line) {
        font->Draw(px, py, line, colour, alpha);
    });
    Profiler_Pop();
}

void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                          float yscale, float angle) {
    Profiler_Push(TEXT_PROFILE_COLOUR, "Text");
    const uint32_t colour = DrawingColour();
    const float alpha = Draw_GetAlpha();
    DrawLinesTransformed(x, y, text, separation, width, xscale, yscale, angle,
                         [&](CFontHN* font, float px, float py, const uint16_t* line) {
                             font->DrawTransformed(px, py, line, xscale, yscale, angle, colour, alpha);
                         });
    Profiler_Pop();
}

void Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1, uint32_t c2,
                     uint32_t c3, uint32_t c4, float alpha) {
    // Each line gets the same four colours, so they are not spread over the whole block, and alpha
    // comes from the caller instead of the drawing state.
    DrawLines(x, y, text, separation, width, [&](CFontHN* font, float px, float py, const uint16_t* line) {
        font->DrawColour(px, py, line, c1, c2, c3, c4, alpha);
    });
}

void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                                float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float alpha) {
    DrawLinesTransformed(x, y, text, separation, width, xscale, yscale, angle,
                         [&](CFontHN* font, float px, float py, const uint16_t* line) {
                             font->DrawTransformedColour(px, py, line, xscale, yscale, angle, c1, c2, c3, c4, alpha);
                         });
}

void Value_ToDrawText(const ScriptValue* value, char buffer[DRAW_TEXT_BUFFER_SIZE]) {
    if (Value_IsString(value)) {
        std::snprintf(buffer, DRAW_TEXT_BUFFER_SIZE, "%s", Value_Text(value));
        return;
    }
    // Wholeness is judged after rounding to single precision: 2.9999999 becomes 3 and prints "3",
    // while 2.5 prints "2.50". A NaN equals nothing, so it reaches the last format.
    const float single = static_cast<float>(value->real);
    if (single == std::nearbyint(single)) {
        // Whole numbers beyond 64 bits (and infinities) keep their own form
        // rather than wrapping.
        if (std::fabs(single) < 9.2e18f)
            std::snprintf(buffer, DRAW_TEXT_BUFFER_SIZE, "%lld", static_cast<long long>(single));
        else
            std::snprintf(buffer, DRAW_TEXT_BUFFER_SIZE, "%.0f", static_cast<double>(single));
        return;
    }
    std::snprintf(buffer, DRAW_TEXT_BUFFER_SIZE, "%.2f", static_cast<double>(single));
}
