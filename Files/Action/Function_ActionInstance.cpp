// The instance actions: creating, changing and destroying instances, their
// sprite and image, action_inherited and the alarms.
#include "Files/Action/Function_Action.h"
#include "Files/Action/Function_ActionInternal.h"
#include "Files/Base/Random_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Motion/Motion_Functions.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Main.h"

namespace {

void F_ActionCreateObject(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    // Object indices are truncated, while sprite and sound indices are rounded: 3.9 names object
    // 3. The new instance is not returned to the event.
    Action_CreateObject(self, Arg_Trunc(args, 0), ActionArg_Float(args, 1), ActionArg_Float(args, 2));
}

void F_ActionCreateObjectMotion(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    Action_CreateMoving(self, Arg_Trunc(args, 0), ActionArg_Float(args, 1), ActionArg_Float(args, 2),
                        ActionArg_Float(args, 3), ActionArg_Float(args, 4));
}

void F_ActionCreateObjectRandom(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    int32_t objects[4];
    bool any = false;
    for (int i = 0; i < 4; i++) {
        objects[i] = Arg_Trunc(args, i);
        any = any || Object_Exists(objects[i]);
    }
    // At least one of the four must exist, or the loop below would never end.
    if (!any) return;
    int32_t pick;
    // Drawing again until the object exists gives each valid entry the same chance, and an object
    // listed twice gets double. With the entries 5, 5, 7 and one missing, object 5 comes up two
    // times in three. The number of random draws therefore varies from call to call.
    do {
        pick = objects[Random_Int(4)];
    } while (!Object_Exists(pick));
    Action_CreateObject(self, pick, ActionArg_Float(args, 4), ActionArg_Float(args, 5));
}

void F_ActionChangeObject(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (self) Instance_ChangeObject(self, Arg_Trunc(args, 0), ActionArg_Float(args, 1) >= 0.5f);
}

void F_ActionKillObject(ACTION_ARGS) {
    (void)other, (void)argc, (void)args;
    Action_KillInstance(self);
    // The result is set to 0 even when there is no instance to kill.
    Result_Real(result, 0);
}

void F_ActionKillPosition(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    float x = ActionArg_Float(args, 0), y = ActionArg_Float(args, 1);
    // self only supplies the offset; what gets destroyed is decided by the resulting point.
    Action_RelativePosition(self, &x, &y);
    Instance_PositionDestroy(x, y);
}

void F_ActionSetSprite(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    Instance_SetSpriteChecked(self, Arg_Round(args, 0));
    float scale = ActionArg_Float(args, 1);
    // A scale of 0 or less leaves both scales as they are, so an event can change the sprite
    // alone.
    if (scale > 0) {
        Instance_SetImageXScale(self, scale);
        Instance_SetImageYScale(self, scale);
    }
}

void F_ActionSpriteSet(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    Instance_SetSpriteChecked(self, Arg_Round(args, 0));
    float frame = ActionArg_Float(args, 1);
    // A negative frame keeps the current image index, while the image speed is replaced in every
    // case.
    if (frame >= 0) self->imageIndex = frame;
    self->imageSpeed = ActionArg_Float(args, 2);
}

void F_ActionSpriteTransform(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    Instance_SetImageXScale(self, ActionArg_Float(args, 0));
    Instance_SetImageYScale(self, ActionArg_Float(args, 1));
    Instance_SetImageAngle(self, ActionArg_Float(args, 2));
    double mirror = args[3].real;
    // Mirroring negates the scale just set, so it has to come after the calls above: a horizontal
    // scale of 2 with mirror 1 ends as -2. The value 3 mirrors both ways, and the exact comparison
    // makes 1.5 mirror nothing.
    if (mirror == 1 || mirror == 3) Instance_SetImageXScale(self, -self->imageXScale);
    if (mirror == 2 || mirror == 3) Instance_SetImageYScale(self, -self->imageYScale);
}

void F_ActionSpriteColour(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    if (!self) return;
    self->imageBlend = static_cast<uint32_t>(Arg_Round(args, 0));
    self->imageAlpha = ActionArg_Float(args, 1);
}

void F_ActionSetAlarm(ACTION_ARGS) {
    (void)result, (void)other, (void)argc;
    // The steps come first and the alarm number second. No test of self is needed, as
    // Action_SetAlarm returns on null.
    Action_SetAlarm(self, Arg_Round(args, 0), Arg_Round(args, 1));
}

// F_ActionInherited can be listed before its definition below because the header declares it. It
// stays outside the unnamed namespace so that other files can call it directly.
const BuiltinRegistration INSTANCE_ACTIONS[] = {
    ACTION_ENTRY("action_create_object", F_ActionCreateObject, 3),
    ACTION_ENTRY("action_create_object_motion", F_ActionCreateObjectMotion, 5),
    ACTION_ENTRY("action_create_object_random", F_ActionCreateObjectRandom, 6),
    ACTION_ENTRY("action_change_object", F_ActionChangeObject, 2),
    ACTION_ENTRY("action_kill_object", F_ActionKillObject, 0),
    ACTION_ENTRY("action_kill_position", F_ActionKillPosition, 2),
    ACTION_ENTRY("action_set_sprite", F_ActionSetSprite, 2),
    ACTION_ENTRY("action_sprite_set", F_ActionSpriteSet, 3),
    ACTION_ENTRY("action_sprite_transform", F_ActionSpriteTransform, 4),
    ACTION_ENTRY("action_sprite_color", F_ActionSpriteColour, 2),
    ACTION_ENTRY("action_sprite_colour", F_ActionSpriteColour, 2),
    ACTION_ENTRY("action_inherited", F_ActionInherited, 0),
    ACTION_ENTRY("action_set_alarm", F_ActionSetAlarm, 2),
};

}  // namespace

// The parent's version of the running event, as event_inherited runs it.
void F_ActionInherited(ACTION_ARGS) { F_EventInherited(result, self, other, argc, args); }

// Gives registration its only way to the table above, which has internal linkage.
ActionFamily ActionFamily_Instance() {
    return {INSTANCE_ACTIONS, static_cast<int32_t>(sizeof INSTANCE_ACTIONS / sizeof INSTANCE_ACTIONS[0])};
}
