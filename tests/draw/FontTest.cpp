// Fonts: the FONT chunk and the font table, glyph quads, kerning, fonts read
// from font files through FreeType with their glyph cache, fonts made from
// sprites, and the game data's fonts on their texture page.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "DrawCapture.h"
#include "FontChunk.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Drives the font table and its fonts end to end: each test makes fonts from a built chunk, a font
// file, a sprite or a game container, checks their metrics, and mostly draws with them and
// compares the captured vertices. The fixture resets the font table, texture slots and text state
// around each test, so indices start at 0 and the first added font is named __newfont0. Drawing
// only fills the batch; Draws flushes it and clears the recorded calls, so every capture holds
// what was drawn since the one before. The font file tests need the DejaVu fonts installed in this
// directory.
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/";

class FontTest : public DrawTest {
protected:
    // The base set-up comes first because it starts the device; the font table and text state are
    // then put back to their starting values.
    void SetUp() override {
        DrawTest::SetUp();
        Texture_ResetSlots();
        Font_Init();
        GR_TextState = TextState{};
    }
    // Undoes what a test may leave behind, the bundle directory included, while the base fixture
    // is still up; the base tear-down therefore goes last.
    void TearDown() override {
        Runtime_Reset();
        LoadSave_SetBundleDirectory(nullptr);
        GR_TextState = TextState{};
        DrawTest::TearDown();
    }

    // Loads fonts from a FONT chunk made of them.
    void LoadFonts(const std::vector<TestFont>& fonts) {
        FontChunkImage chunk(fonts);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with whatever the table holds.
        ASSERT_TRUE(Font_Load(chunk.Chunk())) << chunk.status.Message();
    }
};

// Gives the zero-terminated 16-bit array that the font's Draw takes. The result must be kept in a
// variable while its data pointer is in use.
std::vector<uint16_t> Codes(const char16_t* text) {
    std::vector<uint16_t> codes;
    for (const char16_t* c = text; *c; c++) codes.push_back(*c);
    codes.push_back(0);
    return codes;
}

// Three list entries, the middle one absent, show that an empty slot keeps its index: the second
// font stays at 2 rather than moving down to 1. Both present fonts share a name, so the lookup by
// name can be checked before and after the lower one is deleted.
TEST_F(FontTest, TheChunkFillsTheTable) {
    TestFont first = FixedFont("fnt_twin");
    first.size = 14;
    first.bold = true;
    first.first = 40;
    first.charset = 0;  // not given: stays 0
    first.antialias = 3;
    first.last = 126;
    first.scaleX = 2;
    TestFont gone;
    gone.present = false;
    TestFont second = FixedFont("fnt_twin");
    // The kerning sits on 'a' and names 'b' as the character before it, which is why it is asked
    // for below as ('b', 'a').
    second.glyphs = {{'b', 0, 0, 5, 9, 6, 1, {}}, {'a', 0, 0, 5, 12, 7, 0, {{'b', 2}}}};  // out of order
    LoadFonts({first, gone, second});

    ASSERT_EQ(Font_Count(), 3);
    EXPECT_FALSE(Font_Exists(1));
    EXPECT_STREQ(Font_GetName(1), "<undefined>");
    EXPECT_EQ(Font_Find("fnt_twin"), 0) << "the lower of two fonts with one name";
    CFontHN* font = Font_Get(0);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Fixed Face") << "a data font's own name is its face";
    EXPECT_EQ(font->GetSize(), 14);
    EXPECT_TRUE(font->GetBold());
    EXPECT_FALSE(font->GetItalic());
    EXPECT_EQ(font->GetFirst(), 40);
    EXPECT_EQ(font->GetLast(), 126);
    EXPECT_EQ(font->GetCharacterSet(), 0);
    EXPECT_EQ(font->GetAntialias(), 3);
    EXPECT_EQ(font->GetScaleX(), 2.0f);
    EXPECT_EQ(font->GetLineHeight(), 15);
    EXPECT_EQ(font->GetMargin(), 0.5f);

    CFontHN* other = Font_Get(2);
    EXPECT_EQ(other->Glyph(0).code, 'a') << "glyphs sorted by code";
    EXPECT_EQ(other->GetLineHeight(), 12) << "the tallest glyph";
    EXPECT_EQ(other->GetKerning('b', 'a'), 2);
    EXPECT_EQ(other->GetShift('z'), 7) << "a missing character takes the first glyph's shift";
    EXPECT_EQ(Font_CodePage(128), 1128) << "the chunk's code page";

    // The second delete finds the slot already empty and reports false. The name then leads to the
    // other twin at index 2.
    EXPECT_TRUE(Font_Delete(0));
    EXPECT_FALSE(Font_Delete(0));
    EXPECT_EQ(Font_Find("fnt_twin"), 2);
    // The table holds indices 0 to 2, so 3 is the first one past its end; a replacement must not
    // extend the table.
    EXPECT_FALSE(Font_Replace(3, "x.ttf", 10, false, false, 32, 127));
    EXPECT_FALSE(Font_ReplaceSpriteExt(-1, 0, "a", false, 0));
    EXPECT_EQ(Font_Get(7), nullptr);
    EXPECT_EQ(Font_Find(nullptr), -1);
}

