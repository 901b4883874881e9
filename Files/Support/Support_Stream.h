// CStream: the runner's in-memory byte stream. A growable block of bytes with
// one position, read and written as little-endian 32-bit integers, 8-byte
// doubles, texts prefixed by their 32-bit length, and raw bytes. A stream can
// also borrow a range of another stream's bytes without copying them.
//
// Sizes and positions are 32-bit. Nothing outside data[0 .. size-1] is ever
// read: reads at or past the end (or at a negative position) give 0, 0.0,
// the null text or a count of 0 and leave the position where it was.
#pragma once

#include <cstdint>

class CStream {
public:
    // A stream of `capacity` zero bytes (no block for 0), position 0.
    explicit CStream(int32_t capacity = 0);
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    void SetPosition(int32_t position) { this->position = position; }
    int32_t GetPosition() const { return position; }
    // The bytes that count; while a stream is written this is its capacity,
    // and the position is the amount written.
    int32_t GetSize() const { return size; }
    uint8_t* GetData() const { return data; }
    bool IsBorrowed() const { return borrowed; }

    // Origin 0: position = offset; 1: position + offset; 2: size + offset.
    // Any other origin leaves the position. Answers the position; no clamping.
    int32_t Seek(int32_t offset, int16_t origin);

    // Frees the block unless it is borrowed; size 0, the position stays.
    void Free();
    // Frees the block and the stream (made with new); null does nothing.
    static void Delete(CStream* stream);

    // Copies min(n, size - position) bytes to `destination` and advances by
    // them; answers the count (0 for a null destination or nothing left).
    int32_t ReadBytes(void* destination, int32_t n);
    int32_t Read(void* destination, int32_t n) { return ReadBytes(destination, n); }
    // A whole value, or 0 / 0.0 (position unchanged) when fewer bytes than
    // the value needs remain.
    uint32_t ReadInt32();
    double ReadDouble();
    // A text written by WriteString: a new tracked block (the caller frees it
    // with Memory_Free), or null for length 0. A length that announces more
    // bytes than remain is refused: null, with the position left before the
    // length.
    char* ReadString();

    // Writes at the position, growing the block as needed (to the larger of
    // twice the size and position + n, new bytes zero), and advances. A
    // borrowed stream, a negative position or a stream that would pass 2 GB
    // takes nothing. WriteBytes answers n, or 0 when nothing was written.
    int32_t WriteBytes(const void* source, int32_t n);
    bool WriteInt32(uint32_t value);
    bool WriteDouble(double value);
    // The length (bytes up to the zero; 0 for null), then the bytes; no zero.
    bool WriteString(const char* text);

    // The bytes from 0 up to the position as upper-case hexadecimal digits, a
    // new tracked text (caller frees); null when the position is 0 or less.
    char* ToHexText() const;
    // Replaces the contents by the bytes of a hexadecimal text (either case):
    // each pair of digits at an even offset gives one byte, in order; a pair
    // that is not two digits is skipped, and a last lone character is ignored.
    // Size = the number of bytes, position 0. An empty text changes nothing.
    void FromHexText(const char* text);

    // count 0: copies the whole source (its position ends at its size).
    // count > 0 and borrow: this stream views `count` bytes of the source at
    // its position, without copying (size and position = the count, limited
    // to what the source holds there); the source advances past them.
    // count > 0 without borrow: copies up to `count` bytes from the source's
    // position, which advances by what was copied.
    // Answers the bytes copied or viewed.
    int64_t CopyFrom(CStream* source, int64_t count, bool borrow);

    // Replaces the contents by a whole file from its `skip`-th byte on; a
    // file that cannot be read leaves the stream empty. The position stays.
    void LoadFile(const char* path, int32_t skip);

    // Replaces each byte from `start` over `count` bytes (count < 1: up to
    // the size) by its entry in the inverse substitution table of `seed`.
    void ApplySubstitution(uint32_t seed, int32_t start, int32_t count);

private:
    // Room for m more bytes at the position; false when the stream may not
    // or cannot grow to it.
    bool MakeRoom(int32_t m);
    // Drops a borrowed view so that the stream can own a block again.
    void ReleaseBorrowed();
    // Bytes readable at the position: 0 when the position is outside the data.
    int32_t Remaining() const;

    bool borrowed = false;  // the data belongs to another owner: never freed or grown here
    int32_t size = 0;
    int32_t position = 0;
    uint8_t* data = nullptr;
};

// The byte permutation of a seed and its inverse, rebuilt on every call.
// Text is scrambled by mapping each byte through Stream_Substitution and
// restored through Stream_SubstitutionInverse.
extern uint8_t Stream_Substitution[256];
extern uint8_t Stream_SubstitutionInverse[256];
void Stream_BuildSubstitution(uint32_t seed);

// The seed under which the script objects keep their source text.
constexpr uint32_t STREAM_SCRIPT_TEXT_SEED = 0x4B1D5EEDu;
