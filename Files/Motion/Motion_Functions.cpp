/*
 * Turns script calls into engine commands for movement, planning, collision, instances,
 * activation, rooms and saved games. A handler converts its argument array and calls one command,
 * with self or other where the command needs them; an answer goes back through Result_Real, often
 * by way of Truth or Id. Handlers turn away a short argument list before reading it, and where no
 * -1 was written beforehand the result slot then stays as it came. One table ties script names to
 * handlers and is walked once per registration call. The functions after it do their work on the
 * running room's active list, or save the screen as a picture.
 */
#include "Files/Motion/Motion_Functions.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Pixels_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Device.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_Transition.h"
#include "Files/Motion/Motion_Activation.h"
#include "Files/Motion/Motion_Commands.h"
#include "Files/Motion/Motion_Planning.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_GameLoad.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Timer.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"

namespace {

using Args = ScriptValue*;
using Self = CObjectInstance*;

// Reads the real member directly, without asking what kind of value the argument is or whether it
// exists. The caller must therefore have tested argc, and must turn strings away itself where that
// matters, as F_InstanceCreate does.
float F(const ScriptValue* args, int i) { return GR_Float(args[i].real); }
// A flag read through a 32-bit float, as instance_change and its sisters read it.
bool FlagViaFloat(const ScriptValue* args, int i) { return F(args, i) >= 0.5f; }
// A precise flag counts only when it is exactly 1.
bool Precise(const ScriptValue* args, int i) { return args[i].real == 1.0; }

// A null instance becomes MOTION_NOONE, so a search that finds nothing still gives the script a
// number to compare.
void Id(ScriptValue* result, const CObjectInstance* instance) {
    Result_Real(result, instance ? instance->id : MOTION_NOONE);
}
void Truth(ScriptValue* result, bool value) { Result_Real(result, value ? 1 : 0); }

// -1 and -2 name self's and other's ids where a table says so.
int32_t SelfOrOther(int32_t target, Self self, Self other) {
    // When the instance asked for is missing the target becomes MOTION_NOONE, so a raw -1 or -2
    // never leaves this function. Other values, such as -3, pass through unchanged.
    if (target == -1) return self ? self->id : MOTION_NOONE;
    if (target == -2) return other ? other->id : MOTION_NOONE;
    return target;
}

// Only tests and reports; the caller converts the argument again for its own use. Callers put it
// last in their || chain, so the report appears only when the argument count, and self where it is
// needed, have already passed.
bool PathArgument(int32_t path) {
    if (Path_Exists(path)) return true;
    Error_ShowReport("Trying to assign to a non-existing path.", false);
    return false;
}

// ---- Movement and placement -------------------------------------------------------

void F_MoveRandom(Args, Self self, Self, int argc, Args args) {
    // The shape most handlers share: argc is tested before args is touched, and self before a
    // command that acts on it. Both failures return quietly.
    if (argc < 2 || !self) return;
    Instance_MoveRandom(self, Arg_Round(args, 0), Arg_Round(args, 1));
}
void F_PlaceFree(Args result, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Truth(result, Instance_PlaceFree(self, F(args, 0), F(args, 1)));
}
void F_PlaceEmpty(Args result, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Truth(result, Instance_PlaceEmpty(self, F(args, 0), F(args, 1)));
}
// The target is resolved before the command sees it: with other's id at 100005, a target of -2
// asks about instance 100005.
void F_PlaceMeeting(Args result, Self self, Self other, int argc, Args args) {
    if (argc < 3 || !self) return;
    int32_t target = SelfOrOther(Arg_Round(args, 2), self, other);
    Truth(result, Instance_PlaceMeeting(self, target, F(args, 0), F(args, 1)));
}
// The two arguments go through Arg_Real instead of F, so they are not narrowed to float on the
// way. F_MoveSnap reads its pair the same way, which keeps the test and the move working from
// equal numbers.
void F_PlaceSnapped(Args result, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Truth(result, Instance_PlaceSnapped(self, Arg_Real(args, 0), Arg_Real(args, 1)));
}
void F_MoveSnap(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_MoveSnap(self, Arg_Real(args, 0), Arg_Real(args, 1));
}
void F_MoveTowardsPoint(Args, Self self, Self, int argc, Args args) {
    if (argc < 3 || !self) return;
    Instance_MoveTowardsPoint(self, F(args, 0), F(args, 1), F(args, 2));
}
// The script gives one argument and the instance's present place picks the command: if it is free
// where it stands it moves until contact, otherwise it moves out of what it overlaps. The fixed
// 1000 fills the slot where move_contact_solid and move_outside_solid pass their second argument.
void F_MoveContact(Args, Self self, Self, int argc, Args args) {
    if (argc < 1 || !self) return;
    if (Instance_PlaceFree(self, self->x, self->y)) {
        Instance_MoveContact(self, F(args, 0), 1000, false);
    } else {
        Instance_MoveOutside(self, F(args, 0), 1000, false);
    }
}
// The last flag is all that separates the _solid and _all handlers: false here, true in
// F_MoveContactAll. The outside and bounce pairs follow the same rule, so a change to one of a
// pair usually belongs in the other.
void F_MoveContactSolid(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_MoveContact(self, F(args, 0), F(args, 1), false);
}
void F_MoveContactAll(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_MoveContact(self, F(args, 0), F(args, 1), true);
}
void F_MoveOutsideSolid(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_MoveOutside(self, F(args, 0), F(args, 1), false);
}
void F_MoveOutsideAll(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_MoveOutside(self, F(args, 0), F(args, 1), true);
}
void F_MoveBounceSolid(Args, Self self, Self, int argc, Args args) {
    if (argc < 1 || !self) return;
    Instance_Bounce(self, Arg_Flag(args, 0), false);
}
void F_MoveBounceAll(Args, Self self, Self, int argc, Args args) {
    if (argc < 1 || !self) return;
    Instance_Bounce(self, Arg_Flag(args, 0), true);
}
void F_MoveWrap(Args, Self self, Self, int argc, Args args) {
    if (argc < 3 || !self) return;
    Instance_MoveWrap(self, Arg_Flag(args, 0), Arg_Flag(args, 1), F(args, 2));
}
void F_MotionSet(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_MotionSet(self, F(args, 0), F(args, 1));
}
void F_MotionAdd(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_AddMotion(self, F(args, 0), F(args, 1));
}
void F_DistanceToPoint(Args result, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Result_Real(result, Instance_DistanceToPoint(self, F(args, 0), F(args, 1)));
}
void F_DistanceToObject(Args result, Self self, Self other, int argc, Args args) {
    if (argc < 1 || !self) return;
    Result_Real(result, Instance_DistanceToObject(self, other, Arg_Trunc(args, 0)));
}
void F_PathStart(Args, Self self, Self, int argc, Args args) {
    if (argc < 4 || !self) return;
    // The script's order is not the command's order: the fourth argument is passed negated and the
    // third goes last. Path 5 with 4, 1 and a false flag becomes the call (self, 5, 4, 1, 0, true,
    // 1).
    Instance_PathStart(self, Arg_Round(args, 0), F(args, 1), 1, 0, !Arg_Flag(args, 3), Arg_Round(args, 2));
}
void F_PathEnd(Args, Self self, Self, int, Args) {
    if (!self) return;
    // Ending a path uses the same command as starting one, with -1 in place of a path index, so
    // both share one route into the instance's path state.
    Instance_PathStart(self, -1, 0, 1, 0, true, 0);
}

// ---- Motion planning --------------------------------------------------------------

void F_MpLinearStep(Args result, Self self, Self, int argc, Args args) {
    if (argc < 4 || !self) return;
    // The plain form fixes the target at -3 and lets the script choose the last flag. The _object
    // form takes the target from the script and fixes the flag at true. The potential step and
    // both path planners are split the same way.
    Truth(result, Motion_LinearStep(self, F(args, 0), F(args, 1), F(args, 2), -3, Arg_Flag(args, 3)));
}
void F_MpLinearStepObject(Args result, Self self, Self, int argc, Args args) {
    if (argc < 4 || !self) return;
    Truth(result, Motion_LinearStep(self, F(args, 0), F(args, 1), F(args, 2), Arg_Round(args, 3), true));
}
void F_MpPotentialStep(Args result, Self self, Self, int argc, Args args) {
    if (argc < 4 || !self) return;
    Truth(result, Motion_PotentialStep(self, F(args, 0), F(args, 1), F(args, 2), -3, Arg_Flag(args, 3)));
}
void F_MpPotentialStepObject(Args result, Self self, Self, int argc, Args args) {
    if (argc < 4 || !self) return;
    Truth(result, Motion_PotentialStep(self, F(args, 0), F(args, 1), F(args, 2), Arg_Round(args, 3), true));
}
// Takes neither self nor other, so it also works when called with no instance.
void F_MpPotentialSettings(Args, Self, Self, int argc, Args args) {
    if (argc < 4) return;
    Motion_PotentialSettings(F(args, 0), F(args, 1), F(args, 2), Arg_Flag(args, 3));
}
void F_MpLinearPath(Args result, Self self, Self, int argc, Args args) {
    // Arguments are read only after argc has passed, and || stops at the first failure. A missing
    // path therefore returns before the planner runs and leaves the result slot alone.
    if (argc < 5 || !self || !PathArgument(Arg_Round(args, 0))) return;
    Truth(result, Motion_LinearPath(self, Arg_Round(args, 0), F(args, 1), F(args, 2), F(args, 3), -3,
                                    Arg_Flag(args, 4)));
}
void F_MpLinearPathObject(Args result, Self self, Self, int argc, Args args) {
    if (argc < 5 || !self || !PathArgument(Arg_Round(args, 0))) return;
    Truth(result, Motion_LinearPath(self, Arg_Round(args, 0), F(args, 1), F(args, 2), F(args, 3),
                                    Arg_Round(args, 4), true));
}
// Takes one number more than F_MpLinearPath, so at least six arguments are needed and the closing
// flag sits at index 5, not 4. F_MpPotentialPathObject has its target at that same index.
void F_MpPotentialPath(Args result, Self self, Self, int argc, Args args) {
    if (argc < 6 || !self || !PathArgument(Arg_Round(args, 0))) return;
    Truth(result, Motion_PotentialPath(self, Arg_Round(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), -3,
                                       Arg_Flag(args, 5)));
}
void F_MpPotentialPathObject(Args result, Self self, Self, int argc, Args args) {
    if (argc < 6 || !self || !PathArgument(Arg_Round(args, 0))) return;
    Truth(result, Motion_PotentialPath(self, Arg_Round(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                       Arg_Round(args, 5), true));
}
// The answer is the grid's slot in the grid table, or -1 for a cell size of zero or less, a
// negative count or more than 16777216 cells: 4096 by 4096 is accepted, 4097 by 4096 is not. Slots
// are reused: with grids 0 and 1 alive, destroying 0 makes the next grid 0 again, so a script's
// old index may then name a new grid.
void F_MpGridCreate(Args result, Self, Self, int argc, Args args) {
    if (argc < 6) return;
    Result_Real(result, MotionGrid_Create(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2),
                                          Arg_Round(args, 3), Arg_Round(args, 4), Arg_Round(args, 5)));
}
// An index out of range, or one already destroyed, is ignored, because MotionGrid_Get answers null
// for it. The other grid handlers lean on the same lookup and make no check of their own.
void F_MpGridDestroy(Args, Self, Self, int argc, Args args) {
    if (argc >= 1) MotionGrid_Destroy(Arg_Round(args, 0));
}
void F_MpGridClearAll(Args, Self, Self, int argc, Args args) {
    if (argc >= 1) MotionGrid_ClearAll(Arg_Round(args, 0));
}
void F_MpGridDraw(Args, Self, Self, int argc, Args args) {
    if (argc >= 1) MotionGrid_Draw(Arg_Round(args, 0));
}
// Takes a column and a row, not pixels. A cell outside the grid is skipped without a report.
void F_MpGridClearCell(Args, Self, Self, int argc, Args args) {
    if (argc >= 3) MotionGrid_ClearCell(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2));
}
void F_MpGridAddCell(Args, Self, Self, int argc, Args args) {
    if (argc >= 3) MotionGrid_AddCell(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2));
}
// Takes pixel corners in either order. Both end cells are included and the range is clipped to the
// grid: with left 0 and cells 32 wide, x from 70 to 10 clears columns 0 to 2.
void F_MpGridClearRectangle(Args, Self, Self, int argc, Args args) {
    if (argc < 5) return;
    MotionGrid_ClearRectangle(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2), Arg_Round(args, 3),
                              Arg_Round(args, 4));
}
void F_MpGridAddRectangle(Args, Self, Self, int argc, Args args) {
    if (argc < 5) return;
    MotionGrid_AddRectangle(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2), Arg_Round(args, 3),
                            Arg_Round(args, 4));
}
// Marks cells as forbidden and never frees one, so after an instance has moved its old cells stay
// blocked until they are cleared. With precise set, a cell inside the bounding box is marked only
// if the instance really overlaps it; otherwise the whole box is marked.
void F_MpGridAddInstances(Args, Self self, Self other, int argc, Args args) {
    if (argc < 3) return;
    int32_t target = Arg_Round(args, 1);
    bool precise = Arg_Flag(args, 2);
    // Self and other are used directly as pointers, without a search; if the one named is missing,
    // nothing is marked.
    if (target == -1 || target == -2) {
        CObjectInstance* instance = target == -1 ? self : other;
        if (instance) MotionGrid_AddInstance(Arg_Round(args, 0), instance, precise);
        return;
    }
    int32_t grid = Arg_Trunc(args, 0);
    // The callback does its work as a side effect and answers false for each instance it is given,
    // so it never claims one as the match.
    Target_Find(target, [&](CObjectInstance* instance) {
        MotionGrid_AddInstance(grid, instance, precise);
        return false;
    });
}
// Answers 0 if the grid is unknown, if start or goal lies outside it or on a forbidden cell, or if
// no route exists; the path then keeps its old points. On success its points are replaced: the
// exact start, the centres of the cells between, and the exact goal. Start and goal in one cell
// give just two points.
void F_MpGridPath(Args result, Self, Self, int argc, Args args) {
    if (argc < 7 || !PathArgument(Arg_Round(args, 1))) return;
    Truth(result, MotionGrid_Path(Arg_Round(args, 0), Path_Get(Arg_Round(args, 1)), Arg_Round(args, 2),
                                  Arg_Round(args, 3), Arg_Round(args, 4), Arg_Round(args, 5), Arg_Flag(args, 6)));
}

