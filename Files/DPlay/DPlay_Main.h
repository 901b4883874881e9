// The old session-based multiplayer layer. This runner has no transport for
// it: every operation is a placeholder that fails or does nothing, so the
// mplay_ built-ins, which scripts written for other builds still name, get
// well-defined answers. Only the session mode is ever changed.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

struct DPlayMessage {
    int32_t id = 0;
    int32_t player = 0;
    ScriptValue value{};  // the real 0
};

int32_t DPlay_ConnectStatus();
int32_t DPlay_SessionStatus();
void DPlay_SetSessionMode(bool move);
bool DPlay_SessionMode();
// The message last received (none ever is: all zero).
const DPlayMessage& DPlay_CurrentMessage();
// Connections, sessions, players, data and messages: all fail.
bool DPlay_Connect(int32_t kind);
bool DPlay_CreateSession(const char* name, int32_t players, const char* player_name);
int32_t DPlay_FindSessions();
bool DPlay_JoinSession(int32_t session, const char* player_name);
int32_t DPlay_FindPlayers();
// The name of a player of the list, or null (the list is empty).
const char* DPlay_PlayerName(int32_t player_id);
bool DPlay_SendToName(const char* player, int32_t message, const ScriptValue* value, bool guaranteed);
bool DPlay_SendToId(int32_t player, int32_t message, const ScriptValue* value, bool guaranteed);
bool DPlay_ReceiveFromName(const char* player);
bool DPlay_ReceiveFromId(int32_t player);
// Puts the state back as at start (program end and tests).
void DPlay_Reset();

// Registers the 29 mplay_ built-ins in their order.
void MPlay_RegisterBuiltins();
