// The interaction family: message boxes, questions, text and number input
// (waiting, or answered later as an event), the log-in request, file
// choosers, error reports, splash screens (which show nothing here), the
// look settings of message boxes (not supported here) and the mouse wheel.
// The high-score built-ins are the file family's.
#include "Files/Function/Function_Interaction.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Graphics/Graphics_Dialog.h"
#include "Files/IO/IO_Functions.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_Text.h"
#include "Linux/Dialog_HostM.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"

// Gives a body the common built-in signature. The names result, self, other, argc and args that
// the bodies use come from here, and the attributes keep the compiler quiet where a body ignores
// some of them.
#define INTERACTION_BUILTIN(name)                                                                   \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self,        \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc,                    \
              [[maybe_unused]] ScriptValue* args)

// Defined outside the unnamed namespace, so it has external linkage and other files can share this
// one record.
SplashSettingsRecord SplashSettings;

namespace {

constexpr size_t REAL_TEXT_SIZE = 63;  // at most 62 characters and the terminator
constexpr size_t REAL_DEFAULT_SIZE = 64;

const char* Caption() { return Window_GetCaption(); }

// Rounds first and then asks for more than 0, so 0.2 and negative numbers count as false.
bool Flag(const ScriptValue* args, int index) { return Arg_Round(args, index) > 0; }

// A string argument that holds no text (a string value without text).
bool IsTextless(const ScriptValue* args, int index) {
    // The callers test this before building any text and return early, which leaves their preset
    // result standing and opens no dialog.
    return Value_IsString(&args[index]) && args[index].text == nullptr;
}

// A text with its '#' line breaks converted ("\#" stays a '#').
std::string Converted(const char* text) {
    std::string copy = text ? text : "";
    Text_ConvertLineBreaks(copy.data());
    // The conversion works in place and can shorten the text, as when "\#" becomes "#". Building
    // the string anew from the terminator gives it the right size; the old size would still count
    // the leftover characters.
    return std::string(copy.c_str());
}

// The message text of show_message: a whole number in the 32-bit range
// as "%d", any other real as "%.2f".
std::string MessageText(const ScriptValue* args) {
    if (Value_IsString(&args[0])) return Converted(args[0].text);
    double v = args[0].real;
    char text[REAL_TEXT_SIZE];
    // The range test must come before the cast, as casting a real outside the 32-bit range is
    // undefined. So 5 gives "5", 2.5 gives "2.50" and 3000000000 gives "3000000000.00". NaN is not
    // equal to itself and takes the second branch. A very large number is cut off at the buffer
    // size.
    if (v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0) {
        std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(v));
    } else {
        std::snprintf(text, sizeof text, "%.2f", v);
    }
    return text;
}

// The default text of the input built-ins: a real as "%.2f" (get_string)
// or rounded as "%d" (the others).
std::string DefaultText(const ScriptValue* args, bool two_decimals) {
    // A text default passes through whatever the flag says. For a real default of 7.6 the flag
    // decides between "7.60" and "8".
    if (Value_IsString(&args[1])) return Converted(args[1].text);
    char text[REAL_DEFAULT_SIZE];
    if (two_decimals) std::snprintf(text, REAL_DEFAULT_SIZE, "%.2f", args[1].real);
    else std::snprintf(text, REAL_TEXT_SIZE, "%d", Arg_Round(args, 1));
    return text;
}

// The line is passed as an argument and not as the format, so a percent sign in it would print as
// it is.
void NotSupported(const char* line) { Console_Debug->Output("%s", line); }

// ---- splash settings

INTERACTION_BUILTIN(F_SplashSetCaption) {
    // The record owns its caption, so the old copy is released before a new one is stored. An
    // argument without text leaves the caption null.
    Memory_Free(SplashSettings.caption);
    const char* text = Arg_TextOrNull(args, 0);
    SplashSettings.caption = text ? String_Duplicate(text) : nullptr;
}
// The member pointer picks the setting at compile time, so one body serves the boolean splash
// settings; the table below names the member for each script function. Setting fullscreen this way
// does not touch mainWindow, whereas FullscreenFrom changes both.
template <bool SplashSettingsRecord::*Field>
INTERACTION_BUILTIN(F_SplashFlag) {
    SplashSettings.*Field = Flag(args, 0);
}
INTERACTION_BUILTIN(F_SplashSetSize) {
    SplashSettings.width = Arg_Round(args, 0);
    SplashSettings.height = Arg_Round(args, 1);
}
INTERACTION_BUILTIN(F_SplashSetColor) { SplashSettings.colour = Arg_Round(args, 0); }
INTERACTION_BUILTIN(F_SplashSetScale) { SplashSettings.scale = Arg_Real(args, 0); }

