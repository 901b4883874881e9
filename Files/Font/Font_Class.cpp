// The font's glyph table, metrics, records of the game data and own
// texture. FreeType fonts are in Font_FreeType.cpp, sprite fonts in
// Font_Sprite.cpp, drawing in Font_Draw.cpp.
#include "Files/Font/Font_Class.h"

#include <algorithm>
#include <cstring>

#include "Files/Font/Font_FreeType.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Pages.h"

namespace {

// The glyph offsets follow a font record's 44 bytes, and the kerning pairs follow a glyph record's
// 16.
constexpr uint32_t FONT_RECORD_SIZE = 44;
constexpr uint32_t GLYPH_RECORD_SIZE = 16;
constexpr uint32_t KERNING_PAIR_SIZE = 4;

bool CodeLess(const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; }

}  // namespace

CFontHN::CFontHN() { Reset(); }

CFontHN::CFontHN(const uint8_t* glyphBytes, int32_t first, int32_t last, const uint8_t* alphaMap, int32_t imageWidth,
                 int32_t imageHeight) {
    Reset();
    first_ = first;
    last_ = last;
    for (int32_t code = first; code <= last; code++) {
        // The table starts at `first`: with first 32, 'A' (65) has its four bytes at 4 * 33 = 132.
        const uint8_t* bytes = glyphBytes + 4 * (code - first);
        FontGlyph glyph;
        glyph.code = static_cast<uint16_t>(code);
        glyph.x = bytes[0];
        glyph.y = bytes[1];
        glyph.width = bytes[2];
        glyph.height = bytes[3];
        glyph.shift = static_cast<int16_t>(glyph.width);
        glyphs_.push_back(glyph);
    }
    SortGlyphs();
    UpdateLineHeight();
    if (alphaMap && imageWidth > 0 && imageHeight > 0) {
        imageWidth_ = imageWidth;
        imageHeight_ = imageHeight;
        alphaMap_.assign(alphaMap, alphaMap + static_cast<size_t>(imageWidth) * imageHeight);
    }
}

CFontHN::~CFontHN() {
    Reset();
    cache_ = GlyphCache{};
}

void CFontHN::Reset() {
    name_.clear();
    FreeGlyphCache();
    // The face is closed before fileData_ is emptied, because a FreeType face opened over a memory
    // buffer reads from that buffer until it is closed.
    FontFreeType_CloseFace(face_);
    face_ = nullptr;
    fileData_.clear();
    fileData_.shrink_to_fit();
    FreeTexture();
    alphaMap_.clear();
    alphaMap_.shrink_to_fit();
    glyphs_.clear();
    // pageEntry_ may point at ownEntry_, so it is cleared before the entry is freed. FreeTexture,
    // which writes to that entry, has already run.
    pageEntry_ = nullptr;
    ownEntry_.reset();
    size_ = 12;
    bold_ = italic_ = false;
    characterSet_ = antialias_ = 0;
    first_ = 32;
    last_ = 128;
    scaleX_ = scaleY_ = 1.0f;
    margin_ = 0.5f;
    sprite_ = -1;
    lineHeight_ = 0;
    imageWidth_ = imageHeight_ = 0;
}

