// The display and window built-ins.
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Functions.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Linux/Graphics_WindowM.h"

namespace {

using Self = CObjectInstance*;

// Scripts have no separate truth type in these built-ins: the handlers below answer yes and no as
// the reals 1 and 0, through this helper.
double Flag(bool value) { return value ? 1.0 : 0.0; }

// Shared handler for the names that are accepted but have no effect here. It answers 0 and reads
// no arguments, which is why the lines that register it need no Builtin_Padded, even for names
// that take one, two or three arguments.
void Nothing(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, 0); }

// --- display -------------------------------------------------------------------

void display_get_width(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Display_GetWidth()); }
// The display getters all follow one pattern: ask the Display layer at the moment of the call and
// pass the number on. Nothing is cached here, so a change shows up at the next call.
void display_get_height(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Display_GetHeight());
}
void display_get_colordepth(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Display_GetColourDepth());
}
void display_get_frequency(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Display_GetFrequency());
}
// The screen's orientation is not reported on this platform.
void display_get_orientation(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, 0); }

// The flag that Display_SetSize returns becomes the script's result, so a refused size is answered
// with 0 and raises no error here.
void display_set_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Display_SetSize(Arg_Round(args, 0), Arg_Round(args, 1))));
    // The reset follows the change and runs whether the change was accepted or not. The other
    // three display_set_ handlers that change the mode keep the same order.
    GR_D3D_Reset();
}

// One rounded argument; the result says whether the depth was accepted, and the reset comes after
// it in either case.
void display_set_colordepth(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Display_SetColourDepth(Arg_Round(args, 0))));
    GR_D3D_Reset();
}

// Works as display_set_colordepth does, with the frequency as its single rounded argument.
void display_set_frequency(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Display_SetFrequency(Arg_Round(args, 0))));
    GR_D3D_Reset();
}

// Changes four settings in one call, with one reset at the end instead of one for each setting.
// The arguments go on in script order.
void display_set_all(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Display_SetAll(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2),
                                            Arg_Round(args, 3))));
    GR_D3D_Reset();
}

// Takes the same four arguments in the same order as display_set_all, so a script can try a
// combination before setting it. As this is only a test, no GR_D3D_Reset follows.
void display_test_all(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Display_TestAll(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2),
                                             Arg_Round(args, 3))));
}

// (antialias [, vsync]): registered with one argument; a second one, when
// given, sets the vertical sync.
void display_reset(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    // Registered without Builtin_Padded, so the argc tests are what keeps this handler from
    // reading arguments that were not given. The mask keeps the low byte only: 8 stays 8, 256
    // becomes 0 and -1 becomes 255.
    if (argc >= 1) Display_SetAntialias(Arg_Trunc(args, 0) & 0xFF);
    // The value is truncated before the comparison, so 1 or more turns the sync on, while 0.9
    // becomes 0 and turns it off, as do negative values.
    if (argc >= 2) Display_SetVSync(Arg_Trunc(args, 1) >= 1);
    // Raised even when the call had no arguments. The handler only leaves this mark and does not
    // call GR_D3D_Reset itself, unlike the display_set_ handlers above.
    Window_DisplayChanged = true;
    Result_Real(result, 0);
}

// Position of the mouse on the display; window_mouse_get_x further down is the counterpart for the
// window.
void display_mouse_get_x(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Display_MouseGetX());
}
void display_mouse_get_y(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Display_MouseGetY());
}
// Both coordinates are rounded to whole pixels before the mouse is moved.
void display_mouse_set(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Display_MouseSet(Arg_Round(args, 0), Arg_Round(args, 1));
    Result_Real(result, 0);
}

// The result is written first, so that both early returns below still leave a defined 0 behind.
void draw_enable_drawevent(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    // Exactly one argument is accepted. This must come before the type test, which would otherwise
    // read args[0] of a call that has none.
    if (argc != 1) {
        Error_ShowReport("Illegal argument count", false);
        return;
    }
    // Unlike the Arg_ helpers used elsewhere, this handler converts nothing: a value that is not a
    // real is reported, and the drawing switch keeps its state.
    if (!Value_IsReal(&args[0])) {
        Error_ShowReport("Illegal argument type", false);
        return;
    }
    // 0.5 already enables drawing, 0.49 disables it.
    Window_DrawEnabled = args[0].real >= 0.5;
}

// --- window --------------------------------------------------------------------

void window_get_visible(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Flag(Window_Visible)); }

// The argument is taken as a flag through Arg_Flag, not rounded to a number as in most of the
// setters here.
void window_set_fullscreen(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Window_SetFullscreen(Arg_Flag(args, 0));
    Result_Real(result, 0);
}
void window_get_fullscreen(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Flag(Window_GetFullscreen()));
}

