// The global built-in variables of input, the captions, time, the current
// event and errors (mouse_x ... error_last), and the platform's variables
// that close the table.
#include <ctime>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Base/String_Main.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/Function/Function_String.h"
#include "Files/Function/Platform_Hooks.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinConvert.h"
#include "Files/Variable/Variable_BuiltinInit.h"

namespace {

// The mouse variables below all read and write this one device.
constexpr int32_t MOUSE_DEVICE = 0;

// ---- mouse and keyboard

bool GetMouseX(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, IO_MouseRoomX(MOUSE_DEVICE));
}
bool GetMouseY(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, IO_MouseRoomY(MOUSE_DEVICE));
}
bool GetMouseButton(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, IO_GetMouseButton(MOUSE_DEVICE));
}
bool SetMouseButton(CObjectInstance*, int32_t, const ScriptValue* value) {
    // The setters take the value first and the device second. Both are integers, so swapped
    // arguments would compile without complaint.
    IO_SetMouseButton(Builtin_Round(value), MOUSE_DEVICE);
    return true;
}
bool GetMouseLastButton(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, IO_GetMouseLastButton(MOUSE_DEVICE));
}
bool SetMouseLastButton(CObjectInstance*, int32_t, const ScriptValue* value) {
    IO_SetMouseLastButton(Builtin_Round(value), MOUSE_DEVICE);
    return true;
}
bool GetKey(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, IO_GetKey()); }
bool SetKey(CObjectInstance*, int32_t, const ScriptValue* value) {
    IO_SetKey(Builtin_Round(value));
    return true;
}
bool GetLastKey(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, IO_GetLastKey()); }
bool SetLastKey(CObjectInstance*, int32_t, const ScriptValue* value) {
    IO_SetLastKey(Builtin_Round(value));
    return true;
}
// The last character is held as a number and turned into UTF-8 text on each read: 65 gives "A",
// and 233 gives the two bytes C3 A9.
bool GetLastChar(CObjectInstance*, int32_t, ScriptValue* out) {
    char text[4] = {};
    char* cursor = text;
    Utf8_Encode(&cursor, IO_GetLastChar());
    return Builtin_GiveText(out, text);
}
bool SetLastChar(CObjectInstance*, int32_t, const ScriptValue* value) {
    const char* text = Value_IsString(value) ? Value_Text(value) : "";
    // Only the first byte counts, so "AB" stores 65. An empty text or a value that is not a string
    // leaves the last character as it was. The cast keeps bytes above 127 positive where char is
    // signed.
    if (text[0]) IO_SetLastChar(static_cast<uint8_t>(text[0]));
    return true;
}
bool GetKeyboardString(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveText(out, IO_GetKeyboardString());
}
bool SetKeyboardString(CObjectInstance*, int32_t, const ScriptValue* value) {
    // A value that is not a string empties the typed text rather than failing.
    IO_SetKeyboardString(Value_IsString(value) ? Value_Text(value) : "");
    return true;
}

// ---- cursor, score display and captions

bool GetCursorSprite(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Globals.cursorSprite);
}
bool SetCursorSprite(CObjectInstance*, int32_t, const ScriptValue* value) {
    Run_Globals.cursorSprite = Builtin_Round(value);
    return true;
}
// The member pointer is a template argument, so each field gets a function of its own that fits
// the table's plain function pointer, which has no place for extra data.
template <bool RunGlobals::*Field>
bool GetShown(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Run_Globals.*Field ? 1 : 0);
}
template <bool RunGlobals::*Field>
bool SetShown(CObjectInstance*, int32_t, const ScriptValue* value) {
    Run_Globals.*Field = Builtin_Flag(value);
    // Writing show_score also marks captionSet, whether the flag is being set or cleared. The
    // lives and health flags leave it alone.
    if constexpr (Field == &RunGlobals::showScore) Run_Globals.captionSet = true;
    return true;
}
template <char* RunGlobals::*Field>
bool GetCaption(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveText(out, Run_Globals.*Field ? Run_Globals.*Field : "");
}
// The global owns its caption. A value that is not a string, or one without a text block, stores
// null, which the getter turns back into the empty text.
template <char* RunGlobals::*Field>
bool SetCaption(CObjectInstance*, int32_t, const ScriptValue* value) {
    // Copied before the old caption is freed, so the write stays correct even if the value's text
    // were the very block being replaced.
    char* copy = Value_IsString(value) && value->text ? String_Duplicate(value->text) : nullptr;
    Memory_Free(Run_Globals.*Field);
    Run_Globals.*Field = copy;
    return true;
}

