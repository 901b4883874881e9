#pragma once
// The socket server: one listening TCP or UDP socket and the connections it
// accepted, polled without threads. It greets, refuses and checks the
// handshake of new connections and hands their packets to the network event.
#include <cstdint>

struct zbSocket;

constexpr int32_t CLIENT_SET_SIZE = 1024;

// The sockets a server watches: the listening socket first, then every
// accepted connection; empty entries are null.
struct ClientSet {
    int32_t count = 0;
    zbSocket* sockets[CLIENT_SET_SIZE] = {};
};

struct zbServer {
    zbSocket* listening = nullptr;
    ClientSet* master = nullptr;
    ClientSet* working = nullptr;
    uint8_t* receiveBuffer = nullptr;
    int32_t receiveBufferSize = 0;
    int32_t answerBufferSize = 0;
    int32_t slot = -1;
    int32_t type = 0;
    int32_t maxClients = 0;
    int32_t clientCount = 0;
    bool debugger = false;
    // Destroyed while the network was being polled: its poll stops; the
    // record is deleted once the poll is over.
    bool destroyed = false;
};

// Where a debugger server's connections go once greeted (Debug_OnConnected,
// Debug_OnData, which answers false to close the link, and
// Debug_OnDisconnected); the runner's start-up installs them. An empty entry
// does nothing.
struct DebuggerConnection {
    void (*connected)(zbSocket* socket);
    bool (*data)(zbSocket* socket, const uint8_t* bytes, int32_t length);
    void (*disconnected)(zbSocket* socket);
};
extern DebuggerConnection zbServer_Debugger;

zbServer* zbServer_Init(zbServer* server);
int zbServer_Start(zbServer* server, int32_t type, int32_t port, int32_t max_clients, bool debugger);
void zbServer_SetSlot(zbServer* server, int32_t slot);
void zbServer_Poll(zbServer* server);
void zbServer_OnData(zbServer* server, zbSocket* socket, const uint8_t* bytes, int32_t length);
void zbServer_AddClient(ClientSet* set, zbSocket* socket);
void zbServer_RemoveClient(ClientSet* set, zbSocket* socket);
// Closes and deletes the listening socket and frees the sets and the buffer.
// Accepted connections keep their socket-table slots; those already freed
// by the table are deleted here.
void zbServer_Destroy(zbServer* server);
