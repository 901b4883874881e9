// Fonts read from font files through FreeType, and their glyph cache: the
// glyph images live in cells of one texture, rendered when a glyph is drawn
// while it is not in a cell. Filling a cell moves it to the front of the
// cell list; the cell filled longest ago (at the back) is the next one
// taken.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/IO/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

// Null until FontFreeType_Start succeeds, and then kept for every later font. The functions here
// that use it directly call FontFreeType_Start first.
FT_Library Library = nullptr;

// ceil of a 26.6 fixed-point value.
int32_t Ceil26(FT_Pos value) { return static_cast<int32_t>((value + 63) >> 6); }

// Saturates instead of wrapping, so an absurd metric such as 40000 becomes 32767 and not a
// negative shift.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }
// The top is 65534, so 65535 can never come out as a width or height; negative sizes become 0.
uint16_t ClampU16(int32_t value) { return static_cast<uint16_t>(std::clamp<int32_t>(value, 0, 65534)); }

// The colour stays white even where nothing is drawn, so a filtered glyph edge fades in alpha only
// and does not pick up a dark fringe. BringIntoCache puts the alpha on top of this value.
constexpr uint32_t WHITE_TRANSPARENT = 0x00FFFFFF;

// Bytes per pixel of a texture format.
uint32_t TextureFormat_BytesPerPixel(int32_t format) {
    // A format that is not listed counts as one byte. The callers here only ask whether the answer
    // is 4, so such a texture is left alone by them.
    switch (format) {
        case TEXFMT_A8R8G8B8:
        case TEXFMT_D32:
        case TEXFMT_D24S8:
        case TEXFMT_R32F: return 4;
        case TEXFMT_R16F:
        case TEXFMT_A4R4G4B4: return 2;
        default: return 1;
    }
}

// A rectangle of a 32-bit record's memory copy set to white transparent.
void ClearRect(TextureRecord* record, int32_t x, int32_t y, int32_t w, int32_t h) {
    // A record without a memory copy, or with pixels of another size, is skipped silently, because
    // the loop below writes whole 32-bit pixels.
    if (!record || !record->pixels || TextureFormat_BytesPerPixel(record->format) != 4) return;
    const int32_t width = static_cast<int32_t>(record->Width()), height = static_cast<int32_t>(record->Height());
    // The rectangle is clipped to the texture on all sides: x = -3 with w = 10 clears columns 0 to
    // 6.
    for (int32_t row = std::max(y, 0); row < std::min(y + h, height); row++) {
        uint32_t* line = reinterpret_cast<uint32_t*>(record->pixels) + static_cast<size_t>(row) * width;
        for (int32_t column = std::max(x, 0); column < std::min(x + w, width); column++)
            line[column] = WHITE_TRANSPARENT;
    }
}

}  // namespace

bool FontFreeType_Start() {
    if (Library) return true;
    FT_Error error = FT_Init_FreeType(&Library);
    if (error) {
        // Put back to null so that the next call tries again instead of taking the library for
        // running.
        Library = nullptr;
        Console_Debug->Output("Error while initialising FreeType %d\n", error);
        return false;
    }
    return true;
}

FT_LibraryRec_* FontFreeType_Library() { return Library; }

void FontFreeType_CloseFace(FT_FaceRec_* face) {
    // The face has to be closed while the library is still running and before the font bytes it
    // reads from are freed.
    if (face) FT_Done_Face(face);
}

// Hands the caller a new font in every case, so the result is not null even when the file is
// missing. The character range is only stored: LoadFreeType takes the whole character map whatever
// the range is.
CFontHN* CFontHN::FromFile(const char* file, int32_t size, bool bold, bool italic, int32_t first, int32_t last) {
    auto* font = new CFontHN;
    font->name_ = file ? file : "";
    font->size_ = size;
    font->bold_ = bold;
    font->italic_ = italic;
    font->first_ = first < 0 ? 0 : first;
    font->last_ = last > 255 ? 255 : last;
    font->characterSet_ = 0;
    font->antialias_ = 3;
    // A file that does not load is said so on the console; the font is kept
    // (with no glyphs), as the caller asked for one.
    (void)font->LoadFreeType();
    // A successful load has already set texture_ to the glyph cache's slot; -1 here means that no
    // cache texture came out of it.
    if (font->texture_ == -1) font->InitTexture();
    return font;
}

