// The game-data container and the bounds-checked reader that every chunk
// reader uses.
//
// A container is an IFF-style "FORM": the tag, a u32 length of everything
// after it, then chunks back to back (4-byte tag, u32 size, data). Integers
// are little-endian. Offsets stored in the file count from the container's
// first byte; 0 means "none". A text offset points at NUL-terminated
// characters with their u32 length in the four bytes before them.
//
// The container is read in place and never changed: readers resolve offsets
// into their own structures. Every read goes through a FormReader, which is
// bounded by one range of the container (a chunk, a record, a list) and
// checks each offset, count and length against that range before use. The
// first failure is kept in a FormStatus shared by all readers derived from
// one another; after it every read answers 0 and empty, so a chunk reader may
// read a whole record and test the status once.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A chunk tag as the 32-bit word it is compared as ("GEN8" etc.).
constexpr uint32_t Form_Tag(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) | uint32_t(uint8_t(name[1])) << 8 | uint32_t(uint8_t(name[2])) << 16 |
           uint32_t(uint8_t(name[3])) << 24;
}

// The four characters of a tag; bytes that are not printable show as '?'.
std::string Form_TagName(uint32_t tag);

constexpr uint32_t FORM_HEADER_SIZE = 8;  // "FORM" and the length word
constexpr uint32_t FORM_CHUNK_HEADER_SIZE = 8;

// The bytes of one container (or of a debug-data file of the same form).
struct FormImage {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};

// The first failure of a load. Later failures keep the first message.
class FormStatus {
public:
    bool Ok() const { return message_.empty(); }
    const std::string& Message() const { return message_; }
    void Fail(std::string message);
    void Failf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Reset() { message_.clear(); }

private:
    std::string message_;
};

// A text of the container: `chars` points at verified, NUL-terminated
// characters inside the image; null when the offset was 0 ("none").
struct FormText {
    const char* chars = nullptr;
    uint32_t length = 0;

    bool Present() const { return chars != nullptr; }
    std::string_view View() const { return chars ? std::string_view(chars, length) : std::string_view(); }
    std::string Copy() const { return std::string(View()); }
};

struct FormList;

class FormReader {
public:
    // A reader over nothing: every read fails (used after a failure).
    FormReader() = default;
    // A reader over [start, start + size) of the image. The range must lie in
    // the image; otherwise the status fails at once.
    FormReader(const FormImage& image, uint32_t start, uint64_t size, std::string what, FormStatus& status);

    uint32_t Start() const { return start_; }
    uint32_t Size() const { return size_; }
    uint64_t End() const { return uint64_t(start_) + size_; }
    const FormImage& Image() const { return image_; }
    const std::string& What() const { return what_; }
    bool Ok() const { return status_ && status_->Ok(); }
    FormStatus* Status() const { return status_; }

    // True when `bytes` bytes at the relative position `at` lie in the range
    // (no failure is recorded).
    bool Has(uint32_t at, uint64_t bytes) const;

    // Reads at a position relative to the range's start.
    uint8_t U8(uint32_t at) const;
    uint16_t U16(uint32_t at) const;
    int16_t I16(uint32_t at) const;
    uint32_t U32(uint32_t at) const;
    int32_t I32(uint32_t at) const;
    uint64_t U64(uint32_t at) const;  // low word first
    float F32(uint32_t at) const;
    // `size` checked bytes at `at`; null after a failure.
    const uint8_t* Bytes(uint32_t at, uint64_t size) const;

    // The text whose offset stands at `at` (an offset of 0 gives "none").
    FormText Text(uint32_t at) const;
    // The text whose characters start at the container offset `offset`
    // (0 gives "none"). The text may lie anywhere in the container.
    FormText TextAt(uint32_t offset) const;

    // A reader over `size` bytes at the relative position `at`.
    FormReader Sub(uint32_t at, uint64_t size, std::string what) const;
    // A reader over `count` elements of `element_size` bytes at `at`; the
    // product is checked before it is used.
    FormReader Array(uint32_t at, uint64_t count, uint32_t element_size, std::string what) const;
    // A reader over `size` bytes at the container offset `offset`, which must
    // lie inside this reader's range (a record inside its chunk).
    FormReader Record(uint32_t offset, uint64_t size, std::string what) const;
    // The checked bytes of such a record, for a reader of many small records
    // of fixed fields (null after a failure, with Record's message).
    const uint8_t* RecordBytes(uint32_t offset, uint64_t size, const char* what) const;
    // The rest of the range from the container offset `offset` on (a record
    // whose length is only known once it has been read).
    FormReader From(uint32_t offset, std::string what) const;
    // The counted offset list at `at`: a u32 count, then count u32 offsets.
    // The count is checked against the range; every entry that is not 0 must
    // lie inside this reader's range.
    FormList List(uint32_t at, std::string what) const;

    // Records a failure "<what>: <message>" and answers false.
    bool Fail(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    bool Check(uint32_t at, uint64_t bytes) const { return (Ok() && Has(at, bytes)) || CheckFailed(at, bytes); }
    // The failure of a check: false, recording why unless a failure came
    // first.
    bool CheckFailed(uint32_t at, uint64_t bytes) const;

    FormImage image_;
    uint32_t start_ = 0;
    uint32_t size_ = 0;
    std::string what_;
    FormStatus* status_ = nullptr;
};

// The reads are the loaders' innermost work: they are inline.
inline bool FormReader::Has(uint32_t at, uint64_t bytes) const { return uint64_t(at) + bytes <= size_; }

inline const uint8_t* FormReader::Bytes(uint32_t at, uint64_t size) const {
    return Check(at, size) ? image_.data + start_ + at : nullptr;
}

inline uint8_t FormReader::U8(uint32_t at) const {
    const uint8_t* p = Bytes(at, 1);
    return p ? p[0] : 0;
}

inline uint16_t FormReader::U16(uint32_t at) const {
    const uint8_t* p = Bytes(at, 2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
}

inline int16_t FormReader::I16(uint32_t at) const { return static_cast<int16_t>(U16(at)); }

inline uint32_t FormReader::U32(uint32_t at) const {
    const uint8_t* p = Bytes(at, 4);
    return p ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
}

inline int32_t FormReader::I32(uint32_t at) const { return static_cast<int32_t>(U32(at)); }

inline float FormReader::F32(uint32_t at) const { return std::bit_cast<float>(U32(at)); }

// A counted offset list of records; entry i is 0 for an absent record.
struct FormList {
    FormReader entries;  // the count word and the entries
    uint32_t count = 0;

    uint32_t Offset(uint32_t index) const { return index < count ? entries.U32(4 + 4 * index) : 0; }
};

// One chunk of a container: its tag, the container offset of its data and
// the data's size.
struct FormChunk {
    uint32_t tag = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Checks the container frame: "FORM", a length word equal to the bytes after
// it, and chunks that each fit inside the container. Fills the chunk list in
// file order. `what` names the file in messages ("game data", "debug data").
bool Form_ReadFrame(const FormImage& image, const char* what, std::vector<FormChunk>* chunks, FormStatus& status);

// The first chunk with a tag; false (and no failure) when the container has
// none, or when its frame is bad.
[[nodiscard]] bool Form_FindChunk(const FormImage& image, uint32_t tag, FormChunk* chunk);

// A reader over one chunk's data.
FormReader Form_ChunkReader(const FormImage& image, const FormChunk& chunk, FormStatus& status);

// STRG: a counted list of string records (u32 length, characters, NUL),
// every text of the game data by index (the bytecode's string operands, the
// debug data's texts).
[[nodiscard]] bool Strings_Load(const FormReader& chunk, std::vector<FormText>* strings);
