// The keyboard, mouse, joystick and input-clearing built-ins.
#include "Files/IO/IO_Functions.h"

#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/IO_Joystick.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Linux/IO_InputM.h"
#include "Linux/SystemM.h"

namespace {

using Self = CObjectInstance*;

// Gives the script 1 or 0 for the many yes-or-no answers below.
double Flag(bool value) { return value ? 1.0 : 0.0; }

// Joystick 2 when the argument is exactly 2, joystick 1 for anything else.
int32_t JoystickOf(const ScriptValue* args) { return Arg_Real(args, 0) == 2.0 ? 1 : 0; }

// Reads the lock state from the input layer at each call; no copy of it is kept here.
void keyboard_get_numlock(ScriptValue* result, Self, Self, int, ScriptValue*) {
    Result_Real(result, Flag(InputM_NumLockOn()));
}

// The Num Lock state belongs to the desktop on this platform: a game does
// not switch it, so the setter leaves it as it is.
void keyboard_set_numlock(ScriptValue* result, Self, Self, int, ScriptValue*) { Result_Real(result, 0); }

// Injects only the downward half of a keystroke. The matching upward half comes from
// keyboard_key_release, so a script that wants a full stroke has to call both.
void keyboard_key_press(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    InputM_InjectKey(Arg_Round(args, 0), true);
    Result_Real(result, 0);
}

void keyboard_key_release(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    InputM_InjectKey(Arg_Round(args, 0), false);
    Result_Real(result, 0);
}

// Takes two key codes, both rounded, and hands them on in script order; keyboard_get_map looks up
// the mapping of a single code.
void keyboard_set_map(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    IO_SetKeyMap(Arg_Round(args, 0), Arg_Round(args, 1));
    Result_Real(result, 0);
}

void keyboard_get_map(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, IO_GetKeyMap(Arg_Round(args, 0)));
}

// Takes no key: it resets the mapping as a whole through IO_ResetKeyMap instead of a single entry.
void keyboard_unset_map(ScriptValue* result, Self, Self, int, ScriptValue*) {
    IO_ResetKeyMap();
    Result_Real(result, 0);
}

// The held, pressed and released checks are three separate questions to the Keyboard_ functions,
// each with the rounded key code.
void keyboard_check(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Keyboard_Check(Arg_Round(args, 0))));
}

void keyboard_check_pressed(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Keyboard_CheckPressed(Arg_Round(args, 0))));
}

void keyboard_check_released(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(Keyboard_CheckReleased(Arg_Round(args, 0))));
}

// Goes straight to the input layer and passes by the Keyboard_ functions that the three checks
// above use.
void keyboard_check_direct(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(InputM_AsyncKeyState(Arg_Round(args, 0))));
}

// The three button checks always ask mouse device 0; the script chooses only the button.
void mouse_check_button(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(IO_MouseCheckButton(0, Arg_Round(args, 0))));
}

void mouse_check_button_pressed(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(IO_MouseCheckButtonPressed(0, Arg_Round(args, 0))));
}

void mouse_check_button_released(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    Result_Real(result, Flag(IO_MouseCheckButtonReleased(0, Arg_Round(args, 0))));
}

// Presence is tested by asking for a position: the joystick exists if the query is answered. The
// position itself is thrown away.
void joystick_exists(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    JoystickPosition position;
    bool answers = Joystick_Query(JoystickOf(args),
                                  JOYSTICK_RETURN_X | JOYSTICK_RETURN_Y | JOYSTICK_RETURN_Z | JOYSTICK_RETURN_BUTTONS,
                                  &position);
    Result_Real(result, Flag(answers));
}

void joystick_direction(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    // Chooses the joystick by truncation and not through JoystickOf: 2.7 means joystick 2 here,
    // but joystick 1 in the functions that compare with exactly 2.
    Result_Real(result, Joystick_Direction(Arg_Trunc(args, 0) == 2 ? 1 : 0));
}

// The fields of caps are read only after Joystick_GetCaps has succeeded; the three caps readers
// below keep to the same rule.
void joystick_name(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    JoystickCaps caps;
    Result_Text(result, Joystick_GetCaps(JoystickOf(args), &caps) ? caps.name.c_str() : "");
}

// Without an answer the count is 0, so a loop over the axes simply does not run.
void joystick_axes(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    JoystickCaps caps;
    Result_Real(result, Joystick_GetCaps(JoystickOf(args), &caps) ? caps.axes : 0);
}

void joystick_buttons(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    JoystickCaps caps;
    Result_Real(result, Joystick_GetCaps(JoystickOf(args), &caps) ? caps.buttons : 0);
}

void joystick_has_pov(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    JoystickCaps caps;
    // The && reads hasPov only when the query has filled caps in.
    Result_Real(result, Flag(Joystick_GetCaps(JoystickOf(args), &caps) && caps.hasPov));
}

