// The socket table, the server with its greeting, refusal and handshake,
// packet framing and the Networking event, all on 127.0.0.1: the program's
// own client and server talk to each other, and a plain test peer speaks
// the wire protocol byte by byte.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Table.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/zbServer.h"
#include "Files/Networking/zbSocket.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Run/Run_Events.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Platform/MemoryManager.h"
#include "tests/support/GameFixture.h"

namespace {

struct NetEvent {
    int type = 0, id = 0, socket = 0, size = 0;
    std::string ip;
    std::string payload;
    int32_t map = -1;
};
std::vector<NetEvent> events;
// Set by a test: the event destroys this slot when it sees a data event.
int32_t destroy_on_data = -1;
// Set by a test: runs in every data event with the packet's buffer.
std::function<void(int32_t buffer)> on_data;
// Whether data events keep their payloads (a long stream checks its own).
bool keep_payloads = true;

const ScriptValue* MapValue(int32_t map_index, const char* key) {
    if (map_index < 0 || map_index >= DS_Maps.used || !DS_Maps.slots[map_index]) return nullptr;
    ScriptValue name{};
    name.kind = VALUE_STRING;
    name.text = const_cast<char*>(key);
    DS_MapEntry* entry = DS_Maps.slots[map_index]->Find(&name);
    return entry ? &entry->value : nullptr;
}
double Real(int32_t map, const char* key) {
    const ScriptValue* value = MapValue(map, key);
    return value ? value->real : -999;
}

void net_event(CObjectInstance*, CObjectInstance*) {
    NetEvent event;
    event.map = Async_LoadMap;
    event.type = static_cast<int>(Real(Async_LoadMap, "type"));
    event.id = static_cast<int>(Real(Async_LoadMap, "id"));
    if (event.type == 3) {
        event.size = static_cast<int>(Real(Async_LoadMap, "size"));
        IBuffer* buffer = Buffer_Get(static_cast<int32_t>(Real(Async_LoadMap, "buffer")));
        if (buffer && event.size > 0 && keep_payloads) {
            event.payload.assign(reinterpret_cast<const char*>(buffer->GetData()), static_cast<size_t>(event.size));
        }
    } else {
        event.socket = static_cast<int>(Real(Async_LoadMap, "socket"));
    }
    const ScriptValue* ip = MapValue(Async_LoadMap, "ip");
    event.ip = ip && Value_IsString(ip) ? Value_Text(ip) : "?";
    events.push_back(event);
    if (event.type == 3 && on_data) on_data(static_cast<int32_t>(Real(Async_LoadMap, "buffer")));
    if (event.type == 3 && destroy_on_data >= 0) {
        Network_FreeSlot(destroy_on_data);
        destroy_on_data = -1;
    }
}

ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}
ScriptValue Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = const_cast<char*>(text);
    return value;
}

// A built-in called as compiled code calls it.
ScriptValue Call(const char* name, std::vector<ScriptValue> args) {
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : args) pointers.push_back(&value);
    ScriptValue result{};
    int32_t id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name;
    if (id >= 0) Function_CallBuiltin(id, nullptr, nullptr, &result, static_cast<int>(args.size()), pointers.data());
    return result;
}
double CallReal(const char* name, std::vector<ScriptValue> args) { return Call(name, std::move(args)).real; }

std::vector<uint8_t> Frame(const std::string& payload, uint32_t declared) {
    std::vector<uint8_t> frame(PACKET_HEADER_SIZE + payload.size());
    Protocol_WriteWord(frame.data(), PACKET_MAGIC);
    Protocol_WriteWord(frame.data() + 4, PACKET_HEADER_SIZE);
    Protocol_WriteWord(frame.data() + 8, declared);
    std::copy(payload.begin(), payload.end(), frame.begin() + PACKET_HEADER_SIZE);
    return frame;
}
std::vector<uint8_t> Frame(const std::string& payload) {
    return Frame(payload, static_cast<uint32_t>(payload.size()));
}

