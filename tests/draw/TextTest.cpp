// Text layout: line breaks, wrapping, measuring, alignment, the text of a
// value and the text built-ins; and the default font's sheet.
#include <cstring>
#include <string>

#include "DrawCapture.h"
#include "FontChunk.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Default.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_TextBuiltins.h"

namespace {

ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}
ScriptValue Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = const_cast<char*>(text);  // borrowed: built-ins only read it here
    return value;
}

// Calls a text built-in by name.
double Call(const char* name, std::vector<ScriptValue> args) {
    for (int i = 0; i < TEXT_BUILTIN_COUNT; i++) {
        if (std::strcmp(TEXT_BUILTINS[i].name, name) != 0) continue;
        ScriptValue result{};
        TEXT_BUILTINS[i].function(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result.real;
    }
    ADD_FAILURE() << "no built-in " << name;
    return 0;
}

std::vector<std::u16string> Lines(const char* text, int32_t width) {
    TextLines lines;
    Text_SplitLines(text, width, &lines);
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < lines.Count(); i++) out.emplace_back(reinterpret_cast<const char16_t*>(lines.Line(i)));
    return out;
}

// The fixed font of FontChunk.h as font 0, selected.
class TextTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        GR_TextState = TextState{};
        FontChunkImage chunk({FixedFont("fnt_fixed")});
        ASSERT_TRUE(Font_Load(chunk.Chunk())) << chunk.status.Message();
        Draw_SetFont(0);
    }
    void TearDown() override {
        Font_Clear();
        Font_DeleteDefault();
        GR_TextState = TextState{};
        DrawTest::TearDown();
    }
};

TEST_F(TextTest, HashesBreakLinesUnlessEscaped) {
    struct {
        const char* text;
        const char* converted;
        int32_t count;
    } cases[] = {{"a#b", "a\rb", 3}, {"a\\#b", "a#b", 3}, {"##", "\r\r", 2}, {"\xC3\xA9#", "\xC3\xA9\r", 2}, {"", "", 0}};
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(Text_ConvertLineBreaks(text.data()), c.count) << c.text;
        EXPECT_STREQ(text.c_str(), c.converted);
    }
    EXPECT_EQ(Lines("a#b", -1), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(Lines("a\\#b", -1), (std::vector<std::u16string>{u"a#b"}));
    EXPECT_EQ(Lines("a#", -1), (std::vector<std::u16string>{u"a"})) << "a break at the end adds no line";
    EXPECT_TRUE(Lines("", -1).empty());
    EXPECT_EQ(Lines("a\r\nb", -1), (std::vector<std::u16string>{u"a", u"", u"b"}));
    EXPECT_EQ(Lines("a##b", 10000000), (std::vector<std::u16string>{u"a", u"", u"b"})) << "that width is no width";
    EXPECT_EQ(Lines("a\nb", -1).size(), 2u);
    EXPECT_EQ(Lines("a\nb", 100), (std::vector<std::u16string>{u"a\nb"})) << "with a width only CR breaks";
    EXPECT_EQ(Lines("\xC3\xA9t\xC3\xA9", -1), (std::vector<std::u16string>{u"\u00e9t\u00e9"}));
}

TEST_F(TextTest, WrappingAtSpaces) {
    // Words of 30 pixels, a width of 50: one word a line.
    EXPECT_EQ(Lines("aaa bbb ccc", 50), (std::vector<std::u16string>{u"aaa", u"bbb", u"ccc"}));
    EXPECT_EQ(Lines("aaaaaaaa", 50), (std::vector<std::u16string>{u"aaaaaaaa"})) << "a long word stays whole";
    EXPECT_EQ(Lines("aaaaaaaa#bb", 50), (std::vector<std::u16string>{u"aaaaaaaa", u"bb"}))
        << "a long word keeps the line break after it";
    EXPECT_EQ(Lines("ab cdefghij kl", 50), (std::vector<std::u16string>{u"ab", u"cdefghij", u"kl"}));
    EXPECT_EQ(Lines("  ab", 50), (std::vector<std::u16string>{u"  ab"})) << "leading spaces stay, unmeasured";
    // The spaces that filled the first line start the next one.
    EXPECT_EQ(Lines("aa    #bb", 50), (std::vector<std::u16string>{u"aa", u"   ", u"bb"}));
    EXPECT_EQ(Lines("aa bb", 50), (std::vector<std::u16string>{u"aa bb"})) << "exactly 50 fits";
    // A first character wider than the width ends the text.
    EXPECT_TRUE(Lines("@ab", 50).empty());
    EXPECT_EQ(Lines("ab#@cd#ef", 50), (std::vector<std::u16string>{u"ab"}));
    EXPECT_TRUE(Lines("ab", 0).empty());
}

