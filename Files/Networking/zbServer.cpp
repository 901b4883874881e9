/*
 * Runs the accepting side of a socket server without threads. Each zbServer_Poll lets go of freed
 * and silent connections, waits briefly for readable sockets, then either accepts and reads TCP
 * connections or takes datagrams. Received bytes go to zbServer_OnData, which moves a TCP
 * connection from state 1 (greeted) to state 2 (confirmed) and from then on hands its bytes to the
 * packet splitter or the debugger's callbacks. zbServer_Init comes before zbServer_Start, because
 * it resets the whole record. Events and callbacks may free sockets or mark the server destroyed
 * in mid-poll, so those flags are read again after them.
 */
#include "Files/Networking/zbServer.h"

#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/zbSocket.h"
#include "Platform/MemoryManager.h"

DebuggerConnection zbServer_Debugger = {nullptr, nullptr, nullptr};

namespace {

constexpr int32_t RECEIVE_BUFFER_START = 65536;
constexpr int32_t ANSWER_BUFFER_SIZE = 131072;
constexpr int32_t READY_WAIT_US = 100;

// Takes a connection out of the server: its system socket is closed, it
// leaves the watched set and no longer counts.
void DropConnection(zbServer* server, zbSocket* socket) {
    zbSocket_Close(socket);
    // State 3 makes zbServer_OnData ignore bytes still in hand for this socket, and stops a
    // handshake that is waiting for its connect event to return.
    socket->state = 3;
    zbServer_RemoveClient(server->master, socket);
    server->clientCount--;
    socket->server = nullptr;
}

// A connection that ended or must be closed: the disconnect event fires
// for a network connection whose slot was still held.
void EndConnection(zbServer* server, zbSocket* socket) {
    Console_Debug->Output("Client(%d) Disconnected: %s\n", socket->debugger ? -1 : socket->id, socket->addressText);
    DropConnection(server, socket);
    if (socket->debugger) {
        // The callback gets the socket while it still exists; it is deleted right after, so the
        // pointer must not be kept.
        if (zbServer_Debugger.disconnected) zbServer_Debugger.disconnected(socket);
        zbSocket_Delete(socket);
        return;
    }
    // The slot is given back before the event fires, and its number is kept in a local so that the
    // event can still name it. A negative result means the slot was already gone, and then no
    // event fires.
    int32_t slot = Network_FreeSlotOfSocket(socket);
    if (slot >= 0) Network_FireConnectEvent(server->slot, slot, false);
}

// A connection refused after its greeting: no event.
void RefuseConnection(zbServer* server, zbSocket* socket) {
    DropConnection(server, socket);
    // Debugger connections never had a slot, so they are released directly, as is a socket whose
    // slot was already gone.
    if (socket->debugger || Network_FreeSlotOfSocket(socket) < 0) Network_ReleaseSocket(socket);
}

// Takes one waiting connection per call. The limit is checked before a slot is asked for, so a
// refused connection touches neither the table nor the count.
void Accept(zbServer* server) {
    int handle = zbSocket_Accept(server->listening);
    if (handle < 0) return;
    zbSocket* socket = zbSocket_ConstructAccepted(handle, server->type);
    zbSocket_Idle(socket);
    zbSocket_TakePeerText(socket);
    // The listening socket is not in clientCount: with maxClients 2, two connections are taken and
    // the third gets the refusal text.
    if (server->clientCount >= server->maxClients) {
        Console_Debug->Output("Client Refused: %s\n", socket->addressText);
        if (zbSocket_Send(socket, NETWORK_REFUSAL, NETWORK_REFUSAL_SIZE) < NETWORK_REFUSAL_SIZE) {
            Console_Debug->Output("send error");
        }
        zbSocket_Delete(socket);
        return;
    }
    int32_t slot = -1;
    if (server->debugger) {
        socket->debugger = true;
    } else {
        // The 64 slots are shared with client sockets and servers, so the table can run out before
        // maxClients is reached; the connection is then dropped without the refusal text.
        slot = Network_AllocSlot();
        if (slot < 0) {
            zbSocket_Delete(socket);
            return;
        }
        SocketTable[slot].socket = socket;
        socket->id = slot;
    }
    socket->server = server;
    server->clientCount++;
    // Only the master set gains the connection. The running poll walks the working copy, so the
    // first read happens in a later poll.
    zbServer_AddClient(server->master, socket);
    Console_Debug->Output("Client(%d) Conected: %s\n", slot, socket->addressText);
    socket->state = 1;
    // The deadline counts only while the state is 1; ExpireHandshakes skips sockets in other
    // states.
    socket->answerDeadline = zbSocket_Clock() + NETWORK_ANSWER_WAIT_MS;
    if (zbSocket_Send(socket, NETWORK_GREETING, NETWORK_GREETING_SIZE) < NETWORK_GREETING_SIZE) {
        // A connection that cannot be greeted is let go at once, so that it
        // does not hold its slot for ever.
        Console_Debug->Output("send error");
        RefuseConnection(server, socket);
    }
}

// Makes the receive buffer hold at least `needed` bytes (at most the read
// limit), doubling its size and keeping the first `kept` bytes.
void GrowReceiveBuffer(zbServer* server, int32_t needed, int32_t kept) {
    // A buffer of 65536 bytes asked for 65537 becomes 131072, or the read limit if that is
    // smaller. Going straight to the limit from above its half keeps the doubling from
    // overshooting it.
    int32_t size = server->receiveBufferSize;
    while (size < needed && size < NETWORK_READ_LIMIT) size = size > NETWORK_READ_LIMIT / 2 ? NETWORK_READ_LIMIT : size * 2;
    if (size == server->receiveBufferSize) return;
    auto* larger = static_cast<uint8_t*>(MEMORY_ALLOC(size));
    if (kept > 0) std::memcpy(larger, server->receiveBuffer, static_cast<size_t>(kept));
    Memory_Free(server->receiveBuffer);
    server->receiveBuffer = larger;
    server->receiveBufferSize = size;
}

// Reads what waits on a connection, at most the read limit in one poll (the
// rest waits for the next). False when the connection has ended (nothing
// at all could be read, or a read failed).
bool ReadAll(zbServer* server, zbSocket* socket, std::vector<uint8_t>* out) {
    int32_t total = 0;
    bool failed = false;
    while (total < NETWORK_READ_LIMIT) {
        int32_t waiting = zbSocket_Pending(socket);
        if (waiting <= 0) {
            // A socket reported readable with nothing waiting is how a closed connection shows
            // itself. After some bytes were read, the same answer only means that the socket is
            // drained.
            if (total == 0) failed = true;
            break;
        }
        if (total == server->receiveBufferSize) GrowReceiveBuffer(server, total + 1, total);
        int32_t room = server->receiveBufferSize - total;
        if (room > NETWORK_READ_LIMIT - total) room = NETWORK_READ_LIMIT - total;
        int got = zbSocket_Recv(socket, server->receiveBuffer + total, room, 0);
        if (got <= 0) {
            failed = true;
            break;
        }
        total += got;
    }
    // Bytes read before a failure are still delivered; a later poll that reads nothing then ends
    // the connection.
    if (failed && total == 0) return false;
    // The caller gets a copy, because the receive buffer is shared by all connections of the
    // server and may be refilled or replaced.
    out->assign(server->receiveBuffer, server->receiveBuffer + total);
    return true;
}

void PollTcp(zbServer* server, const uint8_t* ready) {
    for (int32_t i = 0; i < CLIENT_SET_SIZE && !server->destroyed; i++) {
        zbSocket* socket = server->working->sockets[i];
        if (!socket || !ready[i]) continue;
        if (socket == server->listening) {
            Accept(server);
            continue;
        }
        // Taken out, or freed by the game, by an event of this poll.
        if (server->master->sockets[i] != socket || socket->closing) continue;
        std::vector<uint8_t> read;
        if (!ReadAll(server, socket, &read)) {
            EndConnection(server, socket);
            continue;
        }
        zbServer_OnData(server, socket, read.data(), static_cast<int32_t>(read.size()));
    }
}

// Datagrams one by one, as many as the read limit allows in one poll.
void PollUdp(zbServer* server) {
    zbSocket* listening = server->listening;
    int32_t total = 0;
    for (int32_t datagrams = 0; datagrams < UDP_DATAGRAMS_PER_POLL && total < NETWORK_READ_LIMIT &&
                                !server->destroyed;
         datagrams++) {
        int32_t waiting = zbSocket_Pending(listening);
        if (waiting <= 0) break;
        // Grown before the read, because a datagram is taken in one piece and whatever does not
        // fit would be lost. Nothing in the buffer needs keeping.
        GrowReceiveBuffer(server, waiting, 0);
        char sender[16] = {};
        int got = zbSocket_RecvFrom(listening, server->receiveBuffer, server->receiveBufferSize, 0, sender);
        if (got <= 0) break;
        total += got;
        // All datagrams arrive through the listening socket, so its address text is set to the
        // sender before each delivery. Sixteen bytes hold the longest dotted IPv4 text, 15
        // characters, and its end.
        std::memcpy(listening->addressText, sender, sizeof sender);
        std::vector<uint8_t> datagram(server->receiveBuffer, server->receiveBuffer + got);
        zbServer_OnData(server, listening, datagram.data(), got);
    }
}

// Greeted connections that have not answered in time are closed.
void ExpireHandshakes(zbServer* server) {
    int64_t now = zbSocket_Clock();
    for (int32_t i = 0; i < CLIENT_SET_SIZE; i++) {
        zbSocket* socket = server->master->sockets[i];
        if (!socket || socket == server->listening || socket->state != 1 || now < socket->answerDeadline) continue;
        Console_Debug->Output("Client(%d) gave no answer: %s\n", socket->debugger ? -1 : socket->id,
                              socket->addressText);
        // No event fires here: the connect event comes only with state 2, so the game has not
        // heard of this connection.
        RefuseConnection(server, socket);
    }
}

// Connections whose slots the game freed: the server lets them go.
void ReapFreed(zbServer* server) {
    for (int32_t i = 0; i < CLIENT_SET_SIZE; i++) {
        zbSocket* socket = server->master->sockets[i];
        if (!socket || !socket->closing) continue;
        // A freed slot only marks the socket as closing; the master set still points to it. The
        // entry must go before the release, or the next poll would follow a dead pointer.
        zbServer_RemoveClient(server->master, socket);
        server->clientCount--;
        socket->server = nullptr;
        Network_ReleaseSocket(socket);
    }
}

}  // namespace

