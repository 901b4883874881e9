// Every chunk kind the builder writes, read back from the fixture container
// with small readers of the record layouts (the modules that own the chunks
// bring their own readers later), and compared with tests/data/fixture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Room/Room_Layout.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Pages.h"
#include "tests/data/DataTestSupport.h"
#include "tools/builder/Builder_Image.h"

namespace {

// Each test gets a fresh object of this class, so the status and decoded pages are never shared
// between tests, while the container bytes are. The offsets stored in chunks count from the same
// base as a reader's Start(): Record and From take them as they are, while List takes a position
// relative to its reader.
class Readback : public testing::Test {
protected:
    // Must stay above image, because members are initialised in the order they are declared and
    // image is built from these bytes.
    const std::vector<uint8_t>& bytes = FixtureContainer();
    FormImage image = ImageOf(bytes);
    FormStatus status;

    // Chunk hands the one status to the readers it makes, so a single check after the body covers
    // the test's reads and the tests need not ask after each one.
    void TearDown() override { EXPECT_TRUE(status.Ok()) << status.Message(); }

    // The parameter type accepts just four characters and their terminator; a tag of another
    // length does not compile. When the chunk is missing, FindChunk adds a failure and the test
    // goes on with a default FormChunk.
    FormReader Chunk(const char (&tag)[5]) { return Form_ChunkReader(image, FindChunk(bytes, tag), status); }

    // The record at entry i of a chunk's list; an empty reader for none.
    FormReader Entry(const FormReader& chunk, uint32_t i, uint32_t size) {
        // Lists keep a slot for an unused index and store offset 0 there, so 0 must be caught
        // before Record would take it as a place to read.
        uint32_t offset = chunk.List(0, "list").Offset(i);
        return offset ? chunk.Record(offset, size, "record") : FormReader();
    }

    // Takes an offset as another chunk stores it, for example the frame words of a sprite, and
    // resolves it in TPAG. The eleven values are signed 16-bit words at 0 to 20 and are passed by
    // position, so their order here must match the members of TPageEntry.
    TPageEntry PageEntry(uint32_t offset) {
        FormReader r = Chunk("TPAG").Record(offset, TPAGE_ENTRY_SIZE, "entry");
        return TPageEntry{r.I16(0),  r.I16(2),  r.I16(4),  r.I16(6),  r.I16(8), r.I16(10),
                          r.I16(12), r.I16(14), r.I16(16), r.I16(18), r.I16(20)};
    }

    // The page images, decoded.
    const std::vector<Image>& Pages() {
        // Decodes on the first call of a test and reuses the result afterwards, since FramePixel
        // comes through here for each pixel inside a picture.
        if (pages_.empty()) {
            FormReader txtr = Chunk("TXTR");
            FormList list = txtr.List(0, "pages");
            for (uint32_t i = 0; i < list.count; i++) {
                uint32_t data = txtr.Record(list.Offset(i), 8, "page").U32(4);
                EXPECT_EQ(data % 128, 0u) << "page images start at multiples of 128";
                // No image length is read from the page record, so the decoder is given all that
                // this reader spans and has to find the end of the PNG itself.
                FormReader png = txtr.From(data, "image");
                Image page;
                std::string error;
                EXPECT_TRUE(Image_DecodePng(png.Bytes(0, png.Size()), png.Size(), &page, &error)) << error;
                // A page that fails to decode is still added, which keeps the positions in pages_
                // equal to the texture numbers in the entries. ASSERT_TRUE could not be used
                // above, as it needs a function that returns void.
                pages_.push_back(page);
            }
        }
        return pages_;
    }

