/*
 * Puts script-callable functions into the built-in table: calls into external libraries, debug
 * output, window and priority settings, access to variables by name and the clipboard. Each
 * handler reads its values from args through the Arg_ and Value_ helpers, passes them to the Dll_,
 * Variable_ or MiscM_ layer and writes its answer into result. External calls come in two steps: a
 * define yields an id, and a later call passes that id back with the arguments. Handlers that
 * refuse their input mostly just return, leaving result as the caller set it or at a value written
 * first.
 */
#include "Files/Function/Function_Misc.h"

#include <cstdint>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"
#include "Files/Object/Object_Events.h"
#include "Files/Support/Support_DLL.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

bool Option_NoExternals = false;

namespace {

// The overlay's bit of the profiler's display flags: the frame-rate line.
constexpr uint32_t OVERLAY_FPS_BIT = 2;

// ---- External calls -----------------------------------------------------------------

// A kind number: 1 is a text, anything else a real.
int32_t KindOf(const ScriptValue* args, int index) { return Arg_Round(args, index) == 1 ? 1 : 0; }

// The id goes to the script even when it is negative, so the script can test for failure itself
// besides seeing the report.
void ReportIfUndefined(ScriptValue* result, int32_t id) {
    Result_Real(result, id);
    if (id < 0) Error_ShowReport("Error defining an external function.", false);
}

// external_define(dll, name, calltype, restype, argnumb, argtype1 ...)
void ExternalDefine(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The first test makes sure args[4] exists before it is read. Two declared arguments need argc
    // 7: five leading values and two kinds. A match with argc of at least 5 also means that the
    // count below cannot be negative.
    if (argc < 5 || argc != Arg_Round(args, 4) + 5) {
        Error_ShowReport("Wrong number of arguments to external_define()", false);
        return;
    }
    int32_t count = Arg_Round(args, 4);
    // Must come before the loop, which writes one element of kinds per declared argument.
    if (count > DLL_MAX_ARGUMENTS) {
        Error_ShowReport("DLL functions can have at most 16 arguments", false);
        return;
    }
    int32_t kinds[DLL_MAX_ARGUMENTS] = {};
    for (int32_t i = 0; i < count; i++) {
        // Above the text limit any non-zero kind number is refused, not just 1; up to the limit
        // KindOf takes such a number as a real.
        if (count > DLL_MAX_TEXT_ARGUMENTS_COUNT && Arg_Round(args, 5 + i) != 0) {
            Error_ShowReport("DLL functions with more than 4 arguments cannot have string arguments", false);
            return;
        }
        kinds[i] = KindOf(args, 5 + i);
    }
    // The script gives the calling type and the result type before the count, while Dll_Define
    // takes the result type last, as a flag for text.
    ReportIfUndefined(result, Dll_Define(Arg_TextOrNull(args, 0), Arg_TextOrNull(args, 1), Arg_Round(args, 2), count,
                                         kinds, Arg_Round(args, 3) == 1));
}

// external_defineN(dll, name, argtype1 .. argtypeN, restype) for N up to 4;
// external_defineN(dll, name, restype) with N real arguments from 5 on.
template <int N>
void ExternalDefineN(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    int32_t kinds[DLL_MAX_ARGUMENTS] = {};
    int result_index = 2;
    // With N = 2 the kinds come from args[2] and args[3] and the result type from args[4], five
    // values in all. With N = 6 no kinds are passed: the zeros in kinds already mean real, and the
    // result type stays at args[2].
    if constexpr (N <= DLL_MAX_TEXT_ARGUMENTS_COUNT) {
        for (int i = 0; i < N; i++) kinds[i] = KindOf(args, 2 + i);
        result_index = 2 + N;
    }
    ReportIfUndefined(result, Dll_Define(Arg_TextOrNull(args, 0), Arg_TextOrNull(args, 1), DLL_CDECL, N, kinds,
                                         Arg_Round(args, result_index) == 1));
}

// The 0 is written first so that a call without an id, or with more than DLL_MAX_ARGUMENTS
// arguments, still answers with a real.
void ExternalCall(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (argc < 1 || argc - 1 > DLL_MAX_ARGUMENTS) return;
    Dll_Call(Arg_Round(args, 0), argc - 1, args + 1, result);
}

// N is fixed by the registered name, so the argument count needs no check here; args + 1 steps
// over the id.
template <int N>
void ExternalCallN(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Dll_Call(Arg_Round(args, 0), N, args + 1, result);
}

void ExternalFree(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    if (const char* path = Arg_TextOrNull(args, 0)) Dll_Free(path);
}

// ---- Debug output, window and priority ----------------------------------------------

void ShowDebugMessage(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // The text is passed as an argument to a fixed format, so percent signs in it print as they
    // are. A value that is not a string, or has no text, prints as "(null)", because %s must not
    // get a null pointer.
    const char* text = Value_IsString(&args[0]) ? args[0].text : nullptr;
    Console_Output->Output("%s\n", text ? text : "(null)");
}

// Registered without the FIXED wrapper, so it checks the count and the kind itself. Only the
// frame-rate bit changes; other display flags keep their state.
void ShowDebugOverlay(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc != 1 || args[0].kind != VALUE_REAL) return;
    if (args[0].real > 0.5) DebugOverlay_Flags |= OVERLAY_FPS_BIT;
    else DebugOverlay_Flags &= ~OVERLAY_FPS_BIT;
}

