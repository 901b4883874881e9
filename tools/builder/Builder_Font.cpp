/*
 * Turns the characters of a font into one picture of glyph images with their metrics, and draws
 * single lines of text onto an image. Both jobs take their face from one cache that lives as long
 * as the program, set its pixel size, then have RenderGlyph make coverage bytes of each character.
 * A cached face is shared by every size asked of the same file, so the size has to be set anew
 * before metrics are read or glyphs rendered.
 */
#include "tools/builder/Builder_Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Files/Font/Font_Joined.h"

namespace {

// The FreeType library and the faces opened so far, for the whole build.
class FaceCache {
public:
    // Faces go before the library: FT_Done_FreeType also frees the faces still open in it, and
    // FT_Done_Face would then get dead handles.
    ~FaceCache() {
        for (auto& [path, face] : faces_) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }
    // The cache keeps ownership of the face it returns, so callers must not free it. A failed open
    // is not stored, so the next call for that path tries again.
    FT_Face Open(const std::string& path, std::string* error) {
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            *error = "FreeType cannot start";
            return nullptr;
        }
        auto found = faces_.find(path);
        if (found != faces_.end()) return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
            *error = "FreeType cannot open the font " + path;
            return nullptr;
        }
        faces_.emplace(path, face);
        return face;
    }

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

FaceCache& Faces() {
    static FaceCache cache;
    return cache;
}

// Rounds FreeType's 26.6 fixed point (64 units to a pixel) up to whole pixels: 64 gives 1, 65
// gives 2. The descender is negative below the base line, so callers negate it first.
int32_t Ceil26(FT_Pos v) { return static_cast<int32_t>((v + 63) >> 6); }

// One rendered glyph as coverage bytes.
struct Rendered {
    int32_t width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> coverage;
};

