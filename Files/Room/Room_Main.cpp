/*
 * Keeps the table of template rooms, with their names, the records they share and the order of
 * play. Room_LoadChunk fills it from the ROOM chunk, turning each present entry into a record
 * through ReadRecord and then into a room; for games with source code, Room_CompileCode afterwards
 * compiles what the records hold. A room index is a slot of the table, and a slot may be null. The
 * functions that add to or clear a template change its record, so rooms sharing that record are
 * affected together.
 */
#include "Files/Room/Room_Main.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Layout.h"
#include "Files/Runner/Runner_Container.h"
#include "Platform/MemoryManager.h"

// The last id given out, not the next one: with 100 here, the next template instance gets 101.
// Tiles count separately.
int32_t Room_LastInstanceId = 0;
int32_t Room_LastTileId = 0;

namespace {

// Rooms point at their records without owning them. A duplicated room shares its source's record,
// so there can be fewer records than rooms, and a record stays until the whole table is emptied.
// The rooms and names arrays must keep the same length, since one index serves both.
struct RoomTable {
    std::vector<CRoom*> rooms;                        // owned; a slot may be null
    std::vector<char*> names;                         // owned, parallel to rooms
    std::vector<std::unique_ptr<RoomRecord>> records;  // every record, shared by rooms
    std::vector<int32_t> order;
};

RoomTable& Table() {
    static RoomTable table;
    return table;
}

// Decides how the code fields of the records are read, as function indexes or as text offsets, and
// whether Room_CompileCode has work to do.
bool GameHasCompiledCode() { return Code_HasCompiledFunctions() || Code_ChunkPresent(); }

// The counted list whose offset stands at `at` of the record, or an empty
// list for offset 0.
FormList ListAt(const FormReader& chunk, const FormReader& record, uint32_t at, const char* what) {
    uint32_t offset = record.U32(at);
    // A failed read gives the same empty list as offset 0; callers tell the two apart by asking
    // the reader's Ok.
    if (!record.Ok() || offset == 0) return FormList{};
    if (offset < chunk.Start() || offset >= chunk.End()) {
        record.Fail("the %s list at offset %u lies outside the chunk", what, offset);
        return FormList{};
    }
    // The record holds an offset within the container, while List takes one from the start of the
    // chunk: with a chunk starting at 1000, offset 1200 becomes 200.
    return chunk.List(offset - chunk.Start(), what);
}

// A code object from the record's code field: an index for compiled code
// (-1: none), otherwise the offset of its source text (0: none).
CCode* CodeFromField(const FormReader& r, uint32_t at, const char** text_out) {
    if (GameHasCompiledCode()) {
        int32_t index = r.I32(at);
        return index == -1 ? nullptr : CCode_FromIndex(index, false);
    }
    FormText text = r.Text(at);
    if (!text.Present()) return nullptr;
    // Written only when there is source text, so the caller's pointer keeps its earlier value
    // (null in a new record) with compiled code. It points into the game data and is not a copy to
    // free.
    if (text_out) *text_out = text.chars;
    return CCode_FromText(text.chars, false);
}

// The little-endian word at `at` of checked bytes.
uint32_t WordAt(const uint8_t* bytes, uint32_t at) {
    // Puts the word together byte by byte, so neither the machine's byte order nor the alignment
    // matters: 78 56 34 12 in hexadecimal gives 0x12345678. The caller must have checked that four
    // bytes are there.
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Fills the record from its chunk entry and the lists it points at. On false the record may be
// partly filled, and the caller drops it.
bool ReadRecord(const FormReader& chunk, uint32_t offset, RoomRecord* record) {
    FormReader r = chunk.Record(offset, RoomField::SIZE, "room record");
    FormText name = r.Text(RoomField::NAME);
    FormText caption = r.Text(RoomField::CAPTION);
    if (!r.Ok()) return false;
    // Copied because the record owns its texts.
    record->name = name.Present() ? String_Duplicate(name.chars) : nullptr;
    record->caption = caption.Present() ? String_Duplicate(caption.chars) : nullptr;
    record->width = r.I32(RoomField::WIDTH);
    record->height = r.I32(RoomField::HEIGHT);
    // Zero passes; a grid over such a room counts the size as one pixel.
    if (record->width < 0 || record->height < 0) {
        return r.Fail("the room %s has a negative size (%d x %d)", name.Present() ? name.chars : "<unnamed>",
                      record->width, record->height);
    }
    record->speed = r.I32(RoomField::SPEED);
    record->persistent = r.I32(RoomField::PERSISTENT) != 0;
    record->colour = r.U32(RoomField::COLOUR);
    record->showColour = r.I32(RoomField::SHOW_COLOUR) != 0;
    record->creationCode = CodeFromField(r, RoomField::CREATION_CODE, &record->creationCodeText);
    record->viewsEnabled = r.I32(RoomField::VIEWS_ENABLED) != 0;
    // Below version 6 the record keeps its defaults: no physics world, no gravity and 0.1 for
    // pixelsToMetres.
    if (Game_Header.version >= 6) {
        record->physicsWorld = r.I32(RoomField::PHYSICS_WORLD) != 0;
        record->gravityX = r.F32(RoomField::GRAVITY_X);
        record->gravityY = r.F32(RoomField::GRAVITY_Y);
        record->pixelsToMetres = r.F32(RoomField::PIXELS_TO_METRES);
    }

    // The fields of a background and of a view, in their records' order.
    static_assert(sizeof(RoomBackgroundRecord) == BackgroundField::SIZE && sizeof(RoomViewRecord) == ViewField::SIZE);
    FormList backgrounds = ListAt(chunk, r, RoomField::BACKGROUNDS, "background");
    // Entries past the eighth are ignored, since a room has eight slots for them.
    for (uint32_t i = 0; i < backgrounds.count && i < ROOM_LAYER_COUNT && r.Ok(); i++) {
        FormReader b = chunk.Record(backgrounds.Offset(i), BackgroundField::SIZE, "background record");
        RoomBackgroundRecord in{};
        // Word f of the record goes to fields[f], so this order must match BackgroundField: f = 5
        // reads offset 20, TILE_HORIZONTAL. The assertion above compares sizes and would not
        // notice two swapped fields.
        int32_t* fields[] = {&in.visible, &in.foreground, &in.backgroundIndex, &in.x,      &in.y,
                             &in.tileHorizontal, &in.tileVertical, &in.hspeed, &in.vspeed, &in.stretch};
        for (uint32_t f = 0; f < BackgroundField::COUNT; f++) *fields[f] = b.I32(4 * f);
        record->backgrounds.push_back(in);
    }
    FormList views = ListAt(chunk, r, RoomField::VIEWS, "view");
    for (uint32_t i = 0; i < views.count && i < ROOM_LAYER_COUNT && r.Ok(); i++) {
        FormReader v = chunk.Record(views.Offset(i), ViewField::SIZE, "view record");
        RoomViewRecord in{};
        // The same scheme in the order of ViewField: f = 9 reads offset 36, HBORDER.
        int32_t* fields[] = {&in.visible,   &in.viewX,      &in.viewY,     &in.viewWidth, &in.viewHeight,
                             &in.portX,     &in.portY,      &in.portWidth, &in.portHeight, &in.hborder,
                             &in.vborder,   &in.hspeed,     &in.vspeed,    &in.followedObject};
        for (uint32_t f = 0; f < ViewField::COUNT; f++) *fields[f] = v.I32(4 * f);
        record->views.push_back(in);
    }
    FormList instances = ListAt(chunk, r, RoomField::INSTANCES, "instance");
    record->instances.reserve(instances.count);
    for (uint32_t i = 0; i < instances.count && r.Ok(); i++) {
        RoomInstanceRecord in;
        uint32_t at = instances.Offset(i);
        if (at == 0) {
            // The empty entry is kept so that later instances hold their position in the list,
            // which Room_CompileCode uses in the names of their code.
            in.present = false;
            record->instances.push_back(in);
            continue;
        }
        FormReader n = chunk.Record(at, InstanceField::SIZE, "instance record");
        in.x = n.I32(InstanceField::X);
        in.y = n.I32(InstanceField::Y);
        in.objectIndex = n.I32(InstanceField::OBJECT_INDEX);
        in.id = n.I32(InstanceField::ID);
        in.xScale = n.F32(InstanceField::X_SCALE);
        in.yScale = n.F32(InstanceField::Y_SCALE);
        in.colour = n.U32(InstanceField::COLOUR);
        in.rotation = n.F32(InstanceField::ROTATION);
        // Tested before the code object is made: an entry dropped after that would leave the
        // object without an owner.
        if (!n.Ok()) break;
        in.code = CodeFromField(n, InstanceField::CREATION_CODE, nullptr);
        record->instances.push_back(in);
    }
    FormList tiles = ListAt(chunk, r, RoomField::TILES, "tile");
    record->tiles.reserve(tiles.count);
    for (uint32_t i = 0; i < tiles.count && r.Ok(); i++) {
        uint32_t at = tiles.Offset(i);
        // Unlike an empty instance entry, an empty tile entry leaves no trace in the record.
        if (at == 0) continue;
        // A room holds thousands of tiles: the record's bytes are checked
        // once and its words read from them.
        const uint8_t* t = chunk.RecordBytes(at, TileField::SIZE, "tile record");
        if (!t) break;
        RoomTileRecord in;
        // The nine whole-number words in the order of TileField, ending with the id: f = 7 reads
        // offset 28, DEPTH.
        int32_t* fields[] = {&in.x, &in.y, &in.backgroundIndex, &in.sourceLeft, &in.sourceTop,
                             &in.sourceWidth, &in.sourceHeight, &in.depth, &in.id};
        for (uint32_t f = 0; f < TileField::WHOLE_COUNT; f++) *fields[f] = static_cast<int32_t>(WordAt(t, 4 * f));
        // Takes the bits as a float without converting the number: the word 0x3F800000 becomes
        // 1.0.
        in.xScale = std::bit_cast<float>(WordAt(t, TileField::X_SCALE));
        in.yScale = std::bit_cast<float>(WordAt(t, TileField::Y_SCALE));
        in.colour = WordAt(t, TileField::COLOUR);
        record->tiles.push_back(in);
    }
    return r.Ok();
}

// The slot must exist already. The old text is freed before the new one is copied, so the name
// passed in must not be the slot's own.
void SetName(size_t index, const char* name) {
    RoomTable& t = Table();
    Memory_Free(t.names[index]);
    t.names[index] = name ? String_Duplicate(name) : nullptr;
}

// A new slot at the end of both arrays; answers its index.
int32_t AppendSlot(CRoom* room, const char* name) {
    RoomTable& t = Table();
    // The table owns the room from here on. Both arrays grow together, which keeps them parallel.
    t.rooms.push_back(room);
    t.names.push_back(name ? String_Duplicate(name) : nullptr);
    return static_cast<int32_t>(t.rooms.size() - 1);
}

// Uses the index the next slot will get, so it must be called before AppendSlot: with 12 slots in
// the table the name is "__newroom12".
std::string NewRoomName() {
    char name[32];
    std::snprintf(name, sizeof name, "__newroom%d", static_cast<int>(Table().names.size()));
    return name;
}

// Null for a bad index, an empty slot or a room without a record; the callers treat these alike.
RoomRecord* TemplateRecord(int32_t room_index) {
    CRoom* room = Room_Get(room_index);
    return room ? room->record : nullptr;
}

int32_t TruncateCoordinate(float value) {
    if (!(value == value)) return 0;
    // Converting a float outside the range of int32_t is undefined, so the ends are caught first.
    // 2147483520 is the greatest float below 2 to the power of 31; it and all above answer
    // 2147483647. In between the fraction is cut off towards zero: 3.9 gives 3 and -3.9 gives -3.
    if (value >= 2147483520.0f) return 2147483647;
    if (value <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

}  // namespace

// Empties the table, whether at the start or at shutdown. Rooms are deleted while the records they
// point at still exist. The last instance and tile ids keep their values.
void Room_InitTable() {
    RoomTable& t = Table();
    for (CRoom* room : t.rooms) delete room;
    for (char* name : t.names) Memory_Free(name);
    t.rooms.clear();
    t.names.clear();
    t.records.clear();
    t.order.clear();
}

// Expects an empty table, as the slots are overwritten without freeing what they held. On a
// failure the rooms read so far stay in the table and the rest of the slots stay null.
bool Room_LoadChunk(const FormReader& chunk) {
    Room_SetLastInstanceId(Game_Header.lastInstanceId);
    Room_SetLastTileId(Game_Header.lastTileId);
    Room_LoadOrder(Game_Header.roomOrder);
    FormList list = chunk.List(0, "ROOM list");
    if (!chunk.Ok()) return false;
    RoomTable& t = Table();
    t.rooms.assign(list.count, nullptr);
    t.names.assign(list.count, nullptr);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        // The slot stays null instead of being skipped, so that room indexes agree with the
        // positions in the game data.
        if (offset == 0) continue;
        auto record = std::make_unique<RoomRecord>();
        if (!ReadRecord(chunk, offset, record.get())) break;
        auto* room = new CRoom();
        CRoom_LoadFromChunk(room, record.get());
        t.rooms[i] = room;
        SetName(i, record->name);
        // Comes last because it empties the local pointer, which SetName still reads. The record
        // itself does not move in memory, so the room's pointer to it stays good.
        t.records.push_back(std::move(record));
    }
    return chunk.Ok();
}

void Room_LoadOrder(const std::vector<int32_t>& order) { Table().order = order; }

void Room_SetLastInstanceId(int32_t id) { Room_LastInstanceId = id; }
void Room_SetLastTileId(int32_t id) { Room_LastTileId = id; }

// Compiles the source code of rooms and their placed instances; with compiled code there is
// nothing to do. An error in a room's own code ends the work at once. An error in an instance's
// code ends that room's instances, but the rooms after it are still tried, and the answer is false
// at the end.
bool Room_CompileCode() {
    if (GameHasCompiledCode()) return true;
    bool ok = true;
    RoomTable& t = Table();
    for (size_t index = 0; index < t.rooms.size(); index++) {
        CRoom* room = t.rooms[index];
        if (!room || !room->record) continue;
        RoomRecord* record = room->record;
        const char* room_name = record->name ? record->name : "";
        if (record->creationCode && record->creationCodeText && record->creationCodeText[0] &&
            !record->creationCode->compiled) {
            std::string name = std::string("Room.") + room_name;
            if (!record->creationCode->Compile(name.c_str())) {
                std::string message =
                    std::string("COMPILATION ERROR in room script\n") + (Code_ErrorText ? Code_ErrorText : "");
                Error_Log(message.c_str(), false);
                return false;
            }
        }
        for (size_t i = 0; i < record->instances.size(); i++) {
            CCode* code = record->instances[i].code;
            // Rooms sharing a record lead to the same code objects here, and those already
            // compiled are passed over.
            if (!code || code->compiled) continue;
            // The number is the position in the record's list, from 0 and counting empty entries:
            // "Instance.NewRoom.3" is the fourth entry.
            std::string name = "Instance." + std::string(room_name) + "." + std::to_string(i);
            if (!code->Compile(name.c_str())) {
                std::string message =
                    std::string("COMPILATION ERROR in room script\n") + (Code_ErrorText ? Code_ErrorText : "");
                Error_Log(message.c_str(), false);
                ok = false;
                break;
            }
        }
    }
    return ok;
}

void Room_FreeTable() {
    // The live room shares its record and creation code with the table, so it is emptied before
    // the records are freed. Run_Room goes on pointing at the emptied room.
    if (Run_Room) CRoom_Clear(Run_Room);
    Room_InitTable();
}

int32_t Room_Count() { return static_cast<int32_t>(Table().rooms.size()); }

bool Room_Exists(int32_t index) { return Room_Get(index) != nullptr; }

// An index out of range and an empty slot both answer null, so callers need a single test.
CRoom* Room_Get(int32_t index) {
    const RoomTable& t = Table();
    return index >= 0 && index < static_cast<int32_t>(t.rooms.size()) ? t.rooms[index] : nullptr;
}

// Does not answer null. The text belongs to the table and lasts until the slot is renamed or the
// table emptied.
const char* Room_GetName(int32_t index) {
    const RoomTable& t = Table();
    if (!Room_Exists(index) || !t.names[index]) return "<undefined>";
    return t.names[index];
}

// Compares with case and answers the first match; names of empty slots do not count.
int32_t Room_Find(const char* name) {
    if (!name) return -1;
    const RoomTable& t = Table();
    for (size_t i = 0; i < t.names.size(); i++) {
        if (t.rooms[i] && t.names[i] && std::strcmp(t.names[i], name) == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Room_OrderCount() { return static_cast<int32_t>(Table().order.size()); }

// Turns a position in the order of play into a room index; the two numbers are unrelated.
int32_t Room_OrderAt(int32_t position) {
    const std::vector<int32_t>& order = Table().order;
    return position >= 0 && position < static_cast<int32_t>(order.size()) ? order[position] : -1;
}

int32_t Room_First() { return Room_OrderAt(0); }
// With an empty order this asks for position -1, which answers -1.
int32_t Room_Last() { return Room_OrderAt(Room_OrderCount() - 1); }

// For the order 4, 7, 2 the room before 7 is 4. Room 4 has none before it, so the scan starts at
// position 1 and the answer is -1.
int32_t Room_Previous(int32_t room_index) {
    const std::vector<int32_t>& order = Table().order;
    for (size_t i = 1; i < order.size(); i++) {
        if (order[i] == room_index) return order[i - 1];
    }
    return -1;
}

int32_t Room_Next(int32_t room_index) {
    const std::vector<int32_t>& order = Table().order;
    // The first pass sees the last position but one, as i drops before the body runs: for 4, 7, 2
    // it starts at 2 and looks at 7 first, whose next is 2. The test for two entries keeps an
    // empty order from wrapping below zero. Scanning from the end means a room listed twice counts
    // at its last place.
    for (size_t i = order.size() >= 2 ? order.size() - 1 : 0; i-- > 0;) {
        if (order[i] == room_index) return order[i + 1];
    }
    return -1;
}

int32_t Room_Add() {
    std::string name = NewRoomName();
    auto record = std::make_unique<RoomRecord>();
    // The record's name differs from the table's: Room_Find and Room_GetName use the "__newroom"
    // name, while Room_CompileCode names scripts after this one.
    record->name = String_Duplicate("NewRoom");
    record->caption = String_Duplicate("");
    record->speed = 30;
    auto* room = new CRoom();
    room->record = record.get();
    Table().records.push_back(std::move(record));
    // The new room gets a slot but no place in the order of play, so Room_Next and Room_Previous
    // do not lead to it.
    return AppendSlot(room, name.c_str());
}

int32_t Room_Duplicate(int32_t room_index) {
    CRoom* source = Room_Get(room_index);
    if (!source) return -1;
    std::string name = NewRoomName();
    auto* room = new CRoom();
    // The copy shares the source's record: an instance added later to either template appears in
    // both.
    CRoom_Assign(room, source, false);
    return AppendSlot(room, name.c_str());
}

bool Room_Assign(int32_t destination, int32_t source) {
    if (!Room_Exists(destination) || !Room_Exists(source)) return false;
    // The source's record instances are not created into the template: a
    // template holds no instances of its own, and entering the room creates
    // them from the shared record.
    auto* room = new CRoom();
    // The new room is complete before the old one is deleted, so assigning a room to itself works
    // too. The slot keeps its index and name, but a pointer got earlier from Room_Get for the
    // destination is no longer valid.
    CRoom_Assign(room, Room_Get(source), false);
    RoomTable& t = Table();
    CRoom* replaced = t.rooms[destination];
    t.rooms[destination] = room;
    delete replaced;
    return true;
}

// Adds to the record, so the instance comes into being when a room is next made from it; a room
// already live does not gain it. The object index is stored without a check. Answers the new id,
// or -1 without a record, in which case no id is used up.
int32_t Room_AddTemplateInstance(int32_t room_index, float x, float y, int32_t object_index) {
    RoomRecord* record = TemplateRecord(room_index);
    if (!record) return -1;
    RoomInstanceRecord in;
    in.id = ++Room_LastInstanceId;
    in.objectIndex = object_index;
    in.x = TruncateCoordinate(x);
    in.y = TruncateCoordinate(y);
    record->instances.push_back(in);
    return in.id;
}

int32_t Room_AddTemplateTile(int32_t room_index, int32_t background, int32_t left, int32_t top, int32_t width,
                             int32_t height, int32_t x, int32_t y, int32_t depth, float x_scale, float y_scale,
                             uint32_t colour) {
    RoomRecord* record = TemplateRecord(room_index);
    if (!record) return -1;
    RoomTileRecord in;
    // Drawn after the record is found, so a failed call does not use up a tile id.
    in.id = ++Room_LastTileId;
    in.backgroundIndex = background;
    in.sourceLeft = left;
    in.sourceTop = top;
    in.sourceWidth = width;
    in.sourceHeight = height;
    in.x = x;
    in.y = y;
    in.depth = depth;
    in.xScale = x_scale;
    in.yScale = y_scale;
    in.colour = colour;
    record->tiles.push_back(in);
    return in.id;
}

// Rooms sharing the record lose these instances too when they are next filled from it; tiles and
// already made instances stay. Room_LastInstanceId is not set back, so the ids of the dropped
// entries are not given out again.
void Room_ClearTemplateInstances(int32_t room_index) {
    RoomRecord* record = TemplateRecord(room_index);
    if (!record) return;
    // Instances made from these records may still point at their creation
    // code: the code objects live on with the record.
    for (RoomInstanceRecord& instance : record->instances) {
        if (instance.code) record->retiredCodes.push_back(instance.code);
    }
    record->instances.clear();
}