// Each case spoils one field of an otherwise good image and expects three things: the load fails,
// the status carries an error, and no font stays in the table. The byte offsets below follow the
// order in which FontChunkImage writes a record, so a change there must be matched here.
TEST_F(FontTest, DamagedChunksAreRefusedWhole) {
    TestFont font = FixedFont("fnt_a");
    font.glyphs.resize(2);
    struct Damage {
        const char* what;
        void (*apply)(FontChunkImage&);
    } damages[] = {
        {"a glyph offset past the chunk",
         [](FontChunkImage& c) {
             // The word after the font count is the offset of the first font's record; within the
             // record, 28 is the page entry, 40 the glyph count and 44 the first glyph offset.
             uint32_t record = c.Read(c.chunkData + 4);
             c.Patch(record + 44, c.Size() + 100);
         }},
        {"a kerning count past the chunk",
         [](FontChunkImage& c) {
             uint32_t record = c.Read(c.chunkData + 4);
             uint32_t glyph = c.Read(record + 44);
             // Bytes 14 and 15 of a glyph are its kerning count, here 65535. At four bytes a pair
             // that asks for 262140 bytes, far more than the image has.
             c.bytes[glyph + 14] = 0xFF, c.bytes[glyph + 15] = 0xFF;
         }},
        {"a glyph count past the chunk",
         [](FontChunkImage& c) {
             uint32_t record = c.Read(c.chunkData + 4);
             // Four bytes for each of 0x40000000 offsets make exactly 2^32, which is 0 in 32 bits,
             // so a bounds check on a 32-bit product would let this count through.
             c.Patch(record + 40, 0x40000000);
         }},
        {"a page entry that is not there",
         [](FontChunkImage& c) {
             uint32_t record = c.Read(c.chunkData + 4);
             c.Patch(record + 28, record);
         }},
    };
    for (const Damage& damage : damages) {
        FontChunkImage chunk({font});
        damage.apply(chunk);
        EXPECT_FALSE(Font_Load(chunk.Chunk())) << damage.what;
        EXPECT_FALSE(chunk.status.Ok()) << damage.what;
        EXPECT_EQ(Font_Count(), 0) << damage.what;
    }
    // A chunk of nothing but its list has no code page.
    std::vector<uint8_t> bytes = {'F', 'O', 'R', 'M', 12, 0, 0, 0, 'F', 'O', 'N', 'T', 4, 0, 0, 0, 0, 0, 0, 0};
    FormStatus status;
    FormReader reader(FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())}, 16, 4, "FONT", status);
    EXPECT_FALSE(Font_Load(reader));
    EXPECT_NE(status.Message().find("code-page"), std::string::npos) << status.Message();
}

