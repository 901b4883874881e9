// Game save and load. The stream: the header (18 values), the global
// variables, the live rooms and the virtual keys, every value a typed
// buffer value with nothing between them.
#include "Files/Run/Run_GameLoad.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/LoadSave.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// The starting size of the buffer for a file save, 128 KiB. The buffer is made as a growing one,
// so this is no limit on the save.
constexpr int32_t SAVE_BUFFER_SIZE = 131072;
constexpr int32_t ROOM_BACKGROUNDS = 8;
constexpr int32_t ROOM_VIEWS = 8;
// Bytes of the fixed records, for checking counts against the stream.
constexpr int32_t TILE_RECORD_BYTES = 14 * 4;
// This is 252 bytes and a lower bound only, since a record also carries the instance's own
// variables. With 1000 bytes left, at most 3 records can follow, so a count of 4 is refused before
// any is read.
constexpr int32_t INSTANCE_RECORD_MIN_BYTES = 62 * 4 + 4;

// ---- Writing -----------------------------------------------------------------------

class StreamWriter {
public:
    // The writer borrows the buffer and never frees it; the caller keeps ownership.
    explicit StreamWriter(IBuffer* buffer) : buffer_(buffer) {}
    void S16(double v) { Put(BUFFER_S16, v); }
    // Taking a double loses nothing here, as a double holds each 32-bit integer exactly.
    void S32(double v) { Put(BUFFER_S32, v); }
    void U32(uint32_t v) { Put(BUFFER_U32, v); }
    void F32(float v) { Put(BUFFER_F32, v); }
    void F64(double v) { Put(BUFFER_F64, v); }
    // A flag takes a whole 32-bit value, 1 or 0, and StreamReader::Flag reads back the same four
    // bytes.
    void Flag(bool v) { S32(v ? 1 : 0); }
    void Text(const char* text) { buffer_->WriteString(text); }

private:
    void Put(int type, double real) {
        ScriptValue value{};
        value.real = real;
        buffer_->Write(type, &value);
    }
    IBuffer* buffer_;
};

// The values carry no names or tags, so ReadHeader must read exactly this order and these types.
// Any change here needs the same change there, and a new GAME_SAVE_VERSION so that streams of the
// former layout are refused.
void WriteHeader(StreamWriter& w) {
    const RunGlobals& g = Run_Globals;
    w.S32(GAME_SAVE_VERSION);
    w.S32(Game_Header.gameId);
    w.S32(Run_RoomIndex);
    w.S32(Run_RoomRequest);
    w.S32(g.transitionKind);
    w.S32(g.score);
    w.Flag(g.showScore);
    w.Flag(g.captionSet);
    w.Text(g.captionScore);
    w.S32(g.lives);
    w.Flag(g.showLives);
    w.Text(g.captionLives);
    w.F64(g.health);
    w.Flag(g.showHealth);
    w.Text(g.captionHealth);
    w.S32(g.cursorSprite);
    w.S32(Run_StepCount);
    w.Flag(Run_DrawEnabled);
}

void WriteBackground(StreamWriter& w, const RoomBackground& b) {
    w.Flag(b.visible);
    w.Flag(b.foreground);
    w.S32(b.backgroundIndex);
    w.F32(b.x);
    w.F32(b.y);
    w.Flag(b.tileHorizontal);
    w.Flag(b.tileVertical);
    w.F32(b.hspeed);
    w.F32(b.vspeed);
    w.F32(b.xScale);
    w.F32(b.yScale);
    // The colour goes out as a signed number: 0xFFFFFFFF is written as -1, and the cast in
    // ReadBackground turns -1 back into the same bits.
    w.S32(static_cast<int32_t>(b.blend));
    w.F32(b.alpha);
}

