/*
 * Builds real and string values for the tests and renders a value as std::string; the caller
 * releases a MakeString result with Value_Free.
 */
#pragma once
#include <string>

#include "Files/Variable/Value.h"
#include "Platform/MemoryManager.h"
#include "Files/Base/String_Main.h"

inline ScriptValue MakeReal(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

inline ScriptValue MakeString(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}

inline std::string TextOf(const ScriptValue& value) {
    GrowingText text{nullptr, 0, 0};
    Value_AppendText(&text, &value);
    /* base stays null when nothing was appended. */
    std::string result = text.base ? text.base : "";
    Memory_Free(text.base);
    return result;
}
