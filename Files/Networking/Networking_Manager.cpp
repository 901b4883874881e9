/*
 * Offers sockets and servers to scripts as integer ids and brings network traffic back to them as
 * events. Each id indexes SocketTable; the built-ins check their arguments, look the record up by
 * id and hand the work to the zbSocket and zbServer functions. Network_Poll visits the slots in
 * use, and the two Fire functions fill one shared map and run the networking event on the
 * instances whose objects have it. Since such an event may destroy the very socket being read,
 * PollScope holds freed records back until the outermost poll is over.
 */
#include "Files/Networking/Networking_Manager.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Args.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Function/Function_Table.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/zbServer.h"
#include "Files/Networking/zbSocket.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Data_Structures_Map.h"

// A slot in use holds a socket or a server. Network_AllocSlot reserves it with both null, and the
// caller then fills in one of them.
SocketSlot SocketTable[SOCKET_TABLE_SIZE];
// The map that each event refills; -1 until the first event makes it.
int32_t NetworkEventMap = -1;

namespace {

using Self = CObjectInstance*;

bool sockets_started = false;

// While above 0 the network is being polled (or a connect waits): what is
// freed then is kept until the outermost poll ends.
int32_t poll_depth = 0;
std::vector<zbSocket*> freed_sockets;
std::vector<zbServer*> freed_servers;

void DeleteServer(zbServer* server) {
    zbServer_Destroy(server);
    delete server;
}

void FlushFreed() {
    // Each list is swapped into a local one before the walk, so a record freed while another is
    // being deleted lands in the emptied list and is taken by the next round, without disturbing
    // the vector being walked.
    while (!freed_servers.empty() || !freed_sockets.empty()) {
        std::vector<zbServer*> servers;
        servers.swap(freed_servers);
        for (zbServer* server : servers) DeleteServer(server);
        std::vector<zbSocket*> sockets;
        sockets.swap(freed_sockets);
        for (zbSocket* socket : sockets) zbSocket_Delete(socket);
    }
}

// Scopes nest: when an event handler run by Network_Poll calls network_connect, the depth goes
// from 1 to 2 and back to 1, and nothing is deleted until Network_Poll itself returns and brings
// it to 0.
struct PollScope {
    PollScope() { poll_depth++; }
    ~PollScope() {
        if (--poll_depth == 0) FlushFreed();
    }
};

// A socket that a server still watches is let go by that server on its
// next poll; any other is released at once.
void FreeSocket(zbSocket* socket) {
    // Set first, because the record may outlive this call: the poll and the send functions skip a
    // socket that is closing.
    socket->closing = true;
    zbSocket_CloseAll(socket);
    if (!socket->server) Network_ReleaseSocket(socket);
}

void FreeServer(zbServer* server) {
    server->destroyed = true;
    if (poll_depth > 0) {
        // Its port is given up at once; the record goes after the poll.
        if (server->listening) zbSocket_CloseAll(server->listening);
        freed_servers.push_back(server);
        return;
    }
    DeleteServer(server);
}

// Null for an id outside the table, for a free slot and for a slot that holds a server, so the
// built-ins that use it refuse server ids.
zbSocket* SlotSocket(int32_t id) {
    if (id < 0 || id >= SOCKET_TABLE_SIZE || !SocketTable[id].used) return nullptr;
    return SocketTable[id].socket;
}

// The socket that speaks for a slot: its socket, or a server's listening one.
zbSocket* SlotEndpoint(int32_t id) {
    if (id < 0 || id >= SOCKET_TABLE_SIZE || !SocketTable[id].used) return nullptr;
    if (SocketTable[id].socket) return SocketTable[id].socket;
    return SocketTable[id].server ? SocketTable[id].server->listening : nullptr;
}

// The argument check of every built-in: the count, then the kind of each
// argument ('r' real, 's' text).
bool ArgsFit(int argc, const ScriptValue* args, const char* kinds) {
    if (argc != static_cast<int>(std::strlen(kinds))) {
        Error_ShowReport("Illegal argument count", false);
        return false;
    }
    for (int i = 0; i < argc; i++) {
        if ((kinds[i] == 's') != Arg_IsString(args, i)) {
            Error_ShowReport("Illegal argument type", false);
            return false;
        }
    }
    return true;
}

// The bytes of a buffer argument: at most the buffer's size; a negative
// size sends nothing.
bool BufferBytes(int32_t index, double size_real, const uint8_t** data, int32_t* size) {
    // For a buffer of 100 bytes, a size of 150 gives 100, 40 gives 40, and -1 gives false. On
    // false the outputs are left as they were.
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) return false;
    int32_t size_asked = Arg_Saturate(size_real);
    if (size_asked < 0) return false;
    *data = buffer->GetData();
    *size = size_asked < buffer->GetSize() ? size_asked : buffer->GetSize();
    return true;
}

