#include "Files/Debug/Debug_NetworkInterface.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Encoding.h"
#include "Files/Debug/Debug_GameData.h"
#include "Files/Debug/Debug_Handles.h"
#include "Files/Debug/Debug_VMControl.h"
#include "Files/Function/Function_Table.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/zbServer.h"
#include "Files/Networking/zbSocket.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Value.h"
#include "Linux/SystemM.h"

zbServer* DebugServer = nullptr;
bool RemoteDebugActive = false;
int32_t DebugUdpSocket = -1;
bool DebugUdpSocketValid = false;

namespace {

char capture[DEBUG_CAPTURE_SIZE];
size_t capture_length = 0;
CObjectInstance* eval_instance = nullptr;
// Set while the link polls its server: code that a request runs (a watch)
// must not stop in the link again.
bool polling = false;

struct PollScope {
    bool outer;
    PollScope() : outer(polling) { polling = true; }
    ~PollScope() { polling = outer; }
};

// What the link keeps for its one debugger: the handles it gave out and the
// bytes of a request that has not arrived whole.
struct DebugConnection {
    zbSocket* socket = nullptr;
    DebugHandles handles;
    std::vector<uint8_t> pending;
};
DebugConnection connection;

DebugConnection& ConnectionOf(zbSocket* socket) {
    if (connection.socket != socket) {
        connection.handles.Clear();
        connection.pending.clear();
        connection.socket = socket;
    }
    return connection;
}

void Send(zbSocket* socket, const DebugWriter& answer) {
    if (zbSocket_Send(socket, answer.Data(), static_cast<int32_t>(answer.Size())) < static_cast<int>(answer.Size())) {
        Console_Debug->Output("Debugger: answer not sent\n");
    }
}

void BeginAnswer(DebugWriter* answer) {
    answer->Clear();
    answer->Word(DEBUG_MESSAGE_MAGIC);
    answer->Word(DEBUG_MESSAGE_SIZE);
}

// The answers of requests 7, 9 and 11: command, the length (filled in
// last), the count.
size_t BeginCountedAnswer(DebugWriter* answer, uint32_t command, uint32_t count) {
    BeginAnswer(answer);
    answer->Word(command);
    size_t length_at = answer->Placeholder();
    answer->Word(count);
    return length_at;
}

void SendStatus(zbSocket* socket) {
    DebugWriter answer;
    BeginAnswer(&answer);
    answer.Word(Run_Paused ? 1 : 0);
    Debug_WriteCapturedText(&answer);
    Send(socket, answer);
}

void SendGameData(DebugConnection& link) {
    DebugWriter answer;
    BeginAnswer(&answer);
    answer.Word(DEBUG_COMMAND_GAME_DATA);
    DebugData_WriteGameData(&answer, &link.handles);
    Send(link.socket, answer);
}

void SendVMState(DebugConnection& link) {
    DebugWriter answer;
    BeginAnswer(&answer);
    if (Run_Paused) DebugData_WriteState(&answer, &link.handles);
    Send(link.socket, answer);
}

// Requests 7, 9 and 11 carry their length in word 3 and a count in word 4;
// their entries follow from byte 20. False when they do not fit.
bool SendInstances(DebugConnection& link, DebugReader* request, uint32_t count) {
    if (count > request->Left() / 4) return false;
    DebugWriter answer;
    size_t length_at = BeginCountedAnswer(&answer, DEBUG_COMMAND_INSTANCES, count);
    for (uint32_t k = 0; k < count; k++) {
        uint32_t id;
        request->Word(&id);
        CObjectInstance* instance = Instance_Get(static_cast<int32_t>(id));
        if (instance && !instance->deleted) {
            answer.Word(id);
            DebugData_WriteInstance(&answer, instance, &link.handles);
        } else {
            answer.Word(DEBUG_NONE_WORD);
        }
    }
    answer.Patch(length_at, static_cast<uint32_t>(answer.Size()));
    Send(link.socket, answer);
    return true;
}

bool SendWatches(DebugConnection& link, DebugReader* request, uint32_t count) {
    // Each watch takes at least its id and a length word.
    if (count > request->Left() / 8) return false;
    std::vector<std::pair<uint32_t, std::string>> watches;
    watches.reserve(count);
    for (uint32_t k = 0; k < count; k++) {
        uint32_t id;
        std::string text;
        if (!request->Word(&id) || !request->String(&text)) return false;
        watches.emplace_back(id, std::move(text));
    }
    DebugWriter answer;
    size_t length_at = BeginCountedAnswer(&answer, DEBUG_COMMAND_WATCHES, count);
    for (const auto& [id, text] : watches) {
        ScriptValue value{};
        Debug_EvaluateExpression(text.c_str(), &value);
        answer.Word(id);
        DebugData_WriteValue(&answer, &value, &link.handles);
        Value_Free(&value);
    }
    answer.Patch(length_at, static_cast<uint32_t>(answer.Size()));
    Send(link.socket, answer);
    return true;
}

bool SendArrays(DebugConnection& link, DebugReader* request, uint32_t count) {
    if (count > request->Left() / 4) return false;
    DebugWriter answer;
    size_t length_at = BeginCountedAnswer(&answer, DEBUG_COMMAND_ARRAYS, count);
    for (uint32_t k = 0; k < count; k++) {
        uint32_t handle;
        request->Word(&handle);
        answer.Word(handle);
        const ScriptArray* array = link.handles.Array(handle);
        if (!array || !array->rows) {
            answer.Word(0);
            continue;
        }
        answer.Word(static_cast<uint32_t>(array->rowCount));
        for (int32_t row = 0; row < array->rowCount; row++) {
            const ScriptArrayRow& r = array->rows[row];
            answer.Word(static_cast<uint32_t>(r.length));
            for (int32_t item = 0; item < r.length; item++) {
                DebugData_WriteValue(&answer, &r.items[item], &link.handles);
            }
        }
    }
    answer.Patch(length_at, static_cast<uint32_t>(answer.Size()));
    Send(link.socket, answer);
    return true;
}

void SetBreakpoint(uint32_t address, uint32_t set) {
    // An address that names no instruction word of a live code block is
    // ignored.
    uint32_t handle = 0, offset = 0;
    if (!VMCode_SplitAddress(address, &handle, &offset) || !VM_IsInstructionWord(VMCode_FromHandle(handle), offset)) {
        Console_Debug->Output("Debugger: breakpoint at %08x ignored: no instruction of live code\n", address);
        return;
    }
    DebugVM_SetBreakpoint(handle, offset, (set & 0xFFu) != 0);
}

constexpr size_t FIXED_REQUEST_SIZE = DEBUG_MESSAGE_SIZE;
constexpr size_t COUNTED_HEADER_SIZE = 20;

bool IsCounted(uint32_t command) {
    return command == DEBUG_COMMAND_INSTANCES || command == DEBUG_COMMAND_WATCHES || command == DEBUG_COMMAND_ARRAYS;
}

// Handles one whole request; false when it does not fit.
bool HandleRequest(DebugConnection& link, const uint8_t* bytes, size_t size) {
    link.handles.BeginRequest();
    DebugReader request(bytes, size);
    uint32_t magic, header, command;
    request.Word(&magic);
    request.Word(&header);
    request.Word(&command);
    if (IsCounted(command)) {
        uint32_t length, count;
        request.Word(&length);
        request.Word(&count);
        switch (command) {
            case DEBUG_COMMAND_INSTANCES: return SendInstances(link, &request, count);
            case DEBUG_COMMAND_WATCHES: return SendWatches(link, &request, count);
            default: return SendArrays(link, &request, count);
        }
    }
    uint32_t arguments[8] = {};
    for (uint32_t& word : arguments) request.Word(&word);
    switch (command) {
        case DEBUG_COMMAND_STATUS: SendStatus(link.socket); break;
        case DEBUG_COMMAND_GAME_DATA: SendGameData(link); break;
        case DEBUG_COMMAND_PAUSE: Debug_SetPaused(true); break;
        case DEBUG_COMMAND_RESUME: Debug_SetPaused(false); break;
        case DEBUG_COMMAND_STEP: Debug_Step(false); break;
        case DEBUG_COMMAND_STEP_LINE: Debug_Step(true); break;
        case DEBUG_COMMAND_BREAKPOINT: SetBreakpoint(arguments[0], arguments[1]); break;
        case DEBUG_COMMAND_VM_STATE: SendVMState(link); break;
        default: break;  // unknown commands are skipped
    }
    return true;
}

// Walks the bytes a read gave (after what an earlier read left): every
// whole request is handled; a request that has not arrived whole waits.
// Bytes that begin no request are dropped. False closes the link.
bool WalkRequests(DebugConnection& link) {
    std::vector<uint8_t>& bytes = link.pending;
    size_t at = 0;
    bool keep = true;
    while (keep && at < bytes.size()) {
        size_t left = bytes.size() - at;
        const uint8_t* start = bytes.data() + at;
        if (left < 8 || (left < 12 && Protocol_ReadWord(start) == DEBUG_MESSAGE_MAGIC)) {
            // Maybe the start of a header: wait when it could be one.
            uint8_t header[8];
            Protocol_WriteWord(header, DEBUG_MESSAGE_MAGIC);
            Protocol_WriteWord(header + 4, DEBUG_MESSAGE_SIZE);
            if (std::memcmp(start, header, left < 8 ? left : 8) != 0) {
                Console_Debug->Output("Debugger: %d bytes without a request dropped\n", static_cast<int>(left));
                at = bytes.size();
            }
            break;
        }
        if (Protocol_ReadWord(start) != DEBUG_MESSAGE_MAGIC || Protocol_ReadWord(start + 4) != DEBUG_MESSAGE_SIZE) {
            Console_Debug->Output("Debugger: %d bytes without a request dropped\n", static_cast<int>(left));
            at = bytes.size();
            break;
        }
        uint32_t command = Protocol_ReadWord(start + 8);
        size_t size = FIXED_REQUEST_SIZE;
        if (IsCounted(command)) {
            if (left < 16) break;
            size = Protocol_ReadWord(start + 12);
            if (size < COUNTED_HEADER_SIZE || size > DEBUG_REQUEST_LIMIT) {
                Console_Debug->Output("Debugger: request %u of %zu bytes refused\n", command, size);
                return false;
            }
        }
        if (left < size) break;  // the rest comes with a later read
        keep = HandleRequest(link, start, size);
        if (!keep) Console_Debug->Output("Debugger: request %u does not fit its length\n", command);
        at += size;
    }
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    if (bytes.size() > DEBUG_REQUEST_LIMIT) {
        Console_Debug->Output("Debugger: request too long\n");
        return false;
    }
    return keep;
}

}  // namespace

