/*
 * Turns a script or runner error into a text report, shows it, logs it and, if need be, asks the
 * game to stop. Error_Runtime formats a fatal message and passes it to Error_ShowReport, which
 * adds the current event, source line and call stack; Error_Log then shows the dialog, keeps the
 * text in Error_Last and writes it to the output console. The surroundings are reached through
 * Error_Hooks. Error_Trap and Error_Aborting change what happens to later errors until Error_Reset
 * clears them.
 */
#include "Files/Base/Error_Main.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Event_Current.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Run/Run_State.h"
#include "Platform/MemoryManager.h"

namespace {
const char* Undefined(int32_t) { return "<undefined>"; }
const char* NoEventName(int32_t, int32_t) { return "<undefined>"; }
bool NoAbortOption() { return false; }
void Nothing() {}
bool NoDialog(char*, bool) { return false; }
void NoDump(tagIConsole*) {}
}  // namespace

// The entries are positional and must follow the member order of ErrorHooks. Hooks are called
// without a null check, so these defaults stand in until others are installed.
ErrorHooks Error_Hooks = {NoEventName, Undefined, Undefined, NoAbortOption, Nothing,
                          Nothing,     NoDialog,  Nothing,   NoDump};

// While set, Error_Runtime only raises Code_ErrorFlag and returns, and Error_Log leaves out its
// console line.
bool Error_Trap = false;
bool Code_ErrorFlag = false;
// Once set, Error_Log ignores further errors, so an abort in progress does not bring up more
// dialogs.
bool Error_Aborting = false;
bool Error_Occurred = false;
// An owned memory-manager block with the latest report; it is reused while large enough, so a copy
// of the pointer may go stale.
char* Error_Last = nullptr;
// Governs the dialog alone; logging goes on without it, and Error_Reset leaves it as it is.
bool Error_ShowErrors = true;