void ReportBluetooth() { Error_ShowReport("Error: Bluetooth not yet implemented", false); }

void F_CreateSocket(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    Network_StartSockets();
    if (!ArgsFit(argc, args, "r")) return;
    int32_t type = Arg_Trunc(args, 0);
    if (type == 2) ReportBluetooth();
    // Reserved only after the arguments have passed, so a refused call uses up no slot.
    int32_t slot = Network_AllocSlot();
    if (slot < 0) return;
    zbSocket* socket = zbSocket_Construct(type);
    SocketTable[slot].socket = socket;
    socket->id = slot;
    // Network_Poll passes over a socket without a buffer, so nothing would be received without
    // this.
    zbSocket_AllocBuffer(socket, 65536);
    // Type 1 is UDP and is opened here; a TCP socket has no handle until it connects.
    if (type == 1) zbSocket_CreateOfType(socket);
    Result_Real(result, slot);
}

void F_CreateServer(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    Network_StartSockets();
    if (!ArgsFit(argc, args, "rrr")) return;
    double clients = Arg_Real(args, 2);
    // Tested before truncation, so 0.9 and 1014.5 are both refused; the negated form also refuses
    // a value that is not a number.
    if (!(clients >= 1 && clients <= 1014)) {
        Error_ShowReport("Illegal number of clients for server", false);
        return;
    }
    int32_t type = Arg_Trunc(args, 0);
    if (type == 2) ReportBluetooth();
    int32_t slot = Network_AllocSlot();
    if (slot < 0) return;
    auto* server = zbServer_Init(new zbServer);
    SocketTable[slot].server = server;
    if (zbServer_Start(server, type, Arg_Trunc(args, 1), Arg_Trunc(args, 2), false) < 0) {
        // The slot is emptied before the record goes, so the id never names a deleted server and
        // can be given out again.
        SocketTable[slot] = SocketSlot{};
        DeleteServer(server);
        return;
    }
    zbServer_SetSlot(server, slot);
    Result_Real(result, slot);
}

void Connect(ScriptValue* result, int argc, ScriptValue* args, bool handshake) {
    Result_Real(result, 0);
    Network_StartSockets();
    if (!ArgsFit(argc, args, "rsr")) return;
    zbSocket* socket = SlotSocket(Arg_Trunc(args, 0));
    // A socket that belongs to a server is already a connection and cannot be connected by a
    // script.
    if (!socket || socket->closing || socket->server) {
        Result_Real(result, -1);
        return;
    }
    // Holds back the deletion of whatever is freed while the connect waits, this socket included,
    // until the status has been stored.
    PollScope scope;
    int status = handshake ? zbSocket_Connect(socket, Arg_Text(args, 1), Arg_Trunc(args, 2))
                           : zbSocket_ConnectTCP(socket, Arg_Text(args, 1), Arg_Trunc(args, 2));
    Result_Real(result, status);
}

void F_Connect(ScriptValue* result, Self, Self, int argc, ScriptValue* args) { Connect(result, argc, args, true); }
void F_ConnectRaw(ScriptValue* result, Self, Self, int argc, ScriptValue* args) { Connect(result, argc, args, false); }

