/*
 * Implements the plain-argument entry points for events and registers the whole action library.
 * The entry points share Action_Relative: while it is set, positions count from the calling
 * instance, and alarm and gravity values add to what the instance already holds.
 * Action_RegisterBuiltins clears the particle slots, then passes one table per family to
 * Builtin_RegisterAll, ending with the table of actions that do nothing.
 */
#include "Files/Action/Function_Action.h"

#include <cstring>

#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Function/Function_Args.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"

// The empty braces zero both arrays, so the slots only read as -1, meaning none, after
// Action_ResetParticleSlots has run.
ActionParticleState ActionParticleSlots = {-1, {}, {}};

void Action_ResetParticleSlots() {
    ActionParticleSlots.system = -1;
    for (int32_t i = 0; i < ACTION_PARTICLE_SLOTS; i++) {
        ActionParticleSlots.types[i] = -1;
        ActionParticleSlots.emitters[i] = -1;
    }
}

void Action_SetRelative(bool relative) { Action_Relative = relative; }

void Action_SetAlarm(CObjectInstance* instance, int32_t steps, int32_t alarm) {
    if (!instance) return;
    int32_t value = steps;
    int32_t current = Instance_GetAlarm(instance, alarm);
    if (Action_Relative && current >= 0) {
        // The sum is taken in 64 bits and clamped, because signed 32-bit overflow is undefined:
        // 2147483640 plus 10 stays at 2147483647. A stopped alarm at -1 skips this, so 5 steps
        // give 5 and not 4.
        int64_t sum = static_cast<int64_t>(current) + steps;
        value = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
    }
    Instance_SetAlarm(instance, alarm, value);
}

void Action_KillInstance(CObjectInstance* instance) {
    // Once destroyDone is set, killing the instance again does nothing.
    if (!instance || instance->destroyDone) return;
    Instance_Destroy(instance);
}

namespace {

// Instance_Create with the motion set before the Create event runs.
CObjectInstance* CreateMovingInRoom(int32_t object_index, float x, float y, float speed, float direction) {
    // A missing object is reported even when no room is running; a missing room alone gives null
    // without a report.
    if (!Object_Exists(object_index)) {
        Error_ShowReport(Message_WithNumber("Creating instance for non-existing object: ", object_index), false);
        return nullptr;
    }
    if (!Run_Room) return nullptr;
    CObjectInstance* instance = CRoom_CreateInstance(Run_Room, x, y, object_index);
    if (!instance) return nullptr;
    Instance_SetSpeed(instance, speed);
    Instance_SetDirection(instance, direction);
    // The new instance is both self and other of its own Create event, and created turns true only
    // after that event has returned.
    PerformEvent_Instance(instance, instance, EVENT_CREATE, 0);
    instance->created = true;
    return instance;
}

}  // namespace

CObjectInstance* Action_CreateMoving(CObjectInstance* self, int32_t object_index, float x, float y, float speed,
                                     float direction) {
    // x and y are this function's own copies, so shifting them does not reach the caller.
    Action_RelativePosition(self, &x, &y);
    return CreateMovingInRoom(object_index, x, y, speed, direction);
}

CObjectInstance* Action_CreateObject(CObjectInstance* self, int32_t object_index, float x, float y) {
    Action_RelativePosition(self, &x, &y);
    return Instance_Create(object_index, x, y);
}

void Action_SetGravity(CObjectInstance* instance, float direction, float gravity) {
    if (!instance) return;
    if (Action_Relative) {
        // The direction is not wrapped to a full turn here: 270 plus 180 is passed on as 450.
        direction = GR_Float(static_cast<double>(instance->gravityDirection) + direction);
        gravity = GR_Float(static_cast<double>(instance->gravity) + gravity);
    }
    instance->gravityDirection = direction;
    instance->gravity = gravity;
}

void Action_ReverseX(CObjectInstance* instance) {
    if (instance) Instance_SetHSpeed(instance, -instance->hspeed);
}

void Action_ReverseY(CObjectInstance* instance) {
    if (instance) Instance_SetVSpeed(instance, -instance->vspeed);
}

