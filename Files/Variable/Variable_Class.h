// CVariableList: the dynamic variables of an instance or of the global scope,
// a small hash of script values keyed by variable id (64 buckets, id mod 64).
// Entries are never returned to the heap: a cleared list feeds one free pool
// shared by every list, so refilling lists allocates nothing once it is warm.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class IBuffer;
class tagIConsole;

struct VariableEntry {
    VariableEntry* nextInBucket;
    VariableEntry* nextInList;  // also the link of the shared free pool
    ScriptValue value;
    int32_t id;
};

class CVariableList {
public:
    static constexpr int32_t BUCKETS = 64;

    CVariableList() = default;
    virtual ~CVariableList();
    CVariableList(const CVariableList&) = delete;
    CVariableList& operator=(const CVariableList&) = delete;

    // Reads the variable (or one element). A variable never set reads as the
    // real 0 (true), or, when the game makes that an error, as 12345678.9
    // (false).
    bool Get(int32_t id, int32_t array_index, ScriptValue* out);
    void Set(int32_t id, int32_t array_index, const ScriptValue* value);
    void Ensure(int32_t id);
    void Clear();
    void CopyFrom(const CVariableList* other);
    void Save(IBuffer* buffer) const;
    // Answers false when the buffer ends early; what was read stays.
    bool Load(IBuffer* buffer);
    void Print(tagIConsole* console) const;

    // The entry of an id, or null.
    VariableEntry* Find(int32_t id) const;

    VariableEntry* buckets[BUCKETS] = {};
    VariableEntry* all = nullptr;  // newest first
    int32_t count = 0;

private:
    VariableEntry* AddEntry(int32_t id);
};

// Prints a value as the variable dumps show it: 3, 2.500000, "ab", { { 1 ,2 },  }.
void Value_Print(tagIConsole* console, const ScriptValue* value);