// A data font's quad is widened by its margin of 0.5 on each side, so 'A' drawn at 10 spans 9.5 to
// 20.5. Each glyph gives six vertices, two triangles in the order top-left, top-right,
// bottom-right, bottom-right, bottom-left, top-left; index 6 is thus the top-left of the second
// glyph.
TEST_F(FontTest, GlyphQuadsKerningAlphaAndCornerIds) {
    LoadFonts({FixedFont("fnt_fixed")});
    CFontHN* font = Font_Get(0);
    // FixedFont stops at 126, so 0x7F has no glyph.
    auto av = Codes(u"AV\x7F");
    font->Draw(10, 20, av.data(), 0xFF, 1.5f);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 12u) << "the character without a glyph gives its vertices back";
    const Vertex24* v = draws[0].vertices.data();
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[0].y, 19.5f);
    EXPECT_FLOAT_EQ(v[2].x, 20.5f);
    EXPECT_FLOAT_EQ(v[2].y, 35.5f);
    EXPECT_FLOAT_EQ(v[6].x, 17.0f - 0.5f) << "V starts 3 pixels early after A";
    // Colours go in with red in the low byte and reach the vertices with red in bits 16 to 23, so
    // 0xFF becomes 0xFFFF0000.
    EXPECT_EQ(v[0].colour, 0xFFFF0000u) << "alpha 1.5 is 255";

    font->Draw(0, 0, av.data(), 0xFF, -0.2f);
    EXPECT_EQ(Draws()[0].vertices[0].colour, 0x00FF0000u) << "alpha -0.2 is 0";

    // The flag is global drawing state, so it is switched off right after the draw and before
    // anything else is drawn.
    Draw_SetCornerId(true);
    font->Draw(0, 0, av.data(), 0xFFFFFF, 1.0f);
    Draw_SetCornerId(false);
    draws = Draws();
    v = draws[0].vertices.data();
    // (blue low bit, red low bit) per corner: TL (0,0), TR (1,0), BR (0,1), BL (1,1).
    const uint32_t corners[6] = {0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFEFFFE};
    for (int i = 0; i < 6; i++) EXPECT_EQ(v[i].colour, corners[i]) << i;

    // 0.0005 degrees is drawn by the unrotated rule; 90 degrees turns the line up.
    font->DrawTransformed(10, 20, av.data(), 1, 1, 0.0005f, 0xFFFFFF, 1);
    // The second line's vertices start at index 12. At 90 degrees the pen moves towards smaller y,
    // so V's pen lies 10 - 3 = 7 above the start.
    font->DrawTransformed(10, 20, av.data(), 1, 1, 90, 0xFFFFFF, 1);
    draws = Draws();
    ASSERT_EQ(draws[0].vertices.size(), 24u) << "one batch for both lines";
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 20.5f);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].y, 19.5f);
    EXPECT_NEAR(draws[0].vertices[12 + 1].x, 10.5f, 1e-4) << "top-right of the turned glyph";
    EXPECT_NEAR(draws[0].vertices[12 + 1].y, 10.0f - 0.5f, 1e-4);
    EXPECT_NEAR(draws[0].vertices[12 + 6].y, 20.0f - 7.0f - 0.5f, 1e-4) << "the kerned V, up the screen";
}

// Follows two glyphs from the face into the cache texture and on to the drawn quads. The glyph
// pointer and the cache reference are taken before drawing and read again after it, so they show
// what the draw changed.
TEST_F(FontTest, AFontFileRendersThroughTheGlyphCache) {
    LoadSave_SetBundleDirectory(DEJAVU);
    // The range -5 to 1000 is clamped to 0 to 255. It does not limit the glyph list, which still
    // holds over a thousand characters.
    int32_t index = Font_Add("DejaVuSans.ttf", 16, false, false, -5, 1000);
    ASSERT_TRUE(Font_Exists(index));
    EXPECT_STREQ(Font_GetName(index), "__newfont0");
    CFontHN* font = Font_Get(index);
    EXPECT_STREQ(font->GetName(), "DejaVuSans.ttf");
    EXPECT_EQ(font->GetFirst(), 0);
    EXPECT_EQ(font->GetLast(), 255);
    EXPECT_EQ(font->GetAntialias(), 3);
    EXPECT_EQ(font->GetMargin(), 0.0f);
    EXPECT_GT(font->GlyphCount(), 1000) << "every character of the face's map";
    EXPECT_GE(font->GetLineHeight(), 18);
    EXPECT_LE(font->GetLineHeight(), 20);
    const FontGlyph* a = font->LookupGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, GLYPH_NOT_CACHED);
    EXPECT_GE(a->shift, 10);
    EXPECT_LE(a->shift, 12);

    const GlyphCache& cache = font->Cache();
    ASSERT_GT(cache.cells.size(), 10u);
    ASSERT_NE(cache.record, nullptr);
    EXPECT_EQ(font->GetOwnTexture(), cache.slot);
    EXPECT_EQ(cache.record->Width(), 512u);
    auto text = Codes(u"AB");
    font->Draw(5, 5, text.data(), 0xFFFFFF, 1);
    const GlyphCacheCell& last = cache.cells.back();
    EXPECT_EQ(a->x, last.x) << "the first glyph in takes the last cell of the layout";
    EXPECT_EQ(a->y, last.y);
    // Cells are taken from the back of the list towards its start: A used index size - 1, so after
    // the second glyph front stands at size - 2.
    EXPECT_EQ(cache.front, static_cast<int32_t>(cache.cells.size()) - 2) << "B came in after A";
    // The cell holds A's coverage as white pixels.
    int inked = 0;
    // One 32-bit value per pixel, with rows of Width() pixels. Coverage is in the top byte alone;
    // the colour bits stay white even where the glyph is empty.
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(cache.record->pixels);
    for (int y = last.y; y < last.y + cache.cellHeight; y++)
        for (int x = last.x; x < last.x + cache.cellWidth; x++) {
            uint32_t pixel = pixels[y * cache.record->Width() + x];
            EXPECT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu);
            inked += (pixel >> 24) > 200;
        }
    // An empty cell would pass the colour check too, so a minimum of nearly opaque pixels shows
    // that the glyph was really rendered.
    EXPECT_GT(inked, 15);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 12u);
    const float texel = 1.0f / 512.0f;
    // With no margin the quad's u is the cell's own edge over 512, without the half texel that
    // data fonts add.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].u, last.x * texel);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 5.0f + a->offset) << "no margin";
    // The second glyph starts at the pen moved on by A's shift, plus its own offset.
    EXPECT_FLOAT_EQ(draws[0].vertices[6].x, 5.0f + a->shift + font->LookupGlyph('B')->offset);

    // Measuring does not fill cells.
    Draw_SetFont(index);
    EXPECT_GT(Text_Width("xyz", -1, -1), 20);
    EXPECT_EQ(font->LookupGlyph('x')->x, GLYPH_NOT_CACHED);
}