// Each record is opened twice: its fixed part gives a count, then the whole length is checked. The
// font is left as it was when its own record is bad; a missing page entry or a bad glyph found
// later leaves it as a new, empty font.
bool CFontHN::LoadFromRecord(const FormReader& chunk, uint32_t recordOffset) {
    FormReader head = chunk.Record(recordOffset, FONT_RECORD_SIZE, "font record");
    if (!head.Ok()) return false;
    const uint32_t glyphCount = head.U32(40);
    // The length is summed in 64 bits so that a huge count cannot wrap to a small one. Three
    // glyphs need 44 + 3 * 4 = 56 bytes.
    FormReader record = chunk.Record(recordOffset, FONT_RECORD_SIZE + uint64_t{glyphCount} * 4, "font record");
    FormText face = record.Text(4);
    const uint32_t entryOffset = record.U32(28);
    if (!record.Ok()) return false;

    Reset();
    if (entryOffset != 0) {
        pageEntry_ = TPageEntry_AtOffset(entryOffset);
        if (!pageEntry_) return record.Fail("no texture-page entry at offset %u", entryOffset);
        imageWidth_ = pageEntry_->w;
        imageHeight_ = pageEntry_->h;
    }
    size_ = record.I32(8);
    bold_ = record.U32(12) != 0;
    italic_ = record.U32(16) != 0;
    // One word holds three values: 0x04010020 gives first 32 (low 16 bits), character set 1 (next
    // byte) and antialiasing 3 (top byte less one). A zero byte keeps the value set by Reset.
    const uint32_t packed = record.U32(20);
    first_ = static_cast<int32_t>(packed & 0xFFFF);
    if (packed >> 16 & 0xFF) characterSet_ = static_cast<int32_t>(packed >> 16 & 0xFF);
    if (packed >> 24) antialias_ = static_cast<int32_t>(packed >> 24) - 1;
    last_ = record.I32(24);
    scaleX_ = record.F32(32);
    scaleY_ = record.F32(36);

    glyphs_.reserve(glyphCount);
    for (uint32_t i = 0; i < glyphCount; i++) {
        uint32_t offset = record.U32(FONT_RECORD_SIZE + 4 * i);
        FormReader fixed = chunk.Record(offset, GLYPH_RECORD_SIZE, "glyph record");
        // Two kerning pairs make a record of 16 + 2 * 4 = 24 bytes. The longer record starts at
        // the same offset and covers the fixed part, so one Ok test serves for both.
        uint32_t pairs = fixed.U16(14);
        FormReader whole =
            chunk.Record(offset, GLYPH_RECORD_SIZE + uint64_t{pairs} * KERNING_PAIR_SIZE, "glyph record");
        if (!whole.Ok()) {
            Reset();
            return false;
        }
        FontGlyph glyph;
        glyph.code = whole.U16(0);
        glyph.x = whole.U16(2);
        glyph.y = whole.U16(4);
        glyph.width = whole.U16(6);
        glyph.height = whole.U16(8);
        glyph.shift = whole.I16(10);
        glyph.offset = whole.I16(12);
        for (uint32_t k = 0; k < pairs; k++)
            glyph.kerning.push_back({whole.U16(GLYPH_RECORD_SIZE + KERNING_PAIR_SIZE * k),
                                     whole.I16(GLYPH_RECORD_SIZE + KERNING_PAIR_SIZE * k + 2)});
        glyphs_.push_back(std::move(glyph));
    }
    name_ = face.Copy();
    SortGlyphs();
    UpdateLineHeight();
    return true;
}

// LookupGlyph's binary search needs ascending codes. Cache cells name their glyph by index, so
// sorting has to come before any glyph is cached.
void CFontHN::SortGlyphs() { std::stable_sort(glyphs_.begin(), glyphs_.end(), CodeLess); }

void CFontHN::UpdateLineHeight() {
    lineHeight_ = 0;
    for (const FontGlyph& glyph : glyphs_) lineHeight_ = std::max<int32_t>(lineHeight_, glyph.height);
}

// The old texture goes first, so a repeated call replaces it. A font without a name gets no
// texture, so SetIdentity must come before this call.
void CFontHN::InitTexture() {
    FreeTexture();
    if (sprite_ != -1 || name_.empty() || alphaMap_.empty()) return;
    texture_ = Texture_CreateFromAlpha8(imageWidth_, imageHeight_, alphaMap_.data());
    if (ownEntry_) ownEntry_->texture = static_cast<int16_t>(texture_);
}

void CFontHN::FreeTexture() {
    // A FreeType font's texture is its glyph cache's, freed with the cache.
    if (texture_ == -1 || texture_ == cache_.slot) return;
    Texture_Delete(texture_);
    texture_ = -1;
    if (ownEntry_) ownEntry_->texture = -1;
}

void CFontHN::EnsureTexture() {
    if (texture_ == -1 && !alphaMap_.empty()) InitTexture();
}

