#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// The longest excerpt a report shows whole; a longer one keeps what lies
// within half of it on either side of the position, marked as cut.
constexpr size_t EXCERPT_LIMIT = 200;

// The excerpt of `length` characters at `start`, around `at` (an offset in
// it), shortened when it is longer than the limit.
std::string Excerpt(const char* start, size_t length, size_t at) {
    if (length <= EXCERPT_LIMIT) return std::string(start, length);
    size_t half = EXCERPT_LIMIT / 2;
    if (at > length) at = length;
    size_t from = at > half ? at - half : 0;
    size_t to = at + half < length ? at + half : length;
    return (from > 0 ? "..." : "") + std::string(start + from, to - from) + (to < length ? "..." : "");
}

// "Error in code at line L:\n   <line>\n\nat position C: <message>" for a
// program; "Error in expression: <text>\n position C: <message>" otherwise.
// The message is always kept whole; only a very long line or text is shown
// in part.
std::string FormatCompileError(const CCode* code, int32_t position, const char* message) {
    const char* text = code->text ? code->text : "";
    int32_t length = static_cast<int32_t>(std::strlen(text));
    if (position < 0) position = 0;
    if (position > length) position = length;
    int line = 1, column = 0, line_start = 0;
    for (int32_t i = 0; i < position; i++) {
        if (text[i] == '\n') {
            line++;
            column = 0;
            line_start = i + 1;
        } else if (text[i] != '\r') {
            column++;
        }
    }
    std::string out;
    char number[32];
    if (code->kind == CODE_PROGRAM) {
        const char* end = std::strchr(text + line_start, '\n');
        size_t excerpt = end ? static_cast<size_t>(end - (text + line_start)) : std::strlen(text + line_start);
        std::snprintf(number, sizeof number, "%d", line);
        out = std::string("Error in code at line ") + number + ":\n   " +
              Excerpt(text + line_start, excerpt, static_cast<size_t>(position - line_start));
        std::snprintf(number, sizeof number, "%d", column + 1);
        out += std::string("\n\nat position ") + number + ": " + message;
    } else {
        std::snprintf(number, sizeof number, "%d", column + 1);
        out = std::string("Error in expression: ") + Excerpt(text, static_cast<size_t>(length), static_cast<size_t>(position)) +
              "\n position " + number + ": " + message;
    }
    return out;
}

}  // namespace

void Error_Compile(CCode* code, int32_t position, const char* message) {
    Error_Hooks.prepareForDialog();
    if (Code_ErrorFlag) return;  // only the first error of a compile or run is kept
    Memory_Free(Code_ErrorText);
    Code_ErrorFlag = true;
    if (!message) message = "";
    Code_ErrorText = String_Duplicate(code ? FormatCompileError(code, position, message).c_str() : message);
}
