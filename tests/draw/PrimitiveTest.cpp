// The drawing state, the colour arithmetic and the vertices of every
// primitive, on the null device.
#include <cmath>
#include <cstring>
#include <string>

#include "DrawCapture.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawBuiltins.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Run/Run_State.h"

namespace {

// Calls a registered drawing built-in by name with real arguments.
double Call(const char* name, std::initializer_list<double> reals) {
    // Zero-initialised values count as reals here, since kind is left at its default and only
    // strings set it. Built-ins that expect text therefore can't be tested through this helper.
    std::vector<ScriptValue> args;
    for (double real : reals) {
        ScriptValue value{};
        value.real = real;
        args.push_back(value);
    }
    // The two tables and their counts are parallel arrays, so a further table needs an entry in
    // both and a higher bound in the loop below.
    const BuiltinRegistration* tables[] = {DRAW_COLOUR_BUILTINS, DRAW_PRIMITIVE_BUILTINS};
    const int counts[] = {DRAW_COLOUR_BUILTIN_COUNT, DRAW_PRIMITIVE_BUILTIN_COUNT};
    for (int t = 0; t < 2; t++) {
        for (int i = 0; i < counts[t]; i++) {
            if (std::string(tables[t][i].name) != name) continue;
            // The result starts at zero, so a built-in that writes no result makes Call return 0.
            ScriptValue result{};
            tables[t][i].function(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
            return result.real;
        }
    }
    // ADD_FAILURE marks the test as failed but doesn't stop it, so a misspelt name can't pass even
    // where the expected value happens to be 0.
    ADD_FAILURE() << "no built-in " << name;
    return 0;
}

// Colours keep red in the low byte, green in the next and blue in the third, so 65280 (0xFF00) is
// pure green. They are doubles because script arguments are reals.
constexpr double C_BLACK = 0, C_WHITE = 16777215, C_LIME = 65280;

using ColourTest = DrawTest;

// Alpha is clamped to 0..1, scaled by 255 and truncated: 0.5 gives 127.5 and is stored as 127,
// where rounding would give 128. NAN has to end up as 0.
TEST_F(ColourTest, DrawingAlphaIsTruncatedToAByteAndSurvivesColourChanges) {
    struct {
        float alpha;
        uint32_t byte;
    } cases[] = {{0.5f, 127}, {1.0f, 255}, {2.0f, 255}, {-1.0f, 0}, {NAN, 0}};
    for (const auto& c : cases) {
        Draw_SetAlpha(c.alpha);
        EXPECT_EQ(Draw_GetAlphaByte(), c.byte) << c.alpha;
        // The alpha byte is the top byte of the colour word, so both getters have to agree after a
        // change.
        EXPECT_EQ(Draw_GetColourWord() >> 24, c.byte);
    }
    Call("draw_set_alpha", {0.5});
    Call("draw_set_colour", {255});  // red
    EXPECT_EQ(Draw_GetColourWord(), 0x7FFF0000u) << "the colour keeps the alpha; red goes to bits 16-23";
    EXPECT_EQ(Call("draw_get_colour", {}), 255) << "masked to 24 bits";
    // The byte is all that is kept of the alpha, so reading it back gives 127 / 255, about 0.498,
    // and not the 0.5 that was set.
    EXPECT_FLOAT_EQ(static_cast<float>(Call("draw_get_alpha", {})), 127.0f / 255.0f);
}

// Expected values are whole numbers, so exact comparison of doubles is fine. In the second merge
// red is 255 x 0.75 = 191.25, giving 191, and green is 255 x 0.25 = 63.75, giving 64. Hue runs
// over 0..255 for the full circle, which puts green's 120 degrees at 85.
TEST_F(ColourTest, ColourBuiltinsFollowTheirConversions) {
    struct {
        const char* name;
        std::initializer_list<double> args;
        double expected;
    } cases[] = {
        {"merge_colour", {C_BLACK, C_WHITE, 0.5}, 8421504},  // 127.5 rounds to the even 128
        {"merge_color", {255, 65280, 0.25}, 64 * 256 + 191},
        {"merge_colour", {C_WHITE, C_BLACK, 2.0}, 0x010101},  // 255 - 2 x 255 keeps its low 8 bits
        {"make_colour_hsv", {0, 0, 255}, 16777215},
        {"make_colour_hsv", {0, 255, 255}, 255},
        {"make_colour_hsv", {255, 255, 255}, 255},  // 360 degrees wraps to red
        {"make_colour_hsv", {256, 255, 255}, 255},  // low 8 bits: 256 is 0
        {"make_color_hsv", {85, 255, 255}, 65280},
        {"make_colour_rgb", {255.9, 0, 0}, 255},
        {"make_colour_rgb", {300, 0, 0}, 300},  // no clamping
        {"make_color", {1, 2, 3}, 1 + 2 * 256 + 3 * 65536},
        {"colour_get_red", {-1}, -1},  // truncating remainder
        {"colour_get_red", {-256}, 0},
        {"colour_get_green", {C_LIME}, 255},
        {"colour_get_blue", {16777215}, 255},
        {"colour_get_hue", {C_LIME}, 85},
        {"color_get_saturation", {0x808080}, 0},
        {"colour_get_value", {0x808080}, 128},
        {"colour_get_saturation", {0x000080}, 255},
    };
    for (const auto& c : cases) EXPECT_EQ(Call(c.name, c.args), c.expected) << c.name;
}

TEST_F(ColourTest, MergeIsSinglePrecisionLerpDoubleAndBothStayInRange) {
    // Each channel comes to 127.5 and ends as 128 (0x80), the same result as the built-in merge of
    // black and white gives.
    EXPECT_EQ(Colour_Lerp(0, 0xFFFFFF, 0.5), 0x808080u);
    EXPECT_EQ(Colour_Merge(0x102030, 0x102030, 0.3f), 0x102030u);
    // Amounts far outside 0..1, and NAN, are checked for range alone: whatever the channels come
    // to, nothing may spill into bits 24-31, where the alpha byte sits.
    for (uint32_t a : {0u, 0xFFFFFFu, 0x123456u})
        for (uint32_t b : {0u, 0xFFFFFFu, 0xABCDEFu})
            for (float amount : {-3.0f, 0.0f, 0.7f, 1.0f, 1e30f, NAN}) {
                EXPECT_LE(Colour_Merge(a, b, amount), 0xFFFFFFu);
                EXPECT_LE(Colour_Lerp(a, b, amount), 0xFFFFFFu);
            }
    // HSV round trips of the primaries and greys.
    for (uint32_t colour : {0xFFu, 0xFF00u, 0xFF0000u, 0xFFFFFFu, 0u, 0x808080u})
        EXPECT_EQ(ColourHSV_ToColour(Colour_ToHSV(colour)), colour) << std::hex << colour;
}

// Clearing takes a script colour and swaps red and blue for the device: 255 is red and becomes
// 0xFFFF0000. In the second call blue moves to the low byte and alpha 0.5 becomes 0x7F.
TEST_F(ColourTest, ClearsPassTheAlphaOnTop) {
    Call("draw_clear", {255});
    EXPECT_EQ(device->lastClearColour, 0xFFFF0000u);
    Call("draw_clear_alpha", {0xFF0000, 0.5});
    EXPECT_EQ(device->lastClearColour, 0x7F0000FFu);
}

TEST_F(ColourTest, CornerIdSwitchTakesOnlyOneRealArgument) {
    ScriptValue result{}, text{};
    text.kind = VALUE_STRING;
    text.text = const_cast<char*>("1");
    // The text "1" would read as a number if it were converted, so this shows that the kind is
    // checked and no conversion is tried.
    Builtin_ShaderEnableCornerId(&result, nullptr, nullptr, 1, &text);
    EXPECT_EQ(result.real, -1);
    EXPECT_FALSE(Draw_GetCornerId()) << "the type error leaves the switch";
    ScriptValue on{};
    on.real = 1;
    // The argument array does hold a valid 1 here, but the count says 0, so the built-in has to go
    // by the count and leave the value alone.
    Builtin_ShaderEnableCornerId(&result, nullptr, nullptr, 0, &on);
    EXPECT_FALSE(Draw_GetCornerId()) << "a wrong count too";
    Builtin_ShaderEnableCornerId(&result, nullptr, nullptr, 1, &on);
    EXPECT_TRUE(Draw_GetCornerId());
    EXPECT_EQ(result.real, -1);
    // The error text and the room request are globals, so both are put back to keep the refused
    // calls from showing up in later tests.
    Error_Reset();
    Run_RoomRequest = ROOM_REQUEST_NONE;
}

using PrimitiveTest = DrawTest;

// The value is rounded down to a multiple of four and kept within 4..64: 30 becomes 28, 7 becomes
// 4 and 100 becomes 64. Quarter arcs then get a whole number of steps.
TEST_F(PrimitiveTest, CirclePrecisionIsAMultipleOfFourFromFourToSixtyFour) {
    struct {
        double asked;
        int32_t precision;
    } cases[] = {{7, 4}, {100, 64}, {2, 4}, {30, 28}, {24, 24}, {-5, 4}};
    for (const auto& c : cases) {
        Call("draw_set_circle_precision", {c.asked});
        EXPECT_EQ(Draw_GetCirclePrecision(), c.precision) << c.asked;
    }

    // With 24 steps the filled circle has 24 x 3 = 72 vertices, while the outline has 25 because
    // its last point repeats the first to close the strip. Point 6 of 24 lies at 90 degrees, so
    // its y is 30 + 10 = 40.
    Draw_SetCirclePrecision(24);
    Draw_Circle(30, 30, 10, false);
    Draw_Circle(30, 30, 10, true);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, DPT_TRIANGLELIST);
    EXPECT_EQ(draws[0].vertices.size(), 72u) << "24 triangles";
    EXPECT_EQ(draws[1].type, DPT_LINESTRIP);
    ASSERT_EQ(draws[1].vertices.size(), 25u);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].x, 40.0f) << "point 0 on the right, not offset";
    EXPECT_NEAR(draws[1].vertices[6].y, 40.0f, 1e-4) << "a quarter round is the bottom (y down)";
    EXPECT_NEAR(draws[1].vertices[24].x, draws[1].vertices[0].x, 1e-4);
}

