#include "Files/Base/Console_Class.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/MemoryManager.h"

namespace {

std::string& LogFileName(int selector) {
    static std::string names[2];
    return names[selector & 1];
}

// Shared by every TErrStreamConsole, as one report is built at a time.
char stream_format_buffer[TErrStreamConsole::FORMAT_BUFFER_SIZE];

TConsole debug_console(1);
TConsole output_console(0);

void (*console_echo)(const char* message) = nullptr;

}  // namespace

tagIConsole* Console_Debug = &debug_console;
tagIConsole* Console_Output = &output_console;

void tagIConsole::Output(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    OutputV(format, arguments);
    va_end(arguments);
}

void Console_SetLogFile(int selector, const char* path) { LogFileName(selector) = path ? path : ""; }

void Console_SetEcho(void (*echo)(const char* message)) { console_echo = echo; }

void TConsole::OutputV(const char* format, va_list arguments) {
    if (!format) return;
    char message[CONSOLE_MESSAGE_SIZE];
    va_list copy;
    va_copy(copy, arguments);
    vsnprintf(message, sizeof message, format, copy);
    va_end(copy);
    // Standard output gets the whole message; the other places get the text
    // as cut to the console's buffer.
    vfprintf(stdout, format, arguments);
    if (console_echo) console_echo(message);
    const std::string& log = LogFileName(logSelector);
    if (!log.empty()) {
        if (FILE* file = std::fopen(log.c_str(), "a+")) {
            std::fputs(message, file);
            std::fclose(file);
        }
    }
    std::fflush(stdout);
}

TErrStreamConsole::TErrStreamConsole() : capacity(INITIAL_CAPACITY) {
    text = static_cast<char*>(MEMORY_ALLOC_RAW(capacity));
    text[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() { Memory_Free(text); }

void TErrStreamConsole::OutputV(const char* format, va_list arguments) {
    if (!format) return;
    int written = vsnprintf(stream_format_buffer, sizeof stream_format_buffer, format, arguments);
    if (written < 0) return;
    size_t added = std::strlen(stream_format_buffer);
    size_t length = std::strlen(text);
    if (length + added + 2 >= capacity) {
        capacity += static_cast<uint32_t>(added) + 1024;
        MEMORY_REALLOC_PTR(&text, capacity);
    }
    std::memcpy(text + length, stream_format_buffer, added + 1);
}
