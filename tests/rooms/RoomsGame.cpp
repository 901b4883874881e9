/*
 * Gives the rooms fixture its event handlers, each of which writes what happened through the
 * replaceable RoomsLog pointer. The handlers are file-local and leave the file through the
 * name-to-function map at the end. The controller's step is the one that moves between rooms,
 * steered by a counter on the instance and a global restart mark. The stepper's handlers read
 * RoomsStepActions when they run, so a test has to fill it in before the frame it wants to affect.
 */
#include "tests/rooms/RoomsGame.h"

#include "Files/Base/Console_Class.h"
#include "Files/Code/HNL.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"

namespace {
void ToConsole(const std::string& line) { Console_Output->Output("%s\n", line.c_str()); }
}  // namespace

// This is a plain function pointer, so a test can put in a function or a captureless lambda, and
// must collect the lines in static storage. Log calls it without a null check.
void (*RoomsLog)(const std::string& line) = ToConsole;
bool RoomsFlowEnabled = true;
StepActions RoomsStepActions;

namespace hnl {
HNL_VAR(steps);
HNL_VAR(starts);
HNL_GLOBAL(restarts);
}  // namespace hnl

namespace {

using hnl::self;

std::string Here() { return Room_GetName(Run_RoomIndex); }
// Reads self from the current frame, so it has a meaning only while an event is running.
std::string Id() { return std::to_string(hnl::CurrentFrame().self->id); }
void Log(const std::string& line) { RoomsLog(line); }

HNL_EVENT(ctl_create) { Log("controller create " + Here() + " " + Id()); }
HNL_EVENT(ctl_placed_code) { Log("controller creation code " + Here()); }
HNL_EVENT(ctl_game_start) { Log("controller game start " + Here()); }
HNL_EVENT(ctl_game_end) { Log("controller game end " + Here()); }
HNL_EVENT(ctl_room_start) { Log("controller room start " + Here() + " steps " + self[hnl::steps].Get().ToText()); }
HNL_EVENT(ctl_room_end) { Log("controller room end " + Here()); }
// With restarts at 0, step 2 goes from RM_ONE to RM_TWO, step 4 to RM_THREE, step 6 back to
// RM_TWO, and step 8 restarts. This works only while the count carries on across room changes and
// begins again after the restart.
HNL_EVENT(ctl_step) {
    self[hnl::steps] += 1;
    int32_t steps = self[hnl::steps].Int();
    Log("controller step " + std::to_string(steps) + " " + Here());
    if (!RoomsFlowEnabled) return;
    if (hnl::global[hnl::restarts].Int() == 0) {
        if (steps == 2 || steps == 4) Room_GotoNext();
        if (steps == 6) Room_GotoPrevious();
        if (steps == 8) {
            // Set before the restart so that the next run takes the other branch and moves on
            // once, at step 2. If the global did not outlive the restart, the walk would repeat
            // without end.
            hnl::global[hnl::restarts] = 1;
            Game_Restart();
        }
    } else if (steps == 2) {
        Room_GotoNext();
    }
}

HNL_EVENT(mk_create) { Log("marker create " + Here() + " " + Id()); }
HNL_EVENT(mk_placed_code) { Log("marker creation code " + Here() + " " + Id()); }
HNL_EVENT(mk_room_start) {
    self[hnl::starts] += 1;
    Log("marker room start " + Here() + " " + Id() + " starts " + self[hnl::starts].Get().ToText());
}
HNL_EVENT(mk_room_end) { Log("marker room end " + Here() + " " + Id()); }

HNL_EVENT(rm_one_code) { Log("room creation code " + Here()); }
HNL_EVENT(rm_two_code) { Log("room creation code " + Here()); }

HNL_EVENT(st_begin) {
    Log("stepper begin step");
    CObjectInstance* me = hnl::CurrentFrame().self;
    // An instance already at the wanted depth is not queued. Otherwise the field is written at
    // once and the instance is noted in Pending_DepthChanges; the handler itself does not reorder
    // the active list.
    if (me->depth != RoomsStepActions.depthInBegin) {
        me->depth = RoomsStepActions.depthInBegin;
        Pending_DepthChanges.AddUnique(me);
    }
    if (RoomsStepActions.requestInBegin) Room_Goto(RM_TWO);
}
HNL_EVENT(st_step) {
    // The order of the active list as this stage sees it.
    std::string order;
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) order += " " + std::string(Object_GetName(i->objectIndex));
    Log("stepper step, list:" + order);
    // Object 0 is a real object, so -1 stands for creating nothing. The list was logged before
    // this, so that line does not show the new instance.
    if (RoomsStepActions.createInStep >= 0) Instance_Create(RoomsStepActions.createInStep, 0, 0);
}
HNL_EVENT(st_end) { Log("stepper end step"); }
HNL_EVENT(sp_step) { Log("spawned step " + Id()); }
HNL_EVENT(sp_end) { Log("spawned end step " + Id()); }

}  // namespace

const RoomsFunctionMap& RoomsGameFunctions() {
    // Built on the first call, so a static initialiser in another source file can ask for it
    // before main without depending on initialisation order. The returned reference stays good for
    // later calls.
    static const RoomsFunctionMap functions = {
        {"ctl_create", ctl_create},       {"ctl_placed_code", ctl_placed_code}, {"ctl_game_start", ctl_game_start},
        {"ctl_game_end", ctl_game_end},   {"ctl_room_start", ctl_room_start},   {"ctl_room_end", ctl_room_end},
        {"ctl_step", ctl_step},           {"mk_create", mk_create},             {"mk_placed_code", mk_placed_code},
        {"mk_room_start", mk_room_start}, {"mk_room_end", mk_room_end},         {"rm_one_code", rm_one_code},
        {"rm_two_code", rm_two_code},     {"st_begin", st_begin},               {"st_step", st_step},
        {"st_end", st_end},               {"sp_step", sp_step},                 {"sp_end", sp_end},
    };
    return functions;
}
