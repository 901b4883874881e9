// The motion actions: moving in a direction pattern, speeds, gravity and
// friction, moving to points, at random, snapping and wrapping, contact and
// bouncing, paths and single planning steps.
#include <cmath>
#include <cstring>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Random_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Motion/Motion_Commands.h"
#include "Files/Motion/Motion_Planning.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Main.h"

namespace {

// The directions of the pattern's nine places, read like a numeric keypad
// from the bottom row up; place 4 stops the instance.
constexpr int32_t PATTERN_STOP = 4;
constexpr float PATTERN_DIRECTIONS[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};

// Adds current to the value in double and narrows the sum with GR_Float, but only while
// Action_Relative is set: with current 3 and value 2 the value becomes 5, otherwise it stays 2.
bool Relative(float* value, float current) {
    if (Action_Relative) *value = GR_Float(static_cast<double>(current) + *value);
    return Action_Relative;
}

}  // namespace

void Action_Move(CObjectInstance* self, const char* pattern, float speed) {
    if (!self) return;
    // The draw below indexes the pattern with places 0 to 8, so any other length is refused before
    // a character is read.
    if (std::strlen(pattern) != 9) {
        Error_ShowReport("Wrong argument to action_move().", false);
        return;
    }
    // A pattern without a '1' must leave here: the loop below only ends on a marked place and
    // would spin forever. The speed is left as it was too.
    if (!std::strchr(pattern, '1')) return;
    Relative(&speed, self->speed);
    Instance_SetSpeed(self, speed);
    int32_t place;
    // Draws again until a marked place comes up, so "100000001" ends with direction 225 or 45 and
    // no other.
    do {
        place = Random_Int(9);
    } while (pattern[place] != '1');
    // The table holds 0 for place 4 as well as for place 5, so stopping cannot be told from moving
    // at direction 0 by the table alone. This branch also overrides the speed set above.
    if (place == PATTERN_STOP) {
        Instance_SetDirection(self, 0);
        Instance_SetSpeed(self, 0);
    } else {
        Instance_SetDirection(self, PATTERN_DIRECTIONS[place]);
    }
}

