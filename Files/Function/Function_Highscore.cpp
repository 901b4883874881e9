/*
 * Connects the high-score script calls to the score table and to the shared Highscore_Display
 * record. Most bodies check argc themselves and do nothing to the table or the settings when
 * arguments are missing. The text settings in the record are owned copies, replaced through
 * ReplaceSetting, which frees the previous one. draw_highscore reads the table place by place and
 * draws through text_drawing, so Highscore_SetTextDrawing has to supply both routines before
 * anything appears.
 */
#include "Files/Function/Function_Highscore.h"

#include <cmath>
#include <cstdio>

#include "Files/Base/Console_Class.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Score.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Platform/MemoryManager.h"

namespace {

// Both pointers start as null, and draw_highscore returns at once while either of them is.
HighscoreTextDrawing text_drawing{nullptr, nullptr};

// A copy of a text argument; null for anything that holds no text.
char* TextCopy(const ScriptValue* args, int index) {
    // The settings outlast the call, so they hold a copy of their own rather than the script's
    // text.
    return Arg_IsString(args, index) && args[index].text ? String_Duplicate(args[index].text) : nullptr;
}

// Takes ownership of the copy, which may be null; the old text is freed, so no other pointer to it
// may be kept.
void ReplaceSetting(char** setting, char* copy) {
    Memory_Free(*setting);
    *setting = copy;
}

// The current value of the built-in variable `score`; 0 while it is not
// registered.
int32_t CurrentScore() {
    // Looked up by name on each call, so the order in which variables and these built-ins are
    // registered does not matter.
    const BuiltinVariableEntry* entry = BuiltinVariable_Get(BuiltinVariable_Find("score"));
    if (!entry || !entry->getter) return 0;
    ScriptValue value{};
    entry->getter(nullptr, ARRAY_WHOLE_VALUE, &value);
    int32_t score = Arg_Round(&value, 0);
    // The number has been taken out by now; the value the getter filled is released here.
    Value_Free(&value);
    return score;
}

// The clearing runs even when the argument is missing; showing the table does not.
void F_HighscoreShow(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 1) Highscore_Show(Arg_Round(args, 0));
    IO_Clear();
}

void F_HighscoreSetBackground(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 1) Highscore_Display.background = Arg_Round(args, 0);
}

void F_HighscoreSetBorder(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc >= 1) Highscore_Display.border = Arg_Flag(args, 0);
}

void F_HighscoreSetFont(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 3) return;
    ReplaceSetting(&Highscore_Display.fontName, TextCopy(args, 0));
    // Name and size are stored before the console line is printed, so the record changes on each
    // complete call.
    Highscore_Display.fontSize = Arg_Round(args, 1);
    Console_Debug->Output("Function F_HighscoreSetFont has no implementation.\n\n");
}

// The three texts are independent: an argument without text sets its own entry to null and leaves
// the others to their arguments.
void F_HighscoreSetStrings(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 3) return;
    ReplaceSetting(&Highscore_Display.caption, TextCopy(args, 0));
    ReplaceSetting(&Highscore_Display.nobody, TextCopy(args, 1));
    ReplaceSetting(&Highscore_Display.footer, TextCopy(args, 2));
}

void F_HighscoreSetColors(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 3) return;
    Highscore_Display.backColour = Arg_Round(args, 0);
    Highscore_Display.newColour = Arg_Round(args, 1);
    Highscore_Display.otherColour = Arg_Round(args, 2);
}

void F_HighscoreShowExt(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // All or nothing: with fewer than seven arguments no setting changes. The settings are stored
    // before Highscore_Show runs; backColour, caption, nobody and footer keep their values.
    if (argc >= 7) {
        Highscore_Display.background = Arg_Round(args, 1);
        Highscore_Display.border = Arg_Flag(args, 2);
        Highscore_Display.newColour = Arg_Round(args, 3);
        Highscore_Display.otherColour = Arg_Round(args, 4);
        ReplaceSetting(&Highscore_Display.fontName, TextCopy(args, 5));
        Highscore_Display.fontSize = Arg_Round(args, 6);
        Highscore_Show(Arg_Round(args, 0));
    }
    IO_Clear();
}

