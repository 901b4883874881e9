// Game start, room changes, persistent instances and rooms, restart, end and
// bad room moves, run in-process on the rooms fixture.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Layout.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Form.h"
#include "tests/rooms/RoomsGame.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

// Runs the fixture game inside the test process. Start loads a container and enters the first
// room, Go then performs one room change, and the tests compare the event log and the live state
// afterwards.
class RoomSwitch : public GameFixture {
protected:
    void SetUp() override { Start(ReadFileBytes(ROOMS_CONTAINER)); }
    void TearDown() override {
        RoomsLog = saved_log_;
        RoomsFlowEnabled = true;
        GameFixture::TearDown();
    }

    void Start(const std::vector<uint8_t>& container) {
        ASSERT_TRUE(LoadGame(container, ROOMS_FUNCTIONS, RoomsGameFunctions()));
        RoomsLog = LogEvent;
        // Off here, since the tests make the room changes themselves; TearDown turns this global
        // on again.
        RoomsFlowEnabled = false;
        // Set before the game starts, because the restart and end tests read it to tell whether
        // the loop would go on.
        Run_Running = true;
        StartGame();
    }

    // Requests a room change and acts on it as the end of a frame does.
    void Go(int32_t room) {
        // Clearing first leaves just the events of this change in the log. Room_Goto only files a
        // request; the room changes in Run_ActOnRoomRequest.
        EventLog().clear();
        Room_Goto(room);
        Run_ActOnRoomRequest();
    }

    static bool Logged(const std::string& line) {
        return std::find(EventLog().begin(), EventLog().end(), line) != EventLog().end();
    }
    static bool LoggedStarting(const std::string& start) {
        for (const std::string& line : EventLog()) {
            // With a start position of 0, rfind can match at the beginning of the line alone, so
            // this is a prefix test.
            if (line.rfind(start, 0) == 0) return true;
        }
        return false;
    }

    // Initialised when the fixture is constructed, before SetUp replaces RoomsLog, so it holds the
    // logger from before the test even when Start runs twice.
    void (*saved_log_)(const std::string&) = RoomsLog;
};

TEST_F(RoomSwitch, StartGameEntersTheFirstRoom) {
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "controller create rm_one 100001",
                              "controller creation code rm_one",
                              "marker create rm_one 100020",
                              "controller game start rm_one",
                              "room creation code rm_one",
                              "controller room start rm_one steps 0",
                              "marker room start rm_one 100020 starts 1",
                          }));
    EXPECT_EQ(Run_RoomIndex, RM_ONE);
    ASSERT_NE(Run_Room, nullptr);
    EXPECT_NE(Run_Room, Room_Get(RM_ONE));  // a live room, not the template
    // One slot for each of the game's three rooms, null until the room is entered.
    EXPECT_EQ(Run_LiveRooms.size(), 3u);
    EXPECT_EQ(Run_LiveRooms[RM_ONE], Run_Room);
    EXPECT_EQ(Run_Room->createdIds, nullptr);  // used up by the entry
    EXPECT_TRUE(Instance_Get(100001)->created);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_NONE);
}

TEST_F(RoomSwitch, PersistentInstancesAreCarriedIntoTheNextRoom) {
    CObjectInstance* controller = Instance_Get(100001);
    // A value that differs from the placed one, so that finding it again proves the instance
    // itself moved and was not made anew.
    controller->x = 77;
    Go(RM_THREE);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "controller room end rm_one",
                              "marker room end rm_one 100020",
                              "marker create rm_three 100003",
                              "controller room start rm_three steps 0",
                              "marker room start rm_three 100003 starts 1",
                          }));
    EXPECT_EQ(Run_LiveRooms[RM_ONE], nullptr);  // not persistent: destroyed
    CObjectInstance* carried = Instance_Get(100001);
    ASSERT_NE(carried, nullptr);
    EXPECT_FLOAT_EQ(carried->x, 77);
    EXPECT_TRUE(Object_Get(OBJ_CONTROLLER)->instances.Contains(carried));
    EXPECT_EQ(Instance_Get(100020), nullptr);
    // The carried controller and the marker placed in rm_three.
    EXPECT_EQ(Run_Room->active.count, 2);
    EXPECT_TRUE(Run_CarriedInstances.empty());
}