// ---- Collision and instance queries --------------------------------------------------

void F_CollisionPoint(Args result, Self self, Self, int argc, Args args) {
    if (argc < 5) return;
    // The next to last argument must be exactly 1 to count, while the last goes through Arg_Flag.
    // The other collision handlers read their closing pair the same way.
    Id(result, Collision_PointFind(self, F(args, 0), F(args, 1), Arg_Round(args, 2), Precise(args, 3),
                                   Arg_Flag(args, 4)));
}
void F_CollisionRectangle(Args result, Self self, Self, int argc, Args args) {
    if (argc < 7) return;
    Id(result, Collision_RectangleFind(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Arg_Round(args, 4),
                                       Precise(args, 5), Arg_Flag(args, 6)));
}
void F_CollisionCircle(Args result, Self self, Self, int argc, Args args) {
    if (argc < 6) return;
    // A circle is searched as the ellipse in its bounding box: centre 100, 50 with radius 10
    // becomes 90, 40 to 110, 60. Equal half axes keep it round.
    float x = F(args, 0), y = F(args, 1), r = F(args, 2);
    Id(result, Collision_EllipseFind(self, x - r, y - r, x + r, y + r, Arg_Round(args, 3), Precise(args, 4),
                                     Arg_Flag(args, 5)));
}
void F_CollisionEllipse(Args result, Self self, Self, int argc, Args args) {
    if (argc < 7) return;
    Id(result, Collision_EllipseFind(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Arg_Round(args, 4),
                                     Precise(args, 5), Arg_Flag(args, 6)));
}
void F_CollisionLine(Args result, Self self, Self, int argc, Args args) {
    if (argc < 7) return;
    Id(result, Collision_LineFind(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Arg_Round(args, 4),
                                  Precise(args, 5), Arg_Flag(args, 6)));
}
void F_InstanceFind(Args result, Self, Self, int argc, Args args) {
    if (argc < 2) return;
    Id(result, Instance_Find(Arg_Trunc(args, 0), Arg_Trunc(args, 1)));
}
void F_InstanceExists(Args result, Self self, Self other, int argc, Args args) {
    if (argc < 1) return;
    Truth(result, Instance_Exists(self, other, Arg_Trunc(args, 0)));
}
void F_InstanceNumber(Args result, Self self, Self other, int argc, Args args) {
    if (argc < 1) return;
    // The command's number is passed on as it is. Sending it through Truth would flatten each
    // count to 0 or 1.
    Result_Real(result, Instance_ExistsSimple(self, other, Arg_Round(args, 0)));
}
void F_InstancePosition(Args result, Self, Self, int argc, Args args) {
    if (argc < 3) return;
    Id(result, Instance_Position(F(args, 0), F(args, 1), Arg_Trunc(args, 2)));
}
void F_InstanceNearest(Args result, Self, Self, int argc, Args args) {
    if (argc < 3) return;
    Id(result, Instance_Nearest(F(args, 0), F(args, 1), Arg_Trunc(args, 2)));
}
void F_InstanceFurthest(Args result, Self, Self, int argc, Args args) {
    if (argc < 3) return;
    Id(result, Instance_Furthest(F(args, 0), F(args, 1), Arg_Trunc(args, 2)));
}
void F_InstancePlace(Args result, Self self, Self, int argc, Args args) {
    if (argc < 3 || !self) return;
    Id(result, Instance_PlaceFind(self, F(args, 0), F(args, 1), Arg_Trunc(args, 2)));
}
void F_PositionEmpty(Args result, Self, Self, int argc, Args args) {
    if (argc < 2) return;
    // Emptiness is the absence of a find: the same search as position_meeting, with the target
    // fixed at -3 and the comparison turned round.
    Truth(result, Instance_Position(F(args, 0), F(args, 1), -3) == nullptr);
}
void F_PositionMeeting(Args result, Self self, Self other, int argc, Args args) {
    if (argc < 3) return;
    int32_t target = SelfOrOther(Arg_Trunc(args, 2), self, other);
    Truth(result, Instance_Position(F(args, 0), F(args, 1), target) != nullptr);
}