void WindowHandle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, MiscM_WindowHandle());
}

// A value that is not a string leaves the title alone instead of being converted.
void SetApplicationTitle(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    if (Value_IsString(&args[0])) MiscM_SetWindowTitle(Value_Text(&args[0]));
}

void SetProgramPriority(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    MiscM_SetPriority(Arg_Round(args, 0));
}

// ---- Variables by name --------------------------------------------------------------

constexpr int32_t INDEX_LIMIT = ARRAY_ROW_STRIDE;

// The variable id of the name argument; false for an argument without text
// (no variable is named then, and nothing happens).
bool NamedId(const ScriptValue* args, int32_t* id) {
    // An empty name is turned away here, before Code_VariableId sees it.
    if (!Value_IsString(&args[0]) || !args[0].text || !args[0].text[0]) return false;
    *id = Code_VariableId(args[0].text);
    return true;
}

// The element index of a form: 0 for the plain forms, i or i * 32000 + j for
// the array forms. Indices from 32000 up are refused with a report.
bool ElementIndex(const ScriptValue* args, int dimensions, int32_t* index) {
    // For two dimensions, i = 2 and j = 5 give 2 * 32000 + 5 = 64005. The largest accepted pair,
    // 31999 and 31999, gives 1023999999, which still fits 32 bits.
    if (dimensions == 0) {
        *index = 0;
        return true;
    }
    int64_t i = Arg_Round(args, 1);
    int64_t j = dimensions == 2 ? Arg_Round(args, 2) : 0;
    if (i >= INDEX_LIMIT || j >= INDEX_LIMIT) {
        Error_ShowReport("Array index >= 32000", false);
        return false;
    }
    // Computed in 64 bits because only the upper bounds are checked: a large negative i times
    // 32000 would overflow 32 bits, so the result is clamped at INT32_MIN.
    int64_t combined = dimensions == 2 ? i * INDEX_LIMIT + j : i;
    *index = combined < INT32_MIN ? INT32_MIN : static_cast<int32_t>(combined);
    return true;
}

enum Scope { SCOPE_GLOBAL, SCOPE_LOCAL };

// A local read without an instance returns false and leaves out untouched.
bool Read(Scope scope, CObjectInstance* self, int32_t id, int32_t index, ScriptValue* out) {
    if (scope == SCOPE_GLOBAL) return Variable_GetGlobal(id, index, out);
    return self && Variable_GetOnInstance(self, id, index, out);
}

// Existence is found by really reading element 0 into a scratch value, which must be freed because
// it may hold text or an array. A missing name answers 0.
template <Scope S>
void Exists(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int, ScriptValue* args) {
    int32_t id = 0;
    bool found = false;
    if (NamedId(args, &id)) {
        ScriptValue scratch{};
        found = Read(S, self, id, 0, &scratch);
        Value_Free(&scratch);
    }
    Result_Real(result, found ? 1 : 0);
}

// The variable is read into a zeroed value first, so there is something defined to hand over
// whatever the read finds. With a bad name, a refused index or no instance, result stays as it
// was.
template <Scope S, int Dimensions>
void GetVariable(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int, ScriptValue* args) {
    int32_t id = 0, index = 0;
    if (!NamedId(args, &id) || !ElementIndex(args, Dimensions, &index)) return;
    if (S == SCOPE_LOCAL && !self) return;
    ScriptValue value{};
    Read(S, self, id, index, &value);
    // Releases what result held before it is overwritten. The local value is not freed afterwards,
    // since its contents now belong to result.
    Value_Free(result);
    *result = value;  // the result takes the text or the array over
}

template <Scope S, int Dimensions>
void SetVariable(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, ScriptValue* args) {
    int32_t id = 0, index = 0;
    if (!NamedId(args, &id) || !ElementIndex(args, Dimensions, &index)) return;
    // The new value follows the name and the indices: args[1] for the plain form, args[3] for the
    // two-dimensional one.
    const ScriptValue* value = &args[1 + Dimensions];
    if (S == SCOPE_GLOBAL) Variable_SetGlobal(id, index, value);
    else if (self) Variable_SetOnInstance(self, id, index, value);
}

// ---- Clipboard ----------------------------------------------------------------------

void ClipboardHasText(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, MiscM_ClipboardHasText() ? 1 : 0);
}

