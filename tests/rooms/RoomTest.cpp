// Rooms from the ROOM chunk: the template records, the room table and its
// order, live rooms assigned from templates, the records changed at run
// time, and the tile store.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Layout.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "tests/rooms/RoomsGame.h"
#include "tests/support/GameFixture.h"

namespace {

// The file is read once and shared by the tests here; those that change bytes work on a copy.
const std::vector<uint8_t>& Container() {
    static const std::vector<uint8_t> bytes = ReadFileBytes(ROOMS_CONTAINER);
    return bytes;
}

class Rooms : public GameFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadGame(Container(), ROOMS_FUNCTIONS, RoomsGameFunctions())); }
};

TEST_F(Rooms, TemplatesHoldTheirRecordsSettings) {
    ASSERT_EQ(Room_Count(), 3);
    CRoom* one = Room_Get(RM_ONE);
    ASSERT_NE(one, nullptr);
    EXPECT_STREQ(one->name, "rm_one");
    EXPECT_STREQ(one->caption, "Room one");
    EXPECT_EQ(one->width, 400);
    EXPECT_EQ(one->height, 300);
    EXPECT_EQ(one->speed, 1000);
    // So 0x302010 is red 0x10, green 0x20 and blue 0x30.
    EXPECT_EQ(one->colour, 0x302010u);  // red in the low byte
    EXPECT_TRUE(one->showColour);
    EXPECT_FALSE(one->persistent);
    EXPECT_TRUE(one->viewsEnabled);
    EXPECT_NE(one->creationCode, nullptr);
    EXPECT_EQ(one->active.count, 0);  // a template holds no instances or tiles
    EXPECT_EQ(one->tileCount, 0);

    const RoomBackground& b0 = one->backgrounds[0];
    EXPECT_TRUE(b0.visible && b0.tileHorizontal && !b0.tileVertical && !b0.foreground);
    EXPECT_FLOAT_EQ(b0.x, 4);
    EXPECT_FLOAT_EQ(b0.y, -8);
    EXPECT_FLOAT_EQ(b0.hspeed, 2);
    EXPECT_FLOAT_EQ(b0.vspeed, -1);
    const RoomBackground& b3 = one->backgrounds[3];
    EXPECT_TRUE(b3.foreground);
    EXPECT_EQ(b3.backgroundIndex, -1);
    EXPECT_FLOAT_EQ(b3.xScale, 1);  // stretched, but over no background
    const RoomView& v0 = one->views[0];
    EXPECT_TRUE(v0.visible);
    EXPECT_EQ(v0.viewWidth, 200);
    EXPECT_EQ(v0.portWidth, 400);
    EXPECT_EQ(v0.hborder, 40);
    EXPECT_EQ(v0.vspeed, -1);
    EXPECT_EQ(v0.followedObject, OBJ_CONTROLLER);
    EXPECT_EQ(v0.surface, -1);
    EXPECT_FALSE(one->views[1].visible);

    // The placed instances and tiles stay in the record, in file order, until a live room is made
    // from it.
    ASSERT_NE(one->record, nullptr);
    ASSERT_EQ(one->record->instances.size(), 2u);
    EXPECT_EQ(one->record->instances[1].id, 100020);
    ASSERT_EQ(one->record->tiles.size(), 2u);
    EXPECT_EQ(one->record->tiles[1].id, 10000100);

    EXPECT_TRUE(Room_Get(RM_TWO)->persistent);
    EXPECT_FALSE(Room_Get(RM_TWO)->showColour);
    EXPECT_EQ(Room_Get(RM_THREE)->creationCode, nullptr);
    EXPECT_STREQ(Room_GetName(RM_TWO), "rm_two");
    // An index without a room gives this text rather than null, while a name that is not found
    // gives -1.
    EXPECT_STREQ(Room_GetName(7), "<undefined>");
    EXPECT_EQ(Room_Find("rm_three"), RM_THREE);
    EXPECT_EQ(Room_Find("rm_four"), -1);
    EXPECT_EQ(Room_LastInstanceId, 100020);  // the header's, the highest id placed
}