void WriteView(StreamWriter& w, const RoomView& v) {
    w.Flag(v.visible);
    // The order inside the braces is the order in the stream. ReadView lists the same fields as
    // pointers and must be changed together with this.
    for (int32_t field : {v.viewX, v.viewY, v.viewWidth, v.viewHeight, v.portX, v.portY, v.portWidth, v.portHeight}) {
        w.S32(field);
    }
    w.F32(v.angle);
    for (int32_t field : {v.hborder, v.vborder, v.hspeed, v.vspeed, v.followedObject}) w.S32(field);
    w.S32(v.surface);
}

void WriteTile(StreamWriter& w, const RoomTile& t) {
    w.F32(t.x);
    w.F32(t.y);
    w.S32(t.backgroundIndex);
    for (int32_t field : {t.sourceLeft, t.sourceTop, t.sourceWidth, t.sourceHeight}) w.S32(field);
    w.F32(t.depth);
    w.S32(t.id);
    w.F32(t.xScale);
    w.F32(t.yScale);
    w.S32(static_cast<int32_t>(t.blend));
    w.F32(t.alpha);
    w.Flag(t.visible);
}

void WriteRoom(StreamWriter& w, IBuffer* buffer, CRoom* room) {
    if (room->physicsWorld || room->physics) {
        // The world itself is not saved; the rest of the room is.
        Error_Log("ERROR: game_save unavailable for rooms using physics", true);
    }
    w.Text(room->caption);
    w.S32(room->width);
    w.S32(room->height);
    w.S32(room->speed);
    w.Flag(room->persistent);
    w.U32(room->colour);
    w.Flag(room->showColour);
    w.Text(room->creationCodeText);
    // No count is written for backgrounds or views. The reader walks its own arrays, so their
    // lengths must be the same when saving and loading.
    for (const RoomBackground& background : room->backgrounds) WriteBackground(w, background);
    w.Flag(room->viewsEnabled);
    for (const RoomView& view : room->views) WriteView(w, view);
    w.S32(room->tileCount);
    for (int32_t i = 0; i < room->tileCount; i++) WriteTile(w, room->tiles[i]);
    // The count goes out ahead of the records and must equal the length of the list walked below.
    // One record more or less would shift every later read.
    w.S32(room->active.count);
    for (CObjectInstance* instance = room->active.head; instance; instance = instance->next) {
        Instance_Serialise(instance, buffer);
    }
    w.S32(room->deactivated.count);
    for (CObjectInstance* instance = room->deactivated.head; instance; instance = instance->next) {
        Instance_Serialise(instance, buffer);
    }
}

void WriteRooms(StreamWriter& w, IBuffer* buffer) {
    w.S32(static_cast<double>(Run_LiveRooms.size()));
    w.S32(Room_LastInstanceId);
    w.S32(Room_LastTileId);
    for (CRoom* room : Run_LiveRooms) {
        // Each slot writes a flag even when empty, so a room's index is its position in the
        // stream. With three slots and only room 1 live, this gives 0, then 1 and the room's
        // record, then 0.
        w.Flag(room != nullptr);
        if (room) WriteRoom(w, buffer, room);
    }
}

// ---- Reading into staging records --------------------------------------------------------

// Typed reads that check the bytes really there first. After the first
// failure every read answers 0 (or null) and the reason is kept.
class StreamReader {
public:
    explicit StreamReader(IBuffer* buffer) : buffer_(buffer) {}
    // An empty text means no failure, so a reason passed to Fail must never be empty.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    IBuffer* Buffer() const { return buffer_; }