TEST_F(TextTest, MeasuringWidthsAndHeights) {
    EXPECT_EQ(Call("string_height", {Text("a#b")}), 30);
    EXPECT_EQ(Call("string_height_ext", {Text("a#b"), Real(20), Real(-1)}), 35);
    EXPECT_EQ(Call("string_height", {Text("")}), 1);
    EXPECT_EQ(Call("string_width", {Text("")}), 1);
    EXPECT_EQ(Call("string_width", {Real(12345)}), 1) << "a real is no text";
    EXPECT_EQ(Call("string_height", {Text("a#")}), 15);
    EXPECT_EQ(Call("string_width", {Text("ab#cdef")}), 40);
    EXPECT_EQ(Call("string_width_ext", {Text("aaa bbb"), Real(0), Real(50)}), 30);
    EXPECT_EQ(Call("string_height_ext", {Text("aaa bbb"), Real(-1), Real(50)}), 30);
    EXPECT_EQ(Call("string_width", {Text("AV")}), 17) << "V kerns by -3 after A";
    EXPECT_EQ(Call("string_width", {Text("\x7F\x7F")}), 20) << "characters without a glyph count the first glyph's shift";
}

// A font with a joined form of the underscore (4 wide, past its range)
// draws it between two letters or digits only: "RIGHT_CLICK" reads as two
// words, a run of underscores stays a line. A font without one (the fixed
// font) draws every underscore as itself.
TEST_F(TextTest, AJoinedFormStandsOnlyBetweenTwoWords) {
    constexpr char16_t JOINED = 0xE000 + '_';
    EXPECT_EQ(Lines("A_B", -1), (std::vector<std::u16string>{u"A_B"})) << "no joined form in the font";
    TestFont font = FixedFont("fnt_joined");
    font.glyphs.push_back({JOINED, 0, 0, 4, 15, 4, 0, {}});
    Font_Clear();
    FontChunkImage chunk({font});
    ASSERT_TRUE(Font_Load(chunk.Chunk())) << chunk.status.Message();
    Draw_SetFont(0);
    const struct {
        const char* text;
        std::u16string line;
        double width;
    } cases[] = {
        {"RIGHT_CLICK", u"RIGHT" + std::u16string(1, JOINED) + u"CLICK", 104},
        {"a_1_b", u"a" + std::u16string(1, JOINED) + u"1" + std::u16string(1, JOINED) + u"b", 38},
        {"________", u"________", 80},
        {"a__b", u"a__b", 40},
        {"_a", u"_a", 20},
        {"a_", u"a_", 20},
        {"a _b", u"a _b", 40},
        {"_", u"_", 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text, -1), (std::vector<std::u16string>{c.line})) << c.text;
        EXPECT_EQ(Call("string_width", {Text(c.text)}), c.width) << c.text;
    }
}

TEST_F(TextTest, AlignmentPositionsTheLines) {
    // Middle alignment of three lines of 15: 45 / 2 = 22 pixels up.
    Call("draw_set_valign", {Real(1)});
    Call("draw_text", {Real(100), Real(100), Text("a#b#c")});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 18u);
    const float margin = 0.5f;
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 78.0f - margin);
    EXPECT_FLOAT_EQ(draws[0].vertices[6].y, 93.0f - margin);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 100.0f - margin);

    // Centre alignment of a line 7 wide: 3 pixels left (whole-number halving);
    // right alignment: the whole width; bottom alignment: the whole height.
    Call("draw_set_valign", {Real(2)});
    Call("draw_set_halign", {Real(1)});
    Call("draw_text", {Real(50), Real(50), Text("|")});
    Call("draw_set_halign", {Real(2)});
    Call("draw_text", {Real(50), Real(50), Text("|")});
    draws = Draws();
    ASSERT_EQ(draws[0].vertices.size(), 12u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 47.0f - margin);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 35.0f - margin);
    EXPECT_FLOAT_EQ(draws[0].vertices[6].x, 43.0f - margin);

    // Out-of-range alignments act as left and top.
    Call("draw_set_halign", {Real(5)});
    Call("draw_set_valign", {Real(-1)});
    EXPECT_EQ(GR_TextState.hAlign, 0);
    EXPECT_EQ(GR_TextState.vAlign, 0);
}

TEST_F(TextTest, TransformedLinesStepAlongTheRotation) {
    // At 90 degrees a line runs up the screen and the next line lies to its
    // right; bottom alignment moves the start back by all the lines.
    Call("draw_set_valign", {Real(2)});
    Call("draw_text_transformed", {Real(100), Real(100), Text("a#b"), Real(1), Real(2), Real(90)});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertices.size(), 12u);
    const float margin = 0.5f;
    EXPECT_NEAR(draws[0].vertices[0].x, 100.0f - 60.0f - margin, 1e-3) << "two lines of 15 x 2 back";
    EXPECT_NEAR(draws[0].vertices[6].x, 100.0f - 30.0f - margin, 1e-3);
    EXPECT_NEAR(draws[0].vertices[1].y, 100.0f - 10.0f - margin, 1e-3) << "the glyph's right edge is up the screen";
}