// Overwrites the record without freeing anything, so it must not be used on a server that still
// owns a buffer or sets.
zbServer* zbServer_Init(zbServer* server) {
    *server = zbServer{};
    server->receiveBuffer = static_cast<uint8_t*>(MEMORY_ALLOC(RECEIVE_BUFFER_START));
    server->receiveBufferSize = RECEIVE_BUFFER_START;
    server->answerBufferSize = ANSWER_BUFFER_SIZE;
    server->maxClients = 1014;
    Network_StartSockets();
    return server;
}

// Returns 0 on success and a negative number on failure. After a failure the listening socket
// stays null, so polls do nothing, while the buffer from zbServer_Init stays until
// zbServer_Destroy.
int zbServer_Start(zbServer* server, int32_t type, int32_t port, int32_t max_clients, bool debugger) {
    server->maxClients = max_clients;
    server->type = type;
    server->debugger = debugger;
    if (type != 0 && type != 1) return -1;
    zbSocket* socket = zbSocket_Construct(type);
    socket->debugger = debugger;
    zbSocket_Idle(socket);
    if (zbSocket_Create(socket) < 0 && socket->handle < 0) {
        Console_Debug->Output("Error: Can't open main server socket\n");
        zbSocket_Delete(socket);
        return -1;
    }
    // The debugger's server answers this machine only.
    int result = debugger ? zbSocket_BindLoopback(socket, port) : zbSocket_BindPort(socket, port);
    if (result != 0) {
        Console_Debug->Output("cannot bind port ");
        zbSocket_Delete(socket);
        // Positive error results are turned into -1, so callers can test for a negative number.
        return result < 0 ? result : -1;
    }
    if (type == 0) {
        result = zbSocket_Listen(socket, 5);
        if (result != 0) {
            Console_Debug->Output("cannot listen on selected port");
            zbSocket_Delete(socket);
            return result < 0 ? result : -1;
        }
    }
    server->listening = socket;
    // The sets are made only once nothing more can fail, which leaves the error paths above with
    // just the socket to delete.
    server->master = new ClientSet;
    server->working = new ClientSet;
    zbServer_AddClient(server->master, socket);
    return 0;
}