namespace {

void F_ActionMove(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    // The null check on self is made inside Action_Move.
    Action_Move(self, Arg_Text(args, 0), ActionArg_Float(args, 1));
}

void F_ActionSetMotion(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float direction = ActionArg_Float(args, 0), speed = ActionArg_Float(args, 1);
    // In relative mode direction and speed go together to Instance_AddMotion; adding each number
    // on its own with Relative would not add the two motions as vectors.
    if (Action_Relative) {
        Instance_AddMotion(self, direction, speed);
    } else {
        Instance_SetDirection(self, direction);
        Instance_SetSpeed(self, speed);
    }
}

void F_ActionSetHSpeed(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float speed = ActionArg_Float(args, 0);
    // Relative adds to the horizontal component alone: hspeed 4 with argument -1 gives 3.
    Relative(&speed, self->hspeed);
    Instance_SetHSpeed(self, speed);
}

void F_ActionSetVSpeed(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float speed = ActionArg_Float(args, 0);
    Relative(&speed, self->vspeed);
    Instance_SetVSpeed(self, speed);
}

void F_ActionSetGravity(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Action_SetGravity(self, ActionArg_Float(args, 0), ActionArg_Float(args, 1));
}

void F_ActionSetFriction(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float friction = ActionArg_Float(args, 0);
    Relative(&friction, self->friction);
    // Friction is stored straight in the field, while the speeds go through their setters.
    self->friction = friction;
}

void F_ActionMovePoint(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float x = ActionArg_Float(args, 0), y = ActionArg_Float(args, 1);
    // Only the point is shifted by the relative flag; the speed in args[2] is taken as given. For
    // an instance at x 100, an argument of 10 means 110.
    Action_RelativePosition(self, &x, &y);
    Instance_MoveTowardsPoint(self, x, y, ActionArg_Float(args, 2));
}

void F_ActionMoveTo(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float x = ActionArg_Float(args, 0), y = ActionArg_Float(args, 1);
    Action_RelativePosition(self, &x, &y);
    Instance_SetPosition(self, x, y);
}

void F_ActionMoveStart(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    // The start position is absolute, so the relative flag plays no part.
    if (self) Instance_SetPosition(self, self->xStart, self->yStart);
}

// A free place drawn from [low, high) (from low down past it when the box
// is wider than the room), snapped down to the grid. An axis without room
// to move (high == low) stays at low.
double RandomPlace(int32_t low, int32_t high, int32_t snap) {
    // The difference is taken in 64 bits because two 32-bit ends can lie further apart than an
    // int32_t can hold, for instance -2000000000 and 2000000000.
    int64_t span = static_cast<int64_t>(high) - low;
    // Clamped evenly on both sides so that the cast below fits. A negative span keeps its sign,
    // which is what makes the draw run down from low.
    span = span > INT32_MAX ? INT32_MAX : span < -INT32_MAX ? -INT32_MAX : span;
    // A span of 0 skips the draw and yields low itself.
    double place = static_cast<double>(low) + (span != 0 ? Random_Int(static_cast<int32_t>(span)) : 0);
    // floor rounds towards minus infinity, so with a snap of 16 a place of 37 becomes 32 and -5
    // becomes -16, not 0. A snap of 0 or less turns the grid off and keeps the division away from
    // zero.
    if (snap > 0) place = std::floor(place / snap) * snap;
    return place;
}

// In the default rounding mode halves go to the even neighbour (2.5 gives 2, 3.5 gives 4);
// Arg_Saturate then brings the result into 32 bits.
int32_t RoundToInt(double value) { return Arg_Saturate(std::nearbyint(value)); }

void F_ActionMoveRandom(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self || !Run_Room) return;
    int32_t h_snap = Arg_Round(args, 0), v_snap = Arg_Round(args, 1);
    // Without a sprite or mask there is no box to keep inside, so the position itself is drawn
    // over the whole room.
    int32_t x_low = 0, x_high = Run_Room->width, y_low = 0, y_high = Run_Room->height;
    if (Sprite_Exists(self->spriteIndex) || Sprite_Exists(self->maskIndex)) {
        // The box must be brought up to date before its edges are read below.
        Instance_ComputeBBox(self);
        double x = self->x, y = self->y;
        // The limits are those of the position, not of the box: at x 100 with the box from 90 to
        // 121 in a room 640 wide, x may run from 10 (100 - 90) up to 619 (640 + 100 - 121).
        x_low = RoundToInt(x - self->boxLeft);
        x_high = RoundToInt(Run_Room->width + x - self->boxRight);
        y_low = RoundToInt(y - self->boxTop);
        y_high = RoundToInt(Run_Room->height + y - self->boxBottom);
    }
    // Bounded, since a crowded room may have no free place; after 99 failures the instance stays
    // where it is.
    for (int32_t attempt = 0; attempt < 99; attempt++) {
        double x = RandomPlace(x_low, x_high, h_snap);
        double y = RandomPlace(y_low, y_high, v_snap);
        // The test and the move narrow x and y in the same way, so the place taken is exactly the
        // place tested.
        if (Instance_PlaceFree(self, GR_Float(x), GR_Float(y))) {
            Instance_SetPosition(self, GR_Float(x), GR_Float(y));
            return;
        }
    }
}

void F_ActionSnap(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (self) Instance_MoveSnap(self, args[0].real, args[1].real);
}

void F_ActionWrap(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    int32_t kind = Arg_Round(args, 0);
    // Any other kind is ignored without a report.
    if (kind < 0 || kind > 2) return;
    // Kind 0 passes (true, false), kind 1 (false, true) and kind 2 sets both flags.
    Instance_MoveWrapBySprite(self, kind != 1, kind != 0);
}

void F_ActionReverseX(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    Action_ReverseX(self);
}

void F_ActionReverseY(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    Action_ReverseY(self);
}

void F_ActionMoveContact(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (self) Instance_MoveContact(self, ActionArg_Float(args, 0), ActionArg_Float(args, 1), Arg_Flag(args, 2));
}

void F_ActionBounce(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    // The second argument counts only when it is exactly 1, so 2 gives false; the first is read by
    // Arg_Flag.
    if (self) Instance_Bounce(self, Arg_Flag(args, 0), args[1].real == 1);
}

void F_ActionPath(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    // The last two arguments change places: args[3] becomes a flag that is true below 0.5 (0 gives
    // true, 1 gives false), and args[2] goes last.
    Instance_PathStart(self, Arg_Round(args, 0), ActionArg_Float(args, 1), 1, 0, args[3].real < 0.5,
                       Arg_Round(args, 2));
}

