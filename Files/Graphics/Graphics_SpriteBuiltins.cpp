/*
 * Turns script calls that draw sprites and backgrounds into calls on CSprite and CBackground. A
 * wrapper finds its resource first, reports a missing one and draws nothing, and otherwise hands
 * over the remaining arguments as floats and colours. The part, stretched and tiled forms without
 * colour arguments use white and the current draw alpha instead. The wrappers never look at argc,
 * so the counts in the table at the end must cover the highest argument each one reads.
 * Draw_SpriteExt is a separate entry for C++ callers and stays silent when there is no sprite.
 */
#include "Files/Graphics/Graphics_SpriteBuiltins.h"

#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_DrawArgs.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Float.h"
#include "Files/Graphics/Graphics_RenderBuiltins.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Gives the wrappers one common signature, so that their addresses fit the table. The second
// instance is left unnamed because none of them uses it.
#define BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
// The casts only silence warnings about unused parameters and do no harm where a parameter is used
// after all. No wrapper writes to result.
#define UNUSED_ARGS (void)result, (void)argc, (void)args, (void)self

constexpr uint32_t WHITE = 0xFFFFFF;

float F(const ScriptValue* args, int index) { return GR_Float(args[index].real); }
// The number passes through a signed integer and keeps its bits, so -1 becomes 0xFFFFFFFF.
uint32_t C(const ScriptValue* args, int index) { return static_cast<uint32_t>(DrawArg_Int(args, index)); }
// Without a current room the size is 0, which spares the tiled forms a null check of their own.
float RoomWidth() { return Run_Room ? static_cast<float>(Run_Room->width) : 0.0f; }
float RoomHeight() { return Run_Room ? static_cast<float>(Run_Room->height) : 0.0f; }

// The sprite and frame of a sprite built-in (its first two arguments): the
// index truncated, the subimage narrowed and rounded down, a negative one
// the instance's image_index rounded down. Null after the report.
CSprite* ResolveSprite(const ScriptValue* args, const CObjectInstance* self, int32_t* frame) {
    int32_t index = Arg_Trunc(args, 0);
    // Rounding down matters for values just below zero: -0.5 becomes -1 and so selects the
    // instance's frame, where truncation would give frame 0. 1.9 becomes 1.
    double subimage = std::floor(static_cast<double>(F(args, 1)));
    *frame = Draw_SubimageOrInstance(Arg_Saturate(subimage), self);
    // The index comes straight from a script, so it is tested before the sprite is fetched.
    CSprite* sprite = Sprite_Exists(index) ? Sprite_Get(index) : nullptr;
    if (!sprite) Error_ShowReport("Trying to draw non-existing sprite.", false);
    return sprite;
}

// Takes only the first argument, as a background has no subimage. Its coordinates therefore start
// at index 1, one earlier than those of a sprite.
CBackground* ResolveBackground(const ScriptValue* args) {
    int32_t index = DrawArg_Int(args, 0);
    CBackground* background = Background_Exists(index) ? Background_Get(index) : nullptr;
    if (!background) Error_ShowReport("Trying to draw non-existing background.", false);
    return background;
}

// ---- Sprites -------------------------------------------------------------------

