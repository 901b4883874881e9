// Helpers shared by the maths and string built-ins.
#pragma once

#include <cmath>
#include <cstdint>

#include "Files/Function/Function_Table.h"
#include "Files/Variable/Value.h"

// A built-in of a fixed argument count called with fewer arguments (game
// code calls built-ins by name with whatever it passes) reads the missing
// ones as the real 0 instead of reading past the argument block. The
// built-in still sees the count it was given.
template <BuiltinFunction F, int N>
void Builtin_Padded(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                    ScriptValue* args) {
    if (argc >= N) {
        F(result, self, other, argc, args);
        return;
    }
    ScriptValue padded[N] = {};
    for (int i = 0; i < argc; i++) padded[i] = args[i];  // borrowed for the call
    F(result, self, other, argc, padded);
}

struct BuiltinRegistration {
    const char* name;
    BuiltinFunction function;
    int32_t argumentCount;
};

inline void Builtin_RegisterAll(const BuiltinRegistration* entries, int count) {
    for (int i = 0; i < count; i++) BuiltinFunction_Add(entries[i].name, entries[i].function, entries[i].argumentCount);
}

// A double truncated toward zero to 64 bits without undefined behaviour: NaN
// gives 0 and values beyond the range give its ends.
inline int64_t Math_Trunc64(double real) {
    if (std::isnan(real)) return 0;
    if (real >= 9223372036854775807.0) return INT64_MAX;
    if (real <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(real);
}

// The text a built-in argument holds: null for a real or an array (neither
// holds a text) and for a string without text.
inline const char* Arg_TextOrNull(const ScriptValue* args, int index) {
    return Value_IsString(&args[index]) ? args[index].text : nullptr;
}

// A string result that holds no text (it reads as the empty text).
inline void Result_NullText(ScriptValue* result) {
    Value_Free(result);
    *result = ScriptValue{};
    result->kind = VALUE_STRING;
}