void window_set_caption(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Window_SetCaption(Arg_Text(args, 0));
    Result_Real(result, 0);
}
// The only getter in these two groups that answers a text, hence Result_Text instead of
// Result_Real.
void window_get_caption(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Text(result, Window_GetCaption());
}

// Changes two things that belong together: the cursor kind and the mark that says whether a cursor
// is shown.
void window_set_cursor(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    int32_t kind = Arg_Round(args, 0);
    Window_SetCursor(kind);
    // Only -1 marks the cursor as hidden; any other kind, 0 included, marks it as shown again. A
    // script therefore brings the cursor back simply by setting another kind.
    Window_CursorShown = kind != -1;
    Result_Real(result, 0);
}
void window_get_cursor(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Window_GetCursor()); }

// Registered under both spellings, color and colour. The cast keeps the bits of the rounded
// number, so a script's -1 arrives as 0xFFFFFFFF.
void window_set_colour(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Window_SetColour(static_cast<uint32_t>(Arg_Round(args, 0)));
    Result_Real(result, 0);
}
void window_get_colour(ScriptValue* result, Self, Self, int, ScriptValue*) {
    // A double holds every 32-bit whole number exactly, so the colour loses nothing on its way to
    // the script.
    Result_Real(result, static_cast<double>(Window_GetColour()));
}

void window_set_position(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Window_SetPosition(Arg_Round(args, 0), Arg_Round(args, 1));
    Result_Real(result, 0);
}

// A size below one pixel would leave the display without a screen image.
bool SizeAllowed(int32_t width, int32_t height) {
    // Both sides have to pass: 1 x 1 is accepted, 640 x 0 is reported and refused. The report is
    // made here, so callers only need to skip their change.
    if (width >= 1 && height >= 1) return true;
    Error_ShowReport("The window size must be at least 1 x 1", false);
    return false;
}

// A refused size leaves the window as it was. The result is 0 in both cases, so a script cannot
// tell from it whether the size was taken.
void window_set_size(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    int32_t width = Arg_Round(args, 0), height = Arg_Round(args, 1);
    if (SizeAllowed(width, height)) Window_SetSize(width, height);
    Result_Real(result, 0);
}

// The script gives x, y, width, height, so the size sits in arguments 2 and 3. It is checked
// before anything moves: a bad size also drops the new position. A call with only x and y reads a
// size of 0 x 0 and is refused.
void window_set_rectangle(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    int32_t width = Arg_Round(args, 2), height = Arg_Round(args, 3);
    if (SizeAllowed(width, height)) Window_SetRectangle(Arg_Round(args, 0), Arg_Round(args, 1), width, height);
    Result_Real(result, 0);
}

void window_center(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Window_Center();
    Result_Real(result, 0);
}

// The position getters answer what window_set_position and window_set_rectangle work on, while the
// two size getters below answer the client area.
void window_get_x(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Window_GetX()); }
void window_get_y(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Window_GetY()); }
void window_get_width(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Window_GetClientWidth());
}
void window_get_height(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Window_GetClientHeight());
}

void window_mouse_get_x(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Window_MouseGetX()); }
void window_mouse_get_y(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, Window_MouseGetY()); }
// Window coordinates, rounded; display_mouse_set is the counterpart for the whole display.
void window_mouse_set(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Window_MouseSet(Arg_Round(args, 0), Arg_Round(args, 1));
    Result_Real(result, 0);
}

// Looks through the one view the script names. A view that is out of range or not in use answers
// 0, because the mapping then leaves its starting value alone.
void window_view_mouse_get_x(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, WindowView_MouseGetX(Arg_Round(args, 0)));
}
void window_view_mouse_get_y(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, WindowView_MouseGetY(Arg_Round(args, 0)));
}
// No view is named here: mouse device 0 is mapped through the highest-numbered used view that
// holds the point, or by the room's scale when no view is in use.
void window_views_mouse_get_x(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, IO_MouseRoomX(0));
}
void window_views_mouse_get_y(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, IO_MouseRoomY(0));
}

}  // namespace

