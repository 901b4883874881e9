/*
 * Rewrites text in place: one routine converts line-break marks, the other stores a trimmed copy
 * in an owned field.
 */
#include "Files/Run/Run_Text.h"

#include <cstring>

#include "Platform/MemoryManager.h"

int32_t Text_ConvertLineBreaks(char* text) {
    if (!text) return 0;
    int32_t characters = 0;
    char* out = text;
    for (const char* in = text; *in;) {
        unsigned char c = static_cast<unsigned char>(*in);
        // A backslash is special only right before '#'. The text a\#b#c becomes a, #, b, 13, c and
        // answers 5. Output never outgrows input, so writing cannot overtake reading.
        if (c == '\\' && in[1] == '#') {
            *out++ = '#';
            in += 2;
        } else if (c == '#') {
            *out++ = 13;
            in++;
        } else {
            // A whole UTF-8 character: the lead byte and its continuation bytes.
            *out++ = *in++;
            while ((static_cast<unsigned char>(*in) & 0xC0) == 0x80) *out++ = *in++;
        }
        characters++;
    }
    *out = 0;
    return characters;
}

void String_Assign(char** field, const char* text) {
    if (!text) {
        Memory_Free(*field);
        *field = nullptr;
        return;
    }
    // The unsigned casts keep UTF-8 bytes of 128 and above from counting as blanks where char is
    // signed.
    const char* start = text;
    while (*start && static_cast<unsigned char>(*start) < 33) start++;
    const char* end = start + std::strlen(start);
    while (end > start && static_cast<unsigned char>(end[-1]) < 33) end--;
    size_t length = static_cast<size_t>(end - start);
    if (Memory_Size(*field) < length + 1) {
        char* block = static_cast<char*>(MEMORY_ALLOC(length + 1));
        std::memcpy(block, start, length);  // the text may lie in the old block
        Memory_Free(*field);
        *field = block;
    } else {
        // The text may lie inside this very block, for instance when a field is trimmed into
        // itself, so the ranges can overlap.
        std::memmove(*field, start, length);
    }
    (*field)[length] = 0;
}
