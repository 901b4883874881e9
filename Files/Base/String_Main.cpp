/*
 * Joins, copies and converts zero-terminated texts, handing each result over as a block from the
 * memory manager that the caller owns. The two conversions go one code point at a time, through a
 * decoder or an encoder, and gather their output in a standard string, so a tracked block is taken
 * only once the final length is known. Nothing is remembered between calls.
 */
#include "Files/Base/String_Main.h"

#include <cstring>
#include <string>

#include "Platform/MemoryManager.h"

char* String_Join(char* destination, const char* t0, const char* t1, const char* t2, const char* t3,
                  const char* t4, const char* t5, const char* t6, const char* t7, const char* t8,
                  const char* t9) {
    const char* texts[10] = {t0, t1, t2, t3, t4, t5, t6, t7, t8, t9};
    size_t lengths[10] = {};
    size_t total = 0;
    bool any = false;
    for (int i = 0; i < 10; i++) {
        // Lengths are measured before the resize, because the first text may be the destination
        // itself and its old address may no longer hold after it.
        if (texts[i] && texts[i][0]) {
            lengths[i] = std::strlen(texts[i]);
            total += lengths[i];
            any = true;
        }
    }
    if (!any) return nullptr;
    // The destination can only stand first; once resized it moves.
    bool appending = texts[0] == destination && destination;
    // The terminator is the extra byte. Only the first text may be the destination: another one
    // pointing into it would be read after the block had moved.
    char* block = static_cast<char*>(MEMORY_REALLOC(destination, total + 1));
    size_t at = 0;
    for (int i = 0; i < 10; i++) {
        if (!lengths[i]) continue;
        // When appending, the resize has already kept the first text at the front, so only the
        // offset moves on: "ab" plus "cd" resizes to 5 bytes and copies "cd" to offset 2.
        if (!(i == 0 && appending)) std::memmove(block + at, texts[i], lengths[i]);
        at += lengths[i];
    }
    block[at] = '\0';
    return block;
}

namespace {

// One code point from UTF-8, advancing `at`; U+FFFD for a malformed sequence.
char32_t DecodeUtf8(const unsigned char* text, size_t length, size_t* at) {
    unsigned char lead = text[*at];
    if (lead < 0x80) {
        (*at)++;
        return lead;
    }
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || *at + extra >= length) {
        (*at)++;
        return 0xFFFD;
    }
    // The shift leaves the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; i++) {
        unsigned char next = text[*at + i];
        // A broken sequence uses up only its lead byte, so the byte that broke it is decoded
        // afresh and a plain letter there survives.
        if ((next & 0xC0) != 0x80) {
            (*at)++;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    // The minimum refuses overlong forms: E0 80 80 would decode to 0, below the 0x800 that three
    // bytes start at.
    if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        (*at)++;
        return 0xFFFD;
    }
    *at += extra + 1;
    return code;
}

void EncodeUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

char16_t* String_ToWide(const char* text) {
    if (!text) return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    std::u16string wide;
    for (size_t at = 0; at < length;) {
        char32_t code = DecodeUtf8(bytes, length, &at);
        if (code >= 0x10000) {
            code -= 0x10000;
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            wide += static_cast<char16_t>(0xD800 + (code >> 10));
            wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            wide += static_cast<char16_t>(code);
        }
    }
    auto* block = static_cast<char16_t*>(MEMORY_ALLOC((wide.size() + 1) * sizeof(char16_t)));
    std::memcpy(block, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    return block;
}

char* String_FromWide(const char16_t* text) {
    if (!text) return nullptr;
    std::string out;
    for (const char16_t* c = text; *c; c++) {
        char32_t code = *c;
        // Looking one unit ahead stays inside the text, since the current unit is not the
        // terminator.
        if (code >= 0xD800 && code <= 0xDBFF && c[1] >= 0xDC00 && c[1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (c[1] - 0xDC00);
            c++;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        EncodeUtf8(code, out);
    }
    return String_Duplicate(out.c_str());
}

char* String_Duplicate(const char* text) {
    if (!text) return nullptr;
    size_t size = std::strlen(text) + 1;
    char* block = static_cast<char*>(MEMORY_ALLOC_RAW(size));
    std::memcpy(block, text, size);
    return block;
}