void joystick_check_button(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    int32_t button = Arg_Round(args, 1);
    JoystickPosition position;
    // Scripts count buttons from 1, the mask counts bits from 0: button 1 is bit 0 and button 32
    // is bit 31. The range test has to stand first, since it keeps the shift count within 0..31
    // and spares the query for a button that cannot exist. With button 3 and a mask of 4, 4 >> 2 &
    // 1 gives 1, so it is down.
    bool down = button >= 1 && button <= 32 && Joystick_Query(JoystickOf(args), JOYSTICK_RETURN_BUTTONS, &position) &&
                (position.buttons >> (button - 1) & 1);
    Result_Real(result, Flag(down));
}

// One axis, raw / 32767 - 1, so that 0..65535 maps to -1..1.
void JoystickAxis(ScriptValue* result, const ScriptValue* args, int axis) {
    JoystickPosition position;
    // The request flag is built from the axis number: 1 for axis 0, 4 for axis 2, 32 for axis 5.
    // The axis flags must therefore stay single bits in axis order. A joystick that does not
    // answer gives 0, the same as a centred axis.
    if (!Joystick_Query(JoystickOf(args), 1u << axis, &position)) {
        Result_Real(result, 0);
        return;
    }
    // Raw 0 gives -1, 32767 gives exactly 0, and 65535 gives about 1.00003.
    Result_Real(result, static_cast<double>(position.axes[axis]) / 32767.0 - 1.0);
}

// The six axis built-ins differ only in the index they pass: x, y, z, r, u, v are 0 to 5, in the
// order of position.axes.
void joystick_xpos(ScriptValue* result, Self, Self, int, ScriptValue* args) { JoystickAxis(result, args, 0); }
void joystick_ypos(ScriptValue* result, Self, Self, int, ScriptValue* args) { JoystickAxis(result, args, 1); }
void joystick_zpos(ScriptValue* result, Self, Self, int, ScriptValue* args) { JoystickAxis(result, args, 2); }
void joystick_rpos(ScriptValue* result, Self, Self, int, ScriptValue* args) { JoystickAxis(result, args, 3); }
void joystick_upos(ScriptValue* result, Self, Self, int, ScriptValue* args) { JoystickAxis(result, args, 4); }
void joystick_vpos(ScriptValue* result, Self, Self, int, ScriptValue* args) { JoystickAxis(result, args, 5); }

void joystick_pov(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    JoystickPosition position;
    // -1 stands for no direction, as 0 is a valid angle.
    if (!Joystick_Query(JoystickOf(args), JOYSTICK_RETURN_POV, &position)) {
        Result_Real(result, -1);
        return;
    }
    // The raw value is in hundredths of a degree: 9000 becomes 90. Anything above 360 is taken as
    // no direction, so a raw 65535, which is 655.35, answers -1, while 36000 still answers 360.
    double degrees = static_cast<double>(position.pov) / 100.0;
    Result_Real(result, degrees > 360 ? -1 : degrees);
}

// Waiting messages are handled before the key is cleared. The other way round, a press still in
// the queue would come in after the clearing and undo it. mouse_clear and io_clear keep the same
// order for the same reason.
void keyboard_clear(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    OS_ProcessMessages();
    IO_ClearKey(Arg_Round(args, 0));
    Result_Real(result, 0);
}

void mouse_clear(ScriptValue* result, Self, Self, int, ScriptValue* args) {
    OS_ProcessMessages();
    // -1 means all buttons: each number from 1 to IO_MOUSE_BUTTONS is cleared in turn on device 0.
    // Any other value clears the one button it rounds to.
    if (Arg_Trunc(args, 0) == -1) {
        for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; button++) IO_ClearMouseButton(button, 0);
    } else {
        IO_ClearMouseButton(Arg_Round(args, 0), 0);
    }
    Result_Real(result, 0);
}

// Clears through IO_Clear in one step, without naming a key or button.
void io_clear(ScriptValue* result, Self, Self, int, ScriptValue*) {
    OS_ProcessMessages();
    IO_Clear();
    Result_Real(result, 0);
}

// Lets a script that stays in a long loop take in new input. The answer of the message pump is not
// looked at here, unlike in WaitFor, where it ends the wait.
void io_handle(ScriptValue* result, Self, Self, int, ScriptValue*) {
    OS_ProcessMessages();
    Result_Real(result, 0);
}

// A call with another argument count or with a value that is not a real changes nothing and
// reports nothing. The argc test stands first because it guards the read of args[0].
void device_mouse_dbclick_enable(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    // The comparison is strict: 0.5 itself turns double clicks off, 0.51 turns them on.
    if (argc == 1 && Value_IsReal(&args[0])) IO_DoubleClickEnabled = args[0].real > 0.5;
    Result_Real(result, 0);
}