namespace {

constexpr int RUNTIME_MESSAGE_SIZE = 1024;
constexpr int HEADER_SIZE = 32768;
const std::string HASH_RULE(92, '#');
const std::string HYPHEN_RULE(92, '-');

// A directive name "hnl_Object..." ends in the number of its action.
bool ActionFromDirective(const char* name, int* action) {
    if (!name || std::strncmp(name, "hnl_Object", 10) != 0) return false;
    // Scans back over the trailing digits: "hnl_Object5_12" gives 12. Without such digits the
    // caller's action stays unchanged.
    size_t end = std::strlen(name);
    size_t start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') start--;
    if (start == end) return false;
    *action = std::atoi(name + start);
    return true;
}

// The stack text of the running interpreter: innermost frame first.
void AppendStackText(TErrStreamConsole& stack, const VMFrame* frame, int* action) {
    stack.Output("%s\n", HYPHEN_RULE.c_str());
    const VMLineEntry* entry = VM_FindLine(frame->lines, frame->codePosition);
    char* directive = nullptr;
    int line = VM_LineNumber(entry, frame->source, &directive);
    // A directive name, where the source has one, takes precedence over the code name.
    stack.Output("stack frame is\n%s (line %d)\n", directive ? directive : (frame->codeName ? frame->codeName : ""),
                 line);
    std::free(directive);
    const VMFrame* outer = frame->parent;
    // Bounded by the depth as well as by the parent links, and ended early by a frame without a
    // code name.
    for (int i = 0; i < frame->depth && outer && outer->codeName; i++, outer = outer->parent) {
        if (outer->lines) {
            const VMLineEntry* at = VM_FindLine(outer->lines, outer->codePosition);
            char* name = nullptr;
            int number = VM_LineNumber(at, outer->source, &name);
            // Each match overwrites the last, so the outermost frame with an action number decides
            // the one shown in the header.
            ActionFromDirective(name, action);
            stack.Output("called from - %s (line %d) - %s\n", name ? name : outer->codeName, number,
                         VM_SourceLine(at, outer->source));
            std::free(name);
        } else {
            stack.Output("%s\n", outer->codeName);
        }
    }
}

void Format(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Format(char* buffer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The size is fixed here, so the buffer passed in must hold HEADER_SIZE bytes.
    vsnprintf(buffer, HEADER_SIZE, format, arguments);
    va_end(arguments);
}

}  // namespace

void Error_Reset() {
    Error_Trap = false;
    Code_ErrorFlag = false;
    Error_Aborting = false;
    Error_Occurred = false;
    Memory_Free(Error_Last);
    Error_Last = nullptr;
}

void Error_Runtime(const char* format, ...) {
    // A trapped error returns to the caller, which must be ready to go on; an untrapped one ends
    // the process below.
    if (Error_Trap) {
        Code_ErrorFlag = true;
        return;
    }
    char message[RUNTIME_MESSAGE_SIZE];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    Error_ShowReport(message, true);
    // Reached whatever the dialog or Error_Log did, even when the report was ignored because an
    // abort was under way.
    std::exit(-1);
}

void Error_ShowReport(const char* message, bool abort) {
    if (!message) message = "";
    const char* prefix = abort ? "FATAL " : "";
    // Stored from 0 but shown from 1; a directive's own number replaces it below.
    int action = Event_Current.actionIndex + 1;

    const VMFrame* frame = VM_CurrentFrame;
    const VMLineEntry* entry = nullptr;
    char* directive = nullptr;
    int line = 0;
    if (frame && frame->lines) {
        entry = VM_FindLine(frame->lines, frame->codePosition);
        line = VM_LineNumber(entry, frame->source, &directive);
        ActionFromDirective(directive, &action);
    }
    TErrStreamConsole stack;
    // Built before the header, although printed after it, because walking the frames may still
    // change the action number.
    if (frame && frame->depth >= 1) AppendStackText(stack, frame, &action);

    // Static to keep 32 KB off the stack; each report overwrites the one before.
    static char header[HEADER_SIZE];
    switch (Event_Current.kind) {
        case EVENT_KIND_SHADER:
            // Shader errors carry their own FATAL wording, so the prefix and the abort argument do
            // not affect this text.
            Format(header, "%s%s\n\n\n%s\n",
                   Event_Current.shaderFragment ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                                : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ",
                   Event_Current.shaderName ? Event_Current.shaderName : "", message);
            break;
        case EVENT_KIND_TIMELINE:
            Format(header, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", prefix, action,
                   Event_Current.number, Error_Hooks.timeLineName(Event_Current.objectIndex), message);
            break;
        default:
            Format(header, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix, action,
                   Error_Hooks.eventName(Event_Current.kind, Event_Current.number),
                   Error_Hooks.objectName(Event_Current.objectIndex),
                   message);
            break;
    }

    TErrStreamConsole report;
    report.Output("%s\n", HASH_RULE.c_str());
    report.Output("%s\n", header);
    if (frame) {
        if (frame->lines) {
            report.Output(" at %s (line %d) - %s\n", directive ? directive : (frame->codeName ? frame->codeName : ""),
                          line, VM_SourceLine(entry, frame->source));
        } else {
            report.Output("at %s\n", frame->codeName ? frame->codeName : "");
        }
    }
    // Freed only now because the location line above still prints it.
    std::free(directive);
    report.Output("%s\n", HASH_RULE.c_str());
    // One Output call adds at most 16383 characters, so a longer stack text is cut here.
    report.Output("%s", stack.text);

    Error_Log(report.text, abort);
    // Runs after the report so that the variables follow it, and also when Error_Log returned
    // early.
    Error_Hooks.dumpVariables(Console_Output);
}

void Error_Log(const char* text, bool abort) {
    if (Error_Aborting) return;
    if (!text) text = "";
    // The option can make a non-fatal error fatal, never the reverse.
    bool aborting = Error_Hooks.abortOnAllErrors() ? true : abort;
    Error_Hooks.prepareForDialog();
    Error_Hooks.refreshDebugWindow();
    if (Error_ShowErrors) {
        if (aborting) {
            // The answer is dropped, as a fatal error offers no choice; below, the answer decides
            // whether to abort.
            Error_ShowDialog(text, false);
        } else {
            aborting = Error_ShowDialog(text, true);
        }
    }
    Error_Hooks.clearInput();
    size_t needed = std::strlen(text) + 1;
    // The old text is not needed, so a block that is too small is replaced instead of being
    // resized with its contents.
    if (Memory_Size(Error_Last) < needed) {
        Memory_Free(Error_Last);
        Error_Last = static_cast<char*>(MEMORY_ALLOC(needed));
    }
    std::memcpy(Error_Last, text, needed);
    // Standard output gets the whole text, while the log files get it cut to the console's message
    // buffer.
    if (!Error_Trap) Console_Output->Output("ERROR!!! :: %s\n", text);
    Error_Occurred = true;
    if (aborting) {
        // Stopping is only requested: this function still returns, and its callers carry on until
        // the request is acted on.
        Error_Aborting = true;
        Run_RoomRequest = ROOM_REQUEST_ABORT;
        OS_PostQuit();
    }
}

char* Error_FrameForDialog(const char* text) {
    std::string framed = "\r\n" + std::string(43, '_') + "\r\n";
    std::string line;
    bool after_break = false;
    for (const char* c = text ? text : ""; *c; c++) {
        if (*c == '\r' || *c == '\n') {
            if (after_break) {  // CR LF, LF CR, CR CR and LF LF make one break
                // Clearing the flag limits the merging to pairs: two LFs give one break, three
                // give two.
                after_break = false;
                continue;
            }
            framed += line;
            framed += "\r\n";
            line.clear();
            after_break = true;
            continue;
        }
        after_break = false;
        if (*c == '\t') {
            // A tab becomes seven spaces wherever it stands, with no alignment to columns.
            line += "       ";
        } else {
            line += *c;
        }
    }
    framed += line;
    // The caller owns the block and must release it with Memory_Free.
    char* block = static_cast<char*>(MEMORY_ALLOC(framed.size() + 1));
    std::memcpy(block, framed.c_str(), framed.size() + 1);
    return block;
}

bool Error_ShowDialog(const char* text, bool ignore_allowed) {
    // Error_Log has already called this hook on its own path, so the hook must tolerate being run
    // twice for one dialog.
    Error_Hooks.prepareForDialog();
    char* framed = Error_FrameForDialog(text);
    bool chose_abort = Error_Hooks.showDialog(framed, ignore_allowed);
    Memory_Free(framed);
    return chose_abort;
}
