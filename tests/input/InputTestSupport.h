// Shared set-up of the input tests: the input, the window state and the
// built-in table as the program starts with them, and calls of built-ins
// by name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Run/Run_Shared.h"
#include "Linux/Graphics_WindowM.h"
#include "Linux/IO_InputM.h"
#include "Platform/MemoryManager.h"

inline ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

inline ScriptValue Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}

// Calls a registered built-in with the given arguments; the result is the
// caller's to free.
inline ScriptValue CallValue(const char* name, std::vector<ScriptValue> arguments) {
    int32_t id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name << " is not registered";
    ScriptValue result{};
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& argument : arguments) pointers.push_back(&argument);
    if (id >= 0)
        Function_CallBuiltin(id, nullptr, nullptr, &result, static_cast<int>(pointers.size()), pointers.data());
    for (ScriptValue& argument : arguments) Value_Free(&argument);
    return result;
}

inline double Call(const char* name, std::initializer_list<double> arguments = {}) {
    std::vector<ScriptValue> values;
    for (double argument : arguments) values.push_back(Real(argument));
    ScriptValue result = CallValue(name, values);
    double real = result.real;
    Value_Free(&result);
    return real;
}

inline std::string CallText(const char* name, std::initializer_list<double> arguments = {}) {
    std::vector<ScriptValue> values;
    for (double argument : arguments) values.push_back(Real(argument));
    ScriptValue result = CallValue(name, values);
    std::string text = Value_IsString(&result) ? Value_Text(&result) : "<not a string>";
    Value_Free(&result);
    return text;
}

// A key message as the window receives it (previous-state bit for repeats
// and key ups, the extended bit on request).
inline void KeyMessage(int32_t key, bool down, bool repeat = false, bool extended = false) {
    int64_t data = 1;
    if (extended) data |= KEY_DATA_EXTENDED;
    if (down && repeat) data |= KEY_DATA_PREVIOUS_DOWN;
    if (!down) data |= KEY_DATA_PREVIOUS_DOWN | KEY_DATA_TRANSITION;
    Window_Proc(down ? WINDOW_MSG_KEYDOWN : WINDOW_MSG_KEYUP, static_cast<uint64_t>(key), data);
}

inline int64_t Point(int32_t x, int32_t y) {
    return static_cast<int64_t>((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16);
}

class InputTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        IO_Shutdown();
        IO_RecordFlag = IO_PlaybackFlag = false;
        BuiltinFunction_Free();
        Window_Reset();
        Error_Reset();
    }

    static void Reset() {
        IO_Shutdown();
        IO_RecordFlag = IO_PlaybackFlag = false;
        InputM_Reset();
        Window_Reset();
        GR_Display = DisplayState{};
        Run_SharedSection[SHARED_FOCUS] = 1;
        IO_Init();
        // The first step of a run starts the incoming copy from the step state.
        IO_StartStep();
        Error_Reset();
    }
};
