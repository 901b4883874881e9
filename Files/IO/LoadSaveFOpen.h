// The in-memory read handle through which files opened for reading are
// read (the text and binary file built-ins, game load), the block writer of
// game save, and the text-mode line ends of files written as text.
#pragma once

#include <cstdint>
#include <cstdio>

// A whole file in memory. The position may run past the size (reads there
// give nothing) and below 0 after a seek (reads there give nothing too).
struct MemFile {
    uint8_t* data;  // tracked block, owned
    int32_t size;
    int32_t position;
};

// Reads the whole file of a path, mapped into the bundle first, else into the
// save area (see LoadSave.h); null when neither can be read. A mode with 't'
// starts after a UTF-8 byte-order mark.
MemFile* LoadSave_FOpen(const char* path, const char* mode);
// A handle over a copy of `size` bytes.
MemFile* LoadSave_FOpenMemory(const void* bytes, int32_t size);
void LoadSave_FClose(MemFile* file);
int32_t LoadSave_FTell(const MemFile* file);
// origin 0: offset; 1: position + offset; 2: size - offset; others: no change.
void LoadSave_FSeek(MemFile* file, int32_t offset, int origin);
bool LoadSave_FEof(const MemFile* file);
// At the end, or at a CR or LF.
bool LoadSave_FEoln(const MemFile* file);
// The byte at the position (0..255), or -1 where there is none; the position
// advances by one in both cases.
int LoadSave_FGetc(MemFile* file);
// Passes white space, then takes the longest number that the C library's
// strtod accepts; 0 and no move when there is none. `reached_end` (may be
// null) is set when the number ran into the end of the data.
void LoadSave_FReadReal(MemFile* file, double* out, bool* reached_end = nullptr);
// Copies element_size * count bytes, fewer when the data ends; answers the
// bytes copied.
int32_t LoadSave_FRead(void* destination, int32_t element_size, int32_t count, MemFile* file);

// Writes a block to a path the caller has already mapped, replacing the
// file. On failure prints "_WriteFile: <reason>" on standard error and
// answers false (also for a write that could not be completed).
bool _WriteFile(const char* path, const void* data, int32_t size);

// Text mode as the file formats expect it: every LF written reaches the file
// as CR LF; a text read has each CR that stands before an LF dropped.
bool LoadSave_WriteText(std::FILE* stream, const char* text, size_t length);
// Reads a file for text-mode reading: null when it cannot be read.
MemFile* LoadSave_FOpenText(const char* path);
