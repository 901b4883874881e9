// Buffers: blocks of raw bytes with a read/write position, typed reads and
// writes (8-, 16- and 32-bit integers, floats, doubles, booleans,
// zero-terminated texts), an alignment for those reads and writes, and one of
// four behaviours at the end: fixed, growing, wrapping, or the fast kind that
// takes only unsigned bytes.
//
// IBuffer holds the data and every operation; Buffer_Standard is the class of
// the fixed, grow and wrap kinds (and of any unknown kind word, which behaves
// as fixed), Buffer_Fast the class of the fast kind.
//
// Values passed in are read only. A value passed out is overwritten, not
// released: pass a value that holds nothing that needs freeing. Texts given
// out are new tracked blocks.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

enum BufferKind : int32_t {
    BUFFER_FIXED = 0,
    BUFFER_GROW = 1,
    BUFFER_WRAP = 2,
    BUFFER_FAST = 3,
};

enum BufferDataType : int32_t {
    BUFFER_U8 = 1,
    BUFFER_S8 = 2,
    BUFFER_U16 = 3,
    BUFFER_S16 = 4,
    BUFFER_U32 = 5,
    BUFFER_S32 = 6,
    BUFFER_F16 = 7,  // not supported: writes do nothing, reads give 0
    BUFFER_F32 = 8,
    BUFFER_F64 = 9,
    BUFFER_BOOL = 10,
    BUFFER_STRING = 11,
};

// Results of writes and reads.
constexpr int BUFFER_OK = 0;
constexpr int BUFFER_BAD_TYPE = -1;        // a type the operation does not take
constexpr int BUFFER_NO_ROOM = -2;         // a fixed buffer is full; a fast buffer at its end
constexpr int BUFFER_PAST_END = -3;        // the value a read past the end gives
constexpr int BUFFER_FAST_ONLY_BYTES = -4; // a fast buffer asked for another type than 1

// The largest size a buffer can take; writes and copies that would need more
// answer "no room" instead.
constexpr int32_t BUFFER_MAX_SIZE = 0x7FFE0000;

// Bytes of a data type: 1 for 1, 2 and 10; 2 for 3, 4 and 7; 4 for 5, 6 and 8;
// 8 for 9; 0 for the text type and any other number.
int32_t Buffer_DataTypeSize(int type);

// The alignment a request gives: its low 10 bits rounded up to a power of
// two, 1 where that would pass 512 (0, 1 and 1024 give 1, 3 gives 4, 511 and
// 512 give 512, 600 gives 1).
int32_t Buffer_Alignment(int32_t requested);

class IBuffer {
public:
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // Typed write at the position (after aligning it): BUFFER_OK,
    // BUFFER_BAD_TYPE (a type outside 1..11, or 7) or BUFFER_NO_ROOM.
    virtual int Write(int type, const ScriptValue* value);
    // Typed read at the position (after aligning it) into `value`: a real, or
    // for type 11 a new text. Past the end the value is the real -3 and the
    // answer BUFFER_OK; type 7 and unknown types give 0 and BUFFER_BAD_TYPE.
    virtual int Read(int type, ScriptValue* value);
    // base 0: from the start, 1: relative, 2: from the end. Answers the
    // position, which stays within 0 .. size - 1.
    virtual int32_t Seek(int32_t base, int32_t offset);
    // Typed access at an absolute offset; the position and phase stay. Values
    // that do not fit (and, for a peek, texts) leave everything as it was.
    virtual void Peek(int32_t offset, int type, ScriptValue* value);
    virtual void Poke(int32_t offset, int type, const ScriptValue* value);

    // Writes the bytes of a range (offset and size clamped to the buffer; a
    // size below 0 is the whole buffer) as the whole file at `path`. True when
    // every byte was written.
    virtual bool Save(const char* path, int32_t offset, int32_t size);
    // Takes `size` bytes (below 0: all) of the file at `path`, from
    // `source_offset`, into the buffer at `destination_offset`. Web addresses
    // are refused. True when bytes were taken in.
    virtual bool Load(const char* path, int32_t source_offset, int32_t size, int32_t destination_offset);

    // `out` becomes the Base64 text of a clamped range.
    virtual void Base64Encode(ScriptValue* out, int32_t offset, int32_t size);
    // Decodes `text` into the buffer at `offset`: all 3 * length / 4 + 4 bytes
    // of the decoding block (the decoded bytes, then zeros) when `size` is -1.
    virtual bool Base64Decode(const char* text, int32_t offset, int32_t size);
    // `out` becomes the lower-case hexadecimal digest of `size` bytes (below 0:
    // the whole buffer) from `offset`; wrap buffers go round as often as the
    // size asks. MD5 of an empty buffer leaves `out` as it was.
    virtual void MD5(ScriptValue* out, int32_t offset, int32_t size);
    virtual void SHA1(ScriptValue* out, int32_t offset, int32_t size);

