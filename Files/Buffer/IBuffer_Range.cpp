// The operations of a buffer over ranges of its bytes: files, copies, fills,
// Base64 and digests.
#include <cstring>

#include "Files/Buffer/Buffer_Encoding.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Digest.h"
#include "Files/Support/Support_WholeFile.h"
#include "Platform/MemoryManager.h"

namespace {

// The C++ remainder takes the sign of the value, so a negative one is moved up by one modulus: -3
// with modulus 8 gives -3, then 5. The result lies in 0 .. modulus - 1 as long as the modulus is
// above 0.
int64_t Modulo(int64_t value, int64_t modulus) {
    int64_t rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

int64_t Smallest(int64_t a, int64_t b) { return a < b ? a : b; }

// A range limited to the data: the offset into 0 .. size - 1, a count below 0
// meaning the whole buffer, and no further than the end. Empty for an empty
// buffer.
struct ByteRange {
    int64_t offset;
    int64_t count;
};

// With size 10, offset 7 and count 5 give {7, 3}, and offset 4 with count -1 gives {4, 6}. An
// offset past the end moves onto the last byte, so offset 12 with count 5 still yields one byte.
ByteRange ClampedRange(int32_t size, int32_t offset, int32_t count) {
    if (size <= 0) return {0, 0};
    int64_t start = offset < 0 ? 0 : (offset >= size ? size - 1 : offset);
    int64_t length = count < 0 ? size : count;
    return {start, Smallest(length, size - start)};
}

bool IsWebAddress(const char* name) {
    return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}

}  // namespace

// ---- Files -----------------------------------------------------------------

bool IBuffer::Save(const char* path, int32_t offset, int32_t count) {
    ByteRange range = ClampedRange(size, offset, count);
    // An empty range still reaches WholeFile_Write, as a null pointer with count 0.
    return WholeFile_Write(path, range.count > 0 ? data + range.offset : nullptr, static_cast<int32_t>(range.count));
}

bool IBuffer::Load(const char* path, int32_t source_offset, int32_t count, int32_t destination_offset) {
    if (!path || IsWebAddress(path)) return false;
    uint8_t* file = nullptr;
    int32_t length = 0;
    if (!WholeFile_Read(path, &file, &length)) return false;
    bool taken = WriteFromMemory(file, length, source_offset, count, destination_offset);
    Memory_Free(file);
    return taken;
}

bool IBuffer::WriteFromMemory(const void* bytes, int32_t length, int32_t source_offset, int32_t count,
                              int32_t destination_offset) {
    // A buffer of size 0 may grow whatever its kind, since it has no byte to write to otherwise.
    // The given memory does not wrap as a source: the range is cut at its end.
    return Buffer_CopyBytesInto(this, bytes, length, source_offset, count, destination_offset,
                                kind == BUFFER_GROW || size == 0, IsWrap(), false);
}

// ---- Copies ----------------------------------------------------------------

bool IBuffer::Copy(int32_t source_offset, int32_t count, IBuffer* destination, int32_t destination_offset) {
    if (!destination) return false;
    bool grow = destination->kind == BUFFER_GROW || destination->size == 0;
    bool destination_wraps = destination->IsWrap();
    if (destination != this)
        return Buffer_CopyBytesInto(destination, data, size, source_offset, count, destination_offset, grow,
                                    destination_wraps, IsWrap());
    // Within one buffer: the source bytes are taken aside first, since a
    // growing destination gets a new block.
    if (size <= 0) return false;
    auto* copy = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(static_cast<size_t>(size)));
    std::memcpy(copy, data, static_cast<size_t>(size));
    // The argument `size` is read before the call can resize this same buffer, so it still matches
    // the bytes set aside.
    bool copied = Buffer_CopyBytesInto(destination, copy, size, source_offset, count, destination_offset, grow,
                                       destination_wraps, IsWrap());
    Memory_Free(copy);
    return copied;
}