BUILTIN(Builtin_DrawSelf) {
    UNUSED_ARGS;
    // Without an instance there is nothing to draw, and that is not reported, unlike a missing
    // sprite.
    if (!self) return;
    CSprite* sprite = Sprite_Exists(self->spriteIndex) ? Sprite_Get(self->spriteIndex) : nullptr;
    if (!sprite) {
        Error_ShowReport("Trying to draw non-existing sprite.", false);
        return;
    }
    // An image index of 2.7 draws frame 2. A negative one is passed on as it is, since the
    // instance is already the source and there is no other value to fall back on.
    sprite->DrawExt(Arg_Saturate(std::floor(static_cast<double>(self->imageIndex))), self->x, self->y,
                    self->imageXScale, self->imageYScale, self->imageAngle, self->imageBlend, self->imageAlpha);
}
BUILTIN(Builtin_DrawSpritePos) {
    UNUSED_ARGS;
    // This does not go through ResolveSprite: the subimage is truncated, so -0.5 is frame 0, and a
    // negative one is not replaced by the instance's frame here.
    int32_t index = Arg_Trunc(args, 0);
    CSprite* sprite = Sprite_Exists(index) ? Sprite_Get(index) : nullptr;
    if (!sprite) {
        Error_ShowReport("Trying to draw non-existing sprite.", false);
        return;
    }
    sprite->DrawPos(Arg_Trunc(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                    F(args, 8), F(args, 9), 0xFFFFFFFFu, F(args, 10));
}
BUILTIN(Builtin_DrawSprite) {
    UNUSED_ARGS;
    // Left without a value because ResolveSprite writes it on every path, even when it returns
    // null.
    int32_t frame;
    // A null sprite just skips the draw; the report was made in ResolveSprite. The other sprite
    // wrappers below follow the same pattern.
    if (CSprite* sprite = ResolveSprite(args, self, &frame)) sprite->Draw(frame, F(args, 2), F(args, 3));
}
BUILTIN(Builtin_DrawSpriteExt) {
    UNUSED_ARGS;
    int32_t frame;
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawExt(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), C(args, 7), F(args, 8));
}
BUILTIN(Builtin_DrawSpritePart) {
    UNUSED_ARGS;
    int32_t frame;
    // Scale 1, white and the current draw alpha fill the places that the extended form reads from
    // arguments 8 to 11.
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawPart(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), 1, 1, WHITE,
                         Draw_GetAlpha());
}
BUILTIN(Builtin_DrawSpritePartExt) {
    UNUSED_ARGS;
    int32_t frame;
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawPart(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7), F(args, 8),
                         F(args, 9), C(args, 10), F(args, 11));
}
BUILTIN(Builtin_DrawSpriteGeneral) {
    UNUSED_ARGS;
    int32_t frame;
    // Four separate colours, at 11 to 14, share the single alpha at 15.
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawGeneral(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                            F(args, 8), F(args, 9), F(args, 10), C(args, 11), C(args, 12), C(args, 13), C(args, 14),
                            F(args, 15));
}
BUILTIN(Builtin_DrawSpriteStretched) {
    UNUSED_ARGS;
    int32_t frame;
    // Arguments 4 and 5 go where the part form has a source rectangle, so the two argument lists
    // are not interchangeable.
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawStretched(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), WHITE, Draw_GetAlpha());
}
BUILTIN(Builtin_DrawSpriteStretchedExt) {
    UNUSED_ARGS;
    int32_t frame;
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawStretched(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}
BUILTIN(Builtin_DrawSpriteTiled) {
    UNUSED_ARGS;
    int32_t frame;
    // The area runs from 0, 0 to the room's width and height, so tiling follows the room and not a
    // view.
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawTiled(frame, F(args, 2), F(args, 3), 1, 1, true, true, 0, 0, RoomWidth(), RoomHeight(), WHITE,
                          Draw_GetAlpha());
}
BUILTIN(Builtin_DrawSpriteTiledExt) {
    UNUSED_ARGS;
    int32_t frame;
    // Only scale, colour and alpha come from the script; the area is still the whole room.
    if (CSprite* sprite = ResolveSprite(args, self, &frame))
        sprite->DrawTiled(frame, F(args, 2), F(args, 3), F(args, 4), F(args, 5), true, true, 0, 0, RoomWidth(),
                          RoomHeight(), C(args, 6), F(args, 7));
}

// ---- Backgrounds -----------------------------------------------------------------

BUILTIN(Builtin_DrawBackground) {
    UNUSED_ARGS;
    // A null background has already been reported, so it only skips the draw, here and in the
    // wrappers below.
    if (CBackground* background = ResolveBackground(args)) background->Draw(F(args, 1), F(args, 2));
}
BUILTIN(Builtin_DrawBackgroundExt) {
    UNUSED_ARGS;
    if (CBackground* background = ResolveBackground(args))
        background->DrawExt(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), F(args, 7));
}
BUILTIN(Builtin_DrawBackgroundPart) {
    UNUSED_ARGS;
    // The six numbers at 1 to 6 match arguments 2 to 7 of the sprite form.
    if (CBackground* background = ResolveBackground(args))
        background->DrawPart(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), 1, 1, WHITE,
                             Draw_GetAlpha());
}
BUILTIN(Builtin_DrawBackgroundPartExt) {
    UNUSED_ARGS;
    if (CBackground* background = ResolveBackground(args))
        background->DrawPart(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                             F(args, 8), C(args, 9), F(args, 10));
}
BUILTIN(Builtin_DrawBackgroundGeneral) {
    UNUSED_ARGS;
    // The same layout as the sprite form, moved down by one: colours at 10 to 13 and alpha at 14,
    // hence a count of 15.
    if (CBackground* background = ResolveBackground(args))
        background->DrawGeneral(F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                                F(args, 8), F(args, 9), C(args, 10), C(args, 11), C(args, 12), C(args, 13),
                                F(args, 14));
}
BUILTIN(Builtin_DrawBackgroundStretched) {
    UNUSED_ARGS;
    if (CBackground* background = ResolveBackground(args))
        background->DrawStretched(F(args, 1), F(args, 2), F(args, 3), F(args, 4), WHITE, Draw_GetAlpha());
}
BUILTIN(Builtin_DrawBackgroundStretchedExt) {
    UNUSED_ARGS;
    if (CBackground* background = ResolveBackground(args))
        background->DrawStretched(F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}
BUILTIN(Builtin_DrawBackgroundTiled) {
    UNUSED_ARGS;
    // The room's size is read at each call, so a change of room takes effect with the next draw.
    if (CBackground* background = ResolveBackground(args))
        background->DrawTiled(F(args, 1), F(args, 2), 1, 1, true, true, 0, 0, RoomWidth(), RoomHeight(), WHITE,
                              Draw_GetAlpha());
}
BUILTIN(Builtin_DrawBackgroundTiledExt) {
    UNUSED_ARGS;
    if (CBackground* background = ResolveBackground(args))
        background->DrawTiled(F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0, 0, RoomWidth(),
                              RoomHeight(), C(args, 5), F(args, 6));
}

// The count is written once and used both for the Builtin_Padded instance and for the table entry,
// so the two cannot drift apart.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

}  // namespace