    // New size `new_size`, keeping the bytes that still fit and zeroing the
    // rest; a position cut off goes back to 0. A size below 1 is refused
    // (false) and changes nothing.
    virtual bool Resize(int32_t new_size);
    // Copies `size` bytes (below 0: all) from `source_offset` of this buffer
    // into `destination` at `destination_offset`, growing a grow (or empty)
    // destination and wrapping on the sides that are wrap buffers.
    virtual bool Copy(int32_t source_offset, int32_t size, IBuffer* destination, int32_t destination_offset);
    // Stores the value over `size` bytes (below 0: the whole buffer) from
    // `offset`: with `stride` below 1 at every aligned offset where a whole
    // value fits, else every `stride` bytes; the gaps between are set to 0
    // when `zero_gaps` is on. A tail too short for a value is left alone.
    virtual void Fill(int32_t offset, int32_t size, int type, const ScriptValue* value, int32_t stride,
                      bool zero_gaps);

    // A text as type 11; null is stored as the one-character text 0x04.
    int WriteString(const char* text);
    // A type-11 text as a new tracked block (the caller frees it), or null at
    // the end of the buffer and for the stored 0x04 of a null text. A text
    // that reaches the end of the buffer without a terminator stops there.
    char* ReadString();
    // A whole number as type 5; a negative value is stored as value + 2^32.
    int WriteU32(int value);

    // Takes `count` bytes (below 0: all) of an outside block from
    // `source_offset` into the buffer at `destination_offset`, as Load does.
    bool WriteFromMemory(const void* bytes, int32_t length, int32_t source_offset, int32_t count,
                         int32_t destination_offset);

    int32_t GetSize() const { return size; }
    int32_t GetPosition() const { return position; }
    int32_t GetKind() const { return kind; }
    int32_t GetAlignment() const { return alignment; }
    int32_t GetPhase() const { return phase; }
    uint8_t* GetData() const { return data; }
    bool OwnsBlock() const { return owns; }
    // Bytes between the position and the end of the data: a loader compares
    // what it is about to read against this before it reads.
    int32_t BytesRemaining() const { return position < size ? size - position : 0; }

    // A value for callers that pass a text through Write and Read; it holds
    // nothing between calls.
    ScriptValue scratch{};

protected:
    // An empty grow buffer of alignment 1.
    IBuffer();
    // A buffer of `size` zero bytes (a negative size counts as 0).
    IBuffer(int32_t size, int32_t kind, int32_t alignment);
    // A buffer over an outside block of at least `size` bytes, taken as it is
    // (no alignment shift); freed with Memory_Free on destruction when `owns`.
    IBuffer(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns);

    // Moves the position forward to the next aligned place of the stream.
    void AlignPosition();
    // Wrap buffers: brings a position at or past the end back into the data.
    void WrapPosition();
    // Grow buffers: doubles the size until `needed` bytes fit (an empty
    // buffer takes exactly `needed`). False when that passes BUFFER_MAX_SIZE.
    bool GrowToFit(int64_t needed);
    bool IsWrap() const { return kind == BUFFER_WRAP; }

    uint8_t* raw = nullptr;      // the allocation; data lies inside it
    int32_t allocatedSize = 0;   // bytes of the allocation
    uint8_t* data = nullptr;     // data[0 .. size - 1] are the buffer's bytes
    int32_t size = 0;
    int32_t alignment = 1;       // a power of two, 1 .. 512
    int32_t kind = BUFFER_GROW;
    int32_t position = 0;        // where the next Write or Read starts
    int32_t phase = 0;           // how far byte 0 lies from an aligned offset (wrapped wrap buffers)
    bool owns = true;            // the buffer frees the allocation
};

class Buffer_Standard : public IBuffer {
public:
    Buffer_Standard() = default;
    Buffer_Standard(int32_t size, int32_t kind, int32_t alignment) : IBuffer(size, kind, alignment) {}
    Buffer_Standard(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns)
        : IBuffer(memory, size, kind, alignment, owns) {}
    ~Buffer_Standard() override = default;
};

// Only unsigned bytes, no alignment, no wrapping or growth.
class Buffer_Fast : public IBuffer {
public:
    Buffer_Fast() = default;
    Buffer_Fast(int32_t size, int32_t kind, int32_t alignment) : IBuffer(size, kind, alignment) {}
    Buffer_Fast(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns)
        : IBuffer(memory, size, kind, alignment, owns) {}
    ~Buffer_Fast() override = default;

    // Type 1 only (else BUFFER_FAST_ONLY_BYTES); at the end BUFFER_NO_ROOM,
    // and a read's value then stays 0.
    int Write(int type, const ScriptValue* value) override;
    int Read(int type, ScriptValue* value) override;
    void Peek(int32_t offset, int type, ScriptValue* value) override;
    void Poke(int32_t offset, int type, const ScriptValue* value) override;
};

// Copies `count` bytes (below 0: all) of a block of `length` bytes from
// `source_offset` into `destination` at `destination_offset`. With `grow` the
// destination is resized to exactly what the copy needs; without it the copy
// is limited to the destination (an empty destination takes nothing). The
// wrap flags let either side continue at its byte 0. False when nothing could
// be taken (no destination, no bytes, an empty fixed destination).
bool Buffer_CopyBytesInto(IBuffer* destination, const void* source, int32_t length, int32_t source_offset,
                          int32_t count, int32_t destination_offset, bool grow, bool destination_wraps,
                          bool source_wraps);
