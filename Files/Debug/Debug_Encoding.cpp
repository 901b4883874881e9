#include "Files/Debug/Debug_Encoding.h"

#include <cstring>

#include "Files/Debug/Debug_Handles.h"
#include "Files/Variable/Value.h"

void DebugWriter::Word(uint32_t word) {
    uint8_t b[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                    static_cast<uint8_t>(word >> 24)};
    bytes.insert(bytes.end(), b, b + 4);
}

void DebugWriter::Float(double value) {
    float single = static_cast<float>(value);
    uint32_t word;
    std::memcpy(&word, &single, 4);
    Word(word);
}

void DebugWriter::Real(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    Word(static_cast<uint32_t>(bits));
    Word(static_cast<uint32_t>(bits >> 32));
}

void DebugWriter::String(const char* text) {
    if (!text) text = "";
    size_t length = std::strlen(text);
    Word(static_cast<uint32_t>(length + 1));
    bytes.insert(bytes.end(), text, text + length + 1);
}

void DebugWriter::Bytes(const void* data, uint32_t count) {
    Word(count);
    const auto* start = static_cast<const uint8_t*>(data);
    if (count > 0) bytes.insert(bytes.end(), start, start + count);
    bytes.resize(bytes.size() + (4 - count % 4) % 4, 0);
}

size_t DebugWriter::Placeholder() {
    size_t at = bytes.size();
    Word(0);
    return at;
}

void DebugWriter::Patch(size_t at, uint32_t word) {
    if (at + 4 > bytes.size()) return;
    for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

bool DebugReader::Word(uint32_t* out) {
    if (Left() < 4) return false;
    const uint8_t* b = bytes + position;
    *out = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
    position += 4;
    return true;
}

bool DebugReader::String(std::string* out) {
    uint32_t n;
    if (!Word(&n) || n > Left()) return false;
    const char* start = reinterpret_cast<const char*>(bytes + position);
    const void* nul = std::memchr(start, 0, n);
    out->assign(start, nul ? static_cast<const char*>(nul) - start : n);
    position += n;
    return true;
}

void DebugData_WriteValue(DebugWriter* out, const ScriptValue* value, DebugHandles* handles) {
    out->Word(value->kind);
    if (value->kind == VALUE_REAL) {
        out->Real(value->real);
    } else if (value->kind == VALUE_STRING) {
        out->String(value->text);
    } else if (Value_IsArray(value) && handles) {
        out->Word(handles->ForArray(value));
    } else {
        out->Word(0);
    }
}
