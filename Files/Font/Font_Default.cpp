/*
 * Unpacks the built-in glyph sheet once, on first use, and builds the default font over it, with a
 * page entry covering the whole sheet.
 */
#include "Files/Font/Font_Default.h"

#include <vector>

#include "Files/Font/Font_Class.h"

namespace {

#include "Files/Font/Font_DebugSheet.inc"

static_assert(sizeof DEBUG_FONT_GLYPHS == 4 * (DEBUG_FONT_LAST - DEBUG_FONT_FIRST + 1));

// A nonzero byte stands for itself, and a zero is followed by the length of a run of zeros: 7, 0,
// 3, 9 becomes 7, 0, 0, 0, 9.
std::vector<uint8_t> Unpack() {
    std::vector<uint8_t> alpha;
    alpha.reserve(static_cast<size_t>(DEBUG_FONT_WIDTH) * DEBUG_FONT_HEIGHT);
    for (size_t i = 0; i < sizeof DEBUG_FONT_SHEET; i++) {
        if (DEBUG_FONT_SHEET[i] != 0) {
            alpha.push_back(DEBUG_FONT_SHEET[i]);
        } else if (i + 1 < sizeof DEBUG_FONT_SHEET) {
            alpha.insert(alpha.end(), DEBUG_FONT_SHEET[++i], 0);
        }
    }
    alpha.resize(static_cast<size_t>(DEBUG_FONT_WIDTH) * DEBUG_FONT_HEIGHT, 0);
    return alpha;
}

}  // namespace

const uint8_t* DebugFont_GlyphTable() { return &DEBUG_FONT_GLYPHS[0][0]; }

const uint8_t* DebugFont_AlphaMap() {
    static const std::vector<uint8_t> alpha = Unpack();
    return alpha.data();
}

CFontHN* DefaultFont_Create() {
    auto* font = new CFontHN(DebugFont_GlyphTable(), DEBUG_FONT_FIRST, DEBUG_FONT_LAST, DebugFont_AlphaMap(),
                             DEBUG_FONT_WIDTH, DEBUG_FONT_HEIGHT);
    // The name has to be set before InitTexture, which makes no texture for a nameless font.
    font->SetIdentity("debug", 10, 3);
    TPageEntry whole;
    whole.w = whole.targetW = whole.untrimmedW = DEBUG_FONT_WIDTH;
    whole.h = whole.targetH = whole.untrimmedH = DEBUG_FONT_HEIGHT;
    font->SetOwnPageEntry(whole);
    font->InitTexture();
    return font;
}
