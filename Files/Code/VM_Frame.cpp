#include "Files/Code/VM_Frame.h"

#include <cstdlib>
#include <cstring>

VMFrame* VM_CurrentFrame = nullptr;

const VMLineEntry* VM_FindLine(const VMLineTable* table, int32_t position) {
    if (!table || !table->entries || table->count <= 0) return nullptr;
    const VMLineEntry* found = nullptr;
    for (int32_t i = 0; i < table->count; i++) {
        if (table->entries[i].codePosition <= position) found = &table->entries[i];
    }
    return found;
}

namespace {
// Start of the line that holds `position`.
size_t LineStart(const char* source, size_t position) {
    while (position > 0 && source[position - 1] != '\n') position--;
    return position;
}
}  // namespace

int VM_LineNumber(const VMLineEntry* entry, const char* source, char** name) {
    if (name) *name = nullptr;
    if (!entry) return -1;
    if (!source) return 0;
    size_t length = std::strlen(source);
    size_t position = static_cast<size_t>(entry->textPosition < 0 ? 0 : entry->textPosition);
    if (position > length) position = length;
    // Walk back line by line, counting, until a "#line " directive starts a line.
    int line = 0;
    size_t start = LineStart(source, position);
    for (;;) {
        if (std::strncmp(source + start, "#line ", 6) == 0) {
            if (name) {
                const char* begin = source + start + 6;
                size_t end = std::strcspn(begin, "\r\n");
                while (end > 0 && (begin[end - 1] == ' ' || begin[end - 1] == '\t')) end--;
                *name = static_cast<char*>(std::malloc(end + 1));
                std::memcpy(*name, begin, end);
                (*name)[end] = '\0';
            }
            return line;
        }
        if (start == 0) return line + 1;  // no directive: lines count from 1
        start = LineStart(source, start - 1);
        line++;
    }
}

const char* VM_SourceLine(const VMLineEntry* entry, const char* source) {
    static char line[256];
    if (!entry) return "<unknown source line>";
    if (!source) return "";
    size_t length = std::strlen(source);
    size_t position = static_cast<size_t>(entry->textPosition < 0 ? 0 : entry->textPosition);
    if (position > length) position = length;
    size_t start = LineStart(source, position);
    size_t end = start + std::strcspn(source + start, "\r\n");
    size_t count = end - start;
    if (count > 255) count = 255;
    std::memcpy(line, source + start, count);
    line[count] = '\0';
    return line;
}