// At size 120 only a few cells fit, so the cache can be filled and overrun with single letters.
// Replacement goes by the order of filling, not of last use: with n cells, letter n pushes out
// letter 0, and drawing letter 0 again pushes out letter 1.
TEST_F(FontTest, CellsAreTakenOverInTheOrderTheyWereFilled) {
    LoadSave_SetBundleDirectory(DEJAVU);
    CFontHN* font = Font_Get(Font_Add("DejaVuSans.ttf", 120, false, false, 32, 127));
    const GlyphCache& cache = font->Cache();
    const size_t cells = cache.cells.size();
    ASSERT_GE(cells, 2u);
    // The test draws cells + 1 different letters out of ten, so the layout must leave at least one
    // letter over.
    ASSERT_LE(cells, 8u);
    const char16_t* letters = u"ABCDEFGHIJ";
    auto draw = [&](char16_t c) {
        const char16_t text[2] = {c, 0};
        auto codes = Codes(text);
        font->Draw(0, 0, codes.data(), 0xFFFFFF, 1);
        // Flushing after each letter leaves no quad waiting in the batch when a later letter takes
        // over a cell.
        Batch_Flush();
    };
    for (size_t i = 0; i < cells; i++) draw(letters[i]);
    for (size_t i = 0; i < cells; i++) EXPECT_NE(font->LookupGlyph(letters[i])->x, GLYPH_NOT_CACHED);
    draw(letters[0]);  // drawing a cached glyph changes nothing
    draw(letters[cells]);
    EXPECT_EQ(font->LookupGlyph(letters[0])->x, GLYPH_NOT_CACHED) << "the first filled goes first, though drawn since";
    EXPECT_NE(font->LookupGlyph(letters[1])->x, GLYPH_NOT_CACHED);
    draw(letters[0]);
    EXPECT_NE(font->LookupGlyph(letters[0])->x, GLYPH_NOT_CACHED) << "rendered again when drawn";
    EXPECT_EQ(font->LookupGlyph(letters[1])->x, GLYPH_NOT_CACHED);
}

// Font_Add still gives a valid index when the file cannot be opened, so callers cannot tell
// failure from the index. The font has no glyphs, measures as 1 wide and draws nothing.
TEST_F(FontTest, AMissingFontFileGivesAnEmptyFont) {
    LoadSave_SetBundleDirectory(DEJAVU);
    int32_t index = Font_Add("no-such-font.ttf", 12, false, false, 32, 127);
    ASSERT_TRUE(Font_Exists(index));
    CFontHN* font = Font_Get(index);
    EXPECT_EQ(font->GlyphCount(), 0);
    EXPECT_EQ(font->GetShift('a'), 0);
    Draw_SetFont(index);
    EXPECT_EQ(Text_Width("abc", -1, -1), 1);
    Text_Draw(0, 0, "abc", -1, -1);
    EXPECT_TRUE(Draws().empty());
    // A file that is no font is refused by FreeType the same way.
    LoadSave_SetBundleDirectory("/usr/share/fonts/truetype/");
    EXPECT_EQ(Font_Get(Font_Add("../../../etc/hostname", 12, false, false, 32, 127))->GlyphCount(), 0)
        << "names stay inside the bundle";
}