void Debug_InitRemoteInterface() {}

void Debug_StartServer(int32_t port) {
    if (DebugServer) return;
    Console_Debug->Output("Start Server\n");
    DebugServer = zbServer_Init(new zbServer);
    RemoteDebugActive = true;
    if (zbServer_Start(DebugServer, 0, port, 1, true) != 0) {
        Console_Debug->Output("Debugger: cannot listen on port %d\n", port);
    } else {
        Console_Debug->Output("Debugger: listening on 127.0.0.1:%d\n", port);
    }
    DebuggerCreateIPSocket();
}

void DebuggerCreateIPSocket() {
    Console_Debug->Output("DebuggerCreateIPSocket\n");
    DebugUdpSocket = -1;
    int32_t index = BuiltinFunction_Find("network_create_socket");
    const BuiltinFunctionEntry* entry = index >= 0 ? BuiltinFunction_Get(index) : nullptr;
    if (entry && entry->function) {
        ScriptValue type{};
        type.real = 1;
        ScriptValue result{};
        entry->function(&result, nullptr, nullptr, 1, &type);
        if (Value_IsReal(&result)) DebugUdpSocket = static_cast<int32_t>(result.real);
        Value_Free(&result);
    }
    DebugUdpSocketValid = DebugUdpSocket >= 0;
}