// A character the face lacks has index 0 and comes out as the face's missing-glyph image, not as a
// failure. The bitmap belongs to the face's single glyph slot, which the next load overwrites,
// hence the copy into `out`.
bool RenderGlyph(FT_Face face, uint32_t code, bool antialias, Rendered* out) {
    FT_UInt index = FT_Get_Char_Index(face, code);
    FT_Int32 flags = antialias ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face, index, flags) != 0) return false;
    if (FT_Render_Glyph(face->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    out->width = static_cast<int32_t>(b.width);
    out->rows = static_cast<int32_t>(b.rows);
    out->left = face->glyph->bitmap_left;
    out->top = face->glyph->bitmap_top;
    out->advance = static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
    out->coverage.assign(size_t(out->width) * out->rows, 0);
    for (int32_t y = 0; y < out->rows; y++) {
        const uint8_t* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        for (int32_t x = 0; x < out->width; x++) {
            // Mono bitmaps pack eight pixels to a byte, leftmost in the top bit: x = 10 reads bit
            // 5 of byte 1. Set bits become 255, so both modes yield the same kind of coverage.
            uint8_t c = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
            out->coverage[size_t(y) * out->width + x] = c;
        }
    }
    return true;
}

// The next code point of a UTF-8 text (U+FFFD for a bad sequence).
uint32_t NextCodePoint(const std::string& text, size_t* at) {
    // `*at` must lie inside the text. At least this byte is consumed, so a caller's loop moves on
    // even through bad input.
    unsigned char lead = static_cast<unsigned char>(text[(*at)++]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, `extra` is 1 and the mask 0x1F, leaving
    // 3; the next byte adds 0x29, which makes U+00E9.
    uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; i++) {
        // The byte that breaks a sequence is not consumed: it is read again as the start of the
        // next character.
        if (*at >= text.size() || (static_cast<unsigned char>(text[*at]) & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (static_cast<unsigned char>(text[(*at)++]) & 0x3F);
    }
    return code;
}

}  // namespace

bool Font_Render(const FontDef& font, FontAtlas* atlas, std::string* error) {
    FT_Face face = Faces().Open(font.fontFile, error);
    if (!face) return false;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.size)) != 0) {
        *error = "FreeType cannot set the size " + std::to_string(font.size) + " of " + font.fontFile;
        return false;
    }
    int32_t ascent = Ceil26(face->size->metrics.ascender);
    int32_t descent = Ceil26(-face->size->metrics.descender);
    int32_t line = std::max(1, ascent + descent);
    std::vector<Rendered> rendered;
    std::vector<FontGlyph> glyphs;
    // The range's characters, then the joined forms (past the range: the
    // glyphs stay in ascending order).
    std::vector<std::pair<int32_t, int32_t>> codes;  // the glyph's code and the character drawn
    for (int32_t code = font.first; code <= font.last; code++) {
        auto alias = font.aliases.find(code);
        codes.emplace_back(code, alias == font.aliases.end() ? code : alias->second);
    }
    // Glyph codes must ascend. The joined forms are appended after the range, so a range reaching
    // FONT_JOINED_FORMS would overlap them.
    if (!font.joins.empty() && font.last >= FONT_JOINED_FORMS) {
        *error = "the joined forms of " + font.name + " lie past its range, which must end before " +
                 std::to_string(FONT_JOINED_FORMS);
        return false;
    }
    for (const auto& [from, to] : font.joins) codes.emplace_back(FONT_JOINED_FORMS + from, to);
    for (const auto& [code, drawn] : codes) {
        Rendered r;
        if (!RenderGlyph(face, static_cast<uint32_t>(drawn), font.antialias != 0, &r)) {
            *error = "FreeType cannot render character " + std::to_string(code) + " of " + font.fontFile;
            return false;
        }
        FontGlyph g;
        g.code = static_cast<uint16_t>(code);
        // A blank such as the space has an empty bitmap but still gets an image one pixel wide;
        // the copy loop below writes nothing into it.
        g.w = static_cast<uint16_t>(std::max(1, r.width));
        g.h = static_cast<uint16_t>(line);
        g.shift = static_cast<int16_t>(r.advance);
        g.offset = static_cast<int16_t>(r.left);
        glyphs.push_back(g);
        rendered.push_back(std::move(r));
    }
    // Rows of glyph images, two pixels apart, in a picture wide enough to be
    // about square.
    int32_t width = 64;
    int32_t height = 0;
    // Each pass places all glyphs afresh, and the width doubles until the height no longer exceeds
    // it. With a line of 15, ten rows need 9 * 17 + 1 + 15 + 1 = 170 pixels, too many for a width
    // of 64, so 128 is tried next.
    for (;;) {
        int32_t x = 1, y = 1;
        for (FontGlyph& g : glyphs) {
            if (x + g.w + 1 > width) {
                x = 1;
                y += line + 2;
            }
            g.x = static_cast<uint16_t>(x);
            g.y = static_cast<uint16_t>(y);
            x += g.w + 2;
        }
        height = y + line + 1;
        if (height <= width || width >= 4096) break;
        width *= 2;
    }
    if (height > 4096) {
        *error = "the glyphs of " + font.name + " do not fit a 4096-pixel picture";
        return false;
    }
    Image image(width, height);
    for (size_t i = 0; i < glyphs.size(); i++) {
        const FontGlyph& g = glyphs[i];
        const Rendered& r = rendered[i];
        for (int32_t y = 0; y < r.rows; y++) {
            // `top` counts up from the base line: with an ascent of 12 and a top of 9 the bitmap
            // starts at row 3. Rows outside the line are cut off, or they would spill towards the
            // glyphs above or below.
            int32_t row = ascent - r.top + y;
            if (row < 0 || row >= line) continue;
            for (int32_t x = 0; x < r.width; x++) {
                uint8_t c = r.coverage[size_t(y) * r.width + x];
                uint8_t* p = image.At(g.x + x, g.y + row);
                // The colour is white throughout; the shape is held in the alpha alone.
                p[0] = p[1] = p[2] = 255;
                p[3] = c;
            }
        }
    }
    // The atlas is written only here, so a failed call leaves it as it was.
    atlas->image = std::move(image);
    atlas->glyphs = std::move(glyphs);
    atlas->lineHeight = line;
    return true;
}

bool Font_DrawText(Image* image, int32_t x, int32_t y, const std::string& text, Colour colour, int32_t pixel_size,
                   const std::string& font_file, std::string* error) {
    FT_Face face = Faces().Open(font_file, error);
    if (!face) return false;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        *error = "FreeType cannot set the size " + std::to_string(pixel_size);
        return false;
    }
    int32_t ascent = Ceil26(face->size->metrics.ascender);
    int32_t pen = x;
    for (size_t at = 0; at < text.size();) {
        Rendered r;
        // A glyph that cannot be rendered is skipped without moving the pen, and the call still
        // succeeds. Line breaks get no special treatment: the text stays on one line.
        if (!RenderGlyph(face, NextCodePoint(text, &at), true, &r)) continue;
        for (int32_t gy = 0; gy < r.rows; gy++) {
            for (int32_t gx = 0; gx < r.width; gx++) {
                image->Blend(pen + r.left + gx, y + ascent - r.top + gy, colour, r.coverage[size_t(gy) * r.width + gx]);
            }
        }
        pen += r.advance;
    }
    return true;
}