    // Keeps the first reason only, as later failures are mostly its results. It returns false in
    // both cases, so callers can write `return r.Fail(...)`. The text is cut to fit 512 bytes with
    // its end mark.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (!Ok()) return false;
        char text[512];
        va_list list;
        va_start(list, format);
        std::vsnprintf(text, sizeof text, format, list);
        va_end(list);
        error_ = text;
        return false;
    }
    // A section of another module reports only whether it read; the reason
    // is named here.
    bool Require(bool read, const char* what) { return read || Fail("%s", what); }

    int32_t S16() { return Arg_Saturate(Number(BUFFER_S16, 2)); }
    int32_t S32() { return Arg_Saturate(Number(BUFFER_S32, 4)); }
    uint32_t U32() {
        double number = Number(BUFFER_U32, 4);
        // Converting a double outside the range of uint32_t is undefined in C++, so the range is
        // checked first. NaN fails both comparisons and also gives 0.
        return number >= 0 && number <= 4294967295.0 ? static_cast<uint32_t>(number) : 0u;
    }
    float F32() { return static_cast<float>(Number(BUFFER_F32, 4)); }
    double F64() { return Number(BUFFER_F64, 8); }
    bool Flag() { return Number(BUFFER_S32, 4) != 0; }
    // A tracked copy, or null (for the stored null text, or after a failure).
    char* Text(const char* what) {
        if (!Ok()) return nullptr;
        // The end mark is searched for within the bytes that remain before ReadString runs, so an
        // unterminated text is refused and not read past the end. The caller owns the returned
        // text.
        int32_t remaining = buffer_->BytesRemaining();
        if (remaining < 1 ||
            !std::memchr(buffer_->GetData() + buffer_->GetPosition(), 0, static_cast<size_t>(remaining))) {
            Fail("the %s runs past the end of the stream", what);
            return nullptr;
        }
        return buffer_->ReadString();
    }
    // A count of records each at least `bytes` long, checked against the
    // bytes that follow.
    int32_t Count(const char* what, int32_t bytes) {
        int32_t count = S32();
        // Dividing the bytes left, and not multiplying the count, avoids an overflow with a huge
        // count. With 560 bytes left and tiles of 56 bytes, 10 passes and 11 fails. Callers size
        // their memory by the result, so this bounds what a damaged stream can make them allocate.
        if (Ok() && (count < 0 || count > buffer_->BytesRemaining() / bytes)) {
            Fail("%d %s do not fit the %d bytes left in the stream", count, what, buffer_->BytesRemaining());
            return 0;
        }
        return Ok() ? count : 0;
    }

private:
    double Number(int type, int32_t bytes) {
        if (!Ok()) return 0;
        int32_t before = buffer_->GetPosition();
        if (buffer_->BytesRemaining() < bytes) {
            Fail("the stream ends early");
            return 0;
        }
        ScriptValue value{};
        buffer_->Read(type, &value);
        // The distance the position moved shows whether the value was really read. More than
        // `bytes` is accepted, less counts as a failure.
        if (buffer_->GetPosition() - before < bytes) {
            Fail("the stream ends early");
            return 0;
        }
        return value.real;
    }

    IBuffer* buffer_;
    std::string error_;
};

// The three captions are owned texts. They belong to the staged game until TakeText hands them to
// Run_Globals.
struct StagedHeader {
    int32_t gameId = 0, roomIndex = -1, request = ROOM_REQUEST_NONE, transitionKind = 0;
    int32_t score = 0, lives = 0, cursorSprite = -1, stepCount = 0;
    bool showScore = false, captionSet = false, showLives = false, showHealth = false, drawEnabled = true;
    double health = 0;
    char* captionScore = nullptr;
    char* captionLives = nullptr;
    char* captionHealth = nullptr;
};

// Everything a load reads, owned here until it replaces the running game.
struct StagedGame {
    StagedGame() = default;
    // The destructor frees raw pointers, so a copy would free the same texts, globals and rooms
    // twice.
    StagedGame(const StagedGame&) = delete;
    StagedGame& operator=(const StagedGame&) = delete;
    // Runs after a refused load and after a successful one. Refused, it frees whatever had been
    // read so far; after Apply, what was handed over has been nulled or cleared here and so is
    // left alone.
    ~StagedGame() {
        Memory_Free(header.captionScore);
        Memory_Free(header.captionLives);
        Memory_Free(header.captionHealth);
        delete globals;
        for (CRoom* room : rooms) delete room;
    }

