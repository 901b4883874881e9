// The graphics family of built-ins: the 242 registrations in their designed
// order with their argument counts, and every one of them callable through
// the table with missing or zero arguments.
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Functions.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Room/Room_Class.h"
#include "tests/textures/TexturesSupport.h"

namespace {

// One expected registration: a built-in's name and the argument count it is registered with. The
// id is not stored, because a row's position in the table below is its id: the tests read row n
// and the built-in with id n together.
struct Registration {
    const char* name;
    // Compared exactly with argumentCount. Zero is an ordinary value here and means a built-in
    // that takes no arguments.
    int count;
};

// The order of the rows is part of what is tested: row 0, display_get_width, must have id 0, row
// 1, display_get_height, id 1, and so on. Two registrations that change places fail at both ids,
// and a row added or removed on one side alone fails the size check before any name is compared.
// Where a built-in has two spellings, as draw_text_color and draw_text_colour, each has a row of
// its own because each takes up an id.
const Registration kGraphicsBuiltins[] = {
    {"display_get_width", 0}, {"display_get_height", 0}, {"display_get_colordepth", 0},
    {"display_get_frequency", 0}, {"display_get_orientation", 0}, {"display_set_size", 2},
    {"display_set_colordepth", 1}, {"display_set_frequency", 1}, {"display_set_all", 4}, {"display_test_all", 4},
    {"display_reset", 1}, {"display_mouse_get_x", 0}, {"display_mouse_get_y", 0}, {"display_mouse_set", 2},
    {"draw_enable_drawevent", 1}, {"window_set_visible", 1}, {"window_get_visible", 0},
    {"window_set_fullscreen", 1}, {"window_get_fullscreen", 0}, {"window_set_showborder", 1},
    {"window_get_showborder", 0}, {"window_set_showicons", 1}, {"window_get_showicons", 0},
    {"window_set_stayontop", 1}, {"window_get_stayontop", 0}, {"window_set_sizeable", 1},
    {"window_get_sizeable", 0}, {"window_set_caption", 1}, {"window_get_caption", 0}, {"window_set_cursor", 1},
    {"window_get_cursor", 0}, {"window_set_color", 1}, {"window_set_colour", 1}, {"window_get_color", 0},
    {"window_get_colour", 0}, {"window_set_position", 2}, {"window_set_size", 2}, {"window_set_rectangle", 4},
    {"window_center", 0}, {"window_default", 0}, {"window_get_x", 0}, {"window_get_y", 0}, {"window_get_width", 0},
    {"window_get_height", 0}, {"window_mouse_get_x", 0}, {"window_mouse_get_y", 0}, {"window_mouse_set", 2},
    {"window_view_mouse_get_x", 1}, {"window_view_mouse_get_y", 1}, {"window_view_mouse_set", 3},
    {"window_views_mouse_get_x", 0}, {"window_views_mouse_get_y", 0}, {"window_views_mouse_set", 2},
    {"screen_save", 1}, {"screen_save_part", 5}, {"draw_getpixel_ext", 2}, {"draw_getpixel", 2},
    {"draw_set_font", 1}, {"draw_set_halign", 1}, {"draw_set_valign", 1}, {"string_width", 1}, {"string_height", 1},
    {"draw_text", 3}, {"draw_text_transformed", 6}, {"string_width_ext", 3}, {"string_height_ext", 3},
    {"draw_text_ext", 5}, {"draw_text_ext_transformed", 8}, {"draw_text_color", 8}, {"draw_text_colour", 8},
    {"draw_text_transformed_color", 11}, {"draw_text_transformed_colour", 11}, {"draw_text_ext_color", 10},
    {"draw_text_ext_colour", 10}, {"draw_text_ext_transformed_color", 13}, {"draw_text_ext_transformed_colour", 13},
    {"tile_delete", 1}, {"tile_exists", 1}, {"tile_delete_at", 3}, {"tile_layer_hide", 1}, {"tile_layer_show", 1},
    {"tile_layer_delete", 1}, {"tile_layer_shift", 3}, {"tile_layer_delete_at", 3}, {"tile_layer_depth", 2},
    {"tile_get_x", 1}, {"tile_get_y", 1}, {"tile_get_left", 1}, {"tile_get_top", 1}, {"tile_get_width", 1},
    {"tile_get_height", 1}, {"tile_get_depth", 1}, {"tile_get_visible", 1}, {"tile_get_xscale", 1},
    {"tile_get_yscale", 1}, {"tile_get_blend", 1}, {"tile_get_alpha", 1}, {"tile_get_background", 1},
    {"tile_set_position", 3}, {"tile_set_visible", 2}, {"tile_set_background", 2}, {"tile_set_region", 5},
    {"tile_set_depth", 2}, {"tile_set_scale", 3}, {"tile_set_blend", 2}, {"tile_set_alpha", 2}, {"tile_add", 8},
    {"tile_find", 3}, {"tile_layer_find", 3}, {"surface_create", 2}, {"surface_exists", 1}, {"surface_free", 1},
    {"surface_get_width", 1}, {"surface_get_height", 1}, {"surface_get_texture", 1}, {"surface_set_target", 1},
    {"surface_set_target_ext", 2}, {"surface_reset_target", 0}, {"draw_surface", 3}, {"draw_surface_ext", 8},
    {"draw_surface_part", 7}, {"draw_surface_part_ext", 11}, {"draw_surface_general", 15},
    {"draw_surface_stretched", 5}, {"draw_surface_stretched_ext", 7}, {"draw_surface_tiled", 3},
    {"draw_surface_tiled_ext", 7}, {"surface_save", 2}, {"surface_save_part", 6}, {"surface_getpixel_ext", 3},
    {"surface_getpixel", 3}, {"surface_copy", 4}, {"surface_copy_part", 8}, {"draw_set_color", 1},
    {"draw_set_colour", 1}, {"draw_set_alpha", 1}, {"draw_get_color", 0}, {"draw_get_colour", 0},
    {"draw_get_alpha", 0}, {"make_color", 3}, {"make_color_rgb", 3}, {"make_colour", 3}, {"make_colour_rgb", 3},
    {"make_color_hsv", 3}, {"make_colour_hsv", 3}, {"color_get_red", 1}, {"colour_get_red", 1},
    {"color_get_green", 1}, {"colour_get_green", 1}, {"color_get_blue", 1}, {"colour_get_blue", 1},
    {"color_get_hue", 1}, {"colour_get_hue", 1}, {"color_get_saturation", 1}, {"colour_get_saturation", 1},
    {"color_get_value", 1}, {"colour_get_value", 1}, {"merge_color", 3}, {"merge_colour", 3},
    {"draw_set_blend_mode", 1}, {"draw_set_blend_mode_ext", 2}, {"draw_set_color_write_enable", 4},
    {"draw_set_alpha_test", 1}, {"draw_get_alpha_test", 0}, {"draw_set_alpha_test_ref_value", 1},
    {"draw_get_alpha_test_ref_value", 0}, {"draw_clear", 1}, {"draw_clear_alpha", 2}, {"draw_point", 2},
    {"draw_line", 4}, {"draw_line_width", 5}, {"draw_rectangle", 5}, {"draw_roundrect", 5}, {"draw_triangle", 7},
    {"draw_circle", 4}, {"draw_ellipse", 5}, {"draw_arrow", 5}, {"draw_button", 5}, {"draw_healthbar", 11},
    {"draw_path", 4}, {"draw_point_color", 3}, {"draw_point_colour", 3}, {"draw_line_color", 6},
    {"draw_line_colour", 6}, {"draw_line_width_color", 7}, {"draw_line_width_colour", 7},
    {"draw_rectangle_color", 9}, {"draw_rectangle_colour", 9}, {"draw_roundrect_color", 7},
    {"draw_roundrect_colour", 7}, {"draw_triangle_color", 10}, {"draw_triangle_colour", 10},
    {"draw_circle_color", 6}, {"draw_circle_colour", 6}, {"draw_ellipse_color", 7}, {"draw_ellipse_colour", 7},
    {"draw_set_circle_precision", 1}, {"draw_primitive_begin", 1}, {"draw_primitive_begin_texture", 2},
    {"draw_primitive_end", 0}, {"draw_vertex", 2}, {"draw_vertex_color", 4}, {"draw_vertex_colour", 4},
    {"draw_vertex_texture", 4}, {"draw_vertex_texture_color", 6}, {"sprite_get_texture", 2}, {"sprite_get_uvs", 2},
    {"background_get_uvs", 2}, {"font_get_uvs", 2}, {"background_get_texture", 1}, {"font_get_texture", 1},
    {"texture_exists", 1}, {"texture_get_width", 1}, {"texture_get_height", 1}, {"texture_set_interpolation", 1},
    {"texture_set_interpolation_ext", 2}, {"texture_set_blending", 1}, {"texture_set_repeat", 1},
    {"texture_set_repeat_ext", 2}, {"texture_preload", 1}, {"texture_set_priority", 2}, {"draw_self", 0},
    {"draw_sprite_pos", 11}, {"draw_sprite", 4}, {"draw_sprite_ext", 9}, {"draw_sprite_part", 8},
    {"draw_sprite_part_ext", 12}, {"draw_sprite_general", 16}, {"draw_sprite_stretched", 6},
    {"draw_sprite_stretched_ext", 8}, {"draw_sprite_tiled", 4}, {"draw_sprite_tiled_ext", 8},
    {"draw_background", 3}, {"draw_background_ext", 8}, {"draw_background_part", 7},
    {"draw_background_part_ext", 11}, {"draw_background_general", 15}, {"draw_background_stretched", 5},
    {"draw_background_stretched_ext", 7}, {"draw_background_tiled", 3}, {"draw_background_tiled_ext", 7},
    {"shader_enable_corner_id", 1},
};

// Gives each test a freshly filled table of built-ins on top of the base fixture, and afterwards
// takes back the process-wide state the calls can change: surfaces, the table, the error state and
// the current room.
class GraphicsRegistration : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        // The table is emptied before it is filled, since the tests expect ids to start at 0 and
        // the count to be that of the graphics family alone. Registrations left over from before
        // would move both.
        BuiltinFunction_Free();
        InitGraphicsFunctions();
    }
    // The reverse of SetUp: what this fixture and its tests added goes first, and the base
    // fixture's teardown runs last, so that nothing here is freed after the state it was made on.
    void TearDown() override {
        // The calls with zero arguments include surface_create and surface_copy, so a test may end
        // with surfaces it holds no id for.
        Surface_FreeAll();
        BuiltinFunction_Free();
        Error_Reset();
        // The room it may point at is a local of a test body, so the pointer must not live on into
        // the next test, however that body was left.
        Run_Room = nullptr;
        TextureTest::TearDown();
    }
};

