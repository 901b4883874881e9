// Fonts whose glyphs are the frames of a sprite.
#include <algorithm>
#include <string>

#include "Files/Font/Font_Class.h"
#include "Files/Function/Function_String.h"
#include "Files/Sprite/Sprite_Main.h"

// Pairs the characters of the text with the frames in order. The caller owns the font it gets,
// which has no glyphs when the sprite does not exist.
CFontHN* CFontHN::FromSprite(int32_t spriteIndex, const char* text, bool proportional, int32_t separation) {
    auto* font = new CFontHN;
    CSprite* sprite = Sprite_Get(spriteIndex);
    if (!sprite) return font;
    font->sprite_ = spriteIndex;

    std::vector<uint16_t> codes;
    // Text beyond the last frame is ignored, and frames beyond the text get no glyph.
    for (const char* cursor = text ? text : ""; *cursor && static_cast<int32_t>(codes.size()) < sprite->frameCount;)
        codes.push_back(Utf8_Decode(&cursor));
    const bool hasSpace = std::find(codes.begin(), codes.end(), uint16_t{32}) != codes.end();
    const int32_t frames = static_cast<int32_t>(codes.size());
    // Added after the frames were counted, so an index equal to frames marks the added space,
    // which has no frame of its own.
    if (!hasSpace) codes.push_back(32);

    int32_t widestShift = -999;
    for (int32_t i = 0; i < static_cast<int32_t>(codes.size()); i++) {
        int32_t left = 0, right = sprite->width;
        // Without proportional spacing every glyph keeps the full sprite width.
        if (proportional && i < frames) {
            // Frames on the game data's pages know their visible part from
            // their entries; frames of bitmaps from their opaque box.
            const TPageEntry* entry = sprite->UsesGameDataPages() ? sprite->GetPageEntry(i) : nullptr;
            if (entry) {
                left = entry->xOffset;
                right = entry->xOffset + entry->targetW;
            } else {
                // The opaque box holds its last column: the glyph ends after it.
                BitmapBox box = sprite->GetFrameBox(i);
                left = box.left;
                right = box.right + 1;
            }
        }
        FontGlyph glyph;
        glyph.code = codes[static_cast<size_t>(i)];
        glyph.width = static_cast<uint16_t>(i);  // the frame
        glyph.height = static_cast<uint16_t>(std::clamp(sprite->height, 0, 65535));
        // An opaque box from 3 to 10 gives left 3 and right 11; with a separation of 2 the shift
        // is 10 and the offset -3, which pulls the visible part to the pen position.
        glyph.shift = static_cast<int16_t>(std::clamp(right - left + separation, -32768, 32767));
        glyph.offset = static_cast<int16_t>(std::clamp(-left, -32768, 32767));
        if (i < frames && glyph.code != 32) widestShift = std::max<int32_t>(widestShift, glyph.shift);
        font->glyphs_.push_back(glyph);
    }
    // The added space becomes as wide as the widest character. This must come before the sort,
    // while it is still the last glyph.
    if (!hasSpace) font->glyphs_.back().shift = static_cast<int16_t>(widestShift);
    font->SortGlyphs();
    font->UpdateLineHeight();
    // After sorting, the front glyph has the lowest code.
    font->first_ = font->glyphs_.front().code;
    font->last_ = font->first_ + static_cast<int32_t>(font->glyphs_.size());
    return font;
}
