/*
 * Implements a growable byte block with one position shared by reads and writes, plus a seeded
 * byte permutation kept in two global tables. Typed writes turn a value into little-endian bytes
 * and go through WriteBytes, which asks MakeRoom for space; reads test Remaining first, so a
 * position outside the data yields nothing. A stream either owns its block or borrows a range of
 * another stream's, and the borrowed flag decides whether the block may be freed or grown. After
 * writing, a caller has to move the position back before reading the same bytes.
 */
#include "Files/Support/Support_Stream.h"

#include <cstring>

#include "Files/Support/Support_WholeFile.h"
#include "Platform/MemoryManager.h"

namespace {

// Streams stay below 2 GB, with room for the allocator's header.
constexpr int64_t STREAM_MAX_SIZE = 0x7FFF0000;

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexDigitValue(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    return -1;
}

}  // namespace

uint8_t Stream_Substitution[256];
uint8_t Stream_SubstitutionInverse[256];

// Both tables are shared and hold the permutation of the last seed only, so work with another seed
// must rebuild them first. A seed of 0 is replaced because a xorshift state of 0 would stay 0.
void Stream_BuildSubstitution(uint32_t seed) {
    for (int i = 0; i < 256; ++i) Stream_Substitution[i] = static_cast<uint8_t>(i);
    // A fixed sequence of swaps driven by a xorshift generator on the seed.
    uint32_t state = seed ? seed : 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // j falls in 0 .. i, so each step swaps within the entries not yet settled. Swaps keep the
        // table a permutation, which is what makes the inverse below complete.
        int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        uint8_t held = Stream_Substitution[i];
        Stream_Substitution[i] = Stream_Substitution[j];
        Stream_Substitution[j] = held;
    }
    for (int i = 0; i < 256; ++i) Stream_SubstitutionInverse[Stream_Substitution[i]] = static_cast<uint8_t>(i);
}

CStream::CStream(int32_t capacity) {
    if (capacity > 0) {
        data = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(capacity)));
        size = capacity;
    }
}

CStream::~CStream() { Free(); }

// With size 10, offset -4 from origin 2 gives 6, and offset 5 gives 15. The latter is accepted:
// reads there find nothing, and a write fills the gap with zeros.
int32_t CStream::Seek(int32_t offset, int16_t origin) {
    int64_t base;
    switch (origin) {
        case 0: base = 0; break;
        case 1: base = position; break;
        case 2: base = size; break;
        default: return position;
    }
    // Positions are 32-bit: a sum past the range keeps its low 32 bits.
    position = static_cast<int32_t>(static_cast<uint32_t>(base + offset));
    return position;
}

void CStream::Free() {
    if (!borrowed) Memory_Free(data);
    data = nullptr;
    size = 0;
    borrowed = false;
}

void CStream::Delete(CStream* stream) { delete stream; }

int32_t CStream::Remaining() const {
    if (position < 0 || position >= size) return 0;
    return size - position;
}

int32_t CStream::ReadBytes(void* destination, int32_t n) {
    if (!destination) return 0;
    // A negative n passes through this minimum and is stopped by the test below.
    int32_t k = n < Remaining() ? n : Remaining();
    if (k < 1) return 0;
    std::memcpy(destination, data + position, static_cast<size_t>(k));
    position += k;
    return k;
}

uint32_t CStream::ReadInt32() {
    if (Remaining() < 4) return 0;
    const uint8_t* byte = data + position;
    position += 4;
    return uint32_t{byte[0]} | (uint32_t{byte[1]} << 8) | (uint32_t{byte[2]} << 16) | (uint32_t{byte[3]} << 24);
}

double CStream::ReadDouble() {
    if (Remaining() < 8) return 0.0;
    uint64_t bits = 0;
    // Starts at the last byte so that the first one ends up lowest, whatever the byte order of the
    // machine.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | data[position + i];
    position += 8;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

char* CStream::ReadString() {
    if (Remaining() < 4) return nullptr;
    int32_t start = position;
    auto length = static_cast<int32_t>(ReadInt32());
    if (length == 0) return nullptr;
    // Lengths from 0x80000000 up have turned negative in the cast and are refused here too.
    if (length < 0 || length > Remaining()) {
        position = start;
        return nullptr;
    }
    // The extra byte ends the text. Nothing here writes it, so the block has to come zeroed from
    // MEMORY_ALLOC.
    auto* text = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(length) + 1));
    ReadBytes(text, length);
    return text;
}

void CStream::ReleaseBorrowed() {
    if (!borrowed) return;
    data = nullptr;
    size = 0;
    position = 0;
    borrowed = false;
}

bool CStream::MakeRoom(int32_t m) {
    if (borrowed || position < 0) return false;
    // Summed in 64 bits, since position + m can pass the 32-bit range. With size 10 and position
    // 8, 4 more bytes need 12 and the block doubles to 20; 30 more need 38, which is beyond the
    // double and is taken as it is.
    int64_t needed = int64_t{position} + m;
    if (needed <= size) return true;
    if (needed > STREAM_MAX_SIZE) return false;
    int64_t grown = int64_t{size} * 2;
    if (grown < needed) grown = needed;
    if (grown > STREAM_MAX_SIZE) grown = STREAM_MAX_SIZE;
    data = static_cast<uint8_t*>(MEMORY_REALLOC(data, static_cast<size_t>(grown)));
    // The block may already have been larger than the size: the bytes that
    // now come to count start as zeros all the same.
    std::memset(data + size, 0, static_cast<size_t>(grown - size));
    size = static_cast<int32_t>(grown);
    return true;
}

