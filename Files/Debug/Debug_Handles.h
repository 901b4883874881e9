// The numbers by which the debugger link names the runner's objects to the
// debugger: arrays, the game data's string table and its strings (code
// blocks take the interpreter's code handles). Every number is an index into this table of
// one connection, never an address, and whatever the debugger sends back is
// checked against what is alive now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Files/Variable/Value.h"

class CCode;

constexpr uint32_t DEBUG_HANDLE_STRINGS = 0x20000000u;  // the table; string i is + 1 + i
constexpr uint32_t DEBUG_HANDLE_ARRAY_BASE = 0x30000000u;
// Arrays named at once: a table that has reached it starts again from empty
// before the next request. It is never emptied while an answer is written,
// since the answer may be walking an array that only the table holds.
constexpr uint32_t DEBUG_HANDLE_ARRAY_LIMIT = 65536;

class DebugHandles {
public:
    DebugHandles() = default;
    ~DebugHandles() { Clear(); }
    DebugHandles(const DebugHandles&) = delete;
    DebugHandles& operator=(const DebugHandles&) = delete;

    // Called before each request: a table that has reached the limit starts
    // again from empty.
    void BeginRequest();
    // The handle of the array a value holds; the table keeps a reference, so
    // the array stays readable while the debugger may ask for it.
    uint32_t ForArray(const ScriptValue* value);
    // The array of a handle, or null for a number this table never gave.
    const ScriptArray* Array(uint32_t handle) const;

    // The handle of a code object's interpreter code (0 when it has none),
    // from the interpreter's table of code handles: a handle plus a byte
    // offset names one word of the block.
    static uint32_t ForCode(const CCode* code);

    void Clear();

private:
    std::vector<ScriptValue> arrays;
    std::unordered_map<const ScriptArray*, uint32_t> arrayIndex;
};