// A plain peer on 127.0.0.1 that speaks the protocol by hand.
class Peer {
public:
    explicit Peer(int port, int type = SOCK_STREAM) {
        fd = ::socket(AF_INET, type, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        timeval limit{2, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Peer() { Close(); }
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    void Send(const std::vector<uint8_t>& bytes) const {
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void SendAnswer(uint32_t word1 = HANDSHAKE_ANSWER_1, uint32_t word2 = HANDSHAKE_ANSWER_2) const {
        std::vector<uint8_t> answer(16);
        Protocol_WriteWord(answer.data(), word1);
        Protocol_WriteWord(answer.data() + 4, word2);
        Protocol_WriteWord(answer.data() + 8, 16);
        Send(answer);
    }
    // Up to n bytes, polling the program's network while it waits (at most
    // two seconds); stops early at the end of the stream.
    std::string Read(size_t n, bool* ended = nullptr) const {
        std::string got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (got.size() < n && std::chrono::steady_clock::now() < deadline) {
            Network_Poll();
            pollfd entry{fd, POLLIN, 0};
            if (poll(&entry, 1, 5) != 1) continue;
            char block[4096];
            ssize_t r = recv(fd, block, std::min(sizeof block, n - got.size()), 0);
            if (r <= 0) {
                if (ended) *ended = true;
                break;
            }
            got.append(block, static_cast<size_t>(r));
        }
        return got;
    }
    // Greeting read and handshake answered.
    void Join() {
        ASSERT_EQ(Read(18).size(), 18u);
        SendAnswer();
        ASSERT_EQ(Read(12).size(), 12u);
    }
    int fd = -1;
    bool connected = false;
};

int ServerPort(int32_t slot) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(SocketTable[slot].server->listening->handle, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

int UsedSlots() {
    int used = 0;
    for (const SocketSlot& slot : SocketTable) used += slot.used ? 1 : 0;
    return used;
}

// Polls until `done` holds or two seconds pass.
template <typename Done>
bool PollUntil(Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Network_Poll();
        usleep(500);
    }
    return true;
}

int32_t BufferWith(const std::string& bytes) {
    int32_t index = Buffer_Create(static_cast<int32_t>(std::max<size_t>(bytes.size(), 1)), 0, 1);
    std::memcpy(Buffer_Get(index)->GetData(), bytes.data(), bytes.size());
    return index;
}

class Network : public GameFixture {
protected:
    void SetUp() override {
        EventFunctionMap functions = {{"net_event", net_event}};
        ASSERT_TRUE(LoadGame(ReadFileBytes(NETWORK_CONTAINER), NETWORK_FUNCTIONS, functions));
        UseEmptyRoom();
        ObjectLists_Build();
        Instance_Create(0, 0, 0);
        Network_RegisterBuiltins();
        events.clear();
        destroy_on_data = -1;
        on_data = nullptr;
        keep_payloads = true;
    }
    void TearDown() override {
        on_data = nullptr;
        Network_Shutdown();
        EXPECT_EQ(UsedSlots(), 0);
        if (NetworkEventMap >= 0) DS_MapDestroy(NetworkEventMap);
        NetworkEventMap = -1;
        BuiltinFunction_Free();
        Buffer_FreeAll();
        GameFixture::TearDown();
    }
    int32_t Server(int32_t clients = 8, int32_t type = 0) {
        return static_cast<int32_t>(CallReal("network_create_server", {Real(type), Real(0), Real(clients)}));
    }
    static std::vector<NetEvent> Of(int type) {
        std::vector<NetEvent> found;
        for (const NetEvent& event : events) {
            if (event.type == type) found.push_back(event);
        }
        return found;
    }
};

TEST_F(Network, ClientAndServerOfOneProgramConnectExchangePacketsAndPart) {
    int32_t server = Server();
    ASSERT_GE(server, 0);
    int32_t client = static_cast<int32_t>(CallReal("network_create_socket", {Real(0)}));
    ASSERT_GE(client, 0);
    EXPECT_EQ(CallReal("network_connect", {Real(client), Text("127.0.0.1"), Real(ServerPort(server))}), 0);
    // The connect event fired while the connect waited for the reply.
    ASSERT_EQ(Of(1).size(), 1u);
    const NetEvent connected = Of(1)[0];
    EXPECT_EQ(connected.id, server);
    EXPECT_EQ(connected.ip, "127.0.0.1");
    const int32_t connection = connected.socket;
    EXPECT_EQ(SocketTable[connection].socket->server, SocketTable[server].server);

    int32_t buffer = BufferWith("ping!");
    EXPECT_EQ(CallReal("network_send_packet", {Real(client), Real(buffer), Real(5)}), 17);
    ASSERT_TRUE(PollUntil([] { return !Of(3).empty(); }));
    EXPECT_EQ(Of(3)[0].id, connection);
    EXPECT_EQ(Of(3)[0].payload, "ping!");
    EXPECT_EQ(Of(3)[0].ip, "127.0.0.1");
    int32_t reply = BufferWith("pong");
    EXPECT_EQ(CallReal("network_send_packet", {Real(connection), Real(reply), Real(4)}), 16);
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 2; }));
    EXPECT_EQ(Of(3)[1].id, client);
    EXPECT_EQ(Of(3)[1].payload, "pong");
    // Every event reused one map; outside the events async_load is -1.
    for (const NetEvent& event : events) EXPECT_EQ(event.map, NetworkEventMap);
    EXPECT_EQ(Async_LoadMap, -1);

    EXPECT_EQ(CallReal("network_destroy", {Real(client)}), -1);
    ASSERT_TRUE(PollUntil([] { return !Of(2).empty(); }));
    ASSERT_EQ(Of(2).size(), 1u);
    EXPECT_EQ(Of(2)[0].id, server);
    EXPECT_EQ(Of(2)[0].socket, connection);
    EXPECT_EQ(Of(2)[0].ip, "");
    EXPECT_FALSE(SocketTable[connection].used);
    EXPECT_EQ(SocketTable[server].server->clientCount, 0);
    EXPECT_EQ(UsedSlots(), 1);
}

TEST_F(Network, GreetingRefusalAndFramesAreTheWireBytes) {
    int32_t server = Server(1);
    Peer first(ServerPort(server));
    ASSERT_TRUE(first.connected);
    EXPECT_EQ(first.Read(18), std::string("HN:Hollin-Connect\0", 18));
    Peer second(ServerPort(server));
    bool ended = false;
    EXPECT_EQ(second.Read(64, &ended), "HN:BYE");
    EXPECT_TRUE(ended);

    first.SendAnswer();
    std::string reply = first.Read(12);
    ASSERT_EQ(reply.size(), 12u);
    const auto* words = reinterpret_cast<const uint8_t*>(reply.data());
    EXPECT_EQ(Protocol_ReadWord(words), HANDSHAKE_CONFIRM_1);
    EXPECT_EQ(Protocol_ReadWord(words + 4), HANDSHAKE_CONFIRM_2);
    EXPECT_EQ(Protocol_ReadWord(words + 8), 12u);
    ASSERT_EQ(Of(1).size(), 1u);

    int32_t buffer = BufferWith("abc");
    EXPECT_EQ(CallReal("network_send_packet", {Real(Of(1)[0].socket), Real(buffer), Real(3)}), 15);
    std::vector<uint8_t> expected = Frame("abc");
    EXPECT_EQ(first.Read(15), std::string(expected.begin(), expected.end()));
    // A size beyond the buffer sends only what the buffer holds.
    EXPECT_EQ(CallReal("network_send_raw", {Real(Of(1)[0].socket), Real(buffer), Real(1000)}), 3);
    EXPECT_EQ(first.Read(3), "abc");

    // After the first leaves, the full server takes a new connection.
    first.Close();
    ASSERT_TRUE(PollUntil([] { return !Of(2).empty(); }));
    Peer third(ServerPort(server));
    EXPECT_EQ(third.Read(18).size(), 18u);
}

TEST_F(Network, ReadsSplitIntoFramesAndRawPackets) {
    int32_t server = Server();
    Peer peer(ServerPort(server));
    peer.Join();
    std::vector<uint8_t> three;
    for (const char* payload : {"one", "two", "three"}) {
        std::vector<uint8_t> frame = Frame(payload);
        three.insert(three.end(), frame.begin(), frame.end());
    }
    peer.Send(three);
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 3; }));
    EXPECT_EQ(Of(3)[0].payload, "one");
    EXPECT_EQ(Of(3)[1].payload, "two");
    EXPECT_EQ(Of(3)[2].payload, "three");

    // Without a header in front the whole read is one packet, even with a
    // header inside it.
    events.clear();
    std::vector<uint8_t> raw = {'x', 'y', 'z'};
    std::vector<uint8_t> inner = Frame("in");
    raw.insert(raw.end(), inner.begin(), inner.end());
    peer.Send(raw);
    ASSERT_TRUE(PollUntil([] { return !Of(3).empty(); }));
    usleep(20000);
    Network_Poll();
    ASSERT_EQ(Of(3).size(), 1u);
    EXPECT_EQ(Of(3)[0].size, static_cast<int>(raw.size()));

    // A frame and then bytes without a header: the frame, then the rest raw.
    events.clear();
    std::vector<uint8_t> mixed = Frame("f");
    mixed.insert(mixed.end(), {'t', 'a', 'i', 'l'});
    peer.Send(mixed);
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 2; }));
    EXPECT_EQ(Of(3)[0].payload, "f");
    EXPECT_EQ(Of(3)[1].payload, "tail");

    // A debugger's header on a network connection is plain data; an empty
    // frame gives an event of size 0.
    events.clear();
    std::vector<uint8_t> debug(44, 0);
    Protocol_WriteWord(debug.data(), DEBUG_MESSAGE_MAGIC);
    Protocol_WriteWord(debug.data() + 4, DEBUG_MESSAGE_SIZE);
    peer.Send(debug);
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 1; }));
    EXPECT_EQ(Of(3)[0].size, 44);
    peer.Send(Frame(""));
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 2; }));
    EXPECT_EQ(Of(3)[1].size, 0);
}

