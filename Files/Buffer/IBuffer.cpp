/*
 * Implements the byte buffer: where its block lies, how its position moves, and how typed values
 * enter and leave it. A typed write or read first aligns the position, then wraps it if the kind
 * allows, then checks the room, and only then moves bytes through the shared encoding routines.
 * The phase carries alignment across laps of a wrap buffer, whose size need not be a multiple of
 * the alignment. Peeks and pokes use plain offsets and leave position and phase alone. Growth goes
 * through Resize, which replaces the block.
 */
#include "Files/Buffer/IBuffer.h"

#include <cstring>

#include "Files/Buffer/Buffer_Encoding.h"
#include "Platform/MemoryManager.h"

namespace {

// The first address inside `raw` that is a multiple of the alignment.
uint8_t* AlignedInside(uint8_t* raw, int32_t alignment) {
    // The mask works only for a power of two. Address 0x1003 with alignment 8 rounds up to 0x1008,
    // a shift of 5; the shift stays below the alignment.
    auto address = reinterpret_cast<uintptr_t>(raw);
    uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
    return raw + (((address + mask) & ~mask) - address);
}

// Stands in the data for a null text, so a real text of just this character also reads back as
// null.
constexpr char kNullTextMarker[] = "\x04";

}  // namespace

int32_t Buffer_DataTypeSize(int type) {
    switch (type) {
        case BUFFER_U8:
        case BUFFER_S8:
        case BUFFER_BOOL: return 1;
        case BUFFER_U16:
        case BUFFER_S16:
        case BUFFER_F16: return 2;
        case BUFFER_U32:
        case BUFFER_S32:
        case BUFFER_F32: return 4;
        case BUFFER_F64: return 8;
        default: return 0;
    }
}

int32_t Buffer_Alignment(int32_t requested) {
    // The low 10 bits of the request rounded up to a power of two. 1024 has
    // none of them set and gives 1; 513 to 1023 would round to 1024, past
    // the largest alignment, and give 1 as well.
    uint32_t low = static_cast<uint32_t>(requested) & 0x3FFu;
    uint32_t alignment = 1;
    while (alignment < low) alignment <<= 1;
    return alignment > 512 ? 1 : static_cast<int32_t>(alignment);
}

// ---- Life ------------------------------------------------------------------

IBuffer::IBuffer() = default;

IBuffer::IBuffer(int32_t size, int32_t kind, int32_t alignment)
    : alignment(Buffer_Alignment(alignment)), kind(kind) {
    this->size = size < 0 ? 0 : (size > BUFFER_MAX_SIZE ? BUFFER_MAX_SIZE : size);
    // The spare bytes leave room for the shift to an aligned start. Even the largest size plus 512
    // still fits in 32 bits.
    allocatedSize = this->size + this->alignment;
    raw = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(allocatedSize)));
    data = AlignedInside(raw, this->alignment);
}

// Here the alignment governs only offsets within the data, as the block's address is used
// unchanged.
IBuffer::IBuffer(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns)
    : alignment(Buffer_Alignment(alignment)), kind(kind), owns(owns) {
    raw = static_cast<uint8_t*>(memory);
    data = raw;
    this->size = raw && size > 0 ? size : 0;
    allocatedSize = this->size;
}

IBuffer::~IBuffer() {
    // Frees the address that was allocated; `data` may lie a few bytes further on.
    if (owns) Memory_Free(raw);
}

// ---- Position --------------------------------------------------------------

void IBuffer::AlignPosition() {
    int64_t mask = alignment - 1;
    // Rounds up in the stream, where byte 0 lies at the phase: with alignment 4, position 5 goes
    // to 8 at phase 0, but to 6 at phase 2. The result may lie past the end, which the callers
    // deal with next.
    position = static_cast<int32_t>(((int64_t{position} + phase + mask) & ~mask) - phase);
}

void IBuffer::WrapPosition() {
    if (!IsWrap() || size <= 0 || position < size) return;
    // As many whole passes as the position lies beyond the end; each pass
    // moves byte 0 on by the size in the aligned stream.
    int64_t passes = position / size;
    position = static_cast<int32_t>(position - passes * size);
    // With size 10 and alignment 4, position 12 becomes 2 and the phase 2, so their sum is still a
    // multiple of 4.
    phase = static_cast<int32_t>((phase + passes % alignment * (size % alignment)) % alignment);
}

