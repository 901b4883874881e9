/*
 * Turns script calls into calls on the draw-state, texture and resource functions. A built-in
 * reads its arguments by position, forwards them and, for a query, stores a real or an array of
 * four texture coordinates in the result. Texture queries on a sprite, background or font look it
 * up first; when it does not exist they report that and leave the result alone. The two tables at
 * the end bind script names to functions and argument counts, so a new built-in needs both a
 * function and a table row.
 */
#include "Files/Graphics/Graphics_RenderBuiltins.h"

#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_DrawArgs.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Runner/Runner_Pages.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
// For built-ins that need the calling instance: the signature of BUILTIN with self named, so that
// the body can pass it on.
#define BUILTIN_SELF(name) \
    void name(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
// Only silences warnings about unused parameters; the body that follows may still read args and
// write result.
#define UNUSED_ARGS (void)result, (void)argc, (void)args

int32_t IVF(const ScriptValue* args, int index) { return DrawArg_IntViaFloat(args, index); }
bool B(const ScriptValue* args, int index) { return DrawArg_Bool(args, index); }
bool BS(const ScriptValue* args, int index) { return DrawArg_BoolStrict(args, index); }

// ---- Render states ---------------------------------------------------------

BUILTIN(Builtin_DrawSetBlendMode) {
    UNUSED_ARGS;
    Draw_SetBlendMode(IVF(args, 0));
}
BUILTIN(Builtin_DrawSetBlendModeExt) {
    UNUSED_ARGS;
    Draw_SetBlendModeExt(static_cast<uint32_t>(IVF(args, 0)), static_cast<uint32_t>(IVF(args, 1)));
}
BUILTIN(Builtin_DrawSetColourWriteEnable) {
    UNUSED_ARGS;
    Draw_SetColourWriteEnable(BS(args, 0), BS(args, 1), BS(args, 2), BS(args, 3));
}
BUILTIN(Builtin_DrawSetAlphaTest) {
    UNUSED_ARGS;
    Draw_SetAlphaTest(BS(args, 0));
}
BUILTIN(Builtin_DrawGetAlphaTest) {
    UNUSED_ARGS;
    // Scripts receive truth values as the reals 1 and 0.
    Result_Real(result, Draw_GetAlphaTest() ? 1 : 0);
}
BUILTIN(Builtin_DrawSetAlphaTestRefValue) {
    UNUSED_ARGS;
    Draw_SetAlphaTestRef(static_cast<uint32_t>(DrawArg_Int(args, 0)));
}
BUILTIN(Builtin_DrawGetAlphaTestRefValue) {
    UNUSED_ARGS;
    Result_Real(result, static_cast<double>(Draw_GetAlphaTestRef()));
}

// ---- Texture handles and coordinates -----------------------------------------

// The texture coordinates a handle covers: a page entry's rectangle on its
// page, or the whole of a texture of its own.
void ResultUVs(ScriptValue* result, int64_t handle) {
    // The full range stays in place when the handle is no page entry, or when its page has no
    // texture record to take a size from.
    double left = 0, top = 0, right = 1, bottom = 1;
    if (const TPageEntry* entry = TPageEntry_FromHandle(handle)) {
        if (const TextureRecord* page = Texture_GetNative(entry->texture)) {
            // The sizes are doubles, so the divisions below keep their fractions: an entry at x
            // 256 with targetW 128 on a page 1024 wide gives left 0.25 and right 0.375.
            double w = page->Width(), h = page->Height();
            left = entry->x / w;
            top = entry->y / h;
            right = (entry->x + entry->targetW) / w;
            bottom = (entry->y + entry->targetH) / h;
        }
    }
    // Whatever the result held is released before the empty value overwrites it; in the other
    // order it could no longer be released.
    Value_Free(result);
    *result = ScriptValue{};
    Value_MakeRealArray(result, 4, left, top, right, bottom);
}

// The sprite of a texture built-in, or null after the report.
CSprite* TextureSprite(const ScriptValue* args) {
    // The existence test comes first, so Sprite_Get is only asked for an index that Sprite_Exists
    // accepted.
    CSprite* sprite = Sprite_Exists(DrawArg_Int(args, 0)) ? Sprite_Get(DrawArg_Int(args, 0)) : nullptr;
    if (!sprite) Error_ShowReport("Trying to get texture from non-existing sprite.", false);
    return sprite;
}
// Keeps the contract of TextureSprite: null after the report, and the callers then return without
// touching the result.
CBackground* TextureBackground(const ScriptValue* args) {
    int32_t index = DrawArg_Int(args, 0);
    CBackground* background = Background_Exists(index) ? Background_Get(index) : nullptr;
    if (!background) Error_ShowReport("Trying to get texture from non-existing background.", false);
    return background;
}
CFontHN* TextureFont(const ScriptValue* args) {
    int32_t index = DrawArg_Int(args, 0);
    CFontHN* font = Font_Exists(index) ? Font_Get(index) : nullptr;
    if (!font) Error_ShowReport("trying to get texture from non-existing font", false);
    return font;
}

BUILTIN_SELF(Builtin_SpriteGetTexture) {
    UNUSED_ARGS;
    // With subimage -1 the handle is that of the calling instance's current frame. It travels
    // through the script as a real, which holds whole numbers exactly up to 2^53.
    if (CSprite* sprite = TextureSprite(args))
        Result_Real(result, static_cast<double>(sprite->GetTexture(Draw_SubimageOrInstance(IVF(args, 1), self))));
}
BUILTIN_SELF(Builtin_SpriteGetUVs) {
    UNUSED_ARGS;
    if (CSprite* sprite = TextureSprite(args))
        ResultUVs(result, sprite->GetTexture(Draw_SubimageOrInstance(IVF(args, 1), self)));
}
// A background is asked for a single texture, so there is no frame to choose and no instance is
// needed.
BUILTIN(Builtin_BackgroundGetUVs) {
    UNUSED_ARGS;
    if (CBackground* background = TextureBackground(args)) ResultUVs(result, background->GetTexture());
}
BUILTIN(Builtin_FontGetUVs) {
    UNUSED_ARGS;
    if (CFontHN* font = TextureFont(args)) ResultUVs(result, font->GetTexture());
}
BUILTIN(Builtin_BackgroundGetTexture) {
    UNUSED_ARGS;
    if (CBackground* background = TextureBackground(args))
        Result_Real(result, static_cast<double>(background->GetTexture()));
}
BUILTIN(Builtin_FontGetTexture) {
    UNUSED_ARGS;
    if (CFontHN* font = TextureFont(args)) Result_Real(result, static_cast<double>(font->GetTexture()));
}

// ---- Textures and samplers -----------------------------------------------------

BUILTIN(Builtin_TextureExists) {
    UNUSED_ARGS;
    Result_Real(result, Texture_Exists(IVF(args, 0)) ? 1 : 0);
}
BUILTIN(Builtin_TextureGetWidth) {
    UNUSED_ARGS;
    Result_Real(result, Texture_GetWidthUV(IVF(args, 0)));
}
BUILTIN(Builtin_TextureGetHeight) {
    UNUSED_ARGS;
    Result_Real(result, Texture_GetHeightUV(IVF(args, 0)));
}
BUILTIN(Builtin_TextureSetInterpolation) {
    UNUSED_ARGS;
    Texture_SetInterpolation(B(args, 0));
}
BUILTIN(Builtin_TextureSetInterpolationExt) {
    UNUSED_ARGS;
    Texture_SetStageInterpolation(IVF(args, 0), B(args, 1));
}
BUILTIN(Builtin_TextureSetBlending) {
    UNUSED_ARGS;
    Texture_SetBlending(B(args, 0));
}
BUILTIN(Builtin_TextureSetRepeat) {
    UNUSED_ARGS;
    Texture_SetRepeat(B(args, 0));
}
BUILTIN(Builtin_TextureSetRepeatExt) {
    UNUSED_ARGS;
    Texture_SetStageRepeat(IVF(args, 0), B(args, 1));
}
BUILTIN(Builtin_TexturePreload) {
    UNUSED_ARGS;
    Texture_Preload(IVF(args, 0));
}
BUILTIN(Builtin_TextureSetPriority) {
    UNUSED_ARGS;
    Texture_SetPriority(IVF(args, 0), IVF(args, 1));
}

// Builtin_Padded supplies the arguments a script left out, so the wrapped function reads args
// without checking argc. The count must therefore cover the highest index the function reads:
// indexes 0 to 3 need a count of 4.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}
// For functions that read no arguments and so are registered without padding.
#define NONE(name, function) {name, function, 0}

}  // namespace