    StagedHeader header;
    CVariableList* globals = nullptr;
    std::vector<uint8_t> declared;
    int32_t lastInstanceId = 0, lastTileId = 0;
    std::vector<CRoom*> rooms;
};

bool ReadHeader(StreamReader& r, StagedHeader* h) {
    int32_t version = r.S32();
    // Checked before the version, so that a stream too short to hold one is reported as ending
    // early and not as having version 0.
    if (!r.Ok()) return false;
    if (version != GAME_SAVE_VERSION) {
        return r.Fail("the stream begins with %d, not %d", version, GAME_SAVE_VERSION);
    }
    // The reads below are not checked one by one. After a failure the rest give zeros and null
    // texts, and the final Ok() refuses the header as a whole.
    h->gameId = r.S32();
    h->roomIndex = r.S32();
    h->request = r.S32();
    h->transitionKind = r.S32();
    h->score = r.S32();
    h->showScore = r.Flag();
    h->captionSet = r.Flag();
    h->captionScore = r.Text("score caption");
    h->lives = r.S32();
    h->showLives = r.Flag();
    h->captionLives = r.Text("lives caption");
    h->health = r.F64();
    h->showHealth = r.Flag();
    h->captionHealth = r.Text("health caption");
    h->cursorSprite = r.S32();
    h->stepCount = r.S32();
    h->drawEnabled = r.Flag();
    return r.Ok();
}

bool ReadGlobals(StreamReader& r, StagedGame* staged) {
    // Stored in the staged game before loading, so its destructor frees the list if Load fails
    // half way.
    staged->globals = new CVariableList();
    if (!r.Require(staged->globals->Load(r.Buffer()), "the global variables do not fit the stream")) return false;
    // Each flag is a 32-bit value in the stream but a single byte in memory. After a failure Count
    // gives 0, so nothing is allocated and the loop does not run.
    int32_t flags = r.Count("declared-global flags", 4);
    staged->declared.resize(static_cast<size_t>(flags));
    for (int32_t i = 0; i < flags; i++) staged->declared[static_cast<size_t>(i)] = r.S32() != 0 ? 1 : 0;
    return r.Ok();
}

void ReadBackground(StreamReader& r, RoomBackground* b) {
    b->visible = r.Flag();
    b->foreground = r.Flag();
    b->backgroundIndex = r.S32();
    b->x = r.F32();
    b->y = r.F32();
    b->tileHorizontal = r.Flag();
    b->tileVertical = r.Flag();
    b->hspeed = r.F32();
    b->vspeed = r.F32();
    b->xScale = r.F32();
    b->yScale = r.F32();
    // Undoes the signed form used in writing: a stored -1 becomes 0xFFFFFFFF again.
    b->blend = static_cast<uint32_t>(r.S32());
    b->alpha = r.F32();
}

void ReadView(StreamReader& r, RoomView* v) {
    v->visible = r.Flag();
    for (int32_t* field : {&v->viewX, &v->viewY, &v->viewWidth, &v->viewHeight, &v->portX, &v->portY,
                           &v->portWidth, &v->portHeight}) {
        *field = r.S32();
    }
    // The angle stands between the two groups of integers, as in WriteView, so the groups cannot
    // be merged into one list.
    v->angle = r.F32();
    for (int32_t* field : {&v->hborder, &v->vborder, &v->hspeed, &v->vspeed, &v->followedObject}) *field = r.S32();
    v->surface = r.S32();
}

// Reads 14 values of 4 bytes, the size TILE_RECORD_BYTES states. Adding a field means changing
// that constant too, or the count check in ReadRoom no longer fits the record.
void ReadTile(StreamReader& r, RoomTile* t) {
    t->x = r.F32();
    t->y = r.F32();
    t->backgroundIndex = r.S32();
    for (int32_t* field : {&t->sourceLeft, &t->sourceTop, &t->sourceWidth, &t->sourceHeight}) *field = r.S32();
    t->depth = r.F32();
    t->id = r.S32();
    t->xScale = r.F32();
    t->yScale = r.F32();
    t->blend = static_cast<uint32_t>(r.S32());
    t->alpha = r.F32();
    t->visible = r.Flag();
}

