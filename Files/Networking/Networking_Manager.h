#pragma once
// The socket table and the network built-ins: 64 slots of client sockets,
// accepted connections and servers, polled once per step on the main
// thread; what arrives reaches the game as the Networking event (other
// event 68) with its map in async_load.
#include <cstdint>

struct zbSocket;
struct zbServer;

constexpr int32_t SOCKET_TABLE_SIZE = 64;
constexpr int32_t EVENT_OTHER_NETWORKING = 68;

struct SocketSlot {
    bool used = false;
    zbSocket* socket = nullptr;
    zbServer* server = nullptr;
};
extern SocketSlot SocketTable[SOCKET_TABLE_SIZE];

// The map that every Networking event reuses; -1 until the first event.
extern int32_t NetworkEventMap;

// Empties the table and registers the twelve network built-ins.
void Network_RegisterBuiltins();
// Polls every server and reads and delivers every client socket, once per step.
void Network_Poll();
// Polls every server of the table once.
void Network_PollServers();
int32_t Network_AllocSlot();
int32_t Network_FreeSlotOfSocket(zbSocket* socket);
void Network_FreeSlot(int32_t id);
// Frees every slot (end of the program, and tests).
void Network_Shutdown();
void Network_FireConnectEvent(int32_t server_id, int32_t socket_id, bool connected);
void Network_FireDataEvent(int32_t socket_id, int32_t buffer_index, int32_t size);

// Sockets are started once, before the first is made.
void Network_StartSockets();
// Deletes a socket that no slot and no server holds any more, at once or,
// while the network is being polled, once the poll is over.
void Network_ReleaseSocket(zbSocket* socket);
