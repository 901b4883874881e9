// Saving the running game and loading it back: the stream's header, a round
// trip that restores instances, variables, rooms and virtual keys exactly,
// refused streams that change nothing, and the load queue with files of the
// save area.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/HNL.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/LoadSave.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_GameLoad.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_WholeFile.h"
#include "Files/Variable/Variable_Main.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"
#include "tests/builtins/BuiltinsSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

class GameSave : public BuiltinsFixture {
protected:
    void SetUp() override {
        BuiltinsFixture::SetUp();
        root_ = System_MakeTempDirectory("game-save");
        if (const char* old = std::getenv("XDG_DATA_HOME")) old_home_ = old;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        Run_SetGameDisplayName("saves");
        LoadSave_SetBundleDirectory((root_ + "bundle/").c_str());
        System_MakeDirectories(root_ + "bundle/");
        Run_InitGlobals();

        StartTheGame();  // rm_first: a thing (hp 10), a solid and a deep one, one tile
        Go(RM_SECOND);   // persistent: kept when left
        Go(RM_FIRST);
        thing = Find(OBJ_THING);
        ASSERT_NE(thing, nullptr);
        Instance_SetPosition(thing, 33, 44);
        thing->alarms[3] = 9;
        SetHp(thing, 7);
        Call("instance_deactivate_object", nullptr, {OBJ_DEEP});
        Run_ApplyPending();
        global_id = Code_AddVariable("saved_global");
        ScriptValue text{};
        text.kind = VALUE_STRING;
        text.text = const_cast<char*>("kept");
        Variable_SetGlobal(global_id, -1, &text);
        Run_Globals.score = 77;
        IO_CreateVirtualKeys();
        IO_VirtualKeys[5].flags = VIRTUAL_KEY_IN_USE;
        IO_VirtualKeys[5].key = 65;
    }
    void TearDown() override {
        IO_FreeVirtualKeys();
        Buffer_FreeAll();
        LoadSave_SetBundleDirectory(nullptr);
        Run_SetGameDisplayName(nullptr);
        if (old_home_.empty()) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", old_home_.c_str(), 1);
        }
        System_RemoveTree(root_);
        Run_FreeGlobals();
        BuiltinsFixture::TearDown();
    }

    static void Go(int32_t room) {
        Room_Goto(room);
        Run_ActOnRoomRequest();
    }
    static CObjectInstance* Find(int32_t object) {
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
            if (i->objectIndex == object) return i;
        }
        for (CObjectInstance* i = Run_Room->deactivated.head; i; i = i->next) {
            if (i->objectIndex == object) return i;
        }
        return nullptr;
    }
    static void SetHp(CObjectInstance* instance, double value) {
        hnl::Frame frame(instance, instance);
        hnl::self[hnl::hp] = value;
    }
    static double Hp(CObjectInstance* instance) {
        hnl::Frame frame(instance, instance);
        return hnl::self[hnl::hp].Get().Real();
    }
    // The running game as a stream.
    static Bytes Saved() {
        Buffer_Standard buffer(1024, BUFFER_GROW, 1);
        GameSave_Write(&buffer);
        return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
    }
    static int32_t IntAt(const Bytes& bytes, size_t at) {
        int32_t value;
        std::memcpy(&value, &bytes[at], 4);
        return value;
    }
    static bool LoadBytes(const Bytes& bytes) {
        Buffer_Standard buffer(static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1);
        if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
        return GameLoad_FromBuffer(&buffer);
    }

    CObjectInstance* thing = nullptr;
    int32_t global_id = -1;
    std::string root_, old_home_;
};

TEST_F(GameSave, TheStreamBeginsWithTheHeader) {
    Bytes bytes = Saved();
    ASSERT_GT(bytes.size(), 64u);
    EXPECT_EQ(IntAt(bytes, 0), 851);
    EXPECT_EQ(IntAt(bytes, 4), 4242);  // the game id
    EXPECT_EQ(IntAt(bytes, 8), RM_FIRST);
    EXPECT_EQ(IntAt(bytes, 12), -1);   // no room change asked
    EXPECT_EQ(IntAt(bytes, 16), 0);    // transition kind
    EXPECT_EQ(IntAt(bytes, 20), 77);   // score
    EXPECT_EQ(IntAt(bytes, 24), 1);    // show score
    EXPECT_EQ(IntAt(bytes, 28), 0);    // caption set
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[32])), "Score: ");
    // The virtual keys close the stream: 851, their count, 128 records of 44 bytes.
    size_t keys = bytes.size() - 8 - 128 * 44;
    EXPECT_EQ(IntAt(bytes, keys), 851);
    EXPECT_EQ(IntAt(bytes, keys + 4), 128);
}