// One instance record into a new record that stands in no object's lists
// until the load is applied.
CObjectInstance* ReadInstance(StreamReader& r) {
    CObjectInstance* instance = Instance_New(0, 0, 0, 0, false);
    bool read = Instance_Deserialise(instance, r.Buffer());
    // Staged instances must not appear in the object lists of the game still running. This stands
    // ahead of the check of `read`, so that a refused record not marked deactivated is taken out
    // as well before it is freed.
    if (!instance->deactivated) CObjectDef_RemoveInstance(instance->object, instance);
    if (!read) {
        Instance_Free(instance);
        r.Fail("an instance record does not fit the stream or holds more variables than the game has");
        return nullptr;
    }
    // Every instance belongs to an object of this game.
    if (!Object_Exists(instance->objectIndex)) {
        // Copied first, because the message needs the index after the instance has been freed.
        int32_t object_index = instance->objectIndex;
        Instance_Free(instance);
        r.Fail("an instance record names object %d, which the game does not have", object_index);
        return nullptr;
    }
    return instance;
}

bool ReadRoom(StreamReader& r, CRoom* room) {
    // The next line overwrites the caption pointer without freeing anything, so whatever a new
    // room holds is cleared first.
    CRoom_SetCaption(room, nullptr);
    room->caption = r.Text("room caption");
    room->width = r.S32();
    room->height = r.S32();
    room->speed = r.S32();
    room->persistent = r.Flag();
    room->colour = r.U32();
    room->showColour = r.Flag();
    // Only the text of the creation code is in the stream. The loaded room goes into a live slot,
    // so Room_Enter treats it as kept and does not run creation code for it.
    room->creationCodeText = r.Text("room creation code");
    for (RoomBackground& background : room->backgrounds) ReadBackground(r, &background);
    room->viewsEnabled = r.Flag();
    for (RoomView& view : room->views) ReadView(r, &view);
    int32_t tiles = r.Count("tiles", TILE_RECORD_BYTES);
    if (tiles > 0) {
        room->tiles = static_cast<RoomTile*>(MEMORY_ALLOC(sizeof(RoomTile) * static_cast<size_t>(tiles)));
        room->tileCapacity = tiles;
        // tileCount rises with each tile, so a stream that fails half way leaves a count covering
        // only records ReadTile has filled, the failed one partly with zeros. The room can then be
        // deleted like any other.
        for (int32_t i = 0; i < tiles && r.Ok(); i++) ReadTile(r, &room->tiles[room->tileCount++]);
    }
    int32_t active = r.Count("active instances", INSTANCE_RECORD_MIN_BYTES);
    for (int32_t i = 0; i < active && r.Ok(); i++) {
        // Null means the reader has already failed, so the loop stops at its next test. Otherwise
        // the room's list takes ownership of the instance.
        if (CObjectInstance* instance = ReadInstance(r)) InstanceList_InsertByDepth(&room->active, instance);
    }
    int32_t deactivated = r.Count("deactivated instances", INSTANCE_RECORD_MIN_BYTES);
    for (int32_t i = 0; i < deactivated && r.Ok(); i++) {
        if (CObjectInstance* instance = ReadInstance(r)) {
            room->deactivated.Append(instance);
            // The flag records which list holds the instance and has to agree with the Append
            // above it.
            instance->inDeactivatedList = true;
        }
    }
    return r.Ok();
}