TEST_F(PrimitiveTest, RectanglesOffsetTheirFarCornerOrEveryEdge) {
    Draw_SetColour(0xFFFFFF);
    // The corners are put in order before the offset is added, so 20 becomes 21 and 10 stays.
    // Offsetting the second corner as given would move the near edge to 11 instead.
    Draw_Rectangle(20, 20, 10, 10, false);  // corners in either order
    Draw_Rectangle(10, 10, 20, 20, true);
    auto draws = Draws();
    // Three draws come from two calls, because the outline is a closed strip of five vertices
    // followed by a point list of its four corners.
    ASSERT_EQ(draws.size(), 3u);
    const float filled[6][2] = {{10, 10}, {21, 10}, {21, 21}, {21, 21}, {10, 21}, {10, 10}};
    ASSERT_EQ(draws[0].vertices.size(), 6u);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(draws[0].vertices[i].x, filled[i][0]) << i;
        EXPECT_EQ(draws[0].vertices[i].y, filled[i][1]) << i;
        EXPECT_EQ(draws[0].vertices[i].colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(draws[1].type, DPT_LINESTRIP);
    EXPECT_EQ(draws[2].type, DPT_POINTLIST);
    // All edges of the outline move by 1, so 10..20 becomes 11..21, whereas the filled form moves
    // just the far edges. The point list shares the first four rows.
    const float outline[5][2] = {{11, 11}, {21, 11}, {21, 21}, {11, 21}, {11, 11}};
    ASSERT_EQ(draws[1].vertices.size(), 5u);
    ASSERT_EQ(draws[2].vertices.size(), 4u);
    for (int i = 0; i < 5; i++) EXPECT_EQ(draws[1].vertices[i].x, outline[i][0]);
    for (int i = 0; i < 4; i++) EXPECT_EQ(draws[2].vertices[i].y, outline[i][1]);

    // The coloured form offsets the second corner, then nudges a whole far
    // coordinate by 0.01; the colours stay with the corners' places.
    Draw_SetAlpha(0.5f);
    // The far corner goes from 9 to 10 by the offset and then to 10.01 by the nudge. Colours 1 to
    // 4 are small red values, so they show in bits 16-23 of the words, and the fifth vertex
    // repeats the first corner to close the fan.
    Draw_RectangleColour(0, 0, 9, 9, 1, 2, 3, 4, false);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, DPT_TRIANGLEFAN);
    ASSERT_EQ(draws[0].vertices.size(), 5u);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 10.01f);
    EXPECT_FLOAT_EQ(draws[0].vertices[2].y, 10.01f);
    EXPECT_EQ(draws[0].vertices[0].x, 0.0f);
    const uint32_t words[5] = {0x7F010000, 0x7F020000, 0x7F030000, 0x7F040000, 0x7F010000};
    for (int i = 0; i < 5; i++) EXPECT_EQ(draws[0].vertices[i].colour, words[i]) << i;
}

