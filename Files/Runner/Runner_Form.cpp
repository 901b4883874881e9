/*
 * Checks a container's frame, splits it into chunks and reads them through range-bound readers.
 * Form_ReadFrame lists the chunks, Form_ChunkReader opens one, and narrower readers are derived
 * from that. They share one FormStatus by pointer and the image's bytes without copying them, so
 * both must outlive the readers, and the bytes must outlive each FormText too. Loops over file
 * data test the status so that they end at the first failure.
 */
#include "Files/Runner/Runner_Form.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::string FormatV(const char* format, va_list arguments) {
    // Messages are cut to 1023 characters, which bounds names and texts passed in as arguments.
    char buffer[1024];
    vsnprintf(buffer, sizeof buffer, format, arguments);
    return buffer;
}

}  // namespace

std::string Form_TagName(uint32_t tag) {
    std::string name(4, '?');
    for (int i = 0; i < 4; i++) {
        // The lowest byte is the first character, matching Form_Tag: 0x4D524F46 gives "FORM".
        unsigned char c = static_cast<unsigned char>(tag >> (8 * i));
        if (c >= 32 && c < 127) name[i] = static_cast<char>(c);
    }
    return name;
}

void FormStatus::Fail(std::string message) {
    // Ok() means "no message", so an empty message has to be replaced or the failure would go
    // unnoticed.
    if (message_.empty()) message_ = message.empty() ? std::string("failed") : std::move(message);
}

void FormStatus::Failf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    Fail(std::move(text));
}

FormReader::FormReader(const FormImage& image, uint32_t start, uint64_t size, std::string what,
                       FormStatus& status)
    : image_(image), what_(std::move(what)), status_(&status) {
    // The sum is taken in 64 bits: start 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits
    // and pass. After a failure the range stays empty at 0.
    if (uint64_t(start) + size > image.size) {
        status.Failf("%s: %llu bytes at offset %u run past the end of the file (%u bytes)", what_.c_str(),
                     static_cast<unsigned long long>(size), start, image.size);
        return;
    }
    start_ = start;
    size_ = static_cast<uint32_t>(size);
}

bool FormReader::Fail(const char* format, ...) const {
    // A default-constructed reader has no status to record in, but the caller still gets false.
    if (!status_) return false;
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    status_->Fail(what_ + ": " + text);
    return false;
}

bool FormReader::CheckFailed(uint32_t at, uint64_t bytes) const {
    // Check also arrives here when an earlier failure, or a reader without a status, is the cause;
    // neither needs a new message.
    if (!Ok()) return false;
    return Fail("a read of %llu bytes at +%u runs past its end (%u bytes)", static_cast<unsigned long long>(bytes),
                at, size_);
}

uint64_t FormReader::U64(uint32_t at) const {
    // Testing all 8 bytes first keeps a half-read value from being returned when only the low word
    // fits.
    if (!Check(at, 8)) return 0;
    return uint64_t(U32(at)) | uint64_t(U32(at + 4)) << 32;
}

// A failed U32 answers 0, which TextAt turns into an absent text.
FormText FormReader::Text(uint32_t at) const { return TextAt(U32(at)); }

FormText FormReader::TextAt(uint32_t offset) const {
    FormText text;
    if (!Ok() || offset == 0) return text;
    // At least 4 bytes must precede the characters to hold the length word. An offset equal to the
    // image size passes here but fails below, as even an empty text needs its terminator.
    if (offset < 4 || offset > image_.size) {
        Fail("the text at offset %u lies outside the file (%u bytes)", offset, image_.size);
        return text;
    }
    const uint8_t* p = image_.data + offset - 4;
    uint32_t length = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    // The 1 is the terminator: in a 100-byte image, a text at 90 may have length 9, with its NUL
    // at 99, but not 10.
    if (uint64_t(offset) + length + 1 > image_.size) {
        Fail("the text at offset %u (length %u) runs past the end of the file (%u bytes)", offset, length,
             image_.size);
        return text;
    }
    if (image_.data[offset + length] != 0) {
        Fail("the text at offset %u (length %u) has no terminator", offset, length);
        return text;
    }
    text.chars = reinterpret_cast<const char*>(image_.data + offset);
    text.length = length;
    return text;
}

