// The UTF-8 routines of the maths module.
#include <cstring>
#include <string>

#include "Files/Base/String_Main.h"
#include "Files/Function/Function_String.h"
#include "Platform/MemoryManager.h"

namespace {

// The low six bits of a continuation byte, or 0 at the end of the text
// (which is then not consumed).
uint32_t Continuation(const unsigned char** at) {
    unsigned char byte = **at;
    // Leaving the NUL unread keeps the caller's cursor on it, so a loop that tests *text, as in
    // Utf8_Length, still stops at the end of a text cut short in mid-sequence.
    if (byte == 0) return 0;
    (*at)++;
    return byte & 0x3Fu;
}

// Copies the bytes and the terminator into a tracked block that the caller then owns. An empty
// string gives a one-byte block holding just the NUL, not null.
char* TrackedCopy(const std::string& text) {
    char* block = static_cast<char*>(MEMORY_ALLOC(text.size() + 1));
    std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

// The first occurrence of `sought` in `text` at a character boundary, and
// its character index; null when there is none.
const char* Find(const char* sought, const char* text, int32_t* index) {
    // An empty sought text has to be refused here: comparing 0 characters counts as equal, so it
    // would match at once, and String_Replace would then skip 0 characters and loop for ever.
    if (!sought || !sought[0] || !text || !text[0]) return nullptr;
    int32_t sought_length = Utf8_Length(sought);
    int32_t position = 0;
    for (const char* at = text; *at; position++) {
        if (Utf8_CompareN(at, sought, sought_length) == 0) {
            if (index) *index = position;
            return at;
        }
        // Stepping by whole characters keeps `position` a character index and stops a match from
        // starting inside a sequence. With "a" sought in "éa", the match lies at byte 2 but the
        // index is 1.
        Utf8_Decode(&at);
    }
    return nullptr;
}

// Appends up to two texts to a tracked text (or null); appending only empty
// texts leaves it as it was.
void Append(char** result, const char* a, const char* b = nullptr) {
    if (char* joined = String_Join(*result, *result, a, b)) *result = joined;
}

}  // namespace

uint16_t Utf8_Decode(const char** cursor) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(*cursor);
    uint32_t lead = *at;
    if (lead == 0) return 0;
    at++;
    uint32_t code;
    if (lead < 0x80) {
        code = lead;
    } else if ((lead & 0x20) == 0) {
        // For the bytes C3 A9 the lead gives 3 << 6 = 0xC0 and the continuation adds 0x29, which
        // makes 0xE9.
        code = (lead & 0x1Fu) << 6;
        code += Continuation(&at);
    } else {
        // The lead's marker bits are left in and fall away in the 16-bit mask below. E2 82 AC
        // gives 0xE2000 + 0x80 + 0x2C = 0xE20AC, masked to 0x20AC.
        code = lead << 12;
        code += Continuation(&at) << 6;
        code += Continuation(&at);
    }
    *cursor = reinterpret_cast<const char*>(at);
    return static_cast<uint16_t>(code & 0xFFFFu);
}

// Writes no terminator and checks no space, so the caller must have room for three bytes. The
// ranges mirror Utf8_Decode: 0xE9 comes out as C3 A9.
void Utf8_Encode(char** cursor, uint16_t code) {
    unsigned char* at = reinterpret_cast<unsigned char*>(*cursor);
    if (code < 0x80) {
        *at++ = static_cast<unsigned char>(code);
    } else if (code < 0x800) {
        *at++ = static_cast<unsigned char>(0xC0 + (code >> 6));
        *at++ = static_cast<unsigned char>(0x80 + (code & 0x3F));
    } else {
        *at++ = static_cast<unsigned char>(0xE0 + (code >> 12));
        *at++ = static_cast<unsigned char>(0x80 + ((code >> 6) & 0x3F));
        *at++ = static_cast<unsigned char>(0x80 + (code & 0x3F));
    }
    *cursor = reinterpret_cast<char*>(at);
}

int32_t Utf8_Length(const char* text) {
    if (!text) return 0;
    int32_t count = 0;
    while (*text) {
        Utf8_Decode(&text);
        count++;
    }
    return count;
}

// The answer points into `text` and is not a copy, so it lives no longer than that block. A count
// of zero or less gives the start, and null gives null.
const char* Utf8_Skip(const char* text, int32_t count) {
    if (!text) return text;
    while (count-- > 0 && *text) Utf8_Decode(&text);
    return text;
}

int32_t Utf8_CompareN(const char* a, const char* b, int32_t n) {
    if (!a) a = "";
    if (!b) b = "";
    for (int32_t i = 0; i < n; i++) {
        int32_t ca = Utf8_Decode(&a);
        int32_t cb = Utf8_Decode(&b);
        // Both codes fit 16 bits, so the difference cannot overflow. An ended text supplies 0:
        // "ab" against "abc" gives 0 - 99 = -99.
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
    return 0;
}

char* Utf8_StripNonAscii(const char* text) {
    if (!text || !text[0]) return nullptr;
    std::string kept;
    while (*text) {
        uint16_t code = Utf8_Decode(&text);
        // An overlong sequence such as C0 80 decodes to 0; dropping it keeps a NUL out of the
        // middle of the result.
        if (code != 0 && code < 128) kept += static_cast<char>(code);
    }
    return TrackedCopy(kept);
}

int32_t String_Pos(const char* sought, const char* text) {
    int32_t index = -1;
    return Find(sought, text, &index) ? index : -1;
}

void Utf8_DeleteChars(char** text, int32_t p, int32_t n) {
    if (!text || !*text) return;
    int32_t length = Utf8_Length(*text);
    if (p < 1 || p > length) return;
    // With length 5, p = 4 and n = 10, two characters remain from p, so 2 are removed. A negative
    // n becomes `removed` and ends the call below.
    int64_t removed = static_cast<int64_t>(length) - p + 1;
    if (n < removed) removed = n;
    if (removed <= 0) return;
    char* from = const_cast<char*>(Utf8_Skip(*text, p - 1));
    const char* to = Utf8_Skip(from, static_cast<int32_t>(removed));
    // The ranges overlap, which memmove allows and memcpy does not. The extra byte carries the
    // terminator along; the block keeps its size.
    std::memmove(from, to, std::strlen(to) + 1);
}

void Utf8_Substring(char** result, const char* text, int32_t s, int32_t n) {
    std::string part;
    if (text && s >= 0) {
        const char* at = Utf8_Skip(text, s);
        char bytes[3];
        for (int32_t i = 0; i < n && *at; i++) {
            char* end = bytes;
            Utf8_Encode(&end, Utf8_Decode(&at));
            part.append(bytes, static_cast<size_t>(end - bytes));
        }
    }
    // The old text is freed after `part` is complete, so `text` may be the very block *result
    // points to.
    Memory_Free(*result);
    *result = TrackedCopy(part);
}

void String_Replace(char** result, const char* text, const char* sought, const char* replacement, bool all) {
    if (!text) return;
    int32_t sought_length = Utf8_Length(sought);
    const char* rest = text;
    for (;;) {
        const char* found = Find(sought, rest, nullptr);
        if (!found) {
            Append(result, rest);
            return;
        }
        std::string before(rest, static_cast<size_t>(found - rest));
        Append(result, before.c_str(), replacement);
        // Searching resumes behind the match, so occurrences do not overlap: replacing every "aa"
        // in "aaa" with "b" gives "ba".
        rest = Utf8_Skip(found, sought_length);
        if (!all) {
            Append(result, rest);
            return;
        }
    }
}