TEST_F(PrimitiveTest, LinesPointsAndWideLines) {
    Draw_Point(3, 4);
    Draw_LineColour(0, 0, 10, 0, 0xFF, 0xFF00);
    // Both ends move by 1, to (1, 1) and (11, 1), and the width of 4 puts the sides 2 pixels away
    // from that line, at y = 3 and y = -1.
    Draw_LineWidth(0, 0, 10, 0, 4);
    // A line without length has no direction to widen across, so it has to be dropped. The count
    // of three draws below proves it.
    Draw_LineWidth(5, 5, 5, 5, 4);  // zero length: nothing
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].fvf, FVF_POSITION_COLOUR);
    EXPECT_EQ(draws[0].vertices[0].x, 4.0f);
    EXPECT_EQ(draws[0].vertices[0].y, 5.0f);
    EXPECT_EQ(draws[1].vertices[0].colour, 0xFFFF0000u);
    EXPECT_EQ(draws[1].vertices[1].colour, 0xFF00FF00u);
    EXPECT_EQ(draws[1].vertices[1].x, 11.0f);
    EXPECT_EQ(draws[2].type, DPT_TRIANGLEFAN);
    const float wide[4][2] = {{1, 3}, {11, 3}, {11, -1}, {1, -1}};
    ASSERT_EQ(draws[2].vertices.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(draws[2].vertices[i].x, wide[i][0]) << i;
        EXPECT_FLOAT_EQ(draws[2].vertices[i].y, wide[i][1]) << i;
    }
}