// Pumps the messages every 50 ms until `arrived` answers a non-zero value;
// a quit message ends the wait with 0, so that closing the window while a
// game waits still ends the program.
template <typename Arrived>
int32_t WaitFor(Arrived arrived) {
    for (;;) {
        // Pumping comes before the test, so input that arrives in this round is seen without
        // another sleep. A quit wins over a key or button that arrived in the same round.
        if (!OS_ProcessMessages()) return 0;
        if (int32_t value = arrived()) return value;
        // Gives the processor away between rounds; the price is that input may be noticed about 50
        // ms late.
        System_SleepMillis(50);
    }
}

// Both records of the last key are emptied first, otherwise a key pressed before the call would
// end the wait at once. The result is the code of the key that arrived, or 0 after a quit.
void keyboard_wait(ScriptValue* result, Self, Self, int, ScriptValue*) {
    IO_SetLastKey(0);
    InputIncoming.lastKey = 0;
    // The lambda reads InputIncoming afresh in each round, after the messages have been pumped.
    Result_Real(result, WaitFor([] { return InputIncoming.lastKey; }));
}

// The same scheme as keyboard_wait, for the mouse: only the entry of device 0 is emptied in
// InputState, and the result is the button that arrived or 0 after a quit.
void mouse_wait(ScriptValue* result, Self, Self, int, ScriptValue*) {
    InputState.lastButton[0] = 0;
    InputIncoming.lastButton = 0;
    Result_Real(result, WaitFor([] { return InputIncoming.lastButton; }));
}

}  // namespace

void IO_RegisterBuiltins() {
    // These handlers are registered directly, without the Builtin_Padded wrapper that the window
    // and display built-ins use for their arguments.
    BuiltinFunction_Add("keyboard_get_numlock", keyboard_get_numlock, 0);
    BuiltinFunction_Add("keyboard_set_numlock", keyboard_set_numlock, 1);
    BuiltinFunction_Add("keyboard_key_press", keyboard_key_press, 1);
    BuiltinFunction_Add("keyboard_key_release", keyboard_key_release, 1);
    BuiltinFunction_Add("keyboard_set_map", keyboard_set_map, 2);
    BuiltinFunction_Add("keyboard_get_map", keyboard_get_map, 1);
    BuiltinFunction_Add("keyboard_unset_map", keyboard_unset_map, 0);
    BuiltinFunction_Add("keyboard_check", keyboard_check, 1);
    BuiltinFunction_Add("keyboard_check_pressed", keyboard_check_pressed, 1);
    BuiltinFunction_Add("keyboard_check_released", keyboard_check_released, 1);
    BuiltinFunction_Add("keyboard_check_direct", keyboard_check_direct, 1);
    BuiltinFunction_Add("mouse_check_button", mouse_check_button, 1);
    BuiltinFunction_Add("mouse_check_button_pressed", mouse_check_button_pressed, 1);
    BuiltinFunction_Add("mouse_check_button_released", mouse_check_button_released, 1);
    BuiltinFunction_Add("joystick_exists", joystick_exists, 1);
    BuiltinFunction_Add("joystick_direction", joystick_direction, 1);
    BuiltinFunction_Add("joystick_name", joystick_name, 1);
    BuiltinFunction_Add("joystick_axes", joystick_axes, 1);
    BuiltinFunction_Add("joystick_buttons", joystick_buttons, 1);
    BuiltinFunction_Add("joystick_has_pov", joystick_has_pov, 1);
    // The only joystick built-in with two arguments: the joystick first, then the button.
    BuiltinFunction_Add("joystick_check_button", joystick_check_button, 2);
    BuiltinFunction_Add("joystick_xpos", joystick_xpos, 1);
    BuiltinFunction_Add("joystick_ypos", joystick_ypos, 1);
    BuiltinFunction_Add("joystick_zpos", joystick_zpos, 1);
    BuiltinFunction_Add("joystick_rpos", joystick_rpos, 1);
    BuiltinFunction_Add("joystick_upos", joystick_upos, 1);
    BuiltinFunction_Add("joystick_vpos", joystick_vpos, 1);
    BuiltinFunction_Add("joystick_pov", joystick_pov, 1);
    BuiltinFunction_Add("keyboard_clear", keyboard_clear, 1);
    BuiltinFunction_Add("mouse_clear", mouse_clear, 1);
    BuiltinFunction_Add("io_clear", io_clear, 0);
    BuiltinFunction_Add("io_handle", io_handle, 0);
    BuiltinFunction_Add("device_mouse_dbclick_enable", device_mouse_dbclick_enable, 0);
    // This call and mouse_wait below do not return to the script until input or a quit arrives.
    BuiltinFunction_Add("keyboard_wait", keyboard_wait, 0);
    BuiltinFunction_Add("mouse_wait", mouse_wait, 0);
}
