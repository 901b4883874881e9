// The smoke test's game code, written in the game-code interface, and its
// registration as the program's compiled code in the order of the builder's
// function list.
//
// The player walks with the arrow keys: its keyboard events move it 4 pixels
// a step across, its step event reads the input state and moves it 2 down
// or up. The door's collision event (the masks decide) sends the game to the
// second room. The writer, a persistent object, keeps a surface with a line
// of text that it draws in the room, draws a rectangle and text on the GUI
// layer, saves the screen in its 35th and 55th steps, makes a spark when it
// enters the second room, and logs the rooms it enters and the room the
// game ends in. The spark sets an alarm in its Create event and destroys
// itself when the alarm rings.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/HNL.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"

namespace hnl {
HNL_VAR(steps);
HNL_VAR(canvas);
HNL_BUILTIN(surface_create);
HNL_BUILTIN(surface_exists);
HNL_BUILTIN(surface_set_target);
HNL_BUILTIN(surface_reset_target);
HNL_BUILTIN(draw_surface);
HNL_BUILTIN(draw_clear_alpha);
HNL_BUILTIN(draw_set_colour);
HNL_BUILTIN(draw_set_font);
HNL_BUILTIN(draw_text);
HNL_BUILTIN(draw_rectangle);
HNL_BUILTIN(screen_save);
HNL_RESOURCE(Font, fnt_small);
}  // namespace hnl

namespace {

using hnl::self;

constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;
constexpr int C_BLACK = 0x000000, C_WHITE = 0xFFFFFF, C_RED = 0x0000FF;
constexpr int FIRST_SHOT_STEP = 35, LAST_SHOT_STEP = 55;
constexpr int ROOM_TWO = 1;
constexpr int OBJECT_PLAYER = 0, OBJECT_SPARK = 3;
constexpr int SPARK_ALARM_STEPS = 5;

void Log(const std::string& line) { Console_Output->Output("%s\n", line.c_str()); }
CObjectInstance& Me() { return *hnl::CurrentFrame().self; }
CObjectInstance& Other() { return *hnl::CurrentFrame().other; }
std::string Here() { return Room_GetName(Run_RoomIndex); }
std::string Number(double value) { return hnl::Value(value).ToText(); }
std::string Position(const CObjectInstance& i) { return Number(i.x) + "," + Number(i.y); }
void MoveBy(CObjectInstance& i, float dx, float dy) { Instance_SetPosition(&i, i.x + dx, i.y + dy); }

HNL_EVENT(player_left) { MoveBy(Me(), -4, 0); }
HNL_EVENT(player_right) { MoveBy(Me(), 4, 0); }

HNL_EVENT(player_step) {
    if (IO_KeyDown(VK_DOWN)) MoveBy(Me(), 0, 2);
    if (IO_KeyDown(VK_UP)) MoveBy(Me(), 0, -2);
}

// Logged once: the step ends at the stage that asked for the room change.
HNL_EVENT(door_touched) {
    Log("player meets the door at " + Position(Other()) + " in step " + std::to_string(Run_StepCount));
    Room_Goto(ROOM_TWO);
}

HNL_EVENT(writer_create) {
    self[hnl::canvas] = hnl::surface_create(48, 16);
    Log("writer create surface " + self[hnl::canvas].Get().ToText());
}

HNL_EVENT(writer_room_start) {
    Log("room start " + Here());
    if (Run_RoomIndex != ROOM_TWO) return;
    CObjectInstance* spark = Instance_Create(OBJECT_SPARK, 100, 20);
    Log("spark " + (spark ? std::to_string(spark->id) : std::string("not made")));
}

HNL_EVENT(writer_step) { self[hnl::steps] += 1; }

HNL_EVENT(writer_draw) {
    // Surfaces do not survive a device reset: the game makes its own again.
    if (!hnl::surface_exists(self[hnl::canvas])) self[hnl::canvas] = hnl::surface_create(48, 16);
    hnl::surface_set_target(self[hnl::canvas]);
    hnl::draw_clear_alpha(C_BLACK, 1);
    hnl::draw_set_colour(C_WHITE);
    hnl::draw_set_font(hnl::fnt_small);
    hnl::draw_text(2, 1, "HI");
    hnl::surface_reset_target();
    CObjectInstance& me = Me();
    hnl::draw_surface(self[hnl::canvas], me.x, me.y);
}

HNL_EVENT(writer_gui) {
    hnl::draw_set_colour(C_RED);
    hnl::draw_rectangle(148, 2, 157, 9, 0);
    hnl::draw_set_colour(C_WHITE);
    hnl::draw_text(100, 100, "GUI");
    int step = self[hnl::steps].Int();
    if (step != FIRST_SHOT_STEP && step != LAST_SHOT_STEP) return;
    const char* file = step == FIRST_SHOT_STEP ? "first.png" : "last.png";
    hnl::screen_save(file);
    std::string player = "none";
    for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
        if (i->objectIndex == OBJECT_PLAYER) player = Position(*i);
    Log(std::string(file) + " at step " + std::to_string(step) + " in " + Here() + " player " + player + " view " +
        std::to_string(Run_Room->views[0].viewX));
}

HNL_EVENT(writer_game_end) { Log("game end in " + Here()); }

HNL_EVENT(spark_create) {
    Instance_SetAlarm(&Me(), 0, SPARK_ALARM_STEPS);
    Log("spark create at " + Position(Me()));
}

HNL_EVENT(spark_alarm) {
    Log("spark alarm in step " + std::to_string(Run_StepCount));
    Instance_Destroy(&Me());
}

HNL_EVENT(spark_destroy) { Log("spark destroy"); }

const char* const kFunctionNames[] = {
#include "e2e_functions.inc"
};

struct Registration {
    Registration() {
        const std::vector<std::pair<const char*, EventFunction>> functions = {
            {"player_left", player_left},
            {"player_right", player_right},
            {"player_step", player_step},
            {"door_touched", door_touched},
            {"writer_create", writer_create},
            {"writer_room_start", writer_room_start},
            {"writer_step", writer_step},
            {"writer_draw", writer_draw},
            {"writer_gui", writer_gui},
            {"writer_game_end", writer_game_end},
            {"spark_create", spark_create},
            {"spark_alarm", spark_alarm},
            {"spark_destroy", spark_destroy},
        };
        static std::vector<CompiledFunctionEntry> entries;
        for (const char* name : kFunctionNames) {
            EventFunction function = nullptr;
            for (const auto& [known, body] : functions)
                if (std::string(known) == name) function = body;
            // A name of the fixture without its function is the test's own
            // mistake: stop before the runner starts.
            if (!function) {
                std::fprintf(stderr, "e2e: no function for %s\n", name);
                std::abort();
            }
            entries.push_back({name, function, nullptr});
        }
        static CompiledGame game{entries.data(), static_cast<int32_t>(entries.size()), hnl::ResolveNames};
        Code_SetCompiledGame(&game);
    }
} registration;

}  // namespace
