// A font: a table of glyphs sorted by character code (found by binary
// search) and the image they are cut from. A font's image is a rectangle of
// a texture page (fonts of the game data), a texture of its own (made from
// an alpha map, or the glyph cache of a font read from a font file through
// FreeType), or the frames of a sprite.
//
// Glyph metrics are whole pixels: a glyph's image is width x height, drawn
// `offset` pixels right of the pen with its top on the line's top, and the
// pen then moves `shift` pixels on. A glyph may carry kerning pairs: when
// the character before it is the pair's other character, the pen moves by
// the pair's amount before the glyph (measuring counts this too).
//
// Texts handed to the line operations are 16-bit character codes ending in
// 0.
//
// A font may also hold the form a character takes inside a word, between
// two letters or digits, as a glyph of its own (Font_Joined.h; the
// content builder's `join`): an underscore that joins two words
// ("RIGHT_CLICK") can read as a space there while a run of underscores
// stays a line. The text layer puts these forms in (CFontHN::JoinWords)
// before it measures or draws a text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Font/Font_Joined.h"
#include "Files/Runner/Runner_Pages.h"

struct FT_FaceRec_;
struct TextureRecord;
class FormReader;

struct FontKerning {
    uint16_t other = 0;
    int16_t amount = 0;
};

// x and y both GLYPH_NOT_CACHED: a FreeType glyph not in the glyph cache.
constexpr uint16_t GLYPH_NOT_CACHED = 65535;

struct FontGlyph {
    uint16_t code = 0;
    uint16_t x = 0, y = 0;  // of the image, on the page entry's rectangle or in the own texture
    uint16_t width = 0;     // of the image; for sprite fonts the frame index
    uint16_t height = 0;
    int16_t shift = 0;   // the pen advance
    int16_t offset = 0;  // from the pen to the image's left edge
    std::vector<FontKerning> kerning;
};

// The cells of a FreeType font's glyph cache, in a list from the front (the
// cell filled last) to the back (the one filled longest ago).
struct GlyphCacheCell {
    int32_t next = -1;      // toward the back
    int32_t previous = -1;  // toward the front
    int32_t owner = -1;     // index of the glyph in the cell, -1 when free
    int32_t x = 0, y = 0;   // top-left in the cache texture
};

struct GlyphCache {
    std::vector<GlyphCacheCell> cells;
    int32_t front = -1, back = -1;
    TextureRecord* record = nullptr;
    int32_t slot = -1;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t gapX = 2, gapY = 2;
};

constexpr int32_t GLYPH_CACHE_SIZE = 512;

class CFontHN {
public:
    CFontHN();
    // The default font's constructor: a built-in glyph table of four bytes
    // per character (x, y, width, height) for the characters first..last,
    // shift = width, offset 0, over an alpha map of imageWidth x
    // imageHeight bytes (copied) from which InitTexture makes the texture.
    CFontHN(const uint8_t* glyphBytes, int32_t first, int32_t last, const uint8_t* alphaMap, int32_t imageWidth,
            int32_t imageHeight);
    virtual ~CFontHN();
    CFontHN(const CFontHN&) = delete;
    CFontHN& operator=(const CFontHN&) = delete;

    // A font from a font file: the file is looked for in the save area,
    // then in the bundle. A file that cannot be read or opened leaves a font
    // without glyphs (the reason goes to the consoles).
    static CFontHN* FromFile(const char* file, int32_t size, bool bold, bool italic, int32_t first, int32_t last);
    // A font whose glyphs are the frames of a sprite, one character of the
    // UTF-8 text per frame; a sprite that does not exist gives an empty font.
    static CFontHN* FromSprite(int32_t sprite, const char* text, bool proportional, int32_t separation);

    // Frees the name, the font file, the FreeType face, the own texture and
    // the alpha map; back to the values of a new font.
    void Reset();
    // Fills the font from its record in the FONT chunk; false, with the
    // reason in the reader's status, when the record or one of its glyphs
    // does not lie in the chunk.
    bool LoadFromRecord(const FormReader& chunk, uint32_t recordOffset);

    // The own texture from the alpha map (fonts with a name and an alpha
    // map, sprite fonts never); FreeTexture deletes it.
    void InitTexture();
    void FreeTexture();
    // Makes the own texture when the font has an alpha map but no texture
    // yet (the device may have come after the font).
    void EnsureTexture();
    // The default font's image: a page entry of its own over the own
    // texture, and its name, size and antialiasing.
    void SetOwnPageEntry(const TPageEntry& entry);
    void SetIdentity(const char* name, int32_t size, int32_t antialias);