TEST_F(Rooms, TheOrderGivesNeighbours) {
    EXPECT_EQ(Room_First(), RM_ONE);
    EXPECT_EQ(Room_Last(), RM_THREE);
    struct Case {
        int32_t room, previous, next;
    };
    // The room added in the last case exists but is not part of the order, so it has no neighbour
    // on either side.
    for (const Case& c : {Case{RM_ONE, -1, RM_TWO}, Case{RM_TWO, RM_ONE, RM_THREE}, Case{RM_THREE, RM_TWO, -1},
                          Case{Room_Add(), -1, -1}}) {
        EXPECT_EQ(Room_Previous(c.room), c.previous) << c.room;
        EXPECT_EQ(Room_Next(c.room), c.next) << c.room;
    }
    // Loading an order replaces the old one: with rm_two alone in it, that room is both first and
    // last.
    Room_LoadOrder({RM_TWO});
    EXPECT_EQ(Room_Previous(RM_TWO), -1);
    EXPECT_EQ(Room_Next(RM_TWO), -1);
}

TEST_F(Rooms, ALiveRoomIsMadeFromItsRecord) {
    CRoom live;
    // The live room shares the template's record and creation code, and gets instances and tiles
    // of its own built from that record.
    CRoom_Assign(&live, Room_Get(RM_ONE), true);
    EXPECT_EQ(live.record, Room_Get(RM_ONE)->record);
    EXPECT_EQ(live.creationCode, Room_Get(RM_ONE)->creationCode);
    EXPECT_EQ(live.width, 400);
    // The ids are listed in record order, for the events that the room's entry runs later; the
    // active list below is ordered by depth instead.
    ASSERT_EQ(live.createdIdCount, 2);
    EXPECT_EQ(live.createdIds[0], 100001);
    EXPECT_EQ(live.createdIds[1], 100020);
    EXPECT_EQ(InstanceHash_Count(), 2);
    CObjectInstance* marker = Instance_Get(100020);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->x, 48);
    EXPECT_FLOAT_EQ(marker->imageXScale, 2);
    EXPECT_FLOAT_EQ(marker->imageYScale, 0.5f);
    EXPECT_EQ(marker->imageBlend, 0x0080FFu);
    // Alpha is kept in one byte, which cannot hold a half exactly: 128 / 255 is about 0.502, hence
    // the tolerance of 0.003.
    EXPECT_NEAR(marker->imageAlpha, 0.5f, 0.003f);
    EXPECT_FLOAT_EQ(marker->imageAngle, 45);
    EXPECT_FALSE(marker->created);  // no event runs here
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(live.active.head, Instance_Get(100001));  // depth 0 before depth 10
    EXPECT_NE(Instance_Get(100001)->creationCode, nullptr);

    ASSERT_EQ(live.tileCount, 2);
    EXPECT_FLOAT_EQ(live.tiles[0].x, 100);
    EXPECT_FLOAT_EQ(live.tiles[0].depth, -5);
    EXPECT_FLOAT_EQ(live.tiles[1].depth, 1000000);
    EXPECT_EQ(live.tiles[1].blend, 0x00FF00u);
    EXPECT_NEAR(live.tiles[1].alpha, 0.25f, 0.003f);
    EXPECT_FLOAT_EQ(live.tiles[1].yScale, 2);
    EXPECT_TRUE(live.tiles[1].visible);

    // One scroll adds the layer's speeds to its position: 4 + 2 gives 6 and -8 - 1 gives -9.
    CRoom_ScrollBackgrounds(&live);
    EXPECT_FLOAT_EQ(live.backgrounds[0].x, 6);
    EXPECT_FLOAT_EQ(live.backgrounds[0].y, -9);
}