int32_t IBuffer::Seek(int32_t base, int32_t offset) {
    int64_t last = size > 0 ? size - 1 : 0;
    switch (base) {
        case 0: {
            int64_t target = offset < 0 ? 0 : offset;
            position = static_cast<int32_t>(target > last ? last : target);
            phase = 0;
            break;
        }
        case 1: {
            int64_t target = int64_t{position} + offset;
            if (IsWrap() && size > 0) {
                if (target < 0) {
                    // Each step back over the start moves byte 0 back by the size.
                    int64_t additions = (-target + size - 1) / size;
                    target += additions * size;
                    // Going back by the size is the same, modulo the alignment, as going forward
                    // by this amount. With size 10 and alignment 4, moving -5 from position 2
                    // gives target -3, one addition, position 7 and phase 2.
                    int64_t back = alignment - size % alignment;
                    phase = static_cast<int32_t>((phase + additions % alignment * back) % alignment);
                } else if (target >= size) {
                    int64_t subtractions = target / size;
                    target -= subtractions * size;
                    phase = static_cast<int32_t>((phase + subtractions % alignment * (size % alignment)) % alignment);
                }
                position = static_cast<int32_t>(target);
            } else {
                // After a write that filled the buffer the position equals the size, so even a
                // relative seek by 0 brings it back to the last byte.
                position = static_cast<int32_t>(target < 0 ? 0 : (target > last ? last : target));
            }
            break;
        }
        case 2: {
            // Offset 0 is the last byte. The distance back from it stops one
            // short of byte 0 (size - 2), and at byte 0 in a buffer of one byte.
            int64_t back = offset < 0 ? 0 : offset;
            int64_t farthest = size >= 2 ? size - 2 : 0;
            if (back > farthest) back = farthest;
            // In a buffer of 10 bytes, offset 3 gives position 6, while offset 20 is cut to 8 and
            // gives 1.
            position = static_cast<int32_t>(last - back);
            phase = 0;
            break;
        }
        // An unknown base moves nothing and answers the current position.
        default: break;
    }
    return position;
}

// ---- Typed writes and reads ------------------------------------------------

bool IBuffer::GrowToFit(int64_t needed) {
    if (needed > BUFFER_MAX_SIZE) return false;
    // Also keeps the doubling loop from running forever, as it is never entered with both sizes 0.
    if (needed <= size) return true;
    // An empty buffer takes exactly what is needed: doubling 0 gives 0.
    int64_t grown = size > 0 ? size : needed;
    while (grown < needed) grown *= 2;
    // Capping cannot make the buffer too small, because `needed` was checked against the same
    // limit. A size of 10 that needs 45 goes through 20 and 40 to 80.
    if (grown > BUFFER_MAX_SIZE) grown = BUFFER_MAX_SIZE;
    return Resize(static_cast<int32_t>(grown));
}

int IBuffer::Write(int type, const ScriptValue* value) {
    // Aligning comes before the checks, so even a refused write can leave the position moved
    // forward.
    AlignPosition();
    WrapPosition();
    // Turns away an empty wrap buffer too; the loop below relies on the position starting below a
    // size above 0.
    if (position >= size && kind != BUFFER_GROW) return BUFFER_NO_ROOM;
    BufferValueBytes encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return BUFFER_BAD_TYPE;
    int64_t end = int64_t{position} + encoded.count;
    if (end > size) {
        if (kind == BUFFER_GROW) {
            // The position survives this growth: the new size is at least `end`, which lies beyond
            // the position, so Resize does not reset it.
            if (!GrowToFit(end)) return BUFFER_NO_ROOM;
        } else if (!IsWrap()) {
            return BUFFER_NO_ROOM;
        }
    }
    if (IsWrap()) {
        // A text longer than the buffer goes round and overwrites its own beginning.
        for (int64_t i = 0; i < encoded.count; ++i) {
            data[position++] = encoded.bytes[i];
            if (position == size) {
                position = 0;
                phase = (phase + size) % alignment;
            }
        }
    } else {
        std::memmove(data + position, encoded.bytes, static_cast<size_t>(encoded.count));
        position = static_cast<int32_t>(end);
    }
    // A grow buffer filled byte by byte doubles as soon as it is full.
    if ((type == BUFFER_U8 || type == BUFFER_S8) && kind == BUFFER_GROW && position >= size)
        GrowToFit(int64_t{size} * 2 > BUFFER_MAX_SIZE ? BUFFER_MAX_SIZE : int64_t{size} * 2);
    return BUFFER_OK;
}

int IBuffer::Read(int type, ScriptValue* value) {
    if (!value) return BUFFER_BAD_TYPE;
    Buffer_SetReal(value, 0.0);
    AlignPosition();
    WrapPosition();
    if (position >= size) {
        // The end of the data gives a real even when a text was asked for, which is how ReadString
        // notices it.
        Buffer_SetReal(value, BUFFER_PAST_END);
        return BUFFER_OK;
    }
    if (type == BUFFER_STRING) {
        // Up to the next zero byte; a text without one stops at the end of
        // the data (texts never wrap).
        int32_t available = size - position;
        const void* zero = std::memchr(data + position, 0, static_cast<size_t>(available));
        int32_t length = zero ? static_cast<int32_t>(static_cast<const uint8_t*>(zero) - (data + position)) : available;
        Buffer_SetText(value, data + position, static_cast<size_t>(length));
        // The terminator is skipped only if there was one; otherwise the position lands on the
        // size, and the next typed read or write of a wrap buffer takes it back to the start.
        position += zero ? length + 1 : length;
        return BUFFER_OK;
    }
    int32_t count = Buffer_DataTypeSize(type);
    // The sum is formed in 64 bits. An unknown type has a count of 0, passes this test and is
    // refused further down without moving on.
    if (int64_t{position} + count > size && !IsWrap()) {
        Buffer_SetReal(value, BUFFER_PAST_END);
        return BUFFER_OK;
    }
    uint8_t bytes[8];
    if (IsWrap()) {
        for (int32_t i = 0; i < count; ++i) {
            bytes[i] = data[position++];
            if (position == size) {
                position = 0;
                phase = (phase + size) % alignment;
            }
        }
    } else {
        std::memcpy(bytes, data + position, static_cast<size_t>(count));
        position += count;
    }
    // The 16-bit float is refused only now, after its two bytes have been passed over, so the
    // position has moved past them.
    if (type == BUFFER_F16 || count == 0) return BUFFER_BAD_TYPE;
    Buffer_SetReal(value, Buffer_DecodeNumber(type, bytes));
    return BUFFER_OK;
}

