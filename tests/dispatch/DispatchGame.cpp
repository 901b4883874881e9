/*
 * Supplies event bodies that write a line to the event log, so that tests can compare what ran,
 * for which instance and in what order. DispatchGameFunctions pairs the bodies with their names,
 * and SetUp hands that table to LoadGame with the container. SetUp then builds a small room and
 * clears the step count and input, which are global and would otherwise carry over between tests.
 * The helpers add sprites and instances and run whole steps.
 */
#include "tests/dispatch/DispatchGame.h"

#include <cstring>
#include <string>

#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"

bool DispatchSpawn = false;

namespace {

using Self = CObjectInstance*;

std::string Id(Self instance) { return "#" + std::to_string(instance->id); }
// The counter still holds the number of finished steps while a step runs, so one is added: a count
// of 2 logs as step 3.
std::string InStep() { return " in step " + std::to_string(Run_StepCount + 1); }

// One alarm that runs out in the third step, and one set to 0, which must never fire.
void al_create(Self self, Self) {
    self->alarms[0] = 3;
    self->alarms[1] = 0;
}
void al_alarm0(Self, Self) { LogEvent("alarm 0" + InStep()); }
void al_alarm1(Self, Self) { LogEvent("alarm 1" + InStep()); }
void tl_moment0(Self self, Self) { LogEvent("moment 0 " + Id(self) + InStep()); }
void tl_moment5(Self self, Self) { LogEvent("moment 5 " + Id(self) + InStep()); }
// Logs before creating, so the spawner's line comes first. Clearing the flag limits it to one new
// instance each time a test sets it.
void sp_step(Self, Self) {
    LogEvent("spawner step");
    if (DispatchSpawn) Instance_Create(OBJ_SPAWNED, 0, 0);
    DispatchSpawn = false;
}
void spd_step(Self self, Self) { LogEvent("spawned step " + Id(self)); }
void spd_end(Self self, Self) { LogEvent("spawned end step " + Id(self)); }
void ch_hit(Self self, Self other) { LogEvent("child " + Id(self) + " hit by " + Id(other)); }
void hit_parent(Self self, Self other) { LogEvent("hitter " + Id(self) + " hits " + Id(other)); }
// Logs the position the event sees, cut to a whole number, which shows whether the mover was put
// back before its event.
void mv_hit(Self self, Self) { LogEvent("mover hits the wall at " + std::to_string(static_cast<int>(self->x))); }
void self_hit(Self self, Self other) { LogEvent(Id(self) + " hits " + Id(other)); }
// Creates the second object in the middle of the mouse stage, so the log tells whether that same
// walk still reaches it.
void ma_left(Self, Self) {
    LogEvent("a left");
    Instance_Create(OBJ_MOUSE_B, 0, 0);
}
void mb_left(Self self, Self) { LogEvent("b left " + Id(self)); }
void out_room(Self self, Self) { LogEvent("outside room " + Id(self)); }
void out_boundary(Self self, Self) { LogEvent("boundary " + Id(self)); }
void key_down(Self, Self) { LogEvent("key down"); }
void key_press(Self, Self) { LogEvent("key press"); }
void key_release(Self, Self) { LogEvent("key release"); }
// Present so that an event for this key would show up in the log. The keyboard test expects only
// "any key" for it.
void key_high(Self, Self) { LogEvent("key 186"); }
void key_any(Self, Self) { LogEvent("any key"); }
void key_none(Self, Self) { LogEvent("no key"); }

}  // namespace

const EventFunctionMap& DispatchGameFunctions() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const EventFunctionMap functions = {
        {"al_create", al_create},     {"al_alarm0", al_alarm0},     {"al_alarm1", al_alarm1},
        {"tl_moment0", tl_moment0},   {"tl_moment5", tl_moment5},   {"sp_step", sp_step},
        {"spd_step", spd_step},       {"spd_end", spd_end},         {"ch_hit", ch_hit},
        {"hit_parent", hit_parent},   {"mv_hit", mv_hit},           {"self_hit", self_hit},
        {"ma_left", ma_left},         {"mb_left", mb_left},         {"out_room", out_room},
        {"out_boundary", out_boundary}, {"key_down", key_down},     {"key_press", key_press},
        {"key_release", key_release}, {"key_high", key_high},       {"key_any", key_any},
        {"key_none", key_none},
    };
    return functions;
}

void DispatchFixture::SetUp() {
    Sprite_Init();
    // A failed load leaves SetUp here, before the room is touched, and the test body does not run.
    ASSERT_TRUE(LoadGame(ReadFileBytes(DISPATCH_CONTAINER), DISPATCH_FUNCTIONS, DispatchGameFunctions()));
    UseEmptyRoom();
    Run_Room->width = 200;
    Run_Room->height = 100;
    ObjectLists_Build();
    Run_StepCount = 0;
    DispatchSpawn = false;
    std::memset(&InputState, 0, sizeof InputState);
    std::memset(&InputIncoming, 0, sizeof InputIncoming);
}

void DispatchFixture::TearDown() {
    std::memset(&InputState, 0, sizeof InputState);
    GameFixture::TearDown();
    Sprite_Init();
}

int32_t DispatchFixture::BoxSprite(int32_t w, int32_t h, bool precise) {
    int32_t index = Sprite_AddEmpty();
    CSprite* sprite = Sprite_Get(index);
    sprite->width = w;
    sprite->height = h;
    sprite->frameCount = 1;
    // The box's edges are inclusive: a width of 16 spans 0 to 15, so boxes placed at 0 and 16
    // touch without overlapping.
    sprite->box = SpriteBox{0, 0, w - 1, h - 1};
    sprite->precise = precise;
    return index;
}

// A negative sprite leaves the instance as it was created, and a failed creation is passed on as
// null.
CObjectInstance* DispatchFixture::Make(int32_t object, float x, float y, int32_t sprite) {
    CObjectInstance* instance = Instance_Create(object, x, y);
    if (instance && sprite >= 0) Instance_SetSpriteIndex(instance, sprite);
    return instance;
}

void DispatchFixture::Steps(int n) {
    for (int i = 0; i < n; i++) Run_Step();
}