void Draw_SpriteExt(const CObjectInstance* instance, int32_t sprite, int32_t subimage, float x, float y,
                    float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    // A null sprite ends the call without a report, unlike in the script wrappers.
    CSprite* drawn = Sprite_Get(sprite);
    if (!drawn) return;
    // A negative subimage means the instance's own frame, or frame 0 when no instance is given.
    if (subimage < 0) subimage = instance ? Arg_Saturate(static_cast<double>(instance->imageIndex)) : 0;
    drawn->DrawExt(subimage, x, y, xScale, yScale, angle, colour, alpha);
}

// A row's count must be one more than the highest index its wrapper reads: draw_sprite_general
// reads args[15] and has 16. draw_self reads no arguments, so it is entered directly with 0.
const BuiltinRegistration SPRITE_DRAW_BUILTINS[] = {
    {"draw_self", Builtin_DrawSelf, 0},
    FIXED("draw_sprite_pos", Builtin_DrawSpritePos, 11),
    FIXED("draw_sprite", Builtin_DrawSprite, 4),
    FIXED("draw_sprite_ext", Builtin_DrawSpriteExt, 9),
    FIXED("draw_sprite_part", Builtin_DrawSpritePart, 8),
    FIXED("draw_sprite_part_ext", Builtin_DrawSpritePartExt, 12),
    FIXED("draw_sprite_general", Builtin_DrawSpriteGeneral, 16),
    FIXED("draw_sprite_stretched", Builtin_DrawSpriteStretched, 6),
    FIXED("draw_sprite_stretched_ext", Builtin_DrawSpriteStretchedExt, 8),
    FIXED("draw_sprite_tiled", Builtin_DrawSpriteTiled, 4),
    FIXED("draw_sprite_tiled_ext", Builtin_DrawSpriteTiledExt, 8),
    FIXED("draw_background", Builtin_DrawBackground, 3),
    FIXED("draw_background_ext", Builtin_DrawBackgroundExt, 8),
    FIXED("draw_background_part", Builtin_DrawBackgroundPart, 7),
    FIXED("draw_background_part_ext", Builtin_DrawBackgroundPartExt, 11),
    FIXED("draw_background_general", Builtin_DrawBackgroundGeneral, 15),
    FIXED("draw_background_stretched", Builtin_DrawBackgroundStretched, 5),
    FIXED("draw_background_stretched_ext", Builtin_DrawBackgroundStretchedExt, 7),
    FIXED("draw_background_tiled", Builtin_DrawBackgroundTiled, 3),
    FIXED("draw_background_tiled_ext", Builtin_DrawBackgroundTiledExt, 7),
};
// Computed from the array itself, so an added row is counted without a change here.
const int SPRITE_DRAW_BUILTIN_COUNT = static_cast<int>(sizeof SPRITE_DRAW_BUILTINS / sizeof SPRITE_DRAW_BUILTINS[0]);