void IBuffer::Peek(int32_t offset, int type, ScriptValue* value) {
    if (!value) return;
    Buffer_SetReal(value, 0.0);
    int32_t count = Buffer_DataTypeSize(type);
    // Texts have a table size of 0 and leave by the same test as unknown types.
    if (offset < 0 || count == 0 || type == BUFFER_F16) return;  // texts are not peeked
    uint8_t bytes[8];
    if (IsWrap()) {
        if (size <= 0) return;
        // Offsets beyond the end count on from byte 0: in a wrap buffer of 10 bytes, offset 23
        // starts at byte 3.
        int64_t at = offset % size;
        for (int32_t i = 0; i < count; ++i) {
            bytes[i] = data[at];
            at = at + 1 == size ? 0 : at + 1;
        }
    } else {
        // A value that would only partly fit is not read at all, and the result stays 0.
        if (int64_t{offset} + count > size) return;
        std::memcpy(bytes, data + offset, static_cast<size_t>(count));
    }
    Buffer_SetReal(value, Buffer_DecodeNumber(type, bytes));
}

void IBuffer::Poke(int32_t offset, int type, const ScriptValue* value) {
    if (offset < 0) return;
    BufferValueBytes encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    if (IsWrap()) {
        if (size <= 0) return;
        int64_t at = offset % size;
        for (int64_t i = 0; i < encoded.count; ++i) {
            data[at] = encoded.bytes[i];
            at = at + 1 == size ? 0 : at + 1;
        }
        return;
    }
    // A text that does not fit with its terminator is not poked either.
    if (int64_t{offset} + encoded.count > size) return;
    std::memmove(data + offset, encoded.bytes, static_cast<size_t>(encoded.count));
}

// ---- Size ------------------------------------------------------------------

bool IBuffer::Resize(int32_t new_size) {
    if (new_size < 1 || new_size > BUFFER_MAX_SIZE) return false;
    int32_t new_allocated = new_size + alignment;
    auto* new_raw = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(new_allocated)));
    // The shift is worked out anew, since the new block may start at a different distance from an
    // aligned address.
    uint8_t* new_data = AlignedInside(new_raw, alignment);
    int32_t kept = size < new_size ? size : new_size;
    if (kept > 0) std::memcpy(new_data, data, static_cast<size_t>(kept));
    // Released only after the kept bytes are copied. An outside block that is not owned is left to
    // its owner.
    if (owns) Memory_Free(raw);
    raw = new_raw;
    allocatedSize = new_allocated;
    // Pointers taken earlier from GetData do not follow the buffer to its new block.
    data = new_data;
    // From here on the block is the buffer's own, even if it began over outside memory.
    owns = true;
    size = new_size;
    // A position equal to the new size counts as cut off, so resizing a completely read buffer to
    // its present size also rewinds it.
    if (position >= new_size) {
        position = 0;
        phase = 0;
    }
    return true;
}

// ---- Texts for the runner --------------------------------------------------

int IBuffer::WriteString(const char* text) {
    ScriptValue passed{};
    passed.kind = VALUE_STRING;
    passed.text = const_cast<char*>(text ? text : kNullTextMarker);  // only read
    return Write(BUFFER_STRING, &passed);
}

char* IBuffer::ReadString() {
    // The kind test that follows separates a text from the real that a read at the end gives.
    Read(BUFFER_STRING, &scratch);
    char* text = Value_IsString(&scratch) ? scratch.text : nullptr;
    // Dropping the pointer here leaves the caller as the block's only holder; the setter does not
    // free it.
    Buffer_SetReal(&scratch, 0.0);
    if (text && std::strcmp(text, kNullTextMarker) == 0) {
        // The marker's block goes to no one, so it is released here.
        Memory_Free(text);
        return nullptr;
    }
    return text;  // the block that the read made, now the caller's
}

int IBuffer::WriteU32(int value) {
    ScriptValue passed{};
    // The real field alone is enough, because encoding a number type does not look at the kind.
    passed.real = value < 0 ? static_cast<double>(value) + 4294967296.0 : static_cast<double>(value);
    return Write(BUFFER_U32, &passed);
}
