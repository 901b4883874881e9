// The render-state built-ins (blend modes, colour write mask, alpha test)
// and the texture built-ins (texture handles of sprites, backgrounds and
// fonts, their texture coordinates, and the sampler settings), as tables of
// registrations in their designed order. Each built-in reads missing
// arguments as the real 0.
#pragma once

#include "Files/Function/Function_MathArgs.h"

// draw_set_blend_mode ... draw_get_alpha_test_ref_value: 7 entries.
extern const BuiltinRegistration RENDER_STATE_BUILTINS[];
extern const int RENDER_STATE_BUILTIN_COUNT;

// sprite_get_texture ... texture_set_priority: 16 entries.
extern const BuiltinRegistration TEXTURE_BUILTINS[];
extern const int TEXTURE_BUILTIN_COUNT;

// The frame a sprite built-in names: a negative subimage means the calling
// instance's image_index rounded down (0 without an instance).
int32_t Draw_SubimageOrInstance(int32_t subimage, const CObjectInstance* self);
