/*
 * Turns script calls into drawing calls: a script name is looked up in one of two registration
 * tables, whose row leads to a small adapter that reads its arguments, converts them and passes
 * them to the Draw_ or Colour_ functions. Getters and colour maths write a real to the result,
 * while the plain drawing adapters leave it alone. Colour, alpha and primitive state live behind
 * those functions; the only state held here is the pair of path operations, which must be
 * installed before paths can be drawn. The path and corner-id built-ins stand outside both tables
 * and check their own argument counts.
 */
#include "Files/Graphics/Graphics_DrawBuiltins.h"

#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawArgs.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitive.h"

namespace {

// Gives the adapters one signature that fits the registration tables. Both instance parameters
// stay unnamed, so no adapter can depend on the calling instances. Bodies index args without
// looking at argc, so the count in the table row must cover the highest index read: the health bar
// reads args[10] and is registered with 11.
#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
// The casts keep the compiler quiet about parameters that an adapter leaves unused; they have no
// effect at run time.
#define UNUSED_ARGS (void)result, (void)argc, (void)args

float F(const ScriptValue* args, int index) { return DrawArg_Float(args, index); }
// Narrowing to float keeps 24-bit colours exact, as 16777215 lies below 2^24. Larger values can
// lose low bits: 16777217 becomes 16777216. A negative number wraps to its 32-bit pattern, so -1
// gives 0xFFFFFFFF.
uint32_t C(const ScriptValue* args, int index) { return DrawArg_Colour(args, index); }
bool B(const ScriptValue* args, int index) { return DrawArg_Bool(args, index); }

// ---- Colours and the drawing state -----------------------------------------

BUILTIN(Builtin_DrawSetColour) {
    UNUSED_ARGS;
    Draw_SetColour(C(args, 0));
}
BUILTIN(Builtin_DrawSetAlpha) {
    UNUSED_ARGS;
    Draw_SetAlpha(F(args, 0));
}
BUILTIN(Builtin_DrawGetColour) {
    UNUSED_ARGS;
    // Scripts see only the 24 colour bits; whatever the state holds in the top byte is masked off.
    Result_Real(result, Draw_GetColour() & 0xFFFFFF);
}
BUILTIN(Builtin_DrawGetAlpha) {
    UNUSED_ARGS;
    Result_Real(result, Draw_GetAlpha());
}
BUILTIN(Builtin_MakeColourRGB) {
    UNUSED_ARGS;
    int64_t red = Arg_Trunc(args, 0), green = Arg_Trunc(args, 1), blue = Arg_Trunc(args, 2);
    // Red is the low byte, then green, then blue: (255, 128, 0) gives 255 + 32768 = 33023. Parts
    // are not limited to 0..255, so an excess carries into the next part: (300, 0, 0) gives 300,
    // which reads back as red 44 and green 1.
    Result_Real(result, static_cast<double>(red + green * 256 + blue * 65536));
}
BUILTIN(Builtin_MakeColourHSV) {
    UNUSED_ARGS;
    ColourHSV hsv;
    // The casts keep the low eight bits and do not clamp: 256 becomes 0 and -1 becomes 255.
    ColourHSV_Set(&hsv, static_cast<uint8_t>(DrawArg_Int(args, 0)), static_cast<uint8_t>(DrawArg_Int(args, 1)),
                  static_cast<uint8_t>(DrawArg_Int(args, 2)));
    Result_Real(result, ColourHSV_ToColour(hsv));
}
// The parts of a colour with truncating division: negative colours give
// negative parts.
BUILTIN(Builtin_ColourGetRed) {
    UNUSED_ARGS;
    // The remainder takes the sign of the colour, so -1 gives red -1, while its green and blue are
    // 0 because the division truncates first.
    Result_Real(result, DrawArg_Int(args, 0) % 256);
}
BUILTIN(Builtin_ColourGetGreen) {
    UNUSED_ARGS;
    // The division drops the red byte and the remainder drops blue: 33023 / 256 = 128, and 128 %
    // 256 = 128.
    Result_Real(result, DrawArg_Int(args, 0) / 256 % 256);
}
BUILTIN(Builtin_ColourGetBlue) {
    UNUSED_ARGS;
    Result_Real(result, DrawArg_Int(args, 0) / 65536 % 256);
}
BUILTIN(Builtin_ColourGetHue) {
    UNUSED_ARGS;
    // Unlike the red, green and blue getters, the HSV getters pass the colour on as its unsigned
    // bit pattern, so a negative colour yields no negative division parts.
    Result_Real(result, Colour_ToHSV(static_cast<uint32_t>(DrawArg_Int(args, 0))).hue);
}
BUILTIN(Builtin_ColourGetSaturation) {
    UNUSED_ARGS;
    Result_Real(result, Colour_ToHSV(static_cast<uint32_t>(DrawArg_Int(args, 0))).saturation);
}
BUILTIN(Builtin_ColourGetValue) {
    UNUSED_ARGS;
    Result_Real(result, Colour_ToHSV(static_cast<uint32_t>(DrawArg_Int(args, 0))).value);
}
BUILTIN(Builtin_MergeColour) {
    UNUSED_ARGS;
    Result_Real(result, Colour_Merge(C(args, 0), C(args, 1), F(args, 2)));
}

// ---- Primitives ------------------------------------------------------------

BUILTIN(Builtin_DrawClear) {
    UNUSED_ARGS;
    // Forces the top byte to full whatever the script passed: 255 becomes 0xFF0000FF. The form
    // with alpha hands its alpha over separately instead.
    Draw_Clear(C(args, 0) | 0xFF000000u);
}
BUILTIN(Builtin_DrawClearAlpha) {
    UNUSED_ARGS;
    Draw_ClearAlpha(C(args, 0), F(args, 1));
}
BUILTIN(Builtin_DrawPoint) {
    UNUSED_ARGS;
    Draw_Point(F(args, 0), F(args, 1));
}
BUILTIN(Builtin_DrawLine) {
    UNUSED_ARGS;
    Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
BUILTIN(Builtin_DrawLineWidth) {
    UNUSED_ARGS;
    Draw_LineWidth(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
BUILTIN(Builtin_DrawRectangle) {
    UNUSED_ARGS;
    Draw_Rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
// The built-in round rectangles have corners 10 pixels wide and high.
constexpr float BUILTIN_ROUNDRECT_CORNER = 10.0f;
BUILTIN(Builtin_DrawRoundRect) {
    UNUSED_ARGS;
    Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), BUILTIN_ROUNDRECT_CORNER,
                   BUILTIN_ROUNDRECT_CORNER, B(args, 4));
}
BUILTIN(Builtin_DrawTriangle) {
    UNUSED_ARGS;
    Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), B(args, 6));
}
BUILTIN(Builtin_DrawCircle) {
    UNUSED_ARGS;
    Draw_Circle(F(args, 0), F(args, 1), F(args, 2), B(args, 3));
}
BUILTIN(Builtin_DrawEllipse) {
    UNUSED_ARGS;
    Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
BUILTIN(Builtin_DrawArrow) {
    UNUSED_ARGS;
    Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
BUILTIN(Builtin_DrawButton) {
    UNUSED_ARGS;
    Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
BUILTIN(Builtin_DrawHealthbar) {
    UNUSED_ARGS;
    // Kept in locals because both ends are used twice: as they are, and merged at 0.5 into the
    // middle colour. Eleven script arguments thus become the twelve that Draw_Healthbar takes.
    uint32_t minColour = C(args, 6), maxColour = C(args, 7);
    Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), minColour,
                   Colour_Merge(minColour, maxColour, 0.5f), maxColour, DrawArg_IntViaFloat(args, 8), B(args, 9),
                   B(args, 10));
}
BUILTIN(Builtin_DrawPointColour) {
    UNUSED_ARGS;
    Draw_PointColour(F(args, 0), F(args, 1), C(args, 2));
}
BUILTIN(Builtin_DrawLineColour) {
    UNUSED_ARGS;
    Draw_LineColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}
BUILTIN(Builtin_DrawLineWidthColour) {
    UNUSED_ARGS;
    Draw_LineWidthColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}
BUILTIN(Builtin_DrawRectangleColour) {
    UNUSED_ARGS;
    Draw_RectangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6),
                         C(args, 7), B(args, 8));
}
BUILTIN(Builtin_DrawRoundRectColour) {
    UNUSED_ARGS;
    Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), BUILTIN_ROUNDRECT_CORNER,
                         BUILTIN_ROUNDRECT_CORNER, C(args, 4), C(args, 5), B(args, 6));
}
BUILTIN(Builtin_DrawTriangleColour) {
    UNUSED_ARGS;
    Draw_TriangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                        C(args, 7), C(args, 8), B(args, 9));
}
BUILTIN(Builtin_DrawCircleColour) {
    UNUSED_ARGS;
    Draw_CircleColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), B(args, 5));
}
BUILTIN(Builtin_DrawEllipseColour) {
    UNUSED_ARGS;
    Draw_EllipseColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), B(args, 6));
}
BUILTIN(Builtin_DrawSetCirclePrecision) {
    UNUSED_ARGS;
    Draw_SetCirclePrecision(DrawArg_IntViaFloat(args, 0));
}
BUILTIN(Builtin_DrawPrimitiveBegin) {
    UNUSED_ARGS;
    // The -1 stands where the textured form passes a handle. The kind is narrowed to float before
    // rounding here but not in the textured form, so 3.4999999999 gives 4 here and 3 there.
    Draw_PrimitiveBegin(DrawArg_IntViaFloat(args, 0), -1);
}
// Texture handles are rounded in double precision so that large page-entry
// handles survive.
int64_t TextureHandle(const ScriptValue* args, int index) {
    double rounded = std::nearbyint(args[index].real);
    // NaN is the one value unequal to itself. It has to be caught before the cast, since
    // converting NaN or an out-of-range double to an integer is undefined behaviour.
    if (!(rounded == rounded)) return INT64_MIN;  // NaN: no handle
    // The limit sits a little below 2^63 (about 9.223e18), so what passes both tests fits in
    // int64_t. Infinities end up at the limits too.
    if (rounded >= 9.2e18) return INT64_MAX;
    if (rounded <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(rounded);
}
BUILTIN(Builtin_DrawPrimitiveBeginTexture) {
    UNUSED_ARGS;
    Draw_PrimitiveBegin(DrawArg_Int(args, 0), TextureHandle(args, 1));
}
BUILTIN(Builtin_DrawPrimitiveEnd) {
    UNUSED_ARGS;
    Draw_PrimitiveEnd();
}
BUILTIN(Builtin_DrawVertex) {
    UNUSED_ARGS;
    Draw_Vertex(F(args, 0), F(args, 1));
}
BUILTIN(Builtin_DrawVertexColour) {
    UNUSED_ARGS;
    Draw_VertexColour(F(args, 0), F(args, 1), C(args, 2), F(args, 3));
}
BUILTIN(Builtin_DrawVertexTexture) {
    UNUSED_ARGS;
    Draw_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
BUILTIN(Builtin_DrawVertexTextureColour) {
    UNUSED_ARGS;
    Draw_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), F(args, 5));
}

