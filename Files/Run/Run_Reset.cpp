#include "Files/Run/Run_Reset.h"

#include "Files/Background/Background_Main.h"
#include "Files/Physics/Physics_Functions.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Random_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_GameFunctions.h"
#include "Files/Code/Code_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Main.h"

void Runtime_Reset() {
    // The run's asynchronous requests, web requests stopped first: none of
    // them reaches the next game.
    LoadSave_HttpShutdown();
    MotionGrid_FreeAll();
    Constant_Free();
    BuiltinFunction_Free();
    Arguments_Free();
    // Rooms: the live ones (the current room among them) freed without
    // their events, a current room of another kind cleared, the templates
    // freed.
    for (CRoom*& room : Run_LiveRooms) {
        if (room == Run_Room) Run_Room = nullptr;
        delete room;
        room = nullptr;
    }
    Run_LiveRooms.clear();
    Room_FreeTable();
    Run_Room = nullptr;
    Run_RoomIndex = -1;
    Instance_DestroyAll();
    Run_FreeCarried();
    Physics_FreeAll();
    ObjectLists_Free();
    Object_FreeAll();
    Pending_ObjectChanges.Free();
    Pending_DepthChanges.Free();
    Pending_Activations.Free();
    Sprite_Shutdown();
    Particle_Shutdown();
    Background_Shutdown();
    Font_Shutdown();
    Font_DeleteDefault();
    Texture_FreeAll();
    Script_Free();
    Variable_FreeAll();
    Variable_SetSlotCounts(0, 0);
    Code_FreeVariableNames();
    File_CloseAll();
    Form_Unload();
    Form_ClearChunkReaders();
    Form_SetBuiltinRegistration(nullptr);
    GameFunctions_Unbind();
    Code_SetCompiledGame(nullptr);
    Error_Reset();
    Run_Running = false;
    Run_Paused = false;
    Run_RoomRequest = ROOM_REQUEST_NONE;
    Event_Current = CurrentEventRecord{};
    EventStage_Counter = 0;
    // What the game set that lives for the whole run starts as in a new
    // process: the random sequence and the drawing and text state.
    Random_SetSeed(0);
    GR_DrawState = DrawState{};
    GR_TextState = TextState{};
}
