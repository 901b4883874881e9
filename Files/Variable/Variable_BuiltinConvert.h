// What the getters and setters of the built-in variables share: giving a
// number or a text as the read value, and the conversions the setters apply
// to the value written (rounding, rounding through a 32-bit float, flags).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Files/Function/Function_Args.h"
#include "Files/Variable/Value.h"
#include "Platform/MemoryManager.h"

// The read value becomes the real; whatever it held is released first.
inline bool Builtin_GiveReal(ScriptValue* out, double real) {
    Value_Free(out);
    *out = ScriptValue{};
    out->real = real;
    return true;
}

// The read value becomes a copy of the text. A text block it already holds
// is reused when it is large enough; a null text leaves a string without a
// block (which reads as the empty text).
inline bool Builtin_GiveText(ScriptValue* out, const char* text) {
    if (!Value_IsString(out)) {
        Value_Free(out);
        *out = ScriptValue{};
    }
    out->kind = VALUE_STRING;
    out->real = 0;
    if (!text) {
        Memory_Free(out->text);
        out->text = nullptr;
        return true;
    }
    size_t length = std::strlen(text);
    if (!out->text || Memory_Size(out->text) < length + 1) {
        Memory_Free(out->text);
        out->text = static_cast<char*>(MEMORY_ALLOC(length + 1));
    }
    std::memcpy(out->text, text, length + 1);
    return true;
}

// The written value's real narrowed to a 32-bit float the IEEE way: to the
// nearest float, and beyond the float range to an infinity.
inline float Builtin_Float(const ScriptValue* value) { return static_cast<float>(value->real); }

// Rounded to the nearest whole number, halves to even.
inline int32_t Builtin_Round(const ScriptValue* value) { return Arg_Round(value, 0); }

// Rounded after narrowing to a 32-bit float.
inline int32_t Builtin_RoundF(const ScriptValue* value) {
    return Arg_Saturate(std::nearbyint(static_cast<double>(Builtin_Float(value))));
}

// A flag setter: set when the rounded value is above 0.5.
inline bool Builtin_Flag(const ScriptValue* value) { return Builtin_Round(value) > 0.5; }

// A non-zero setter: set when the value rounded through a float is not 0.
inline bool Builtin_NonZero(const ScriptValue* value) { return Builtin_RoundF(value) != 0; }

// An index of an array variable of `count` elements; any other index selects
// element 0.
inline int32_t Builtin_Element(int32_t index, int32_t count) { return index >= 0 && index < count ? index : 0; }