TEST_F(RoomSwitch, APersistentRoomIsFoundAgainAsItWasLeft) {
    Go(RM_TWO);
    EXPECT_TRUE(Logged("marker create rm_two 100002"));
    EXPECT_TRUE(Logged("room creation code rm_two"));
    CObjectInstance* marker = Instance_Get(100002);
    ASSERT_NE(marker, nullptr);
    marker->x = 123;
    // Kept to compare addresses later: coming back must give this very room object, not a second
    // one made from the template.
    CRoom* kept = Run_Room;

    Go(RM_THREE);
    EXPECT_EQ(Run_LiveRooms[RM_TWO], kept);
    EXPECT_EQ(Instance_Get(100002), nullptr);  // away from the hash and its object's lists meanwhile
    EXPECT_FALSE(Object_Get(OBJ_MARKER)->instances.Contains(marker));

    Go(RM_TWO);
    EXPECT_EQ(Run_Room, kept);
    EXPECT_EQ(Instance_Get(100002), marker);
    EXPECT_FLOAT_EQ(marker->x, 123);
    EXPECT_TRUE(Object_Get(OBJ_MARKER)->instances.Contains(marker));
    EXPECT_FALSE(LoggedStarting("marker create"));
    EXPECT_FALSE(LoggedStarting("marker creation code"));
    EXPECT_FALSE(LoggedStarting("room creation code"));
    EXPECT_TRUE(Logged("marker room start rm_two 100002 starts 2"));
    EXPECT_TRUE(Logged("controller room start rm_two steps 0"));
    // Still its single tile: coming back does not add the record's tiles again.
    EXPECT_EQ(Run_Room->tileCount, 1);
}

TEST_F(RoomSwitch, ACarriedInstanceReplacesThePlacedOneOfItsId) {
    // The controller is placed in rm_three too, under the same id.
    std::vector<uint8_t> bytes = ReadFileBytes(ROOMS_CONTAINER);
    // The fixture has no such room, so the test patches the ROOM chunk in a copy of the
    // container's bytes before loading it.
    FormChunk chunk;
    ASSERT_TRUE(Form_FindChunk(FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())}, Form_Tag("ROOM"), &chunk));
    auto u32 = [&](uint32_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    // Writes the lowest byte first, as u32 reads it: 100001 is 0x000186A1 and becomes A1 86 01 00.
    auto set32 = [&](uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The chunk starts with a count of 4 bytes, followed by one 4-byte file offset for each room.
    uint32_t three = u32(chunk.offset + 4 + 4 * RM_THREE);
    // The room's field holds the offset of its instance list, which again begins with a count; the
    // 4 skips it to reach the offset of the first placed instance.
    uint32_t placed = u32(u32(three + RoomField::INSTANCES) + 4);
    set32(placed + InstanceField::OBJECT_INDEX, OBJ_CONTROLLER);
    set32(placed + InstanceField::ID, 100001);
    // SetUp has already started the unpatched game; this loads the patched one over it.
    Start(bytes);

    // The x of 55 tells the carried controller from the one placed in rm_three. The log then shows
    // no create line for either, and one instance is left in the room.
    Instance_Get(100001)->x = 55;
    Go(RM_THREE);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "controller room end rm_one",
                              "marker room end rm_one 100020",
                              "controller room start rm_three steps 0",
                          }));
    ASSERT_EQ(Run_Room->active.count, 1);
    EXPECT_FLOAT_EQ(Run_Room->active.head->x, 55);
    // The mark is cleared on arrival, so the instance counts as an ordinary member of the new
    // room.
    EXPECT_FALSE(Run_Room->active.head->carried);
}

TEST_F(RoomSwitch, ARestartEndsTheGameAndStartsAgain) {
    Go(RM_TWO);
    // The restart must discard this change: the new controller comes from its record again, at x
    // 16.
    Instance_Get(100001)->x = 99;
    EventLog().clear();
    Game_Restart();
    Run_ActOnRoomRequest();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "controller room end rm_two",
                              "marker room end rm_two 100002",
                              "controller game end rm_two",
                              "controller create rm_one 100001",
                              "controller creation code rm_one",
                              "marker create rm_one 100020",
                              "controller game start rm_one",
                              "room creation code rm_one",
                              "controller room start rm_one steps 0",
                              "marker room start rm_one 100020 starts 1",
                          }));
    EXPECT_EQ(Run_LiveRooms[RM_TWO], nullptr);  // persistent rooms do not survive
    EXPECT_FLOAT_EQ(Instance_Get(100001)->x, 16);
    EXPECT_TRUE(Run_Running);
}