void F_SendPacket(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (!ArgsFit(argc, args, "rrr")) return;
    zbSocket* socket = SlotSocket(Arg_Trunc(args, 0));
    const uint8_t* data = nullptr;
    int32_t size = 0;
    if (!socket || socket->closing || !BufferBytes(Arg_Round(args, 1), Arg_Real(args, 2), &data, &size)) return;
    // The packet is sent from a copy, so whatever zbSocket_SendPacket does to its bytes, the
    // script's buffer keeps its contents.
    std::vector<uint8_t> copy(data, data + size);
    int sent = zbSocket_SendPacket(socket, copy.data(), size);
    Result_Real(result, sent < 0 ? -1 : sent);
}

void F_SendRaw(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (!ArgsFit(argc, args, "rrr")) return;
    zbSocket* socket = SlotSocket(Arg_Trunc(args, 0));
    const uint8_t* data = nullptr;
    int32_t size = 0;
    if (!socket || socket->closing || !BufferBytes(Arg_Round(args, 1), Arg_Real(args, 2), &data, &size)) return;
    int sent = zbSocket_Send(socket, data, size);
    Result_Real(result, sent < 0 ? -1 : sent);
}

void F_SendBroadcast(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    Network_StartSockets();
    if (!ArgsFit(argc, args, "rrrr")) return;
    const uint8_t* data = nullptr;
    int32_t size = 0;
    if (!BufferBytes(Arg_Round(args, 2), Arg_Real(args, 3), &data, &size)) {
        // Only a missing buffer is reported; a negative size also ends here, but quietly with 0.
        if (!Buffer_Get(Arg_Round(args, 2))) Error_ShowReport("Illegal Buffer ID", false);
        return;
    }
    // A server's id works here too, and its listening socket then does the sending.
    zbSocket* socket = SlotEndpoint(Arg_Trunc(args, 0));
    if (!socket || socket->closing) return;
    Result_Real(result, zbSocket_Broadcast(socket, Arg_Trunc(args, 1), data, size));
}

void F_SendUdp(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (!ArgsFit(argc, args, "rsrrr")) return;
    zbSocket* socket = SlotSocket(Arg_Trunc(args, 0));
    const uint8_t* data = nullptr;
    int32_t size = 0;
    if (!socket || socket->closing || !BufferBytes(Arg_Round(args, 3), Arg_Real(args, 4), &data, &size)) return;
    Result_Real(result, zbSocket_SendPacketTo(socket, Arg_Text(args, 1), Arg_Trunc(args, 2), data, size));
}

void F_Resolve(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Text(result, "");
    Network_StartSockets();
    if (!ArgsFit(argc, args, "s")) return;
    char text[16] = {};
    if (zbSocket_ResolveText(Arg_Text(args, 0), text)) Result_Text(result, text);
}

void F_ReceivePacket(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!ArgsFit(argc, args, "rrr")) return;
    if (!Buffer_Get(Arg_Round(args, 1))) Error_ShowReport("Illegal Buffer ID", false);
}

void F_Destroy(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (!ArgsFit(argc, args, "r")) return;
    // An id that names nothing is ignored, so destroying the same id twice in a row does no harm.
    Network_FreeSlot(Arg_Trunc(args, 0));
}

void F_SetTimeout(ScriptValue* result, Self, Self, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!ArgsFit(argc, args, "rrr")) return;
    zbSocket* socket = SlotEndpoint(Arg_Trunc(args, 0));
    if (!socket) return;
    int status = zbSocket_SetTimeouts(socket, Arg_Trunc(args, 1), Arg_Trunc(args, 2));
    // A TCP socket that is not connected yet keeps the time-outs for its
    // connection.
    if (socket->handle < 0) status = 0;
    Result_Real(result, status == 0 ? 0 : -1);
}