FormReader FormReader::Sub(uint32_t at, uint64_t size, std::string what) const {
    // `at` is relative to this range; adding start_ turns it into the container offset the
    // constructor expects.
    if (!Check(at, size)) return FormReader();
    return FormReader(image_, start_ + at, size, std::move(what), *status_);
}

FormReader FormReader::Array(uint32_t at, uint64_t count, uint32_t element_size, std::string what) const {
    if (!Ok()) return FormReader();
    // Counts are at most 2^32 and element sizes small, so the product fits.
    uint64_t bytes = count * element_size;
    // A count of 0 is accepted even at the very end of the range and gives an empty reader with a
    // good status.
    if (!Has(at, bytes)) {
        Fail("%s: %llu entries of %u bytes at +%u are more than it holds (%u bytes)", what.c_str(),
             static_cast<unsigned long long>(count), element_size, at, size_);
        return FormReader();
    }
    return FormReader(image_, start_ + at, bytes, std::move(what), *status_);
}

FormReader FormReader::Record(uint32_t offset, uint64_t size, std::string what) const {
    if (!RecordBytes(offset, size, what.c_str())) return FormReader();
    return FormReader(image_, offset, size, std::move(what), *status_);
}

const uint8_t* FormReader::RecordBytes(uint32_t offset, uint64_t size, const char* what) const {
    if (!Ok()) return nullptr;
    // `offset` counts from the container's start, unlike in Sub. For a range from 100 to 200, a
    // 20-byte record may start at 180 but not at 181.
    if (offset < start_ || uint64_t(offset) + size > End()) {
        Fail("%s at offset %u (%llu bytes) lies outside its range (offsets %u to %llu)", what, offset,
             static_cast<unsigned long long>(size), start_, static_cast<unsigned long long>(End()));
        return nullptr;
    }
    return image_.data + offset;
}

FormReader FormReader::From(uint32_t offset, std::string what) const {
    if (!Ok()) return FormReader();
    // An offset equal to End() is allowed and gives a reader of size 0, whose first read then
    // fails.
    if (offset < start_ || offset > End()) {
        Fail("%s at offset %u lies outside its range (offsets %u to %llu)", what.c_str(), offset, start_,
             static_cast<unsigned long long>(End()));
        return FormReader();
    }
    return FormReader(image_, offset, End() - offset, std::move(what), *status_);
}

FormList FormReader::List(uint32_t at, std::string what) const {
    FormList list;
    uint32_t count = U32(at);
    if (!Ok()) return list;
    // The U32 above succeeded, so at + 4 is within size_ and the subtraction cannot wrap. With
    // size 20 and `at` 0 there is room for 4 entries.
    uint64_t room = (uint64_t(size_) - at - 4) / 4;
    if (count > room) {
        Fail("the count %u of the list at +%u is larger than it holds (room for %llu)", count, at,
             static_cast<unsigned long long>(room));
        return list;
    }
    list.entries = Sub(at, 4 + uint64_t(count) * 4, std::move(what));
    for (uint32_t i = 0; i < count && Ok(); i++) {
        uint32_t offset = list.entries.U32(4 + 4 * i);
        // Entries are held to this reader's range, not to the smaller one of `entries`. Only the
        // start of a record is checked; its size is left to Record or From.
        if (offset != 0 && (offset < start_ || offset >= End())) {
            list.entries.Fail("entry %u names offset %u, outside its range (offsets %u to %llu)", i, offset, start_,
                              static_cast<unsigned long long>(End()));
        }
    }
    // The count is set only once the whole list has passed, so after a failure callers loop over
    // nothing.
    if (Ok()) list.count = count;
    return list;
}