TEST_F(Network, ClientRefusedOrWronglyGreetedGetsMinusOne) {
    int32_t server = Server(1);
    Peer first(ServerPort(server));
    ASSERT_EQ(first.Read(18).size(), 18u);
    int32_t client = static_cast<int32_t>(CallReal("network_create_socket", {Real(0)}));
    EXPECT_EQ(CallReal("network_connect", {Real(client), Text("127.0.0.1"), Real(ServerPort(server))}), -1);
    EXPECT_LT(SocketTable[client].socket->handle, 0);
    EXPECT_TRUE(Of(1).empty());

    // A listener that greets with another text.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ASSERT_EQ(listen(listener, 1), 0);
    int port = ntohs(address.sin_port);
    std::thread greeter([listener] {
        int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) return;
        send(connection, "HN:Hollin-Connecx", 18, MSG_NOSIGNAL);
        char block[64];
        recv(connection, block, sizeof block, 0);
        close(connection);
    });
    EXPECT_EQ(CallReal("network_connect", {Real(client), Text("127.0.0.1"), Real(port)}), -1);
    EXPECT_LT(SocketTable[client].socket->handle, 0);
    greeter.join();
    close(listener);
}

TEST_F(Network, ReceivePacketLeavesTheBufferAlone) {
    int32_t client = static_cast<int32_t>(CallReal("network_create_socket", {Real(1)}));
    int32_t buffer = BufferWith("keep");
    EXPECT_EQ(CallReal("network_receive_packet", {Real(client), Real(buffer), Real(4)}), 0);
    EXPECT_EQ(std::memcmp(Buffer_Get(buffer)->GetData(), "keep", 4), 0);
    // Sends from a free slot or with no buffer send nothing.
    EXPECT_EQ(CallReal("network_send_packet", {Real(40), Real(buffer), Real(4)}), -1);
    EXPECT_EQ(CallReal("network_send_raw", {Real(client), Real(999), Real(4)}), -1);
    EXPECT_EQ(CallReal("network_send_packet", {Real(client), Real(buffer), Real(-1)}), -1);
}

