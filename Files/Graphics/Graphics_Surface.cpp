/*
 * Keeps the table of surfaces and the state of the surface that is being drawn into. Ids are
 * checked against the table, and drawing is handed to the texture functions with the slot's
 * texture. Setting a first target saves viewport and view in Target and pushes one render-target
 * level; Surface_ResetTarget undoes all of it at once. Batched drawing is flushed before a target,
 * scissor or texture changes and before pixels are read, because queued drawing belongs to the
 * state it was issued under.
 */
#include "Files/Graphics/Graphics_Surface.h"

#include <algorithm>
#include <cstring>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RenderTarget.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_View.h"
#include "Platform/MemoryManager.h"

namespace {

// Pi / 180: script angles are in degrees, the texture functions take radians, so 90 becomes about
// 1.5708.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// The surface table: a tracked growable array of slots.
SurfaceSlot* Slots = nullptr;
// Never shrinks: freeing only marks a slot unused, so the ids of other surfaces stay valid.
int32_t SlotCount = 0;

// An id of -1 marks a free index. The saved viewport and view have meaning only while at least one
// id is set.
struct TargetState {
    int32_t ids[SURFACE_TARGET_INDEXES] = {-1, -1, -1, -1};
    // What was current when the first surface became a target.
    int32_t viewport[4] = {0, 0, 0, 0};
    // The five arguments of GR_SetViewProjection, in order.
    float view[5] = {0, 0, 0, 0, 0};
    bool drawingFlag = false;
    bool limited = false;  // the device's scissor rectangle is on
};
TargetState Target;

// The scissor of a limited target goes with the target.
void EndLimit() {
    // The flag spares the device a state change when no limit was set.
    if (!Target.limited) return;
    Target.limited = false;
    if (GR_Device) GR_Device->SetRenderState(DRS_SCISSORTESTENABLE, 0);
}

bool AnyTarget() {
    for (int32_t id : Target.ids)
        if (id != -1) return true;
    return false;
}

// The pointer goes into the growable table, so it must not be kept across Surface_Create, which
// may move the table.
const SurfaceSlot* SlotOf(int32_t id) { return Surface_Exists(id) ? &Slots[id] : nullptr; }

}  // namespace

// With slots 0 and 2 used and 1 free, the new id is 1; with all three used the search ends at
// SlotCount, 3, and a slot is appended.
int32_t Surface_Create(int32_t width, int32_t height) {
    int32_t id = 0;
    while (id < SlotCount && Slots[id].used) id++;
    // The texture is made before the table grows, so a failure leaves the table as it was.
    int32_t texture = Texture_CreateEmpty(width, height, true);
    if (texture < 0) return -1;
    if (id == SlotCount) {
        MEMORY_REALLOC_PTR(&Slots, sizeof(SurfaceSlot) * static_cast<size_t>(SlotCount + 1));
        Slots[SlotCount++] = SurfaceSlot{};
    }
    Slots[id] = SurfaceSlot{texture, width, height, true};
    return id;
}

bool Surface_Exists(int32_t id) { return id >= 0 && id < SlotCount && Slots[id].used; }

int32_t Surface_GetWidth(int32_t id) {
    const SurfaceSlot* slot = SlotOf(id);
    return slot ? slot->width : -1;
}

int32_t Surface_GetHeight(int32_t id) {
    const SurfaceSlot* slot = SlotOf(id);
    return slot ? slot->height : -1;
}

int32_t Surface_GetTexture(int32_t id) {
    const SurfaceSlot* slot = SlotOf(id);
    return slot ? slot->texture : -1;
}

int32_t Surface_Count() { return SlotCount; }