// ---- frame rate and time

bool GetFps(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Run_Timing.fps); }
bool GetFpsReal(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, Profiler_FpsReal); }
bool GetCurrentTime(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, static_cast<double>(Timer_Now() / 1000));
}

// Chooses at compile time which part of the local time a GetClock function returns.
enum class ClockField { Year, Month, Day, Weekday, Hour, Minute, Second };
// Each read asks the clock anew, so a script that reads the hour and then the minute may get them
// from two different moments.
template <ClockField Field>
bool GetClock(CObjectInstance*, int32_t, ScriptValue* out) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the local structure, whereas localtime would return a static buffer that
    // other callers share.
    localtime_r(&now, &local);
    int value = 0;
    switch (Field) {
        // tm_year counts from 1900, so 124 reads as 2024.
        case ClockField::Year: value = local.tm_year + 1900; break;
        // tm_mon starts at 0 for January, so 1 is added to give 1 to 12.
        case ClockField::Month: value = local.tm_mon + 1; break;
        case ClockField::Day: value = local.tm_mday; break;
        // Passed on as it is: 0 is Sunday and 6 is Saturday.
        case ClockField::Weekday: value = local.tm_wday; break;
        case ClockField::Hour: value = local.tm_hour; break;
        case ClockField::Minute: value = local.tm_min; break;
        case ClockField::Second: value = local.tm_sec; break;
    }
    return Builtin_GiveReal(out, value);
}

// ---- the current event and errors

template <int32_t CurrentEventRecord::*Field>
bool GetEvent(CObjectInstance*, int32_t, ScriptValue* out) {
    // Reads the shared event record at the moment of the call, so the answer changes as soon as
    // another event fills the record.
    return Builtin_GiveReal(out, Event_Current.*Field);
}
// A constant; no setting is consulted.
bool GetSecureMode(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, 0); }
bool GetErrorOccurred(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, Error_Occurred ? 1 : 0);
}
bool SetErrorOccurred(CObjectInstance*, int32_t, const ScriptValue* value) {
    // Compares the real without rounding it, so 0.5 sets this flag, while 0.5 written through
    // Builtin_Flag rounds to 0 and clears.
    Error_Occurred = value->real >= 0.5;
    return true;
}
bool GetErrorLast(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveText(out, Error_Last ? Error_Last : "");
}
// Replaces the owned message the way SetCaption does, with the copy made before the old block is
// freed. Error_Occurred is not touched: a script that wants both reset must write both.
bool SetErrorLast(CObjectInstance*, int32_t, const ScriptValue* value) {
    char* copy = Value_IsString(value) && value->text ? String_Duplicate(value->text) : nullptr;
    Memory_Free(Error_Last);
    Error_Last = copy;
    return true;
}

// ---- the platform (answers from the platform hooks)

constexpr int32_t OS_WINDOWS = 0;
// Fixed answer for os_browser.
constexpr int32_t BROWSER_NOT_A_BROWSER = -1;

// Constant, whereas the device and the version are asked from the platform hooks on each read.
bool GetOsType(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, OS_WINDOWS); }
bool GetOsDevice(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, OS_OSDevice()); }
bool GetOsVersion(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, OS_OSVersion()); }
bool GetOsBrowser(CObjectInstance*, int32_t, ScriptValue* out) {
    return Builtin_GiveReal(out, BROWSER_NOT_A_BROWSER);
}
// Both browser sizes are answered with the size of the GUI that the platform hooks report.
bool GetBrowserWidth(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, OS_GuiWidth()); }
bool GetBrowserHeight(CObjectInstance*, int32_t, ScriptValue* out) { return Builtin_GiveReal(out, OS_GuiHeight()); }

}  // namespace