TEST_F(Rooms, AddedAndDuplicatedRoomsAreNamedByTheirCount) {
    EXPECT_EQ(Room_Add(), 3);
    EXPECT_EQ(Room_Add(), 4);
    EXPECT_STREQ(Room_GetName(3), "__newroom3");
    EXPECT_STREQ(Room_GetName(4), "__newroom4");
    // Adding a room does not put it in the order, which still has the fixture's three.
    EXPECT_EQ(Room_OrderCount(), 3);
    EXPECT_EQ(Room_Get(3)->record->speed, 30);
    // The record's name differs from the name the table answers with, which is built from the
    // index.
    EXPECT_STREQ(Room_Get(3)->record->name, "NewRoom");
    EXPECT_EQ(Room_Get(3)->name, nullptr);  // the room object's own name stays unset

    // A source that does not exist gives -1 and uses up no index, so the next copy is room 5.
    EXPECT_EQ(Room_Duplicate(9), -1);
    int32_t copy = Room_Duplicate(RM_ONE);
    EXPECT_EQ(copy, 5);
    EXPECT_STREQ(Room_GetName(copy), "__newroom5");
    EXPECT_EQ(Room_Get(copy)->width, 400);
    // The copy points at the same record as its source, not at a duplicate of it.
    EXPECT_EQ(Room_Get(copy)->record, Room_Get(RM_ONE)->record);
    EXPECT_EQ(Room_Get(copy)->active.count, 0);
}

TEST_F(Rooms, AssignedTemplatesGetNoInstancesOfTheirOwn) {
    EXPECT_FALSE(Room_Assign(RM_THREE, 9));
    ASSERT_TRUE(Room_Assign(RM_THREE, RM_ONE));
    // Assigning between templates copies the settings and the record but makes no instances;
    // otherwise their ids would already be taken when the room is entered.
    EXPECT_EQ(InstanceHash_Count(), 0);
    CRoom* three = Room_Get(RM_THREE);
    EXPECT_EQ(three->active.count, 0);
    EXPECT_EQ(three->width, 400);
    // The settings come from rm_one, yet the room keeps its own name.
    EXPECT_STREQ(Room_GetName(RM_THREE), "rm_three");
    // Entering it later makes the source record's instances once each.
    CRoom live;
    CRoom_Assign(&live, three, true);
    EXPECT_EQ(live.active.count, 2);
    EXPECT_EQ(InstanceHash_Count(), 2);
}