// The entry is copied and takes the present texture slot, which is -1 before InitTexture has run.
// InitTexture and FreeTexture then keep the copy's slot in step with texture_.
void CFontHN::SetOwnPageEntry(const TPageEntry& entry) {
    ownEntry_ = std::make_unique<TPageEntry>(entry);
    ownEntry_->texture = static_cast<int16_t>(texture_);
    pageEntry_ = ownEntry_.get();
}

void CFontHN::SetIdentity(const char* name, int32_t size, int32_t antialias) {
    name_ = name ? name : "";
    size_ = size;
    antialias_ = antialias;
}

const FontGlyph* CFontHN::LookupGlyph(uint16_t code) const {
    if (glyphs_.empty()) return nullptr;
    int32_t lo = 0, hi = static_cast<int32_t>(glyphs_.size()) - 1;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        uint16_t found = glyphs_[static_cast<size_t>(mid)].code;
        if (found == code) return &glyphs_[static_cast<size_t>(mid)];
        if (code < found)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

FontGlyph* CFontHN::FindGlyph(uint16_t code) {
    FontGlyph* glyph = const_cast<FontGlyph*>(LookupGlyph(code));
    // Only both coordinates at the mark mean "not cached". The glyph's index is its distance from
    // the start of the table.
    if (glyph && glyph->x == GLYPH_NOT_CACHED && glyph->y == GLYPH_NOT_CACHED)
        BringIntoCache(static_cast<int32_t>(glyph - glyphs_.data()));
    return glyph;
}

int32_t CFontHN::GetShift(uint16_t code) const {
    const FontGlyph* glyph = LookupGlyph(code);
    if (glyph) return glyph->shift;
    // After sorting, the front glyph is the one with the lowest code.
    return glyphs_.empty() ? 0 : glyphs_.front().shift;
}

// Pairs are stored with the later character of the two, so the search goes through the glyph of
// `code`; the first match wins.
int32_t CFontHN::GetKerning(uint16_t previous, uint16_t code) const {
    const FontGlyph* glyph = LookupGlyph(code);
    if (!glyph) return 0;
    for (const FontKerning& pair : glyph->kerning)
        if (pair.other == previous) return pair.amount;
    return 0;
}

namespace {

// Codes from 0x80 up to the joined forms count as parts of a word, so accented letters do too; a
// joined form does not.
bool FontInWord(uint16_t code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
           (code >= 0x80 && code < FONT_JOINED_FORMS);
}

}  // namespace

void CFontHN::JoinWords(uint16_t* text, size_t length) const {
    // The glyphs are sorted: a font without joined forms has none past them.
    if (!text || glyphs_.empty() || glyphs_.back().code < FONT_JOINED_FORMS) return;
    // The first and last characters lack a neighbour and are never replaced; writing the test as i
    // + 1 < length also keeps a length of 0 from wrapping. In "a_b" the underscore can be
    // replaced; in "a__b" each underscore has another beside it, so both stay.
    for (size_t i = 1; i + 1 < length; i++) {
        const uint16_t code = text[i];
        if (code >= FONT_JOINED_LIMIT || FontInWord(code) || !FontInWord(text[i - 1]) || !FontInWord(text[i + 1]))
            continue;
        const uint16_t joined = static_cast<uint16_t>(FONT_JOINED_FORMS + code);
        if (LookupGlyph(joined)) text[i] = joined;
    }
}

// Shifts of 10 and 8 with a kerning of -1 give 17. The first character has no predecessor and so
// no kerning. The sum runs in 64 bits and is limited at the end, so a very long text cannot
// overflow it.
int32_t CFontHN::TextWidth(const uint16_t* text) const {
    if (!text) return 0;
    int64_t width = 0;
    for (const uint16_t* c = text; *c; c++) width += GetShift(*c) + (c > text ? GetKerning(c[-1], *c) : 0);
    return static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

int32_t CFontHN::TextHeight(const uint16_t* /*text*/) const { return lineHeight_; }

int64_t CFontHN::GetTexture() const {
    if (pageEntry_) {
        // A page entry without a handle (-1) falls back to its plain texture slot.
        int64_t handle = TPageEntry_GetHandle(pageEntry_);
        if (handle != -1) return handle;
        return pageEntry_->texture;
    }
    return texture_;
}
