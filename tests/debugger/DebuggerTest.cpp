// The remote debugger link on 127.0.0.1: a plain test client speaks the
// requests byte by byte and reads the answers while the program polls.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Encoding.h"
#include "Files/Debug/Debug_Handles.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Networking/Network_Protocol.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/zbServer.h"
#include "Files/Networking/zbSocket.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Value.h"
#include "Files/Variable/Variable_Main.h"
#include "Linux/Dialog_HostM.h"
#include "tests/compiler/CompilerSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends one protocol word as four bytes. The old size is kept as an index, not a pointer,
// because the resize may move the storage.
void Put(Bytes* bytes, uint32_t word) {
    size_t at = bytes->size();
    bytes->resize(at + 4);
    Protocol_WriteWord(bytes->data() + at, word);
}

// The length word counts the closing zero, so "2*3" goes out as the word 4 followed by four bytes,
// 8 bytes in all.
void PutString(Bytes* bytes, const std::string& text) {
    Put(bytes, static_cast<uint32_t>(text.size() + 1));
    bytes->insert(bytes->end(), text.begin(), text.end());
    bytes->push_back(0);
}

// A fixed request: the marker, 44, the command and eight argument words.
Bytes Fixed(uint32_t command, uint32_t a = 0, uint32_t b = 0) {
    Bytes bytes;
    Put(&bytes, DEBUG_MESSAGE_MAGIC);
    Put(&bytes, DEBUG_MESSAGE_SIZE);
    Put(&bytes, command);
    // The three header words and these two arguments make 20 bytes; the loop below adds six zero
    // words to reach the full 44.
    Put(&bytes, a);
    Put(&bytes, b);
    while (bytes.size() < 44) Put(&bytes, 0);
    return bytes;
}

// A counted request (7, 9, 11) around its entries; the length word is the
// true length unless given.
Bytes Counted(uint32_t command, uint32_t count, const Bytes& entries, int64_t length = -1) {
    Bytes bytes;
    Put(&bytes, DEBUG_MESSAGE_MAGIC);
    // This word stays 44 although a counted request varies in size; its real extent is in the
    // fourth word.
    Put(&bytes, DEBUG_MESSAGE_SIZE);
    Put(&bytes, command);
    // The 20 is the five header words, so three ids of 4 bytes each give 32. An explicit length
    // lets a test announce a size that differs from what it sends.
    Put(&bytes, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(20 + entries.size())));
    Put(&bytes, count);
    bytes.insert(bytes.end(), entries.begin(), entries.end());
    return bytes;
}

