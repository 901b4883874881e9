// CDS_Priority: a priority queue of (value, priority) pairs kept in the
// order of adding, except that removing a pair moves the last pair into its
// place. Every search is a linear scan; among equal priorities the first in
// storage order wins.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Add(const ScriptValue* value, const ScriptValue* priority);
    // The first pair whose value compares equal takes a copy of the priority.
    void ChangePriority(const ScriptValue* value, const ScriptValue* priority);
    // The priority of the first equal value, or null.
    ScriptValue* FindPriority(const ScriptValue* value);
    void DeleteValue(const ScriptValue* value);
    // Remove the pair of the lowest (highest) priority; `out` receives its
    // value, the real 0 when the queue is empty. `out` is overwritten as a
    // free value.
    void DeleteMin(ScriptValue* out);
    void DeleteMax(ScriptValue* out);
    // The value of the lowest (highest) priority, or null when empty.
    ScriptValue* FindMin();
    ScriptValue* FindMax();
    int32_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    // Releases every pair and frees both arrays.
    void Clear();
    void Assign(const CDS_Priority* other);

    char* WriteToString() const;
    bool ReadFromString(const char* text);

    // Storage position i, for inspection: value and priority, or null.
    const ScriptValue* ValueAt(int32_t i) const { return i >= 0 && i < count ? &values[i] : nullptr; }
    const ScriptValue* PriorityAt(int32_t i) const { return i >= 0 && i < count ? &priorities[i] : nullptr; }

private:
    // Position of the lowest (sign -1) or highest (sign 1) priority; -1 when empty.
    int32_t FindBest(int32_t sign) const;
    int32_t FindValue(const ScriptValue* value) const;
    // Releases the pair at a position and moves the last pair there.
    void RemoveAt(int32_t position);

    int32_t count = 0;
    int32_t valueCapacity = 0;
    ScriptValue* values = nullptr;
    int32_t priorityCapacity = 0;
    ScriptValue* priorities = nullptr;
};