// Brings both ranges into bounds, resizes at most once, then copies in one memmove or in pieces.
// Offsets and count are widened to 64 bits so that sums such as d + c cannot overflow. False means
// that no byte was copied; a count of 0 can still succeed.
bool Buffer_CopyBytesInto(IBuffer* destination, const void* source, int32_t length, int32_t source_offset,
                          int32_t count, int32_t destination_offset, bool grow, bool destination_wraps,
                          bool source_wraps) {
    if (!destination || !source || length < 1) return false;
    const auto* from = static_cast<const uint8_t*>(source);
    int64_t s = source_offset;
    int64_t c = count < 0 ? length : count;
    int64_t d = destination_offset;

    if (source_wraps) {
        s = Modulo(s, length);
        // Clearing the flag allows the single memmove below. With length 10, source offset -4 and
        // count 3, s becomes 6, and 6 + 3 stays within 10.
        if (s + c <= length) source_wraps = false;  // no wrapping needed after all
    } else {
        s = s < 0 ? 0 : (s >= length ? length - 1 : s);
        c = Smallest(c, length - s);
    }

    if (grow) {
        if (d < 0) d = 0;
        if (d + c > BUFFER_MAX_SIZE) return false;
        // Resize runs only when the range ends past the present size, so a copy does not shrink
        // the buffer. Afterwards d + c fits, and the destination has no need to wrap.
        if (destination->GetSize() < d + c && !destination->Resize(static_cast<int32_t>(d + c))) return false;
    } else {
        int64_t size = destination->GetSize();
        if (size <= 0) return false;
        if (destination_wraps) {
            d = Modulo(d, size);
        } else {
            if (d < 0) d = 0;
            // A start past the end becomes the last byte and takes at most one byte: with size 8,
            // offset 20 and count 5 give d = 7 and c = 1.
            if (d >= size) {
                d = size - 1;
                c = Smallest(c, 1);
            } else {
                c = Smallest(c, size - d);
            }
        }
    }

    // Read only now, because Resize may have replaced the block and changed the size.
    uint8_t* to = destination->GetData();
    int64_t size = destination->GetSize();
    bool destination_needs_wrap = destination_wraps && d + c > size;
    if (!destination_needs_wrap && !source_wraps) {
        if (c > 0) std::memmove(to + d, from + s, static_cast<size_t>(c));
        return true;
    }
    // In pieces, each ending where the copy, the destination or the source
    // comes to an end; the sides that reach their end go on at byte 0.
    for (int64_t remaining = c; remaining > 0;) {
        // With a wrapping destination of 8 bytes, d = 6, c = 5 and 10 source bytes from s = 0, the
        // first piece is 2 bytes; then d is 0, s is 2, and the second piece is the other 3. While
        // bytes remain, d and s are below their ends, so a piece has at least 1 byte and the loop
        // finishes.
        int64_t piece = Smallest(remaining, Smallest(size - d, length - s));
        std::memmove(to + d, from + s, static_cast<size_t>(piece));
        remaining -= piece;
        d = destination_wraps ? (d + piece) % size : d + piece;
        s = (s + piece) % length;
    }
    return true;
}

// ---- Fills -----------------------------------------------------------------

void IBuffer::Fill(int32_t offset, int32_t count, int type, const ScriptValue* value, int32_t stride,
                   bool zero_gaps) {
    if (size <= 0) return;
    BufferValueBytes encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    int64_t total = count < 0 ? size : count;
    int64_t at = offset;
    if (IsWrap()) {
        at = Modulo(at, size);
    } else {
        // An offset outside the data writes nothing here, whereas the copies move it to the
        // nearest byte.
        if (at < 0 || at >= size) return;
        total = Smallest(total, size - at);
    }
    int64_t value_length = encoded.count;
    // A value longer than the stride is cut to it, so neighbours do not overlap and the gap below
    // cannot be negative: 4 bytes at stride 2 store their first 2.
    if (stride >= 1 && value_length > stride) value_length = stride;

    // Outside wrap buffers the walk never reaches the end: the count stops it.
    auto step = [&] { at = at + 1 == size ? 0 : at + 1; };
    auto store_value = [&] {
        for (int64_t i = 0; i < value_length; ++i) {
            data[at] = encoded.bytes[i];
            step();
        }
    };
    auto pass_gap_byte = [&] {
        if (zero_gaps) data[at] = 0;
        step();
    };

    int64_t done = 0;
    if (stride < 1) {
        // Values at the aligned offsets of the data, gaps up to each.
        while (done < total) {
            // Alignment counts from byte 0 of the buffer, not from the offset. In 16 bytes with
            // alignment 4, a 2-byte value, offset 2 and count 8, bytes 2 and 3 are gap, the value
            // goes to 4 and 5, 6 and 7 are gap, and the value goes to 8 and 9.
            if (at % alignment == 0) {
                if (done + value_length > total) break;  // no whole value fits in the rest
                store_value();
                done += value_length;
            } else {
                pass_gap_byte();
                ++done;
            }
        }
        return;
    }
    // A value every `stride` bytes from the offset.
    while (done + value_length <= total) {
        store_value();
        // The last gap stops at the end of the range. With stride 4, a 2-byte value and total 11,
        // values start 0, 4 and 8 bytes from the offset and the final gap is 1 byte, not 2; done
        // then becomes 12 and ends the loop.
        int64_t gap = Smallest(stride - value_length, total - done - value_length);
        for (int64_t i = 0; i < gap; ++i) pass_gap_byte();
        done += stride;
    }
}