// Looks in the save area first and in the bundle only when the file is not there, then opens the
// face, sets its size, collects the metrics of all characters and builds an empty glyph cache. No
// glyph is rendered here; that waits for BringIntoCache.
bool CFontHN::LoadFreeType() {
    const char* file = name_.c_str();
    int32_t length = 0;
    uint8_t* data = nullptr;
    if (LoadSave_SaveFileExists(file))
        data = LoadSave_ReadSaveFile(file, &length);
    else if (LoadSave_BundleFileExists(file))
        data = LoadSave_ReadBundleFile(file, &length);
    if (!data) {
        Console_Output->Output("FreeType :: unable to find font file %s\n", file);
        return false;
    }
    // FreeType does not copy the memory of a memory face, it reads from it as long as the face is
    // open. The bytes therefore live in the font and must not be changed or freed before the face
    // is closed. A length of zero or less gives an empty block.
    fileData_.assign(data, data + (length > 0 ? length : 0));
    Memory_Free(data);

    if (!FontFreeType_Start()) return false;
    FT_Face face = nullptr;
    FT_Error error = FT_New_Memory_Face(Library, fileData_.data(), static_cast<FT_Long>(fileData_.size()), 0, &face);
    if (error) {
        Console_Debug->Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", error, error, file);
        // No face was opened, so nothing refers to the bytes any more. After the later failures
        // the face is open and they have to stay.
        fileData_.clear();
        return false;
    }
    // Stored before the steps that can still fail, so the font holds the open face even when this
    // returns false.
    face_ = face;
    // Sizes beyond what FreeType takes are refused by it like any other.
    const FT_F26Dot6 height = static_cast<FT_F26Dot6>(std::clamp<int32_t>(size_, 0, 0x7FFF)) * 64;
    // Heights are in 64ths of a point and a resolution of 0 means 72 dpi, which makes one point
    // one pixel: size 12 is passed as 768 and gives 12 pixels. The zero width means the same as
    // the height.
    error = FT_Set_Char_Size(face, 0, height, 0, 0);
    if (error) {
        Console_Debug->Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", error, error);
        return false;
    }
    // The codes given to FT_Get_Char_Index, here and in BringIntoCache, are Unicode, so a face
    // without such a map cannot be used.
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error) {
        Console_Debug->Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n",
                              error, error);
        return false;
    }

    const FT_Size_Metrics& metrics = face->size->metrics;
    // The space first, then every character of the map. Characters beyond
    // 16 bits have no place in the glyph table and are left out.
    FontGlyph space;
    // Added whether the face has a space or not: for an unmapped code FT_Get_Char_Index gives 0,
    // the missing-character glyph, and its advance is used.
    space.code = 32;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0)
        space.shift = Clamp16(Ceil26(face->glyph->advance.x));
    glyphs_.push_back(space);
    FT_UInt index = 0;
    // FreeType ends the walk by setting the index to 0, not by a special code. The continue below
    // still moves on to the next character.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
        if (code > 0xFFFF) continue;
        FontGlyph glyph;
        glyph.code = static_cast<uint16_t>(code);
        glyph.x = glyph.y = GLYPH_NOT_CACHED;
        // A character whose glyph does not load stays in the table with its default metrics.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            glyph.width = ClampU16(Ceil26(m.width));
            // The height runs from the top of the line, not of the glyph, down to the glyph's
            // lowest row. With an ascender of 10, a bearing of 7 and a glyph 9 pixels high it is 9
            // - 7 + 10 = 12. BringIntoCache leaves the same 3 empty rows above the image.
            glyph.height = ClampU16(Ceil26(m.height - m.horiBearingY + metrics.ascender));
            glyph.shift = Clamp16(Ceil26(m.horiAdvance));
            glyph.offset = Clamp16(Ceil26(m.horiBearingX));
        }
        glyphs_.push_back(glyph);
    }
    // Sorting comes before the cache is made because the cells remember their owners as indexes
    // into glyphs_; a later change of order would make them point at other glyphs.
    SortGlyphs();
    CreateGlyphCache(GLYPH_CACHE_SIZE, GLYPH_CACHE_SIZE);
    texture_ = cache_.slot;
    lineHeight_ = Ceil26(metrics.height);
    margin_ = 0.0f;
    return true;
}

