// The record encodings of the debugger link, all little-endian: words,
// floats, reals, debug strings (a word with the length including the NUL,
// then the bytes and the NUL), byte blocks (a word n, n bytes, zeros up to a
// multiple of 4) and values (the kind word, then a real, a debug string or a
// handle). Section tags are words that spell the tag from the most
// significant byte down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptValue;
class DebugHandles;

constexpr uint32_t DEBUG_TAG_VERSION = 0x5645525Fu;  // VER_
constexpr uint32_t DEBUG_TAG_CODE = 0x434F4445u;     // CODE
constexpr uint32_t DEBUG_TAG_OBJECTS = 0x4F424A5Fu;  // OBJ_
constexpr uint32_t DEBUG_TAG_SCRIPTS = 0x53435254u;  // SCRT
constexpr uint32_t DEBUG_TAG_NAMES = 0x46554E43u;    // FUNC
constexpr uint32_t DEBUG_NONE_WORD = 0xFFFFFFFFu;

// An answer being written: bytes with a position that may move back to fill
// in a count or a length written earlier.
class DebugWriter {
public:
    void Word(uint32_t word);
    void Float(double value);
    void Real(double value);
    void String(const char* text);  // null travels as the empty text
    void Bytes(const void* bytes, uint32_t count);
    // A word to be filled in later; answers where it stands.
    size_t Placeholder();
    void Patch(size_t at, uint32_t word);

    size_t Size() const { return bytes.size(); }
    const uint8_t* Data() const { return bytes.data(); }
    void Clear() { bytes.clear(); }
    std::vector<uint8_t> bytes;
};

// Reads words and debug strings from a request without ever passing its end.
class DebugReader {
public:
    DebugReader(const uint8_t* bytes, size_t count) : bytes(bytes), count(count) {}
    bool Word(uint32_t* out);
    // A debug string: a word n, then n bytes; the text ends at the first NUL
    // or after the n bytes. False when the request ends before them.
    bool String(std::string* out);
    size_t Position() const { return position; }
    size_t Left() const { return count - position; }

private:
    const uint8_t* bytes;
    size_t count;
    size_t position = 0;
};

// A value: the kind word with its flags, then the payload. Arrays and any
// other kind travel as a handle of the connection's table.
void DebugData_WriteValue(DebugWriter* out, const ScriptValue* value, DebugHandles* handles);