    // The glyph of a character, brought into the glyph cache first when it
    // is a FreeType glyph that is not there; null when the font has none.
    FontGlyph* FindGlyph(uint16_t code);
    // The same without touching the glyph cache (for measuring).
    const FontGlyph* LookupGlyph(uint16_t code) const;
    // The glyph's shift, or the first glyph's for a character without one
    // (0 for a font without glyphs).
    int32_t GetShift(uint16_t code) const;
    // The kerning of `code` after `previous` (0 without a pair).
    int32_t GetKerning(uint16_t previous, uint16_t code) const;
    // Puts the font's joined form of a character, where it has one, in
    // place of the character between two letters or digits.
    void JoinWords(uint16_t* text, size_t length) const;
    // The sum of the shifts and kernings, unscaled; 0 for null or empty.
    int32_t TextWidth(const uint16_t* text) const;
    int32_t TextHeight(const uint16_t* text) const;

    // The handle scripts get: the page entry's when the font has one, else
    // the own texture slot.
    int64_t GetTexture() const;

    const char* GetName() const { return name_.c_str(); }
    int32_t GetSize() const { return size_; }
    bool GetBold() const { return bold_; }
    bool GetItalic() const { return italic_; }
    int32_t GetFirst() const { return first_; }
    int32_t GetLast() const { return last_; }
    int32_t GetCharacterSet() const { return characterSet_; }
    int32_t GetAntialias() const { return antialias_; }
    int32_t GetLineHeight() const { return lineHeight_; }
    int32_t GetSprite() const { return sprite_; }
    int32_t GetOwnTexture() const { return texture_; }
    const TPageEntry* GetPageEntry() const { return pageEntry_; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    float GetMargin() const { return margin_; }
    int32_t GetImageWidth() const { return imageWidth_; }
    int32_t GetImageHeight() const { return imageHeight_; }
    int32_t GlyphCount() const { return static_cast<int32_t>(glyphs_.size()); }
    const FontGlyph& Glyph(int32_t index) const { return glyphs_[static_cast<size_t>(index)]; }
    const GlyphCache& Cache() const { return cache_; }

    // One line at the pen (x, y), y the line's top. Colours are script
    // colours, alpha 0..1 (limited); angles are degrees counter-clockwise.
    void Draw(float x, float y, const uint16_t* text, uint32_t colour, float alpha);
    void DrawTransformed(float x, float y, const uint16_t* text, float xscale, float yscale, float angle,
                         uint32_t colour, float alpha);
    // c1..c4 span the whole line: top-left, top-right, bottom-right,
    // bottom-left.
    void DrawColour(float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                    float alpha);
    void DrawTransformedColour(float x, float y, const uint16_t* text, float xscale, float yscale, float angle,
                               uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);

private:

    [[nodiscard]] bool LoadFreeType();
    void SortGlyphs();
    void UpdateLineHeight();
    // The glyph cache of a FreeType font on a w x h texture.
    void CreateGlyphCache(int32_t width, int32_t height);
    void FreeGlyphCache();
    void BringIntoCache(int32_t glyphIndex);
    void DrawPlain(float x, float y, const uint16_t* text, float xs, float ys, float angle, bool rotated,
                   uint32_t colour, float alpha);
    void DrawCorners(float x, float y, const uint16_t* text, float xs, float ys, float angle, bool rotated,
                     const uint32_t colours[4], float alpha);

    std::string name_;
    int32_t size_ = 12;
    bool bold_ = false, italic_ = false;
    int32_t characterSet_ = 0, antialias_ = 0;
    int32_t first_ = 32, last_ = 128;
    int32_t sprite_ = -1;
    int32_t imageWidth_ = 0, imageHeight_ = 0;
    int32_t lineHeight_ = 0;
    std::vector<uint8_t> alphaMap_;
    int32_t texture_ = -1;
    TPageEntry* pageEntry_ = nullptr;
    std::unique_ptr<TPageEntry> ownEntry_;  // the default font's
    std::vector<FontGlyph> glyphs_;  // ascending codes
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float margin_ = 0.5f;
    std::vector<uint8_t> fileData_;
    FT_FaceRec_* face_ = nullptr;
    GlyphCache cache_;
};