TEST_F(TextTest, ValuesBecomeTheirDrawnText) {
    struct {
        double real;
        const char* text;
    } cases[] = {{3, "3"}, {2.5, "2.50"}, {0.1, "0.10"}, {-4, "-4"}, {1e-9, "0.00"}, {3e9, "3000000000"},
                 {1.0000000001, "1"}};
    char buffer[DRAW_TEXT_BUFFER_SIZE];
    for (const auto& c : cases) {
        ScriptValue value = Real(c.real);
        Value_ToDrawText(&value, buffer);
        EXPECT_STREQ(buffer, c.text) << c.real;
    }
    ScriptValue empty{};
    empty.kind = VALUE_STRING;
    Value_ToDrawText(&empty, buffer);
    EXPECT_STREQ(buffer, "");

    Call("draw_text", {Real(0), Real(0), Real(0.1)});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices.size(), 24u) << "\"0.10\": four glyphs";
}

TEST_F(TextTest, FontSelectionFallsBackToTheDefaultFont) {
    Call("draw_set_font", {Real(-1)});
    EXPECT_EQ(GR_TextState.font, -1);
    EXPECT_EQ(Text_FontInUse(), Font_GetDefault());
    EXPECT_EQ(Call("string_height", {Text("x")}), 15) << "the default font's line height";
    Call("draw_set_font", {Real(0)});
    EXPECT_EQ(Text_FontInUse(), Font_Get(0));
    // The current font keeps its index when the font goes; layout falls back.
    Font_Delete(0);
    EXPECT_EQ(GR_TextState.font, 0);
    EXPECT_EQ(Text_FontInUse(), Font_GetDefault());
    EXPECT_EQ(Call("string_width", {Text("A")}), 11);
}

TEST(DefaultFont, RowsAndSampleGlyphs) {
    CFontHN* font = DefaultFont_Create();
    EXPECT_STREQ(font->GetName(), "debug");
    EXPECT_EQ(font->GetSize(), 10);
    EXPECT_EQ(font->GetAntialias(), 3);
    EXPECT_EQ(font->GetLineHeight(), 15);
    EXPECT_EQ(font->GlyphCount(), 105);
    ASSERT_NE(font->GetPageEntry(), nullptr);
    EXPECT_EQ(font->GetPageEntry()->untrimmedW, 256);
    EXPECT_EQ(font->GetPageEntry()->h, 128);
    struct {
        int first, last, y, height;
    } rows[] = {{33, 47, 2, 13},  {48, 63, 17, 13}, {64, 79, 32, 13},   {80, 95, 48, 15},
                {96, 111, 65, 14}, {112, 127, 81, 15}, {128, 135, 104, 13}, {136, 136, 103, 13}};
    for (const auto& row : rows)
        for (int code = row.first; code <= row.last; code++) {
            const FontGlyph* g = font->LookupGlyph(static_cast<uint16_t>(code));
            ASSERT_NE(g, nullptr) << code;
            EXPECT_EQ(g->y, row.y) << code;
            EXPECT_EQ(g->height, row.height) << code;
            EXPECT_EQ(g->shift, g->width) << code;
            EXPECT_EQ(g->offset, 0);
            EXPECT_LE(g->x + g->width, 256) << code;
        }
    struct {
        uint16_t code, x, y, width, height;
    } samples[] = {{' ', 255, 2, 7, 13}, {'!', 7, 2, 7, 13}, {'A', 14, 32, 11, 13}};
    for (const auto& s : samples) {
        const FontGlyph* g = font->LookupGlyph(s.code);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, s.x);
        EXPECT_EQ(g->y, s.y);
        EXPECT_EQ(g->width, s.width);
        EXPECT_EQ(g->height, s.height);
    }
    // The sheet: 'A' is drawn in its rectangle; the space's column and the
    // start of its row are clear, so the space draws nothing.
    const uint8_t* sheet = DebugFont_AlphaMap();
    int inked = 0;
    for (int y = 32; y < 45; y++)
        for (int x = 14; x < 25; x++) inked += sheet[y * 256 + x] > 128;
    EXPECT_GT(inked, 20);
    for (int y = 2; y < 15; y++) {
        EXPECT_EQ(sheet[y * 256 + 255], 0);
        for (int x = 0; x < 7; x++) EXPECT_EQ(sheet[y * 256 + x], 0);
    }
    delete font;
}

}  // namespace
