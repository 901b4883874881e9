// Base64 with the standard alphabet (A-Z, a-z, 0-9, '+', '/') and '='
// padding.
#pragma once

#include <cstdint>

// The room an encoding of `count` bytes needs, its terminating zero included:
// 4 characters for every started group of 3 bytes, plus 1.
int64_t Base64_EncodedCapacity(int64_t count);

// Writes the text of `count` bytes into `destination`, which must hold
// Base64_EncodedCapacity(count) bytes; the text is zero-terminated. Nothing is
// written when count < 1.
void Base64_Encode(const void* source, int32_t count, char* destination);

// Decodes `text` into `destination`. Decoding stops at the end of the text,
// at the first '=' and at the first character outside the alphabet (a blank,
// a line end, '-' and '_' stop it as well). A last group of k = 2 or 3
// characters gives k - 1 bytes, the missing bits counting as zeros; a single
// character gives none. At most capacity - 1 bytes are written; the rest are
// dropped. With `terminate` set, a zero byte follows the decoded bytes when
// there is room for it among those capacity - 1. Answers the number of
// decoded bytes written (the terminator not counted).
int32_t Base64_Decode(const char* text, int32_t capacity, void* destination, bool terminate);