// ---- splash and show calls: the show routines show nothing here and
// report success.

bool OS_ShowVideo(const char*, bool) { return true; }
bool OS_ShowImage(const char*, int32_t) { return true; }
bool OS_ShowText(const char*, int32_t) { return true; }

// The index tells where the loop flag stands: 1 for splash_show_video, 2 for show_video, whose
// argument 1 is the fullscreen flag. ShowImage and ShowText take the position of their delay for
// the same reason.
void ShowVideo(const ScriptValue* args, int loop_index) {
    if (!OS_ShowVideo(Arg_TextOrNull(args, 0), Flag(args, loop_index))) {
        Error_ShowReport("Video file not found (or name too long).", false);
    }
    IO_Clear();
}
void ShowImage(const ScriptValue* args, int delay_index) {
    if (!OS_ShowImage(Arg_TextOrNull(args, 0), Arg_Round(args, delay_index))) {
        Error_ShowReport("Image file not found.", false);
    }
    IO_Clear();
}
void ShowText(const ScriptValue* args, int delay_index) {
    if (!OS_ShowText(Arg_TextOrNull(args, 0), Arg_Round(args, delay_index))) {
        Error_ShowReport("Text file not found.", false);
    }
    IO_Clear();
}
// Keeps the two settings opposite to each other. They are written to the shared record, so they
// stay changed after the call and hold for later splash calls too.
void FullscreenFrom(const ScriptValue* args) {
    SplashSettings.fullscreen = Flag(args, 1);
    SplashSettings.mainWindow = !SplashSettings.fullscreen;
}

INTERACTION_BUILTIN(F_SplashShowVideo) { ShowVideo(args, 1); }
INTERACTION_BUILTIN(F_SplashShowImage) { ShowImage(args, 1); }
INTERACTION_BUILTIN(F_SplashShowText) { ShowText(args, 1); }
INTERACTION_BUILTIN(F_ShowImage) {
    FullscreenFrom(args);
    ShowImage(args, 2);
}
INTERACTION_BUILTIN(F_ShowVideo) {
    FullscreenFrom(args);
    ShowVideo(args, 2);
}
INTERACTION_BUILTIN(F_ShowText) {
    FullscreenFrom(args);
    // The colour takes position 2 here, which moves the delay to position 3.
    SplashSettings.colour = Arg_Round(args, 2);
    ShowText(args, 3);
}

// ---- messages, questions and errors

INTERACTION_BUILTIN(F_ShowMessage) {
    // Stays the result in every case: the outcome of the dialog is not read, so a script cannot
    // tell how the box was closed.
    Result_Real(result, 1);
    if (IsTextless(args, 0)) return;
    std::string text = MessageText(args);
    // The text is complete before this point, and the window is prepared before the dialog opens,
    // not after.
    GR_PrepareForDialog();
    Dialog_Host()->Buttons(Caption(), text.c_str(), {"OK"}, MessageBoxKind::Plain);
    IO_Clear();
}
INTERACTION_BUILTIN(F_ShowMessageAsync) {
    // This 1 remains just for a string argument without text; otherwise the value of the request
    // replaces it below.
    Result_Real(result, 1);
    if (IsTextless(args, 0)) return;
    std::string text = MessageText(args);
    Result_Real(result, Dialog_RequestMessage(Caption(), text.c_str()));
    IO_Clear();
}
INTERACTION_BUILTIN(F_ShowQuestion) {
    // There is no textless test here: a missing text goes to the dialog as null, and the question
    // is still asked.
    Result_Real(result, Dialog_ShowQuestion(Caption(), Arg_TextOrNull(args, 0)) ? 1 : 0);
    IO_Clear();
}
INTERACTION_BUILTIN(F_ShowQuestionAsync) {
    Result_Real(result, Dialog_RequestQuestion(Caption(), Arg_TextOrNull(args, 0)));
    IO_Clear();
}
INTERACTION_BUILTIN(F_ShowError) {
    const char* text = Arg_TextOrNull(args, 0);
    // The second argument becomes true from 0.5 upwards, so 0.49 is still false. A missing text is
    // replaced by "", so the report receives a valid pointer.
    Error_ShowReport(text ? text : "", Arg_Real(args, 1) >= 0.5);
}