// Replaces any earlier cache and divides a new texture into equal cells. Needs an open face whose
// size is set, since the cell size comes from its metrics.
void CFontHN::CreateGlyphCache(int32_t width, int32_t height) {
    FreeGlyphCache();
    cache_.slot = Texture_CreateEmpty(width, height, false);
    cache_.record = Texture_GetNative(cache_.slot);
    ClearRect(cache_.record, 0, 0, static_cast<int32_t>(cache_.record ? cache_.record->Width() : 0),
              static_cast<int32_t>(cache_.record ? cache_.record->Height() : 0));
    cache_.textureWidth = width;
    cache_.textureHeight = height;
    const FT_Size_Metrics& metrics = face_->size->metrics;
    // Each cell has room for the widest advance and a full line, so any cell can be given to any
    // glyph.
    cache_.cellWidth = Ceil26(metrics.max_advance);
    cache_.cellHeight = Ceil26(metrics.height);
    const int32_t cw = cache_.cellWidth, ch = cache_.cellHeight;
    int64_t count = 0;
    // Two pixels stay free at each border, hence the 4. For example, a 256 x 256 texture with
    // cells of 20 x 24 and gaps of 2 gives 252 / 26 = 9 rows of 252 / 22 = 11 cells, 99 in all.
    if (cw > 0 && ch > 0 && width > 4 && height > 4)
        count = int64_t{(height - 4) / (ch + cache_.gapY)} * ((width - 4) / (cw + cache_.gapX));
    // A texture too small for one cell leaves the list empty, and BringIntoCache then returns at
    // once.
    if (count < 1) return;
    cache_.cells.resize(static_cast<size_t>(count));
    int32_t x = 2, y = 2;
    for (int64_t i = 0; i < count; i++) {
        GlyphCacheCell& cell = cache_.cells[static_cast<size_t>(i)];
        cell.x = x;
        cell.y = y;
        // The list is linked by cell index with -1 at both ends, and starts in layout order.
        cell.previous = static_cast<int32_t>(i) - 1;
        cell.next = i + 1 < count ? static_cast<int32_t>(i) + 1 : -1;
        x += cache_.gapX + cw;
        // The last cell of a row needs no gap after it, so a row may take one column more than was
        // counted, but not fewer. The cells therefore stay within the counted rows.
        if (x > width - cw) {
            x = 2;
            y += ch + cache_.gapY;
        }
    }
    cache_.front = 0;
    cache_.back = static_cast<int32_t>(count) - 1;
}

// texture_ can name the same slot as the cache, so it is reset along with it and does not keep the
// number of a deleted texture.
void CFontHN::FreeGlyphCache() {
    if (cache_.slot != -1) {
        Texture_Delete(cache_.slot);
        if (texture_ == cache_.slot) texture_ = -1;
    }
    cache_ = GlyphCache{};
}