void F_HighscoreClear(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) { Highscore_Clear(); }

void F_HighscoreAdd(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 2) return;
    // A name that is not a string is passed on as null, not as an empty text.
    Highscore_Add(Arg_IsString(args, 0) ? Arg_Text(args, 0) : nullptr, Arg_Round(args, 1));
}

void F_HighscoreAddCurrent(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    // Goes into the table under a fixed name, as no name is asked for here.
    Highscore_Add("DEFAULT", CurrentScore());
    IO_Clear();
}

void F_HighscoreValue(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Without an argument the result is left as it came in.
    if (argc >= 1) Result_Real(result, Highscore_GetScore(Arg_Round(args, 0)));
}

void F_HighscoreName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Text(result, argc >= 1 ? Highscore_GetName(Arg_Round(args, 0)) : nullptr);
}

// Names from x1, scores ending at x2, one row every tenth of the height.
void F_DrawHighscore(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc < 4 || !text_drawing.draw || !text_drawing.width) return;
    int32_t x = Arg_Round(args, 0);
    int32_t y = Arg_Round(args, 1);
    // The difference is rounded, not the two edges: from 10.4 to 20.6 the width is 10, while
    // rounding each edge first would give 11.
    int32_t w = Arg_Saturate(std::nearbyint(Arg_Real(args, 2) - Arg_Real(args, 0)));
    // Rows lie a whole number of units apart: a height of 208 gives 20.8, rounded to 21, so the
    // rows start at y, y + 21 and y + 42. If the second y is the smaller one, the step is negative
    // and the rows go upwards.
    int32_t step = Arg_Saturate(std::nearbyint((Arg_Real(args, 3) - Arg_Real(args, 1)) / 10));
    double row = y;
    for (int place = 1; place <= HIGHSCORE_COUNT; place++) {
        // Places count from 1, not 0. A place without a name still gets its score drawn.
        const char* name = Highscore_GetName(place);
        text_drawing.draw(x, row, name ? name : "");
        // The longest 32-bit number, -2147483648, needs 11 characters and the terminator, so it
        // fits.
        char score[16];
        std::snprintf(score, sizeof(score), "%d", Highscore_GetScore(place));
        // Measured so that the score ends at the right edge: with x 10, w 100 and a score 30 wide,
        // it is drawn at 80. The sum is made in double, as x + w could overflow 32 bits.
        text_drawing.draw(static_cast<double>(x) + w - text_drawing.width(score), row, score);
        row += step;
    }
}

}  // namespace

// Replaces both routines together; passing nulls turns the drawing off again.
void Highscore_SetTextDrawing(HighscoreTextDrawing drawing) { text_drawing = drawing; }

void Highscore_RegisterBuiltins() {
    BuiltinFunction_Add("highscore_show", F_HighscoreShow, 1);
    BuiltinFunction_Add("highscore_set_background", F_HighscoreSetBackground, 1);
    BuiltinFunction_Add("highscore_set_border", F_HighscoreSetBorder, 1);
    BuiltinFunction_Add("highscore_set_font", F_HighscoreSetFont, 3);
    BuiltinFunction_Add("highscore_set_strings", F_HighscoreSetStrings, 3);
    BuiltinFunction_Add("highscore_set_colors", F_HighscoreSetColors, 3);
    BuiltinFunction_Add("highscore_show_ext", F_HighscoreShowExt, 7);
    BuiltinFunction_Add("highscore_clear", F_HighscoreClear, 0);
    BuiltinFunction_Add("highscore_add", F_HighscoreAdd, 2);
    BuiltinFunction_Add("highscore_add_current", F_HighscoreAddCurrent, 0);
    BuiltinFunction_Add("highscore_value", F_HighscoreValue, 1);
    BuiltinFunction_Add("highscore_name", F_HighscoreName, 1);
    BuiltinFunction_Add("draw_highscore", F_DrawHighscore, 4);
}