TEST_F(Network, WrongHandshakeClosesWithoutAnEvent) {
    int32_t server = Server();
    Peer peer(ServerPort(server));
    ASSERT_EQ(peer.Read(18).size(), 18u);
    peer.SendAnswer(HANDSHAKE_ANSWER_2, HANDSHAKE_ANSWER_1);
    bool ended = false;
    EXPECT_EQ(peer.Read(12, &ended), "");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_EQ(SocketTable[server].server->clientCount, 0);
}

TEST_F(Network, ServerArgumentsAndTableEdges) {
    for (double clients : {0.0, 1015.0, 0.5}) {
        Memory_Free(Error_Last);
        Error_Last = nullptr;
        EXPECT_EQ(CallReal("network_create_server", {Real(0), Real(0), Real(clients)}), -1) << clients;
        ASSERT_NE(Error_Last, nullptr);
        EXPECT_NE(std::strstr(Error_Last, "Illegal number of clients for server"), nullptr);
    }
    EXPECT_EQ(UsedSlots(), 0);
    EXPECT_GE(Server(1), 0);
    EXPECT_GE(Server(1014), 0);
    // Wrong kinds and counts change nothing.
    EXPECT_EQ(CallReal("network_create_socket", {Text("tcp")}), -1);
    EXPECT_EQ(CallReal("network_create_socket", {}), -1);
    // A TCP socket has no system socket until it connects; UDP has one.
    int32_t tcp = static_cast<int32_t>(CallReal("network_create_socket", {Real(0)}));
    int32_t udp = static_cast<int32_t>(CallReal("network_create_socket", {Real(1)}));
    EXPECT_LT(SocketTable[tcp].socket->handle, 0);
    EXPECT_GE(SocketTable[udp].socket->handle, 0);
    // Connects to ids that hold no socket fail without touching anything.
    for (double id : {63.0, 64.0, -1.0, 0.0}) {
        EXPECT_EQ(CallReal("network_connect", {Real(id), Text("127.0.0.1"), Real(1)}), -1) << id;
    }
    // A refused connect answers a failure and leaves the socket closed.
    EXPECT_NE(CallReal("network_connect_raw", {Real(tcp), Text("localhost"), Real(1)}), 0);
    EXPECT_LT(SocketTable[tcp].socket->handle, 0);
    EXPECT_EQ(Call("network_resolve", {Text("localhost")}).text, std::string("127.0.0.1"));
    // The table is full at 64 slots.
    while (UsedSlots() < SOCKET_TABLE_SIZE) ASSERT_GE(CallReal("network_create_socket", {Real(0)}), 0);
    EXPECT_EQ(CallReal("network_create_socket", {Real(0)}), -1);
    EXPECT_EQ(Server(1), -1);
}