// The count is written once and used both as the template argument and as the registered count, so
// the two cannot disagree.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}
// Registers the function directly, without the padding wrapper, so it suits only functions that
// never read args.
#define NONE(name, function) {name, function, 0}

}  // namespace

// The color and colour spellings are separate rows that share one function, so a change to a count
// or function has to be made in both.
const BuiltinRegistration DRAW_COLOUR_BUILTINS[] = {
    FIXED("draw_set_color", Builtin_DrawSetColour, 1),
    FIXED("draw_set_colour", Builtin_DrawSetColour, 1),
    FIXED("draw_set_alpha", Builtin_DrawSetAlpha, 1),
    NONE("draw_get_color", Builtin_DrawGetColour),
    NONE("draw_get_colour", Builtin_DrawGetColour),
    NONE("draw_get_alpha", Builtin_DrawGetAlpha),
    FIXED("make_color", Builtin_MakeColourRGB, 3),
    FIXED("make_color_rgb", Builtin_MakeColourRGB, 3),
    FIXED("make_colour", Builtin_MakeColourRGB, 3),
    FIXED("make_colour_rgb", Builtin_MakeColourRGB, 3),
    FIXED("make_color_hsv", Builtin_MakeColourHSV, 3),
    FIXED("make_colour_hsv", Builtin_MakeColourHSV, 3),
    FIXED("color_get_red", Builtin_ColourGetRed, 1),
    FIXED("colour_get_red", Builtin_ColourGetRed, 1),
    FIXED("color_get_green", Builtin_ColourGetGreen, 1),
    FIXED("colour_get_green", Builtin_ColourGetGreen, 1),
    FIXED("color_get_blue", Builtin_ColourGetBlue, 1),
    FIXED("colour_get_blue", Builtin_ColourGetBlue, 1),
    FIXED("color_get_hue", Builtin_ColourGetHue, 1),
    FIXED("colour_get_hue", Builtin_ColourGetHue, 1),
    FIXED("color_get_saturation", Builtin_ColourGetSaturation, 1),
    FIXED("colour_get_saturation", Builtin_ColourGetSaturation, 1),
    FIXED("color_get_value", Builtin_ColourGetValue, 1),
    FIXED("colour_get_value", Builtin_ColourGetValue, 1),
    FIXED("merge_color", Builtin_MergeColour, 3),
    FIXED("merge_colour", Builtin_MergeColour, 3),
};
// Derived from the array, so adding a row needs no other edit.
const int DRAW_COLOUR_BUILTIN_COUNT = static_cast<int>(sizeof DRAW_COLOUR_BUILTINS / sizeof DRAW_COLOUR_BUILTINS[0]);