bool Action_Compare(const ScriptValue* a, const ScriptValue* b, int32_t op) {
    bool a_text = Value_IsString(a), b_text = Value_IsString(b);
    if (a_text != b_text) {
        Error_ShowReport("Cannot compare arguments.", false);
        return false;
    }
    double d;
    if (a_text) {
        // Only the sign of strcmp is kept, so texts and reals can share the switch below: "abc"
        // against "abd" gives -1, which satisfies operators 1 and 3.
        int order = std::strcmp(Value_Text(a), Value_Text(b));  // compares as unsigned bytes
        d = order < 0 ? -1 : order > 0 ? 1 : 0;
    } else {
        d = a->real - b->real;
    }
    // A NaN difference fails every case, so a NaN on either side answers false for each operator.
    switch (op) {
        case 1: return d < 0;
        case 2: return d > 0;
        case 3: return d <= 0;
        case 4: return d >= 0;
        default: return d == 0;
    }
}

HealthBarColours Action_HealthBarColours(double back_code, double bar_code) {
    // Codes 1..17 of the back; the bar's codes 2..17 take one colour each.
    static const uint32_t BACK[18] = {0,        0,       8421504,  12632256, 16777215, 128,
                                      32768,    32896,   8388608,  8388736,  8421376,  255,
                                      65280,    65535,   16711680, 16711935, 16776960, 0};
    static const uint32_t BAR[18] = {0,       0,        0,        8421504,  12632256, 16777215,
                                     128,     32768,    32896,    8388608,  8388736,  8421376,
                                     255,     65280,    65535,    16711680, 16711935, 16776960};
    HealthBarColours colours{};
    // This tests the unrounded code, while the colour needs a whole one: 0.5 shows a back, but in
    // colour 0.
    colours.showBack = back_code >= 0.5;
    int32_t back = Arg_Saturate(back_code);
    // Comparing the saturated integer with the code again rejects fractions: 4 gives BACK[4],
    // which is 16777215, while 4.5 gives 0. The range check must come before the table is read.
    colours.back = back >= 0 && back < 18 && back == back_code ? BACK[back] : 0;
    int32_t bar = Arg_Saturate(bar_code);
    bool whole = bar == bar_code;
    // Only the whole codes 0 and 1 give three different colours; any other code sets minimum,
    // middle and maximum alike.
    if (whole && bar == 0) {
        colours.minimum = 255, colours.middle = 65535, colours.maximum = 65280;
    } else if (whole && bar == 1) {
        colours.minimum = 0, colours.middle = 8421504, colours.maximum = 16777215;
    } else {
        // BAR holds BACK's colours one place later, since bar code 1 is taken above: bar code 5
        // gives 16777215, as back code 4 does. Fractions and codes outside the table give 0.
        uint32_t one = whole && bar >= 2 && bar < 18 ? BAR[bar] : 0;
        colours.minimum = colours.middle = colours.maximum = one;
    }
    return colours;
}

namespace {

// Registered for the game data's sake; they accept their arguments and do
// nothing.
void F_ActionNothing(ACTION_ARGS) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
}

const BuiltinRegistration EMPTY_ACTIONS[] = {
    ACTION_ENTRY("action_path_old", F_ActionNothing, 3),      ACTION_ENTRY("action_draw_font", F_ActionNothing, 1),
    ACTION_ENTRY("action_draw_font_old", F_ActionNothing, 6), ACTION_ENTRY("action_fill_color", F_ActionNothing, 1),
    ACTION_ENTRY("action_fill_colour", F_ActionNothing, 1),   ACTION_ENTRY("action_line_color", F_ActionNothing, 1),
    ACTION_ENTRY("action_line_colour", F_ActionNothing, 1),   ACTION_ENTRY("action_highscore", F_ActionNothing, 0),
};

// The family is only a pointer and a count, so it can be passed by value; the entries stay in
// their static tables.
void RegisterFamily(ActionFamily family) { Builtin_RegisterAll(family.entries, family.count); }

}  // namespace

// The order of these calls is the order in which entries reach Builtin_RegisterAll, so a family
// inserted in the middle moves all later ones.
void Action_RegisterBuiltins() {
    Action_ResetParticleSlots();
    RegisterFamily(ActionFamily_Motion());
    RegisterFamily(ActionFamily_Instance());
    RegisterFamily(ActionFamily_Game());
    RegisterFamily(ActionFamily_Platform());
    RegisterFamily(ActionFamily_Test());
    RegisterFamily(ActionFamily_Score());
    RegisterFamily(ActionFamily_Particle());
    RegisterFamily(ActionFamily_CD());
    RegisterFamily(ActionFamily_Draw());
    RegisterFamily({EMPTY_ACTIONS, static_cast<int32_t>(sizeof EMPTY_ACTIONS / sizeof EMPTY_ACTIONS[0])});
}