TEST_F(Network, UdpServerReportsEachSender) {
    int32_t server = Server(4, 1);
    ASSERT_GE(server, 0);
    Peer peer(ServerPort(server), SOCK_DGRAM);
    peer.Send(Frame("datagram"));
    ASSERT_TRUE(PollUntil([] { return !Of(3).empty(); }));
    EXPECT_EQ(Of(3)[0].id, server);
    EXPECT_EQ(Of(3)[0].payload, "datagram");
    EXPECT_EQ(Of(3)[0].ip, "127.0.0.1");
    // A UDP socket of the table sends at once, framed.
    int32_t udp = static_cast<int32_t>(CallReal("network_create_socket", {Real(1)}));
    int32_t buffer = BufferWith("hi");
    EXPECT_EQ(CallReal("network_send_udp", {Real(udp), Text("127.0.0.1"), Real(ServerPort(server)), Real(buffer),
                                            Real(2)}),
              0);
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 2; }));
    EXPECT_EQ(Of(3)[1].payload, "hi");
}

// A datagram is never a connection: one whose header declares more than
// the packet cap (13 bytes are enough) is raw bytes, and neither a UDP
// server nor a UDP socket of the table is shut by it.
TEST_F(Network, ADatagramDeclaringTooMuchIsRawBytesAndClosesNothing) {
    std::vector<uint8_t> hostile = Frame("!", PACKET_MAX_PAYLOAD + 1);
    ASSERT_EQ(hostile.size(), 13u);
    const std::string raw(hostile.begin(), hostile.end());

    int32_t server = Server(4, 1);
    Peer peer(ServerPort(server), SOCK_DGRAM);
    peer.Send(hostile);
    ASSERT_TRUE(PollUntil([] { return !Of(3).empty(); }));
    EXPECT_EQ(Of(3)[0].id, server);
    EXPECT_EQ(Of(3)[0].payload, raw);
    peer.Send(Frame("after"));
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 2; }));
    EXPECT_EQ(Of(3)[1].payload, "after");

    // A UDP socket of the table, answered by a plain peer at the address
    // its first datagram came from.
    events.clear();
    int listener = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    int32_t udp = static_cast<int32_t>(CallReal("network_create_socket", {Real(1)}));
    int32_t buffer = BufferWith("hello");
    ASSERT_EQ(CallReal("network_send_udp",
                       {Real(udp), Text("127.0.0.1"), Real(ntohs(address.sin_port)), Real(buffer), Real(5)}),
              0);
    char block[64];
    sockaddr_in sender{};
    socklen_t sender_length = sizeof sender;
    ASSERT_GT(recvfrom(listener, block, sizeof block, 0, reinterpret_cast<sockaddr*>(&sender), &sender_length), 0);
    for (const std::vector<uint8_t>& datagram : {hostile, Frame("still open")}) {
        ASSERT_EQ(sendto(listener, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&sender),
                         sender_length),
                  static_cast<ssize_t>(datagram.size()));
    }
    ASSERT_TRUE(PollUntil([] { return Of(3).size() == 2; }));
    EXPECT_EQ(Of(3)[0].id, udp);
    EXPECT_EQ(Of(3)[0].payload, raw);
    EXPECT_EQ(Of(3)[1].payload, "still open");
    EXPECT_GE(SocketTable[udp].socket->handle, 0);
    close(listener);
}

