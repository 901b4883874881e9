/*
 * Lets tests call a script built-in by name and receive its result as a raw value, a double or a
 * std::string, with the last error text readable afterwards.
 */
#include "tests/misc/BuiltinCall.h"

#include <gtest/gtest.h>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"

// Once the built-in has run, the arguments are freed here, so callers must not use their texts or
// arrays again. The result passes to the caller, who must free it, as CallReal and CallText do
// after copying out its content.
ScriptValue CallBuiltin(const char* name, std::vector<ScriptValue> args, CObjectInstance* self) {
    int32_t id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name;
    ScriptValue result{};
    if (id < 0) return result;
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& v : args) pointers.push_back(&v);
    Function_CallBuiltin(id, self, self, &result, static_cast<int>(args.size()), pointers.data());
    for (ScriptValue& v : args) Value_Free(&v);
    return result;
}

double CallReal(const char* name, std::vector<ScriptValue> args, CObjectInstance* self) {
    ScriptValue result = CallBuiltin(name, std::move(args), self);
    EXPECT_TRUE(Value_IsReal(&result)) << name;
    double real = result.real;
    Value_Free(&result);
    return real;
}

std::string CallText(const char* name, std::vector<ScriptValue> args, CObjectInstance* self) {
    ScriptValue result = CallBuiltin(name, std::move(args), self);
    EXPECT_TRUE(Value_IsString(&result)) << name;
    std::string text = Value_IsString(&result) ? Value_Text(&result) : "";
    Value_Free(&result);
    return text;
}

std::string LastError() { return Error_Last ? Error_Last : ""; }
