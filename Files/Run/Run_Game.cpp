// Starting and ending a game, leaving and entering rooms, the persistent
// instances carried between them, and the room-change requests.
#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Library.h"
#include "Files/Code/Code_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "Platform/MemoryManager.h"

namespace {

// This works on Run_Room, so that must already point at the room whose events just ran. Calling it
// between two rounds of events keeps instances destroyed in the first out of the second.
void Purge() { CRoom_PurgeDeleted(Run_Room); }

// The carried list owns the instances in it, so they are freed here and not just forgotten. The
// vector keeps its capacity for the next room change.
void DropCarried() {
    for (CObjectInstance* instance : Run_CarriedInstances) Instance_Free(instance);
    Run_CarriedInstances.clear();
}

// The fatal report of a move to a room that does not exist; the game stops.
void ReportMissingRoom(int32_t room_index) {
    Error_ShowReport(Message_WithNumber("Unexisting room number: ", room_index), true);
    Run_RoomRequest = ROOM_REQUEST_ABORT;
}

// Walks the active list only and returns null when the id is not there, which ReceiveCarried takes
// as the sign to add a new instance.
CObjectInstance* FindActive(CRoom* room, int32_t id) {
    for (CObjectInstance* instance = room->active.head; instance; instance = instance->next) {
        if (instance->id == id) return instance;
    }
    return nullptr;
}

// Carried instances arrive: each overwrites the room's instance of its id,
// or joins the room as a new instance.
void ReceiveCarried(CRoom* room) {
    for (CObjectInstance* carried : Run_CarriedInstances) {
        CObjectInstance* instance = FindActive(room, carried->id);
        if (instance) {
            Instance_CopyFrom(instance, carried, true);
            Instance_RebuildPhysicsBody(instance, room);
        } else {
            // A new instance needs both the depth-ordered insert and the hash entry below, or the
            // room's walks and lookups by id would miss it.
            instance = Instance_New(carried->x, carried->y, carried->id, carried->objectIndex, false);
            Instance_CopyFrom(instance, carried, true);
            Instance_CreatePhysicsBody(instance, room);
            InstanceList_InsertByDepth(&room->active, instance);
            InstanceHash_Add(instance);
        }
        // CreatePlacedInstances reads this mark. If the room's record places an instance with the
        // id of a carried one, the carried state wins and no second Create event runs.
        instance->carried = true;
    }
    DropCarried();
}

// Create events and creation code of the instances the room's record made,
// in record order.
void CreatePlacedInstances(CRoom* room) {
    for (int32_t i = 0; i < room->createdIdCount; i++) {
        // Looked up by id each time, because the Create event of an earlier instance may have
        // destroyed or removed a later one.
        CObjectInstance* instance = Instance_Get(room->createdIds[i]);
        if (!instance) continue;
        if (instance->carried) {
            instance->carried = false;
            continue;
        }
        if (instance->deleted) continue;
        // The Create event runs before the instance's own creation code, so that code can override
        // what the event set.
        PerformEvent(instance, instance, instance->objectIndex, EVENT_CREATE, 0);
        if (instance->creationCode) {
            ScriptValue result{};
            Code_ExecuteShowError(instance, instance, instance->creationCode, &result);
            Value_Free(&result);
        }
        instance->created = true;
    }
    // The ids serve one pass only. Pointer and count are reset together, so another pass would
    // find nothing to do.
    Memory_Free(room->createdIds);
    room->createdIds = nullptr;
    room->createdIdCount = 0;
}

// Code needs an instance to run as, so a temporary one is made that joins neither the room's list
// nor the hash. Variables the code sets on it are gone when it is freed.
void RunRoomCreationCode(CRoom* room) {
    if (!room->creationCode) return;
    CObjectInstance* stand_in = Instance_New(0, 0, 0, 0, false);
    ScriptValue result{};
    Code_ExecuteShowError(stand_in, stand_in, room->creationCode, &result);
    Value_Free(&result);
    Instance_Free(stand_in);
}

}  // namespace