const BuiltinRegistration DRAW_PRIMITIVE_BUILTINS[] = {
    FIXED("draw_clear", Builtin_DrawClear, 1),
    FIXED("draw_clear_alpha", Builtin_DrawClearAlpha, 2),
    FIXED("draw_point", Builtin_DrawPoint, 2),
    FIXED("draw_line", Builtin_DrawLine, 4),
    FIXED("draw_line_width", Builtin_DrawLineWidth, 5),
    FIXED("draw_rectangle", Builtin_DrawRectangle, 5),
    FIXED("draw_roundrect", Builtin_DrawRoundRect, 5),
    FIXED("draw_triangle", Builtin_DrawTriangle, 7),
    FIXED("draw_circle", Builtin_DrawCircle, 4),
    FIXED("draw_ellipse", Builtin_DrawEllipse, 5),
    FIXED("draw_arrow", Builtin_DrawArrow, 5),
    FIXED("draw_button", Builtin_DrawButton, 5),
    FIXED("draw_healthbar", Builtin_DrawHealthbar, 11),
    FIXED("draw_point_color", Builtin_DrawPointColour, 3),
    FIXED("draw_point_colour", Builtin_DrawPointColour, 3),
    FIXED("draw_line_color", Builtin_DrawLineColour, 6),
    FIXED("draw_line_colour", Builtin_DrawLineColour, 6),
    FIXED("draw_line_width_color", Builtin_DrawLineWidthColour, 7),
    FIXED("draw_line_width_colour", Builtin_DrawLineWidthColour, 7),
    FIXED("draw_rectangle_color", Builtin_DrawRectangleColour, 9),
    FIXED("draw_rectangle_colour", Builtin_DrawRectangleColour, 9),
    FIXED("draw_roundrect_color", Builtin_DrawRoundRectColour, 7),
    FIXED("draw_roundrect_colour", Builtin_DrawRoundRectColour, 7),
    FIXED("draw_triangle_color", Builtin_DrawTriangleColour, 10),
    FIXED("draw_triangle_colour", Builtin_DrawTriangleColour, 10),
    FIXED("draw_circle_color", Builtin_DrawCircleColour, 6),
    FIXED("draw_circle_colour", Builtin_DrawCircleColour, 6),
    FIXED("draw_ellipse_color", Builtin_DrawEllipseColour, 7),
    FIXED("draw_ellipse_colour", Builtin_DrawEllipseColour, 7),
    FIXED("draw_set_circle_precision", Builtin_DrawSetCirclePrecision, 1),
    FIXED("draw_primitive_begin", Builtin_DrawPrimitiveBegin, 1),
    FIXED("draw_primitive_begin_texture", Builtin_DrawPrimitiveBeginTexture, 2),
    NONE("draw_primitive_end", Builtin_DrawPrimitiveEnd),
    FIXED("draw_vertex", Builtin_DrawVertex, 2),
    FIXED("draw_vertex_color", Builtin_DrawVertexColour, 4),
    FIXED("draw_vertex_colour", Builtin_DrawVertexColour, 4),
    FIXED("draw_vertex_texture", Builtin_DrawVertexTexture, 4),
    FIXED("draw_vertex_texture_color", Builtin_DrawVertexTextureColour, 6),
};
const int DRAW_PRIMITIVE_BUILTIN_COUNT =
    static_cast<int>(sizeof DRAW_PRIMITIVE_BUILTINS / sizeof DRAW_PRIMITIVE_BUILTINS[0]);

