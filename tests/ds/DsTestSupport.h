// Small helpers for the data-structure tests: owned values, readable
// descriptions of entries, and a fixture that empties the tables and checks
// that nothing tracked is left behind.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Value.h"
#include "Platform/MemoryManager.h"

// A value the test owns: a real, or a string holding a copy of a text.
class V {
public:
    V(double real) { value.real = real; }
    V(int real) { value.real = real; }
    V(const char* text) {
        value.kind = VALUE_STRING;
        value.text = String_Duplicate(text);
    }
    explicit V(const ScriptValue* source) { Value_Copy(&value, source); }
    static V Marked(double index, uint32_t mark) {
        V v(index);
        v.value.kind = mark;
        return v;
    }
    V(V&& other) noexcept : value(other.value) { other.value = ScriptValue{}; }
    V(const V&) = delete;
    V& operator=(const V&) = delete;
    ~V() { Value_Free(&value); }
    operator const ScriptValue*() const { return &value; }
    ScriptValue* get() { return &value; }

    ScriptValue value{};
};

// "3", "-0", "'ab'", "list:2", "map:1", "kind:0x..." for anything else.
inline std::string Describe(const ScriptValue* v) {
    if (!v) return "null";
    char buffer[64];
    if (v->kind == VALUE_REAL) {
        std::snprintf(buffer, sizeof buffer, "%.15g", v->real);
        if (std::strtod(buffer, nullptr) != v->real) std::snprintf(buffer, sizeof buffer, "%.17g", v->real);
        if (v->real == 0 && std::signbit(v->real)) return "-0";
        return buffer;
    }
    if (v->kind == VALUE_STRING) return "'" + std::string(Value_Text(v)) + "'";
    if (DS_IsMarked(v)) {
        std::snprintf(buffer, sizeof buffer, "%s:%.15g", (v->kind & DS_MARK_MAP) ? "map" : "list", v->real);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "kind:0x%08x", v->kind);
    return buffer;
}

class DsTest : public testing::Test {
protected:
    void SetUp() override {
        DS_FreeAll();
        DS_SetPrecision(DS_DEFAULT_PRECISION);
        Error_Reset();
        blocks = Memory_BlockCount();
    }
    void TearDown() override {
        DS_FreeAll();
        DS_SetPrecision(DS_DEFAULT_PRECISION);
        Error_Reset();
        EXPECT_EQ(Memory_BlockCount(), blocks) << "tracked blocks left behind";
    }

    uint64_t blocks = 0;
};