// The object lists and the table of live rooms must stand before Room_Enter uses them. If an
// extension's start fails, the function returns before any room is entered.
void StartGame() {
    Console_Debug->Output("StartGame()\n");
    Timer_Start();
    ObjectLists_Build();
    Run_Globals.score = 0;
    Run_Globals.lives = -1;
    Run_Globals.cursorSprite = -1;
    Run_StepCount = 0;
    Run_Globals.transitionKind = 0;
    if (Startup_Settings.debugMode) {
        Console_Debug->Output("Create Debug Form\n");
        DebugWindow_StartGame();
    }
    Library_RunInitCode();
    if (!Extension_RunInit()) return;
    Run_LiveRooms.assign(static_cast<size_t>(Room_Count()), nullptr);
    // On a restart, EndGame has just left a room and so filled this list with persistent
    // instances. Dropping them keeps the old game's instances out of the first room.
    DropCarried();
    Room_Enter(Room_First(), true);
    Console_Debug->Output("StartGame() - DONE\n");
    Memory_Report();
}

// The room is left first, while its instances can still receive Room End and Game End. Room_Leave
// empties the slot of a room it deletes, so the loop frees just the kept ones.
void EndGame() {
    Room_Leave(true);
    for (CRoom*& room : Run_LiveRooms) {
        if (room == Run_Room) Run_Room = nullptr;
        delete room;
        room = nullptr;
    }
    Run_LiveRooms.clear();
    Run_Room = nullptr;
    Extension_RunFinal();
    DebugWindow_EndGame();
    // The game's web requests end with it: a download it started is never
    // delivered into a restarted or a next game.
    LoadSave_HttpDropAll();
}

void Room_Leave(bool game_end) {
    CRoom* room = Run_Room;
    if (!room) return;
    Purge();
    // A Room End or Game End event may itself ask for another room. The request is set aside and
    // put back afterwards, so such a call cannot redirect the move under way.
    int32_t saved = Run_RoomRequest;
    Run_RoomRequest = ROOM_REQUEST_NONE;
    PerformEvent_All(EVENT_OTHER, 5);  // Room End
    Purge();
    if (game_end) {
        PerformEvent_All(EVENT_OTHER, 3);  // Game End
        Purge();
    }
    Run_RoomRequest = saved;
    IO_ClearVirtualKeys();

    DropCarried();
    Run_CarriedInstances.reserve(10);
    for (CObjectInstance* instance = room->active.head; instance; instance = instance->next) {
        if (instance->deleted || instance->deactivated || !instance->persistent) continue;
        // The persistent instance is copied and the original deleted with its room's purge, so the
        // copy survives even when the room itself is deleted below.
        CObjectInstance* copy = Instance_New(instance->x, instance->y, instance->id, instance->objectIndex, false);
        Instance_CopyFrom(copy, instance, false);
        Run_CarriedInstances.push_back(copy);
        instance->deleted = true;  // leaves with the purge; no Destroy event
    }
    Purge();
    // Changes queued by the Room End and Game End events belong to this
    // room: they are applied here, before its instances leave the lists.
    Run_ApplyPending();

    // Checks the range first and then that the slot really holds this room, since a room outside
    // the table must not be kept.
    bool in_slot = Run_RoomIndex >= 0 && Run_RoomIndex < static_cast<int32_t>(Run_LiveRooms.size()) &&
                   Run_LiveRooms[Run_RoomIndex] == room;
    if (room->persistent && in_slot) {
        // A kept room stays in its slot, but its instances leave their objects' lists and the id
        // hash so that events and lookups in the next room do not reach them. Room_Enter puts them
        // back.
        for (CObjectInstance* instance = room->active.head; instance; instance = instance->next) {
            if (instance->deleted || instance->deactivated || instance->persistent) continue;
            CObjectDef_RemoveInstance(instance->object, instance);
            InstanceHash_Remove(instance);
        }
    } else {
        // The slot is cleared before the delete; otherwise the next entry would take the dead
        // pointer for a kept room.
        if (in_slot) Run_LiveRooms[Run_RoomIndex] = nullptr;
        delete room;
    }
    Run_Room = nullptr;
}