// Builds a whole built-in from a console line and an outcome. The outcome is a statement pasted
// into the body, which is why it can name result; (void)0 leaves the result as it came in. The
// clears flag decides whether IO_Clear runs afterwards.
#define NOT_SUPPORTED(function, line, clears, outcome) \
    INTERACTION_BUILTIN(function) {                    \
        NotSupported(line);                            \
        outcome;                                       \
        if (clears) IO_Clear();                        \
    }
NOT_SUPPORTED(F_ShowInfo, "show_info(str) not supported\n", true, (void)0)
NOT_SUPPORTED(F_LoadInfo, "load_info(str) not supported\n", false, Result_Real(result, 0))
NOT_SUPPORTED(F_ShowMessageExt, "show_message_ext(str,but1,but2,but3) not impleneted\n", true, Result_Real(result, 1))
NOT_SUPPORTED(F_ShowMenu, "show_menu(str,default) not implemented.\n", true, Result_Real(result, 0))
NOT_SUPPORTED(F_ShowMenuPos, "show_menu_pos(X,Y,str,default) not implemented.\n", true, Result_Real(result, 0))
NOT_SUPPORTED(F_GetColor, "get_color(def) is not implemented\n", true, Result_Real(result, 0))
NOT_SUPPORTED(F_GetDirectory, "get_directory(dname) not implemented.\n", true, Result_Text(result, ""))
NOT_SUPPORTED(F_GetDirectoryAlt, "get_directory_alt(capt,root) not implemented.\n", true, Result_Text(result, ""))
NOT_SUPPORTED(F_MessageBackground, "message_background(back) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageButton, "message_button(spr) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageTextFont, "message_text_font(name,size,color,style) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageButtonFont, "message_button_font(name,size,color,style) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageInputFont, "message_input_font(name,size,color,style) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageAlpha, "message_alpha(alpha) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageMouseColor, "message_mouse_color(col) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageInputColor, "message_input_color(col) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessagePosition, "message_position(x,y) not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageSize, "message_size(w,h)not impleneted\n", false, (void)0)
NOT_SUPPORTED(F_MessageCaption, "message_caption(show,str) not impleneted\n", false, (void)0)
#undef NOT_SUPPORTED

// ---- text and number input, log-in

INTERACTION_BUILTIN(F_GetString) {
    // Also the result when the input is cancelled: the default text is shown in the dialog but not
    // returned, unlike get_integer, which falls back to its default.
    Result_Text(result, "");
    if (IsTextless(args, 1)) return;
    std::string shown = DefaultText(args, true);
    std::string answer;
    if (InputQuery_Modal(Caption(), Arg_TextOrNull(args, 0), shown.c_str(), &answer)) {
        Result_Text(result, answer.c_str());
    }
    IO_Clear();
}
INTERACTION_BUILTIN(F_GetInteger) {
    // Cancelled (or no dialog): the default rounded; a text default gives 0.
    Result_Real(result, Value_IsString(&args[1]) ? 0 : Arg_Round(args, 1));
    // Returns before IO_Clear, with the 0 that a string default has just been given.
    if (IsTextless(args, 1)) return;
    std::string shown = DefaultText(args, false);
    std::string answer;
    if (InputQuery_Modal(Caption(), Arg_TextOrNull(args, 0), shown.c_str(), &answer)) {
        // The parsed number is handed on as it is; no rounding takes place here, though the
        // default above was rounded.
        Result_Real(result, Dialog_TextToReal(answer));
    }
    IO_Clear();
}
// The table registers this body for get_integer_async as well, so a real default is shown rounded
// for both names: 7.6 appears as "8". The result is 0 when no request is made, and the input is
// not cleared.
INTERACTION_BUILTIN(F_GetStringAsync) {
    Result_Real(result, 0);
    if (IsTextless(args, 1)) return;
    std::string shown = DefaultText(args, false);
    Result_Real(result, Dialog_RequestInput(Caption(), Arg_TextOrNull(args, 0), shown.c_str()));
}
INTERACTION_BUILTIN(F_GetLoginAsync) {
    const char* user = Arg_TextOrNull(args, 0);
    const char* password = Arg_TextOrNull(args, 1);
    // Both texts are required; if either is missing, no request is made and the result is left
    // untouched.
    if (!user || !password) return;
    Result_Real(result, Dialog_RequestLogin(user, password));
}

// ---- file names

// The default extension of a save dialog: the text after the first '.'
// that follows the first '|', up to the next '|'.
std::string DefaultExtension(const char* filter) {
    // With "Text|*.txt|All|*.*" the first bar leads to the dot of "*.txt" and the next bar ends
    // the text, giving "txt". A filter that is null, has no bar or has no dot after it gives an
    // empty extension.
    const char* bar = filter ? std::strchr(filter, '|') : nullptr;
    if (!bar) return {};
    const char* dot = std::strchr(bar + 1, '.');
    if (!dot) return {};
    const char* end = std::strchr(dot + 1, '|');
    std::string extension = end ? std::string(dot + 1, end) : std::string(dot + 1);
    // The search for ';' also turns down lists: "Images|*.png;*.jpg" yields "png;*.jpg" and
    // therefore no default.
    if (extension.find_first_of("*?;") != std::string::npos) return {};  // "*.*" names no extension
    return extension;
}

// A chosen path without an extension takes the default one.
std::string WithExtension(const std::string& path, const std::string& extension) {
    if (extension.empty()) return path;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot counts as an extension just when it stands after the last slash. With the default
    // "sav", "/data.d/game" becomes "/data.d/game.sav", while "/data/game.txt" and "/data/.game"
    // stay as they are.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
    return path + "." + extension;
}

// Save chooses between the two kinds of dialog, and Count between the short form and the one with
// directory and title. Wrong arguments open no dialog; the script gets "" and the input is still
// cleared.
template <bool Save, int Count>
INTERACTION_BUILTIN(F_GetFilename) {
    Result_Text(result, "");
    bool right = argc == Count;
    // The loop stops at the first argument that is not a string, and a wrong argc keeps it from
    // reading args at all. A string without text passes, so the pointers below may be null.
    for (int i = 0; right && i < Count; i++) right = args[i].kind == VALUE_STRING;
    if (right) {
        const char* filter = args[0].text;
        // Null is replaced because a std::string cannot be built from it. The suggested name is
        // limited to 259 bytes.
        std::string name = args[1].text ? std::string(args[1].text).substr(0, 259) : "";
        // The short form has no arguments 2 and 3, so they are not read, and the dialog gets null
        // for directory and title.
        const char* directory = Count == 4 ? args[2].text : nullptr;
        const char* title = Count == 4 ? args[3].text : nullptr;
        std::string chosen;
        // An empty choice is treated like a cancelled dialog: nothing is recorded and the result
        // stays "".
        if (Dialog_Host()->ChooseFile(Save, filter, name.c_str(), directory, title, &chosen) && !chosen.empty()) {
            // The extension has to be added before the path is recorded and returned, so that the
            // recorded path and the one the script later uses are the same.
            if (Save) chosen = WithExtension(chosen, DefaultExtension(filter));
            if (Save) LoadSave_AddSavedPath(chosen.c_str());
            else LoadSave_AddOpenedPath(chosen.c_str());
            Result_Text(result, chosen.c_str());
        }
    }
    IO_Clear();
}

// ---- mouse wheel

INTERACTION_BUILTIN(F_MouseWheelUp) { Result_Real(result, IO_WheelUp(0) ? 1 : 0); }
INTERACTION_BUILTIN(F_MouseWheelDown) { Result_Real(result, IO_WheelDown(0) ? 1 : 0); }

// Must not be smaller than the largest count in the table, which is 4. Apart from F_GetFilename
// the bodies read args by position without testing argc.
constexpr int PADDED_ARGUMENTS = 7;
// Pairs a script name with its wrapped body and argument count. A body whose template arguments
// contain a comma needs its own parentheses, or the preprocessor would split it into two macro
// arguments.
#define R(name, function, count) {name, Builtin_Padded<function, PADDED_ARGUMENTS>, count}

const BuiltinRegistration INTERACTION_BUILTINS[] = {
    R("splash_set_caption", F_SplashSetCaption, 1),
    R("splash_set_fullscreen", F_SplashFlag<&SplashSettingsRecord::fullscreen>, 1),
    R("splash_set_border", F_SplashFlag<&SplashSettingsRecord::border>, 1),
    R("splash_set_size", F_SplashSetSize, 2),
    R("splash_set_adapt", F_SplashFlag<&SplashSettingsRecord::adapt>, 1),
    R("splash_set_top", F_SplashFlag<&SplashSettingsRecord::top>, 1),
    R("splash_set_color", F_SplashSetColor, 1),
    R("splash_set_main", F_SplashFlag<&SplashSettingsRecord::mainWindow>, 1),
    R("splash_set_scale", F_SplashSetScale, 1),
    R("splash_set_cursor", F_SplashFlag<&SplashSettingsRecord::cursor>, 1),
    R("splash_set_interrupt", F_SplashFlag<&SplashSettingsRecord::interrupt>, 1),
    R("splash_set_stop_key", F_SplashFlag<&SplashSettingsRecord::stopKey>, 1),
    R("splash_set_stop_mouse", F_SplashFlag<&SplashSettingsRecord::stopMouse>, 1),
    R("splash_show_video", F_SplashShowVideo, 2),
    R("splash_show_image", F_SplashShowImage, 2),
    R("splash_show_text", F_SplashShowText, 2),
    R("show_image", F_ShowImage, 3),
    R("show_video", F_ShowVideo, 3),
    R("show_text", F_ShowText, 4),
    R("show_message", F_ShowMessage, 1),
    R("show_message_async", F_ShowMessageAsync, 1),
    R("show_question", F_ShowQuestion, 1),
    R("show_question_async", F_ShowQuestionAsync, 1),
    R("show_error", F_ShowError, 2),
    R("show_info", F_ShowInfo, 0),
    R("load_info", F_LoadInfo, 1),
    R("show_message_ext", F_ShowMessageExt, 4),
    R("show_menu", F_ShowMenu, 2),
    R("show_menu_pos", F_ShowMenuPos, 4),
    R("get_color", F_GetColor, 1),
    R("get_directory", F_GetDirectory, 1),
    R("get_directory_alt", F_GetDirectoryAlt, 2),
    R("message_background", F_MessageBackground, 1),
    R("message_button", F_MessageButton, 1),
    R("message_text_font", F_MessageTextFont, 4),
    R("message_button_font", F_MessageButtonFont, 4),
    R("message_input_font", F_MessageInputFont, 4),
    R("message_alpha", F_MessageAlpha, 1),
    R("message_mouse_color", F_MessageMouseColor, 1),
    R("message_input_color", F_MessageInputColor, 1),
    R("message_position", F_MessagePosition, 2),
    R("message_size", F_MessageSize, 2),
    R("message_caption", F_MessageCaption, 2),
    R("get_string", F_GetString, 2),
    R("get_integer", F_GetInteger, 2),
    R("get_string_async", F_GetStringAsync, 2),
    R("get_integer_async", F_GetStringAsync, 2),
    R("get_login_async", F_GetLoginAsync, 2),
    R("get_open_filename", (F_GetFilename<false, 2>), 2),
    R("get_save_filename", (F_GetFilename<true, 2>), 2),
    R("get_open_filename_ext", (F_GetFilename<false, 4>), 4),
    R("get_save_filename_ext", (F_GetFilename<true, 4>), 4),
    R("mouse_wheel_up", F_MouseWheelUp, 0),
    R("mouse_wheel_down", F_MouseWheelDown, 0),
};
#undef R

}  // namespace

void Interaction_RegisterBuiltins() {
    // Caption() reads the window caption anew for each dialog, so this text is the title of the
    // message and input boxes until something sets another one.
    Window_SetCaption("Hollin");
    // The count is worked out from the array, so a new row in the table needs no change here.
    Builtin_RegisterAll(INTERACTION_BUILTINS, static_cast<int>(sizeof INTERACTION_BUILTINS / sizeof INTERACTION_BUILTINS[0]));
    // The keyboard, mouse, joystick and input-clearing built-ins.
    IO_RegisterBuiltins();
}
