// The remote debugger link: a socket server on 127.0.0.1:6502 that accepts
// one debugger. Over it the debugger pauses, resumes and steps the game,
// sets breakpoints, and reads the console text, the game's structure, its
// instances, arrays and variables, the interpreter's state and watch values.
// The link only answers requests; it is polled once per frame and, while the
// interpreter stands at a breakpoint, from the wait loop.
#pragma once

#include <cstdint>

struct ScriptValue;
struct zbServer;
struct zbSocket;
class DebugWriter;

constexpr int32_t DEBUG_SERVER_PORT = 6502;
constexpr uint32_t DEBUG_CAPTURE_SIZE = 32768;
// The longest request a debugger may send; a longer one closes the link.
constexpr uint32_t DEBUG_REQUEST_LIMIT = 1u << 20;

enum DebugCommand : uint32_t {
    DEBUG_COMMAND_STATUS = 1,
    DEBUG_COMMAND_GAME_DATA = 2,
    DEBUG_COMMAND_PAUSE = 3,
    DEBUG_COMMAND_RESUME = 4,
    DEBUG_COMMAND_STEP = 5,
    DEBUG_COMMAND_STEP_LINE = 6,
    DEBUG_COMMAND_INSTANCES = 7,
    DEBUG_COMMAND_BREAKPOINT = 8,
    DEBUG_COMMAND_WATCHES = 9,
    DEBUG_COMMAND_VM_STATE = 10,
    DEBUG_COMMAND_ARRAYS = 11,
};

extern zbServer* DebugServer;
extern bool RemoteDebugActive;
extern int32_t DebugUdpSocket;
extern bool DebugUdpSocketValid;

void Debug_InitRemoteInterface();
// Starts the server (the console gets "Start Server\n") when it is not
// running; a port in use leaves the server without a listening socket.
void Debug_StartServer(int32_t port = DEBUG_SERVER_PORT);
void DebuggerCreateIPSocket();
// Ends the link and frees what it holds (shutdown and tests).
void Debug_StopServer();

void Debug_Poll();
// The interpreter's wait at a break: true when the debugger asked for a
// step, false when it resumed the game (or went away).
bool Debug_WaitWhilePaused();

void Debug_CaptureText(const char* text);
const char* Debug_CapturedText();
void Debug_WriteCapturedText(DebugWriter* out);

void Debug_SetPaused(bool paused);
void Debug_Step(bool by_line);
void Debug_ClearBreakpoints();

// Evaluates a watch with the link's private instance as self and other; a
// text that does not compile or fails gives "Unable to evaluate" and shows
// no error.
void Debug_EvaluateExpression(const char* text, ScriptValue* result);

// Called by the socket server for the debugger's connection.
void Debug_OnConnected(zbSocket* socket);
// One read of the connection; false when the link must close (a request
// that does not fit).
bool Debug_OnData(zbSocket* socket, const uint8_t* bytes, int32_t length);
void Debug_OnDisconnected(zbSocket* socket);