void ClipboardGetText(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    // The empty text stands unless a copy is obtained; the copy can still be null after the check
    // above, and when it is not, result takes the block over.
    Result_Text(result, "");
    if (!MiscM_ClipboardHasText()) return;
    if (char* text = MiscM_ClipboardText()) Result_TakeText(result, text);
}

void ClipboardSetText(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // A value that is not a string counts as empty text, so it replaces the clipboard's text with
    // "". Only in the empty case is a result written.
    const char* text = Value_IsString(&args[0]) ? Value_Text(&args[0]) : "";
    MiscM_SetClipboardText(text);
    if (!text[0]) Result_Real(result, 0);
}

// The count is used twice, for the wrapper and for the table, so the two cannot differ. A template
// name with a comma in it needs its own parentheses in the tables below, or the macro would see an
// extra argument.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

// The counts follow the two layouts of ExternalDefineN: N + 3 up to four arguments, then 3. Each
// numbered call takes N + 1, the id included.
const BuiltinRegistration EXTERNAL_BUILTINS[] = {
    {"external_define", ExternalDefine, -1},
    {"external_call", ExternalCall, -1},
    FIXED("external_free", ExternalFree, 1),
    FIXED("external_define0", ExternalDefineN<0>, 3),
    FIXED("external_call0", ExternalCallN<0>, 1),
    FIXED("external_define1", ExternalDefineN<1>, 4),
    FIXED("external_call1", ExternalCallN<1>, 2),
    FIXED("external_define2", ExternalDefineN<2>, 5),
    FIXED("external_call2", ExternalCallN<2>, 3),
    FIXED("external_define3", ExternalDefineN<3>, 6),
    FIXED("external_call3", ExternalCallN<3>, 4),
    FIXED("external_define4", ExternalDefineN<4>, 7),
    FIXED("external_call4", ExternalCallN<4>, 5),
    FIXED("external_define5", ExternalDefineN<5>, 3),
    FIXED("external_call5", ExternalCallN<5>, 6),
    FIXED("external_define6", ExternalDefineN<6>, 3),
    FIXED("external_call6", ExternalCallN<6>, 7),
    FIXED("external_define7", ExternalDefineN<7>, 3),
    FIXED("external_call7", ExternalCallN<7>, 8),
    FIXED("external_define8", ExternalDefineN<8>, 3),
    FIXED("external_call8", ExternalCallN<8>, 9),
};

const BuiltinRegistration MISC_BUILTINS[] = {
    {"window_handle", WindowHandle, 0},
    FIXED("show_debug_message", ShowDebugMessage, 1),
    {"show_debug_overlay", ShowDebugOverlay, 1},
    FIXED("set_program_priority", SetProgramPriority, 1),
    FIXED("set_application_title", SetApplicationTitle, 1),
    FIXED("variable_global_exists", Exists<SCOPE_GLOBAL>, 1),
    FIXED("variable_global_get", (GetVariable<SCOPE_GLOBAL, 0>), 1),
    FIXED("variable_global_array_get", (GetVariable<SCOPE_GLOBAL, 1>), 2),
    FIXED("variable_global_array2_get", (GetVariable<SCOPE_GLOBAL, 2>), 3),
    FIXED("variable_global_set", (SetVariable<SCOPE_GLOBAL, 0>), 2),
    FIXED("variable_global_array_set", (SetVariable<SCOPE_GLOBAL, 1>), 3),
    FIXED("variable_global_array2_set", (SetVariable<SCOPE_GLOBAL, 2>), 4),
    FIXED("variable_local_exists", Exists<SCOPE_LOCAL>, 1),
    FIXED("variable_local_get", (GetVariable<SCOPE_LOCAL, 0>), 1),
    FIXED("variable_local_array_get", (GetVariable<SCOPE_LOCAL, 1>), 2),
    FIXED("variable_local_array2_get", (GetVariable<SCOPE_LOCAL, 2>), 3),
    FIXED("variable_local_set", (SetVariable<SCOPE_LOCAL, 0>), 2),
    FIXED("variable_local_array_set", (SetVariable<SCOPE_LOCAL, 1>), 3),
    FIXED("variable_local_array2_set", (SetVariable<SCOPE_LOCAL, 2>), 4),
    {"clipboard_has_text", ClipboardHasText, 0},
    FIXED("clipboard_set_text", ClipboardSetText, 1),
    {"clipboard_get_text", ClipboardGetText, 0},
};

#undef FIXED

template <size_t N>
void RegisterAll(const BuiltinRegistration (&entries)[N]) {
    Builtin_RegisterAll(entries, static_cast<int>(N));
}

}  // namespace

void Misc_RegisterBuiltins() {
    Event_RegisterBuiltins();
    if (!Option_NoExternals) RegisterAll(EXTERNAL_BUILTINS);
    RegisterAll(MISC_BUILTINS);
    Date_RegisterBuiltins();
}