// The sizes are compared first, then each id is looked up and checked for name, argument count and
// a function to call.
TEST_F(GraphicsRegistration, AllTwoHundredFortyTwoInTheirOrderWithTheirCounts) {
    // Both size checks are fatal because the loop uses one id for both tables. If the expected
    // table were shorter than GRAPHICS_BUILTIN_COUNT, the loop would read past its end.
    ASSERT_EQ(std::size(kGraphicsBuiltins), static_cast<size_t>(GRAPHICS_BUILTIN_COUNT));
    ASSERT_EQ(BuiltinFunction_Count(), GRAPHICS_BUILTIN_COUNT);
    for (int32_t id = 0; id < GRAPHICS_BUILTIN_COUNT; id++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(id);
        // Fatal, since the lines below read through the pointer. The checks after it are not, so
        // that one run names each row that differs.
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, kGraphicsBuiltins[id].name) << "id " << id;
        EXPECT_EQ(entry->argumentCount, kGraphicsBuiltins[id].count) << kGraphicsBuiltins[id].name;
        EXPECT_NE(entry->function, nullptr) << kGraphicsBuiltins[id].name;
    }
}

// Compares the function pointers, so two separate functions with the same behaviour would fail.
// The pairs are a sample: draw_circle_color and draw_circle_colour, for example, are not compared
// here.
TEST_F(GraphicsRegistration, BothSpellingsShareOneImplementation) {
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"draw_set_color", "draw_set_colour"},
        {"make_color_rgb", "make_colour_rgb"},
        {"merge_color", "merge_colour"},
        {"draw_text_ext_transformed_color", "draw_text_ext_transformed_colour"},
        {"window_set_color", "window_set_colour"},
        {"draw_rectangle_color", "draw_rectangle_colour"},
    };
    for (const auto& [a, b] : pairs) {
        // The result of the lookup by name goes straight into BuiltinFunction_Get and is read
        // through, so a pair added above must use names that are in the table.
        EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find(a))->function,
                  BuiltinFunction_Get(BuiltinFunction_Find(b))->function)
            << a;
    }
}

