// Surfaces: render-target textures that game code creates, draws into (as
// the drawing target), draws with, saves, reads pixels from and copies
// between. A surface id is an index into the surface table; every use checks
// it, so an id that was freed draws nothing (until surface_create hands the
// slot out again). Slots are reused lowest first and never removed.
//
// While a surface is the target, everything drawn goes into it, with a view
// and viewport of the surface's size, and sprite drawing skips its culling.
// Targets do not nest: setting a surface at index 0 while one is set resets
// the first. The targets of the four render-target indexes share one level
// of the render-target stack, pushed when the first of them is set and
// popped by Surface_ResetTarget, which also puts back the viewport and view
// that were current before.
#pragma once

#include <cstdint>

class CObjectInstance;
class TBitmap;
struct ScriptValue;

constexpr int32_t SURFACE_TARGET_INDEXES = 4;

struct SurfaceSlot {
    int32_t texture = -1;  // the texture slot of the render-target texture; -1 after freeing
    int32_t width = 0, height = 0;
    bool used = false;
};

// The lowest free slot (or a new one) with a render-target texture of
// width x height; -1 when the texture cannot be made.
int32_t Surface_Create(int32_t width, int32_t height);
bool Surface_Exists(int32_t id);
// The field, or -1 for a bad or free id.
int32_t Surface_GetWidth(int32_t id);
int32_t Surface_GetHeight(int32_t id);
int32_t Surface_GetTexture(int32_t id);
// The number of slots (used or free).
int32_t Surface_Count();

// Makes the surface the drawing target at a render-target index 0..3.
// False, changing nothing, for a bad index, no device, a bad or free id or a
// surface without a texture; true at once when it is already the target
// there.
bool Surface_SetTargetExt(int32_t index, int32_t id);
bool Surface_SetTarget(int32_t id);
// Back to the target, viewport and view from before the first surface was
// set. False, changing nothing, when no surface is the target.
bool Surface_ResetTarget();
// Limits clears and draws into the current surface target to the
// rectangle (left, top)-(right, bottom) of its pixels, right and bottom
// exclusive, until the target is reset: for a surface painted anew every
// step of which only a part is ever shown. The pixels inside are as without
// the limit; the rest keep what they held. False, changing nothing, when no
// surface is the target.
bool Surface_LimitTarget(int32_t left, int32_t top, int32_t right, int32_t bottom);
// The surface id at a render-target index, -1 for none (or a bad index).
int32_t Surface_GetTarget(int32_t index);
// The frame's end drops the stack levels of a surface left as the target:
// the targets are forgotten without touching the device.
void Surface_ForgetTargets();

// Set while a surface is the drawing target (and by an orthographic
// projection); sprite drawing skips its view culling then.
bool Surface_GetDrawingFlag();
void Surface_SetDrawingFlag(bool on);

// A bad or free id does nothing. The target is reset first when the surface
// is a target at any index.
void Surface_Free(int32_t id);
// Every surface (the device reset: render targets do not survive it).
void Surface_FreeAll();

// Drawing (angles in degrees, colours script colours, alpha 0..1). Nothing
// happens for a bad or free id.
void Surface_Draw(int32_t id, float x, float y);
void Surface_DrawExt(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha);
// Nothing unless width and height are above 0 and the surface has a size.
void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha);
void Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha);
void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colourTopLeft, uint32_t colourTopRight,
                         uint32_t colourBottomRight, uint32_t colourBottomLeft, float alpha);
void Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool tileAcross, bool tileDown,
                       float regionX, float regionY, float regionWidth, float regionHeight, uint32_t colour,
                       float alpha);

// A rectangle of the surface as a new 32-bit bitmap (the caller deletes it),
// for making sprites and backgrounds; null without a device, for a bad id or
// when nothing can be read.
TBitmap* Surface_ToBitmap(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);

// The surface built-ins, in their registration order (surface_create ...
// surface_copy_part), for the graphics registration.
struct BuiltinRegistration;
extern const BuiltinRegistration SURFACE_BUILTINS[];
extern const int SURFACE_BUILTIN_COUNT;
