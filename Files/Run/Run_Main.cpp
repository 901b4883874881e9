// The frame loop: one frame after another at the current room's speed, each
// running one step of the event stages between the frame's begin and end.
#include "Files/Run/Run_Main.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Option/Options_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Physics/Physics_World.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_GameLoad.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_Shared.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Timer.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Steam/Steam_Main.h"
#include "Platform/MemoryManager.h"

// Paces the game and runs it: a frame works out its wait from the room's speed, sleeps, counts
// fps, then ticks the audio, runs one step and acts on the room request. The step passes the
// room's active instances through the event stages in a fixed order. Code run by an event may
// queue object, depth or activation changes or set a room request; both are looked at between
// stages, so a stage finishes before either takes effect. Run_Start must run first, since it sets
// the time baselines that frames and steps measure from.
void (*Run_PlatformFrame)() = nullptr;

namespace {

constexpr int64_t MICROS_PER_SECOND = 1000000;
constexpr int32_t SPEED_WITHOUT_ROOM = 60;

// The per-frame update of every instance of the room: previous positions,
// the animation and its end event. Notes whether any instance runs a time
// line or follows a path.
void UpdateInstances(bool* any_timeline, bool* any_path) {
    *any_timeline = *any_path = false;
    // The next pointer is read before any event runs, because an event may move this instance to
    // another place in the list.
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        CObjectInstance* next = instance->next;
        instance->xPrevious = instance->x;
        instance->yPrevious = instance->y;
        instance->pathPositionPrevious = instance->pathPosition;
        // With 4 frames, an index of 3.75 and a speed of 0.5, the index becomes 4.25, wraps to
        // 0.25 and the event fires. Running backwards, -0.25 becomes 3.75 and fires the same
        // event. The fraction is kept, so slow animations stay even.
        instance->imageIndex += instance->imageSpeed;
        float frames = static_cast<float>(Instance_GetImageNumber(instance));
        if (std::trunc(instance->imageIndex) >= frames) {
            instance->imageIndex -= frames;
            PerformEvent_Instance(instance, instance, EVENT_OTHER, 7);  // Animation End
        } else if (instance->imageIndex < 0) {
            instance->imageIndex += frames;
            PerformEvent_Instance(instance, instance, EVENT_OTHER, 7);
        }
        // Read after the animation event, so a time line or path which that event starts on this
        // instance still counts in this step.
        if (instance->timelineRunning) *any_timeline = true;
        if (instance->pathIndex >= 0) *any_path = true;
        instance = next;
    }
}

// After every stage: the pending lists, and the end of the step when a room
// change was requested.
bool StageDone() {
    // The lists are applied before the request is tested, so queued changes are not left over when
    // the step ends early.
    Run_ApplyPending();
    return Run_RoomRequest != ROOM_REQUEST_NONE;
}

}  // namespace

void Run_ApplyPending() {
    if (Pending_ObjectChanges.count > 0) {
        for (int32_t i = 0; i < Pending_ObjectChanges.count; i++) {
            Instance_ApplyObjectChange(Pending_ObjectChanges.items[i]);
        }
        Pending_ObjectChanges.Clear();
    }
    if (Pending_DepthChanges.count > 0) {
        // Only instances that stand in the active list move; one deactivated
        // or activated during the stage is placed by the activation pass.
        auto moves = [](const CObjectInstance* instance) {
            return !instance->deactivated && !instance->inDeactivatedList;
        };
        if (Run_Room) {
            // Two passes: every queued instance leaves the list before the first is sorted back
            // in, so none is placed by comparison with one still standing at its old depth.
            for (int32_t i = 0; i < Pending_DepthChanges.count; i++) {
                CObjectInstance* instance = Pending_DepthChanges.items[i];
                if (moves(instance)) Run_Room->active.Unlink(instance);
            }
            for (int32_t i = 0; i < Pending_DepthChanges.count; i++) {
                CObjectInstance* instance = Pending_DepthChanges.items[i];
                if (moves(instance)) InstanceList_InsertByDepth(&Run_Room->active, instance);
            }
        }
        Pending_DepthChanges.Clear();
    }
    if (Pending_Activations.count > 0) {
        CRoom_UpdateActivation(Run_Room);
        Pending_Activations.Clear();
    }
}

