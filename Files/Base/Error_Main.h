// The error path. Compiled game code reports type and bounds errors through
// Error_Runtime; built-ins and the runner report through Error_ShowReport;
// both end in Error_Log, which shows the error dialog, keeps the last error
// text, writes the error line to the output console and, on abort, ends the
// game through the room-change request -400.
#pragma once

#include <cstdint>

class tagIConsole;

extern bool Error_Trap;        // errors are trapped instead of reported
extern bool Code_ErrorFlag;    // a trapped runtime error or a compile error was recorded
extern bool Error_Aborting;    // an abort is under way: nothing further is logged
extern bool Error_Occurred;    // the built-in variable error_occurred
extern char* Error_Last;       // the built-in variable error_last (tracked block or null)
extern bool Error_ShowErrors;  // error dialogs are shown; cleared by -noerrors

// Reports a runtime error of compiled code and ends the process with exit
// code -1. Returns only when errors are trapped (it then sets Code_ErrorFlag).
void Error_Runtime(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Builds the error report for the running event and logs it.
void Error_ShowReport(const char* message, bool abort);

// Logs an error text: dialog, Error_Last, "ERROR!!! :: %s\n", abort.
void Error_Log(const char* text, bool abort);

// Frames the text for the error dialog and shows it; true when the user
// chose Abort.
bool Error_ShowDialog(const char* text, bool ignore_allowed);

// The text as the error dialog shows it: a rule of 43 underscores, lines
// ended by CR LF, tabs as seven blanks. A new tracked block.
char* Error_FrameForDialog(const char* text);

// Clears every error latch and text; for a new game session and for tests.
void Error_Reset();

// What the error path asks of the modules above it. The runner's start-up
// fills every entry; until then a name is "<undefined>", errors do not
// abort by option, no dialog is shown (the answer is Ignore) and the rest
// does nothing.
struct ErrorHooks {
    const char* (*eventName)(int32_t kind, int32_t number);  // Event_GetName
    const char* (*objectName)(int32_t index);                // Object_GetName
    const char* (*timeLineName)(int32_t index);              // TimeLine_GetName
    bool (*abortOnAllErrors)();                              // the game's option word 32
    // Leaves full screen before a modal box (GR_PrepareForDialog); the
    // runner's own message boxes call it too.
    void (*prepareForDialog)();
    void (*refreshDebugWindow)();  // when the debug window exists
    // Shows the framed report in the error dialog; true when the user chose
    // Abort (ErrorDialog_Show).
    bool (*showDialog)(char* framed, bool ignore_allowed);
    void (*clearInput)();                          // IO_Clear
    void (*dumpVariables)(tagIConsole* console);   // Variable_DumpForReport
};
extern ErrorHooks Error_Hooks;
