// The test actions; each answers the real 1 or 0.
#include <cmath>

#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Random_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/IO/IO_Main.h"
#include "Files/Motion/Motion_Commands.h"
#include "Files/Object/Instance_Class.h"

namespace {

void Answer(ScriptValue* result, bool yes) { Result_Real(result, yes ? 1 : 0); }

// Operator 1 less, 2 greater, anything else equal (exactly).
bool CompareNumbers(double a, double b, int32_t op) {
    switch (op) {
        case 1: return a < b;
        case 2: return a > b;
        default: return a == b;
    }
}

// The live count is the left operand: with 3 instances, a value of 5 and operator 1, 3 < 5 holds
// and the answer is 1.
void F_ActionIfNumber(ACTION_ARGS) {
    (void)self, (void)other, (void)argc;
    double count = Instance_Number(Arg_Round(args, 0));
    Answer(result, CompareNumbers(count, args[1].real, Arg_Round(args, 2)));
}

// Shared by the empty and the collision test, which answer its result and its opposite. Without an
// instance the place counts as empty, so the first answers 1 and the second 0. The third argument
// chooses the check: nonzero asks Instance_PlaceEmpty, zero Instance_PlaceFree.
bool PlaceEmpty(CObjectInstance* self, ScriptValue* args) {
    if (!self) return true;
    float x = ActionArg_Float(args, 0), y = ActionArg_Float(args, 1);
    Action_RelativePosition(self, &x, &y);
    return Arg_Round(args, 2) != 0 ? Instance_PlaceEmpty(self, x, y) : Instance_PlaceFree(self, x, y);
}

void F_ActionIfEmpty(ACTION_ARGS) {
    (void)other, (void)argc;
    Answer(result, PlaceEmpty(self, args));
}

void F_ActionIfCollision(ACTION_ARGS) {
    (void)other, (void)argc;
    Answer(result, !PlaceEmpty(self, args));
}

void F_ActionIfObject(ACTION_ARGS) {
    (void)other, (void)argc;
    // No instance means no meeting, so the answer is 0. The object comes first in the arguments,
    // which moves the position to 1 and 2.
    if (!self) return Answer(result, false);
    float x = ActionArg_Float(args, 1), y = ActionArg_Float(args, 2);
    Action_RelativePosition(self, &x, &y);
    Answer(result, Instance_PlaceMeeting(self, Arg_Round(args, 0), x, y));
}

void F_ActionIfDice(ACTION_ARGS) {
    (void)self, (void)other, (void)argc;
    double sides = args[0].real;
    // One side or fewer is a sure yes, and no random number is drawn.
    if (sides <= 1) {
        Answer(result, true);
        return;
    }
    // Scaling by 1000 lets fractions of a side count: 2.5 sides ask for a number from 2500 and
    // compare it with 1001.
    Answer(result, Random_Int(Arg_Saturate(std::nearbyint(sides * 1000))) < 1001);
}

void F_ActionIfMouse(ACTION_ARGS) {
    (void)self, (void)other, (void)argc;
    int32_t button = Arg_Round(args, 0);
    // Buttons 1 to 3 answer yes while held or when just released. Any other number, 0 as well as
    // 7, asks instead that no button be reported.
    if (button >= 1 && button <= 3) {
        Answer(result, IO_MouseDown(button, 0) || IO_MouseReleased(button, 0));
    } else {
        Answer(result, IO_GetMouseButton(0) == 0);
    }
}

bool Aligned(double position, double snap) {
    // A snap of zero or less leaves the axis unchecked and keeps the division below away from
    // zero.
    if (!(snap > 0)) return true;
    // The distance to the nearest multiple decides, with a little room for rounding. For snap 32,
    // position 95.9995 rounds to 3 steps or 96 and passes; position 100 also rounds to 96, is 4
    // away and fails.
    return std::fabs(position - std::nearbyint(position / snap) * snap) < 0.001;
}

void F_ActionIfAligned(ACTION_ARGS) {
    (void)other, (void)argc;
    if (!self) return Answer(result, true);
    Answer(result, Aligned(self->x, args[0].real) && Aligned(self->y, args[1].real));
}

// The variable is the left operand: 2 lives against a value of 0 with operator 2 asks 2 > 0 and
// answers 1.
void IfGlobal(ScriptValue* result, CObjectInstance* self, ScriptValue* args, const char* variable) {
    Answer(result, CompareNumbers(ActionVar_GetReal(self, variable), args[0].real, Arg_Round(args, 1)));
}

void F_ActionIfScore(ACTION_ARGS) {
    (void)other, (void)argc;
    IfGlobal(result, self, args, "score");
}

void F_ActionIfLife(ACTION_ARGS) {
    (void)other, (void)argc;
    IfGlobal(result, self, args, "lives");
}

void F_ActionIfHealth(ACTION_ARGS) {
    (void)other, (void)argc;
    IfGlobal(result, self, args, "health");
}

// Each number is one more than the highest argument index its handler reads. Most handlers ignore
// argc, so one that starts reading a further argument needs its number raised here.
const BuiltinRegistration TEST_ACTIONS[] = {
    ACTION_ENTRY("action_if", F_ActionIf, 1),
    ACTION_ENTRY("action_if_variable", F_ActionIfVariable, 3),
    ACTION_ENTRY("action_if_number", F_ActionIfNumber, 3),
    ACTION_ENTRY("action_if_empty", F_ActionIfEmpty, 3),
    ACTION_ENTRY("action_if_collision", F_ActionIfCollision, 3),
    ACTION_ENTRY("action_if_object", F_ActionIfObject, 3),
    ACTION_ENTRY("action_if_dice", F_ActionIfDice, 1),
    ACTION_ENTRY("action_if_mouse", F_ActionIfMouse, 1),
    ACTION_ENTRY("action_if_aligned", F_ActionIfAligned, 2),
    ACTION_ENTRY("action_if_score", F_ActionIfScore, 2),
    ACTION_ENTRY("action_if_life", F_ActionIfLife, 2),
    ACTION_ENTRY("action_if_health", F_ActionIfHealth, 2),
};

}  // namespace

// Hands the argument on as it is, without turning it into 1 or 0. The old result is freed and
// blanked before the copy goes in.
void F_ActionIf(ACTION_ARGS) {
    (void)self, (void)other;
    if (argc < 1) return Result_Real(result, 0);
    Value_Free(result);
    *result = ScriptValue{};
    Value_Copy(result, &args[0]);
}

void F_ActionIfVariable(ACTION_ARGS) {
    (void)self, (void)other;
    if (argc < 3) return Result_Real(result, 0);
    // Compares whole script values through Action_Compare, where the other tests compare reals.
    Result_Real(result, Action_Compare(&args[0], &args[1], Arg_Round(args, 2)) ? 1 : 0);
}

ActionFamily ActionFamily_Test() {
    return {TEST_ACTIONS, static_cast<int32_t>(sizeof TEST_ACTIONS / sizeof TEST_ACTIONS[0])};
}
