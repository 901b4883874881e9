// A FONT chunk made byte by byte inside a small container, for fonts whose
// metrics a test chooses (kerning pairs included), and for damaged records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

// Builds a whole container in memory from plain font descriptions and hands out a reader over its
// FONT chunk. The image is written front to back in one pass: an offset not yet known is reserved
// as a zero word and patched once its target is written. A test may then follow those offsets with
// Read and spoil single fields before it asks for the reader. The reader points into the image's
// own bytes, so the image must outlive it and must not grow meanwhile.
struct TestGlyph {
    uint16_t code, x, y, width, height;
    int16_t shift, offset;
    // Each pair is the preceding character and the pen adjustment, held by the glyph that follows
    // it.
    std::vector<std::pair<uint16_t, int16_t>> kerning;
};

struct TestFont {
    std::string name, face;
    int32_t size = 12;
    bool bold = false, italic = false;
    uint32_t first = 32, charset = 1, antialias = 2;  // antialias is stored plus one
    int32_t last = 127;
    float scaleX = 1, scaleY = 1;
    std::vector<TestGlyph> glyphs;
    // When false, the font's slot in the offset list stays 0 and no record is written.
    bool present = true;
};

class FontChunkImage {
public:
    // The container: "FORM", its length, one "FONT" chunk with the fonts,
    // their texts and glyphs, and the code page (entry i is i + 1000).
    explicit FontChunkImage(const std::vector<TestFont>& fonts) {
        Bytes("FORM");
        U32(0);
        Bytes("FONT");
        U32(0);
        const uint32_t data = Size();
        U32(static_cast<uint32_t>(fonts.size()));
        std::vector<uint32_t> slots;
        for (size_t i = 0; i < fonts.size(); i++) slots.push_back(Reserve());
        for (size_t i = 0; i < fonts.size(); i++) {
            const TestFont& f = fonts[i];
            if (!f.present) continue;
            uint32_t name = Text(f.name), face = Text(f.face);
            Patch(slots[i], Size());
            U32(name);
            U32(face);
            U32(static_cast<uint32_t>(f.size));
            U32(f.bold);
            U32(f.italic);
            // The defaults 32, 1 and 2 pack to 0x03010020.
            U32((f.first & 0xFFFF) | (f.charset & 0xFF) << 16 | ((f.antialias + 1) & 0xFF) << 24);
            U32(static_cast<uint32_t>(f.last));
            U32(0);  // no page entry
            F32(f.scaleX);
            F32(f.scaleY);
            U32(static_cast<uint32_t>(f.glyphs.size()));
            std::vector<uint32_t> glyphSlots;
            for (size_t g = 0; g < f.glyphs.size(); g++) glyphSlots.push_back(Reserve());
            for (size_t g = 0; g < f.glyphs.size(); g++) {
                const TestGlyph& glyph = f.glyphs[g];
                Patch(glyphSlots[g], Size());
                U16(glyph.code), U16(glyph.x), U16(glyph.y), U16(glyph.width), U16(glyph.height);
                U16(static_cast<uint16_t>(glyph.shift)), U16(static_cast<uint16_t>(glyph.offset));
                U16(static_cast<uint16_t>(glyph.kerning.size()));
                for (const auto& pair : glyph.kerning) U16(pair.first), U16(static_cast<uint16_t>(pair.second));
            }
        }
        while (Size() % 4) bytes.push_back(0);
        for (uint32_t i = 0; i < 256; i++) U16(static_cast<uint16_t>(i + 1000));
        // Neither length counts its own eight-byte header, hence the total less 8 here and the
        // size less the data offset for FONT.
        Patch(4, Size() - 8);
        Patch(data - 4, Size() - data);
        chunkData = data;
    }

    // A reader over the chunk's data with its own status.
    FormReader Chunk() {
        image = FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())};
        return FormReader(image, chunkData, bytes.size() - chunkData, "FONT", status);
    }

    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }
    // Overwrites four existing bytes, lowest first, and never grows the image; at + 4 must lie
    // within it.
    void Patch(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint32_t Read(uint32_t at) const {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v |= uint32_t{bytes[at + i]} << (8 * i);
        return v;
    }

    std::vector<uint8_t> bytes;
    uint32_t chunkData = 0;
    FormImage image;
    FormStatus status;

private:
    void Bytes(const char* text) {
        for (const char* c = text; *c; c++) bytes.push_back(static_cast<uint8_t>(*c));
    }
    void U16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; i++) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    uint32_t Reserve() {
        U32(0);
        return Size() - 4;
    }
    // Returns the offset of the first character, not of the length word, which sits 4 bytes before
    // it. The terminating zero is not counted in the length.
    uint32_t Text(const std::string& text) {
        U32(static_cast<uint32_t>(text.size()));
        uint32_t at = Size();
        Bytes(text.c_str());
        bytes.push_back(0);
        return at;
    }
};

// A font of fixed metrics: every character 32..126 shifts 10 and stands 15
// high, except '|' (7 wide), '@' (60 wide) and 'V', which kerns by -3 after
// 'A'.
inline TestFont FixedFont(const std::string& name) {
    TestFont font;
    font.name = name;
    font.face = "Fixed Face";
    for (uint16_t code = 32; code <= 126; code++) {
        // The rectangle comes from a 16-column grid: 'A' is 65, so x is (65 % 16) * 10 = 10 and y
        // is (65 / 16) * 15 = 60.
        TestGlyph glyph{code, static_cast<uint16_t>((code % 16) * 10), static_cast<uint16_t>((code / 16) * 15), 10, 15,
                        10, 0, {}};
        if (code == '|') glyph.width = 7, glyph.shift = 7;
        if (code == '@') glyph.width = 60, glyph.shift = 60;
        if (code == 'V') glyph.kerning = {{'A', -3}};
        font.glyphs.push_back(glyph);
    }
    return font;
}