bool Run_Motion(bool any_path) {
    if (!Run_Room) return false;
    // A room with a physics world steps the world instead.
    if (CPhysicsWorld* world = Physics_RoomWorld(Run_Room)) {
        PhysicsWorld_Step(world, Run_Room->speed, any_path);
        return true;
    }
    // Takes the current stamp and moves the counter on. If the counter was 12, the stage is 12,
    // and an instance stamped 13 while it runs gets no End Of Path event in it.
    uint64_t stage = EventStage_Counter++;
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        CObjectInstance* next = instance->next;
        // At rest, off any path: nothing of the motion applies.
        if (instance->friction == 0 && instance->gravity == 0 && instance->pathIndex < 0 && instance->hspeed == 0 &&
            instance->vspeed == 0) {
            instance = next;
            continue;
        }
        // Friction and gravity come before the move, so the position changes by the speed they
        // leave. Position and speed are read again after the path event, so what it sets counts at
        // once.
        Instance_ApplyFrictionGravity(instance);
        if (Instance_PathStep(instance) && instance->creationStamp <= stage) {
            PerformEvent_Instance(instance, instance, EVENT_OTHER, 8);  // End Of Path
        }
        Instance_SetPosition(instance, instance->x + instance->hspeed, instance->y + instance->vspeed);
        instance = next;
    }
    return false;
}

// The time is taken before any early return, so a step frozen for lost focus still moves lastStep
// on and the next deltaTime does not cover the whole freeze.
void Run_Step() {
    int64_t now = Timer_Now();
    Run_Timing.deltaTime = now - Run_Timing.lastStep;
    Run_Timing.lastStep = now;
    // Loading comes before anything reads Run_Room, so the stages below already run on the loaded
    // game.
    GameLoad_RunQueued();
    IO_StartStep();
    if (Run_PlatformFrame) Run_PlatformFrame();
    if (Options.freezeWhenInactive && Run_SharedSection[SHARED_FOCUS] == 0) return;
    if (!Run_Room) return;

    bool any_timeline = false, any_path = false;
    UpdateInstances(&any_timeline, &any_path);
    // The argument picks the step event: 1 is Begin Step, 0 the normal Step and 2 End Step.
    Events_Step(1);
    // Returning here or after a later stage skips the purge, the drawing and the step count; the
    // caller then acts on the request.
    if (StageDone()) return;
    Network_Poll();
    Steam_Update();
    if (StageDone()) return;
    if (any_timeline) Events_Timelines();
    if (StageDone()) return;
    Events_Alarm();
    if (StageDone()) return;
    Events_Keyboard();
    if (StageDone()) return;
    Events_Joystick();
    if (StageDone()) return;
    Events_Mouse();
    if (StageDone()) return;
    Events_Step(0);
    if (StageDone()) return;
    bool physics = Run_Motion(any_path);
    if (StageDone()) return;
    Events_OutsideBoundary();
    if (StageDone()) return;
    Events_Async();
    if (StageDone()) return;
    // A room with a physics world was stepped by Run_Motion, so the ordinary collision stage is
    // left out.
    if (!physics) Events_Collision();
    if (StageDone()) return;
    Events_Step(2);
    if (StageDone()) return;
    Particles_UpdateAll();

    // Purged before drawing, so deleted instances are gone from the room when it is drawn.
    CRoom_PurgeDeleted(Run_Room);
    if (Run_DrawEnabled) {
        Room_Draw(Run_Room);
        Run_ApplyPending();
    }
    CRoom_ScrollBackgrounds(Run_Room);
    Run_ApplyPending();
    Run_StepCount++;
    if (Startup_Settings.debugMode && DebugWindow_Exists()) DebugWindow_Refresh();
}

void Run_Start() {
    if (!Run_Running) {
        // Set before StartGame, so code run while the game starts already sees it running. On a
        // later call, after a pause, StartGame is skipped and only the pause and the timing are
        // reset.
        Run_Running = true;
        StartGame();
    }
    Run_Running = true;
    Run_Paused = false;
    Timer_Start();
    Run_Timing = RunTiming{};
    Run_Timing.lastScheduledStart = Run_Timing.fpsSecondStart = Timer_Now();
    OS_ProcessMessages();
    Console_Debug->Output("**********************************.\n");
    Console_Debug->Output("Entering main loop.\n");
    Console_Debug->Output("**********************************.\n");
    Memory_DumpStats(-1, "Current Memory Stats");
    // Taken last, so the first deltaTime leaves out the message pump and the output above.
    Run_Timing.lastStep = Timer_Now();
}

