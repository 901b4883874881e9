#include "Files/Base/Console_Class.h"

#include <algorithm>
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
bool debug_on_terminal = true;

struct SessionLog {
    bool holding = false;
    std::string held;  // what came before the file was named
    std::string path;
};

SessionLog& Session() {
    static SessionLog log;
    return log;
}

void AppendTo(const std::string& path, const char* text) {
    if (path.empty()) return;
    if (FILE* file = std::fopen(path.c_str(), "a+")) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

void AddToSession(const char* message) {
    SessionLog& log = Session();
    if (log.holding) {
        size_t room = CONSOLE_HELD_LIMIT - std::min(CONSOLE_HELD_LIMIT, log.held.size());
        log.held.append(message, std::min(room, std::strlen(message)));
        return;
    }
    AppendTo(log.path, message);
}

// The places of a console's message other than the terminal: the echo,
// the console's own log and the session log.
void DeliverBeyondTerminal(uint8_t selector, const char* message) {
    if (console_echo) console_echo(message);
    AppendTo(LogFileName(selector), message);
    AddToSession(message);
}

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

void Console_SetDebugOnTerminal(bool on) { debug_on_terminal = on; }
bool Console_DebugOnTerminal() { return debug_on_terminal; }

void Console_HoldSessionLog() {
    SessionLog& log = Session();
    log.holding = true;
    log.held.clear();
    log.path.clear();
}

void Console_SetSessionLog(const char* path) {
    SessionLog& log = Session();
    log.path = path ? path : "";
    if (!log.path.empty()) {
        if (FILE* file = std::fopen(log.path.c_str(), "w")) {
            std::fputs(log.held.c_str(), file);
            std::fclose(file);
        }
    }
    log.holding = false;
    log.held.clear();
    log.held.shrink_to_fit();
}

const std::string& Console_SessionLogPath() { return Session().path; }

namespace {

// Which log files a message written to standard error also goes to.
enum class StandardErrorLogs { DebugOnly, Both };

// Standard error, then the echo, the session log and the named log files
// (a file named for both logs gets the message once).
void ToStandardError(StandardErrorLogs logs, const char* format, va_list arguments) {
    char message[CONSOLE_MESSAGE_SIZE];
    vsnprintf(message, sizeof message, format, arguments);
    std::fputs(message, stderr);
    std::fflush(stderr);
    DeliverBeyondTerminal(1, message);
    if (logs == StandardErrorLogs::Both && LogFileName(0) != LogFileName(1)) AppendTo(LogFileName(0), message);
}

}  // namespace

void Console_Notice(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    ToStandardError(StandardErrorLogs::DebugOnly, format, arguments);
    va_end(arguments);
}

void Console_Error(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    ToStandardError(StandardErrorLogs::Both, format, arguments);
    va_end(arguments);
}

void TConsole::OutputV(const char* format, va_list arguments) {
    if (!format) return;
    char message[CONSOLE_MESSAGE_SIZE];
    va_list copy;
    va_copy(copy, arguments);
    vsnprintf(message, sizeof message, format, copy);
    va_end(copy);
    // Standard output gets the whole message; the other places get the text
    // as cut to the console's buffer.
    if (logSelector == 0 || debug_on_terminal) vfprintf(stdout, format, arguments);
    DeliverBeyondTerminal(logSelector, message);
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
