// The smoke-test game, written as all game code is: each object event and
// script one function in namespace hnl, reaching the runner only through the
// names header (the content tree's resources, scripts and variables, and the
// runner's built-ins).
//
// The player walks with the arrow keys: its keyboard events move it 4 pixels
// a step across, its step event moves it 2 down or up while those keys are
// held. The door's collision event (the masks decide) sends the game to the
// second room. The writer, a persistent object, counts its steps, keeps a
// surface with a line of text that it draws in the room, draws a rectangle
// and text on the GUI layer, saves the screen in its 35th and 55th steps,
// makes a spark when it enters the second room, and logs the rooms it
// enters and the room the game ends in (a text file in the save area, one
// line each). The spark sets an alarm in its Create event and destroys
// itself when the alarm rings.
#include "HNL_Names.h"

namespace hnl {

constexpr int FIRST_SHOT_STEP = 35, LAST_SHOT_STEP = 55;
constexpr int SPARK_ALARM_STEPS = 5;

// scr_position(instance): "x,y" of an instance, from its first argument.
HNL_SCRIPT_BODY(scr_position) {
    Value who = argument(0);
    return string(of(who)[x]) + "," + string(of(who)[y]);
}

// scr_log(text): appends a line to the game's log. As the game's scripts
// do, it keeps the open file in the calling instance's variable log_file,
// not in a C++ local.
HNL_SCRIPT_BODY(scr_log) {
    self[log_file] = file_text_open_append("e2e.log");
    file_text_write_string(self[log_file], argument(0));
    file_text_writeln(self[log_file]);
    file_text_close(self[log_file]);
    return nothing;
}

// scr_room_name(): the current room's name.
HNL_SCRIPT_BODY(scr_room_name) {
    if (self[room] == rm_two) return "rm_two";
    return "rm_start";
}

// ------------------------------------------------------------ obj_player

HNL_EVENT(hnl_Object_obj_player_Keyboard_37) { self[x] -= 4; }
HNL_EVENT(hnl_Object_obj_player_Keyboard_39) { self[x] += 4; }

HNL_EVENT(hnl_Object_obj_player_Step_0) {
    if (keyboard_check(vk_down)) self[y] += 2;
    if (keyboard_check(vk_up)) self[y] -= 2;
}

// -------------------------------------------------------------- obj_door

// Logged once: the step ends at the stage that asked for the room change.
HNL_EVENT(hnl_Object_obj_door_Collision_0) {
    scr_log("player meets the door at " + scr_position(other[id]) + " in step " + string(obj_writer[steps]));
    room_goto(rm_two);
}

// ------------------------------------------------------------ obj_writer

HNL_EVENT(hnl_Object_obj_writer_Create_0) {
    self[canvas] = surface_create(48, 16);
    scr_log("writer create surface " + string(self[canvas]));
}

HNL_EVENT(hnl_Object_obj_writer_Other_4) {
    scr_log("room start " + scr_room_name());
    if (self[room] != rm_two) return;
    Value spark = instance_create(100, 20, obj_spark);
    scr_log("spark " + string(spark));
}

HNL_EVENT(hnl_Object_obj_writer_Step_0) { self[steps] += 1; }

HNL_EVENT(hnl_Object_obj_writer_Draw_0) {
    // Surfaces do not survive a device reset: the game makes its own again.
    if (!surface_exists(self[canvas])) self[canvas] = surface_create(48, 16);
    surface_set_target(self[canvas]);
    draw_clear_alpha(c_black, 1);
    draw_set_colour(c_white);
    draw_set_font(fnt_small);
    draw_text(2, 1, "HI");
    surface_reset_target();
    draw_surface(self[canvas], self[x], self[y]);
}

HNL_EVENT(hnl_Object_obj_writer_Draw_64) {
    draw_set_colour(c_red);
    draw_rectangle(148, 2, 157, 9, 0);
    draw_set_colour(c_white);
    draw_text(100, 100, "GUI");
    if (self[steps] != FIRST_SHOT_STEP && self[steps] != LAST_SHOT_STEP) return;
    Value file = self[steps] == FIRST_SHOT_STEP ? "first.png" : "last.png";
    screen_save(file);
    Value player = "none";
    if (instance_exists(obj_player)) player = scr_position(obj_player[id]);
    scr_log(file + " at step " + string(self[steps]) + " in " + scr_room_name() + " player " + player + " view " +
            string(self[view_xview][0]));
}

HNL_EVENT(hnl_Object_obj_writer_Other_3) { scr_log("game end in " + scr_room_name()); }

// ------------------------------------------------------------- obj_spark

HNL_EVENT(hnl_Object_obj_spark_Create_0) {
    self[alarm][0] = SPARK_ALARM_STEPS;
    scr_log("spark create at " + scr_position(self[id]));
}

HNL_EVENT(hnl_Object_obj_spark_Alarm_0) {
    scr_log("spark alarm in step " + string(obj_writer[steps]));
    instance_destroy();
}

HNL_EVENT(hnl_Object_obj_spark_Destroy_0) { scr_log("spark destroy"); }

}  // namespace hnl