bool ReadRooms(StreamReader& r, StagedGame* staged) {
    // An empty slot still takes its 4-byte flag, so that is the least a slot can need. The two ids
    // that follow are not part of this estimate.
    int32_t count = r.Count("live rooms", 4);
    staged->lastInstanceId = r.S32();
    staged->lastTileId = r.S32();
    if (!r.Ok()) return false;
    // Fewer slots than the game has rooms is accepted, since Room_Enter widens the table when it
    // needs a later index.
    if (count > Room_Count()) return r.Fail("the stream holds %d live rooms, the game has %d rooms", count, Room_Count());
    staged->rooms.assign(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count && r.Ok(); i++) {
        if (!r.Flag()) continue;
        auto* room = new CRoom();
        // The slot owns the room before its contents are read, so a failure inside ReadRoom does
        // not leak it.
        staged->rooms[static_cast<size_t>(i)] = room;
        if (!ReadRoom(r, room)) break;
        // Each instance goes to the list its flag names, as the activation
        // pass at the end of the saving stage would have put it.
        CRoom_SortByActivation(room);
    }
    if (!r.Ok()) return false;
    // Apply uses this index without a check of its own, so it is settled here. With 3 slots,
    // indices -1 and 3 are refused, and so is 1 if slot 1 is empty.
    int32_t current = staged->header.roomIndex;
    if (current < 0 || current >= count || !staged->rooms[static_cast<size_t>(current)]) {
        return r.Fail("the current room %d is not among the live rooms of the stream", current);
    }
    return true;
}

// Moves ownership: the old text is freed, the new one takes its place, and the staged pointer is
// nulled so that ~StagedGame does not free it.
void TakeText(char** field, char** staged) {
    Memory_Free(*field);
    *field = *staged;
    *staged = nullptr;
}

// The staged game replaces the running one; nothing here can fail.
void Apply(StagedGame* staged) {
    // Reached only when the whole stream has been read and checked, so a refused load leaves the
    // header values, globals and rooms of the running game as they were. No game events are
    // performed here.
    StagedHeader& h = staged->header;
    RunGlobals& g = Run_Globals;
    Game_Header.gameId = h.gameId;
    Run_RoomRequest = h.request;
    g.transitionKind = h.transitionKind;
    g.score = h.score;
    g.showScore = h.showScore;
    g.captionSet = h.captionSet;
    TakeText(&g.captionScore, &h.captionScore);
    g.lives = h.lives;
    g.showLives = h.showLives;
    TakeText(&g.captionLives, &h.captionLives);
    g.health = h.health;
    g.showHealth = h.showHealth;
    TakeText(&g.captionHealth, &h.captionHealth);
    g.cursorSprite = h.cursorSprite;
    Run_StepCount = h.stepCount;
    Run_DrawEnabled = h.drawEnabled;

    // The list changes owner. Nulling the staged pointer keeps the destructor from freeing what is
    // now the running game's list.
    delete Variable_GlobalList;
    Variable_GlobalList = staged->globals;
    staged->globals = nullptr;
    // The array is set to the stream's length first, because the loop writes straight into its
    // bytes.
    ByteArray_SetLength(&Variable_DeclaredGlobals, static_cast<int32_t>(staged->declared.size()));
    for (size_t i = 0; i < staged->declared.size(); i++) Variable_DeclaredGlobals.bytes[i] = staged->declared[i];

    // The running rooms go, with every instance they hold.
    Pending_ObjectChanges.Clear();
    // The change queues are emptied before the rooms are deleted, as changes queued for the old
    // instances must not be applied to the loaded game.
    Pending_DepthChanges.Clear();
    Pending_Activations.Clear();
    if (Run_Room) {
        CRoom_ClearActive(Run_Room);
        CRoom_ClearDeactivated(Run_Room);
    }
    // From here until it is set again below, Run_Room may point at a deleted room, so nothing in
    // between may use it.
    for (CRoom*& room : Run_LiveRooms) {
        delete room;
        room = nullptr;
    }
    // The pointers are copied and the staged vector is then cleared, so each room has one owner
    // again.
    Run_LiveRooms = staged->rooms;
    staged->rooms.clear();
    Room_LastInstanceId = staged->lastInstanceId;
    Room_LastTileId = staged->lastTileId;
    Run_RoomIndex = h.roomIndex;
    Run_Room = Run_LiveRooms[static_cast<size_t>(h.roomIndex)];

    // The current room's instances join their objects and the id hash. A
    // kept room's instances stand as they would after the room was left:
    // only its deactivated ones are in the hash.
    for (CObjectInstance* instance = Run_Room->active.head; instance; instance = instance->next) {
        // ReadInstance kept these out of the object lists. They join here, once the old rooms are
        // gone, so that old and new instances never share a list.
        CObjectDef_AddInstance(instance->object, instance);
        InstanceHash_Add(instance);
    }
    for (CObjectInstance* instance = Run_Room->deactivated.head; instance; instance = instance->next) {
        InstanceHash_Add(instance);
    }
    for (CRoom* room : Run_LiveRooms) {
        // The current room's deactivated instances were added just above and must not be entered
        // twice.
        if (!room || room == Run_Room) continue;
        for (CObjectInstance* instance = room->deactivated.head; instance; instance = instance->next) {
            InstanceHash_Add(instance);
        }
    }
    Room_ComputeWindowSize(Run_Room);
}

