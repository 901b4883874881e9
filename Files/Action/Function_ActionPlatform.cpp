// The actions of messages, questions and the platform: message boxes, the
// video and web page, the cursor, full screen, snapshots, running a script,
// replacing resources and the relative flag.
#include <cstdio>
#include <cstring>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Text.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

void F_ActionMessage(ACTION_ARGS) {
    (void)self, (void)other, (void)argc;
    if (Arg_IsString(args, 0)) {
        // A string value may carry no text; then no box appears, but the input is still cleared
        // and the result is still 1.
        if (args[0].text) {
            // Converts in the argument's own buffer, whereas F_ActionIfQuestion works on a
            // duplicate.
            Text_ConvertLineBreaks(args[0].text);
            OS_MessageBox(args[0].text);
        }
    } else {
        char text[64];
        // A real is shown in exponent form, so 3 appears as 3.000000e+00; 64 characters are ample
        // for any double in this format.
        std::snprintf(text, sizeof text, "%e", args[0].real);
        OS_MessageBox(text);
    }
    IO_Clear();  // the key or click that closed the box stays out of the game
    Result_Real(result, 1);
}

void F_ActionIfQuestion(ACTION_ARGS) {
    (void)self, (void)other, (void)argc;
    // Arg_Text gives read-only text and the conversion writes into its buffer, so a duplicate is
    // made; it must live until the box has closed and is freed right after.
    char* text = String_Duplicate(Arg_Text(args, 0));
    Text_ConvertLineBreaks(text);
    const char* const buttons[] = {"Yes", "No"};
    // The answer is the index of the button: 0 is "Yes", and every other value counts as no.
    bool yes = System_ButtonBox("", text, buttons, 2, MessageBoxKind::Plain) == 0;
    Memory_Free(text);
    IO_Clear();
    Result_Real(result, yes ? 1 : 0);
}

void F_ActionShowInfo(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    IO_Clear();
}

void F_ActionShowVideo(ACTION_ARGS) {
    (void)result, (void)argc;
    ScriptValue video[3] = {args[0], {}, {}};
    // Both switches are reduced to exactly 0 or 1 before the call: 5 becomes 1, and -1 becomes 0.
    video[1].real = Arg_Round(args, 1) > 0 ? 1 : 0;
    video[2].real = Arg_Round(args, 2) > 0 ? 1 : 0;
    Action_CallBuiltin("show_video", nullptr, self, other, 3, video);
    IO_Clear();
}

void F_ActionWebpage(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    if (!Action_OpenAddress(Arg_Text(args, 0))) Error_ShowReport("Failed to open the webpage.", false);
}

void F_ActionSetCursor(ACTION_ARGS) {
    (void)result, (void)argc;
    ActionVar_SetReal(self, "cursor_sprite", Arg_Round(args, 0));
    // Passes 0 when the flag is set and -1 when it is not.
    Action_CallReals("window_set_cursor", self, other, nullptr, {Arg_Flag(args, 1) ? 0.0 : -1.0});
}

void F_ActionFullscreen(ACTION_ARGS) {
    (void)result, (void)argc;
    // 1 asks for a window, 2 for full screen, and any other number switches to the opposite of the
    // current state.
    int32_t kind = Arg_Round(args, 0);
    double full;
    if (kind == 1) {
        full = 0;
    } else if (kind == 2) {
        full = 1;
    } else {
        // Starts at 0 so that the test below has a defined value even if the call writes no
        // answer.
        double now = 0;
        Action_CallReals("window_get_fullscreen", self, other, &now, {});
        full = now >= 0.5 ? 0 : 1;
    }
    Action_CallReals("window_set_fullscreen", self, other, nullptr, {full});
}

void F_ActionSnapshot(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    Screen_SaveImage(Arg_Text(args, 0));
}

void F_ActionExecuteScript(ACTION_ARGS) {
    (void)argc;
    ScriptValue values[5] = {};
    // args[0] is the script, so its arguments are args[1] to args[5]; this is why the action is
    // registered with 6 arguments. The values start out empty, which gives Value_Copy a clean
    // target.
    for (int i = 0; i < 5; i++) Value_Copy(&values[i], &args[i + 1]);
    ScriptArgumentBlock block{5, values};
    ScriptValue answer{};
    // Cleared first so that an error left from earlier code is not reported as one of this script.
    Code_ErrorFlag = false;
    Script_Run(Arg_Round(args, 0), self, other, 5, &answer, &block);
    if (Code_ErrorFlag && Code_ErrorText) Error_ShowReport(Code_ErrorText, false);
    // Whatever the result held is released before it is overwritten. The answer is then copied and
    // freed, so the result does not depend on the local value.
    Value_Free(result);
    *result = ScriptValue{};
    Value_Copy(result, &answer);
    Value_Free(&answer);
    // The block given to the script points at these copies, so they can only be freed after it has
    // run.
    for (ScriptValue& value : values) Value_Free(&value);
}