bool Surface_SetTargetExt(int32_t index, int32_t id) {
    if (index < 0 || index >= SURFACE_TARGET_INDEXES || !GR_Device) return false;
    // Must come before any change of target, or drawing queued for the old target would land in
    // the new one.
    Batch_Flush();
    if (!Surface_Exists(id)) return false;
    // Returns before the reset below, so setting the current surface again keeps its limit and the
    // targets at the other indexes.
    if (Target.ids[index] == id) return true;
    TextureRecord* record = Texture_GetNative(Slots[id].texture);
    if (!record) return false;
    // The reset clears all indexes, not just 0. With surface 3 at index 0 and 5 at index 1,
    // setting 4 at index 0 leaves index 1 empty. A failure after this point does not bring the old
    // targets back.
    if (index == 0 && Target.ids[0] != -1) Surface_ResetTarget();
    // The first surface target saves the device's targets and the viewport
    // and view to go back to; further indexes share that level, so a reset
    // always returns to what was current before any surface.
    bool first = !AnyTarget();
    if (first) {
        std::memcpy(Target.viewport, GR_View.viewport, sizeof Target.viewport);
        std::memcpy(Target.view, GR_View.viewRect, sizeof Target.view);
        if (!RenderTarget_Push()) return false;
    }
    if (!RenderTarget_Set(index, record)) {
        // The level pushed for this target goes again, so that the stack
        // holds no level that no reset would pop.
        if (first) RenderTarget_Pop();
        return false;
    }
    // Index 0 alone decides the view and viewport; a surface set at index 1 to 3 is drawn with
    // whatever view is current.
    if (index == 0) {
        float w = static_cast<float>(Slots[id].width), h = static_cast<float>(Slots[id].height);
        GR_SetViewProjection(0, 0, w, h, 0);
        GR_SetViewport(0, 0, Slots[id].width, Slots[id].height);
    }
    Target.ids[index] = id;
    Target.drawingFlag = true;
    return true;
}

bool Surface_SetTarget(int32_t id) { return Surface_SetTargetExt(0, id); }

bool Surface_ResetTarget() {
    if (!GR_Device) return false;
    Batch_Flush();
    // Without a surface target the stack's top is the screen's level; popping
    // it would send the rest of the frame to the back buffer.
    if (!AnyTarget()) return false;
    EndLimit();
    // Viewport and view are put back after the pop, so that they apply to the target that has
    // returned. The ids are cleared even when the pop fails; the return value is the only sign of
    // it.
    bool popped = RenderTarget_Pop();
    GR_SetViewport(Target.viewport[0], Target.viewport[1], Target.viewport[2], Target.viewport[3]);
    GR_SetViewProjection(Target.view[0], Target.view[1], Target.view[2], Target.view[3], Target.view[4]);
    for (int32_t& target : Target.ids) target = -1;
    Target.drawingFlag = false;
    return popped;
}

int32_t Surface_GetTarget(int32_t index) {
    return index >= 0 && index < SURFACE_TARGET_INDEXES ? Target.ids[index] : -1;
}

bool Surface_LimitTarget(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!GR_Device || !AnyTarget()) return false;
    Batch_Flush();
    // An inverted rectangle becomes an empty one: left 10 with right 4 gives right 10, a width of
    // 0.
    DeviceRect rect{left, top, std::max(left, right), std::max(top, bottom)};
    GR_Device->SetScissorRect(rect);
    GR_Device->SetRenderState(DRS_SCISSORTESTENABLE, 1);
    Target.limited = true;
    return true;
}

// Clears the ids without popping. If they stayed, the next Surface_SetTargetExt would not count as
// the first, would push no level, and its reset would pop one that is not its own.
void Surface_ForgetTargets() {
    EndLimit();
    for (int32_t& target : Target.ids) target = -1;
    Target.drawingFlag = false;
}

bool Surface_GetDrawingFlag() { return Target.drawingFlag; }
void Surface_SetDrawingFlag(bool on) { Target.drawingFlag = on; }

void Surface_Free(int32_t id) {
    if (!Surface_Exists(id)) return;
    Batch_Flush();
    // The target has to go before its texture is deleted. One reset clears every index, so the
    // loop can stop at the first match even if the surface is set at several.
    for (int32_t target : Target.ids) {
        if (target == id) {
            Surface_ResetTarget();
            break;
        }
    }
    Texture_Delete(Slots[id].texture);
    Slots[id].texture = -1;
    Slots[id].used = false;
}

