// Calling registered built-ins by name, as game code does, and capturing
// the error reports they make.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_Table.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Value.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

// A value that frees itself.
struct Held {
    ScriptValue value{};
    Held() = default;
    Held(double real) { value.real = real; }
    Held(const char* text) {
        value.kind = VALUE_STRING;
        value.text = String_Duplicate(text);
    }
    Held(const Held& other) { Value_Copy(&value, &other.value); }
    Held& operator=(const Held&) = delete;
    ~Held() { Value_Free(&value); }

    bool IsString() const { return value.kind == VALUE_STRING; }
    bool IsNullText() const { return IsString() && value.text == nullptr; }
    std::string Text() const { return Value_Text(&value); }
    double Real() const { return value.real; }
};

// A string value without text.
inline Held NullText() {
    Held held;
    held.value.kind = VALUE_STRING;
    return held;
}

// An array value of one row of reals per list.
inline Held ArrayOf(std::initializer_list<std::vector<double>> rows) {
    Held held;
    held.value.kind = VALUE_ARRAY;
    int32_t row = 0;
    for (const std::vector<double>& items : rows) {
        for (size_t j = 0; j < items.size(); j++) {
            ScriptValue item{};
            item.real = items[j];
            Value_SetElement(&held.value, &item, row * ARRAY_ROW_STRIDE + static_cast<int32_t>(j));
        }
        row++;
    }
    return held;
}

class BuiltinTest : public testing::Test {
protected:
    void SetUp() override {
        BuiltinFunction_Free();
        Math_RegisterBuiltins();
        Error_Reset();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        Value_Epsilon = 0.00001;
    }
    void TearDown() override {
        BuiltinFunction_Free();
        Error_Reset();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        Value_Epsilon = 0.00001;
    }

    // Calls a built-in by name through the table; the console output of any
    // error report is swallowed.
    Held Call(const char* name, std::vector<Held> arguments = {}) {
        int32_t id = BuiltinFunction_Find(name);
        EXPECT_GE(id, 0) << name << " is not registered";
        std::vector<ScriptValue*> pointers;
        for (Held& argument : arguments) pointers.push_back(&argument.value);
        Held result;
        testing::internal::CaptureStdout();
        Function_CallBuiltin(id, nullptr, nullptr, &result.value, static_cast<int>(pointers.size()), pointers.data());
        testing::internal::GetCapturedStdout();
        return result;
    }
    double Real(const char* name, std::vector<Held> arguments = {}) { return Call(name, std::move(arguments)).Real(); }

    // The last error report's text ("" when none was made since the last call).
    std::string TakeError() {
        std::string text = Error_Occurred && Error_Last ? Error_Last : "";
        Error_Reset();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        System_TakeQuit();
        return text;
    }
    bool Reported(const std::string& message) {
        std::string text = TakeError();
        return text.find(message) != std::string::npos;
    }
};