void zbServer_SetSlot(zbServer* server, int32_t slot) {
    server->slot = slot;
    // The listening socket carries the server's slot as its id, so data events for datagrams name
    // the server. This takes effect only after a successful start.
    if (server->listening) server->listening->id = slot;
}

// Uses the first empty entry, so holes are filled again; a socket already in the set is not added
// twice.
void zbServer_AddClient(ClientSet* set, zbSocket* socket) {
    if (set->count >= CLIENT_SET_SIZE) return;
    for (int32_t i = 0; i < CLIENT_SET_SIZE; i++) {
        if (set->sockets[i] == socket) return;
    }
    for (int32_t i = 0; i < CLIENT_SET_SIZE; i++) {
        if (!set->sockets[i]) {
            set->sockets[i] = socket;
            set->count++;
            return;
        }
    }
}

void zbServer_RemoveClient(ClientSet* set, zbSocket* socket) {
    for (int32_t i = 0; i < CLIENT_SET_SIZE; i++) {
        if (set->sockets[i] == socket) {
            // The entry becomes a hole and the others do not move. PollTcp relies on this when it
            // compares the same index in the master and working sets.
            set->sockets[i] = nullptr;
            set->count--;
            return;
        }
    }
}

void zbServer_Poll(zbServer* server) {
    if (!server->listening || server->destroyed) return;
    // Both clean-ups come before the copy below, so the working set does not list sockets they
    // have let go.
    ReapFreed(server);
    ExpireHandshakes(server);
    *server->working = *server->master;
    int handles[CLIENT_SET_SIZE];
    int32_t where[CLIENT_SET_SIZE];
    int count = 0;
    for (int32_t i = 0; i < CLIENT_SET_SIZE; i++) {
        zbSocket* socket = server->working->sockets[i];
        if (socket && socket->handle >= 0) {
            // The handles are packed without holes, and `where` remembers their entries: with
            // sockets in entries 0, 2 and 5, the mark for handle 1 belongs to entry 2.
            handles[count] = socket->handle;
            where[count++] = i;
        }
    }
    uint8_t marked[CLIENT_SET_SIZE];
    if (count == 0 || zbSocket_WaitReadable(handles, count, READY_WAIT_US, marked) == 0) return;
    uint8_t ready[CLIENT_SET_SIZE] = {};
    for (int k = 0; k < count; k++) ready[where[k]] = marked[k];
    if (server->type == 1) {
        PollUdp(server);
    } else {
        PollTcp(server, ready);
    }
}