// ---- The queue -------------------------------------------------------------------------------

// Buffers are named by index and serial number: a buffer made after the
// queued one was deleted may take its index and even its address.
struct QueuedLoad {
    // An index of -1 means that nothing is queued; GameLoad_RunQueued tests for it.
    int32_t index = -1;             // the buffer's table index
    uint64_t serial = 0;            // and the serial number it had when queued
    // Set only for a load from a file. While it is set, GameLoad_QueueBuffer refuses any further
    // request.
    int32_t fileBuffer = -1;        // the buffer made for a file, deleted after the load
    uint64_t fileBufferSerial = 0;
};

// The buffer made for a file goes, unless the game deleted it itself and
// its index now names another buffer, which stays.
void DeleteFileBuffer(const QueuedLoad& queue) {
    // Index and serial must both match. If the game deleted buffer 4 and a new buffer took index
    // 4, the serials differ and the new one is left alone.
    if (queue.fileBuffer != -1 && Buffer_Serial(queue.fileBuffer) == queue.fileBufferSerial) {
        Buffer_Delete(queue.fileBuffer);
    }
}

// The one queue, made on first use and returned by reference, so callers change the shared state
// unless they copy it.
QueuedLoad& Queue() {
    static QueuedLoad queue;
    return queue;
}

std::string& LastError() {
    static std::string error;
    return error;
}

}  // namespace

// Writes from the buffer's current position on. Header, globals, rooms and virtual keys must come
// in the order in which GameLoad_FromBuffer reads them.
void GameSave_Write(IBuffer* buffer) {
    StreamWriter w(buffer);
    WriteHeader(w);
    Variable_SaveGlobals(buffer);
    WriteRooms(w, buffer);
    IO_SaveVirtualKeys(buffer);
}

bool GameSave_ToFile(const char* name) {
    Buffer_Standard buffer(SAVE_BUFFER_SIZE, BUFFER_GROW, 1);
    GameSave_Write(&buffer);
    // Writing began at position 0 in a fresh buffer, so the position now equals the number of
    // bytes to store.
    if (!LoadSave_WriteSaveFile(name, buffer.GetData(), buffer.GetPosition())) {
        Console_Debug->Output("WARNING: Game save failed, %s could not be written\n", name ? name : "");
        return false;
    }
    return true;
}

// The position is not moved back after writing. A load reads from the current position, so the
// buffer has to be set back to where the save began before it is loaded.
bool GameSave_ToBuffer(int32_t buffer_index) {
    IBuffer* buffer = Buffer_Get(buffer_index);
    if (!buffer) return false;
    GameSave_Write(buffer);
    return true;
}

