#include "Files/Support/Support_Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The index of a character in the alphabet, or -1 for any other character.
int AlphabetIndex(unsigned char character) {
    if (character >= 'A' && character <= 'Z') return character - 'A';
    if (character >= 'a' && character <= 'z') return character - 'a' + 26;
    if (character >= '0' && character <= '9') return character - '0' + 52;
    if (character == '+') return 62;
    if (character == '/') return 63;
    return -1;
}

// Writes decoded bytes while fewer than capacity - 1 have gone out.
struct ByteSink {
    uint8_t* destination;
    int64_t limit;
    int32_t written = 0;

    void Put(uint8_t byte) {
        if (written < limit) destination[written++] = byte;
    }
};

}  // namespace

int64_t Base64_EncodedCapacity(int64_t count) {
    if (count < 1) return 1;
    return (count + 2) / 3 * 4 + 1;
}

void Base64_Encode(const void* source, int32_t count, char* destination) {
    if (!source || !destination || count < 1) return;
    const auto* byte = static_cast<const uint8_t*>(source);
    char* out = destination;
    int32_t full = count - count % 3;
    for (int32_t i = 0; i < full; i += 3) {
        uint32_t group = (uint32_t{byte[i]} << 16) | (uint32_t{byte[i + 1]} << 8) | byte[i + 2];
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    int32_t rest = count - full;
    if (rest > 0) {
        uint32_t group = uint32_t{byte[full]} << 16;
        if (rest == 2) group |= uint32_t{byte[full + 1]} << 8;
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = '\0';
}

int32_t Base64_Decode(const char* text, int32_t capacity, void* destination, bool terminate) {
    if (!text || !destination) return 0;
    ByteSink sink{static_cast<uint8_t*>(destination), int64_t{capacity} - 1};
    uint32_t group = 0;
    int taken = 0;  // characters of the group being read
    for (const auto* character = reinterpret_cast<const unsigned char*>(text); *character; ++character) {
        int index = AlphabetIndex(*character);
        if (index < 0) break;  // '=' and every character outside the alphabet end the text
        group = (group << 6) | static_cast<uint32_t>(index);
        if (++taken == 4) {
            sink.Put(static_cast<uint8_t>(group >> 16));
            sink.Put(static_cast<uint8_t>(group >> 8));
            sink.Put(static_cast<uint8_t>(group));
            group = 0;
            taken = 0;
        }
    }
    if (taken > 1) {
        group <<= 6 * (4 - taken);
        sink.Put(static_cast<uint8_t>(group >> 16));
        if (taken == 3) sink.Put(static_cast<uint8_t>(group >> 8));
    }
    if (terminate && sink.written < sink.limit) sink.destination[sink.written] = 0;
    return sink.written;
}