// The ids given here continue from the room layer variables, because
// BuiltinVariable_RegisterGlobalVars calls this right after them. A null setter makes an entry
// read-only.
void BuiltinVariable_RegisterInputVars() {
    BuiltinVariable_Add("mouse_x", GetMouseX, nullptr);
    BuiltinVariable_Add("mouse_y", GetMouseY, nullptr);
    BuiltinVariable_Add("mouse_button", GetMouseButton, SetMouseButton);
    BuiltinVariable_Add("mouse_lastbutton", GetMouseLastButton, SetMouseLastButton);
    BuiltinVariable_Add("keyboard_key", GetKey, SetKey);
    BuiltinVariable_Add("keyboard_lastkey", GetLastKey, SetLastKey);
    BuiltinVariable_Add("keyboard_lastchar", GetLastChar, SetLastChar);
    BuiltinVariable_Add("keyboard_string", GetKeyboardString, SetKeyboardString);
    BuiltinVariable_Add("cursor_sprite", GetCursorSprite, SetCursorSprite);
    // The three flags share one pair of templates and differ only in the field named; the captions
    // below work the same way.
    BuiltinVariable_Add("show_score", GetShown<&RunGlobals::showScore>, SetShown<&RunGlobals::showScore>);
    BuiltinVariable_Add("show_lives", GetShown<&RunGlobals::showLives>, SetShown<&RunGlobals::showLives>);
    BuiltinVariable_Add("show_health", GetShown<&RunGlobals::showHealth>, SetShown<&RunGlobals::showHealth>);
    BuiltinVariable_Add("caption_score", GetCaption<&RunGlobals::captionScore>,
                        SetCaption<&RunGlobals::captionScore>);
    BuiltinVariable_Add("caption_lives", GetCaption<&RunGlobals::captionLives>,
                        SetCaption<&RunGlobals::captionLives>);
    BuiltinVariable_Add("caption_health", GetCaption<&RunGlobals::captionHealth>,
                        SetCaption<&RunGlobals::captionHealth>);
    // From here to secure_mode the entries are read-only.
    BuiltinVariable_Add("fps", GetFps, nullptr);
    BuiltinVariable_Add("fps_real", GetFpsReal, nullptr);
    BuiltinVariable_Add("current_time", GetCurrentTime, nullptr);
    BuiltinVariable_Add("current_year", GetClock<ClockField::Year>, nullptr);
    BuiltinVariable_Add("current_month", GetClock<ClockField::Month>, nullptr);
    BuiltinVariable_Add("current_day", GetClock<ClockField::Day>, nullptr);
    BuiltinVariable_Add("current_weekday", GetClock<ClockField::Weekday>, nullptr);
    BuiltinVariable_Add("current_hour", GetClock<ClockField::Hour>, nullptr);
    BuiltinVariable_Add("current_minute", GetClock<ClockField::Minute>, nullptr);
    BuiltinVariable_Add("current_second", GetClock<ClockField::Second>, nullptr);
    // The script's names and the record's fields differ: event_type reads kind, event_object reads
    // objectIndex and event_action reads actionIndex.
    BuiltinVariable_Add("event_type", GetEvent<&CurrentEventRecord::kind>, nullptr);
    BuiltinVariable_Add("event_number", GetEvent<&CurrentEventRecord::number>, nullptr);
    BuiltinVariable_Add("event_object", GetEvent<&CurrentEventRecord::objectIndex>, nullptr);
    BuiltinVariable_Add("event_action", GetEvent<&CurrentEventRecord::actionIndex>, nullptr);
    BuiltinVariable_Add("secure_mode", GetSecureMode, nullptr);
    BuiltinVariable_Add("error_occurred", GetErrorOccurred, SetErrorOccurred);
    BuiltinVariable_Add("error_last", GetErrorLast, SetErrorLast);
}

// Called at the end of the global registration, so these entries get the highest ids, and a
// variable added to an earlier group moves them up.
void Platform_RegisterVariables() {
    BuiltinVariable_Add("os_type", GetOsType, nullptr);
    BuiltinVariable_Add("os_device", GetOsDevice, nullptr);
    BuiltinVariable_Add("os_version", GetOsVersion, nullptr);
    BuiltinVariable_Add("os_browser", GetOsBrowser, nullptr);
    BuiltinVariable_Add("browser_width", GetBrowserWidth, nullptr);
    BuiltinVariable_Add("browser_height", GetBrowserHeight, nullptr);
}
