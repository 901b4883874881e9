// The built-in named constants, in their registration order.
#include <string>

#include "Files/Code/Code_Constant.h"

namespace {

// One row of the tables below. `name` points at a string literal; the constant table keeps its own
// copy, so a row owns nothing.
struct NamedReal {
    const char* name;
    double value;
};

void AddAll(const NamedReal* entries, size_t entry_count) {
    for (size_t i = 0; i < entry_count; i++) Constant_AddReal(entries[i].name, entries[i].value);
}

// Takes the row count from the array type, so a row can be added to a table without keeping a
// count in step.
template <size_t N>
void AddAll(const NamedReal (&entries)[N]) {
    AddAll(entries, N);
}

// Names that differ only by a number: prefix + first .. prefix + last, with
// values from `value` up.
void AddNumbered(const char* prefix, int first, int last, double value, const char* suffix = "") {
    // Both ends are included, so 1 to 12 from 112 gives the values 112 to 123; a `last` below
    // `first` adds nothing. The joined string lives only until the call returns, which is enough
    // because the table copies it.
    for (int i = first; i <= last; i++, value++) {
        Constant_AddReal((prefix + std::to_string(i) + suffix).c_str(), value);
    }
}

// Negative targets stay apart from object indices and instance ids, which the interpreter's With
// reads from 0 upwards. The numbering goes from -5 to -7; no row has -6.
const NamedReal TARGETS_TO_PRIMITIVES[] = {
    {"self", -1}, {"other", -2}, {"all", -3}, {"noone", -4}, {"global", -5}, {"local", -7},
    {"true", 1}, {"false", 0},
    {"pi", 3.1415927410125732},  // pi in single precision, widened
    {"pr_pointlist", 1}, {"pr_linelist", 2}, {"pr_linestrip", 3},
    {"pr_trianglelist", 4}, {"pr_trianglestrip", 5}, {"pr_trianglefan", 6},
};

// Colours hold red in the low byte, then green, then blue.
const NamedReal COLOURS[] = {
    {"c_aqua", 0xFFFF00}, {"c_black", 0},        {"c_blue", 0xFF0000},   {"c_dkgray", 0x404040},
    {"c_fuchsia", 0xFF00FF}, {"c_gray", 0x808080}, {"c_green", 0x008000}, {"c_lime", 0x00FF00},
    {"c_ltgray", 0xC0C0C0}, {"c_maroon", 0x000080}, {"c_navy", 0x800000}, {"c_olive", 0x008080},
    {"c_purple", 0x800080}, {"c_red", 0x0000FF},   {"c_silver", 0xC0C0C0}, {"c_teal", 0x808000},
    {"c_white", 0xFFFFFF},  {"c_yellow", 0x00FFFF}, {"c_orange", 0x40A0FF},
};

// Families share numbers, so a value has a meaning only within its family: bm_add and bm_zero are
// both 1, fa_left and fa_top both 0. The se_ values other than se_none are single bits and can be
// added up, as in se_chorus + se_reverb = 17.
const NamedReal BLENDING_TO_MOUSE_BUTTONS[] = {
    {"bm_normal", 0}, {"bm_add", 1}, {"bm_max", 2}, {"bm_subtract", 3},
    {"bm_zero", 1}, {"bm_one", 2}, {"bm_src_color", 3}, {"bm_src_colour", 3},
    {"bm_inv_src_color", 4}, {"bm_inv_src_colour", 4}, {"bm_src_alpha", 5}, {"bm_inv_src_alpha", 6},
    {"bm_dest_alpha", 7}, {"bm_inv_dest_alpha", 8}, {"bm_dest_color", 9}, {"bm_dest_colour", 9},
    {"bm_inv_dest_colour", 10}, {"bm_src_alpha_sat", 11},
    {"se_none", 0}, {"se_chorus", 1}, {"se_echo", 2}, {"se_flanger", 4},
    {"se_gargle", 8}, {"se_reverb", 16}, {"se_compressor", 32}, {"se_equalizer", 64},
    {"fa_left", 0}, {"fa_center", 1}, {"fa_right", 2}, {"fa_top", 0}, {"fa_middle", 1}, {"fa_bottom", 2},
    {"mb_any", -1}, {"mb_none", 0}, {"mb_left", 1}, {"mb_right", 2}, {"mb_middle", 3},
};

// Keys are the Windows virtual-key codes.
const NamedReal KEYS_BEFORE_F[] = {
    {"vk_nokey", 0}, {"vk_anykey", 1}, {"vk_enter", 13}, {"vk_return", 13}, {"vk_shift", 16},
    {"vk_control", 17}, {"vk_alt", 18}, {"vk_escape", 27}, {"vk_space", 32}, {"vk_backspace", 8},
    {"vk_tab", 9}, {"vk_pause", 19}, {"vk_printscreen", 44}, {"vk_left", 37}, {"vk_right", 39},
    {"vk_up", 38}, {"vk_down", 40}, {"vk_home", 36}, {"vk_end", 35}, {"vk_delete", 46},
    {"vk_insert", 45}, {"vk_pageup", 33}, {"vk_pagedown", 34},
};
// The keypad's digits take 96 to 105 and its other keys go on from 106 to 111, with no name for
// 108. From 160 on, each right-hand key is its left-hand one plus 1.
const NamedReal KEYS_AFTER_NUMPAD[] = {
    {"vk_divide", 111}, {"vk_multiply", 106}, {"vk_subtract", 109}, {"vk_add", 107}, {"vk_decimal", 110},
    {"vk_lshift", 160}, {"vk_lcontrol", 162}, {"vk_lalt", 164},
    {"vk_rshift", 161}, {"vk_rcontrol", 163}, {"vk_ralt", 165},
};

// The position in the list is the value: counted from 32769, gp_face1 is 32769, gp_face2 is 32770
// and gp_axisrv, the twentieth, is 32788. Inserting or moving a name renumbers those after it.
const char* const GAMEPAD_CONTROLS[] = {
    "gp_face1", "gp_face2", "gp_face3", "gp_face4", "gp_shoulderl", "gp_shoulderr", "gp_shoulderlb",
    "gp_shoulderrb", "gp_select", "gp_start", "gp_stickl", "gp_stickr", "gp_padu", "gp_padd", "gp_padl",
    "gp_padr", "gp_axislh", "gp_axislv", "gp_axisrh", "gp_axisrv",
};

// Rows are not in order of value (ev_step is 3, ev_alarm 2), so the numbers are written out. Event
// kinds and mouse events overlap: ev_destroy and ev_right_button are both 1.
const NamedReal EVENT_KINDS_AND_MOUSE_EVENTS[] = {
    {"ev_create", 0}, {"ev_destroy", 1}, {"ev_step", 3}, {"ev_alarm", 2}, {"ev_keyboard", 5},
    {"ev_mouse", 6}, {"ev_collision", 4}, {"ev_other", 7}, {"ev_draw", 8}, {"ev_keypress", 9},
    {"ev_keyrelease", 10},
    {"ev_left_button", 0}, {"ev_right_button", 1}, {"ev_middle_button", 2}, {"ev_no_button", 3},
    {"ev_left_press", 4}, {"ev_right_press", 5}, {"ev_middle_press", 6}, {"ev_left_release", 7},
    {"ev_right_release", 8}, {"ev_middle_release", 9}, {"ev_mouse_enter", 10}, {"ev_mouse_leave", 11},
    {"ev_global_press", 12}, {"ev_global_release", 13},
};
// The directions take 16 to 19 and the buttons, added by number, 21 to 28; 20 has no name.
const NamedReal JOYSTICK1_DIRECTIONS[] = {
    {"ev_joystick1_left", 16}, {"ev_joystick1_right", 17}, {"ev_joystick1_up", 18}, {"ev_joystick1_down", 19},
};
// Each value is the first joystick's plus 15, and the buttons keep the same distance, from 36 to
// 43.
const NamedReal JOYSTICK2_DIRECTIONS[] = {
    {"ev_joystick2_left", 31}, {"ev_joystick2_right", 32}, {"ev_joystick2_up", 33}, {"ev_joystick2_down", 34},
};
// The numbering starts again at 0 with ev_outside. That family reaches 9 here, and the ev_user
// names go on from 10.
const NamedReal GLOBAL_MOUSE_TO_OTHER_EVENTS[] = {
    {"ev_global_left_button", 50}, {"ev_global_right_button", 51}, {"ev_global_middle_button", 52},
    {"ev_global_left_press", 53}, {"ev_global_right_press", 54}, {"ev_global_middle_press", 55},
    {"ev_global_left_release", 56}, {"ev_global_right_release", 57}, {"ev_global_middle_release", 58},
    {"ev_mouse_wheel_up", 60}, {"ev_mouse_wheel_down", 61},
    {"ev_outside", 0}, {"ev_boundary", 1}, {"ev_game_start", 2}, {"ev_game_end", 3}, {"ev_room_start", 4},
    {"ev_room_end", 5}, {"ev_no_more_lives", 6}, {"ev_animation_end", 7}, {"ev_end_of_path", 8},
    {"ev_no_more_health", 9},
};
// The fa_ names here are file attribute bits that add up, as in fa_readonly + fa_hidden = 3. They
// share a prefix and some numbers with the alignments fa_left to fa_bottom, but no name.
const NamedReal STEP_EVENTS_TO_CURSORS[] = {
    {"ev_close_button", 30},
    {"ev_step_normal", 0}, {"ev_step_begin", 1}, {"ev_step_end", 2}, {"ev_gui", 64},
    {"ty_real", 0}, {"ty_string", 1},
    {"dll_cdecl", 0}, {"dll_stdcall", 1},
    {"fa_readonly", 1}, {"fa_hidden", 2}, {"fa_sysfile", 4}, {"fa_volumeid", 8}, {"fa_directory", 16},
    {"fa_archive", 32},
    // No cursor has the value -5.
    {"cr_default", 0}, {"cr_none", -1}, {"cr_arrow", -2}, {"cr_cross", -3}, {"cr_beam", -4},
    {"cr_size_nesw", -6}, {"cr_size_ns", -7}, {"cr_size_nwse", -8}, {"cr_size_we", -9},
    {"cr_uparrow", -10}, {"cr_hourglass", -11}, {"cr_drag", -12}, {"cr_nodrop", -13}, {"cr_hsplit", -14},
    {"cr_vsplit", -15}, {"cr_multidrag", -16}, {"cr_sqlwait", -17}, {"cr_no", -18}, {"cr_appstart", -19},
    {"cr_help", -20}, {"cr_handpoint", -21}, {"cr_size_all", -22},
};

// Numbered by position from 0, so pt_shape_snow, the fourteenth, is 13. A new shape leaves the
// others unchanged only at the end.
const char* const PARTICLE_SHAPES[] = {
    "pt_shape_pixel", "pt_shape_disk", "pt_shape_square", "pt_shape_line", "pt_shape_star",
    "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow",
};

const NamedReal PARTICLE_SYSTEMS[] = {
    {"ps_distr_linear", 0}, {"ps_distr_gaussian", 1}, {"ps_distr_invgaussian", 2},
    {"ps_shape_rectangle", 0}, {"ps_shape_ellipse", 1}, {"ps_shape_diamond", 2}, {"ps_shape_line", 3},
    {"ps_force_constant", 0}, {"ps_force_linear", 1}, {"ps_force_quadratic", 2},
    {"ps_deflect_vertical", 0}, {"ps_deflect_horizontal", 1},
    {"ps_change_all", 0}, {"ps_change_shape", 1}, {"ps_change_motion", 2},
};

const char* const EFFECTS[] = {
    "ef_explosion", "ef_ring", "ef_ellipse", "ef_firework", "ef_smoke", "ef_smokeup",
    "ef_star", "ef_spark", "ef_flare", "ef_cloud", "ef_rain", "ef_snow",
};

// phy_joint_angle (8) stands before phy_joint_motor_speed (7), so these values do not follow from
// position. The phy_debug_render_ values are bits: shapes and joints together are 3.
const NamedReal DISPLAY_TO_LEADERBOARDS[] = {
    {"display_landscape", 0}, {"display_portrait", 1}, {"display_landscape_flipped", 2},
    {"display_portrait_flipped", 3},
    {"phy_joint_anchor_1_x", 0}, {"phy_joint_anchor_1_y", 1}, {"phy_joint_anchor_2_x", 2},
    {"phy_joint_anchor_2_y", 3}, {"phy_joint_reaction_force_x", 4}, {"phy_joint_reaction_force_y", 5},
    {"phy_joint_reaction_torque", 6}, {"phy_joint_angle", 8}, {"phy_joint_motor_speed", 7},
    {"phy_joint_motor_torque", 9}, {"phy_joint_max_motor_torque", 10}, {"phy_joint_translation", 11},
    {"phy_joint_speed", 12}, {"phy_joint_motor_force", 13}, {"phy_joint_max_motor_force", 14},
    {"phy_joint_length_1", 15}, {"phy_joint_length_2", 16}, {"phy_joint_damping_ratio", 17},
    {"phy_joint_frequency", 18},
    {"phy_debug_render_shapes", 1}, {"phy_debug_render_joints", 2}, {"phy_debug_render_coms", 4},
    {"phy_debug_render_aabb", 8}, {"phy_debug_render_obb", 16}, {"phy_debug_render_core_shapes", 32},
    {"phy_debug_render_collision_pairs", 64},
    {"audio_falloff_none", 0}, {"audio_falloff_inverse_distance", 1},
    {"audio_falloff_inverse_distance_clamped", 2}, {"audio_falloff_linear_distance", 3},
    {"audio_falloff_linear_distance_clamped", 4}, {"audio_falloff_exponent_distance", 5},
    {"audio_falloff_exponent_distance_clamped", 6}, {"audio_old_system", 0}, {"audio_new_system", 1},
    {"ov_friends", 0}, {"ov_community", 1}, {"ov_players", 2}, {"ov_settings", 3}, {"ov_gamegroup", 4},
    {"ov_achievements", 5},
    {"lb_sort_none", 0}, {"lb_sort_ascending", 1}, {"lb_sort_descending", 2},
    {"lb_disp_none", 0}, {"lb_disp_numeric", 1}, {"lb_disp_time_sec", 2}, {"lb_disp_time_ms", 3},
};

template <size_t N>
void AddSequence(const char* const (&names)[N], double first) {
    for (size_t i = 0; i < N; i++) Constant_AddReal(names[i], first + static_cast<double>(i));
}

// One slot, null until Constant_SetPlatformRegistration fills it; setting it again replaces the
// earlier function.
void (*platform_registration)() = nullptr;

}  // namespace