// A sprite of three 10 x 8 frames whose opaque columns are 2..5, 0..9 and 3.
int32_t ThreeFrameSprite() {
    std::vector<uint32_t> pixels(30 * 8, 0);
    const int spans[3][2] = {{2, 5}, {0, 9}, {3, 3}};
    // The frames lie side by side in a strip 30 wide, so column 3 of row 1 in frame 2 is pixel 30
    // + 20 + 3 = 53. The spans include both ends, and the rest stays 0, fully transparent.
    for (int f = 0; f < 3; f++)
        for (int y = 0; y < 8; y++)
            for (int x = spans[f][0]; x <= spans[f][1]; x++) pixels[y * 30 + f * 10 + x] = 0xFFFFFFFF;
    int32_t index = Sprite_AddEmpty();
    Sprite_Get(index)->LoadFromBitmapData(pixels.data(), 30, 8, 3, false, false, false, 0, 0, true);
    return index;
}

TEST_F(FontTest, SpriteFontsTakeOneCharacterPerFrame) {
    int32_t sprite = ThreeFrameSprite();
    ASSERT_EQ(Sprite_Get(sprite)->frameCount, 3);
    // Proportional with a separation of 1: a shift is the opaque width plus 1, so A has 4 + 1 = 5,
    // B 10 + 1 = 11 and C 1 + 1 = 2. The offset is minus the first opaque column, -2 for A. The
    // fourth glyph is the space, which has no frame.
    CFontHN* font = Font_Get(Font_AddSprite(sprite, 65, true, 1));
    ASSERT_EQ(font->GlyphCount(), 4);
    EXPECT_EQ(font->Glyph(0).code, ' ');
    EXPECT_EQ(font->Glyph(0).shift, 11) << "the added space takes the largest shift";
    EXPECT_EQ(font->LookupGlyph('A')->shift, 5);
    EXPECT_EQ(font->LookupGlyph('A')->offset, -2);
    EXPECT_EQ(font->LookupGlyph('B')->shift, 11);
    EXPECT_EQ(font->LookupGlyph('C')->shift, 2);
    EXPECT_EQ(font->LookupGlyph('C')->width, 2) << "the frame index";
    EXPECT_EQ(font->GetLineHeight(), 8);
    EXPECT_EQ(font->GetFirst(), 32);
    EXPECT_EQ(font->GetLast(), 36);
    EXPECT_EQ(font->GetSprite(), sprite);

    // Each glyph but the space draws its frame at the pen.
    Draw_SetFont(Font_Find("__newfont0"));
    Text_Draw(20, 30, "AB C", -1, -1);
    auto draws = Draws();
    size_t vertices = 0;
    // Vertices are summed over all draws, so the check does not depend on how the frames are split
    // into batches.
    for (const CapturedDraw& draw : draws) vertices += draw.vertices.size();
    EXPECT_EQ(vertices, 18u) << "three frames";
    ASSERT_FALSE(draws.empty());
    float left = 1e9f;
    for (const CapturedDraw& draw : draws)
        for (const Vertex24& v : draw.vertices) left = std::min(left, v.x);
    EXPECT_FLOAT_EQ(left, 18.0f) << "A's frame is drawn 2 left of the pen, so its opaque column 2 is at the pen";

    CFontHN* fixed = Font_Get(Font_AddSprite(sprite, 65, false, 0));
    EXPECT_EQ(fixed->LookupGlyph('C')->shift, 10) << "not proportional: the sprite's width";

    // The code page only for font_add_sprite: 128 is the euro sign there.
    EXPECT_NE(Font_Get(Font_AddSprite(sprite, 128, false, 0))->LookupGlyph(0x20AC), nullptr);
    int32_t replaced = Font_AddSprite(sprite, 65, false, 0);
    ASSERT_TRUE(Font_ReplaceSprite(replaced, sprite, 128, false, 0));
    EXPECT_NE(Font_Get(replaced)->LookupGlyph(128), nullptr);
    EXPECT_EQ(Font_Get(replaced)->LookupGlyph(0x20AC), nullptr);
    EXPECT_STREQ(Font_GetName(replaced), ("__newfont" + std::to_string(replaced)).c_str()) << "the name stays";

    // The string has five characters but the sprite has three frames, so 'z' and 'w' get no glyph.
    // The space in the string uses up the second frame.
    CFontHN* ext = Font_Get(Font_AddSpriteExt(sprite, "x yzw", false, 0));
    EXPECT_EQ(ext->GlyphCount(), 3) << "three frames: 'x', ' ', 'y' and no space added";
    EXPECT_NE(ext->LookupGlyph('y'), nullptr);
    EXPECT_EQ(ext->LookupGlyph('z'), nullptr);

    EXPECT_EQ(Font_Get(Font_AddSpriteExt(99, "abc", false, 0))->GlyphCount(), 0) << "a missing sprite";
}

