// The runner's consoles. Every progress, diagnostic and error message leaves
// the runner through one of two TConsole objects: Console_Debug (progress and
// diagnostics, appended to the -debugoutput file) and Console_Output (error
// lines, variable dumps and show_debug_message, appended to the -output file).
// Both write to standard output too, unless the program keeps the debug
// console off the terminal; the program also keeps both in one session log.
// A TErrStreamConsole collects the text of one error report in memory.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

class tagIConsole {
public:
    virtual ~tagIConsole() = default;
    // Answers true in both consoles; kept for the console interface's shape.
    virtual bool Query(int, int) { return true; }
    virtual void OutputV(const char* format, va_list arguments) = 0;

    void Output(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

class TConsole : public tagIConsole {
public:
    // 0: the log file named by -output; 1: the one named by -debugoutput.
    constexpr explicit TConsole(uint8_t log_selector) : logSelector(log_selector) {}
    void OutputV(const char* format, va_list arguments) override;

    uint8_t logSelector;
};

class TErrStreamConsole : public tagIConsole {
public:
    static constexpr uint32_t INITIAL_CAPACITY = 102400;
    static constexpr uint32_t FORMAT_BUFFER_SIZE = 16384;

    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

    void OutputV(const char* format, va_list arguments) override;

    uint32_t capacity;
    char* text;  // tracked block of `capacity` bytes, NUL-terminated
};

constexpr int CONSOLE_MESSAGE_SIZE = 4096;

extern tagIConsole* Console_Debug;
extern tagIConsole* Console_Output;

// Names the log file of a selector (0 -output, 1 -debugoutput); null or an
// empty name switches that log off. Each message opens the file for
// appending, writes and closes it again, so the log survives a crash.
void Console_SetLogFile(int selector, const char* path);

// Every message of the two consoles, as cut to the console's buffer, is
// also handed to the echo: the debugger's, which shows it in the debug
// window and captures it for a remote debugger. The runner's start-up
// installs it; null for none.
void Console_SetEcho(void (*echo)(const char* message));

// Whether the debug console's messages also go to standard output (they
// do unless this is switched off). The output console's always do: they
// are errors and the game's own messages.
void Console_SetDebugOnTerminal(bool on);
bool Console_DebugOnTerminal();

// The session log: every message of both consoles, in order, in one file
// that each run starts afresh. Holding it keeps the messages in memory
// (the first CONSOLE_HELD_LIMIT bytes of them) until the file is named;
// naming it writes what was held first. Naming none (null or empty) drops
// what was held and ends the log. A file that cannot be written loses
// only the log, never a message elsewhere.
constexpr size_t CONSOLE_HELD_LIMIT = 1 << 20;
void Console_HoldSessionLog();
void Console_SetSessionLog(const char* path);
const std::string& Console_SessionLogPath();

// A problem that the person at the terminal should hear of although it is
// no error of the game (the game goes on without a sound device): written
// to standard error, and to the debug console's places.
void Console_Notice(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An error that the person at the terminal must hear of and that no script
// reported (a file that could not be written): written to standard error,
// the session log and the debugger's echo, and to both log files, the
// -output one, where the error lines go, and the -debugoutput one, which a
// tool following the runner's progress reads.
void Console_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
