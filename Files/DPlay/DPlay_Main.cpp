#include "Files/DPlay/DPlay_Main.h"

namespace {

struct DPlayState {
    int32_t connectStatus = 0;
    int32_t sessionStatus = 0;
    bool sessionMode = false;
    DPlayMessage message;
};

DPlayState& State() {
    static DPlayState state;
    return state;
}

}  // namespace

int32_t DPlay_ConnectStatus() { return State().connectStatus; }
int32_t DPlay_SessionStatus() { return State().sessionStatus; }
void DPlay_SetSessionMode(bool move) { State().sessionMode = move; }
bool DPlay_SessionMode() { return State().sessionMode; }
const DPlayMessage& DPlay_CurrentMessage() { return State().message; }

bool DPlay_Connect(int32_t) { return false; }
bool DPlay_CreateSession(const char*, int32_t, const char*) { return false; }
int32_t DPlay_FindSessions() { return 0; }
bool DPlay_JoinSession(int32_t, const char*) { return false; }
int32_t DPlay_FindPlayers() { return 0; }
const char* DPlay_PlayerName(int32_t) { return nullptr; }
bool DPlay_SendToName(const char*, int32_t, const ScriptValue*, bool) { return false; }
bool DPlay_SendToId(int32_t, int32_t, const ScriptValue*, bool) { return false; }
bool DPlay_ReceiveFromName(const char*) { return false; }
bool DPlay_ReceiveFromId(int32_t) { return false; }

void DPlay_Reset() { State() = DPlayState{}; }