void zbServer_OnData(zbServer* server, zbSocket* socket, const uint8_t* bytes, int32_t length) {
    if (server->type == 1) {
        // Datagrams stand alone.
        zbSocket_Deliver(socket, length, bytes, false);
        return;
    }
    if (socket->state == 1) {
        // The answer may come in pieces; it is judged once 16 bytes are here.
        socket->pending.insert(socket->pending.end(), bytes, bytes + length);
        if (socket->pending.size() < HANDSHAKE_ANSWER_SIZE) return;
        std::vector<uint8_t> answer;
        // Emptied before any event, because after the handshake the same vector holds incomplete
        // packets. If 10 bytes come and then 10 more, 16 are the answer and 4 are passed on below.
        answer.swap(socket->pending);
        const uint8_t* words = answer.data();
        if (Protocol_ReadWord(words) != HANDSHAKE_ANSWER_1 || Protocol_ReadWord(words + 4) != HANDSHAKE_ANSWER_2 ||
            Protocol_ReadWord(words + 8) != HANDSHAKE_ANSWER_SIZE) {
            RefuseConnection(server, socket);
            return;
        }
        uint8_t reply[HANDSHAKE_CONFIRM_SIZE];
        Protocol_WriteWord(reply, HANDSHAKE_CONFIRM_1);
        Protocol_WriteWord(reply + 4, HANDSHAKE_CONFIRM_2);
        Protocol_WriteWord(reply + 8, HANDSHAKE_CONFIRM_SIZE);
        // The confirmation is sent before the connect event, so anything the game sends from that
        // event follows it on the wire.
        zbSocket_Send(socket, reply, sizeof reply);
        socket->state = 2;
        if (socket->debugger) {
            if (zbServer_Debugger.connected) zbServer_Debugger.connected(socket);
        } else {
            Network_FireConnectEvent(server->slot, socket->id, true);
        }
        // The event or callback may have destroyed the server or ended the socket; the remaining
        // bytes are then dropped.
        if (server->destroyed || socket->closing || socket->state != 2) return;
        if (answer.size() > HANDSHAKE_ANSWER_SIZE) {
            std::vector<uint8_t> rest(answer.begin() + HANDSHAKE_ANSWER_SIZE, answer.end());
            // The state is now 2, so this call takes the packet path below and does not come back
            // here.
            zbServer_OnData(server, socket, rest.data(), static_cast<int32_t>(rest.size()));
        }
        return;
    }
    if (socket->state != 2) return;
    if (socket->debugger) {
        if (zbServer_Debugger.data && !zbServer_Debugger.data(socket, bytes, length) && !server->destroyed &&
            socket->server == server) {
            EndConnection(server, socket);
        }
        return;
    }
    // False means that a packet declared more than the payload cap. The connection is ended only
    // if the events fired on the way have not already freed or detached it.
    if (!zbSocket_Deliver(socket, length, bytes, true) && !server->destroyed && !socket->closing &&
        socket->server == server) {
        EndConnection(server, socket);
    }
}

void zbServer_Destroy(zbServer* server) {
    if (server->master) {
        for (zbSocket*& socket : server->master->sockets) {
            if (!socket || socket == server->listening) continue;
            // Connections are detached, not closed, so that they no longer point to this record.
            // Only those already closing are released here.
            socket->server = nullptr;
            if (socket->closing) Network_ReleaseSocket(socket);
            socket = nullptr;
        }
    }
    if (server->listening) zbSocket_Delete(server->listening);
    delete server->master;
    delete server->working;
    if (server->receiveBuffer) Memory_Free(server->receiveBuffer);
    // With the pointers cleared, a second call finds nothing to free and zbServer_Poll returns at
    // once.
    server->listening = nullptr;
    server->master = nullptr;
    server->working = nullptr;
    server->receiveBuffer = nullptr;
    server->receiveBufferSize = 0;
    server->clientCount = 0;
}
