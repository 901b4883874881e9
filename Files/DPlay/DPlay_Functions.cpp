// The mplay_ built-ins: thin wrappers over the placeholder back end. They
// read their arguments as designed (numbers rounded, a flag true from 1 up
// after rounding, a player named by text unless the argument is a real) and
// answer what the back end reports: 0, nothing, or a string without text.
#include "Files/DPlay/DPlay_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"
#include "Platform/MemoryManager.h"

namespace {

using Args = ScriptValue*;

void Zero(ScriptValue* result) { Result_Real(result, 0); }
bool Flag(const ScriptValue* args, int i) { return Arg_Round(args, i) >= 1; }

// Connecting: every kind of connection fails.
enum Connection { CONNECT_IPX, CONNECT_TCPIP, CONNECT_MODEM, CONNECT_SERIAL };
template <Connection C>
void Init(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Zero(result);
    DPlay_Connect(C);
}
void ConnectStatus(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, DPlay_ConnectStatus());
}
void Nothing(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args) {}

void SessionMode(ScriptValue*, CObjectInstance*, CObjectInstance*, int, Args args) {
    DPlay_SetSessionMode(Flag(args, 0));
}
void SessionCreate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Zero(result);
    DPlay_CreateSession(Arg_Text(args, 0), Arg_Round(args, 1), Arg_Text(args, 2));
}
void SessionFind(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, DPlay_FindSessions());
}
void NoName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) { Result_NullText(result); }
void SessionJoin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Zero(result);
    DPlay_JoinSession(Arg_Round(args, 0), Arg_Text(args, 1));
}
void SessionStatus(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, DPlay_SessionStatus());
}
void PlayerFind(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, DPlay_FindPlayers());
}
void ZeroResult(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) { Zero(result); }

// The empty data read leaves a zeroed scratch value, copied into the result.
void DataRead(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    ScriptValue scratch{};
    Value_Free(result);
    Value_Copy(result, &scratch);
}

template <bool Guaranteed>
void MessageSend(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Zero(result);
    int32_t message = Arg_Round(args, 1);
    if (!Value_IsReal(&args[0])) DPlay_SendToName(Value_Text(&args[0]), message, &args[2], Guaranteed);
    else DPlay_SendToId(Arg_Round(args, 0), message, &args[2], Guaranteed);
}
void MessageReceive(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args args) {
    Zero(result);
    if (!Value_IsReal(&args[0])) DPlay_ReceiveFromName(Value_Text(&args[0]));
    else DPlay_ReceiveFromId(Arg_Round(args, 0));
}
void MessageId(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, DPlay_CurrentMessage().id);
}
void MessageValue(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Value_Free(result);
    Value_Copy(result, &DPlay_CurrentMessage().value);
}
void MessagePlayer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    Result_Real(result, DPlay_CurrentMessage().player);
}
void MessageName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, Args) {
    const char* name = DPlay_PlayerName(DPlay_CurrentMessage().player);
    Result_Text(result, name ? name : "(unknown)");
}

#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

const BuiltinRegistration MPLAY_BUILTINS[] = {
    {"mplay_init_ipx", Init<CONNECT_IPX>, 0},
    FIXED("mplay_init_tcpip", Init<CONNECT_TCPIP>, 1),
    FIXED("mplay_init_modem", Init<CONNECT_MODEM>, 2),
    FIXED("mplay_init_serial", Init<CONNECT_SERIAL>, 5),
    {"mplay_connect_status", ConnectStatus, 0},
    {"mplay_end", Nothing, 0},
    FIXED("mplay_session_mode", SessionMode, 1),
    FIXED("mplay_session_create", SessionCreate, 3),
    {"mplay_session_find", SessionFind, 0},
    FIXED("mplay_session_name", NoName, 1),
    FIXED("mplay_session_join", SessionJoin, 2),
    {"mplay_session_status", SessionStatus, 0},
    {"mplay_session_end", Nothing, 0},
    {"mplay_player_find", PlayerFind, 0},
    FIXED("mplay_player_name", NoName, 1),
    FIXED("mplay_player_id", ZeroResult, 1),
    FIXED("mplay_data_write", ZeroResult, 2),
    FIXED("mplay_data_read", DataRead, 1),
    FIXED("mplay_data_mode", Nothing, 1),
    FIXED("mplay_message_send", MessageSend<false>, 3),
    FIXED("mplay_message_send_guaranteed", MessageSend<true>, 3),
    FIXED("mplay_message_receive", MessageReceive, 1),
    {"mplay_message_id", MessageId, 0},
    {"mplay_message_value", MessageValue, 0},
    {"mplay_message_player", MessagePlayer, 0},
    {"mplay_message_name", MessageName, 0},
    FIXED("mplay_message_count", ZeroResult, 1),
    FIXED("mplay_message_clear", Nothing, 1),
    {"mplay_ipaddress", NoName, 0},
};

#undef FIXED

}  // namespace

void MPlay_RegisterBuiltins() {
    Builtin_RegisterAll(MPLAY_BUILTINS, static_cast<int>(sizeof MPLAY_BUILTINS / sizeof MPLAY_BUILTINS[0]));
}