void Debug_StopServer() {
    if (DebugServer) {
        if (connection.socket) Debug_OnDisconnected(connection.socket);
        // The debugger's connections hold no socket-table slot: they go
        // with the server.
        if (ClientSet* set = DebugServer->master) {
            for (zbSocket*& socket : set->sockets) {
                if (!socket || socket == DebugServer->listening) continue;
                zbSocket_Close(socket);
                zbSocket_Delete(socket);
                socket = nullptr;
                set->count--;
            }
        }
        zbServer_Destroy(DebugServer);
        delete DebugServer;
        DebugServer = nullptr;
    }
    if (DebugUdpSocketValid) Network_FreeSlot(DebugUdpSocket);
    DebugUdpSocket = -1;
    DebugUdpSocketValid = false;
    RemoteDebugActive = false;
    capture_length = 0;
    capture[0] = '\0';
    connection.handles.Clear();
    connection.pending.clear();
    connection.socket = nullptr;
    if (eval_instance) Instance_Free(eval_instance);
    eval_instance = nullptr;
}

void Debug_Poll() {
    if (!DebugServer || polling) return;
    PollScope scope;
    DebugVM_DisarmAll();
    zbServer_Poll(DebugServer);
    DebugVM_ArmAll();
}

bool Debug_WaitWhilePaused() {
    if (polling) return false;
    PollScope scope;
    DebugVM_ClearStepRequest();
    Run_Paused = true;
    while (DebugServer && DebugServer->listening) {
        OS_ProcessMessages();
        zbServer_Poll(DebugServer);
        if (DebugVM_StepRequested()) return true;
        if (!Run_Paused) return false;
        // Nobody can resume a game whose debugger went away.
        if (!connection.socket) break;
        if (System_TakeQuit()) {
            System_PostQuit();
            break;
        }
    }
    Run_Paused = false;
    return false;
}