TEST_F(PrimitiveTest, ArrowHeadsNeverReachPastTheLineStart) {
    // The head size is cut to the line's length of 10. With 50 its back would lie at x = 20 - 50 =
    // -30, far behind the start. Half the head's width is a third of the size, 10 / 3.
    Draw_Arrow(10, 10, 20, 10, 50);  // size beyond the length
    Draw_Arrow(0, 0, 0, 0, 5);       // nothing
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, DPT_LINELIST);
    // The shaft's end takes the one-pixel offset but the head doesn't, so the shaft ends at 21
    // while the tip checked below stays at 20.
    EXPECT_EQ(draws[0].vertices[1].x, 21.0f) << "shaft offset";
    ASSERT_EQ(draws[1].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].x, 10.0f) << "the head's back at the start";
    EXPECT_FLOAT_EQ(draws[1].vertices[0].y, 10.0f + 10.0f / 3.0f);
    EXPECT_FLOAT_EQ(draws[1].vertices[1].x, 20.0f);
    EXPECT_FLOAT_EQ(draws[1].vertices[2].y, 10.0f - 10.0f / 3.0f);
}

TEST_F(PrimitiveTest, RoundRectanglesTriangleAndButton) {
    Draw_SetCirclePrecision(16);
    Draw_RoundRect(0, 0, 40, 20, 10, 10, false);
    Draw_RoundRect(0, 0, 40, 20, 10, 10, true);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    // Beside the centre and the closing vertex, 20 are left for the arcs: five for each quarter,
    // since 16 / 4 steps need one more point than steps.
    ASSERT_EQ(draws[0].vertices.size(), 22u) << "p + 6";
    EXPECT_EQ(draws[0].type, DPT_TRIANGLEFAN);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 20.005f) << "the centre of the nudged box";
    // The far edge is nudged from 40 to 40.01 without the one-pixel offset that plain rectangles
    // get, and half of 40.01 is the centre at 20.005.
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 40.01f) << "arc 1 starts on the right edge";
    EXPECT_FLOAT_EQ(draws[0].vertices[21].x, draws[0].vertices[1].x);
    EXPECT_EQ(draws[1].type, DPT_LINESTRIP);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].x, draws[1].vertices[1].x) << "the outline starts on the edge";

    Draw_Triangle(0, 0, 10, 0, 0, 10, true);
    Draw_Button(0, 0, 20, 20, true);
    draws = Draws();
    // The triangle's outline is a strip that repeats its first point and can't share a batch with
    // triangle lists, so it stays a draw of its own.
    ASSERT_EQ(draws.size(), 2u) << "the button's three triangle lists join one batch";
    EXPECT_EQ(draws[0].vertices.size(), 4u);
    EXPECT_EQ(draws[0].vertices[3].x, 0.0f);
    // Three vertices for each of the two bevels and six for the face make 12. The face starts at
    // vertex 6, inset by 2, and its far edge is 20 - 2 + 1 = 19.
    ASSERT_EQ(draws[1].vertices.size(), 12u);
    EXPECT_EQ(draws[1].vertices[0].colour, 0xFFFFFFFFu) << "lit upper bevel";
    EXPECT_EQ(draws[1].vertices[3].colour, 0xFF808080u);
    EXPECT_EQ(draws[1].vertices[6].x, 2.0f);
    EXPECT_EQ(draws[1].vertices[7].x, 19.0f) << "the face's far corner offset";
}