// Appends without looking for entries already there, so a second call without Constant_Free before
// it would double the table.
void Constant_RegisterBuiltins() {
    AddAll(TARGETS_TO_PRIMITIVES);
    AddAll(COLOURS);
    AddAll(BLENDING_TO_MOUSE_BUTTONS);
    AddAll(KEYS_BEFORE_F);
    AddNumbered("vk_f", 1, 12, 112);
    AddNumbered("vk_numpad", 0, 9, 96);
    AddAll(KEYS_AFTER_NUMPAD);
    AddSequence(GAMEPAD_CONTROLS, 32769);
    AddAll(EVENT_KINDS_AND_MOUSE_EVENTS);
    AddAll(JOYSTICK1_DIRECTIONS);
    AddNumbered("ev_joystick1_button", 1, 8, 21);
    AddAll(JOYSTICK2_DIRECTIONS);
    AddNumbered("ev_joystick2_button", 1, 8, 36);
    AddAll(GLOBAL_MOUSE_TO_OTHER_EVENTS);
    // ev_user0 to ev_user15 become 10 to 25, below ev_close_button at 30.
    AddNumbered("ev_user", 0, 15, 10);
    AddAll(STEP_EVENTS_TO_CURSORS);
    AddSequence(PARTICLE_SHAPES, 0);
    AddAll(PARTICLE_SYSTEMS);
    AddSequence(EFFECTS, 0);
    AddAll(DISPLAY_TO_LEADERBOARDS);
    // Comes last, so a platform constant wins over a built-in of the same name. The function must
    // be installed before this call; one set later is only stored.
    if (platform_registration) platform_registration();
}

void Constant_SetPlatformRegistration(void (*register_constants)()) { platform_registration = register_constants; }
