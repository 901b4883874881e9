/*
 * Moves whole files between disk and memory in one call each. Reading checks the opened
 * descriptor, sizes a block from its status and then reads until the end really comes, handing the
 * block over only on success. Writing counts as done only after the close has succeeded too.
 */
#include "Files/Support/Support_WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "Platform/MemoryManager.h"

bool WholeFile_Read(const char* path, uint8_t** data, int32_t* length) {
    *data = nullptr;
    *length = 0;
    if (!path || !*path) return false;
    // Opened without blocking, so that a pipe or a device under the name is
    // refused instead of waiting for a writer.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    // The status comes from the descriptor, not the path, so the file checked is the file read.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > WHOLE_FILE_MAX_SIZE) {
        close(descriptor);
        return false;
    }
    // From here on the descriptor belongs to the stream, and fclose closes both.
    std::FILE* file = fdopen(descriptor, "rb");
    if (!file) {
        close(descriptor);
        return false;
    }
    // The size is taken again from what the reads really give, in case the
    // file changes while it is read.
    int64_t capacity = status.st_size;
    int64_t filled = 0;
    uint8_t* block = capacity > 0 ? static_cast<uint8_t*>(MEMORY_ALLOC_RAW(static_cast<size_t>(capacity))) : nullptr;
    for (;;) {
        // A full block does not prove the end, so one more byte is tried. A file of 10 bytes
        // normally stops here on EOF; if it has grown, the block goes to 4096 and the probed byte
        // is stored first.
        if (filled == capacity) {
            int probe = std::fgetc(file);
            if (probe == EOF) break;
            int64_t grown = capacity < 4096 ? 4096 : capacity * 2;
            if (grown > WHOLE_FILE_MAX_SIZE) grown = WHOLE_FILE_MAX_SIZE;
            if (grown <= capacity) {  // grew past the limit while being read
                Memory_Free(block);
                std::fclose(file);
                return false;
            }
            block = static_cast<uint8_t*>(MEMORY_REALLOC(block, static_cast<size_t>(grown)));
            capacity = grown;
            block[filled++] = static_cast<uint8_t>(probe);
            continue;
        }
        size_t got = std::fread(block + filled, 1, static_cast<size_t>(capacity - filled), file);
        filled += static_cast<int64_t>(got);
        if (got == 0) break;
    }
    // Both ways out of the loop can mean the end or a read error; only ferror tells them apart,
    // and it must be asked before fclose.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        Memory_Free(block);
        return false;
    }
    if (filled == 0) {
        Memory_Free(block);
        block = nullptr;
    }
    *data = block;
    *length = static_cast<int32_t>(filled);
    return true;
}

bool WholeFile_Write(const char* path, const void* data, int32_t length) {
    if (!path || !*path || length < 0 || (length > 0 && !data)) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool complete = length == 0 || std::fwrite(data, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    // Buffered bytes may reach the file only now, so a full disk can first show up here.
    if (std::fclose(file) != 0) complete = false;
    return complete;
}
