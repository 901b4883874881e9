// UTF-8 text as the runner reads and writes it, and the string built-ins.
//
// Characters are 16-bit codes. A byte below 0x80 is a character; a byte of
// 0x80 or above with bit 0x20 clear starts a two-byte character; any other
// byte of 0x80 or above starts a three-byte one (kept to 16 bits).
// Continuation bytes are not tested, but the terminating NUL is never read
// as one: a sequence cut short by the end of the text ends there. Positions
// that scripts see count characters from 1.
#pragma once

#include <cstdint>

// The character at the cursor; the cursor moves past it (never past the
// terminator).
uint16_t Utf8_Decode(const char** cursor);
// Writes the 1 to 3 bytes of a code; the cursor moves past them.
void Utf8_Encode(char** cursor, uint16_t code);
// The number of characters; 0 for null or the empty text.
int32_t Utf8_Length(const char* text);
// The text after its first `count` characters (its end when shorter).
const char* Utf8_Skip(const char* text, int32_t count);
// 0 when the first n characters of a and b are equal, else a's character
// minus b's at the first difference; the end of a text counts as 0.
int32_t Utf8_CompareN(const char* a, const char* b, int32_t n);
// A new tracked text of the characters below 128; null for null or empty.
char* Utf8_StripNonAscii(const char* text);
// The 0-based character index of the first occurrence of `sought` in
// `text`; -1 when there is none or either is null or empty.
int32_t String_Pos(const char* sought, const char* text);
// Removes min(n, length - p + 1) characters from 1-based position p in
// place; nothing when p is below 1 or beyond the length.
void Utf8_DeleteChars(char** text, int32_t p, int32_t n);
// *result becomes a new tracked text of min(n, length - s) characters from
// 0-based s (empty when s is beyond the length); the old text is freed.
void Utf8_Substring(char** result, const char* text, int32_t s, int32_t n);
// Appends to *result (a tracked text or null) the text with the first (or
// every) occurrence of `sought` replaced. Replacements are not searched
// again. A null text leaves the result untouched; a null or empty sought
// text replaces nothing.
void String_Replace(char** result, const char* text, const char* sought, const char* replacement, bool all);

// Registers the 24 string built-ins, in their order (the second half of
// Math_RegisterBuiltins).
void MathString_RegisterBuiltins();