bool Form_ReadFrame(const FormImage& image, const char* what, std::vector<FormChunk>* chunks, FormStatus& status) {
    chunks->clear();
    if (!image.data || image.size <= FORM_HEADER_SIZE) {
        status.Failf("the %s is too short to be a container (%u bytes)", what, image.size);
        return false;
    }
    FormReader file(image, 0, image.size, what, status);
    if (file.U32(0) != Form_Tag("FORM")) {
        status.Failf("the %s is not a container: it begins with \"%s\", not \"FORM\"", what,
                     Form_TagName(file.U32(0)).c_str());
        return false;
    }
    uint32_t length = file.U32(4);
    // Cannot wrap, since images of 8 bytes or fewer were refused above.
    uint32_t after = image.size - FORM_HEADER_SIZE;
    if (length > after) {
        status.Failf("the %s is truncated: its length word says %u bytes, the file holds %u after it", what, length,
                     after);
        return false;
    }
    if (length != after) {
        status.Failf("the length word of the %s (%u) disagrees with the file, which holds %u bytes after it", what,
                     length, after);
        return false;
    }
    uint32_t at = FORM_HEADER_SIZE;
    // Chunks must end exactly at the image's end; 1 to 7 leftover bytes count as a cut-off header.
    // On failure `chunks` keeps those found so far.
    while (at < image.size) {
        if (image.size - at < FORM_CHUNK_HEADER_SIZE) {
            status.Failf("the %s is truncated: the chunk header at offset %u is cut off", what, at);
            return false;
        }
        FormChunk chunk;
        chunk.tag = file.U32(at);
        chunk.size = file.U32(at + 4);
        chunk.offset = at + FORM_CHUNK_HEADER_SIZE;
        if (chunk.size > image.size - chunk.offset) {
            status.Failf("the %s is truncated: chunk %s at offset %u has %u bytes, only %u remain", what,
                         Form_TagName(chunk.tag).c_str(), at, chunk.size, image.size - chunk.offset);
            return false;
        }
        chunks->push_back(chunk);
        // No padding is skipped: a chunk at 8 with 12 data bytes has them at 16, and the next
        // header is at 28. The size check above keeps this sum within the image.
        at = chunk.offset + chunk.size;
    }
    return true;
}

bool Form_FindChunk(const FormImage& image, uint32_t tag, FormChunk* chunk) {
    // A local status keeps a bad frame out of the caller's. The whole frame is walked on each
    // call, so damage behind the wanted chunk also gives false.
    FormStatus status;
    std::vector<FormChunk> chunks;
    if (!Form_ReadFrame(image, "container", &chunks, status)) return false;
    for (const FormChunk& c : chunks) {
        if (c.tag == tag) {
            *chunk = c;
            return true;
        }
    }
    return false;
}

FormReader Form_ChunkReader(const FormImage& image, const FormChunk& chunk, FormStatus& status) {
    // The tag becomes the prefix of the reader's messages, as in "STRG: ...".
    return FormReader(image, chunk.offset, chunk.size, Form_TagName(chunk.tag), status);
}

bool Strings_Load(const FormReader& chunk, std::vector<FormText>* strings) {
    FormList list = chunk.List(0, "STRG list");
    // Texts are gathered here first, so `strings` keeps its old content when the load fails.
    std::vector<FormText> texts(list.count);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;  // a deleted text keeps its index
        std::string what = "STRG text " + std::to_string(i);
        // List offsets name the length word, not the characters. A record at 200 with length 5
        // takes 10 bytes, 200 to 209, and its characters start at 204.
        uint32_t length = chunk.Record(offset, 4, what).U32(0);
        // Called for its check alone: TextAt tests against the container, this against the chunk.
        chunk.Record(offset, uint64_t(4) + length + 1, what);
        texts[i] = chunk.TextAt(offset + 4);
    }
    if (!chunk.Ok()) return false;
    *strings = std::move(texts);
    return true;
}
