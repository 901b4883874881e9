// The socket record: the client side of the handshake, receiving, framing
// packets and splitting received bytes into packets for the network event.
#include "Files/Networking/zbSocket.h"

#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/Networking_Manager.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr uint8_t HEADER_START[8] = {0xDE, 0xC0, 0xAD, 0xDE, 0x0C, 0x00, 0x00, 0x00};

// Whether the bytes are the start of a packet header: all eight leading
// bytes when there are eight, else as many as there are.
bool BeginsHeader(const uint8_t* bytes, uint32_t count) {
    uint32_t n = count < 8 ? count : 8;
    return n > 0 && std::memcmp(bytes, HEADER_START, n) == 0;
}

// Greets are read until bytes come or the limit passes, letting the servers
// of this program answer meanwhile.
int32_t ReceiveWithin(zbSocket* socket, int32_t timeout_ms) {
    int64_t deadline = zbSocket_Clock() + timeout_ms;
    while (true) {
        int32_t got = zbSocket_Receive(socket);
        if (got > 0 || socket->handle < 0) return got;
        if (zbSocket_Clock() >= deadline) return 0;
        Network_PollServers();
        uint8_t ready = 0;
        zbSocket_WaitReadable(&socket->handle, 1, 1000, &ready);
    }
}

void Fail(zbSocket* socket) {
    zbSocket_Close(socket);
    socket->pending.clear();
}

struct DeliverContext {
    zbSocket* socket;
};

bool DeliverOne(void* context, const uint8_t* payload, uint32_t size) {
    zbSocket* socket = static_cast<DeliverContext*>(context)->socket;
    if (socket->closing) return false;
    // A buffer holds at least one byte: an empty packet comes as one zero
    // byte with the size 0.
    int32_t index = Buffer_Create(size > 0 ? static_cast<int32_t>(size) : 1, 0, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) return false;
    if (size > 0) std::memcpy(buffer->GetData(), payload, size);
    // The event may delete the buffer, and a buffer it makes may take the
    // same slot (and the same address): only the packet's own buffer, named
    // by its index and serial, is deleted here.
    const uint64_t serial = Buffer_Serial(index);
    Network_FireDataEvent(socket->id, index, static_cast<int32_t>(size));
    if (Buffer_Serial(index) == serial) Buffer_Delete(index);
    return !socket->closing;
}

// Raw bytes go out in packets of at most the payload cap. False when the
// sink stops.
bool DeliverRaw(PacketSink deliver, void* context, const uint8_t* bytes, size_t count) {
    for (size_t at = 0; at < count;) {
        size_t piece = count - at < PACKET_MAX_PAYLOAD ? count - at : PACKET_MAX_PAYLOAD;
        if (!deliver(context, bytes + at, static_cast<uint32_t>(piece))) return false;
        at += piece;
    }
    return true;
}

}  // namespace

bool Packet_Split(std::vector<uint8_t>* pending, bool join, const uint8_t* bytes, uint32_t count, PacketSink deliver,
                  void* context) {
    std::vector<uint8_t> local;
    std::vector<uint8_t>& data = join ? *pending : local;
    const bool continues = join && !data.empty();
    if (!continues && !BeginsHeader(bytes, count)) {
        // The designed raw rule: a read that begins without a header is raw
        // bytes, whatever stands inside it.
        DeliverRaw(deliver, context, bytes, count);
        return true;
    }
    data.insert(data.end(), bytes, bytes + count);
    // Every packet is handed over from its own copy, so a delivery that
    // reaches this socket's bytes again cannot change what is being walked.
    std::vector<uint8_t> walk;
    walk.swap(data);
    size_t at = 0;
    bool going = true;
    while (going && at < walk.size()) {
        const uint8_t* here = walk.data() + at;
        const size_t left = walk.size() - at;
        bool oversized = false;
        if (left >= PACKET_HEADER_SIZE && BeginsHeader(here, 8)) {
            uint32_t size = Protocol_ReadWord(here + 8);
            // A connection that declares more than the cap is closed; a
            // datagram is never a connection, and its bytes are raw.
            oversized = size > PACKET_MAX_PAYLOAD;
            if (oversized && join) return false;
            if (!oversized && left - PACKET_HEADER_SIZE >= size) {
                std::vector<uint8_t> payload(here + PACKET_HEADER_SIZE, here + PACKET_HEADER_SIZE + size);
                at += PACKET_HEADER_SIZE + size;
                going = deliver(context, payload.data(), size);
                continue;
            }
        }
        if (join && !oversized && BeginsHeader(here, static_cast<uint32_t>(left))) {
            // A frame not complete yet waits for the next read.
            pending->assign(here, here + left);
            return true;
        }
        std::vector<uint8_t> rest(here, here + left);
        at = walk.size();
        DeliverRaw(deliver, context, rest.data(), rest.size());
    }
    return true;
}