void ResetEventMap() {
    // A script can reach this map by its index and may have destroyed it, so the slot is checked
    // before reuse; if it is empty, a new map is made under a new index.
    if (NetworkEventMap >= 0 && NetworkEventMap < DS_Maps.used && DS_Maps.slots[NetworkEventMap]) {
        DS_Maps.slots[NetworkEventMap]->Clear();
        return;
    }
    auto* map = new CDS_Map(8);
    NetworkEventMap = DS_MapNewIndex();
    DS_Maps.slots[NetworkEventMap] = map;
}

// Every instance of every object with the event, destroyed-marked and
// deactivated ones too, each as its own self and other.
void SendEvent() {
    // Handlers find the map through this index, which holds only while the event runs. The next
    // event clears the map, so a handler has to copy what it wants to keep.
    Async_LoadMap = NetworkEventMap;
    const ObjectEventList& list = ObjectLists[EVENT_OTHER][EVENT_OTHER_NETWORKING];
    for (int32_t i = 0; i < list.count; i++) {
        CObjectDef* object = Object_Get(list.objects[i]);
        if (!object) continue;
        for (auto* node = object->instances.head; node;) {
            // Read before the event, since the handler may take the current node out of the list.
            auto* next = node->next;
            PerformEvent_Instance(node->item, node->item, EVENT_OTHER, EVENT_OTHER_NETWORKING);
            node = next;
        }
    }
    Async_LoadMap = -1;
}

// Empty text when the slot has no socket any more.
const char* IpOf(zbSocket* socket) { return socket ? socket->addressText : ""; }

}  // namespace

// Called at the head of the built-ins that may be the first to need the network, so the start
// happens on first use and once only.
void Network_StartSockets() {
    if (sockets_started) return;
    zbSocket_StartWinsock();
    sockets_started = true;
}

// Takes over the socket: the caller must not use it afterwards, though during a poll the record
// stays readable until the outermost scope ends.
void Network_ReleaseSocket(zbSocket* socket) {
    if (poll_depth > 0) {
        freed_sockets.push_back(socket);
    } else {
        zbSocket_Delete(socket);
    }
}

void Network_RegisterBuiltins() {
    // Empties the slots without closing anything, so this has to run before any socket or server
    // is made.
    for (SocketSlot& slot : SocketTable) slot = SocketSlot{};
    // The last number is the argument count and must match the length of the kinds text that the
    // function gives to ArgsFit, as 5 does for "rsrrr" in F_SendUdp.
    BuiltinFunction_Add("network_create_socket", F_CreateSocket, 1);
    BuiltinFunction_Add("network_create_server", F_CreateServer, 3);
    BuiltinFunction_Add("network_connect", F_Connect, 3);
    BuiltinFunction_Add("network_connect_raw", F_ConnectRaw, 3);
    BuiltinFunction_Add("network_send_packet", F_SendPacket, 3);
    BuiltinFunction_Add("network_send_raw", F_SendRaw, 3);
    BuiltinFunction_Add("network_send_broadcast", F_SendBroadcast, 4);
    BuiltinFunction_Add("network_send_udp", F_SendUdp, 5);
    BuiltinFunction_Add("network_resolve", F_Resolve, 1);
    BuiltinFunction_Add("network_receive_packet", F_ReceivePacket, 3);
    BuiltinFunction_Add("network_destroy", F_Destroy, 1);
    BuiltinFunction_Add("network_set_timeout", F_SetTimeout, 3);
}

// Gives the lowest free id, or -1 when the table is full. A freed id can therefore soon name
// something else, so ids should not be kept after a destroy.
int32_t Network_AllocSlot() {
    for (int32_t id = 0; id < SOCKET_TABLE_SIZE; id++) {
        if (!SocketTable[id].used) {
            SocketTable[id] = SocketSlot{true, nullptr, nullptr};
            return id;
        }
    }
    return -1;
}

// Expects a socket that is not null, as the slots of servers hold a null one and would match it.
int32_t Network_FreeSlotOfSocket(zbSocket* socket) {
    for (int32_t id = 0; id < SOCKET_TABLE_SIZE; id++) {
        if (SocketTable[id].used && SocketTable[id].socket == socket) {
            Network_FreeSlot(id);
            return id;
        }
    }
    return -1;
}

