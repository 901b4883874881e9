/*
 * Translates between script values and the little-endian bytes of a data type, using shifts so
 * that the machine's own byte order does not matter. Encoding brings a real into the range of the
 * target type before any narrowing cast, then describes the result by a pointer and a count.
 * Decoding reverses this for the number types, while texts are built separately from a byte range.
 * The two setters overwrite a value without looking at what it held.
 */
#include "Files/Buffer/Buffer_Encoding.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Files/Buffer/IBuffer.h"
#include "Platform/MemoryManager.h"

namespace {

// The low 32 bits of the real truncated toward zero, as the exact integer
// has them; NaN and the infinities give 0. The lower widths take their low
// bits from this, so 256 stores as 0 in a byte and -1 as 0xFF.
uint32_t TruncatedLow32(double real) {
    if (!std::isfinite(real)) return 0;
    double whole = std::fmod(std::trunc(real), 4294967296.0);  // exact
    // fmod keeps the sign of its input, so a negative remainder is moved up by 2^32: -1 becomes
    // 4294967295, the bits 0xFFFFFFFF.
    if (whole < 0) whole += 4294967296.0;
    return static_cast<uint32_t>(whole);
}

// The nearest float, with the overflow to infinity that rounding gives
// (converting an out-of-range double directly is undefined).
float RoundToFloat(double real) {
    constexpr double kOverflowFrom = static_cast<double>(FLT_MAX) + 0x1p103;  // half a step above FLT_MAX
    if (std::isfinite(real) && std::fabs(real) > FLT_MAX) {
        // Values less than half a step beyond FLT_MAX round back to it; from the halfway point on
        // they become infinite.
        float limit = std::fabs(real) >= kOverflowFrom ? INFINITY : FLT_MAX;
        return real < 0 ? -limit : limit;
    }
    return static_cast<float>(real);
}

void StoreLittleEndian(uint8_t* bytes, uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint64_t LoadLittleEndian(const uint8_t* bytes, int count) {
    uint64_t bits = 0;
    // Starts at the highest byte, so 34 12 builds up as 0x12, then 0x1234.
    for (int i = count - 1; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return bits;
}

}  // namespace

// The result borrows its bytes: for numbers they lie inside `out` itself, so a copied struct would
// still point at the first one, and for a text they belong to the value, which must stay alive
// until they are used. Number types read the real field without checking the kind.
bool Buffer_EncodeValue(int type, const ScriptValue* value, BufferValueBytes* out) {
    double real = value ? value->real : 0.0;
    out->bytes = out->number;
    out->count = Buffer_DataTypeSize(type);
    switch (type) {
        case BUFFER_U8:
        case BUFFER_S8:
        case BUFFER_U16:
        case BUFFER_S16:
        case BUFFER_U32:
        case BUFFER_S32:
            StoreLittleEndian(out->number, TruncatedLow32(real), static_cast<int>(out->count));
            return true;
        case BUFFER_F32: {
            float single = RoundToFloat(real);
            uint32_t bits;
            std::memcpy(&bits, &single, sizeof bits);
            StoreLittleEndian(out->number, bits, 4);
            return true;
        }
        case BUFFER_F64: {
            uint64_t bits;
            std::memcpy(&bits, &real, sizeof bits);
            StoreLittleEndian(out->number, bits, 8);
            return true;
        }
        case BUFFER_BOOL:
            // Exactly 0.5 stores 0, and so does NaN, because the comparison is then false.
            out->number[0] = real > 0.5 ? 1 : 0;
            return true;
        case BUFFER_STRING: {
            const char* text = value && Value_IsString(value) && value->text ? value->text : "";
            out->bytes = reinterpret_cast<const uint8_t*>(text);
            // The table size of the text type is 0, so the count is set here, and is at least 1
            // even for an empty text.
            out->count = static_cast<int64_t>(std::strlen(text)) + 1;
            return true;
        }
        default:  // the 16-bit float and unknown types
            return false;
    }
}

double Buffer_DecodeNumber(int type, const uint8_t* bytes) {
    switch (type) {
        case BUFFER_U8:
        case BUFFER_BOOL: return bytes[0];
        case BUFFER_S8: return static_cast<int8_t>(bytes[0]);
        case BUFFER_U16: return static_cast<uint16_t>(LoadLittleEndian(bytes, 2));
        // The cast to a signed type of the same width restores the sign: FE FF loads as 0xFFFE and
        // reads as -2.
        case BUFFER_S16: return static_cast<int16_t>(LoadLittleEndian(bytes, 2));
        case BUFFER_U32: return static_cast<uint32_t>(LoadLittleEndian(bytes, 4));
        case BUFFER_S32: return static_cast<int32_t>(LoadLittleEndian(bytes, 4));
        case BUFFER_F32: {
            auto bits = static_cast<uint32_t>(LoadLittleEndian(bytes, 4));
            float single;
            std::memcpy(&single, &bits, sizeof single);
            return single;
        }
        case BUFFER_F64: {
            uint64_t bits = LoadLittleEndian(bytes, 8);
            double real;
            std::memcpy(&real, &bits, sizeof real);
            return real;
        }
        default: return 0.0;
    }
}

void Buffer_SetReal(ScriptValue* value, double real) {
    value->kind = VALUE_REAL;
    value->pointer = nullptr;
    value->real = real;
}

void Buffer_SetText(ScriptValue* value, const void* bytes, size_t length) {
    auto* text = static_cast<char*>(MEMORY_ALLOC_RAW(length + 1));
    // An empty range skips the copy, so `bytes` may be null then.
    if (length > 0) std::memcpy(text, bytes, length);
    text[length] = '\0';
    value->kind = VALUE_STRING;
    value->text = text;
    value->real = 0.0;
}