// Does no range check, so the size of the answer has to be established before an offset is read.
uint32_t WordAt(const std::string& bytes, size_t at) {
    return Protocol_ReadWord(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

// The braces zero the other members first. The test of the numbered slots expects values built
// this way to be sent with the tag VALUE_REAL.
ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

// Copies the bytes instead of casting the pointer, because reals sit at offsets such as 28 that
// are not a multiple of 8.
double RealAt(const std::string& bytes, size_t at) {
    double real;
    std::memcpy(&real, bytes.data() + at, 8);
    return real;
}

// The shape of a status answer: marker, 44, paused, and one debug string.
bool IsStatus(const std::string& answer) {
    // 17 is the smallest status: 16 bytes of header and the lone zero of an empty text. The size
    // test stands first so that the word reads and back() stay inside the answer.
    return answer.size() >= 17 && WordAt(answer, 0) == DEBUG_MESSAGE_MAGIC && WordAt(answer, 4) == 44 &&
           answer.size() == 16 + WordAt(answer, 12) && answer.back() == '\0';
}

// Client and link normally share the test's thread. Read therefore calls Debug_Poll between its
// looks at the socket, or the link would never get to answer. Tests that keep the main thread busy
// elsewhere use fd directly from a second thread. The object owns the descriptor until Close.
class Client {
public:
    // A successful connect only means that the system completed the connection; the link may still
    // refuse it at its next poll. The result is stored because a constructor cannot use the ASSERT
    // macros.
    explicit Client(int port) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { Close(); }
    // May be called repeatedly: the -1 keeps the destructor from closing the same number again
    // after an explicit Close, when it could already belong to another descriptor.
    void Close() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into a failed assertion instead of a
    // SIGPIPE that ends the test program. A failed ASSERT returns from Send only, not from the
    // calling test.
    void Send(const Bytes& bytes) const {
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Up to n bytes within the wait, polling the link meanwhile; stops early
    // at the end of the stream.
    std::string Read(size_t n, int wait_ms = 2000, bool* ended = nullptr) const {
        std::string got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        while (got.size() < n && std::chrono::steady_clock::now() < deadline) {
            Debug_Poll();
            pollfd entry{fd, POLLIN, 0};
            // Waits at most 2 ms for data, so the link is polled again soon. A timeout simply goes
            // round the loop until the deadline.
            if (poll(&entry, 1, 2) != 1) continue;
            char block[65536];
            // Takes no more than is still missing. Bytes beyond n stay in the socket for the next
            // Read, which Status and Answer rely on when they fetch a header first and the rest
            // after it.
            ssize_t r = recv(fd, block, std::min(sizeof block, n - got.size()), 0);
            // Zero is an orderly end and a negative result an error such as a reset; both count as
            // ended. On a plain timeout the flag is left untouched, so the caller has to
            // initialise it.
            if (r <= 0) {
                if (ended) *ended = true;
                break;
            }
            got.append(block, static_cast<size_t>(r));
        }
        return got;
    }
    // Everything that arrives within the wait.
    std::string ReadAll(int wait_ms = 300) const { return Read(1u << 24, wait_ms); }
    // Whether the link closed the connection within the wait.
    bool Ended(int wait_ms = 1000) const {
        bool ended = false;
        // Whatever arrives is dropped. An ended connection returns at once, while one that stays
        // open costs the whole wait.
        Read(1u << 24, wait_ms, &ended);
        return ended;
    }
    // Performs the networking handshake before any debugger request: 18 bytes in, four words out,
    // 12 bytes in. The exact counts leave the stream positioned at the first debugger answer.
    void Join() {
        ASSERT_EQ(Read(18).size(), 18u);
        Bytes answer;
        Put(&answer, HANDSHAKE_ANSWER_1);
        Put(&answer, HANDSHAKE_ANSWER_2);
        Put(&answer, 16);
        Put(&answer, 0);
        Send(answer);
        ASSERT_EQ(Read(12).size(), 12u);
    }
    // A status answer, read whole.
    std::string Status() const {
        Send(Fixed(1));
        std::string head = Read(16);
        // A truncated header is returned as it is, so IsStatus rejects it and no word is read past
        // its end.
        if (head.size() < 16) return head;
        // The fourth word is the length of the text with its zero: 1 for an empty text, which
        // makes the whole answer 17 bytes.
        return head + Read(WordAt(head, 12));
    }
    // A counted answer: marker, 44, command, length, count; read whole.
    std::string Answer(const Bytes& request) const {
        Send(request);
        std::string head = Read(16);
        if (head.size() < 16) return head;
        uint32_t length = WordAt(head, 12);
        // The length covers the entire answer, including the 16 bytes already read; a length of 36
        // leaves 20 to fetch.
        return head + Read(length - 16);
    }
    int fd = -1;
    bool connected = false;
};

// Gives each test an empty room, a running link and a dialog host that records what would be
// shown. Tests usually call Joined for a connected client and WaitUntilAlone before connecting
// another, since the link serves one debugger at a time.
class Debugger : public CompilerFixture {
protected:
    void SetUp() override {
        CompilerFixture::SetUp();
        UseEmptyRoom();
        // The pause flag is global and outlives a test, so it is reset here and again in TearDown.
        Run_Paused = false;
        // Port 0 lets the system pick a free port, which is why getsockname has to ask for the
        // actual number below.
        Debug_StartServer(0);
        ASSERT_NE(DebugServer, nullptr);
        ASSERT_NE(DebugServer->listening, nullptr);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(DebugServer->listening->handle, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Kept in host byte order so a test can compare it directly with INADDR_LOOPBACK.
        bound = ntohl(address.sin_addr.s_addr);
        Dialog_SetHost(&dialogs);
    }
    void TearDown() override {
        // The dialog host is a member of the fixture and dies with it, so the global pointer to it
        // must be withdrawn first.
        Dialog_SetHost(nullptr);
        Debug_StopServer();
        Network_Shutdown();
        Run_Paused = false;
        CompilerFixture::TearDown();
    }
    // Polls until the link has noticed that earlier debuggers went away.
    void WaitUntilAlone() {
        // A closed client still counts until a poll notices its end, and a new one arriving before
        // that would be refused. The loop allows 500 rounds of about 1 ms.
        for (int i = 0; i < 500 && DebugServer->clientCount > 0; i++) {
            Debug_Poll();
            usleep(1000);
        }
        ASSERT_EQ(DebugServer->clientCount, 0);
    }
    // Uses EXPECT because ASSERT needs a function that returns void. The client lives on the heap,
    // so it is handed over without copying its descriptor.
    std::unique_ptr<Client> Joined() {
        auto client = std::make_unique<Client>(port);
        EXPECT_TRUE(client->connected);
        client->Join();
        return client;
    }
    int port = 0;
    uint32_t bound = 0;
    ScriptedDialogHost dialogs;
};

TEST_F(Debugger, PauseStatusResumeAndTheStateWhileRunning) {
    EXPECT_EQ(bound, INADDR_LOOPBACK) << "the link answers this machine only";
    auto client = Joined();

    client->Send(Fixed(3));
    // Called for the polling it does: the link handles the pause request during these 100 ms, and
    // the returned bytes are not needed.
    client->ReadAll(100);
    EXPECT_TRUE(Run_Paused);
    client->Send(Fixed(1));
    std::string status = client->Read(12);
    ASSERT_GE(status.size(), 12u);
    EXPECT_EQ(WordAt(status, 0), DEBUG_MESSAGE_MAGIC);
    EXPECT_EQ(WordAt(status, 4), 44u);
    EXPECT_EQ(WordAt(status, 8), 1u) << "paused";

    client->Send(Fixed(4));
    // Besides polling, this drains the rest of the status above, of which only 12 bytes were read.
    // Left in the socket, those bytes would spoil the exact count of 8 below.
    client->ReadAll(100);
    EXPECT_FALSE(Run_Paused);
    client->Send(Fixed(10));
    EXPECT_EQ(client->ReadAll().size(), 8u) << "not paused: the marker and 44 only";

    // Paused with no bytecode running: the frame is the single none word,
    // then the globals and the data structures follow.
    Debug_SetPaused(true);
    client->Send(Fixed(10));
    std::string state = client->ReadAll();
    ASSERT_GE(state.size(), 16u);
    // The frame follows directly after the marker and the 44, at offset 8; this answer has no
    // command word.
    EXPECT_EQ(WordAt(state, 8), DEBUG_NONE_WORD);
}

TEST_F(Debugger, ConsoleTextBeforeTheConnectionArrivesWithTheFirstStatus) {
    // Written after the link has started but before any client exists, so the text has to be held
    // until someone asks for a status.
    Console_Output->Output("before the debugger\n");
    auto client = Joined();
    client->Send(Fixed(1));
    std::string status = client->ReadAll();
    ASSERT_GE(status.size(), 16u);
    uint32_t length = WordAt(status, 12);
    ASSERT_EQ(status.size(), 16u + length);
    EXPECT_NE(status.find("before the debugger\n"), std::string::npos);
    // The capture was emptied: the next status carries the empty text.
    client->Send(Fixed(1));
    std::string again = client->ReadAll();
    // 17 bytes are the 16 of the header and the single zero of an empty text.
    ASSERT_EQ(again.size(), 17u);
    EXPECT_EQ(WordAt(again, 12), 1u);
}

TEST_F(Debugger, WatchesAnswerTheirValuesAndFailuresWithoutADialog) {
    auto client = Joined();
    Bytes entries;
    // An entry is an id chosen by the debugger and the text to evaluate. The answers carry the
    // same ids, which is how 7, 8 and 9 are recognised below.
    Put(&entries, 7);
    PutString(&entries, "2*3");
    Put(&entries, 8);
    PutString(&entries, "2*");
    Put(&entries, 9);
    PutString(&entries, "\"a\" + \"b\"");
    std::string answer = client->Answer(Counted(9, 3, entries));
    ASSERT_GE(answer.size(), 20u);
    EXPECT_EQ(WordAt(answer, 8), 9u);
    EXPECT_EQ(WordAt(answer, 12), answer.size()) << "the length is the whole answer";
    EXPECT_EQ(WordAt(answer, 16), 3u);
    size_t at = 20;
    EXPECT_EQ(WordAt(answer, at), 7u);
    EXPECT_EQ(WordAt(answer, at + 4), VALUE_REAL);
    EXPECT_EQ(RealAt(answer, at + 8), 6.0);
    // A real takes 16 bytes: the id, the tag and an 8-byte double. The second entry therefore
    // starts at 36.
    at += 16;
    EXPECT_EQ(WordAt(answer, at), 8u);
    EXPECT_EQ(WordAt(answer, at + 4), VALUE_STRING);
    // A failed watch is answered as a string: 18 letters and the closing zero make 19.
    EXPECT_EQ(WordAt(answer, at + 8), 19u);
    EXPECT_EQ(answer.substr(at + 12, 19), std::string("Unable to evaluate", 19));
    // A string entry has 12 bytes of id, tag and length before its text, so the third entry starts
    // at 36 + 31 = 67.
    at += 12 + 19;
    EXPECT_EQ(WordAt(answer, at), 9u);
    EXPECT_EQ(answer.substr(at + 12, 3), std::string("ab", 3));
    EXPECT_TRUE(dialogs.shown.empty()) << "no error dialog for a failing watch";
    EXPECT_FALSE(Error_Trap);

    // A step asked for before the watch runs does not stop the watch's own
    // code inside the link: it is answered, and the step stays pending.
    client->Send(Fixed(5));
    client->ReadAll(50);
    Bytes again;
    Put(&again, 1);
    PutString(&again, "2*3");
    std::string stepped = client->Answer(Counted(9, 1, again));
    ASSERT_EQ(stepped.size(), 20u + 16u);
    EXPECT_EQ(RealAt(stepped, 28), 6.0);
    EXPECT_TRUE(VM_BreakPending);
    // The pending step is global state; left set, it would still be there for code run after this
    // test.
    VM_BreakPending = false;
}

TEST_F(Debugger, ArraysTravelAsHandlesAndUnknownHandlesHaveNoRows) {
    // Assigning [1, 2] gives row 1 three items, of which the first two are never set, while [0, 0]
    // gives row 0 one item. The row checks below depend on this uneven shape.
    CompiledText set = Compile("global.grid[1, 2] = 5; global.grid[0, 0] = \"a\";");
    ASSERT_TRUE(set.ok) << set.error;
    ScriptValue ignored{};
    Code_Execute(nullptr, nullptr, set.code.get(), &ignored);
    Value_Free(&ignored);

    auto client = Joined();
    Bytes watch;
    Put(&watch, 1);
    PutString(&watch, "global.grid");
    std::string answer = client->Answer(Counted(9, 1, watch));
    // The entry is an id, a tag and a handle, 12 bytes, with none of the array's contents.
    ASSERT_EQ(answer.size(), 20u + 12u);
    EXPECT_EQ(WordAt(answer, 24), VALUE_ARRAY);
    uint32_t handle = WordAt(answer, 28);

    Bytes handles;
    Put(&handles, handle);
    // A handle the link never gave out, placed after a valid one to show that it does not spoil
    // the rest of the answer.
    Put(&handles, 0x12345678u);
    std::string rows = client->Answer(Counted(11, 2, handles));
    ASSERT_GE(rows.size(), 28u);
    EXPECT_EQ(WordAt(rows, 20), handle);
    EXPECT_EQ(WordAt(rows, 24), 2u) << "two rows";
    size_t at = 28;
    EXPECT_EQ(WordAt(rows, at), 1u) << "row 0 holds one item";
    EXPECT_EQ(WordAt(rows, at + 4), VALUE_STRING);
    // Skips row 0: its length word and the item's tag are 8 bytes, the string's length word 4, and
    // "a" with its zero 2. That moves from 28 to 42.
    at += 8 + 4 + 2;
    EXPECT_EQ(WordAt(rows, at), 3u) << "row 1 holds three items";
    // Row 1 is a length word and three reals of 12 bytes each, tag and double, so it ends at 82.
    // The item at [1, 2] is the last one, 12 bytes before that.
    at += 4 + 3 * 12;
    EXPECT_EQ(WordAt(rows, at - 12), VALUE_REAL);
    EXPECT_EQ(RealAt(rows, at - 8), 5.0);
    EXPECT_EQ(WordAt(rows, at), 0x12345678u);
    EXPECT_EQ(WordAt(rows, at + 4), 0u) << "an unknown handle has no rows";
    EXPECT_EQ(rows.size(), at + 8);
}

// A walk of an array whose items name the 65,536th array: the table is
// full while the walk still reads the array, which only the table holds.
TEST_F(Debugger, AnArrayWalkThatFillsTheHandleTableKeepsWhatItWalks) {
    constexpr uint32_t items = DEBUG_HANDLE_ARRAY_LIMIT;
    // Setting a to 0 before a[0] makes a new array each round, so the outer array holds 65,536
    // distinct ones. The index 65535 lands in row 2, column 1535.
    CompiledText make = Compile(
        "var k, a; for (k = 0; k < 65536; k += 1) { a = 0; a[0] = k; global.outer[k div 32000, k mod 32000] = a; }");
    ASSERT_TRUE(make.ok) << make.error;
    CompiledText drop = Compile("global.outer = 0;");
    ASSERT_TRUE(drop.ok) << drop.error;
    ScriptValue ignored{};
    Code_Execute(nullptr, nullptr, make.code.get(), &ignored);
    Value_Free(&ignored);

    auto client = Joined();
    Bytes watch;
    Put(&watch, 1);
    PutString(&watch, "global.outer");
    std::string named = client->Answer(Counted(9, 1, watch));
    ASSERT_EQ(named.size(), 20u + 12u);
    // Naming the outer array already uses one place in the table, so its 65,536 items cannot all
    // fit beside it.
    const uint32_t outer = WordAt(named, 28);
    // From here the table holds the only reference to the outer array.
    Code_Execute(nullptr, nullptr, drop.code.get(), &ignored);
    Value_Free(&ignored);

    Bytes handles;
    Put(&handles, outer);
    std::string rows = client->Answer(Counted(11, 1, handles));
    // 28 bytes lead up to the rows, each row adds a length word, and each item is a tag and a
    // handle: 28 + 12 + 524,288 = 524,328 bytes.
    ASSERT_EQ(rows.size(), 28u + 3 * 4 + items * 8);
    EXPECT_EQ(WordAt(rows, 24), 3u) << "three rows";
    // A handle given out twice would leave the set smaller than the number of items.
    std::set<uint32_t> seen;
    size_t at = 28;
    for (uint32_t length : {32000u, 32000u, items - 64000}) {
        ASSERT_EQ(WordAt(rows, at), length);
        at += 4;
        for (uint32_t i = 0; i < length; i++, at += 8) {
            ASSERT_EQ(WordAt(rows, at), VALUE_ARRAY);
            seen.insert(WordAt(rows, at + 4));
        }
    }
    EXPECT_EQ(seen.size(), items) << "every item has its own handle";
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(seen.count(outer), 0u);

    // The full table starts again from empty at the next request.
    EXPECT_TRUE(IsStatus(client->Status()));
    std::string again = client->Answer(Counted(11, 1, handles));
    // Only the 20-byte header, the handle asked for and a row count of zero remain.
    ASSERT_EQ(again.size(), 28u);
    EXPECT_EQ(WordAt(again, 24), 0u) << "the outer array is gone";
}

TEST_F(Debugger, InstancesByIdAndIdsThatNameNone) {
    CObjectInstance* live = Instance_Create(OBJ_PLAYER, 12, 34);
    CObjectInstance* gone = Instance_Create(OBJ_WALL, 0, 0);
    int32_t gone_id = gone->id;
    Instance_Destroy(gone);
    // Removes the destroyed instance from the room for good, so that its id no longer names
    // anything when the request arrives.
    CRoom_PurgeDeleted(Run_Room);
    auto client = Joined();
    Bytes ids;
    Put(&ids, static_cast<uint32_t>(gone_id));
    Put(&ids, static_cast<uint32_t>(live->id));
    Put(&ids, 7);
    std::string answer = client->Answer(Counted(7, 3, ids));
    ASSERT_GE(answer.size(), 24u);
    // An id without an instance is answered by one none word in its place. A found one gives its
    // id followed by a record, so the answers differ in size.
    EXPECT_EQ(WordAt(answer, 20), DEBUG_NONE_WORD);
    EXPECT_EQ(WordAt(answer, 24), static_cast<uint32_t>(live->id));
    EXPECT_EQ(WordAt(answer, 28), static_cast<uint32_t>(live->id)) << "the record begins with the id";
    EXPECT_EQ(WordAt(answer, 32), static_cast<uint32_t>(OBJ_PLAYER));
    float x;
    // Positions travel as 4-byte floats. This is the third field of the record that starts at 28,
    // after the id and the object index.
    std::memcpy(&x, answer.data() + 36, 4);
    EXPECT_EQ(x, 12.0f);
    // 64 fields of the record (18 of them the physics block), then the
    // variable list: a fresh instance has none, so a single count word 0.
    size_t record_end = 28 + 64 * 4 + 4;
    EXPECT_EQ(WordAt(answer, record_end - 4), 0u);
    EXPECT_EQ(WordAt(answer, record_end), DEBUG_NONE_WORD);
    EXPECT_EQ(answer.size(), record_end + 4);
}

// A game compiled to C++ keeps its variables in numbered slots; the records
// list them with the ids the structure's names section gives them.
TEST_F(Debugger, CompiledGameVariablesTravelWithTheIdsOfTheirNames) {
    NameSlots({"ammo", "hp"}, {"level"});
    CObjectInstance* player = Instance_Create(OBJ_PLAYER, 0, 0);
    player->slots[0] = Real(3);
    player->slots[1] = Real(12);
    GlobalSlots[0] = Real(0.5);
    auto client = Joined();

    Bytes ids;
    Put(&ids, static_cast<uint32_t>(player->id));
    std::string answer = client->Answer(Counted(7, 1, ids));
    size_t list = 20 + 4 + 64 * 4;  // the answer's head, the id word, the record's 64 fields
    // After the count, each variable takes 16 bytes: its id, the tag and an 8-byte real.
    ASSERT_GE(answer.size(), list + 4 + 2 * 16);
    EXPECT_EQ(WordAt(answer, list), 2u);
    const struct {
        const char* name;
        double value;
    } slots[] = {{"ammo", 3}, {"hp", 12}};
    for (size_t k = 0; k < 2; k++) {
        size_t at = list + 4 + 16 * k;
        EXPECT_EQ(WordAt(answer, at), static_cast<uint32_t>(Code_VariableId(slots[k].name))) << slots[k].name;
        EXPECT_EQ(WordAt(answer, at + 4), VALUE_REAL);
        EXPECT_EQ(RealAt(answer, at + 8), slots[k].value);
    }

    Debug_SetPaused(true);
    client->Send(Fixed(10));
    std::string state = client->ReadAll();
    // 32 bytes reach exactly to the end of the first global: marker, 44, frame word, count, id and
    // tag are 24, and the real is 8.
    ASSERT_GE(state.size(), 32u);
    EXPECT_EQ(WordAt(state, 8), DEBUG_NONE_WORD);
    EXPECT_EQ(WordAt(state, 12), 1u) << "the globals: the game's one global";
    EXPECT_EQ(WordAt(state, 16), static_cast<uint32_t>(Code_VariableId("level")));
    EXPECT_EQ(RealAt(state, 24), 0.5);

    client->Send(Fixed(2));
    std::string structure = client->ReadAll(500);
    // Searches for id, length and text as one run of bytes, so that the letters hp occurring
    // elsewhere in the structure cannot satisfy the check.
    Bytes named;
    Put(&named, static_cast<uint32_t>(Code_VariableId("hp")));
    PutString(&named, "hp");
    EXPECT_NE(structure.find(std::string(named.begin(), named.end())), std::string::npos)
        << "the names section gives the id its name";
}

TEST_F(Debugger, TheGameStructureCarriesItsSectionsInOrder) {
    auto client = Joined();
    client->Send(Fixed(2));
    std::string answer = client->ReadAll(500);
    ASSERT_GE(answer.size(), 20u);
    EXPECT_EQ(WordAt(answer, 8), 2u);
    // The tags look reversed because each is a word written with its lowest byte first.
    EXPECT_EQ(answer.substr(12, 4), "_REV");
    EXPECT_EQ(WordAt(answer, 16), 1u);
    EXPECT_EQ(answer.substr(20, 4), "EDOC");
    size_t objects = answer.find("_JBO");
    size_t scripts = answer.find("TRCS");
    size_t names = answer.find("CNUF");
    ASSERT_NE(objects, std::string::npos);
    ASSERT_LT(objects, scripts);
    ASSERT_LT(scripts, names);
    EXPECT_EQ(WordAt(answer, objects + 4), 2u) << "the fixture's two objects";
    // The first object: index, flags, sprite, mask, depth, parent (-100),
    // its name, then eleven empty event lists.
    size_t at = objects + 8;
    // The parent is the sixth word of the object, after five words of 4 bytes.
    EXPECT_EQ(WordAt(answer, at + 20), static_cast<uint32_t>(-100));
    uint32_t name_length = WordAt(answer, at + 24);
    // 28 is the six number words and the word holding the name's length; the name itself follows
    // and varies in size.
    at += 28 + name_length;
    for (int kind = 0; kind < 11; kind++) EXPECT_EQ(WordAt(answer, at + 4 * kind), 0u) << kind;
    // The explicit 16 keeps the closing zero in the search text, so a longer name that merely
    // begins this way does not match.
    EXPECT_NE(answer.find(std::string("instance_create\0", 16)), std::string::npos) << "built-in names";
}

// Requests that do not fit close the link; what fits is answered, also when
// it comes in pieces.
TEST_F(Debugger, RequestsAreCheckedAgainstTheBytesReceived) {
    struct Case {
        const char* what;
        Bytes request;
        bool closes;
    };
    // A single id, sent below with a count of 1000: the true length is 24 and has room for one
    // entry only.
    Bytes one_id;
    Put(&one_id, 100000);
    Bytes short_string;
    Put(&short_string, 1);
    Put(&short_string, 400);  // a text said to be 400 bytes long that is not there
    const Case cases[] = {
        {"a length shorter than the header", Counted(7, 0, {}, 8), true},
        {"a length beyond the limit", Counted(11, 0, {}, DEBUG_REQUEST_LIMIT + 4), true},
        {"a count beyond the length", Counted(7, 1000, one_id), true},
        {"a watch text beyond the length", Counted(9, 1, short_string), true},
        {"an unknown command", Fixed(99), false},
        {"a breakpoint on no code", Fixed(8, 0x10000004u, 1), false},
        {"bytes that begin no request", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client of the previous case is gone by now, but the link must have noticed it before
        // this case can connect.
        WaitUntilAlone();
        auto client = Joined();
        client->Send(c.request);
        if (c.closes) {
            EXPECT_TRUE(client->Ended());
        } else {
            EXPECT_EQ(client->ReadAll(100), "") << "no answer";
            // A whole status after the ignored bytes shows that the link found the start of the
            // next request again.
            EXPECT_TRUE(IsStatus(client->Status())) << "the link still answers";
        }
    }

    // One request split over three sends is answered once, when whole.
    WaitUntilAlone();
    auto client = Joined();
    client->Status();
    Bytes status = Fixed(1);
    // The cuts at 6 and 30 both fall inside a word, so neither piece ends at a word boundary.
    client->Send(Bytes(status.begin(), status.begin() + 6));
    EXPECT_EQ(client->ReadAll(100), "");
    client->Send(Bytes(status.begin() + 6, status.begin() + 30));
    EXPECT_EQ(client->ReadAll(100), "");
    client->Send(Bytes(status.begin() + 30, status.end()));
    EXPECT_TRUE(IsStatus(client->ReadAll()));
    EXPECT_EQ(client->ReadAll(100), "") << "answered once";
}

// A debugger that streams 20 MB of requests without pause is read as the
// network's connections are: a bounded amount a poll, in a bounded buffer.
TEST_F(Debugger, AStreamWithoutPauseIsReadInBoundedPieces) {
    auto client = Joined();
    constexpr size_t total = 20u << 20;
    Bytes skipped = Fixed(99);  // an unknown command: no answer
    // Holds whole requests only: 1489 of 44 bytes make 65,516, the most that fits in 65,536.
    Bytes block;
    while (block.size() + skipped.size() <= (1u << 16)) block.insert(block.end(), skipped.begin(), skipped.end());
    std::atomic<bool> done{false};
    // The sender needs its own thread. Its send blocks once the socket buffers are full, and they
    // empty only when this thread polls the link.
    std::thread sender([&] {
        for (size_t sent = 0; sent < total;) {
            ssize_t r = send(client->fd, block.data(), block.size(), MSG_NOSIGNAL);
            if (r <= 0) break;
            sent += static_cast<size_t>(r);
        }
        done = true;
    });
    size_t largest = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        Debug_Poll();
        // Sampled after each poll, so the largest size the buffer had at any of these moments is
        // what gets compared with the limit.
        largest = std::max(largest, static_cast<size_t>(DebugServer->receiveBufferSize));
    }
    // After a timeout the sender may be stuck in send. Shutting the connection down makes that
    // call fail, so the join below can return.
    if (!done) shutdown(client->fd, SHUT_RDWR);
    sender.join();
    EXPECT_TRUE(done);
    EXPECT_LE(largest, static_cast<size_t>(NETWORK_READ_LIMIT));
    // Part of the stream may still wait in the system's buffers; Status polls while it waits, so
    // the link works through that first.
    EXPECT_TRUE(IsStatus(client->Status())) << "the link answers once the stream is read";
}

TEST_F(Debugger, ASecondDebuggerIsRefusedAndAnEndedOneResumesTheGame) {
    auto first = Joined();
    // Built without Join, because a refused connection gets the refusal text where the handshake
    // would begin.
    Client second(port);
    EXPECT_EQ(second.Read(6), NETWORK_REFUSAL);
    first->Send(Fixed(3));
    first->ReadAll(100);
    ASSERT_TRUE(Run_Paused);
    first->Close();
    // Up to 50 rounds of 2 ms, as the link learns of the closed connection only by polling.
    for (int i = 0; i < 50 && Run_Paused; i++) {
        Debug_Poll();
        usleep(2000);
    }
    EXPECT_FALSE(Run_Paused) << "the game runs on without its debugger";
    // The refused client is still open at this point, so a refusal must not occupy the debugger's
    // place.
    auto next = Joined();
    EXPECT_TRUE(IsStatus(next->Status()));
}

TEST_F(Debugger, BreakpointsStandOnlyOnInstructionWordsOfLiveCode) {
    // The code begins with the push of a double: words 0 to 2 are one
    // instruction and its operand.
    CompiledText code = Compile("global.n = 7.5; global.n += 1;");
    ASSERT_TRUE(code.ok) << code.error;
    // The handle serves as the base address of the code: a breakpoint address is the handle plus a
    // byte offset.
    uint32_t handle = VMCode_Handle(code.code->vmCode);
    ASSERT_NE(handle, 0u);
    auto client = Joined();
    // Each count is the total expected after that step. The steps build on one another, so moving
    // or removing one changes the counts that follow.
    const struct {
        uint32_t address;
        uint32_t set;
        int32_t count;
    } steps[] = {
        {handle + 0, 1, 1},      {handle + 0, 1, 1},  // set twice: one breakpoint
        {handle + 4, 1, 1},                           // an operand word: ignored
        {handle + 8, 1, 1},
        {handle + 2, 1, 1},                           // inside a word: ignored
        {handle + 0x1000, 1, 1},                      // past the code: ignored
        {0x7FF00000u, 1, 1},                          // no code there: ignored
        {handle + 0, 0x100, 0},                       // only the low byte sets: this clears
        {handle + 0, 1, 1},
        {handle + 0, 0, 0},
    };
    for (const auto& s : steps) {
        client->Send(Fixed(8, s.address, s.set));
        EXPECT_EQ(client->ReadAll(50), "") << "breakpoint requests have no answer";
        EXPECT_EQ(Breakpoint_Count(), s.count) << std::hex << s.address;
    }
    // Leaves one breakpoint standing, so the disconnect below has something to remove.
    client->Send(Fixed(8, handle, 1));
    client->ReadAll(50);
    EXPECT_EQ(Breakpoint_Count(), 1);
    client->Close();
    WaitUntilAlone();
    EXPECT_EQ(Breakpoint_Count(), 0) << "an ended debugger takes its breakpoints with it";
}

// At a breakpoint the interpreter waits inside the link: the debugger sees
// the game paused, and the game runs on when it resumes or goes away.
TEST_F(Debugger, TheInterpreterWaitsAtABreakpointUntilResumedOrLeft) {
    CompiledText code = Compile("global.n = 7; global.n += 1;");
    ASSERT_TRUE(code.ok) << code.error;
    uint32_t handle = VMCode_Handle(code.code->vmCode);
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the debugger leaves" : "the debugger resumes");
        WaitUntilAlone();
        auto client = Joined();
        client->Send(Fixed(8, handle, 1));
        client->ReadAll(50);
        ASSERT_EQ(Breakpoint_Count(), 1);
        // Arming follows the breakpoint request, so the new breakpoint is included, and comes
        // before Code_Execute, which has to stop at it.
        Breakpoint_ArmAll();
        std::string status;
        // The main thread will be held inside Code_Execute, so the debugger acts from a second
        // one. It uses the bare socket because Client::Read would call Debug_Poll from this thread
        // as well.
        std::thread debugger([&] {
            // The client reads without polling: the wait loop polls.
            usleep(100000);
            Bytes request = Fixed(1);
            send(client->fd, request.data(), request.size(), MSG_NOSIGNAL);
            char block[4096];
            pollfd entry{client->fd, POLLIN, 0};
            // If no answer comes within 2 seconds the status stays empty and the size check fails
            // later, but the thread still resumes or leaves, so the interpreter is released.
            if (poll(&entry, 1, 2000) == 1) {
                ssize_t r = recv(client->fd, block, sizeof block, 0);
                if (r > 0) status.assign(block, static_cast<size_t>(r));
            }
            if (leave) {
                client->Close();
            } else {
                request = Fixed(4);
                send(client->fd, request.data(), request.size(), MSG_NOSIGNAL);
            }
        });
        ScriptValue result{};
        Code_Execute(nullptr, nullptr, code.code.get(), &result);
        // The join comes before every ASSERT that could leave the loop body, since destroying an
        // unjoined thread ends the program. It also makes the status written by the other thread
        // readable here.
        debugger.join();
        Breakpoint_DisarmAll();
        ASSERT_GE(status.size(), 12u);
        EXPECT_EQ(WordAt(status, 8), 1u) << "paused at the break";
        EXPECT_FALSE(Run_Paused);
        ScriptValue n{};
        Variable_GetGlobal(Var("n"), -1, &n);
        // 7 from the first statement and 1 from the second: a lost instruction or an early stop
        // would give another value.
        EXPECT_EQ(n.real, 8.0) << "the instruction under the breakpoint ran, and the rest";
        Value_Free(&n);
        Debug_ClearBreakpoints();
    }
}

// Stopped at a break, each step request runs one instruction: the state the
// debugger reads moves from one instruction word to the next.
TEST_F(Debugger, EachStepRunsOneInstruction) {
    CompiledText code = Compile("global.n = 7.5; global.n += 1;");
    ASSERT_TRUE(code.ok) << code.error;
    uint32_t handle = VMCode_Handle(code.code->vmCode);
    auto client = Joined();
    client->Send(Fixed(8, handle, 1));
    client->ReadAll(50);
    Breakpoint_ArmAll();
    // Filled by the debugger thread and read only after the join, so it needs no lock.
    std::vector<uint32_t> positions;
    std::thread debugger([&] {
        // Asks for the state and records the byte position within the code. The first 16 bytes
        // suffice: marker, 44, the code's handle and the position.
        auto state = [&] {
            Bytes request = Fixed(10);
            send(client->fd, request.data(), request.size(), MSG_NOSIGNAL);
            std::string got;
            pollfd entry{client->fd, POLLIN, 0};
            while (got.size() < 16 && poll(&entry, 1, 2000) == 1) {
                char block[65536];
                ssize_t r = recv(client->fd, block, sizeof block, 0);
                if (r <= 0) break;
                got.append(block, static_cast<size_t>(r));
            }
            // Let the rest of the dump arrive and drop it.
            usleep(50000);
            char rest[65536];
            // A poll with no wait guards each recv, so the thread does not block once the dump has
            // been drained.
            while (poll(&entry, 1, 0) == 1 && recv(client->fd, rest, sizeof rest, 0) > 0) {
            }
            // A frame that is not in this code adds nothing, so a missed stop shows up as a
            // shorter list.
            if (got.size() >= 16 && WordAt(got, 8) == handle) positions.push_back(WordAt(got, 12));
        };
        usleep(100000);
        state();
        for (int i = 0; i < 2; i++) {
            Bytes step = Fixed(5);
            send(client->fd, step.data(), step.size(), MSG_NOSIGNAL);
            // Gives the interpreter time to run one instruction and stop again before its position
            // is asked for.
            usleep(100000);
            state();
        }
        // Without this request the interpreter would go on waiting and Code_Execute would not
        // return.
        Bytes resume = Fixed(4);
        send(client->fd, resume.data(), resume.size(), MSG_NOSIGNAL);
    });
    ScriptValue result{};
    Code_Execute(nullptr, nullptr, code.code.get(), &result);
    debugger.join();
    Breakpoint_DisarmAll();
    // push.d and its 8-byte operand, then the pop into global.n and its
    // variable operand: 0, 12, 20.
    EXPECT_EQ(positions, (std::vector<uint32_t>{0, 12, 20}));
    EXPECT_FALSE(Run_Paused);
}

// ---- the encodings -------------------------------------------------------------

std::string Written(void (*write)(DebugWriter*)) {
    DebugWriter out;
    write(&out);
    // Built from pointer and size, because the encodings contain zero bytes at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(out.Data()), out.Size());
}

TEST(DebuggerEncoding, TextsBlocksAndTags) {
    struct Case {
        const char* what;
        void (*write)(DebugWriter*);
        std::string bytes;
    };
    // Texts count their closing zero; blocks count only their content and are padded to a multiple
    // of 4, so 5 bytes get three zeros while the prefix stays 5. The literals are split before the
    // digits because "\0" followed by 12 would be read as one octal escape; "\10" is octal for 8.
    const Case cases[] = {
        {"the empty text", [](DebugWriter* o) { o->String(""); }, std::string("\1\0\0\0\0", 5)},
        {"no text", [](DebugWriter* o) { o->String(nullptr); }, std::string("\1\0\0\0\0", 5)},
        {"abc", [](DebugWriter* o) { o->String("abc"); }, std::string("\4\0\0\0abc\0", 8)},
        {"a block of 5", [](DebugWriter* o) { o->Bytes("12345", 5); }, std::string("\5\0\0\0" "12345\0\0\0", 12)},
        {"a block of 8", [](DebugWriter* o) { o->Bytes("12345678", 8); }, std::string("\10\0\0\0" "12345678", 12)},
        {"an empty block", [](DebugWriter* o) { o->Bytes(nullptr, 0); }, std::string("\0\0\0\0", 4)},
        {"the tags",
         [](DebugWriter* o) {
             for (uint32_t tag : {DEBUG_TAG_VERSION, DEBUG_TAG_CODE, DEBUG_TAG_OBJECTS, DEBUG_TAG_SCRIPTS,
                                  DEBUG_TAG_NAMES}) {
                 o->Word(tag);
             }
         },
         "_REVEDOC_JBOTRCSCNUF"},
        {"a negative word", [](DebugWriter* o) { o->Word(static_cast<uint32_t>(-100)); }, "\x9c\xff\xff\xff"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.what;
}

TEST(DebuggerEncoding, ReadingStopsAtTheEndOfTheRequest) {
    // The first text is complete; the second announces 3 bytes but only 2 follow, so the reader
    // has to fail rather than run past the end.
    const uint8_t text[] = {4, 0, 0, 0, 'a', 'b', 'c', 0, 3, 0, 0, 0, 'x', 'y'};
    DebugReader reader(text, sizeof text);
    std::string out;
    ASSERT_TRUE(reader.String(&out));
    EXPECT_EQ(out, "abc");
    EXPECT_FALSE(reader.String(&out)) << "3 bytes announced, 2 there";
    // The length covers just the two letters, with no zero among them. Such a text is accepted
    // whole, whereas the zero ending "abc" above is left out of the result.
    const uint8_t unterminated[] = {2, 0, 0, 0, 'h', 'i'};
    DebugReader second(unterminated, sizeof unterminated);
    ASSERT_TRUE(second.String(&out));
    EXPECT_EQ(out, "hi");
}

}  // namespace