TEST_F(PrimitiveTest, HealthbarLevels) {
    // At level 0 the bar itself is left out, so the back and the border remain although the min,
    // mid and max colours are given.
    Draw_Healthbar(0, 0, 100, 10, 0, 0x111111, 0xFF, 0x8080, 0xFF00, 0, true, true);
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u) << "only the back and its border";
    EXPECT_EQ(draws[0].vertices[0].colour, 0xFF111111u);
    EXPECT_EQ(draws[1].type, DPT_LINESTRIP);
    EXPECT_EQ(draws[1].vertices[0].colour, 0xFF000000u);

    // The built-in takes no middle colour, unlike the function. An amount of 150 is cut to 100,
    // which gives the full box and the max colour unmixed.
    Call("draw_healthbar", {0, 0, 100, 10, 150, 0, 0xFF, 0xFF00, 0, 0, 0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertices[0].colour, 0xFF00FF00u) << "the max colour";
    EXPECT_FLOAT_EQ(draws[0].vertices[2].x, 101.01f) << "the whole box, far edge offset and nudged";

    // Direction 1 grows from the right; a quarter lies between min and mid.
    Draw_Healthbar(0, 0, 100, 10, 25, 0, 0, 0x808080, 0xFFFFFF, 1, false, false);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // A quarter of the 100 pixels, counted from the right edge, starts at 75. Level 25 is halfway
    // from min at 0 to mid at 50, so each channel is half of 0x80, that is 0x40.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 75.0f);
    EXPECT_EQ(draws[0].vertices[0].colour, 0xFF404040u);
}

