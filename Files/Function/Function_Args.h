// How built-ins read their arguments and give their results. Numbers are
// read from the real of the argument; indexes, counts and kinds are rounded
// to the nearest whole number with halves to even (or truncated where a
// built-in says so); a flag is true from 0.5 up.
#pragma once

#include <cmath>
#include <cstdint>

#include "Files/Base/String_Main.h"
#include "Files/Variable/Value.h"

// A double as a 32-bit integer without undefined behaviour: NaN gives 0 and
// values beyond the range give its ends.
inline int32_t Arg_Saturate(double real) {
    if (std::isnan(real)) return 0;
    if (real >= 2147483647.0) return 2147483647;
    if (real <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(real);
}

inline double Arg_Real(const ScriptValue* args, int index) { return args[index].real; }
inline int32_t Arg_Round(const ScriptValue* args, int index) { return Arg_Saturate(std::nearbyint(args[index].real)); }
inline int32_t Arg_Trunc(const ScriptValue* args, int index) { return Arg_Saturate(args[index].real); }
inline bool Arg_Flag(const ScriptValue* args, int index) { return args[index].real >= 0.5; }
inline bool Arg_IsString(const ScriptValue* args, int index) { return Value_IsString(&args[index]); }
// The text of a string argument; the empty text for anything else.
inline const char* Arg_Text(const ScriptValue* args, int index) {
    return Value_IsString(&args[index]) ? Value_Text(&args[index]) : "";
}

// Results: the result value arrives free (the real 0).
inline void Result_Real(ScriptValue* result, double real) {
    Value_Free(result);
    *result = ScriptValue{};
    result->real = real;
}
inline void Result_Text(ScriptValue* result, const char* text) {
    Value_Free(result);
    *result = ScriptValue{};
    result->kind = VALUE_STRING;
    result->text = String_Duplicate(text ? text : "");
}
// Takes over a tracked text block as the result.
inline void Result_TakeText(ScriptValue* result, char* text) {
    Value_Free(result);
    *result = ScriptValue{};
    result->kind = VALUE_STRING;
    result->text = text;
}