// Built-ins of a fixed count read missing arguments as the real 0.
void Display_RegisterBuiltins() {
    BuiltinFunction_Add("display_get_width", display_get_width, 0);
    BuiltinFunction_Add("display_get_height", display_get_height, 0);
    BuiltinFunction_Add("display_get_colordepth", display_get_colordepth, 0);
    BuiltinFunction_Add("display_get_frequency", display_get_frequency, 0);
    BuiltinFunction_Add("display_get_orientation", display_get_orientation, 0);
    // Where Builtin_Padded is used, its number and the registered count are the same; change both
    // together when a handler gains or loses an argument.
    BuiltinFunction_Add("display_set_size", Builtin_Padded<display_set_size, 2>, 2);
    BuiltinFunction_Add("display_set_colordepth", Builtin_Padded<display_set_colordepth, 1>, 1);
    BuiltinFunction_Add("display_set_frequency", Builtin_Padded<display_set_frequency, 1>, 1);
    BuiltinFunction_Add("display_set_all", Builtin_Padded<display_set_all, 4>, 4);
    BuiltinFunction_Add("display_test_all", Builtin_Padded<display_test_all, 4>, 4);
    // Bare on purpose, like draw_enable_drawevent below: both handlers look at argc themselves.
    BuiltinFunction_Add("display_reset", display_reset, 1);
    BuiltinFunction_Add("display_mouse_get_x", display_mouse_get_x, 0);
    BuiltinFunction_Add("display_mouse_get_y", display_mouse_get_y, 0);
    BuiltinFunction_Add("display_mouse_set", Builtin_Padded<display_mouse_set, 2>, 2);
    BuiltinFunction_Add("draw_enable_drawevent", draw_enable_drawevent, 1);
}

void Window_RegisterBuiltins() {
    // The setter has no effect, but the getter below still reports the real Window_Visible flag.
    // For the border, icons, on-top and sizeable pairs both halves go to Nothing, so those getters
    // answer 0 whatever was set.
    BuiltinFunction_Add("window_set_visible", Nothing, 1);
    BuiltinFunction_Add("window_get_visible", window_get_visible, 0);
    BuiltinFunction_Add("window_set_fullscreen", Builtin_Padded<window_set_fullscreen, 1>, 1);
    BuiltinFunction_Add("window_get_fullscreen", window_get_fullscreen, 0);
    BuiltinFunction_Add("window_set_showborder", Nothing, 1);
    BuiltinFunction_Add("window_get_showborder", Nothing, 0);
    BuiltinFunction_Add("window_set_showicons", Nothing, 1);
    BuiltinFunction_Add("window_get_showicons", Nothing, 0);
    BuiltinFunction_Add("window_set_stayontop", Nothing, 1);
    BuiltinFunction_Add("window_get_stayontop", Nothing, 0);
    BuiltinFunction_Add("window_set_sizeable", Nothing, 1);
    BuiltinFunction_Add("window_get_sizeable", Nothing, 0);
    BuiltinFunction_Add("window_set_caption", Builtin_Padded<window_set_caption, 1>, 1);
    BuiltinFunction_Add("window_get_caption", window_get_caption, 0);
    BuiltinFunction_Add("window_set_cursor", Builtin_Padded<window_set_cursor, 1>, 1);
    BuiltinFunction_Add("window_get_cursor", window_get_cursor, 0);
    // Both spellings lead to the same handler, here and for the getter, so they cannot drift
    // apart.
    BuiltinFunction_Add("window_set_color", Builtin_Padded<window_set_colour, 1>, 1);
    BuiltinFunction_Add("window_set_colour", Builtin_Padded<window_set_colour, 1>, 1);
    BuiltinFunction_Add("window_get_color", window_get_colour, 0);
    BuiltinFunction_Add("window_get_colour", window_get_colour, 0);
    BuiltinFunction_Add("window_set_position", Builtin_Padded<window_set_position, 2>, 2);
    BuiltinFunction_Add("window_set_size", Builtin_Padded<window_set_size, 2>, 2);
    BuiltinFunction_Add("window_set_rectangle", Builtin_Padded<window_set_rectangle, 4>, 4);
    BuiltinFunction_Add("window_center", window_center, 0);
    BuiltinFunction_Add("window_default", Nothing, 0);
    BuiltinFunction_Add("window_get_x", window_get_x, 0);
    BuiltinFunction_Add("window_get_y", window_get_y, 0);
    BuiltinFunction_Add("window_get_width", window_get_width, 0);
    BuiltinFunction_Add("window_get_height", window_get_height, 0);
    BuiltinFunction_Add("window_mouse_get_x", window_mouse_get_x, 0);
    BuiltinFunction_Add("window_mouse_get_y", window_mouse_get_y, 0);
    BuiltinFunction_Add("window_mouse_set", Builtin_Padded<window_mouse_set, 2>, 2);
    BuiltinFunction_Add("window_view_mouse_get_x", Builtin_Padded<window_view_mouse_get_x, 1>, 1);
    BuiltinFunction_Add("window_view_mouse_get_y", Builtin_Padded<window_view_mouse_get_y, 1>, 1);
    // Moving the mouse by room coordinates is accepted but does nothing, here and in
    // window_views_mouse_set; only window_mouse_set moves it.
    BuiltinFunction_Add("window_view_mouse_set", Nothing, 3);
    BuiltinFunction_Add("window_views_mouse_get_x", window_views_mouse_get_x, 0);
    BuiltinFunction_Add("window_views_mouse_get_y", window_views_mouse_get_y, 0);
    BuiltinFunction_Add("window_views_mouse_set", Nothing, 2);
}
