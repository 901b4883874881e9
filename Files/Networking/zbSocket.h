#pragma once
// The socket record: a TCP or UDP socket, the client side of the handshake,
// packet framing and the splitting of received bytes into packets. The thin
// layer over the system's sockets is Linux/zbSocketM.cpp.
#include <cstdint>
#include <vector>

class IBuffer;
struct zbServer;

struct zbSocket {
    int handle = -1;           // system socket, -1 when there is none
    int broadcastHandle = -1;  // UDP socket for broadcasts, made on first use
    int32_t type = 0;          // 0 TCP, 1 UDP
    int32_t flags = 0;         // passed to every send and receive
    uint8_t peerAddress[16] = {};
    int32_t addressLength = 0;
    int32_t state = 0;         // server side: 0 new, 1 greeted, 2 connected, 3 closed
    bool debugger = false;     // a connection of the debugger's server
    IBuffer* answerBuffer = nullptr;
    uint8_t* buffer = nullptr;  // receive buffer, also where packets are framed
    int32_t bufferSize = 0;
    int32_t id = -1;            // slot in the socket table
    char addressText[16] = {};  // the peer's dotted address
    int32_t readTimeout = 120;
    int32_t writeTimeout = 120;

    // Bytes of a frame that began in an earlier read and is not complete yet.
    std::vector<uint8_t> pending;
    // The server that accepted this connection, while that server lives.
    zbServer* server = nullptr;
    // Freed while the network was being polled: no further delivery; the
    // record is deleted once the poll is over.
    bool closing = false;
    // When a greeted connection must have answered the handshake (ms clock).
    int64_t answerDeadline = 0;
};

// The result of the last address look-up or connect.
extern int32_t zbSocket_LastError;

// ---- the system layer (Linux/zbSocketM.cpp) ----
int zbSocket_StartWinsock();
zbSocket* zbSocket_Construct(int32_t type);
zbSocket* zbSocket_ConstructAccepted(int handle, int32_t type);
void zbSocket_Delete(zbSocket* socket);
uint8_t* zbSocket_AllocBuffer(zbSocket* socket, int32_t size);
int zbSocket_Create(zbSocket* socket);
int zbSocket_CreateOfType(zbSocket* socket);
int zbSocket_SetTimeouts(zbSocket* socket, int32_t read, int32_t write);
// Binds to every local address on the port.
int zbSocket_BindPort(zbSocket* socket, int32_t port);
// Binds to 127.0.0.1 only.
int zbSocket_BindLoopback(zbSocket* socket, int32_t port);
int zbSocket_Listen(zbSocket* socket, int backlog);
int zbSocket_Accept(zbSocket* socket);
int zbSocket_Recv(zbSocket* socket, void* buffer, int32_t length, int extra_flags);
int zbSocket_RecvFrom(zbSocket* socket, void* buffer, int32_t length, int extra_flags, char* address_text);
int32_t zbSocket_Pending(zbSocket* socket);
int zbSocket_Send(zbSocket* socket, const void* data, int32_t length);
int zbSocket_Close(zbSocket* socket);
void zbSocket_CloseAll(zbSocket* socket);
// Dotted text of a resolved host; false when it cannot be resolved.
bool zbSocket_ResolveText(const char* host, char out[16]);
// The peer's dotted address of an accepted socket into its address text.
void zbSocket_TakePeerText(zbSocket* socket);
int zbSocket_ConnectTCP(zbSocket* socket, const char* host, int32_t port);
int zbSocket_SendTo(zbSocket* socket, const char* host, int32_t port, const void* data, int32_t length);
int zbSocket_Broadcast(zbSocket* socket, int32_t port, const void* data, int32_t length);
void zbSocket_PrintLastError();
int zbSocket_Idle(zbSocket* socket);
// Whether any of the handles is readable within `timeout_us` microseconds;
// `ready` gets one flag per handle.
int zbSocket_WaitReadable(const int* handles, int count, int32_t timeout_us, uint8_t* ready);
// The monotonic clock in milliseconds.
int64_t zbSocket_Clock();

// ---- the record (zbSocket.cpp) ----
int zbSocket_Connect(zbSocket* socket, const char* host, int32_t port);
int32_t zbSocket_Receive(zbSocket* socket);
int32_t zbSocket_WaitReceive(zbSocket* socket, int32_t timeout_ms);
int zbSocket_SendPacket(zbSocket* socket, const void* data, int32_t length);
int zbSocket_SendPacketTo(zbSocket* socket, const char* host, int32_t port, const void* data, int32_t length);

// Splits bytes into packets and hands each to `deliver`. With `join`, the
// bytes continue what earlier reads left in `pending` (a frame that began
// there is completed first) and an incomplete frame at the end waits there
// for the next read; without, every call stands alone and an incomplete
// frame, or one that declares more than the payload cap, is delivered as
// raw bytes. A read that begins without a header is raw. Raw bytes go out
// in packets of at most the payload cap. `deliver` answers false to stop.
// With `join`, answers false when a frame declares more than the payload
// cap (nothing further delivered).
using PacketSink = bool (*)(void* context, const uint8_t* payload, uint32_t size);
bool Packet_Split(std::vector<uint8_t>* pending, bool join, const uint8_t* bytes, uint32_t count, PacketSink deliver,
                  void* context);

// Splits the bytes into packets and fires one data event for each, under
// the socket's id. False when the connection must close (an oversized
// frame, logged).
bool zbSocket_Deliver(zbSocket* socket, int32_t count, const uint8_t* bytes, bool join);
