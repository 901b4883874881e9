/*
 * Connects the script's text functions to the layout code: a body converts its script arguments by
 * index, then sets the text state, measures or draws. Measuring and drawing treat values that are
 * not strings differently, through MeasuredText and DrawnText. The table at the end pairs the
 * script names with the bodies and their argument counts.
 */
#include "Files/Graphics/Graphics_TextBuiltins.h"

#include "Files/Graphics/Graphics_DrawArgs.h"
#include "Files/Graphics/Graphics_Text.h"

namespace {

#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
// The bodies read args by index and ignore argc, so the highest index a body reads must stay below
// its count in TEXT_BUILTINS.
#define UNUSED_ARGS (void)result, (void)argc, (void)args

float F(const ScriptValue* args, int index) { return DrawArg_Float(args, index); }
int32_t I(const ScriptValue* args, int index) { return DrawArg_IntViaFloat(args, index); }
// Colours are rounded to whole numbers.
uint32_t C(const ScriptValue* args, int index) { return static_cast<uint32_t>(DrawArg_Int(args, index)); }

// The text a measuring built-in measures: a string's, or none.
const char* MeasuredText(const ScriptValue* args, int index) {
    // A null text gives no lines, so a real measures 1 by 1 here, although draw_text draws its
    // digits.
    return Value_IsString(&args[index]) ? Value_Text(&args[index]) : nullptr;
}

// The text a drawing built-in draws: a string's, or the value's draw text.
struct DrawnText {
    // A string is used in place, free of the buffer's size limit, so args must outlive this
    // object. For other values text points into the object's own buffer, so a copy would still
    // point into the first object.
    DrawnText(const ScriptValue* args, int index) {
        if (Value_IsString(&args[index])) {
            text = Value_Text(&args[index]);
        } else {
            Value_ToDrawText(&args[index], buffer);
            text = buffer;
        }
    }
    const char* text;
    char buffer[DRAW_TEXT_BUFFER_SIZE];
};

BUILTIN(Builtin_DrawSetFont) {
    UNUSED_ARGS;
    Draw_SetFont(I(args, 0));
}
BUILTIN(Builtin_DrawSetHAlign) {
    UNUSED_ARGS;
    Draw_SetHAlign(I(args, 0));
}
BUILTIN(Builtin_DrawSetVAlign) {
    UNUSED_ARGS;
    Draw_SetVAlign(I(args, 0));
}
BUILTIN(Builtin_StringWidth) {
    UNUSED_ARGS;
    // The two -1 values mean the font's line height and no wrapping.
    Result_Real(result, Text_Width(MeasuredText(args, 0), -1, -1));
}
BUILTIN(Builtin_StringHeight) {
    UNUSED_ARGS;
    Result_Real(result, Text_Height(MeasuredText(args, 0), -1, -1));
}
BUILTIN(Builtin_StringWidthExt) {
    UNUSED_ARGS;
    // The script passes separation first, then width, as in the drawing forms.
    Result_Real(result, Text_Width(MeasuredText(args, 0), I(args, 1), I(args, 2)));
}
BUILTIN(Builtin_StringHeightExt) {
    UNUSED_ARGS;
    Result_Real(result, Text_Height(MeasuredText(args, 0), I(args, 1), I(args, 2)));
}
BUILTIN(Builtin_DrawText) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    Text_Draw(F(args, 0), F(args, 1), text.text, -1, -1);
}
BUILTIN(Builtin_DrawTextExt) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    Text_Draw(F(args, 0), F(args, 1), text.text, I(args, 3), I(args, 4));
}
BUILTIN(Builtin_DrawTextTransformed) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    // Scales and angle sit at 3 to 5 here; the ext form puts separation and width at 3 and 4,
    // which moves them up by two.
    Text_DrawTransformed(F(args, 0), F(args, 1), text.text, -1, -1, F(args, 3), F(args, 4), F(args, 5));
}
BUILTIN(Builtin_DrawTextExtTransformed) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    Text_DrawTransformed(F(args, 0), F(args, 1), text.text, I(args, 3), I(args, 4), F(args, 5), F(args, 6),
                         F(args, 7));
}
BUILTIN(Builtin_DrawTextColour) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    // Alpha is the script's last argument here, while draw_text takes it from the drawing state.
    Text_DrawColour(F(args, 0), F(args, 1), text.text, -1, -1, C(args, 3), C(args, 4), C(args, 5), C(args, 6),
                    F(args, 7));
}
BUILTIN(Builtin_DrawTextExtColour) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    Text_DrawColour(F(args, 0), F(args, 1), text.text, I(args, 3), I(args, 4), C(args, 5), C(args, 6), C(args, 7),
                    C(args, 8), F(args, 9));
}
BUILTIN(Builtin_DrawTextTransformedColour) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    Text_DrawTransformedColour(F(args, 0), F(args, 1), text.text, -1, -1, F(args, 3), F(args, 4), F(args, 5),
                               C(args, 6), C(args, 7), C(args, 8), C(args, 9), F(args, 10));
}
BUILTIN(Builtin_DrawTextExtTransformedColour) {
    UNUSED_ARGS;
    DrawnText text(args, 2);
    Text_DrawTransformedColour(F(args, 0), F(args, 1), text.text, I(args, 3), I(args, 4), F(args, 5), F(args, 6),
                               F(args, 7), C(args, 8), C(args, 9), C(args, 10), C(args, 11), F(args, 12));
}

// Using count for both the wrapper and the registered number keeps the two from differing.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

}  // namespace

// The color and colour spellings share one body, so a change to it reaches both names. A count is
// the highest index its body reads plus one: the longest form reads up to args 12 and registers
// 13.
const BuiltinRegistration TEXT_BUILTINS[] = {
    FIXED("draw_set_font", Builtin_DrawSetFont, 1),
    FIXED("draw_set_halign", Builtin_DrawSetHAlign, 1),
    FIXED("draw_set_valign", Builtin_DrawSetVAlign, 1),
    FIXED("string_width", Builtin_StringWidth, 1),
    FIXED("string_height", Builtin_StringHeight, 1),
    FIXED("draw_text", Builtin_DrawText, 3),
    FIXED("draw_text_transformed", Builtin_DrawTextTransformed, 6),
    FIXED("string_width_ext", Builtin_StringWidthExt, 3),
    FIXED("string_height_ext", Builtin_StringHeightExt, 3),
    FIXED("draw_text_ext", Builtin_DrawTextExt, 5),
    FIXED("draw_text_ext_transformed", Builtin_DrawTextExtTransformed, 8),
    FIXED("draw_text_color", Builtin_DrawTextColour, 8),
    FIXED("draw_text_colour", Builtin_DrawTextColour, 8),
    FIXED("draw_text_transformed_color", Builtin_DrawTextTransformedColour, 11),
    FIXED("draw_text_transformed_colour", Builtin_DrawTextTransformedColour, 11),
    FIXED("draw_text_ext_color", Builtin_DrawTextExtColour, 10),
    FIXED("draw_text_ext_colour", Builtin_DrawTextExtColour, 10),
    FIXED("draw_text_ext_transformed_color", Builtin_DrawTextExtTransformedColour, 13),
    FIXED("draw_text_ext_transformed_colour", Builtin_DrawTextExtTransformedColour, 13),
};
// Computed here because the header declares the array without a size, so sizeof cannot be applied
// to it from there.
const int TEXT_BUILTIN_COUNT = static_cast<int>(sizeof TEXT_BUILTINS / sizeof TEXT_BUILTINS[0]);