TEST_F(Rooms, RecordsChangedBeforeTheRoomIsEntered) {
    // Removes the fixture's own instance records, so the counts below cover just what this test
    // adds.
    Room_ClearTemplateInstances(RM_TWO);
    int32_t last = Room_LastInstanceId;
    // The positions are cut toward zero, not rounded down: 7.9 becomes 7 and -7.9 becomes -7. The
    // id is the next after the last one used.
    int32_t id = Room_AddTemplateInstance(RM_TWO, 7.9f, -7.9f, OBJ_MARKER);
    EXPECT_EQ(id, last + 1);
    // The record is still added, which makes the size 2 below, but no instance comes of it when
    // the room is made live.
    Room_AddTemplateInstance(RM_TWO, 0, 0, -1);  // places nothing
    EXPECT_EQ(Room_AddTemplateInstance(9, 0, 0, OBJ_MARKER), -1);
    const RoomRecord* record = Room_Get(RM_TWO)->record;
    ASSERT_EQ(record->instances.size(), 2u);
    EXPECT_EQ(record->instances[0].x, 7);
    EXPECT_EQ(record->instances[0].y, -7);
    EXPECT_EQ(record->instances[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(record->instances[0].code, nullptr);
    int32_t tile = Room_AddTemplateTile(RM_TWO, 0, 1, 2, 3, 4, 5, 6, 7, 1.5f, 2.5f, 0x80FFFFFF);
    EXPECT_EQ(record->tiles.back().id, tile);

    CRoom live;
    CRoom_Assign(&live, Room_Get(RM_TWO), true);
    ASSERT_EQ(live.createdIdCount, 1);  // the record with a negative object is not in the list
    EXPECT_EQ(live.createdIds[0], id);
    EXPECT_EQ(live.active.count, 1);
    // The tile the fixture places in rm_two and the one added above.
    EXPECT_EQ(live.tileCount, 2);
}

// The fixture's container with the first room record's bytes changed by
// `change` (given the record's offset).
template <typename Change>
std::vector<uint8_t> WithFirstRoomChanged(Change change) {
    // A copy, so the shared container stays intact for the other tests.
    std::vector<uint8_t> bytes = Container();
    FormChunk chunk;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(Form_FindChunk(FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())}, Form_Tag("ROOM"), &chunk));
    // Reads 4 bytes, lowest first. It refers to the local copy, so a read made inside `change`
    // sees the bytes already changed there.
    auto u32 = [&](uint32_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    // The first record's offset stands right after the chunk's 4-byte count.
    change(bytes, u32(chunk.offset + 4), u32);
    return bytes;
}

void PutI32(std::vector<uint8_t>& bytes, uint32_t at, int32_t value) {
    // Converting to unsigned first gives the two's complement bytes: -5 is 0xFFFFFFFB and is
    // written as FB FF FF FF.
    for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST_F(Rooms, ARoomRecordThatDoesNotFitIsRefused) {
    struct Case {
        const char* what;
        // A plain function pointer serves because the cases capture nothing; the reader does
        // capture, so it is passed as a std::function.
        void (*change)(std::vector<uint8_t>&, uint32_t record, std::function<uint32_t(uint32_t)> u32);
        const char* error;
    };
    const Case cases[] = {
        {"an enormous instance count",
         [](std::vector<uint8_t>& bytes, uint32_t record, std::function<uint32_t(uint32_t)> u32) {
             // This is the highest byte of the list's count, so the count becomes at least
             // 0x7F000000, over two thousand million instances.
             bytes[u32(record + RoomField::INSTANCES) + 3] = 0x7F;
         },
         "is larger than it holds"},
        {"a room of -5 x -5",
         [](std::vector<uint8_t>& bytes, uint32_t record, std::function<uint32_t(uint32_t)>) {
             PutI32(bytes, record + RoomField::WIDTH, -5);
             PutI32(bytes, record + RoomField::HEIGHT, -5);
         },
         "the room rm_one has a negative size (-5 x -5)"},
        {"a negative height alone",
         [](std::vector<uint8_t>& bytes, uint32_t record, std::function<uint32_t(uint32_t)>) {
             PutI32(bytes, record + RoomField::HEIGHT, -1);
         },
         "negative size"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = WithFirstRoomChanged(c.change);
        std::string error;
        EXPECT_FALSE(LoadGame(bytes, ROOMS_FUNCTIONS, RoomsGameFunctions(), &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        // A refused load leaves an empty room table, not the rooms that would have fitted.
        EXPECT_EQ(Room_Count(), 0) << c.what;
    }
}

// ---- The tile store ----------------------------------------------------------

RoomTile Tile(float x, float y, float depth, int32_t width = 10, int32_t height = 10) {
    // Zeroes the remaining fields, the id among them: Room_AddTile gives the tile its id when it
    // is stored.
    RoomTile tile{};
    tile.x = x;
    tile.y = y;
    tile.depth = depth;
    tile.sourceWidth = width;
    tile.sourceHeight = height;
    tile.xScale = tile.yScale = 1;
    tile.visible = true;
    return tile;
}

class Tiles : public testing::Test {
protected:
    // The fixture's room is filled by hand and not through a game, so its tile array is released
    // here.
    void TearDown() override { Room_ClearTiles(&room); }
    // The depths in storage order, which lets a test check in one comparison which tiles are left
    // and how they are ordered.
    std::vector<float> Depths() const {
        std::vector<float> depths;
        for (int32_t i = 0; i < room.tileCount; i++) depths.push_back(room.tiles[i].depth);
        return depths;
    }
    CRoom room;
};

TEST_F(Tiles, FindAndDeleteByPointAndSide) {
    // Ids are counted up from here, so the first tile gets 501 and the one added after the
    // deletion 502.
    Room_LastTileId = 500;
    EXPECT_EQ(Room_AddTile(&room, Tile(0, 0, 0)), 0);
    EXPECT_EQ(room.tiles[0].id, 501);
    EXPECT_EQ(room.tileCapacity, 10);
    // A tile of depth 0: found only with the foreground flag clear.
    EXPECT_EQ(Room_FindTileAt(&room, 5, 5, false), 0);
    EXPECT_EQ(Room_FindTileAt(&room, 5, 5, true), -1);
    // The right and bottom edges are outside for finding ...
    EXPECT_EQ(Room_FindTileAt(&room, 10, 5, false), -1);
    // The depth comes before the point here: layer 0 at (5, 10), which is on the bottom edge of
    // the 10 x 10 tile.
    EXPECT_EQ(Room_FindTileInLayer(&room, 0, 5, 10), -1);
    // Deleting within a layer follows the rule for finding, so the corner (10, 10) misses the tile
    // and it stays.
    Room_DeleteTileLayerAt(&room, 0, 10, 10);
    EXPECT_EQ(room.tileCount, 1);
    // ... and inside for deleting, on either side for depth 0.
    Room_DeleteTilesAt(&room, 10, 10, true);
    // Deleting the last tile also gives up the array, and the next tile added starts again with
    // room for 10.
    EXPECT_EQ(room.tileCount, 0);
    EXPECT_EQ(room.tileCapacity, 0);
    EXPECT_EQ(room.tiles, nullptr);
    Room_AddTile(&room, Tile(0, 0, 5));
    EXPECT_EQ(room.tileCapacity, 10);
    EXPECT_EQ(Room_FindTileById(&room, 502), 0);
    EXPECT_EQ(Room_FindTileById(&room, 501), -1);
    Room_DeleteTile(&room, 3);  // out of range: nothing
    EXPECT_EQ(room.tileCount, 1);
}

TEST_F(Tiles, LayerOperations) {
    // Tiles 0 and 2 share depth 5, so each layer call must reach both of them and leave the two
    // others alone.
    for (float depth : {5.f, -1.f, 5.f, 2.f}) Room_AddTile(&room, Tile(0, 0, depth));
    Room_HideTileLayer(&room, 5);
    EXPECT_FALSE(room.tiles[0].visible);
    EXPECT_TRUE(room.tiles[1].visible);
    Room_ShowTileLayer(&room, 5);
    EXPECT_TRUE(room.tiles[2].visible);
    Room_ShiftTileLayer(&room, 5, 3, -2);
    EXPECT_FLOAT_EQ(room.tiles[2].x, 3);
    EXPECT_FLOAT_EQ(room.tiles[2].y, -2);
    // Both tiles of the layer now cover x 3 to 13 and y -2 to 8, so (4, 0) lies in each, and the
    // lower index is answered.
    EXPECT_EQ(Room_FindTileInLayer(&room, 5, 4, 0), 0);
    Room_SetTileLayerDepth(&room, 5, 7);
    EXPECT_EQ(Depths(), (std::vector<float>{7, -1, 7, 2}));
    Room_DeleteTileLayer(&room, 7);
    EXPECT_EQ(Depths(), (std::vector<float>{-1, 2}));  // the others keep their order
}

TEST_F(Tiles, SortHighestDepthFirstAndStable) {
    for (float depth : {9.f, 5.f, 5.f, 1.f}) Room_AddTile(&room, Tile(0, 0, depth));
    // The depths of the two fives are equal, so their order can be told by id alone.
    int32_t first_five = room.tiles[1].id;
    Room_SortTiles(&room);
    EXPECT_EQ(Depths(), (std::vector<float>{9, 5, 5, 1}));
    // The new tile lands after the 1 and has to move one place forward, while the rest is already
    // in order.
    Room_AddTile(&room, Tile(0, 0, 3));  // one out of place at the very end
    Room_SortTiles(&room);
    EXPECT_EQ(Depths(), (std::vector<float>{9, 5, 5, 3, 1}));
    EXPECT_EQ(room.tiles[1].id, first_five);
}

}  // namespace