bool GameLoad_QueueBuffer(int32_t buffer_index) {
    QueuedLoad& queue = Queue();
    // Only a queued file blocks a new request. A queued buffer is simply replaced: after queueing
    // buffer 3 and then buffer 5, buffer 5 is loaded.
    if (queue.fileBuffer != -1) {
        Console_Debug->Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    IBuffer* buffer = Buffer_Get(buffer_index);
    if (!buffer) {
        Console_Debug->Output("WARNING: No buffer available for %d\n", buffer_index);
        return false;
    }
    queue.index = buffer_index;
    // The serial is kept beside the index, so the later load can tell whether the index still
    // names the same buffer.
    queue.serial = Buffer_Serial(buffer_index);
    return true;
}

bool GameLoad_QueueFile(const char* name) {
    int32_t size = 0;
    // A save file of this name takes precedence over a file of the same name in the bundle.
    uint8_t* bytes = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &size)
                                                   : LoadSave_ReadBundleFile(name, &size);
    if (!bytes) {
        Console_Debug->Output("WARNING: Game load failed, %s not found\n", name ? name : "");
        return false;
    }
    // An empty file still gets a buffer of one byte. The load is queued as usual and refused
    // later, when the stream cannot supply a valid header.
    int32_t index = Buffer_Create(size > 0 ? size : 1, BUFFER_GROW, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer && size > 0) buffer->WriteFromMemory(bytes, size, 0, size, 0);
    // Loading starts at the buffer's current position, so it is set to the beginning explicitly.
    if (buffer) buffer->Seek(0, 0);
    Memory_Free(bytes);
    if (!GameLoad_QueueBuffer(index)) {
        // A refused request leaves the new buffer without an owner, so it is deleted here.
        Buffer_Delete(index);
        return false;
    }
    // Filled in only after queueing has succeeded, because GameLoad_QueueBuffer would take a value
    // set earlier for a load already waiting.
    Queue().fileBuffer = index;
    Queue().fileBufferSerial = Buffer_Serial(index);
    return true;
}

bool GameLoad_RunQueued() {
    QueuedLoad queue = Queue();
    if (queue.index < 0) return false;
    // Cleared before loading, with the request kept in the local copy, so a failed load is not
    // tried again on the next call.
    Queue() = QueuedLoad{};
    bool loaded = false;
    // The game may have deleted (or replaced) the buffer since it was queued.
    IBuffer* buffer = Buffer_Get(queue.index);
    if (buffer && Buffer_Serial(queue.index) == queue.serial) {
        loaded = GameLoad_FromBuffer(buffer);
    } else {
        Console_Debug->Output("WARNING: Load game ignored, buffer %d is gone\n", queue.index);
    }
    // The buffer made for a file is deleted whether the load succeeded, failed or was ignored.
    DeleteFileBuffer(queue);
    return loaded;
}

bool GameLoad_FromBuffer(IBuffer* buffer) {
    // Remembered so that a refused load can set the buffer back to where the caller had it.
    int32_t start = buffer->GetPosition();
    StreamReader r(buffer);
    StagedGame staged;
    // The parts are read in stream order and the first failure skips the rest. The virtual keys
    // have no place in the staged game, so they are read last, when nothing after them can refuse
    // the load.
    bool ok = ReadHeader(r, &staged.header) && ReadGlobals(r, &staged) && ReadRooms(r, &staged) &&
              r.Require(IO_LoadVirtualKeys(buffer), "the virtual keys do not fit the stream");
    if (!ok) {
        // Copied out, because the reader and its text end with this function.
        LastError() = r.Error();
        Console_Debug->Output("WARNING: Game load refused: %s\n", r.Error().c_str());
        if (buffer->GetPosition() != start) buffer->Seek(0, start);
        return false;
    }
    LastError().clear();
    Apply(&staged);
    return true;
}

// Empty after a load that succeeded. The reference stays valid, but its text changes with the next
// load.
const std::string& GameLoad_LastError() { return LastError(); }

// Drops a waiting load without running it, and deletes the buffer made for a file so that it does
// not outlive the request.
void GameLoad_Reset() {
    QueuedLoad& queue = Queue();
    DeleteFileBuffer(queue);
    queue = QueuedLoad{};
}