int32_t Draw_SubimageOrInstance(int32_t subimage, const CObjectInstance* self) {
    if (subimage >= 0) return subimage;
    // An imageIndex of 2.7 gives frame 2 and one of -0.4 gives -1, so the result can still be
    // negative.
    return self ? Arg_Saturate(std::floor(static_cast<double>(self->imageIndex))) : 0;
}

// The extern declarations in the header give these const tables and counts external linkage;
// without that include they would be private to this source and other users could not link to
// them.
const BuiltinRegistration RENDER_STATE_BUILTINS[] = {
    FIXED("draw_set_blend_mode", Builtin_DrawSetBlendMode, 1),
    FIXED("draw_set_blend_mode_ext", Builtin_DrawSetBlendModeExt, 2),
    FIXED("draw_set_color_write_enable", Builtin_DrawSetColourWriteEnable, 4),
    FIXED("draw_set_alpha_test", Builtin_DrawSetAlphaTest, 1),
    NONE("draw_get_alpha_test", Builtin_DrawGetAlphaTest),
    FIXED("draw_set_alpha_test_ref_value", Builtin_DrawSetAlphaTestRefValue, 1),
    NONE("draw_get_alpha_test_ref_value", Builtin_DrawGetAlphaTestRefValue),
};
// Derived from the table, so adding a row keeps the count right.
const int RENDER_STATE_BUILTIN_COUNT =
    static_cast<int>(sizeof RENDER_STATE_BUILTINS / sizeof RENDER_STATE_BUILTINS[0]);