namespace {
// Both stay null until DrawPath_SetPathOperations runs; until then drawing a path reports an
// error.
DrawPathExists PathExists = nullptr;
DrawPathDraw PathDraw = nullptr;
}  // namespace

// Replaces both operations together. Passing null for either one makes Builtin_DrawPath refuse
// every path.
void DrawPath_SetPathOperations(DrawPathExists exists, DrawPathDraw draw) {
    PathExists = exists;
    PathDraw = draw;
}

// Does its own padding: up to four arguments are copied, extra ones are ignored and absent ones
// keep the empty value from the initialiser.
void Builtin_DrawPath(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    ScriptValue padded[4] = {};
    for (int i = 0; i < argc && i < 4; i++) padded[i] = args[i];  // borrowed for the call
    int32_t path = DrawArg_Int(padded, 0);
    // The null tests come first so that PathExists is never called through a null pointer.
    // Uninstalled operations and an unknown path give the same report, and nothing is drawn.
    if (!PathExists || !PathDraw || !PathExists(path)) {
        Error_ShowReport("Trying to drawn non-existing path.", false);
        return;
    }
    // When the fourth argument is true, the script's x and y are ignored and zeros are passed;
    // otherwise they go along with the flag false.
    if (DrawArg_Bool(padded, 3))
        PathDraw(path, 0, 0, true);
    else
        PathDraw(path, F(padded, 1), F(padded, 2), false);
}

void Builtin_ShaderEnableCornerId(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  ScriptValue* args) {
    // Set before the checks, so the script gets -1 on success and on both errors; the result does
    // not tell them apart.
    Result_Real(result, -1);
    // Must precede the type check, which reads args[0]. The count has to be exactly one; nothing
    // is padded or dropped here.
    if (argc != 1) {
        Error_ShowReport("draw_enable_corner_id: Illegal argument count", false);
        return;
    }
    if (!Value_IsReal(&args[0])) {
        Error_ShowReport("draw_enable_corner_id: Illegal argument type", false);
        return;
    }
    // Tests the unnarrowed real strictly: 0.5 turns it off here, though it counts as true for the
    // drawing flags above.
    Draw_SetCornerId(args[0].real > 0.5);
}
