// CDS_List: an ordered list of owned entries, positions 0..count-1. An entry
// may carry a mark (Support_Data_Structures.h) by which it owns a nested list
// or map; clearing or destroying the list destroys what its marked entries
// own.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CDS_List {
public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    // Appends a copy.
    void Add(const ScriptValue* value);
    // Inserts a copy at 0 <= position <= count (count appends); other
    // positions do nothing.
    void Insert(int32_t position, const ScriptValue* value);
    // The entry at 0 <= position < count takes a copy; elsewhere nothing.
    void Replace(int32_t position, const ScriptValue* value);
    void Delete(int32_t position);
    // The first position whose entry compares equal (DS_CompareValues), or -1.
    int32_t FindIndex(const ScriptValue* value) const;
    // The entry at a position, or null outside 0..count-1.
    ScriptValue* Get(int32_t position);
    // Insertion sort: ascending keeps equal entries in their order,
    // descending reverses them.
    void Sort(bool ascending);
    // count x 8 swaps of two entries drawn at random.
    void Shuffle();
    int32_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    // Destroys what the marked entries own, then releases every entry. A
    // container reached again through a cycle of marks while it is being
    // cleared is left alone.
    void Clear();
    // Becomes a copy of the other's entries without their marks, so the two
    // lists never own one nested container; null clears; the list itself
    // changes nothing. Nested containers that this list's own marked entries
    // owned are not destroyed.
    void Assign(const CDS_List* other);

    char* WriteToString() const;
    bool ReadFromString(const char* text);

    int32_t Capacity() const { return capacity; }
    bool IsClearing() const { return clearing; }

private:
    void ReleaseAll();

    int32_t count = 0;
    int32_t capacity = 0;
    ScriptValue* entries = nullptr;
    bool clearing = false;
};