    // A pixel of a frame, looked up through its page entry; transparent
    // outside the trimmed rectangle.
    std::vector<uint8_t> FramePixel(const TPageEntry& e, int32_t x, int32_t y) {
        // x and y count in the untrimmed frame. With offset (2, 3) and size 5 by 4, columns 2 to 6
        // and rows 3 to 6 come from the page, and x = 7 gives 7 >= 2 + 5, so clear black is
        // returned without touching the page.
        if (x < e.xOffset || y < e.yOffset || x >= e.xOffset + e.w || y >= e.yOffset + e.h) return {0, 0, 0, 0};
        const Image& page = Pages().at(e.texture);
        // Taking off the trim offset turns frame coordinates into coordinates of the stored
        // picture: with offset (2, 3), frame pixel (2, 3) is the page pixel at (e.x, e.y).
        const uint8_t* p = page.At(e.x + x - e.xOffset, e.y + y - e.yOffset);
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::vector<Image> pages_;
};

using Rgba = std::vector<uint8_t>;

TEST_F(Readback, SpritesCarryTheirBoxesMasksAndTrimmedFrames) {
    FormReader sprt = Chunk("SPRT");
    FormList list = sprt.List(0, "sprites");
    // The count is of slots, not sprites. Four sprites, one of them fixed at index 5, leave 3 and
    // 4 as gaps with offset 0.
    ASSERT_EQ(list.count, 6u);
    EXPECT_EQ(list.Offset(3), 0u);
    EXPECT_EQ(list.Offset(4), 0u);

    // spr_drawn: two drawn frames, separate masks.
    FormReader drawn = sprt.From(list.Offset(1), "spr_drawn");
    EXPECT_EQ(drawn.Text(0).View(), "spr_drawn");
    EXPECT_EQ(drawn.I32(4), 16);
    EXPECT_EQ(drawn.I32(8), 12);
    // The union of the frames' opaque boxes, stored left, right, bottom, top.
    EXPECT_EQ(drawn.I32(12), 2);
    // Edges are inclusive. Frame 0 covers columns 2 to 6 and rows 3 to 6, and frame 1 reaches
    // column 15 and row 11, so the union runs from (2, 3) to (15, 11).
    EXPECT_EQ(drawn.I32(16), 15);
    EXPECT_EQ(drawn.I32(20), 11);
    EXPECT_EQ(drawn.I32(24), 3);
    EXPECT_EQ(drawn.I32(40), 0);  // automatic box
    EXPECT_EQ(drawn.I32(44), 1);  // precise
    EXPECT_EQ(drawn.I32(48), 8);
    EXPECT_EQ(drawn.I32(52), 11);
    // The frame count moves whatever follows it: offsets start at 60, so two frames put the mask
    // count at 60 + 2 * 4 = 68 and the mask bytes at 72. A wrong count would make the reads below
    // meaningless, hence ASSERT.
    ASSERT_EQ(drawn.U32(56), 2u);
    TPageEntry f0 = PageEntry(drawn.U32(60));
    TPageEntry f1 = PageEntry(drawn.U32(64));
    EXPECT_EQ((std::vector<int>{f0.w, f0.h, f0.xOffset, f0.yOffset, f0.targetW, f0.targetH, f0.untrimmedW,
                                f0.untrimmedH}),
              (std::vector<int>{5, 4, 2, 3, 5, 4, 16, 12}));
    EXPECT_EQ(FramePixel(f0, 2, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(FramePixel(f0, 6, 6), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(FramePixel(f0, 7, 6)[3], 0);
    // The pixel is half transparent, yet it counts for the box above and for the mask below.
    EXPECT_EQ(FramePixel(f1, 15, 11), (Rgba{0, 0, 255, 128}));
    // The trimmed rectangle has a clear gap of two pixels around it on its page.
    const Image& page = Pages().at(f0.texture);
    EXPECT_EQ(page.Alpha(f0.x - 1, f0.y), 0);
    EXPECT_EQ(page.Alpha(f0.x + f0.w, f0.y), 0);
    ASSERT_EQ(drawn.I32(68), 2);  // masks: 12 rows of 2 bytes each
    // A row of 16 columns takes 2 bytes, so two masks are 2 * 12 * 2 = 48 bytes, and the mask of
    // frame 1 starts at byte 24.
    const uint8_t* masks = drawn.Bytes(72, 48);
    ASSERT_NE(masks, nullptr);
    // The leftmost column is the highest bit of a byte: columns 2 to 6 are 0x20 + 0x10 + 0x08 +
    // 0x04 + 0x02 = 0x3E.
    EXPECT_EQ(masks[3 * 2], 0x3E) << "frame 0, row 3: columns 2 to 6";
    // Byte 24 + 22 + 1 = 47 is the last of the 48, and its lowest bit is column 15.
    EXPECT_EQ(masks[24 + 11 * 2 + 1], 0x01) << "frame 1, row 11: column 15";
    // Row 3 is set in frame 0 but empty here, which shows that the two masks were not merged.
    EXPECT_EQ(masks[24 + 3 * 2], 0x00);

    // spr_strip: two frames cut from one PNG, one shared mask.
    FormReader strip = sprt.From(list.Offset(2), "spr_strip");
    EXPECT_EQ(strip.I32(4), 8);
    EXPECT_EQ(strip.I32(8), 8);
    ASSERT_EQ(strip.U32(56), 2u);
    TPageEntry s0 = PageEntry(strip.U32(60)), s1 = PageEntry(strip.U32(64));
    EXPECT_EQ((std::vector<int>{s0.xOffset, s0.yOffset, s0.w, s0.h}), (std::vector<int>{2, 2, 4, 4}));
    EXPECT_EQ((std::vector<int>{s1.xOffset, s1.yOffset, s1.w, s1.h}), (std::vector<int>{5, 1, 2, 6}));
    EXPECT_EQ(FramePixel(s1, 6, 6), (Rgba{0, 255, 0, 255}));
    ASSERT_EQ(strip.I32(68), 1);
    // One mask of 8 rows, 1 byte each. It is the OR of both frames: in row 2 the square gives
    // columns 2 to 5, 0x3C, the bar gives columns 5 and 6, 0x06, and together they make 0x3E.
    const uint8_t* shared = strip.Bytes(72, 8);
    EXPECT_EQ(shared[1], 0x06) << "row 1: the bar of frame 1 only";
    EXPECT_EQ(shared[2], 0x3E) << "row 2: the square of frame 0 and the bar of frame 1";

    // spr_clear: a wholly transparent frame keeps one clear pixel and the
    // inverted box that nothing hits.
    FormReader clear = sprt.From(list.Offset(0), "spr_clear");
    // Left 3 lies beyond right 0 and top 3 beyond bottom 0, so no column or row can be between its
    // two edges.
    EXPECT_EQ((std::vector<int>{clear.I32(12), clear.I32(16), clear.I32(20), clear.I32(24)}),
              (std::vector<int>{3, 0, 0, 3}));
    TPageEntry c0 = PageEntry(clear.U32(60));
    EXPECT_EQ((std::vector<int>{c0.w, c0.h, c0.targetW, c0.targetH, c0.untrimmedW, c0.untrimmedH}),
              (std::vector<int>{1, 1, 1, 1, 4, 4}));
    // With a single frame the mask count sits at 60 + 4 = 64, not at 68 as in the sprites above.
    EXPECT_EQ(clear.I32(64), 0);  // no masks

    // spr_manual: fixed index 5, manual box, the three flags.
    FormReader manual = sprt.From(list.Offset(5), "spr_manual");
    // In order: left 1, right 6, bottom 7, top 2, then the flags at 28, 32 and 36, then 2 for a
    // manual box and 0 for not precise.
    EXPECT_EQ((std::vector<int>{manual.I32(12), manual.I32(16), manual.I32(20), manual.I32(24), manual.I32(28),
                                manual.I32(32), manual.I32(36), manual.I32(40), manual.I32(44)}),
              (std::vector<int>{1, 6, 7, 2, 1, 1, 1, 2, 0}));
}

TEST_F(Readback, TexturePagesHoldEveryPictureOnce) {
    FormReader tpag = Chunk("TPAG");
    FormList list = tpag.List(0, "entries");
    EXPECT_EQ(list.count, 9u);  // six sprite frames, two backgrounds, one font
    // Eleven 16-bit fields come to 22 bytes, so a size that divides by 4 does not follow from the
    // entries themselves.
    EXPECT_EQ(tpag.Size() % 4, 0u);
    ASSERT_EQ(Pages().size(), 1u);
    const Image& page = Pages()[0];
    int32_t right = 0, bottom = 0;
    for (uint32_t i = 0; i < list.count; i++) {
        TPageEntry a = PageEntry(list.Offset(i));
        // The gap of 2 after a picture belongs to the page: one at x = 2 with width 5 needs a page
        // at least 9 wide. The largest such need must equal the page size exactly, so rounding the
        // size up would fail.
        right = std::max(right, a.x + a.w + 2);
        bottom = std::max(bottom, a.y + a.h + 2);
    }
    EXPECT_EQ(page.width, right) << "a page is as wide as its pictures and the gap after them";
    EXPECT_EQ(page.height, bottom);
    for (uint32_t i = 0; i < list.count; i++) {
        TPageEntry a = PageEntry(list.Offset(i));
        EXPECT_EQ(a.texture, 0);
        EXPECT_GE(a.x, 2);
        EXPECT_LE(a.x + a.w + 2, page.width);
        EXPECT_LE(a.y + a.h + 2, page.height);
        for (uint32_t j = 0; j < i; j++) {
            TPageEntry b = PageEntry(list.Offset(j));
            // Two pictures are apart when, on either axis, one ends at least 2 pixels before the
            // other begins. With a at x = 2 and width 5, b has to start at 9 or later to pass on
            // that side; pictures that merely touch fail.
            bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << "entries " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(Readback, BackgroundsAreWholePictures) {
    FormReader bgnd = Chunk("BGND");
    // The records are five words: the name, three values and, at 16, the offset of the page entry.
    FormReader checker = Entry(bgnd, 0, 20), drawn = Entry(bgnd, 1, 20);
    EXPECT_EQ(checker.Text(0).View(), "bg_checker");
    EXPECT_EQ((std::vector<uint32_t>{checker.U32(4), checker.U32(8), checker.U32(12)}),
              (std::vector<uint32_t>{1, 0, 0}));
    TPageEntry e = PageEntry(checker.U32(16));
    // Zero offsets and a stored size equal to the untrimmed one show that nothing was cut off,
    // unlike the sprite frames.
    EXPECT_EQ((std::vector<int>{e.w, e.h, e.xOffset, e.yOffset, e.untrimmedW, e.untrimmedH}),
              (std::vector<int>{16, 16, 0, 0, 16, 16}));
    EXPECT_EQ(FramePixel(e, 0, 0), (Rgba{0, 0, 128, 255}));
    EXPECT_EQ(FramePixel(e, 4, 0), (Rgba{0, 0, 255, 255}));
    TPageEntry d = PageEntry(drawn.U32(16));
    EXPECT_EQ(d.untrimmedW, 24);
    // Columns 7 and 8 lie on two sides of a colour edge, so a lookup wrong by one column would
    // show up here.
    EXPECT_EQ(FramePixel(d, 7, 7), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(FramePixel(d, 8, 7), (Rgba{128, 128, 128, 255}));
}

TEST_F(Readback, FontsCarryTheirGlyphsAndTheCodePageTable) {
    FormReader font = Chunk("FONT");
    FormReader f = Entry(font, 0, 44);
    EXPECT_EQ(f.Text(0).View(), "fnt_small");
    EXPECT_EQ(f.Text(4).View(), "Fixture Sans");
    EXPECT_EQ(f.I32(8), 10);
    EXPECT_EQ(f.U32(12), 1u);
    EXPECT_EQ(f.U32(16), 0u);
    // Three values share the word: 32, the first code of the range, in the low 16 bits, 0 in the
    // next byte and 4 in the top byte. The last code, 90, follows in a word of its own, giving 90
    // - 32 + 1 = 59 glyphs.
    EXPECT_EQ(f.U32(20), 32u | (0u << 16) | (4u << 24));
    EXPECT_EQ(f.I32(24), 90);
    EXPECT_EQ(f.F32(32), 1.0f);
    EXPECT_EQ(f.F32(36), 2.0f);
    TPageEntry e = PageEntry(f.U32(28));
    // f spans 44 bytes, which ends right after the glyph count at 40. The offsets lie behind it,
    // so the list is read through a second reader with the same start and no such limit.
    FormList glyphs = font.From(f.Start(), "font").List(40, "glyphs");
    ASSERT_EQ(glyphs.count, 60u) << "the range's 59 and the underscore's joined form";
    int line = -1;
    for (uint32_t g = 0; g < glyphs.count; g++) {
        FormReader r = font.Record(glyphs.Offset(g), 16, "glyph");
        // The joined form has code 0xE000 + 95 = 0xE05F, far above 90, so placing it last keeps
        // the codes in order.
        EXPECT_EQ(r.U16(0), g < 59 ? 32 + g : 0xE000 + '_') << "ascending codes";
        EXPECT_LE(r.U16(2) + r.U16(6), e.w);
        EXPECT_LE(r.U16(4) + r.U16(8), e.h);
        // The first glyph sets the height that the others are compared with; -1 marks that none
        // has been seen.
        if (line < 0) line = r.U16(8);
        EXPECT_EQ(r.U16(8), line) << "every glyph image is one line high";
        EXPECT_EQ(r.U16(14), 0u);
    }
    // 'A' (glyph 33) has ink and advances the pen.
    FormReader a = font.Record(glyphs.Offset(33), 16, "A");
    EXPECT_GT(a.I16(10), 4);
    bool ink = false;
    for (int y = 0; y < a.U16(8); y++) {
        // Glyph positions count within the font's picture, not the page, so they go through
        // FramePixel with the font's entry. Once ink is found, the short circuit skips further
        // lookups.
        for (int x = 0; x < a.U16(6); x++) ink = ink || FramePixel(e, a.U16(2) + x, a.U16(4) + y)[3] > 0;
    }
    EXPECT_TRUE(ink);
    // 'B' (glyph 34) is aliased to the space: it advances as a space and
    // leaves no ink.
    FormReader b = font.Record(glyphs.Offset(34), 16, "B");
    FormReader space = font.Record(glyphs.Offset(0), 16, "space");
    // Aliasing changes the image and the advance, while the glyph keeps its own code, 66.
    EXPECT_EQ(b.U16(0), 66);
    EXPECT_EQ(b.I16(10), space.I16(10));
    EXPECT_GT(b.I16(10), 0);
    bool b_ink = false;
    for (int y = 0; y < b.U16(8); y++) {
        for (int x = 0; x < b.U16(6); x++) b_ink = b_ink || FramePixel(e, b.U16(2) + x, b.U16(4) + y)[3] > 0;
    }
    EXPECT_FALSE(b_ink);
    // The underscore's joined form (join 95 32), past the range, is drawn
    // as the space too.
    FormReader joined = font.Record(glyphs.Offset(59), 16, "joined underscore");
    EXPECT_EQ(joined.I16(10), space.I16(10));
    bool joined_ink = false;
    for (int y = 0; y < joined.U16(8); y++) {
        for (int x = 0; x < joined.U16(6); x++)
            joined_ink = joined_ink || FramePixel(e, joined.U16(2) + x, joined.U16(4) + y)[3] > 0;
    }
    EXPECT_FALSE(joined_ink);
    // The table is found from the end of the chunk: 256 codes of 2 bytes are its last 512 bytes,
    // so anything written after it would shift these reads. Bytes 128 and 159 map as in
    // Windows-1252, while 65 and 255 map to themselves.
    FormReader table = font.Sub(font.Size() - 512, 512, "code page");
    EXPECT_EQ(table.U16(2 * 65), 65);
    EXPECT_EQ(table.U16(2 * 128), 0x20AC);
    EXPECT_EQ(table.U16(2 * 159), 0x0178);
    EXPECT_EQ(table.U16(2 * 255), 255);
}

TEST_F(Readback, SoundsAndTheirAudio) {
    FormReader sond = Chunk("SOND");
    struct Expect {
        const char* name;
        int32_t kind;
        const char* file;
        float volume, pan;
        int32_t preload, audio;
    };
    // The last value is the sound's entry in AUDO. The music has -1 and no entry there, which is
    // why three sounds go with two audio entries below.
    const Expect expected[] = {
        {"snd_beep", 101, "snd_beep.wav", 0.5f, -0.25f, 1, 0},
        {"snd_click", 0, "snd_click.wav", 1.0f, 0.0f, 0, 1},
        {"snd_music", 100, "snd_music.ogg", 0.7f, 0.0f, 1, -1},
    };
    for (int i = 0; i < 3; i++) {
        FormReader s = Entry(sond, i, 36);
        EXPECT_EQ(s.Text(0).View(), expected[i].name);
        EXPECT_EQ(s.I32(4), expected[i].kind);
        EXPECT_EQ(s.Text(12).View(), expected[i].file);
        // Exact comparison is fine for floats here, because the record holds the same 32-bit value
        // that the literal rounds to.
        EXPECT_EQ(s.F32(20), expected[i].volume);
        EXPECT_EQ(s.F32(24), expected[i].pan);
        EXPECT_EQ(s.I32(28), expected[i].preload);
        EXPECT_EQ(s.I32(32), expected[i].audio);
    }
    FormReader audo = Chunk("AUDO");
    FormList entries = audo.List(0, "audio");
    ASSERT_EQ(entries.count, 2u);
    // The synthesised beep: 0.1 s of 16-bit mono at 8000 Hz.
    FormReader beep = audo.From(entries.Offset(0), "beep");
    // An audio entry is its length in bytes followed by the data, so the file itself starts at 4.
    uint32_t length = beep.U32(0);
    FormReader wav = beep.Sub(4, length, "wav");
    EXPECT_EQ(std::memcmp(wav.Bytes(0, 4), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.Bytes(8, 8), "WAVEfmt ", 8), 0);
    EXPECT_EQ(wav.U16(22), 1);     // channels
    EXPECT_EQ(wav.U32(24), 8000u); // rate
    EXPECT_EQ(wav.U16(34), 16);    // bits
    // 0.1 s at 8000 Hz is 800 samples of 2 bytes, or 1600, behind a header of 44 bytes.
    EXPECT_EQ(wav.U32(40), 1600u); // data bytes
    EXPECT_EQ(length, 44u + 1600u);
    int peak = 0;
    for (uint32_t i = 0; i < 800; i++) peak = std::max(peak, std::abs(int(wav.I16(44 + 2 * i))));
    // The record's volume of 0.5 must not be applied to the samples as well: 0.5 * 32768 is 16384,
    // and applying it twice would give 8192.
    EXPECT_EQ(peak, 16384) << "the square wave at amplitude 0.5, stored at full volume";
    // The click: its own file as it is.
    FormReader click = audo.From(entries.Offset(1), "click");
    std::vector<uint8_t> file = ReadBytes(DATA_FIXTURE_TREE "/sounds/click.wav");
    // Sizes have to agree before memcmp, which would otherwise read past the end of the shorter
    // data.
    ASSERT_EQ(click.U32(0), file.size());
    EXPECT_EQ(std::memcmp(click.Bytes(4, file.size()), file.data(), file.size()), 0);
}

TEST_F(Readback, PathsScriptsShadersTimeLinesAndExtensions) {
    FormReader path = Entry(Chunk("PATH"), 0, 20);
    EXPECT_EQ(path.Text(0).View(), "pth_square");
    EXPECT_EQ((std::vector<uint32_t>{path.U32(4), path.U32(8), path.U32(12), path.U32(16)}),
              (std::vector<uint32_t>{0, 1, 6, 3}));
    // The points follow the 20-byte record directly. The path reader stops at 20, so a new one is
    // opened from the chunk.
    FormReader points = Chunk("PATH").From(path.Start() + 20, "points");
    EXPECT_EQ(points.F32(12), 100.0f);
    EXPECT_EQ(points.F32(20), 50.0f);
    EXPECT_EQ(points.F32(32), 100.0f);

    FormReader scpt = Chunk("SCPT");
    EXPECT_EQ(Entry(scpt, 0, 8).Text(0).View(), "scr_first");
    // Code indices run through the whole container: 0 and 1 here, 2 to 8 for the object events, 10
    // for a timeline moment, 11 and 12 in the room. Code added to the fixture can therefore shift
    // numbers expected in other tests.
    EXPECT_EQ(Entry(scpt, 0, 8).I32(4), 0);
    EXPECT_EQ(Entry(scpt, 1, 8).Text(0).View(), "scr_second");
    EXPECT_EQ(Entry(scpt, 1, 8).I32(4), 1);

    FormReader shader = Entry(Chunk("SHDR"), 0, 52);
    EXPECT_EQ(shader.Text(0).View(), "sh_plain");
    EXPECT_EQ(shader.I32(4), 2);
    EXPECT_EQ(shader.Text(24).View(), "void main() {}\n");
    EXPECT_EQ(shader.Text(28).View(), "float4 main() : COLOR0 { return 1; }\n");
    EXPECT_EQ(shader.U32(8), 0u);
    EXPECT_EQ(shader.U32(40), 2u);
    // The count of 2 at 40 is followed by name offsets at 44 and 48, so this is the second name.
    EXPECT_EQ(shader.Text(48).View(), "in_Colour");

    // Moments in step order, each one action naming its compiled function.
    FormReader tmln = Chunk("TMLN");
    // The 24 bytes are name, count and two pairs of step and offset: step 0 at 8 and step 30 at
    // 16. The offset at 20 thus belongs to step 30.
    FormReader timeline = Entry(tmln, 0, 24);
    EXPECT_EQ(timeline.Text(0).View(), "tl_intro");
    EXPECT_EQ(timeline.U32(4), 2u);
    EXPECT_EQ(timeline.I32(8), 0);
    EXPECT_EQ(timeline.I32(16), 30);
    FormReader moment = tmln.Record(timeline.U32(20), 8, "moment");
    EXPECT_EQ(moment.U32(0), 1u);
    EXPECT_EQ(tmln.Record(moment.U32(4), 64, "action").I32(32), 10);

    FormReader extn = Chunk("EXTN");
    // Packages, files and functions end in lists of varying length, so they are opened with From,
    // without a fixed size. The counts are asserted before the offsets behind them are followed.
    FormReader package = extn.From(extn.List(0, "packages").Offset(0), "package");
    EXPECT_EQ(package.Text(0).View(), "DemoPackage");
    EXPECT_EQ(package.Text(4).View(), "ext_demo");
    ASSERT_EQ(package.U32(8), 1u);
    FormReader file = extn.From(package.U32(12), "file");
    EXPECT_EQ(file.Text(0).View(), "demo.so");
    EXPECT_EQ(file.Text(4).View(), "demo_final");
    EXPECT_EQ(file.Text(8).View(), "demo_init");
    EXPECT_EQ(file.I32(12), 1);
    ASSERT_EQ(file.U32(16), 2u);
    FormReader add = extn.From(file.U32(20), "demo_add"), name = extn.From(file.U32(24), "demo_name");
    // The count at 20 tells how many words follow from 24: two for demo_add, at 24 and 28, and one
    // for demo_name, which is therefore not read at 28.
    EXPECT_EQ((std::vector<int32_t>{add.I32(4), add.I32(8), add.I32(12), add.I32(20), add.I32(24), add.I32(28)}),
              (std::vector<int32_t>{7, 12, 2, 2, 2, 2}));
    EXPECT_EQ(add.Text(16).View(), "DemoAdd");
    EXPECT_EQ((std::vector<int32_t>{name.I32(4), name.I32(12), name.I32(20), name.I32(24)}),
              (std::vector<int32_t>{8, 1, 1, 1}));
    EXPECT_EQ(name.Text(16).View(), "demo_name");
}

// The event list of kind k of an object record: {sub-kind, code index} pairs.
std::vector<std::pair<int32_t, int32_t>> Events(const FormReader& objt, const FormReader& object, uint32_t k) {
    uint32_t points = object.U32(64);
    // The physics points, 8 bytes each, lie between the fixed 80 bytes and the event table.
    // Without points the table is at 80, with three at 80 + 24 = 104.
    uint32_t kinds_at = 80 + 8 * points;
    EXPECT_EQ(object.U32(kinds_at), 12u);
    // The word for kind k comes after the count, so kind 3 is at kinds_at + 16. It holds a stored
    // offset, and taking off Start() turns it into the position List expects.
    FormList list = objt.List(object.U32(kinds_at + 4 + 4 * k) - objt.Start(), "events");
    std::vector<std::pair<int32_t, int32_t>> events;
    for (uint32_t i = 0; i < list.count; i++) {
        FormReader e = objt.Record(list.Offset(i), 12, "event");
        EXPECT_EQ(e.U32(4), 1u);
        // The event's single action is at the offset in word 8, and the action's word 32 is the
        // code index. Pairs keep the order of the list, so the comparisons check order too.
        events.emplace_back(e.I32(0), objt.Record(e.U32(8), 64, "action").I32(32));
    }
    return events;
}

TEST_F(Readback, ObjectsWithParentsPhysicsAndEventTables) {
    FormReader objt = Chunk("OBJT");
    FormList objects = objt.List(0, "objects");
    // Objects vary in length with their points, so these readers have no fixed size.
    FormReader parent = objt.From(objects.Offset(0), "obj_parent"), body = objt.From(objects.Offset(1), "obj_body"),
               child = objt.From(objects.Offset(2), "obj_child");
    EXPECT_EQ(parent.Text(0).View(), "obj_parent");
    // The word at 24 is the parent: obj_parent has -100 for none, while obj_child below has 0, the
    // index of obj_parent.
    EXPECT_EQ((std::vector<int32_t>{parent.I32(4), parent.I32(8), parent.I32(12), parent.I32(16), parent.I32(20),
                                    parent.I32(24), parent.I32(28)}),
              (std::vector<int32_t>{1, 1, 0, 10, 0, -100, -1}));
    using EventList = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(Events(objt, parent, 0), (EventList{{0, 2}}));
    EXPECT_EQ(Events(objt, parent, 3), (EventList{{1, 3}}));
    // A kind without events still has a list, with count 0.
    EXPECT_EQ(Events(objt, parent, 4), (EventList{}));

    EXPECT_EQ((std::vector<int32_t>{child.I32(4), child.I32(8), child.I32(12), child.I32(16), child.I32(20),
                                    child.I32(24), child.I32(28)}),
              (std::vector<int32_t>{2, 0, 1, -5, 1, 0, 1}));
    EXPECT_EQ(Events(objt, child, 2), (EventList{{3, 4}}));
    EXPECT_EQ(Events(objt, child, 3), (EventList{{0, 5}}));
    EXPECT_EQ(Events(objt, child, 4), (EventList{{0, 6}})) << "a collision with obj_parent, index 0";
    EXPECT_EQ(Events(objt, child, 8), (EventList{{64, 7}}));
    EXPECT_EQ(Events(objt, child, 9), (EventList{{65, 8}}));

    EXPECT_EQ(body.I32(4), -1);
    EXPECT_EQ((std::vector<int32_t>{body.I32(32), body.I32(36), body.I32(40), body.I32(52), body.I32(64),
                                    body.I32(72), body.I32(76)}),
              (std::vector<int32_t>{1, 1, 2, 3, 3, 1, 1}));
    EXPECT_EQ(body.F32(44), 2.5f);
    EXPECT_EQ(body.F32(48), 0.5f);
    EXPECT_EQ(body.F32(68), 0.75f);
    FormReader points = objt.From(body.Start() + 80, "points");
    // Points are pairs of floats: 8 is the x of point 1, and 16 and 20 are the x and y of point 2.
    EXPECT_EQ((std::vector<float>{points.F32(8), points.F32(16), points.F32(20)}), (std::vector<float>{16, 8, 12}));
}

TEST_F(Readback, RoomsWithBackgroundsViewsInstancesAndTiles) {
    FormReader room = Chunk("ROOM");
    FormList rooms = room.List(0, "rooms");
    ASSERT_EQ(rooms.count, 4u);
    EXPECT_EQ(rooms.Offset(1), 0u);
    FormReader first = room.Record(rooms.Offset(0), RoomField::SIZE, "rm_first");
    using namespace RoomField;
    EXPECT_EQ(first.Text(NAME).View(), "rm_first");
    EXPECT_EQ(first.Text(CAPTION).View(), "First room");
    EXPECT_EQ((std::vector<int32_t>{first.I32(WIDTH), first.I32(HEIGHT), first.I32(SPEED), first.I32(PERSISTENT),
                                    first.I32(COLOUR), first.I32(SHOW_COLOUR), first.I32(CREATION_CODE),
                                    first.I32(VIEWS_ENABLED), first.I32(PHYSICS_WORLD), first.I32(PHYSICS_LEFT),
                                    first.I32(PHYSICS_RIGHT), first.I32(PHYSICS_BOTTOM)}),
              (std::vector<int32_t>{320, 240, 60, 0, 0x302010, 0, 11, 1, 1, 0, 640, 480}));
    EXPECT_EQ(first.F32(GRAVITY_X), 0.0f);
    EXPECT_EQ(first.F32(GRAVITY_Y), 9.5f);
    EXPECT_EQ(first.F32(PIXELS_TO_METRES), 0.05f);

    FormList backgrounds = room.List(first.U32(BACKGROUNDS) - room.Start(), "backgrounds");
    // Layers up to index 7 are read below, so a shorter list has to stop the test here.
    ASSERT_EQ(backgrounds.count, ROOM_LAYER_COUNT);
    // Reads a record as a row of 32-bit words, so that one comparison covers all its fields. The
    // last argument counts fields, not bytes.
    auto record = [&](const FormList& list, uint32_t i, uint32_t fields) {
        FormReader r = room.Record(list.Offset(i), 4 * fields, "record");
        std::vector<int32_t> v;
        for (uint32_t f = 0; f < fields; f++) v.push_back(r.I32(4 * f));
        return v;
    };
    const uint32_t bg_n = BackgroundField::COUNT, view_n = ViewField::COUNT;
    EXPECT_EQ(record(backgrounds, 0, bg_n), (std::vector<int32_t>{1, 0, 0, 4, -8, 1, 0, 1, -2, 0}));
    EXPECT_EQ(record(backgrounds, 7, bg_n), (std::vector<int32_t>{0, 1, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(record(backgrounds, 3, bg_n), (std::vector<int32_t>{0, 0, -1, 0, 0, 1, 1, 0, 0, 0}));
    FormList views = room.List(first.U32(VIEWS) - room.Start(), "views");
    ASSERT_EQ(views.count, ROOM_LAYER_COUNT);
    EXPECT_EQ(record(views, 0, view_n), (std::vector<int32_t>{1, 0, 0, 160, 120, 0, 0, 320, 240, 40, 30, 5, -1, 2}));
    EXPECT_EQ(record(views, 1, view_n), (std::vector<int32_t>{0, 10, 20, 30, 40, 50, 60, 70, 80, 32, 32, -1, -1, -1}));
    EXPECT_EQ(record(views, 5, view_n), (std::vector<int32_t>{0, 0, 0, 640, 480, 0, 0, 640, 480, 32, 32, -1, -1, -1}));

    FormList instances = room.List(first.U32(INSTANCES) - room.Start(), "instances");
    ASSERT_EQ(instances.count, 3u);
    // SIZE has to be qualified here, because the bare name means the room's size while RoomField
    // is open in this function.
    FormReader a = room.Record(instances.Offset(0), InstanceField::SIZE, "instance"),
               b = room.Record(instances.Offset(1), InstanceField::SIZE, "i"),
               c = room.Record(instances.Offset(2), InstanceField::SIZE, "i");
    auto placed = [](const FormReader& n) {
        namespace f = InstanceField;
        return std::vector<int32_t>{n.I32(f::X), n.I32(f::Y), n.I32(f::OBJECT_INDEX), n.I32(f::ID),
                                    n.I32(f::CREATION_CODE)};
    };
    EXPECT_EQ(placed(a), (std::vector<int32_t>{10, 20, 0, 100001, -1}));
    EXPECT_EQ(a.U32(InstanceField::COLOUR), 0xFFFFFFFFu);
    EXPECT_EQ(placed(b), (std::vector<int32_t>{30, 40, 2, 100050, 12}));
    EXPECT_EQ(b.F32(InstanceField::X_SCALE), 2.0f);
    EXPECT_EQ(b.F32(InstanceField::Y_SCALE), 0.5f);
    // The top byte is alpha and the lowest is red: alpha 0x80, blue 0x00, green 0x80, red 0xFF.
    EXPECT_EQ(b.U32(InstanceField::COLOUR), 0x800080FFu) << "orange, half transparent";
    EXPECT_EQ(b.F32(InstanceField::ROTATION), 45.0f);
    // Instances are not sorted by id: 100002 comes after 100050.
    EXPECT_EQ(c.I32(InstanceField::ID), 100002);

    FormList tiles = room.List(first.U32(TILES) - room.Start(), "tiles");
    ASSERT_EQ(tiles.count, 2u);
    FormReader t0 = room.Record(tiles.Offset(0), TileField::SIZE, "tile"),
               t1 = room.Record(tiles.Offset(1), TileField::SIZE, "tile");
    std::vector<int32_t> t0_fields, t1_fields;
    // The whole-number fields come first in a tile record and can be read in one loop; the scale
    // and colour are read by name afterwards.
    for (uint32_t f = 0; f < TileField::WHOLE_COUNT; f++) {
        t0_fields.push_back(t0.I32(4 * f));
        t1_fields.push_back(t1.I32(4 * f));
    }
    EXPECT_EQ(t0_fields, (std::vector<int32_t>{100, 110, 0, 0, 0, 8, 8, -5, 10000001}));
    EXPECT_EQ(t1_fields, (std::vector<int32_t>{120, 130, 1, 8, 0, 8, 8, 1000000, 10000100}));
    EXPECT_EQ(t1.F32(TileField::Y_SCALE), 2.0f);
    EXPECT_EQ(t1.U32(TileField::COLOUR), 0x4000FF00u);

    FormReader second = room.Record(rooms.Offset(3), SIZE, "rm_second");
    // The -1 at the end means no creation code, where rm_first has code 11.
    EXPECT_EQ((std::vector<int32_t>{second.I32(WIDTH), second.I32(HEIGHT), second.I32(SPEED), second.I32(COLOUR),
                                    second.I32(SHOW_COLOUR), second.I32(CREATION_CODE)}),
              (std::vector<int32_t>{640, 480, 30, 0xC0C0C0, 1, -1}));
}

}  // namespace