TEST_F(GameSave, ARoomWithoutViewsOrTilesKeepsItsFixedRecords) {
    Go(RM_THIRD);  // the last slot: its record ends where the virtual keys begin
    CRoom_SetCaption(Run_Room, "c");
    Memory_Free(Run_Room->creationCodeText);
    Run_Room->creationCodeText = String_Duplicate("k");
    Bytes bytes = Saved();
    size_t keys = bytes.size() - 8 - 128 * 44;
    EXPECT_EQ(IntAt(bytes, keys - 12), 0);  // no tiles
    EXPECT_EQ(IntAt(bytes, keys - 8), 0);   // no active instances
    EXPECT_EQ(IntAt(bytes, keys - 4), 0);   // no deactivated ones
    // Eight view records of 64 bytes, the views flag, eight background
    // records of 52 bytes, then the texts and six numbers before them.
    size_t record = keys - 12 - 8 * 64 - 4 - 8 * 52 - 2 - 6 * 4 - 2;
    EXPECT_EQ(IntAt(bytes, record - 4), 1);  // present
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[record])), "c");
    EXPECT_EQ(IntAt(bytes, record + 2), 640);  // width
    EXPECT_EQ(IntAt(bytes, record + 6), 480);  // height
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[record + 26])), "k");
    EXPECT_EQ(IntAt(bytes, keys - 12 - 8 * 64 - 4), 0);  // views not enabled
}

TEST_F(GameSave, ARoomWithPhysicsIsReportedAndSavedWithoutItsWorld) {
    Bytes plain = Saved();
    Run_Room->physicsWorld = true;
    Error_Reset();
    Bytes with_world = Saved();
    Run_Room->physicsWorld = false;
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "ERROR: game_save unavailable for rooms using physics"), nullptr);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);  // the game ends after the stage
    // The request is in the header; the rest of the stream is the same.
    EXPECT_EQ(IntAt(with_world, 12), ROOM_REQUEST_NONE);
    EXPECT_EQ(with_world, plain);
    Run_RoomRequest = ROOM_REQUEST_NONE;
    Error_Reset();
}

TEST_F(GameSave, ALoadRestoresTheSavedGameExactly) {
    int32_t buffer = Buffer_Create(1024, BUFFER_GROW, 1);
    ASSERT_EQ(Call("game_save_buffer", nullptr, {buffer}), -1);
    Bytes before = Saved();
    int32_t thing_id = thing->id, last_instance = Room_LastInstanceId, last_tile = Room_LastTileId;

    // Change everything the stream holds.
    Instance_SetPosition(thing, 1, 1);
    SetHp(thing, 99);
    Instance_Destroy(Find(OBJ_SOLID));
    Instance_Create(OBJ_THING, 5, 5);
    ScriptValue number{};
    number.real = 3;
    Variable_SetGlobal(global_id, -1, &number);
    Run_Globals.score = 1;
    IO_VirtualKeys[5].key = 0;
    Room_DeleteTile(Run_Room, 0);
    Go(RM_THIRD);
    ASSERT_NE(Saved(), before);

    Buffer_Get(buffer)->Seek(0, 0);
    ASSERT_EQ(Call("game_load_buffer", nullptr, {buffer}), -1);
    EXPECT_EQ(Run_RoomIndex, RM_THIRD);  // nothing happens before the next step
    ASSERT_TRUE(GameLoad_RunQueued()) << GameLoad_LastError();
    EXPECT_EQ(Saved(), before);

    EXPECT_EQ(Run_RoomIndex, RM_FIRST);
    EXPECT_EQ(Run_Room, Run_LiveRooms[RM_FIRST]);
    EXPECT_EQ(Room_LastInstanceId, last_instance);
    EXPECT_EQ(Room_LastTileId, last_tile);
    ASSERT_EQ(Run_Room->tileCount, 1);
    EXPECT_EQ(Run_Room->tiles[0].id, 10000050);
    CObjectInstance* loaded = Instance_Get(thing_id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->x, 33);
    EXPECT_EQ(loaded->alarms[3], 9);
    EXPECT_EQ(Hp(loaded), 7);
    EXPECT_TRUE(Object_Get(OBJ_THING)->instances.Contains(loaded));
    CObjectInstance* deep = Find(OBJ_DEEP);
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(deep->deactivated && deep->inDeactivatedList);
    EXPECT_EQ(Instance_Get(deep->id), deep);
    EXPECT_FALSE(Object_Get(OBJ_DEEP)->instances.Contains(deep));
    ScriptValue global{};
    ASSERT_TRUE(Variable_GetGlobal(global_id, -1, &global));
    EXPECT_STREQ(Value_Text(&global), "kept");
    Value_Free(&global);
    EXPECT_EQ(Run_Globals.score, 77);
    EXPECT_EQ(IO_VirtualKeys[5].key, 65);

    // The kept room stands as a left room does: entered again, it is whole.
    ASSERT_NE(Run_LiveRooms[RM_SECOND], nullptr);
    CObjectInstance* child = Run_LiveRooms[RM_SECOND]->active.head;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Instance_Get(child->id), nullptr);
    EXPECT_FALSE(Object_Get(OBJ_CHILD)->instances.Contains(child));
    Go(RM_SECOND);
    EXPECT_EQ(Instance_Get(child->id), child);
    EXPECT_EQ(Call("instance_number", nullptr, {OBJ_CHILD}), 1);
    Go(RM_FIRST);
    Run_Step();  // the loaded game goes on
}

