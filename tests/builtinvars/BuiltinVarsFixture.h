// The built-in variables on the fixture game: the table filled as at engine
// start, a live room standing for the current room, and reads and writes by
// variable name as compiled code makes them.
#pragma once

#include <string>

#include "Files/Variable/Value.h"
#include "tests/support/GameFixture.h"

constexpr int32_t OBJ_WATCHER = 0;

class BuiltinVars : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads and writes through the variable's id; a failing read or write
    // fails the test unless `expect_ok` is false.
    static double Get(const char* name, CObjectInstance* self = nullptr, int32_t index = ARRAY_WHOLE_VALUE);
    static std::string GetText(const char* name, CObjectInstance* self = nullptr,
                               int32_t index = ARRAY_WHOLE_VALUE);
    static bool Set(const char* name, double value, CObjectInstance* self = nullptr,
                    int32_t index = ARRAY_WHOLE_VALUE);
    static bool SetText(const char* name, const char* text, CObjectInstance* self = nullptr);
    static bool TryGet(const char* name, CObjectInstance* self, int32_t index, ScriptValue* out);
};
