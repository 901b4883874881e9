// What the six data-structure containers share: their entries are owned
// script values, two reals compare with the containers' own precision, and a
// list entry or map value may own a nested list or map through a mark in its
// kind word.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

// The marks: the entry's real is the index of a list (bit 30) or of a map
// (bit 31) that the entry owns. When both are set the map mark wins.
constexpr uint32_t DS_MARK_LIST = VALUE_FLAG_LIST;
constexpr uint32_t DS_MARK_MAP = VALUE_FLAG_MAP;
constexpr uint32_t DS_MARK_BITS = DS_MARK_LIST | DS_MARK_MAP;

// The precision at start: reals closer than this compare equal.
constexpr double DS_DEFAULT_PRECISION = 0.00000001;

// The current precision (never negative).
double DS_GetPrecision();
// Stores |precision|.
void DS_SetPrecision(double precision);

// Orders two entries: -1, 0 or 1.
// - Two plain reals (kind words exactly 0) are narrowed to single precision,
//   subtracted in single precision; a difference smaller in magnitude than
//   the precision is 0, else its sign decides.
// - Two plain strings (kind words exactly 1) compare byte by byte as unsigned
//   bytes; a null text is the empty text.
// - Anything else: -1 when a is a plain real, else 1 (a real orders before a
//   string or an array; marked entries never equal anything).
int32_t DS_CompareValues(const ScriptValue* a, const ScriptValue* b);

// A marked entry: a real (low 16 bits of the kind word 0) with a mark bit.
inline bool DS_IsMarked(const ScriptValue* entry) {
    return (entry->kind & 0xFFFFu) == 0 && (entry->kind & DS_MARK_BITS) != 0;
}

// Destroys the list or map that a marked entry owns, when its index (the real
// truncated toward zero) is valid in that kind's table, and frees its slot.
// A container that is itself being cleared further up (a cycle of marks) is
// left alone. Unmarked entries do nothing.
void DS_DestroyOwned(const ScriptValue* entry);

// Copies a value with the top byte of its kind word cleared: what a script
// receives from a list or map, and what a copied map or list holds (no marks,
// so the copy owns nothing).
void DS_CopyUnmarked(ScriptValue* destination, const ScriptValue* source);

// Releases an entry and leaves it the real 0 (sixteen zero bytes).
inline void DS_ReleaseEntry(ScriptValue* entry) {
    Value_Free(entry);
    *entry = ScriptValue{};
}

// Grows an entry array to hold `slots` slots; new slots are the real 0.
void DS_GrowEntries(ScriptValue** entries, int32_t slots);
