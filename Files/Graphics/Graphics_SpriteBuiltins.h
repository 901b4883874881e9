// The sprite and background drawing built-ins (draw_self ...
// draw_background_tiled_ext) as a table of registrations in their designed
// order, and the native entry through which compiled code draws a sprite.
#pragma once

#include <cstdint>

#include "Files/Function/Function_MathArgs.h"

// draw_self ... draw_background_tiled_ext: 20 entries.
extern const BuiltinRegistration SPRITE_DRAW_BUILTINS[];
extern const int SPRITE_DRAW_BUILTIN_COUNT;

// draw_sprite_ext for compiled code, the numbers already converted. A
// negative subimage takes the instance's image_index truncated; a sprite
// index that names no sprite draws nothing, without a report.
void Draw_SpriteExt(const CObjectInstance* instance, int32_t sprite, int32_t subimage, float x, float y,
                    float xScale, float yScale, float angle, uint32_t colour, float alpha);
