// CDS_Stack: a stack of owned entries. Entry 0 is the bottom, entry count-1
// the top. A popped slot keeps its value until a later push overwrites it.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Push(const ScriptValue* value);
    // The top entry, now removed; null when empty. The pointer stays valid
    // until the stack changes.
    ScriptValue* Pop();
    ScriptValue* Top();
    // Entry i from the bottom (0), or null outside the stack.
    const ScriptValue* At(int32_t i) const { return i >= 0 && i < count ? &entries[i] : nullptr; }
    int32_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    // Releases every slot; the storage array stays for reuse.
    void Clear();
    // Becomes a copy of the other (its count, capacity and every slot); null
    // clears; the stack itself changes nothing.
    void Assign(const CDS_Stack* other);

    // The text form: a new tracked text owned by the caller.
    char* WriteToString() const;
    // Replaces the content with a text form; false (nothing changed) when the
    // text is not a stack's or announces more than it holds.
    bool ReadFromString(const char* text);

    int32_t Capacity() const { return capacity; }
    // Entry i counted from the bottom (the first pushed); null outside.
    const ScriptValue* Entry(int32_t i) const { return i >= 0 && i < count ? &entries[i] : nullptr; }

private:
    int32_t count = 0;
    int32_t capacity = 0;
    ScriptValue* entries = nullptr;
};
