#pragma once
// The wire protocol between runners, shared by the socket server, the client
// socket and the debugger link. All words are 32-bit little-endian.
//
//   server greeting   "HN:Hollin-Connect" and its NUL (18 bytes)
//   server refusal    "HN:BYE" (6 bytes, no NUL), then the server closes
//   client answer     HANDSHAKE_ANSWER_1, HANDSHAKE_ANSWER_2, 16, 0
//   server reply      HANDSHAKE_CONFIRM_1, HANDSHAKE_CONFIRM_2, 12
//   packet            PACKET_MAGIC, 12, n, then n bytes of payload
//   debugger message  DEBUG_MESSAGE_MAGIC, 44, command, ...
#include <cstdint>

constexpr char NETWORK_GREETING[] = "HN:Hollin-Connect";
constexpr int32_t NETWORK_GREETING_SIZE = 18;  // with the NUL
constexpr char NETWORK_REFUSAL[] = "HN:BYE";
constexpr int32_t NETWORK_REFUSAL_SIZE = 6;

constexpr uint32_t HANDSHAKE_ANSWER_1 = 0x484E4331u;   // "1CNH": a runner client
constexpr uint32_t HANDSHAKE_ANSWER_2 = 0x7A62C11Eu;
constexpr uint32_t HANDSHAKE_ANSWER_SIZE = 16;
constexpr uint32_t HANDSHAKE_CONFIRM_1 = 0x484E5331u;  // "1SNH": a runner server
constexpr uint32_t HANDSHAKE_CONFIRM_2 = 0x5E11AC0Du;
constexpr uint32_t HANDSHAKE_CONFIRM_SIZE = 12;

constexpr uint32_t PACKET_MAGIC = 0xDEADC0DEu;
constexpr uint32_t PACKET_HEADER_SIZE = 12;
constexpr uint32_t DEBUG_MESSAGE_MAGIC = 0xBE11C0DEu;
constexpr uint32_t DEBUG_MESSAGE_SIZE = 44;

// The largest payload a frame may declare; a peer that declares more loses
// its connection.
constexpr uint32_t PACKET_MAX_PAYLOAD = 1u << 20;

// What one poll reads from one connection at most (the rest waits for the
// next poll), so that a peer streaming without pause cannot hold the game;
// a UDP socket also reads at most this many datagrams in one poll.
constexpr int32_t NETWORK_READ_LIMIT = static_cast<int32_t>(PACKET_MAX_PAYLOAD);
constexpr int32_t UDP_DATAGRAMS_PER_POLL = 256;

// Waits of the handshake, milliseconds: the connect, the greeting and the
// server's reply on the client side; the client's answer on the server side.
constexpr int32_t NETWORK_CONNECT_WAIT_MS = 5000;
constexpr int32_t NETWORK_GREETING_WAIT_MS = 5000;
constexpr int32_t NETWORK_REPLY_WAIT_MS = 5000;
constexpr int32_t NETWORK_ANSWER_WAIT_MS = 5000;

inline uint32_t Protocol_ReadWord(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
inline void Protocol_WriteWord(uint8_t* bytes, uint32_t word) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
    bytes[2] = static_cast<uint8_t>(word >> 16);
    bytes[3] = static_cast<uint8_t>(word >> 24);
}