// ---- Base64 ----------------------------------------------------------------

void IBuffer::Base64Encode(ScriptValue* out, int32_t offset, int32_t count) {
    if (!out) return;
    ByteRange range = ClampedRange(size, offset, count);
    // Base64 turns each started group of 3 bytes into 4 characters; the added 4 covers the
    // rounding and the terminator. For 10 bytes this is 13 + 4 = 17, exactly 16 characters and the
    // null.
    auto* text = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(4 * range.count / 3 + 4)));
    Base64_Encode(data + range.offset, static_cast<int32_t>(range.count), text);
    out->kind = VALUE_STRING;
    out->text = text;
    out->real = 0.0;
}

bool IBuffer::Base64Decode(const char* text, int32_t offset, int32_t count) {
    if (!text) return false;
    int64_t capacity = 3 * static_cast<int64_t>(std::strlen(text)) / 4 + 4;
    if (capacity > BUFFER_MAX_SIZE) return false;
    auto* block = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(capacity)));
    Base64_Decode(text, static_cast<int32_t>(capacity), block, false);
    bool taken = WriteFromMemory(block, static_cast<int32_t>(capacity), 0, count, offset);
    Memory_Free(block);
    return taken;
}

// ---- Digests ---------------------------------------------------------------

namespace {

// Hands the bytes of a digest range to `take` in order: wrap buffers from
// the offset brought into the data, round the end as often as the count asks;
// other buffers over the clamped range.
template <typename Take>
void ForEachDigestPiece(const uint8_t* data, int32_t size, bool wraps, int32_t offset, int32_t count, Take take) {
    if (size <= 0) return;
    if (!wraps) {
        ByteRange range = ClampedRange(size, offset, count);
        if (range.count > 0) take(data + range.offset, range.count);
        return;
    }
    int64_t remaining = count < 0 ? size : count;
    int64_t at = Modulo(offset, size);
    // With size 8, offset -2 and count 12, `at` starts at 6 and the pieces are 2, 8 and 2 bytes
    // long. The digest is the same as over one joined run, since the context carries on between
    // pieces.
    while (remaining > 0) {
        int64_t piece = Smallest(remaining, size - at);
        take(data + at, piece);
        remaining -= piece;
        at = 0;
    }
}

}  // namespace

void IBuffer::MD5(ScriptValue* out, int32_t offset, int32_t count) {
    // An empty buffer leaves `out` as it was, while SHA1 goes on and writes the digest of no
    // bytes.
    if (!out || size <= 0) return;
    MD5Context context;
    MD5_Init(&context);
    ForEachDigestPiece(data, size, IsWrap(), offset, count, [&](const uint8_t* bytes, int64_t n) {
        MD5_Update(&context, bytes, static_cast<uint32_t>(n));
    });
    MD5_Final(&context);
    char text[MD5_TEXT_SIZE];
    MD5_DigestText(&context, text);
    Buffer_SetText(out, text, MD5_TEXT_SIZE - 1);
}

void IBuffer::SHA1(ScriptValue* out, int32_t offset, int32_t count) {
    if (!out) return;
    SHA1Context context;
    SHA1_Reset(&context);
    ForEachDigestPiece(data, size, IsWrap(), offset, count, [&](const uint8_t* bytes, int64_t n) {
        SHA1_Input(&context, bytes, static_cast<int32_t>(n));
    });
    SHA1_Result(&context);
    char text[SHA1_TEXT_SIZE];
    SHA1_DigestText(&context, text);
    Buffer_SetText(out, text, SHA1_TEXT_SIZE - 1);
}