void Run_FrameWork() {
    // Ahead of the pause test, so audio is still ticked while the game is paused.
    Sound_Tick();
    if (Run_Paused) return;
    if (Run_DeviceResetWanted) {
        GR_D3D_Reset();
        Run_DeviceResetWanted = false;
    }
    GR_D3D_StartFrame();
    Run_Step();
    IO_DrawVirtualKeys();
    GR_D3D_EndFrame(Run_RoomRequest < 0 && Run_DrawEnabled);
    // Acted on only after the frame is closed, so rooms do not change in the middle of a frame.
    Run_ActOnRoomRequest();
}

bool Run_Unpaced() {
    // Read once and kept, so changing the environment later has no effect. Only the exact value 1
    // turns the wait off.
    static const bool unpaced = [] {
        const char* setting = std::getenv("HOLLIN_UNPACED");
        return setting && std::strcmp(setting, "1") == 0;
    }();
    return unpaced;
}

int32_t Run_Frame() {
    RunTiming& t = Run_Timing;
    int64_t now = Timer_Now();
    // If the clock went back, the difference below would be negative and stretch the wait.
    if (now < t.lastScheduledStart) t.lastScheduledStart = now;
    t.frameStart = now;
    int32_t speed = SPEED_WITHOUT_ROOM;
    if (Run_Room) {
        if (Run_Room->speed < 1) Run_Room->speed = 1;
        speed = Run_Room->speed;
    }
    // At speed 60 a frame has 16666 whole microseconds; if 4000 have passed, it waits 12666. The
    // speed was raised to at least 1 above, which keeps the division sound.
    double wait = static_cast<double>(MICROS_PER_SECOND) / speed - static_cast<double>(now - t.lastScheduledStart);
    int64_t micros = wait <= 0 || Run_Unpaced() ? 0
                     : wait >= MICROS_PER_SECOND ? MICROS_PER_SECOND
                                                 : static_cast<int64_t>(wait);
    Timer_Wait(micros);

    // The planned time, not the time after waking, becomes the next baseline, so oversleeping is
    // made up in the next frame. A late frame waits 0 and starts afresh from now, so no burst of
    // catch-up frames follows.
    int64_t scheduled = now + micros;
    if (scheduled < t.fpsSecondStart) t.fpsSecondStart = scheduled;
    // Compares whole seconds: going from 2999900 to 3000100 passes from 2 to 3 and publishes the
    // count. The present frame is then the first of the new second.
    if (scheduled / MICROS_PER_SECOND > t.fpsSecondStart / MICROS_PER_SECOND) {
        t.fps = t.frameCount;
        t.frameCount = 0;
        t.fpsSecondStart = scheduled;
    }
    t.frameCount++;
    t.lastScheduledStart = scheduled;

    Run_FrameWork();
    if (Run_RoomRequest == ROOM_REQUEST_END_GAME || Run_RoomRequest == ROOM_REQUEST_ABORT) return SPEED_WITHOUT_ROOM;
    Debug_Poll();
    if (!Run_Room) return SPEED_WITHOUT_ROOM;
    // The step may have changed the room or its speed, so the limit is applied again.
    if (Run_Room->speed < 1) Run_Room->speed = 1;
    return Run_Room->speed;
}

void Run_Pause() { Run_Paused = true; }

void Run_DebugStep() {
    if (!Run_Running || !Run_Paused) return;
    OS_ProcessMessages();
    Run_Step();
    if (Run_RoomRequest == ROOM_REQUEST_NONE && Run_DrawEnabled) {
        // Shows what the step drew, then opens a new frame for the next debug step, since
        // Run_FrameWork opens none while paused.
        GR_D3D_EndFrame(true);
        GR_D3D_StartFrame();
    }
    // Seeded before the request is acted on, so the restarted game begins with the same std::rand
    // sequence each time.
    if (Run_RoomRequest == ROOM_REQUEST_RESTART) std::srand(STARTUP_RANDOM_SEED);
    Run_ActOnRoomRequest();
    OS_ProcessMessages();
}

void Run_Stop() {
    Run_Running = false;
    Run_Paused = false;
    // In debug mode the game is not ended here, though the quit message is still posted.
    if (!Startup_Settings.debugMode) EndGame();
    OS_PostQuit();
}