// ---- Instances --------------------------------------------------------------------------

void F_InstanceCreate(Args result, Self, Self, int argc, Args args) {
    // Written before the checks, so that too few arguments or a string argument answer -1 instead
    // of leaving the slot untouched.
    Result_Real(result, -1);
    if (argc < 3) return;
    // Has to come before F reads the arguments, since F takes the real member whatever the value's
    // kind is.
    if (Arg_IsString(args, 0) || Arg_IsString(args, 1) || Arg_IsString(args, 2)) {
        Error_ShowReport("instance_create( ) error: Illegal type", false);
        return;
    }
    Result_Real(result, Instance_CreateAt(F(args, 0), F(args, 1), Arg_Trunc(args, 2)));
}
void F_InstanceCopy(Args result, Self self, Self, int argc, Args args) {
    if (argc < 1 || !self) return;
    Result_Real(result, Instance_Copy(self, Arg_Flag(args, 0)));
}
void F_InstanceChange(Args, Self self, Self, int argc, Args args) {
    if (argc < 2 || !self) return;
    Instance_ChangeObject(self, Arg_Trunc(args, 0), FlagViaFloat(args, 1));
}
void F_InstanceDestroy(Args, Self self, Self, int, Args) { Instance_Destroy(self); }
void F_InstanceSprite(Args, Self self, Self, int argc, Args args) {
    if (argc < 1 || !self) return;
    Instance_SetSpriteChecked(self, Arg_Trunc(args, 0));
}
void F_PositionDestroy(Args, Self, Self, int argc, Args args) {
    if (argc >= 2) Instance_PositionDestroy(F(args, 0), F(args, 1));
}
void F_PositionChange(Args, Self, Self, int argc, Args args) {
    if (argc < 4) return;
    Instance_PositionChange(F(args, 0), F(args, 1), Arg_Trunc(args, 2), FlagViaFloat(args, 3));
}

