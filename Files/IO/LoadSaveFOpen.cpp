/*
 * Serves reads from a copy of a file held in memory and writes whole blocks or text out. The open
 * functions build a MemFile, the read and seek functions move its position, and LoadSave_FClose
 * ends it by freeing both blocks. A seek stores positions outside the data as they are, so each
 * read checks the range before it touches a byte. Apart from closing, the handle functions expect
 * a handle that is not null.
 */
#include "Files/IO/LoadSaveFOpen.h"

#include <errno.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/IO/LoadSave.h"
#include "Files/Support/Support_WholeFile.h"
#include "Platform/MemoryManager.h"

namespace {

// Takes ownership of `data`, which must be a block that Memory_Free accepts, since LoadSave_FClose
// passes it there.
MemFile* NewMemFile(uint8_t* data, int32_t size) {
    auto* file = static_cast<MemFile*>(MEMORY_ALLOC(sizeof(MemFile)));
    file->data = data;
    file->size = size;
    file->position = 0;
    return file;
}

bool HasByteAt(const MemFile* file) { return file->position >= 0 && file->position < file->size; }

int32_t Saturated(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Bytes that can be part of something strtod reads (digits, signs, the
// point, exponents, hexadecimal digits, "inf", "nan(...)").
bool MayBeNumber(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
           c == '-' || c == '(' || c == ')' || c == '_';
}

}  // namespace

MemFile* LoadSave_FOpen(const char* path, const char* mode) {
    int32_t size = 0;
    // A name present in both places gives the bundle's copy, the reverse of the order in
    // LoadSave_FindForReading.
    uint8_t* data = LoadSave_ReadBundleFile(path, &size);
    if (!data) data = LoadSave_ReadSaveFile(path, &size);
    if (!data) return nullptr;
    MemFile* file = NewMemFile(data, size);
    // Only the position skips the mark: its three bytes stay in the data, so LoadSave_FTell starts
    // at 3 and a seek to 0 brings them back.
    if (mode && std::strchr(mode, 't') && size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        file->position = 3;
    return file;
}

MemFile* LoadSave_FOpenMemory(const void* bytes, int32_t size) {
    if (size < 0) size = 0;
    // The extra byte keeps the request above zero for empty input; the handle's size does not
    // count it.
    auto* data = static_cast<uint8_t*>(MEMORY_ALLOC(static_cast<size_t>(size) + 1));
    if (size > 0) std::memcpy(data, bytes, static_cast<size_t>(size));
    return NewMemFile(data, size);
}

void LoadSave_FClose(MemFile* file) {
    if (!file) return;
    Memory_Free(file->data);
    Memory_Free(file);
}

int32_t LoadSave_FTell(const MemFile* file) { return file->position; }

// Sums are made in 64 bits and clamped, so they cannot overflow. With size 10 and origin 2, offset
// 4 gives position 6 and offset 12 gives -2, which is kept.
void LoadSave_FSeek(MemFile* file, int32_t offset, int origin) {
    if (origin == 0) file->position = offset;
    else if (origin == 1) file->position = Saturated(static_cast<int64_t>(file->position) + offset);
    else if (origin == 2) file->position = Saturated(static_cast<int64_t>(file->size) - offset);
}

bool LoadSave_FEof(const MemFile* file) { return file->position >= file->size; }

bool LoadSave_FEoln(const MemFile* file) {
    if (!HasByteAt(file)) return file->position >= file->size;
    uint8_t c = file->data[file->position];
    return c == '\r' || c == '\n';
}

int LoadSave_FGetc(MemFile* file) {
    int byte = HasByteAt(file) ? file->data[file->position] : -1;
    // From a negative position, repeated calls count up to 0 and then deliver data. Stopping at
    // INT32_MAX avoids signed overflow.
    if (file->position < INT32_MAX) file->position++;
    return byte;
}

void LoadSave_FReadReal(MemFile* file, double* out, bool* reached_end) {
    *out = 0;
    if (reached_end) *reached_end = false;
    int64_t at = file->position;
    if (at < 0) return;
    while (at < file->size && IsSpace(file->data[at])) at++;
    int64_t end = at;
    while (end < file->size && MayBeNumber(file->data[end])) end++;
    if (reached_end && end >= file->size) *reached_end = true;
    if (end == at) return;  // no number: the position stays
    // strtod needs a zero-terminated text, so the run is copied. For "1.5abc" all six bytes are
    // candidates, strtod takes three, and the position lands on the 'a'.
    std::string candidate(reinterpret_cast<const char*>(file->data + at), static_cast<size_t>(end - at));
    char* stop = nullptr;
    double value = std::strtod(candidate.c_str(), &stop);
    size_t taken = static_cast<size_t>(stop - candidate.c_str());
    if (taken == 0) return;  // no number: the position stays
    *out = value;
    file->position = static_cast<int32_t>(at + static_cast<int64_t>(taken));
}

int32_t LoadSave_FRead(void* destination, int32_t element_size, int32_t count, MemFile* file) {
    if (!destination || element_size <= 0 || count <= 0 || !HasByteAt(file)) return 0;
    int64_t wanted = static_cast<int64_t>(element_size) * count;
    // HasByteAt has passed, so this is at least 1. At position 6 of 10 bytes, a request for 2
    // elements of 4 bytes copies 4, not 8.
    int64_t available = file->size - file->position;
    int64_t taken = wanted < available ? wanted : available;
    std::memcpy(destination, file->data + file->position, static_cast<size_t>(taken));
    file->position += static_cast<int32_t>(taken);
    return static_cast<int32_t>(taken);
}

bool _WriteFile(const char* path, const void* data, int32_t size) {
    // Cleared so that an old error is not reported as this one; if it is still 0 after a failure,
    // EIO supplies the text.
    errno = 0;
    if (WholeFile_Write(path, data, size)) return true;
    std::fprintf(stderr, "_WriteFile: %s\n", std::strerror(errno ? errno : EIO));
    return false;
}

bool LoadSave_WriteText(std::FILE* stream, const char* text, size_t length) {
    if (!stream) return false;
    size_t start = 0;
    for (size_t i = 0; i < length; i++) {
        if (text[i] != '\n') continue;
        // Writes the stretch before the LF. Between two adjacent LFs it is empty, and the result 0
        // equals the length 0, so that is no failure.
        if (std::fwrite(text + start, 1, i - start, stream) != i - start) return false;
        if (std::fwrite("\r\n", 1, 2, stream) != 2) return false;
        start = i + 1;
    }
    return std::fwrite(text + start, 1, length - start, stream) == length - start;
}

MemFile* LoadSave_FOpenText(const char* path) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (!WholeFile_Read(path, &data, &size)) return nullptr;
    int32_t kept = 0;
    for (int32_t i = 0; i < size; i++) {
        // Compacts in place: `kept` never passes `i`, so no unread byte is overwritten. "a\r\nb"
        // shrinks from 4 bytes to 3, while a lone CR stays.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        data[kept++] = data[i];
    }
    MemFile* file = LoadSave_FOpenMemory(data, kept);
    Memory_Free(data);
    return file;
}