TEST_F(PrimitiveTest, UserPrimitivesHoldAtMostAThousandAndOneVertices) {
    Call("draw_primitive_begin", {4});
    // One vertex more than fits is sent. The surplus call has to be ignored, leaving the count at
    // 1001.
    for (int i = 0; i < 1002; i++) Call("draw_vertex", {double(i), 0});
    EXPECT_EQ(Draw_PrimitiveVertexCount(), 1001);
    Call("draw_primitive_end", {});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // 1001 / 3 is 333 with two vertices left over, and those two are dropped, so the last one
    // drawn is number 998.
    EXPECT_EQ(draws[0].vertices.size(), 999u) << "333 whole triangles of the 1001 vertices";
    EXPECT_EQ(draws[0].vertices[998].x, 998.0f);

    Call("draw_primitive_begin", {7});
    Call("draw_vertex_colour", {1, 2, 255, 0.5});
    Call("draw_primitive_end", {});
    EXPECT_TRUE(Draws().empty()) << "kind 7 draws nothing";

    Call("draw_primitive_begin", {3});
    Call("draw_vertex_colour", {1, 2, 255, 0.5});
    Call("draw_vertex_texture_color", {3, 4, 0.25, 0.75, 0xFF00, 1});
    Call("draw_primitive_end", {});
    Call("draw_primitive_end", {});  // the vertices stay until the next begin
    draws = Draws();
    // Ending twice draws the same vertices twice. Both draws are compared because the second shows
    // that the first didn't empty the list.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].vertices.size(), 2u);
    EXPECT_EQ(draws[0].vertices[0].colour, 0x7FFF0000u);
    EXPECT_EQ(draws[0].vertices[1].u, 0.25f);
    EXPECT_EQ(draws[0].vertices[1].v, 0.75f);
}

TEST_F(PrimitiveTest, AFreeTextureSlotIsAFatalError) {
    // Cleared first so that the abort request checked below can come from this call alone.
    Run_RoomRequest = ROOM_REQUEST_NONE;
    Call("draw_primitive_begin_texture", {4, 5});
    // ASSERT is needed here, as strstr on a null message would crash the test run.
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Illegal texture supplied."), nullptr) << Error_Last;
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    EXPECT_EQ(Draw_PrimitiveVertexCount(), 0);
    Error_Reset();
    Run_RoomRequest = ROOM_REQUEST_NONE;

    Call("draw_primitive_begin_texture", {4, -1});
    Call("draw_vertex", {0, 0});
    Call("draw_vertex", {1, 0});
    Call("draw_vertex", {0, 1});
    Call("draw_primitive_end", {});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u) << "-1 draws untextured";
    EXPECT_EQ(draws[0].textureWidth, 0u);
    // EXPECT_STREQ treats null as equal to null alone, so this demands that no error is set and
    // prints the text if there is one.
    EXPECT_STREQ(Error_Last, nullptr);

    // A live slot is used as it is, with u and v unchanged.
    Texture_ResetSlots();
    int32_t slot = Texture_CreateEmpty(100, 30, false);
    ASSERT_GE(slot, 0);
    Call("draw_primitive_begin_texture", {6, double(slot)});
    Call("draw_vertex_texture", {0, 0, 0.5, 0.25});
    Call("draw_vertex_texture", {1, 0, 1, 0});
    Call("draw_vertex_texture", {1, 1, 1, 1});
    Call("draw_primitive_end", {});
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The width of 100 is rounded up to the power of two 128. Coordinates still pass through as
    // given: scaling them to the used part would turn 0.5 into 0.39.
    EXPECT_EQ(draws[0].textureWidth, 128u);
    EXPECT_EQ(draws[0].vertices[0].u, 0.5f);
    EXPECT_STREQ(Error_Last, nullptr);
    Texture_FreeAll();

    // A handle above 16384 that names no page entry is refused too.
    Call("draw_primitive_begin_texture", {4, 5000000});
    // No error was set at the check above, so this one stems from the last call.
    EXPECT_NE(Error_Last, nullptr);
    Error_Reset();
    Run_RoomRequest = ROOM_REQUEST_NONE;
}

}  // namespace