void Network_FreeSlot(int32_t id) {
    if (id < 0 || id >= SOCKET_TABLE_SIZE || !SocketTable[id].used) return;
    SocketSlot slot = SocketTable[id];
    // Emptied before the records are freed: anything that looks the id up during the closing finds
    // a free slot, and a second call for it returns at once.
    SocketTable[id] = SocketSlot{};
    if (slot.server) FreeServer(slot.server);
    if (slot.socket) FreeSocket(slot.socket);
}

void Network_Shutdown() {
    for (int32_t id = 0; id < SOCKET_TABLE_SIZE; id++) Network_FreeSlot(id);
    // Inside a poll the records are still in use further up the stack, so the outermost PollScope
    // does this instead.
    if (poll_depth == 0) FlushFreed();
}

void Network_PollServers() {
    PollScope scope;
    // The table is read anew for each id, because an event raised by one server may free or fill
    // other slots.
    for (int32_t id = 0; id < SOCKET_TABLE_SIZE; id++) {
        if (SocketTable[id].used && SocketTable[id].server) zbServer_Poll(SocketTable[id].server);
    }
}

void Network_Poll() {
    PollScope scope;
    for (int32_t id = 0; id < SOCKET_TABLE_SIZE; id++) {
        if (!SocketTable[id].used) continue;
        if (zbServer* server = SocketTable[id].server) {
            zbServer_Poll(server);
            continue;
        }
        zbSocket* socket = SocketTable[id].socket;
        // Connections of a server are read by their server.
        if (!socket || socket->server || socket->closing || !socket->buffer) continue;
        // A UDP socket reads one datagram at a time.
        for (int32_t datagrams = 0; datagrams < UDP_DATAGRAMS_PER_POLL && !socket->closing; datagrams++) {
            int32_t got = zbSocket_Receive(socket);
            if (got <= 0) break;
            // Delivery works on a copy, so the bytes stay as received whatever happens to the
            // socket's buffer while handlers run.
            std::vector<uint8_t> bytes(socket->buffer, socket->buffer + got);
            bool udp = socket->type == 1;
            if (!zbSocket_Deliver(socket, got, bytes.data(), !udp)) {
                // A failed delivery closes the connection, but the slot stays in use until the
                // script destroys the id.
                zbSocket_Close(socket);
                break;
            }
            // A TCP socket gets one receive per poll, so a busy connection cannot keep the others
            // waiting.
            if (!udp) break;
        }
    }
}

// Here "id" is the server and "socket" the client. The client's slot must still be filled when
// this is called, also for a disconnect, or "ip" comes out empty.
void Network_FireConnectEvent(int32_t server_id, int32_t socket_id, bool connected) {
    ResetEventMap();
    DS_MapAddReal(NetworkEventMap, "type", connected ? 1 : 2);
    DS_MapAddReal(NetworkEventMap, "id", server_id);
    DS_MapAddReal(NetworkEventMap, "socket", socket_id);
    DS_MapAddString(NetworkEventMap, "ip", IpOf(SlotSocket(socket_id)));
    SendEvent();
}

// Type 3 marks data, beside 1 for a connect and 2 for a disconnect, and "id" is the receiving
// slot. If that slot holds a server, "ip" comes from its listening socket.
void Network_FireDataEvent(int32_t socket_id, int32_t buffer_index, int32_t size) {
    ResetEventMap();
    DS_MapAddReal(NetworkEventMap, "type", 3);
    DS_MapAddReal(NetworkEventMap, "id", socket_id);
    DS_MapAddReal(NetworkEventMap, "buffer", buffer_index);
    DS_MapAddReal(NetworkEventMap, "size", size);
    DS_MapAddString(NetworkEventMap, "ip", IpOf(SlotEndpoint(socket_id)));
    SendEvent();
}
