/*
 * Enters the graphics built-ins in the function table, each by script name, function and argument
 * count. The screen and tile entries are listed here; most other groups come as arrays with a
 * count from their own modules, and the display and window groups have their own registering
 * routines. InitGraphicsFunctions runs through all of them in one fixed sequence, and
 * RegisterPrimitives slips one extra entry into the middle of an array it does not own.
 */
#include "Files/Graphics/Graphics_Functions.h"

#include <cstring>

#include "Files/Background/Background_Tiles.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Graphics/Graphics_DrawBuiltins.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RenderBuiltins.h"
#include "Files/Graphics/Graphics_SpriteBuiltins.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_TextBuiltins.h"

namespace {

const BuiltinRegistration SCREEN_BUILTINS[] = {
    {"screen_save", F_ScreenSave, 1},
    {"screen_save_part", F_ScreenSavePart, 5},
    {"draw_getpixel_ext", F_DrawGetPixelExt, 2},
    {"draw_getpixel", F_DrawGetPixel, 2},
};

// The tile built-ins test their argument counts themselves.
const BuiltinRegistration TILE_BUILTINS[] = {
    {"tile_delete", F_TileDelete, 1},
    {"tile_exists", F_TileExists, 1},
    {"tile_delete_at", F_TileDeleteAt, 3},
    {"tile_layer_hide", F_TileLayerHide, 1},
    {"tile_layer_show", F_TileLayerShow, 1},
    {"tile_layer_delete", F_TileLayerDelete, 1},
    {"tile_layer_shift", F_TileLayerShift, 3},
    {"tile_layer_delete_at", F_TileLayerDeleteAt, 3},
    {"tile_layer_depth", F_TileLayerDepth, 2},
    {"tile_get_x", F_TileGetX, 1},
    {"tile_get_y", F_TileGetY, 1},
    {"tile_get_left", F_TileGetLeft, 1},
    {"tile_get_top", F_TileGetTop, 1},
    {"tile_get_width", F_TileGetWidth, 1},
    {"tile_get_height", F_TileGetHeight, 1},
    {"tile_get_depth", F_TileGetDepth, 1},
    {"tile_get_visible", F_TileGetVisible, 1},
    {"tile_get_xscale", F_TileGetXScale, 1},
    {"tile_get_yscale", F_TileGetYScale, 1},
    {"tile_get_blend", F_TileGetBlend, 1},
    {"tile_get_alpha", F_TileGetAlpha, 1},
    {"tile_get_background", F_TileGetBackground, 1},
    {"tile_set_position", F_TileSetPosition, 3},
    {"tile_set_visible", F_TileSetVisible, 2},
    {"tile_set_background", F_TileSetBackground, 2},
    {"tile_set_region", F_TileSetRegion, 5},
    {"tile_set_depth", F_TileSetDepth, 2},
    {"tile_set_scale", F_TileSetScale, 3},
    {"tile_set_blend", F_TileSetBlend, 2},
    {"tile_set_alpha", F_TileSetAlpha, 2},
    {"tile_add", F_TileAdd, 8},
    {"tile_find", F_TileFind, 3},
    {"tile_layer_find", F_TileLayerFind, 3},
};

// The array is taken by reference so that N is deduced from its rows: a row added to a table above
// is registered with no count to update.
template <size_t N>
void RegisterAll(const BuiltinRegistration (&entries)[N]) {
    Builtin_RegisterAll(entries, static_cast<int>(N));
}

// The primitives, with draw_path after draw_healthbar.
void RegisterPrimitives() {
    int split = 0;
    while (split < DRAW_PRIMITIVE_BUILTIN_COUNT && std::strcmp(DRAW_PRIMITIVE_BUILTINS[split].name, "draw_healthbar"))
        split++;
    // Steps past draw_healthbar so that it belongs to the first part: found at index 4, split
    // becomes 5 and rows 0 to 4 go in before draw_path. Without a match split is already the full
    // count, so draw_path comes last and the final call gets a count of 0.
    if (split < DRAW_PRIMITIVE_BUILTIN_COUNT) split++;
    Builtin_RegisterAll(DRAW_PRIMITIVE_BUILTINS, split);
    BuiltinFunction_Add("draw_path", Builtin_DrawPath, 4);
    Builtin_RegisterAll(DRAW_PRIMITIVE_BUILTINS + split, DRAW_PRIMITIVE_BUILTIN_COUNT - split);
}

}  // namespace

// The order of these calls is the registration order. Adding or removing an entry in any group
// changes the total that GRAPHICS_BUILTIN_COUNT states.
void InitGraphicsFunctions() {
    Display_RegisterBuiltins();
    Window_RegisterBuiltins();
    RegisterAll(SCREEN_BUILTINS);
    Builtin_RegisterAll(TEXT_BUILTINS, TEXT_BUILTIN_COUNT);
    RegisterAll(TILE_BUILTINS);
    Builtin_RegisterAll(SURFACE_BUILTINS, SURFACE_BUILTIN_COUNT);
    Builtin_RegisterAll(DRAW_COLOUR_BUILTINS, DRAW_COLOUR_BUILTIN_COUNT);
    Builtin_RegisterAll(RENDER_STATE_BUILTINS, RENDER_STATE_BUILTIN_COUNT);
    RegisterPrimitives();
    Builtin_RegisterAll(TEXTURE_BUILTINS, TEXTURE_BUILTIN_COUNT);
    Builtin_RegisterAll(SPRITE_DRAW_BUILTINS, SPRITE_DRAW_BUILTIN_COUNT);
    BuiltinFunction_Add("shader_enable_corner_id", Builtin_ShaderEnableCornerId, 1);
}
