// The numbers by which the debugger link names the runner's objects to the
// debugger: arrays, the interpreter code of code objects, the game data's
// string table and its strings. Every number is an index into this table of
// one connection, never an address, and whatever the debugger sends back is
// checked against what is alive now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Files/Variable/Value.h"

class CCode;
class VMBuffer;

constexpr uint32_t DEBUG_HANDLE_CODE_BASE = 0x10000000u;
constexpr uint32_t DEBUG_HANDLE_CODE_END = 0x20000000u;
constexpr uint32_t DEBUG_HANDLE_STRINGS = 0x20000000u;  // the table; string i is + 1 + i
constexpr uint32_t DEBUG_HANDLE_ARRAY_BASE = 0x30000000u;
// Arrays named at once; a full table starts again from empty.
constexpr uint32_t DEBUG_HANDLE_ARRAY_LIMIT = 65536;

class DebugHandles {
public:
    DebugHandles() = default;
    ~DebugHandles() { Clear(); }
    DebugHandles(const DebugHandles&) = delete;
    DebugHandles& operator=(const DebugHandles&) = delete;

    // The handle of the array a value holds; the table keeps a reference, so
    // the array stays readable while the debugger may ask for it.
    uint32_t ForArray(const ScriptValue* value);
    // The array of a handle, or null for a number this table never gave.
    const ScriptArray* Array(uint32_t handle) const;

    // The handle of a code object's interpreter code (0 when it has none):
    // the first of a range of numbers as long as the code, so that a handle
    // plus a byte offset names one word of it.
    uint32_t ForCode(const CCode* code);
    // The live code object and byte offset that an address names: it must
    // lie on an instruction word (not an operand) of the interpreter code of
    // a code object that still exists. False otherwise.
    bool ResolveCodeAddress(uint32_t address, CCode** code, uint32_t* offset) const;

    void Clear();

private:
    struct CodeRange {
        const CCode* code;
        const VMBuffer* vm;
        uint32_t base;
        uint32_t size;
    };
    std::vector<CodeRange> codes;  // ascending bases
    std::unordered_map<const VMBuffer*, size_t> codeIndex;
    uint32_t nextCodeBase = DEBUG_HANDLE_CODE_BASE;
    std::vector<ScriptValue> arrays;
    std::unordered_map<const ScriptArray*, uint32_t> arrayIndex;
};

// Whether a byte offset is the start of an instruction of the code words.
bool Debug_IsInstructionStart(const uint32_t* words, uint32_t size, uint32_t offset);
