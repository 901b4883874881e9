// The text forms of the data structures. Stacks, queues, lists, priority
// queues and grids are written as the upper-case hexadecimal spelling of a
// little-endian byte stream: a type word (101, 201, 301, 501, 601), the
// header words of the kind, then values. Maps have a form of their own (see
// CDS_Map::WriteToString). A text whose type word does not match, or which
// announces more than it holds, is refused and changes nothing.
#pragma once

#include <cstdint>

#include "Files/Support/Support_Stream.h"
#include "Files/Variable/Value.h"

constexpr uint32_t DS_TYPE_WORD_STACK = 101;
constexpr uint32_t DS_TYPE_WORD_QUEUE = 201;
constexpr uint32_t DS_TYPE_WORD_LIST = 301;
constexpr uint32_t DS_TYPE_WORD_PRIORITY = 501;
constexpr uint32_t DS_TYPE_WORD_GRID = 601;

// Arrays nest at most this deep in a text form.
constexpr int32_t DS_TEXT_MAX_ARRAY_DEPTH = 64;

// One value: its whole kind word, then a real (kind 0), a length-prefixed
// text (kind 1), or the rows of an array (kind 2: the row count, then per
// row its length and its values); any other kind word (a marked entry)
// writes nothing more.
void DS_WriteValue(CStream* stream, const ScriptValue* value);

// Releases the entry and reads one value into it. Words, reals and texts
// beyond the end read as 0, 0 and the empty text. A kind word carrying a mark
// or other flags reads as the real 0 (a string's flags aside, the empty text):
// the number it named is not in the text. Answers false, the entry holding
// what was read so far, when a length or count announces more than the
// stream holds or arrays nest deeper than DS_TEXT_MAX_ARRAY_DEPTH.
bool DS_ReadValue(ScriptValue* entry, CStream* stream);

// n values read into a new zero-filled array of n entries (null for n = 0).
// False, with nothing left allocated, when the stream cannot hold n values
// or one of them is refused.
bool DS_ReadValues(CStream* stream, uint32_t n, ScriptValue** values);

// True when `count` items of at least `bytes_each` bytes fit in what is left
// of the stream (and the count is a non-negative 32-bit number).
bool DS_CountFits(const CStream* stream, uint64_t count, uint64_t bytes_each = 4);

// Frees n values and their array.
void DS_FreeValues(ScriptValue* values, uint32_t n);