bool zbSocket_Deliver(zbSocket* socket, int32_t count, const uint8_t* bytes, bool join) {
    if (!bytes) bytes = socket->buffer;
    if (count <= 0 || !bytes || socket->closing) return true;
    DeliverContext context{socket};
    if (Packet_Split(&socket->pending, join, bytes, static_cast<uint32_t>(count), DeliverOne, &context)) return true;
    Console_Debug->Output("Socket(%d) closed: a packet larger than %u bytes from %s\n", socket->id,
                          PACKET_MAX_PAYLOAD, socket->addressText);
    socket->pending.clear();
    return false;
}

int32_t zbSocket_Receive(zbSocket* socket) {
    int32_t total = 0;
    if (!socket->buffer || socket->handle < 0) return 0;
    while (total < socket->bufferSize) {
        if (zbSocket_Pending(socket) <= 0) break;
        int got = zbSocket_Recv(socket, socket->buffer + total, socket->bufferSize - total, 0);
        if (got <= 0) break;
        total += got;
        // A datagram stands alone: one per receive.
        if (socket->type == 1) break;
    }
    return total;
}

int32_t zbSocket_WaitReceive(zbSocket* socket, int32_t timeout_ms) { return ReceiveWithin(socket, timeout_ms); }

int zbSocket_Connect(zbSocket* socket, const char* host, int32_t port) {
    int result = zbSocket_ConnectTCP(socket, host, port);
    if (result != 0) return result;
    socket->pending.clear();
    int32_t got = ReceiveWithin(socket, NETWORK_GREETING_WAIT_MS);
    if (got != NETWORK_GREETING_SIZE || socket->buffer[NETWORK_GREETING_SIZE - 1] != 0 ||
        std::strcmp(reinterpret_cast<const char*>(socket->buffer), NETWORK_GREETING) != 0) {
        Fail(socket);
        return -1;
    }
    uint8_t answer[HANDSHAKE_ANSWER_SIZE];
    Protocol_WriteWord(answer, HANDSHAKE_ANSWER_1);
    Protocol_WriteWord(answer + 4, HANDSHAKE_ANSWER_2);
    Protocol_WriteWord(answer + 8, HANDSHAKE_ANSWER_SIZE);
    Protocol_WriteWord(answer + 12, 0);
    if (zbSocket_Send(socket, answer, sizeof answer) != static_cast<int>(sizeof answer)) {
        Fail(socket);
        return -1;
    }
    got = zbSocket_WaitReceive(socket, NETWORK_REPLY_WAIT_MS);
    if (got < static_cast<int32_t>(HANDSHAKE_CONFIRM_SIZE) || Protocol_ReadWord(socket->buffer) != HANDSHAKE_CONFIRM_1 ||
        Protocol_ReadWord(socket->buffer + 4) != HANDSHAKE_CONFIRM_2 ||
        Protocol_ReadWord(socket->buffer + 8) != HANDSHAKE_CONFIRM_SIZE) {
        Fail(socket);
        return -1;
    }
    // Packets the server sent right behind its reply are not lost.
    if (got > static_cast<int32_t>(HANDSHAKE_CONFIRM_SIZE)) {
        std::vector<uint8_t> rest(socket->buffer + HANDSHAKE_CONFIRM_SIZE, socket->buffer + got);
        if (!zbSocket_Deliver(socket, static_cast<int32_t>(rest.size()), rest.data(), true)) zbSocket_Close(socket);
    }
    return 0;
}

int zbSocket_SendPacket(zbSocket* socket, const void* data, int32_t length) {
    if (length < 0) return -1;
    int32_t needed = length + static_cast<int32_t>(PACKET_HEADER_SIZE);
    if (!socket->buffer || socket->bufferSize < needed) {
        auto* larger = static_cast<uint8_t*>(MEMORY_ALLOC(needed));
        if (socket->buffer) Memory_Free(socket->buffer);
        socket->buffer = larger;
        socket->bufferSize = needed;
    }
    std::memmove(socket->buffer + PACKET_HEADER_SIZE, data, static_cast<size_t>(length));
    Protocol_WriteWord(socket->buffer, PACKET_MAGIC);
    Protocol_WriteWord(socket->buffer + 4, PACKET_HEADER_SIZE);
    Protocol_WriteWord(socket->buffer + 8, static_cast<uint32_t>(length));
    return zbSocket_Send(socket, socket->buffer, needed);
}

int zbSocket_SendPacketTo(zbSocket* socket, const char* host, int32_t port, const void* data, int32_t length) {
    if (length < 0) return -2;
    std::vector<uint8_t> frame(PACKET_HEADER_SIZE + static_cast<size_t>(length));
    Protocol_WriteWord(frame.data(), PACKET_MAGIC);
    Protocol_WriteWord(frame.data() + 4, PACKET_HEADER_SIZE);
    Protocol_WriteWord(frame.data() + 8, static_cast<uint32_t>(length));
    if (length > 0) std::memcpy(frame.data() + PACKET_HEADER_SIZE, data, static_cast<size_t>(length));
    return zbSocket_SendTo(socket, host, port, frame.data(), static_cast<int32_t>(frame.size()));
}