int32_t CStream::WriteBytes(const void* source, int32_t n) {
    if (n < 1 || !source || !MakeRoom(n)) return 0;
    std::memmove(data + position, source, static_cast<size_t>(n));
    position += n;
    return n;
}

bool CStream::WriteInt32(uint32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return WriteBytes(bytes, 4) == 4;
}

bool CStream::WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return WriteBytes(bytes, 8) == 8;
}

bool CStream::WriteString(const char* text) {
    size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<size_t>(STREAM_MAX_SIZE)) return false;
    if (!WriteInt32(static_cast<uint32_t>(length))) return false;
    if (length == 0) return true;
    return WriteBytes(text, static_cast<int32_t>(length)) == static_cast<int32_t>(length);
}

char* CStream::ToHexText() const {
    // Also keeps a negative position from becoming a count.
    if (position <= 0) return nullptr;
    // Only bytes that are really there: a position moved past the size by
    // Seek or SetPosition stops at the size.
    int32_t count = position < size ? position : size;
    auto* text = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(count) * 2 + 1));
    for (int32_t i = 0; i < count; ++i) {
        text[2 * i] = kHexDigits[data[i] >> 4];
        text[2 * i + 1] = kHexDigits[data[i] & 15];
    }
    return text;
}

void CStream::FromHexText(const char* text) {
    if (!text) return;
    size_t length = std::strlen(text);
    if (length < 1) return;
    if (length > static_cast<size_t>(STREAM_MAX_SIZE)) length = static_cast<size_t>(STREAM_MAX_SIZE);
    int32_t count = 0;
    // Counts the valid pairs first so that the block gets its exact size. "4G1f" holds one: "4G"
    // is skipped and "1f" gives 0x1F. The filling loop below must apply the same test.
    for (size_t i = 0; i + 1 < length; i += 2)
        if (HexDigitValue(text[i]) >= 0 && HexDigitValue(text[i + 1]) >= 0) ++count;
    ReleaseBorrowed();
    // Without a valid pair an owned block is kept for later writes, and only the size drops to 0.
    if (count > 0) data = static_cast<uint8_t*>(MEMORY_REALLOC(data, static_cast<size_t>(count)));
    size = count;
    position = 0;
    int32_t out = 0;
    for (size_t i = 0; i + 1 < length && out < count; i += 2) {
        int high = HexDigitValue(text[i]);
        int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) continue;
        data[out++] = static_cast<uint8_t>(high * 16 + low);
    }
}

int64_t CStream::CopyFrom(CStream* source, int64_t count, bool borrow) {
    // A stream cannot be its own source: borrowing would free the very block it is about to view.
    if (!source || source == this || count < 0) return 0;
    if (count == 0) {
        ReleaseBorrowed();
        source->position = 0;
        int32_t written = WriteBytes(source->data, source->size);
        source->position = source->size;
        return written;
    }
    int64_t available = source->Remaining();
    int64_t taken = count < available ? count : available;
    // A view is a bare pointer into the source's block, so the source must not free or regrow that
    // block while the view is in use. From a source of size 10 at position 6, a count of 8 yields
    // a view of 4 bytes with its position at 4, the end; seek to 0 before reading it.
    if (borrow) {
        if (!borrowed) Memory_Free(data);
        borrowed = true;
        data = taken > 0 ? source->data + source->position : nullptr;
        size = static_cast<int32_t>(taken);
        position = size;
        source->position += size;
        return taken;
    }
    ReleaseBorrowed();
    // The position is added only when bytes remain, because otherwise it may lie outside the
    // source's block.
    int32_t written = WriteBytes(source->data + (taken > 0 ? source->position : 0), static_cast<int32_t>(taken));
    source->position += written;
    return written;
}

void CStream::LoadFile(const char* path, int32_t skip) {
    Free();
    uint8_t* file = nullptr;
    int32_t length = 0;
    if (!WholeFile_Read(path, &file, &length)) return;
    if (skip < 0) skip = 0;
    if (skip == 0) {
        // The block is taken over without a copy, and Free releases it later.
        data = file;  // null for an empty file
        size = length;
        return;
    }
    // A skip at or past the end leaves the stream empty. For a file of 10 bytes, a skip of 4 keeps
    // 6.
    if (skip < length) {
        int32_t kept = length - skip;
        data = static_cast<uint8_t*>(MEMORY_ALLOC_RAW(static_cast<size_t>(kept)));
        std::memcpy(data, file + skip, static_cast<size_t>(kept));
        size = kept;
    }
    Memory_Free(file);
}

void CStream::ApplySubstitution(uint32_t seed, int32_t start, int32_t count) {
    Stream_BuildSubstitution(seed);
    if (start < 0 || start >= size) return;
    // Comparing with size - start avoids overflow in start + count. With size 10 and start 4, a
    // count of 3 ends at 7, and a count of 0 or 50 ends at 10.
    int32_t end = (count < 1 || count > size - start) ? size : start + count;
    for (int32_t i = start; i < end; ++i) data[i] = Stream_SubstitutionInverse[data[i]];
}