// ---- Activation ---------------------------------------------------------------------------

void F_DeactivateAll(Args, Self self, Self, int argc, Args args) {
    if (argc >= 1) Activation_DeactivateAll(self, Arg_Flag(args, 0));
}
void F_DeactivateObject(Args, Self self, Self other, int argc, Args args) {
    if (argc >= 1) Activation_DeactivateObject(self, other, Arg_Round(args, 0));
}
void F_DeactivateRegion(Args, Self self, Self, int argc, Args args) {
    if (argc < 6) return;
    Activation_DeactivateRegion(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Arg_Flag(args, 4),
                                FlagViaFloat(args, 5));
}
void F_ActivateAll(Args, Self, Self, int, Args) { Activation_ActivateAll(); }
void F_ActivateObject(Args, Self self, Self other, int argc, Args args) {
    if (argc >= 1) Activation_ActivateObject(self, other, Arg_Round(args, 0));
}
// Takes one argument fewer than instance_deactivate_region: self is not handed on and there is no
// sixth flag.
void F_ActivateRegion(Args, Self, Self, int argc, Args args) {
    if (argc < 5) return;
    Activation_ActivateRegion(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Arg_Flag(args, 4));
}

// ---- Rooms and the game ---------------------------------------------------------------------

void F_RoomGoto(Args, Self, Self, int argc, Args args) {
    if (argc >= 1) Room_Goto(Arg_Round(args, 0));
}
void F_RoomGotoPrevious(Args, Self, Self, int, Args) { Room_GotoPrevious(); }
void F_RoomGotoNext(Args, Self, Self, int, Args) { Room_GotoNext(); }
// Only answers and does not change the room. With the rooms ordered 3, 1, 7, asking for 1 gives 3,
// while asking for 3, the first, or for a room that does not exist gives -1. F_RoomNext mirrors
// this at the last room.
void F_RoomPrevious(Args result, Self, Self, int argc, Args args) {
    if (argc < 1) return;
    int32_t room = Arg_Round(args, 0);
    Result_Real(result, !Room_Exists(room) || room == Room_First() ? -1 : Room_Previous(room));
}
void F_RoomNext(Args result, Self, Self, int argc, Args args) {
    if (argc < 1) return;
    int32_t room = Arg_Round(args, 0);
    Result_Real(result, !Room_Exists(room) || room == Room_Last() ? -1 : Room_Next(room));
}
void F_RoomRestart(Args, Self, Self, int, Args) { Room_Restart(); }
void F_GameEnd(Args, Self, Self, int, Args) { Game_End(); }
void F_GameRestart(Args, Self, Self, int, Args) { Game_Restart(); }
void F_GameLoad(Args result, Self, Self, int argc, Args args) {
    Result_Real(result, -1);
    // The count must be exactly 1, and it is tested first so that args[0] is read only when
    // present. A wrong kind of argument is passed over without a report from here.
    if (argc == 1 && Arg_IsString(args, 0)) (void)GameLoad_QueueFile(Arg_Text(args, 0));  // it warns itself
}
void F_GameSave(Args result, Self, Self, int argc, Args args) {
    Result_Real(result, -1);
    if (argc == 1 && Arg_IsString(args, 0)) (void)GameSave_ToFile(Arg_Text(args, 0));  // -1, saved or not
}
void F_GameSaveBuffer(Args result, Self, Self, int argc, Args args) {
    Result_Real(result, -1);
    // The buffer forms want a number where the file forms want a string; a string here does
    // nothing and still answers -1.
    if (argc == 1 && Value_IsReal(&args[0])) (void)GameSave_ToBuffer(Arg_Round(args, 0));  // -1 as well
}
void F_GameLoadBuffer(Args result, Self, Self, int argc, Args args) {
    Result_Real(result, -1);
    if (argc == 1 && Value_IsReal(&args[0])) (void)GameLoad_QueueBuffer(Arg_Round(args, 0));  // -1, queued or not
}
void F_TransitionDefine(Args result, Self, Self, int argc, Args args) {
    if (argc < 2) return;
    Truth(result, Transition_Define(Arg_Round(args, 0), Arg_Text(args, 1)));
}
void F_TransitionExists(Args result, Self, Self, int argc, Args args) {
    if (argc < 1) return;
    Truth(result, TransFunctionExists(Arg_Round(args, 0)));
}
void F_Sleep(Args, Self, Self, int argc, Args args) {
    if (argc < 1) return;
    // Milliseconds become whole microseconds: 1.5 gives 1500, while 0.0004 rounds to 0 and does
    // not wait at all. The negated comparison below also turns away NaN, which a plain micros <= 0
    // would let through.
    double micros = std::nearbyint(Arg_Real(args, 0) * 1000);
    // The wait is capped by the timer; anything beyond that range waits the longest.
    if (!(micros > 0)) return;
    // Converting a double beyond the int64_t range is undefined, so the limit sits a little under
    // INT64_MAX, about 9.22e18. Infinity is caught here as well.
    Timer_Wait(micros >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(micros));
}