// Game code calls built-ins by name with whatever it passes: each one takes
// no arguments or its full count of zeros without reading past them.
TEST_F(GraphicsRegistration, EveryOneTakesMissingOrZeroArguments) {
    // Many of the calls below draw, so a frame is open around the whole loop and is closed after
    // it.
    ASSERT_TRUE(GR_D3D_StartFrame());
    CRoom room;
    // Gives the built-ins a current room to work on. It is a local, which is why the pointer is
    // cleared before the body ends.
    Run_Room = &room;
    for (int32_t id = 0; id < GRAPHICS_BUILTIN_COUNT; id++) {
        // Held as a std::string for the searches below. rfind(text, 0) == 0 is true only for a
        // name that begins with the text, so display_set_size is skipped but draw_set_color is
        // not. find looks anywhere, so "mouse_set" catches display_mouse_set as well as
        // window_view_mouse_set.
        std::string name = BuiltinFunction_Get(id)->name;
        // These change the display or the window of the test process, or
        // write files.
        if (name.rfind("display_set", 0) == 0 || name == "display_reset" || name.rfind("window_set", 0) == 0 ||
            name == "window_center" || name.rfind("screen_save", 0) == 0 || name.rfind("surface_save", 0) == 0 ||
            name.find("mouse_set") != std::string::npos)
            continue;
        // Two calls for each built-in: draw_sprite_general is called with 0 and then with 16
        // arguments. One whose count is 0 is simply called twice the same way.
        for (int argc : {0, BuiltinFunction_Get(id)->argumentCount}) {
            // One value more than argc, so that even a call with no arguments passes a usable
            // array: 0 arguments make 1 value, 16 make 17. The callee is still told argc.
            std::vector<ScriptValue> values(static_cast<size_t>(argc) + 1);
            std::vector<ScriptValue*> pointers;
            // The addresses are taken once the vector has its final size. Growing it afterwards
            // would move the values and leave these pointers dangling.
            for (ScriptValue& value : values) pointers.push_back(&value);
            ScriptValue result{};
            // No result is compared: the test passes when each call returns. The built-in is
            // reached by its id through the table, not by calling its function directly.
            Function_CallBuiltin(id, nullptr, nullptr, &result, argc, pointers.data());
            // A result can own memory, as a string does, so it is released after each call.
            Value_Free(&result);
        }
        // Drops whatever error the two calls raised, so that the next built-in does not start with
        // it.
        Error_Reset();
    }
    // surface_set_target is among the calls, so a surface may still be the target. The target is
    // put back before the frame ends; the result is ignored because there may be none to reset.
    Surface_ResetTarget();
    Run_Room = nullptr;
    GR_D3D_EndFrame(false);
}

}  // namespace