TEST_F(GameSave, RefusedStreamsChangeNothing) {
    Bytes before = Saved();
    Bytes other = before;
    other[0] = 0x52;  // 850
    other[1] = 0x03;
    EXPECT_FALSE(LoadBytes(other));
    EXPECT_NE(GameLoad_LastError().find("begins with 850"), std::string::npos) << GameLoad_LastError();
    EXPECT_EQ(Saved(), before);

    // Cut short anywhere.
    for (size_t cut = 0; cut < before.size(); cut += 37) {
        EXPECT_FALSE(LoadBytes(Bytes(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(cut)))) << cut;
    }
    EXPECT_FALSE(LoadBytes(Bytes(before.begin(), before.end() - 1)));
    EXPECT_EQ(Saved(), before);

    // More live rooms than the game has rooms: the count follows the header
    // and the globals.
    Buffer_Standard globals(64, BUFFER_GROW, 1);
    Variable_SaveGlobals(&globals);
    size_t rooms = 32 + std::strlen("Score: ") + 1 + 8 + std::strlen("Lives: ") + 1 + 12 + std::strlen("Health: ") +
                   1 + 12 + static_cast<size_t>(globals.GetPosition());
    ASSERT_EQ(IntAt(before, rooms), static_cast<int32_t>(Run_LiveRooms.size()));
    Bytes many = before;
    int32_t count = 4;
    std::memcpy(&many[rooms], &count, 4);
    EXPECT_FALSE(LoadBytes(many));
    EXPECT_NE(GameLoad_LastError().find("4 live rooms"), std::string::npos) << GameLoad_LastError();
    EXPECT_EQ(Saved(), before);

    // A current room that the stream does not hold.
    Bytes roomless = before;
    int32_t third = RM_THIRD;
    std::memcpy(&roomless[8], &third, 4);
    EXPECT_FALSE(LoadBytes(roomless));
    EXPECT_NE(GameLoad_LastError().find("current room 2"), std::string::npos) << GameLoad_LastError();
    EXPECT_EQ(Saved(), before);

    // An instance of an object this game does not have.
    int32_t object_index = thing->objectIndex;
    thing->objectIndex = 77;
    Bytes stranger = Saved();
    thing->objectIndex = object_index;
    EXPECT_FALSE(LoadBytes(stranger));
    EXPECT_NE(GameLoad_LastError().find("object 77"), std::string::npos) << GameLoad_LastError();
    EXPECT_EQ(Saved(), before);

    EXPECT_TRUE(LoadBytes(before)) << GameLoad_LastError();
    EXPECT_EQ(Saved(), before);
}

TEST_F(GameSave, TheQueueTakesTheLastBufferAndOneFile) {
    int32_t first = Buffer_Create(64, BUFFER_GROW, 1), second = Buffer_Create(64, BUFFER_GROW, 1);
    Run_Globals.score = 1;
    ASSERT_TRUE(GameSave_ToBuffer(first));
    Run_Globals.score = 2;
    ASSERT_TRUE(GameSave_ToBuffer(second));
    Buffer_Get(first)->Seek(0, 0);
    Buffer_Get(second)->Seek(0, 0);
    EXPECT_TRUE(GameLoad_QueueBuffer(first));
    EXPECT_TRUE(GameLoad_QueueBuffer(second));
    Run_Globals.score = 0;
    EXPECT_TRUE(GameLoad_RunQueued());
    EXPECT_EQ(Run_Globals.score, 2);
    EXPECT_FALSE(GameLoad_RunQueued());  // one load per queueing
    EXPECT_NE(Buffer_Get(second), nullptr);  // the game's buffer stays

    // The step's second stage performs the load.
    Buffer_Get(first)->Seek(0, 0);
    EXPECT_EQ(Call("game_load_buffer", nullptr, {first}), -1);
    Run_Step();
    EXPECT_EQ(Run_Globals.score, 1);

    // A buffer deleted after it was queued is not read.
    ASSERT_TRUE(GameLoad_QueueBuffer(first));
    Buffer_Delete(first);
    EXPECT_FALSE(GameLoad_RunQueued());
}