struct Registration {
    const char* name;
    BuiltinFunction function;
    // The count given to the function table. It agrees with the argc test in the handler, such as
    // 3 for place_meeting and argc < 3, so change the two together.
    int32_t arguments;
};

// Registration runs from top to bottom, so the position of an entry is its place in the order; add
// or move entries with that in mind.
const Registration kMotionBuiltins[] = {
    {"move_random", F_MoveRandom, 2},
    {"place_free", F_PlaceFree, 2},
    {"place_empty", F_PlaceEmpty, 2},
    {"place_meeting", F_PlaceMeeting, 3},
    {"place_snapped", F_PlaceSnapped, 2},
    {"move_snap", F_MoveSnap, 2},
    {"move_towards_point", F_MoveTowardsPoint, 3},
    {"move_contact", F_MoveContact, 1},
    {"move_contact_solid", F_MoveContactSolid, 2},
    {"move_contact_all", F_MoveContactAll, 2},
    {"move_outside_solid", F_MoveOutsideSolid, 2},
    {"move_outside_all", F_MoveOutsideAll, 2},
    {"move_bounce", F_MoveBounceSolid, 1},
    {"move_bounce_solid", F_MoveBounceSolid, 1},
    {"move_bounce_all", F_MoveBounceAll, 1},
    {"move_wrap", F_MoveWrap, 3},
    {"motion_set", F_MotionSet, 2},
    {"motion_add", F_MotionAdd, 2},
    {"distance_to_point", F_DistanceToPoint, 2},
    {"distance_to_object", F_DistanceToObject, 1},
    {"path_start", F_PathStart, 4},
    {"path_end", F_PathEnd, 0},
    {"mp_linear_step", F_MpLinearStep, 4},
    {"mp_linear_path", F_MpLinearPath, 5},
    {"mp_linear_step_object", F_MpLinearStepObject, 4},
    {"mp_linear_path_object", F_MpLinearPathObject, 5},
    {"mp_potential_settings", F_MpPotentialSettings, 4},
    {"mp_potential_step", F_MpPotentialStep, 4},
    {"mp_potential_path", F_MpPotentialPath, 6},
    {"mp_potential_step_object", F_MpPotentialStepObject, 4},
    {"mp_potential_path_object", F_MpPotentialPathObject, 6},
    {"mp_grid_create", F_MpGridCreate, 6},
    {"mp_grid_destroy", F_MpGridDestroy, 1},
    {"mp_grid_clear_all", F_MpGridClearAll, 1},
    {"mp_grid_clear_cell", F_MpGridClearCell, 3},
    {"mp_grid_clear_rectangle", F_MpGridClearRectangle, 5},
    {"mp_grid_add_cell", F_MpGridAddCell, 3},
    {"mp_grid_add_rectangle", F_MpGridAddRectangle, 5},
    {"mp_grid_add_instances", F_MpGridAddInstances, 3},
    {"mp_grid_path", F_MpGridPath, 7},
    {"mp_grid_draw", F_MpGridDraw, 1},
    {"collision_point", F_CollisionPoint, 5},
    {"collision_rectangle", F_CollisionRectangle, 7},
    {"collision_circle", F_CollisionCircle, 6},
    {"collision_ellipse", F_CollisionEllipse, 7},
    {"collision_line", F_CollisionLine, 7},
    {"instance_find", F_InstanceFind, 2},
    {"instance_exists", F_InstanceExists, 1},
    {"instance_number", F_InstanceNumber, 1},
    {"instance_position", F_InstancePosition, 3},
    {"instance_nearest", F_InstanceNearest, 3},
    {"instance_furthest", F_InstanceFurthest, 3},
    {"instance_place", F_InstancePlace, 3},
    {"instance_create", F_InstanceCreate, 3},
    {"instance_copy", F_InstanceCopy, 1},
    {"instance_change", F_InstanceChange, 2},
    {"instance_destroy", F_InstanceDestroy, 0},
    {"instance_sprite", F_InstanceSprite, 1},
    {"position_empty", F_PositionEmpty, 2},
    {"position_meeting", F_PositionMeeting, 3},
    {"position_destroy", F_PositionDestroy, 2},
    {"position_change", F_PositionChange, 4},
    {"instance_deactivate_all", F_DeactivateAll, 1},
    {"instance_deactivate_object", F_DeactivateObject, 1},
    {"instance_deactivate_region", F_DeactivateRegion, 6},
    {"instance_activate_all", F_ActivateAll, 0},
    {"instance_activate_object", F_ActivateObject, 1},
    {"instance_activate_region", F_ActivateRegion, 5},
    {"room_goto", F_RoomGoto, 1},
    {"room_goto_previous", F_RoomGotoPrevious, 0},
    {"room_goto_next", F_RoomGotoNext, 0},
    {"room_previous", F_RoomPrevious, 1},
    {"room_next", F_RoomNext, 1},
    {"room_restart", F_RoomRestart, 0},
    {"game_end", F_GameEnd, 0},
    {"game_restart", F_GameRestart, 0},
    {"game_load", F_GameLoad, 1},
    {"game_save", F_GameSave, 1},
    {"game_save_buffer", F_GameSaveBuffer, 1},
    {"game_load_buffer", F_GameLoadBuffer, 1},
    {"transition_define", F_TransitionDefine, 2},
    {"transition_exists", F_TransitionExists, 1},
    {"sleep", F_Sleep, 1},
};

}  // namespace

