// How the drawing built-ins read their arguments (each from the real of its
// value): float is the real narrowed to single precision; int rounds the
// real to the nearest whole number, halves to even; int via float narrows
// first and then rounds; bool is true when the narrowed value is 0.5 or
// more, bool strict when the real is above 0.5. Colours are int via float.
#pragma once

#include <cmath>
#include <cstdint>

#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"

inline float DrawArg_Float(const ScriptValue* args, int index) { return static_cast<float>(args[index].real); }
inline int32_t DrawArg_Int(const ScriptValue* args, int index) { return Arg_Round(args, index); }
inline int32_t DrawArg_IntViaFloat(const ScriptValue* args, int index) {
    return Arg_Saturate(std::nearbyint(static_cast<double>(DrawArg_Float(args, index))));
}
inline uint32_t DrawArg_Colour(const ScriptValue* args, int index) {
    return static_cast<uint32_t>(DrawArg_IntViaFloat(args, index));
}
inline bool DrawArg_Bool(const ScriptValue* args, int index) { return DrawArg_Float(args, index) >= 0.5f; }
inline bool DrawArg_BoolStrict(const ScriptValue* args, int index) { return args[index].real > 0.5; }