// A web request of the old game still waiting for its answer at a restart
// is stopped and deleted after its clean-up: the new game never hears of it.
TEST_F(RoomSwitch, ARestartDropsTheOldGamesWebRequests) {
    // Declared before the server, and so destroyed after it, because the handler reads it by
    // reference from the server's side.
    std::atomic<bool> released{false};
    LocalHttpServer server([&](const std::string&, const std::string&) {
        // Holds the answer back until the test releases it, for at most 1000 waits of 10 ms, about
        // ten seconds, so a test that stops early does not leave the handler waiting for good.
        for (int i = 0; i < 1000 && !released; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return HttpReply{"200 OK", "late"};
    });
    // Static so that the lambdas below can use them without a capture, which would keep them from
    // converting to function pointers. They are zeroed separately because statics keep their
    // values if the test is repeated.
    static int completions, cleanups;
    completions = cleanups = 0;
    auto complete = [](HTTP_REQ_CONTEXT*, void*, int32_t*) -> int32_t { return ++completions, 62; };
    auto clean = [](HTTP_REQ_CONTEXT*) { cleanups++; };
    ASSERT_TRUE(LoadSave_HttpGet(server.Url("/").c_str(), -1, complete, clean, nullptr));
    Game_Restart();
    Run_ActOnRoomRequest();
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
    EXPECT_EQ(LoadSave_HttpRunning(), 0);
    EXPECT_EQ(cleanups, 1);
    // Only now may the server answer. The poll that follows gives a late reply its chance to
    // surface, and the completion count must still be 0.
    released = true;
    LoadSave_HttpPoll();
    EXPECT_EQ(AsyncRequest_TakeFinished(), nullptr);
    EXPECT_EQ(completions, 0);
}

TEST_F(RoomSwitch, EndingTheGameStopsTheLoop) {
    // Acting on the end request just clears Run_Running; the closing room end and game end events
    // come from EndGame, which the cleared log below shows.
    Game_End();
    Run_ActOnRoomRequest();
    EXPECT_FALSE(Run_Running);
    EventLog().clear();
    EndGame();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"controller room end rm_one", "marker room end rm_one 100020",
                                                     "controller game end rm_one"}));
    EXPECT_EQ(Run_Room, nullptr);
    EXPECT_TRUE(Run_LiveRooms.empty());
    EXPECT_EQ(InstanceHash_Count(), 0);
}

// Each bad move records a fatal error and files an abort request; the game stops when that request
// is acted on, not inside the move.
TEST_F(RoomSwitch, AMoveToAMissingRoomStopsTheGame) {
    struct Case {
        void (*move)();
        const char* message;
    };
    const Case cases[] = {
        {[] { Room_Goto(99); }, "Unexisting room number: 99"},
        {[] { Room_GotoPrevious(); }, "Moving to previous room before the first room."},
        {[] {
             // The index is set directly, without entering the room, which is enough to make
             // rm_three the current last room.
             Run_RoomIndex = RM_THREE;
             Room_GotoNext();
         },
         "Moving to next room after the last room."},
    };
    for (const Case& c : cases) {
        // The cases share one running game, so the error, the request, the running flag and the
        // room index are restored for each. RM_ONE as the index is what makes the move to the
        // previous room fail.
        Error_Reset();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        Run_Running = true;
        Run_RoomIndex = RM_ONE;
        c.move();
        // An assertion, since strstr must not be given a null pointer.
        ASSERT_NE(Error_Last, nullptr);
        EXPECT_NE(std::strstr(Error_Last, c.message), nullptr) << Error_Last;
        EXPECT_NE(std::strstr(Error_Last, "FATAL ERROR"), nullptr);
        EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
        Run_ActOnRoomRequest();
        EXPECT_FALSE(Run_Running);
    }
}

TEST_F(RoomSwitch, EnteringARoomBeyondTheLiveRoomsGrowsThem) {
    // The new room gets index 3, one past the three live rooms, so entering it has to lengthen the
    // list to 4.
    int32_t added = Room_Add();
    Go(added);
    EXPECT_EQ(Run_LiveRooms.size(), 4u);
    EXPECT_EQ(Run_RoomIndex, added);
    EXPECT_EQ(Run_Room->active.count, 1);  // the carried controller
    Room_GotoNext();                        // a room outside the order has no next room
    EXPECT_NE(std::strstr(Error_Last, "Unexisting room number: -1"), nullptr);
}

}  // namespace