void Debug_CaptureText(const char* text) {
    if (!text) return;
    size_t length = std::strlen(text);
    if (capture_length + length >= DEBUG_CAPTURE_SIZE - 1) return;
    std::memcpy(capture + capture_length, text, length + 1);
    capture_length += length;
}

const char* Debug_CapturedText() { return capture; }

void Debug_WriteCapturedText(DebugWriter* out) {
    out->String(capture_length ? capture : "");
    capture_length = 0;
    capture[0] = '\0';
}

void Debug_WriteCapturedText(IBuffer* buffer) {
    buffer->WriteString(capture);
    capture_length = 0;
    capture[0] = '\0';
}

void Debug_SetPaused(bool paused) {
    Run_Paused = paused;
    DebugVM_CancelLineStep();
}

void Debug_Step(bool by_line) {
    if (!by_line) {
        DebugVM_RequestStep();
        return;
    }
    DebugVM_StepLine();
    Run_Paused = false;
}

void Debug_ClearBreakpoints() { DebugVM_ClearBreakpoints(); }

void Debug_EvaluateExpression(const char* text, ScriptValue* result) {
    if (!eval_instance) eval_instance = Instance_New(0, 0, 0, 0, false);
    Value_Free(result);
    *result = ScriptValue{};
    bool show_errors = Error_ShowErrors;
    Error_ShowErrors = false;
    Error_Trap = true;
    // A step the debugger asked for belongs to the game's code, not to the
    // watch.
    bool step_pending = DebugVM_StepRequested();
    DebugVM_ClearStepRequest();
    CCode* code = CCode_FromText(text, true);
    bool ok = code->Compile("execute_debug_script");
    if (ok) {
        Code_ErrorFlag = false;
        ok = Code_ExecuteMarkError(eval_instance, eval_instance, code, result) && !Code_ErrorFlag;
    }
    if (!ok) {
        Value_Free(result);
        result->kind = VALUE_STRING;
        result->text = String_Duplicate("Unable to evaluate");
    }
    delete code;
    if (step_pending) DebugVM_RequestStep();
    Error_ShowErrors = show_errors;
    Error_Trap = false;
}

void Debug_OnConnected(zbSocket* socket) { ConnectionOf(socket); }

bool Debug_OnData(zbSocket* socket, const uint8_t* bytes, int32_t length) {
    DebugConnection& link = ConnectionOf(socket);
    if (length > 0) link.pending.insert(link.pending.end(), bytes, bytes + length);
    return WalkRequests(link);
}

void Debug_OnDisconnected(zbSocket* socket) {
    if (connection.socket == socket) {
        connection.handles.Clear();
        connection.pending.clear();
        connection.socket = nullptr;
    }
    Debug_ClearBreakpoints();
    Debug_SetPaused(false);
}