// A path that cannot be opened gives an empty vector, not an error, so it is for the caller to
// notice.
std::vector<uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string s = content.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The page creator and the chunk reader are installed before LoadGameData, so that they are in
// place when the container's chunks are read. The container vector lives to the end of the test,
// which keeps the pointer given to the loader valid.
TEST_F(FontTest, GameDataFontsDrawFromTheirPage) {
    Textures_InstallPageCreator();
    Font_InstallChunkReader();
    std::vector<uint8_t> container = ReadFile(FONTS_CONTAINER);
    ASSERT_TRUE(RunnerLoadGame_FromMemory(container.data(), static_cast<uint32_t>(container.size()), "fonts"));
    ASSERT_TRUE(LoadGameData()) << Form_LoadError();
    int32_t sans = Font_Find("fnt_sans"), bold = Font_Find("fnt_bold");
    ASSERT_GE(sans, 0);
    ASSERT_GE(bold, 0);
    CFontHN* font = Font_Get(sans);
    ASSERT_NE(font->GetPageEntry(), nullptr);
    EXPECT_EQ(font->GetImageWidth(), font->GetPageEntry()->w);
    EXPECT_EQ(font->GlyphCount(), 96);
    EXPECT_EQ(font->GetCharacterSet(), 1);
    EXPECT_EQ(font->GetAntialias(), 2);
    EXPECT_TRUE(Font_Get(bold)->GetBold());
    EXPECT_EQ(Font_Get(bold)->GetFirst(), 48);
    EXPECT_GE(font->GetTexture(), TEXTURE_PAGE_HANDLE_BASE) << "a page-entry handle";
    ScriptValue out{};
    ASSERT_TRUE(Constant_Resolve("fnt_bold", &out));
    // The font's name resolves as a constant to its table index.
    EXPECT_EQ(out.real, bold);

    Draw_SetFont(sans);
    Text_Draw(10, 10, "Hi", -1, -1);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 12u);
    const TPageEntry* entry = font->GetPageEntry();
    const TextureSlot* page = Texture_GetSlot(entry->texture);
    ASSERT_NE(page, nullptr);
    const FontGlyph* h = font->LookupGlyph('H');
    // Glyph positions are relative to the page entry's rectangle, so the entry's corner is added
    // before scaling by the texel size. The 0.5 is the font's margin, which widens the texture
    // rectangle as it does the quad.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].u, (entry->x + h->x - 0.5f) * page->texelWidth);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].v, (entry->y + h->y + h->height + 0.5f) * page->texelHeight);

    // A user primitive on the font's page entry maps u and v into its rectangle.
    Draw_PrimitiveBegin(DPT_TRIANGLELIST, font->GetTexture());
    Draw_VertexTexture(0, 0, 0, 0);
    Draw_VertexTexture(1, 0, 1, 0);
    // u = 0.5 lands halfway across the entry, at x + 0.5 * targetW, not halfway across the page.
    Draw_VertexTexture(1, 1, 0.5f, 1);
    Draw_PrimitiveEnd();
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].textureWidth, 0u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].u, entry->x * page->texelWidth);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].u, (entry->x + 0.5f * entry->targetW) * page->texelWidth);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].v, (entry->y + entry->targetH) * page->texelHeight);

    // Corner colours span the line through the page entry's quads.
    Text_DrawColour(10, 10, "Hi", -1, -1, 0, 0xFF, 0xFF, 0, 1);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << "page-entry quads share one batch";
    ASSERT_EQ(draws[0].vertices.size(), 12u);
    EXPECT_EQ(draws[0].vertices[0].colour, 0xFF000000u) << "the line starts in c1";
    EXPECT_EQ(draws[0].vertices[7].colour, 0xFFFF0000u) << "and ends in c2";
}

}  // namespace