void Motion_RegisterBuiltins() {
    for (const Registration& entry : kMotionBuiltins) BuiltinFunction_Add(entry.name, entry.function, entry.arguments);
}

// ---- Commands of the instance built-ins ---------------------------------------------------------

int32_t Instance_Copy(CObjectInstance* self, bool perform_events) {
    if (!Run_Room || !self) return -1;
    CObjectInstance* copy = CRoom_CreateInstance(Run_Room, self->x, self->y, self->objectIndex);
    // Kept because the copy below overwrites the new instance's id with self's. If self is 100001
    // and the new one 100007, the copy would otherwise also call itself 100001.
    int32_t id = copy->id;
    Instance_CopyFrom(copy, self, true);
    copy->id = id;
    if (perform_events) {
        // Runs after the id is restored, so the Create event sees the copy under its own id. The
        // copy serves as both self and other.
        PerformEvent_Instance(copy, copy, EVENT_CREATE, 0);
        // Set only once the event has run; without events the flag stays as Instance_CopyFrom left
        // it.
        copy->created = true;
    }
    return id;
}

void Instance_PositionDestroy(float x, float y) {
    if (!Run_Room) return;
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        // Fetched before the event, because a Destroy event runs script code and the walk should
        // not depend on this instance's link afterwards.
        CObjectInstance* next = instance->next;
        if (instance->IsLive() && !instance->destroyDone && Instance_CollisionPoint(instance, x, y, true)) {
            // Set before the event, not after: a Destroy event that calls position_destroy on the
            // same spot would otherwise pick this instance again and recurse without end.
            instance->destroyDone = true;
            PerformEvent_Instance(instance, instance, EVENT_DESTROY, 0);
            // The instance is only marked here; it is neither unlinked nor freed during the walk.
            instance->deleted = true;
        }
        instance = next;
    }
}

