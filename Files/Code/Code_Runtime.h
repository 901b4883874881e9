// Routines that compiled game code calls: with loops, strings, arrays.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CObjectInstance;

// The state of one with loop, kept on the caller's frame.
struct WithIterator {
    CObjectInstance* savedSelf;
    CObjectInstance* savedOther;
    CObjectInstance** list;  // null first; the cursor walks down towards it
    CObjectInstance** cursor;
};

// Starts a with loop over a target: self becomes the first instance to
// visit and other the old self. Answers how many instances the loop visits
// (0 none, -1 for local, global and noone, which are not instances).
int32_t With_Begin(WithIterator* iterator, CObjectInstance** self, CObjectInstance** other, int32_t target);
// Moves self to the next instance; false at the end.
bool With_Next(WithIterator* iterator, CObjectInstance** self);
// Releases the loop and restores self and other; called in every case.
void With_End(WithIterator* iterator, CObjectInstance** self, CObjectInstance** other);

// A tracked copy of a text; the concatenation of two (null counts as absent).
char* String_Concat(const char* a, const char* b);
// The value becomes a new one-row array of the n reals, owned by itself.
void Value_MakeRealArray(ScriptValue* value, int32_t n, ...);