// A peer that streams 20 MB without pause: each poll reads a bounded amount,
// no packet is larger than the cap, the buffer stays bounded, and every
// byte arrives in order.
TEST_F(Network, AStreamWithoutPauseIsReadInBoundedPiecesAndLosesNothing) {
    int32_t server = Server();
    Peer peer(ServerPort(server));
    peer.Join();
    constexpr size_t total = 20u << 20;
    // Consecutive bytes never begin a packet header.
    auto byte_at = [](size_t at) { return static_cast<uint8_t>(at % 251); };
    std::thread sender([&] {
        std::vector<uint8_t> block(1u << 16);
        for (size_t sent = 0; sent < total;) {
            size_t n = std::min(block.size(), total - sent);
            for (size_t i = 0; i < n; i++) block[i] = byte_at(sent + i);
            ssize_t r = send(peer.fd, block.data(), n, MSG_NOSIGNAL);
            if (r <= 0) return;
            sent += static_cast<size_t>(r);
        }
    });
    keep_payloads = false;
    size_t received = 0, largest_packet = 0, largest_poll = 0;
    bool in_order = true;
    on_data = [&](int32_t index) {
        IBuffer* buffer = Buffer_Get(index);
        const int32_t size = static_cast<int32_t>(Real(Async_LoadMap, "size"));
        for (int32_t i = 0; i < size && in_order; i++) in_order = buffer->GetData()[i] == byte_at(received + i);
        received += static_cast<size_t>(size);
        largest_packet = std::max(largest_packet, static_cast<size_t>(size));
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (received < total && std::chrono::steady_clock::now() < deadline) {
        size_t before = received;
        Network_Poll();
        largest_poll = std::max(largest_poll, received - before);
    }
    if (received < total) shutdown(peer.fd, SHUT_RDWR);
    sender.join();
    EXPECT_EQ(received, total);
    EXPECT_TRUE(in_order);
    EXPECT_LE(largest_packet, PACKET_MAX_PAYLOAD);
    EXPECT_LE(largest_poll, static_cast<size_t>(NETWORK_READ_LIMIT));
    EXPECT_LE(SocketTable[server].server->receiveBufferSize, NETWORK_READ_LIMIT);
    EXPECT_TRUE(Of(2).empty()) << "the connection stays";
}

// The socket deletes a packet's buffer after its event only when it is the
// packet's own: a buffer the event made in the same slot (where the freed
// one stood, at the same address as often as not) is the game's.
TEST_F(Network, ABufferTheEventMakesInThePacketsSlotIsKept) {
    int32_t server = Server();
    Peer peer(ServerPort(server));
    peer.Join();
    std::vector<int32_t> made;
    on_data = [&](int32_t index) {
        Buffer_Delete(index);
        made.push_back(Buffer_Create(4, 0, 1));
    };
    for (int i = 0; i < 20; i++) {
        peer.Send(Frame("abcd"));
        ASSERT_TRUE(PollUntil([&] { return made.size() == static_cast<size_t>(i + 1); }));
    }
    for (int32_t index : made) EXPECT_NE(Buffer_Get(index), nullptr) << index;
}

TEST_F(Network, SocketFreedDuringItsEventGetsNoMoreDeliveries) {
    int32_t server = Server();
    Peer peer(ServerPort(server));
    peer.Join();
    destroy_on_data = Of(1)[0].socket;
    std::vector<uint8_t> two = Frame("a");
    std::vector<uint8_t> b = Frame("b");
    two.insert(two.end(), b.begin(), b.end());
    peer.Send(two);
    ASSERT_TRUE(PollUntil([] { return !Of(3).empty(); }));
    for (int i = 0; i < 20; i++) Network_Poll();
    EXPECT_EQ(Of(3).size(), 1u);
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_EQ(SocketTable[server].server->clientCount, 0);
    // The server itself destroyed from an event of its own poll.
    Peer other(ServerPort(server));
    other.Join();
    destroy_on_data = server;
    other.Send(Frame("x"));
    ASSERT_TRUE(PollUntil([&] { return !SocketTable[server].used; }));
    EXPECT_EQ(UsedSlots(), 1);  // the accepted connection keeps its slot
}

TEST_F(Network, HostilePeersLeaveEverySlotAccountedFor) {
    int32_t server = Server(1014);
    const int port = ServerPort(server);
    {
        // A declared size of 2^31 closes the connection at once.
        Peer peer(port);
        peer.Join();
        peer.Send(Frame("", 0x80000000u));
        bool ended = false;
        peer.Read(1, &ended);
        EXPECT_TRUE(ended);
        EXPECT_EQ(Of(2).size(), 1u);
        EXPECT_TRUE(Of(3).empty());
    }
    {
        // A header and payload one byte at a time come as one packet.
        Peer peer(port);
        peer.Join();
        for (uint8_t byte : Frame("joined")) {
            peer.Send({byte});
            for (int i = 0; i < 3; i++) Network_Poll();
        }
        ASSERT_TRUE(PollUntil([] { return !Of(3).empty(); }));
        ASSERT_EQ(Of(3).size(), 1u);
        EXPECT_EQ(Of(3)[0].payload, "joined");
    }
    ASSERT_TRUE(PollUntil([] { return UsedSlots() == 1; }));
    {
        // A peer that never answers the handshake is let go after its wait.
        Peer silent(port);
        ASSERT_EQ(silent.Read(18).size(), 18u);
        EXPECT_EQ(UsedSlots(), 2);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(NETWORK_ANSWER_WAIT_MS + 2000);
        while (UsedSlots() != 1 && std::chrono::steady_clock::now() < deadline) {
            Network_Poll();
            usleep(10000);
        }
        EXPECT_EQ(UsedSlots(), 1);
        bool ended = false;
        silent.Read(1, &ended);
        EXPECT_TRUE(ended);
    }
    // Ten thousand connections opened and dropped.
    for (int i = 0; i < 10000; i++) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (i % 2) {
            linger hard{1, 0};  // half of them reset rather than close
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        close(fd);
        Network_Poll();
    }
    ASSERT_TRUE(PollUntil([&] { return UsedSlots() == 1 && SocketTable[server].server->clientCount == 0; }));
    // The server still serves.
    Peer last(port);
    last.Join();
    EXPECT_EQ(UsedSlots(), 2);
}

}  // namespace