TEST_F(GameSave, FilesStayInsideTheSaveArea) {
    Run_Globals.score = 5;
    EXPECT_EQ(Call("game_save", nullptr, {"slot1.sav"}), -1);
    EXPECT_TRUE(LoadSave_SaveFileExists("slot1.sav"));
    EXPECT_FALSE(GameSave_ToFile("../escape.sav"));
    EXPECT_FALSE(GameSave_ToFile("/tmp/escape.sav"));
    Run_Globals.score = 6;
    ASSERT_TRUE(GameSave_ToFile("slot2.sav"));

    Run_Globals.score = 0;
    EXPECT_FALSE(GameLoad_QueueFile("missing.sav"));
    EXPECT_FALSE(GameLoad_QueueFile("../slot1.sav"));
    EXPECT_TRUE(GameLoad_QueueFile("slot1.sav"));
    int32_t buffers = 0;
    for (int32_t i = 0; i < Buffer_TableCapacity(); i++) buffers += Buffer_Get(i) ? 1 : 0;
    // While a file load waits, further loads are refused and leave no buffer.
    EXPECT_FALSE(GameLoad_QueueFile("slot2.sav"));
    int32_t own = Buffer_Create(8, BUFFER_GROW, 1);
    EXPECT_FALSE(GameLoad_QueueBuffer(own));
    Buffer_Delete(own);
    int32_t after = 0;
    for (int32_t i = 0; i < Buffer_TableCapacity(); i++) after += Buffer_Get(i) ? 1 : 0;
    EXPECT_EQ(after, buffers);
    EXPECT_TRUE(GameLoad_RunQueued());
    EXPECT_EQ(Run_Globals.score, 5);
    int32_t left = 0;
    for (int32_t i = 0; i < Buffer_TableCapacity(); i++) left += Buffer_Get(i) ? 1 : 0;
    EXPECT_EQ(left, buffers - 1);  // the file's buffer went with the load
}

TEST_F(GameSave, TheSaveAreaComesBeforeTheBundle) {
    Run_Globals.score = 8;
    Bytes bundled = Saved();
    ASSERT_TRUE(WholeFile_Write((root_ + "bundle/both.sav").c_str(), bundled.data(),
                                       static_cast<int32_t>(bundled.size())));
    Run_Globals.score = 9;
    ASSERT_TRUE(GameSave_ToFile("both.sav"));
    Run_Globals.score = 0;
    ASSERT_TRUE(GameLoad_QueueFile("both.sav"));
    EXPECT_TRUE(GameLoad_RunQueued());
    EXPECT_EQ(Run_Globals.score, 9);

    // Only in the bundle: read from there.
    ASSERT_TRUE(WholeFile_Write((root_ + "bundle/only.sav").c_str(), bundled.data(),
                                       static_cast<int32_t>(bundled.size())));
    ASSERT_TRUE(GameLoad_QueueFile("only.sav"));
    EXPECT_TRUE(GameLoad_RunQueued());
    EXPECT_EQ(Run_Globals.score, 8);
}

TEST_F(GameSave, AFileBufferTheGameDeletedIsNotReadAndItsIndexIsLeftAlone) {
    ASSERT_TRUE(GameSave_ToFile("slot.sav"));
    std::vector<bool> before;
    for (int32_t i = 0; i < Buffer_TableCapacity(); i++) before.push_back(Buffer_Get(i) != nullptr);
    ASSERT_TRUE(GameLoad_QueueFile("slot.sav"));
    int32_t made = -1;
    for (int32_t i = 0; i < Buffer_TableCapacity(); i++) {
        if (Buffer_Get(i) && (i >= static_cast<int32_t>(before.size()) || !before[static_cast<size_t>(i)])) made = i;
    }
    ASSERT_GE(made, 0);
    // The script deletes that buffer by its index and makes one of its own,
    // which takes the freed index.
    Buffer_Delete(made);
    int32_t own = Buffer_Create(16, BUFFER_GROW, 1);
    ASSERT_EQ(own, made);
    EXPECT_FALSE(GameLoad_RunQueued());
    EXPECT_NE(Buffer_Get(own), nullptr);
}

}  // namespace