// The resource must exist and the file must be there (in the save area or
// the bundle, where the replacing reads it) before anything is replaced.
bool CanReplace(bool exists, const char* file) {
    // Checked first, so that when both are missing only the resource is reported.
    if (!exists) {
        Error_ShowReport("Trying to replace non-existing resource.", false);
        return false;
    }
    // An empty path means that the file was found in neither place.
    if (LoadSave_FindForReading(file).empty()) {
        Error_ShowReport("File does not exist.", false);
        return false;
    }
    return true;
}

void F_ActionReplaceSprite(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t index = Arg_Round(args, 0);
    const char* file = Arg_Text(args, 1);
    // This check has to come before Sprite_Get, whose result is used below without a null test.
    if (!CanReplace(Sprite_Exists(index), file)) return;
    // The sprite's present settings are passed back in, so that the replacement keeps them; only
    // the file and args[2] come from the action.
    CSprite* sprite = Sprite_Get(index);
    // The action gives no result: a file that does not load leaves the sprite as it was.
    (void)Sprite_Replace(index, file, Arg_Round(args, 2), sprite->precise, sprite->transparent, sprite->smooth,
                         sprite->preload, sprite->xOrigin, sprite->yOrigin);
}

void F_ActionReplaceSound(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t index = Arg_Round(args, 0);
    const char* file = Arg_Text(args, 1);
    if (!CanReplace(Sound_Exists(index), file)) return;
    // Without a sound object the replacement falls back to kind 0 and no preloading.
    CSound* sound = Sound_Get(index);
    (void)Sound_Replace(index, file, sound ? sound->kind : 0, sound && sound->preload);  // no result; the name stays
}

void F_ActionReplaceBackground(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    int32_t index = Arg_Round(args, 0);
    const char* file = Arg_Text(args, 1);
    if (!CanReplace(Background_Exists(index), file)) return;
    // Its transparency, smoothing and preload settings are handed on to the replacement unchanged.
    CBackground* background = Background_Get(index);
    // The action gives no result: a file that does not load leaves the background as it was.
    (void)Background_Replace(index, file, background->transparent, background->smooth, background->preload);
}

void F_ActionSetRelative(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc;
    // Actions such as F_ActionMovePoint look at the relative flag while they run, so this one has
    // to run before them.
    Action_SetRelative(Arg_Flag(args, 0));
}

// F_ActionExecuteScript copies args[5] whether or not the caller gave it; the count of 6 makes the
// padding cover it.
const BuiltinRegistration PLATFORM_ACTIONS[] = {
    ACTION_ENTRY("action_message", F_ActionMessage, 1),
    ACTION_ENTRY("action_if_question", F_ActionIfQuestion, 1),
    ACTION_ENTRY("action_show_info", F_ActionShowInfo, 0),
    ACTION_ENTRY("action_show_video", F_ActionShowVideo, 3),
    ACTION_ENTRY("action_webpage", F_ActionWebpage, 1),
    ACTION_ENTRY("action_set_cursor", F_ActionSetCursor, 2),
    ACTION_ENTRY("action_fullscreen", F_ActionFullscreen, 1),
    ACTION_ENTRY("action_snapshot", F_ActionSnapshot, 1),
    ACTION_ENTRY("action_execute_script", F_ActionExecuteScript, 6),
    ACTION_ENTRY("action_replace_sprite", F_ActionReplaceSprite, 3),
    ACTION_ENTRY("action_replace_sound", F_ActionReplaceSound, 2),
    ACTION_ENTRY("action_replace_background", F_ActionReplaceBackground, 2),
    ACTION_ENTRY("action_set_relative", F_ActionSetRelative, 1),
};

}  // namespace

// Pointer and count describe the static table above; the count adjusts itself when an entry is
// added.
ActionFamily ActionFamily_Platform() {
    return {PLATFORM_ACTIONS, static_cast<int32_t>(sizeof PLATFORM_ACTIONS / sizeof PLATFORM_ACTIONS[0])};
}
