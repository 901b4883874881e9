// Whole-file reads and writes at a path the caller has already decided on.
// The streams and buffers reach the disk only through these two functions,
// so the layer that maps script names to places (bundle, save area) can put
// itself in front of them without touching their callers.
#pragma once

#include <cstdint>

// The largest file read whole: a tracked block must stay below 2 GB.
constexpr int64_t WHOLE_FILE_MAX_SIZE = 0x7FFF0000;

// Reads the whole regular file at `path` into a new tracked block (the
// caller frees it with Memory_Free) and its length. An empty file answers
// true with a null block and length 0. False, with *data null and *length 0,
// for a missing or unreadable file, a directory, or a file larger than
// WHOLE_FILE_MAX_SIZE.
bool WholeFile_Read(const char* path, uint8_t** data, int32_t* length);

// Creates or replaces the file at `path` with `length` bytes. True only when
// every byte was written and the file closed cleanly. Nothing is written
// anywhere else: the directory must exist.
bool WholeFile_Write(const char* path, const void* data, int32_t length);