// A room found in its slot is resumed: its placed instances get no Create event and its creation
// code does not run again. Room Start runs either way.
void Room_Enter(int32_t room_index, bool game_start) {
    if (!Room_Exists(room_index)) {
        ReportMissingRoom(room_index);
        return;
    }
    // Reset before any event of the new room runs, so that a request made by those events is still
    // there afterwards.
    Run_RoomRequest = ROOM_REQUEST_NONE;
    IO_Clear();
    Effect_Clear();
    if (room_index >= static_cast<int32_t>(Run_LiveRooms.size())) {
        Run_LiveRooms.resize(static_cast<size_t>(room_index) + 1, nullptr);
    }
    Run_RoomIndex = room_index;
    CRoom* room = Run_LiveRooms[room_index];
    bool kept = room != nullptr;
    if (kept) {
        for (CObjectInstance* instance = room->active.head; instance; instance = instance->next) {
            CObjectDef_AddInstance(instance->object, instance);
            InstanceHash_Add(instance);
        }
    } else {
        room = new CRoom();
        Run_LiveRooms[room_index] = room;
        CRoom_Assign(room, Room_Get(room_index), true);
    }
    // Set before the carried instances arrive and the events run, because Purge works on this
    // pointer.
    Run_Room = room;
    Room_ComputeWindowSize(room);
    ReceiveCarried(room);
    if (!kept) CreatePlacedInstances(room);
    Purge();
    if (game_start) {
        PerformEvent_All(EVENT_OTHER, 2);  // Game Start
        Purge();
    }
    if (!kept) RunRoomCreationCode(room);
    PerformEvent_All(EVENT_OTHER, 4);  // Room Start
    Purge();
    // If an event above already asked for another move, this room is not drawn.
    if (Run_RoomRequest == ROOM_REQUEST_NONE && Run_DrawEnabled) Room_Draw(room);
}

void Run_FreeCarried() {
    DropCarried();
    Run_CarriedInstances.shrink_to_fit();
}

// This only records the request; the move happens when Run_ActOnRoomRequest runs. The check comes
// after the assignment because a missing room replaces the request with an abort.
void Room_Goto(int32_t room_index) {
    Run_RoomRequest = room_index;
    Run_Globals.transitionKind = 0;
    if (!Room_Exists(room_index)) ReportMissingRoom(room_index);
}

void Room_GotoPrevious() {
    // Compared with Room_First and not with 0, since the order of rooms need not follow their
    // indices.
    if (Run_RoomIndex == Room_First()) {
        Error_ShowReport("Moving to previous room before the first room.", true);
        Run_RoomRequest = ROOM_REQUEST_ABORT;
        return;
    }
    Room_Goto(Room_Previous(Run_RoomIndex));
}

void Room_GotoNext() {
    if (Run_RoomIndex == Room_Last()) {
        Error_ShowReport("Moving to next room after the last room.", true);
        Run_RoomRequest = ROOM_REQUEST_ABORT;
        return;
    }
    Room_Goto(Room_Next(Run_RoomIndex));
}

// A persistent room is kept in its slot on leaving, so restarting it resumes it as it stood.
void Room_Restart() { Room_Goto(Run_RoomIndex); }

void Game_End() { Run_RoomRequest = ROOM_REQUEST_END_GAME; }

void Game_Restart() { Run_RoomRequest = ROOM_REQUEST_RESTART; }

void Run_ActOnRoomRequest() {
    // Worked on as a copy, because leaving and entering rooms both write Run_RoomRequest.
    int32_t request = Run_RoomRequest;
    if (request == ROOM_REQUEST_NONE) return;
    if (request == ROOM_REQUEST_END_GAME || request == ROOM_REQUEST_ABORT) {
        Run_Running = false;
    } else if (request == ROOM_REQUEST_RESTART) {
        EndGame();
        StartGame();
    } else if (request >= 0) {
        Room_Leave(false);
        Room_Enter(request, false);
    } else {
        Run_RoomRequest = ROOM_REQUEST_NONE;  // no such code: nothing to do
    }
}
