// Small text routines shared by every module.
#pragma once

#include <cstdint>

// Joins up to ten texts (null and empty ones skipped) into `destination`, a
// tracked block or null, grown with Memory_Realloc. The destination may also
// be the first text, which appends to it. Answers the joined block, or null
// (leaving the destination as it was) when every text is empty.
char* String_Join(char* destination, const char* t0, const char* t1 = nullptr, const char* t2 = nullptr,
                  const char* t3 = nullptr, const char* t4 = nullptr, const char* t5 = nullptr,
                  const char* t6 = nullptr, const char* t7 = nullptr, const char* t8 = nullptr,
                  const char* t9 = nullptr);

// UTF-8 to a new tracked UTF-16 text and back. Bytes that are not valid
// UTF-8, and unpaired surrogates, become U+FFFD. Null gives null.
char16_t* String_ToWide(const char* text);
char* String_FromWide(const char16_t* text);

// A tracked copy of a text; null gives null.
char* String_Duplicate(const char* text);
