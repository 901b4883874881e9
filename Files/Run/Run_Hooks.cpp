// The hooks through which a module calls a module of a higher layer (HACKING.md,
// "Layers"): each lower module declares what it needs, and this file, at the
// top, fills it in. They are filled as the program starts, before main, so
// every program and test that links the runner has them (the build makes
// every program link this file: Startup_HooksInstalled).
#include "Files/Run/Run_Startup.h"

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Interpreter.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_Window.h"
#include "Files/Debug/ErrorForm_Main.h"
#include "Files/Debug/Profiler_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Zibbo_Async.h"
#include "Files/Function/Zibbo_Functions.h"
#include "Files/Graphics/Graphics_Dialog.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/IO/IO_Main.h"
#include "Files/Networking/zbServer.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Object/Object_Names.h"
#include "Files/Option/Options_Main.h"
#include "Files/Physics/Physics_Body.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Files/Variable/Variable_Report.h"
#include "Linux/Debug_WindowM.h"
#include "Linux/Dialog_HostM.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"

namespace {

bool ShowErrorDialog(char* framed, bool ignore_allowed) {
    ErrorDialogRecord.text = framed;
    ErrorDialogRecord.ignoreAllowed = ignore_allowed;
    bool chose_abort = ErrorDialog_Show() == 1;
    ErrorDialogRecord.text = nullptr;
    return chose_abort;
}

}  // namespace

void Startup_InstallHooks() {
    // The memory report, the consoles and the error path.
    Memory_SetReportOutput([](const char* line) { Console_Debug->Output("%s", line); });
    Console_SetEcho(Debug_EchoConsole);

    Error_Hooks.eventName = Event_GetName;
    Error_Hooks.objectName = Object_GetName;
    Error_Hooks.timeLineName = TimeLine_GetName;
    Error_Hooks.abortOnAllErrors = [] { return Options.abortOnAllErrors; };
    Error_Hooks.prepareForDialog = GR_PrepareForDialog;
    Error_Hooks.refreshDebugWindow = [] {
        if (DebugWindow_Exists()) DebugWindow_Refresh();
    };
    Error_Hooks.showDialog = ShowErrorDialog;
    Error_Hooks.clearInput = IO_Clear;
    Error_Hooks.dumpVariables = Variable_DumpForReport;

    // Code: the interpreters, the constants, the extensions' start and end
    // functions, the debugger's pause and its connections.
    Code_Interpreters = {VM_Execute, Interp_Run};
    Constant_SetResourceFinder(CONSTANT_RESOURCE_OBJECT, Object_Find);
    Constant_SetPlatformRegistration(Platform_RegisterConstants);
    Extension_SetPrivateInstance([] { return Instance_New(0, 0, 0, 0, false); }, Instance_Free);
    VM_DebuggerPause = [] {
        if (Debug_ServerExists()) Debug_WaitWhilePaused();
    };
    zbServer_Debugger = {Debug_OnConnected, Debug_OnData, Debug_OnDisconnected};

    // Rooms and instances in the physics world.
    Room_Physics = {Physics_MakeRoomWorld, Physics_CopyRoomWorld, PhysicsWorld_Destroy, Physics_CreateInstanceBody,
                    Physics_DestroyInstanceBody};

    // The display, the window and the message pump.
    GR_Profiler = {Profiler_Init,     Profiler_BeginFrame, Profiler_EndFrame,
                   Profiler_PrintFPS, Overlay_Begin,       Overlay_End};
    Window_Input = {IO_OnKeyDown,
                    IO_OnKeyUp,
                    IO_OnChar,
                    IO_OnMouseDown,
                    IO_OnMouseUp,
                    IO_OnMouseMove,
                    IO_OnWheelUp,
                    IO_OnWheelDown,
                    [] { return InputState.windowMouseX; },
                    [] { return InputState.windowMouseY; }};
    OS_PumpHooks = {DebugView_HandleEvent, Dialog_PumpAsync, DebugView_Present};

    // The debug window's control of the frame loop, and the frame loop's
    // calls of the platform services.
    DebugWindow_Game = {Run_Start, Run_Pause, Run_DebugStep, Run_Stop, Run_Frame, Game_Restart, EndGame};
    Run_PlatformFrame = Platform_FrameHook;
    Events_PlatformAsync = [] {
        Async_FireIapEvents();
        Async_RunScriptCallbacks();
    };
}

const bool Startup_HooksInstalled = (Startup_InstallHooks(), true);