void F_ActionPathEnd(ACTION_ARGS) {
    (void)result, (void)other, (void)argc, (void)args;
    // Uses the same call as F_ActionPath, with -1 in place of a path number and speed 0.
    if (self) Instance_PathStart(self, -1, 0, 1, 0, false, 0);
}

void F_ActionPathPosition(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float position = ActionArg_Float(args, 0);
    // A relative 0.25 on a position of 0.5 asks for 0.75. The sum is not limited here before it
    // goes to the setter.
    Relative(&position, self->pathPosition);
    Instance_SetPathPosition(self, position);
}

void F_ActionPathSpeed(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    float speed = ActionArg_Float(args, 0);
    Relative(&speed, self->pathSpeed);
    Instance_SetPathSpeed(self, speed);
}

// One step towards the goal; with the fourth argument every instance
// blocks, otherwise only solid ones.
void PlanningStep(bool (*step)(CObjectInstance*, float, float, float, int32_t, bool), CObjectInstance* self,
                  ScriptValue* args) {
    if (!self) return;
    float x = ActionArg_Float(args, 0), y = ActionArg_Float(args, 1);
    // A relative goal is worked out anew from the current position on each call, so it travels
    // along with the instance.
    Action_RelativePosition(self, &x, &y);
    step(self, x, y, ActionArg_Float(args, 2), TARGET_ALL, Arg_Flag(args, 3));
}

void F_ActionLinearStep(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    // Both step functions share one signature, so PlanningStep takes the one to run as a pointer.
    PlanningStep(Motion_LinearStep, self, args);
}

void F_ActionPotentialStep(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    PlanningStep(Motion_PotentialStep, self, args);
}

// The count also sets how far ACTION_ENTRY pads the arguments, so it must cover the highest index
// the function reads: F_ActionPath reads args[3] and needs 4. Raise it together with any new
// argument.
const BuiltinRegistration MOTION_ACTIONS[] = {
    ACTION_ENTRY("action_move", F_ActionMove, 2),
    ACTION_ENTRY("action_set_motion", F_ActionSetMotion, 2),
    ACTION_ENTRY("action_set_hspeed", F_ActionSetHSpeed, 1),
    ACTION_ENTRY("action_set_vspeed", F_ActionSetVSpeed, 1),
    ACTION_ENTRY("action_set_gravity", F_ActionSetGravity, 2),
    ACTION_ENTRY("action_set_friction", F_ActionSetFriction, 1),
    ACTION_ENTRY("action_move_point", F_ActionMovePoint, 3),
    ACTION_ENTRY("action_move_to", F_ActionMoveTo, 2),
    ACTION_ENTRY("action_move_start", F_ActionMoveStart, 0),
    ACTION_ENTRY("action_move_random", F_ActionMoveRandom, 2),
    ACTION_ENTRY("action_snap", F_ActionSnap, 2),
    ACTION_ENTRY("action_wrap", F_ActionWrap, 1),
    ACTION_ENTRY("action_reverse_xdir", F_ActionReverseX, 0),
    ACTION_ENTRY("action_reverse_ydir", F_ActionReverseY, 0),
    ACTION_ENTRY("action_move_contact", F_ActionMoveContact, 3),
    ACTION_ENTRY("action_bounce", F_ActionBounce, 2),
    ACTION_ENTRY("action_path", F_ActionPath, 4),
    ACTION_ENTRY("action_path_end", F_ActionPathEnd, 0),
    ACTION_ENTRY("action_path_position", F_ActionPathPosition, 1),
    ACTION_ENTRY("action_path_speed", F_ActionPathSpeed, 1),
    ACTION_ENTRY("action_linear_step", F_ActionLinearStep, 4),
    ACTION_ENTRY("action_potential_step", F_ActionPotentialStep, 4),
};

}  // namespace

// The table has static storage, so the returned pointer stays valid; the count follows from its
// size and needs no upkeep when an entry is added.
ActionFamily ActionFamily_Motion() {
    return {MOTION_ACTIONS, static_cast<int32_t>(sizeof MOTION_ACTIONS / sizeof MOTION_ACTIONS[0])};
}