void Instance_PositionChange(float x, float y, int32_t object_index, bool perform_events) {
    // Checked before the room, so a bad index is reported once per call, even with no room running
    // or no instance at the point.
    if (!Object_Exists(object_index)) {
        Error_ShowReport(Message_WithNumber("Asking to change into non-existing object: ", object_index), false);
        return;
    }
    if (!Run_Room) return;
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        // Taken before the change, which may run events and alter the instance while the list is
        // being walked.
        CObjectInstance* next = instance->next;
        if (instance->IsLive() && Instance_CollisionPoint(instance, x, y, true)) {
            Instance_ChangeObject(instance, object_index, perform_events);
        }
        instance = next;
    }
}

void Instance_DestroyDirect(CObjectInstance* instance) { Instance_Destroy(instance); }

void Instance_ChangeObjectDirect(CObjectInstance* instance, int32_t object_index, bool perform_events) {
    Instance_ChangeObject(instance, object_index, perform_events);
}

void Screen_SaveImage(const char* name) {
    if (!name || !*name) {
        Error_ShowReport("Trying to save screen to empty image file name.", false);
        return;
    }
    // The size asked for. The read-back receives both variables by address too and overwrites
    // them, so the steps after it must use them as they then stand: an 800 by 600 window over a
    // 640 by 480 target is saved as 640 by 480.
    int32_t width = Window_GetClientWidth(), height = Window_GetClientHeight();
    // The read-back stops at the screen target's edge: the picture is the
    // size the read gave.
    uint8_t* pixels = GR_ReadScreenPixels(width, height, 0, 0, width, height, &width, &height);
    // A failed read ends the command quietly: no file is written and there is nothing to free.
    if (!pixels) return;
    // Works in place and must come before the save, which would otherwise write red and blue
    // exchanged.
    Pixels_SwapRedBlue(pixels, width, height);
    Image_SavePNG(name, pixels, width, height);
    // The pixel buffer belongs to this function once the read returns it, and it must go back
    // through Memory_Free, not delete.
    Memory_Free(pixels);
}