const BuiltinRegistration TEXTURE_BUILTINS[] = {
    FIXED("sprite_get_texture", Builtin_SpriteGetTexture, 2),
    FIXED("sprite_get_uvs", Builtin_SpriteGetUVs, 2),
    FIXED("background_get_uvs", Builtin_BackgroundGetUVs, 2),
    FIXED("font_get_uvs", Builtin_FontGetUVs, 2),
    FIXED("background_get_texture", Builtin_BackgroundGetTexture, 1),
    FIXED("font_get_texture", Builtin_FontGetTexture, 1),
    FIXED("texture_exists", Builtin_TextureExists, 1),
    FIXED("texture_get_width", Builtin_TextureGetWidth, 1),
    FIXED("texture_get_height", Builtin_TextureGetHeight, 1),
    FIXED("texture_set_interpolation", Builtin_TextureSetInterpolation, 1),
    FIXED("texture_set_interpolation_ext", Builtin_TextureSetInterpolationExt, 2),
    FIXED("texture_set_blending", Builtin_TextureSetBlending, 1),
    FIXED("texture_set_repeat", Builtin_TextureSetRepeat, 1),
    FIXED("texture_set_repeat_ext", Builtin_TextureSetRepeatExt, 2),
    FIXED("texture_preload", Builtin_TexturePreload, 1),
    FIXED("texture_set_priority", Builtin_TextureSetPriority, 2),
};
const int TEXTURE_BUILTIN_COUNT = static_cast<int>(sizeof TEXTURE_BUILTINS / sizeof TEXTURE_BUILTINS[0]);