// Takes the back cell, relinks it to the front, passes it from its former glyph to this one and
// renders the image into the texture's memory copy before uploading it. The index must be a valid
// one in glyphs_.
void CFontHN::BringIntoCache(int32_t glyphIndex) {
    if (cache_.back < 0 || !face_) return;  // no cells: nothing can come in
    // The back cell moves to the front.
    const int32_t taken = cache_.back;
    GlyphCacheCell& cell = cache_.cells[static_cast<size_t>(taken)];
    // With cells 0, 1, 2 from front to back, taking 2 gives 2, 0, 1 and the new back is 1. A list
    // of one cell has front and back equal and needs no relinking; there cell.previous would be
    // -1.
    if (cache_.front != taken) {
        cache_.back = cell.previous;
        cache_.cells[static_cast<size_t>(cell.previous)].next = -1;
        cell.previous = -1;
        cell.next = cache_.front;
        cache_.cells[static_cast<size_t>(cache_.front)].previous = taken;
        cache_.front = taken;
    }
    // The former owner loses its position before the new one gets it. In the other order, a glyph
    // taking over its own cell would end up marked as not cached.
    if (cell.owner >= 0) {
        FontGlyph& former = glyphs_[static_cast<size_t>(cell.owner)];
        former.x = former.y = GLYPH_NOT_CACHED;
    }
    FontGlyph& glyph = glyphs_[static_cast<size_t>(glyphIndex)];
    glyph.x = static_cast<uint16_t>(cell.x);
    glyph.y = static_cast<uint16_t>(cell.y);
    cell.owner = glyphIndex;

    // The batch may still hold quads that sample this cell: they are drawn
    // before the cell changes.
    if (cache_.record && GR_Batch.type != -1 && GR_Batch.texture == cache_.record) Batch_Flush();
    const int32_t cw = cache_.cellWidth, ch = cache_.cellHeight;
    // The whole cell is cleared because the new image may be smaller than the one before it.
    ClearRect(cache_.record, cell.x, cell.y, cw, ch);
    FT_Face face = face_;
    // The glyph already owns the cell at this point, so one that cannot be rendered keeps it as a
    // blank image.
    if (cache_.record && cache_.record->pixels && TextureFormat_BytesPerPixel(cache_.record->format) == 4 &&
        FT_Load_Glyph(face, FT_Get_Char_Index(face, glyph.code), FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // Rows between the top of the line and the top of the glyph; all glyphs in the cache thus
        // share one baseline.
        const int32_t top = Ceil26(face->size->metrics.ascender - face->glyph->metrics.horiBearingY);
        const int32_t textureWidth = static_cast<int32_t>(cache_.record->Width());
        // Bytes from one row to the next, which may be more than the width because of padding.
        const int32_t pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
        for (int32_t row = 0; row < static_cast<int32_t>(bitmap.rows); row++) {
            const int32_t y = top + row;
            // Parts above the ascender or below the cell are dropped, so they cannot spill into a
            // neighbouring cell.
            if (y < 0 || y >= ch || cell.y + y >= static_cast<int32_t>(cache_.record->Height())) continue;
            // A negative pitch stores the rows from the bottom up.
            const uint8_t* source =
                bitmap.buffer + static_cast<size_t>(bitmap.pitch < 0 ? bitmap.rows - 1 - row : row) * pitch;
            uint32_t* target = reinterpret_cast<uint32_t*>(cache_.record->pixels) +
                               static_cast<size_t>(cell.y + y) * textureWidth + cell.x;
            // The image starts at the cell's left edge; the left bearing is not applied here but
            // kept in the glyph's offset.
            for (int32_t column = 0;
                 column < static_cast<int32_t>(bitmap.width) && column < cw && cell.x + column < textureWidth;
                 column++) {
                uint32_t alpha = 0;
                // Gray bitmaps hold one alpha byte per pixel, mono ones eight pixels per byte with
                // the leftmost in the high bit: column 10 is bit 5 of byte 1. Other modes stay
                // transparent.
                if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    alpha = source[column];
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    alpha = (source[column >> 3] >> (7 - (column & 7)) & 1) ? 255 : 0;
                // An alpha of 128 gives 0x80FFFFFF.
                target[column] = WHITE_TRANSPARENT | alpha << 24;
            }
        }
    }
    // Done even when nothing was rendered, so that the former glyph's image also disappears from
    // the texture itself.
    Texture_UpdateRect(cache_.record, cell.x, cell.y, cw, ch);
}