// The slots stay in the table as free ones, so the next Surface_Create hands out id 0 again if
// there was any surface.
void Surface_FreeAll() {
    for (int32_t id = 0; id < SlotCount; id++) Surface_Free(id);
}

void Surface_Draw(int32_t id, float x, float y) {
    if (const SurfaceSlot* slot = SlotOf(id)) GR_Texture_Draw(slot->texture, x, y);
}

void Surface_DrawExt(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha) {
    if (const SurfaceSlot* slot = SlotOf(id))
        GR_Texture_DrawExt(slot->texture, 0, 0, x, y, xScale, yScale, angle * DEGREES_TO_RADIANS, colour, alpha);
}

void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha) {
    const SurfaceSlot* slot = SlotOf(id);
    // Written as !(width > 0) so that NaN is refused along with zero and negatives. The slot's
    // size is tested because it is the divisor: a 64 pixel wide surface drawn 128 wide gets scale
    // 2.
    if (!slot || !(width > 0) || !(height > 0) || slot->width <= 0 || slot->height <= 0) return;
    GR_Texture_DrawExt(slot->texture, 0, 0, x, y, width / static_cast<float>(slot->width),
                       height / static_cast<float>(slot->height), 0, colour, alpha);
}

void Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha) {
    if (const SurfaceSlot* slot = SlotOf(id))
        GR_Texture_DrawPart(slot->texture, left, top, width, height, x, y, xScale, yScale, 0, colour, alpha);
}

void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colourTopLeft, uint32_t colourTopRight,
                         uint32_t colourBottomRight, uint32_t colourBottomLeft, float alpha) {
    if (const SurfaceSlot* slot = SlotOf(id))
        GR_Texture_DrawGeneral(slot->texture, left, top, width, height, x, y, xScale, yScale,
                               angle * DEGREES_TO_RADIANS, colourTopLeft, colourTopRight, colourBottomRight,
                               colourBottomLeft, alpha);
}

void Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool tileAcross, bool tileDown,
                       float regionX, float regionY, float regionWidth, float regionHeight, uint32_t colour,
                       float alpha) {
    if (const SurfaceSlot* slot = SlotOf(id))
        GR_Texture_DrawTiled(slot->texture, 0, 0, x, y, xScale, yScale, tileAcross, tileDown, regionX, regionY,
                             regionWidth, regionHeight, colour, alpha);
}

TBitmap* Surface_ToBitmap(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!GR_Device || !Surface_Exists(id)) return nullptr;
    TextureRecord* record = Texture_GetNative(Slots[id].texture);
    if (!record) return nullptr;
    // Drawing still queued for this surface has to reach its texture before the pixels are read.
    Batch_Flush();
    uint8_t* pixels = GR_ReadTexturePixels(record, x, y, width, height);
    if (!pixels) return nullptr;
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    bitmap->SetFormat(BITMAP_32BIT);
    uint8_t* row0 = nullptr;
    int32_t pitch = 0;
    uint8_t* base = bitmap->Lock(0, &row0, &pitch);
    if (base) {
        // Copied row by row because the bitmap's pitch may differ from the tightly packed source:
        // at width 3 the source rows are 12 bytes apart. The casts to ptrdiff_t and size_t keep
        // the offsets from being computed in 32 bits on 64-bit builds.
        for (int32_t row = 0; row < height; row++)
            std::memcpy(row0 + static_cast<ptrdiff_t>(row) * pitch, pixels + static_cast<size_t>(row) * width * 4,
                        static_cast<size_t>(width) * 4);
    }
    bitmap->Unlock(base);
    // The read-back buffer belongs to this function; the bitmap holds its own copy of the rows.
    Memory_Free(pixels);
    return bitmap;
}
