/*
 * Decides whether the arguments of a render device call are acceptable, reading only what is
 * passed in and keeping no state, so the checks can be made in any order. Small helpers hold the
 * shared rules for size, format, surface kind and rectangle, and the creation, copy, read and lock
 * checks are built from them. Some checks also give back values worked out on the way, such as the
 * areas of a copy or the byte range of a draw. Those can be written even when the answer is false,
 * so a caller uses them only after true.
 */
#include "Files/Graphics/Graphics_DeviceChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Null is refused here, so a caller can read the surface's fields once this has passed.
bool IsColourSurface(const DeviceSurface* surface) {
    return surface && surface->kind != DeviceSurfaceKind::AutoDepth &&
           surface->kind != DeviceSurfaceKind::DepthStencil;
}

// Right and bottom are exclusive. The sizes are widened to 64 bits so that a signed edge and an
// unsigned size compare by value. On a 4 x 4 surface {0, 0, 4, 4} passes, while {4, 0, 5, 1} fails
// because 5 is beyond the width.
bool RectInside(const DeviceRect& r, uint32_t width, uint32_t height) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           r.right <= static_cast<int64_t>(width) && r.bottom <= static_cast<int64_t>(height);
}

// A size of 0 gives an empty rectangle, which RectInside then refuses.
DeviceRect Whole(uint32_t width, uint32_t height) {
    return DeviceRect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

}  // namespace

// The creation checks use the 0 as their format test, so a format added here becomes acceptable
// for textures and render targets alike.
uint32_t DeviceCheck_ColourFormatBytes(DeviceFormat format) {
    switch (format) {
        case DFMT_A8R8G8B8:
        case DFMT_X8R8G8B8: return 4;
        case DFMT_A4R4G4B4: return 2;
        default: return 0;
    }
}

bool DeviceCheck_IsDepthFormat(DeviceFormat format) {
    return format == DFMT_D24S8 || format == DFMT_D16 || format == DFMT_D32;
}

bool DeviceCheck_Size(const DeviceCaps& caps, uint32_t width, uint32_t height) {
    return width != 0 && height != 0 && width <= caps.maxTextureWidth && height <= caps.maxTextureHeight;
}

bool DeviceCheck_CreateTexture(const DeviceCaps& caps, uint32_t width, uint32_t height, uint32_t usage,
                               DeviceFormat format, DevicePool pool, const void* out) {
    if (!out || !DeviceCheck_Size(caps, width, height) || DeviceCheck_ColourFormatBytes(format) == 0) return false;
    // Render-target textures live in the default pool.
    return !(usage & DUSAGE_RENDERTARGET) || pool == DPOOL_DEFAULT;
}

bool DeviceCheck_CreateRenderTarget(const DeviceCaps& caps, uint32_t width, uint32_t height, DeviceFormat format,
                                    bool samplesOk, const void* out) {
    return out && DeviceCheck_Size(caps, width, height) && DeviceCheck_ColourFormatBytes(format) != 0 && samplesOk;
}

bool DeviceCheck_CreateDepthStencil(const DeviceCaps& caps, uint32_t width, uint32_t height, DeviceFormat format,
                                    bool samplesOk, const void* out) {
    return out && DeviceCheck_Size(caps, width, height) && DeviceCheck_IsDepthFormat(format) && samplesOk;
}

bool DeviceCheck_CreateVertexBuffer(uint32_t length, const void* out) { return out && length != 0; }

bool DeviceCheck_Reset(const DeviceCaps& caps, const PresentParameters& parameters, bool samplesOk) {
    return DeviceCheck_Size(caps, parameters.backBufferWidth, parameters.backBufferHeight) && samplesOk;
}

bool DeviceCheck_SetRenderTarget(const DeviceCaps& caps, uint32_t index, const DeviceSurface* surface) {
    // Slot 0 must keep a surface, while slots 1 to 3 can be emptied with null. Both limits count:
    // with 2 targets in the caps index 2 is refused, and with 8 in the caps index 4 still is.
    if (index >= caps.numSimultaneousRTs || index >= 4 || (index == 0 && !surface)) return false;
    return !surface || IsColourSurface(surface);
}

// The caps are not asked, so a slot up to 3 can be queried even where fewer can be set.
bool DeviceCheck_GetTarget(uint32_t index, const void* out) { return out && index < 4; }

bool DeviceCheck_SetDepthStencil(const DeviceSurface* surface) {
    return !surface || surface->kind == DeviceSurfaceKind::AutoDepth ||
           surface->kind == DeviceSurfaceKind::DepthStencil;
}

bool DeviceCheck_StretchRect(const DeviceSurface* source, const DeviceRect* sourceRect,
                             const DeviceSurface* destination, const DeviceRect* destinationRect,
                             DeviceRect* sourceArea, DeviceRect* destinationArea) {
    // The surfaces are tested before their sizes are read for the default areas. Only the
    // destination has to be single-sampled; a multisampled source passes.
    if (!IsColourSurface(source) || !IsColourSurface(destination) || destination->samples != 0) return false;
    *sourceArea = sourceRect ? *sourceRect : Whole(source->width, source->height);
    *destinationArea = destinationRect ? *destinationRect : Whole(destination->width, destination->height);
    return RectInside(*sourceArea, source->width, source->height) &&
           RectInside(*destinationArea, destination->width, destination->height);
}

bool DeviceCheck_ReadSurface(const DeviceSurface* surface, const DeviceRect& rect, const void* pixels,
                             uint32_t pitch) {
    if (!IsColourSurface(surface) || !pixels || !RectInside(rect, surface->width, surface->height)) return false;
    // RectInside has passed, so the difference is positive and cannot overflow. A rectangle 100
    // pixels wide needs a pitch of at least 400, whatever the surface's own format.
    return pitch >= static_cast<uint64_t>(rect.right - rect.left) * 4;
}

bool DeviceCheck_RenderState(uint32_t state) { return state < DEVICE_RENDER_STATE_COUNT; }

bool DeviceCheck_SamplerState(uint32_t stage, uint32_t state) {
    return stage < DEVICE_SAMPLER_STAGES && state < DEVICE_SAMPLER_STATE_COUNT;
}

bool DeviceCheck_TextureStageState(uint32_t stage, uint32_t state) {
    return stage < 8 && state < DEVICE_TEXTURE_STAGE_STATE_COUNT;
}

bool DeviceCheck_TextureStage(uint32_t stage) { return stage < DEVICE_SAMPLER_STAGES; }

bool DeviceCheck_Transform(DeviceTransform kind, const float* matrix) {
    return matrix && (kind == DTS_VIEW || kind == DTS_PROJECTION || kind == DTS_WORLD);
}

bool DeviceCheck_StreamSource(uint32_t stream) { return stream == 0; }

bool DeviceCheck_LightIndex(uint32_t index) { return index < DEVICE_LIGHTS; }

bool DeviceCheck_Light(uint32_t index, const DeviceLight& light) {
    if (!DeviceCheck_LightIndex(index)) return false;
    // Relies on the type values running from point to directional. The two blocks below then treat
    // a type between those ends as needing both a direction and a position.
    if (light.type < DLIGHT_POINT || light.type > DLIGHT_DIRECTIONAL) return false;
    auto finite = [](const DeviceColourValue& c) {
        return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    };
    if (!finite(light.diffuse) || !finite(light.specular) || !finite(light.ambient)) return false;
    if (light.type != DLIGHT_POINT) {
        const float* d = light.direction;
        // The squared length is enough for the test: it is 0 for a zero vector, and not finite
        // when a component is NaN or infinite or when a square overflows. Components so small that
        // their squares vanish are refused as well.
        float length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (!std::isfinite(length) || length == 0.0f) return false;
    }
    if (light.type != DLIGHT_DIRECTIONAL) {
        const float* p = light.position;
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
        // The negated comparison also refuses NaN, which fails every ordered comparison. The upper
        // limit keeps the square of the range within a float.
        if (!(light.range >= 0.0f) || light.range > std::sqrt(std::numeric_limits<float>::max())) return false;
        float a0 = light.attenuation0, a1 = light.attenuation1, a2 = light.attenuation2;
        // Infinity passes the comparisons with 0, so the sum is tested too; it is finite only if
        // all three are.
        if (!(a0 >= 0.0f) || !(a1 >= 0.0f) || !(a2 >= 0.0f) || !std::isfinite(a0 + a1 + a2)) return false;
        // Light is commonly divided by a0 + a1 * d + a2 * d * d, which would be 0 at every
        // distance d.
        if (a0 == 0.0f && a1 == 0.0f && a2 == 0.0f) return false;
    }
    return true;
}

uint32_t DeviceCheck_FormatStride(uint32_t fvf, const DeviceVertexDeclaration* declaration) {
    if (fvf != 0) {
        if (!(fvf & DFVF_XYZ) || (fvf & DFVF_XYZRHW)) return 0;
        return Device_FVFStride(fvf);
    }
    if (!declaration || declaration->elements.empty()) return 0;
    // The extent is the furthest end of an element, not the sum of the sizes, so gaps, overlaps
    // and the order of the elements do not matter. Elements of 12 bytes at offset 0 and 8 bytes at
    // offset 16 give 24.
    uint32_t end = 0;
    for (const DeviceVertexElement& element : declaration->elements)
        end = std::max(end, uint32_t{element.offset} + Device_DeclTypeSize(element.type));
    return end;
}

bool DeviceCheck_DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount,
                               const DeviceVertexBuffer* stream, uint32_t streamOffset, uint32_t streamStride,
                               uint32_t formatStride, uint64_t* start, uint64_t* end) {
    // The products below are taken in 64 bits so that one above the 32-bit range is not cut short.
    // With offset 0, first vertex 3, 6 vertices and a stride of 24, the range is 72 to 216, and a
    // buffer of exactly 216 bytes is enough.
    uint32_t vertices = Device_PrimitiveVertices(type, primitiveCount);
    if (!stream || streamStride == 0 || vertices == 0 || streamStride < formatStride) return false;
    *start = streamOffset + uint64_t{startVertex} * streamStride;
    *end = *start + uint64_t{vertices} * streamStride;
    return *end <= stream->length;
}

bool DeviceCheck_DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride,
                                 uint32_t formatStride) {
    return vertices && stride != 0 && Device_PrimitiveVertices(type, primitiveCount) != 0 && stride >= formatStride;
}

bool DeviceCheck_ShaderCode(const ShaderCode& code, DeviceShaderKind kind, const void* out) {
    return out && code.kind == kind && !code.source.empty();
}

bool DeviceCheck_SetShader(const DeviceShader* shader, DeviceShaderKind kind) { return !shader || shader->kind == kind; }

bool DeviceCheck_LockVertexBuffer(uint32_t length, bool locked, uint32_t offset, uint32_t* size, const void* out) {
    if (!out || locked) return false;
    // An offset beyond the end gives size 0 here, and the offset test in the return then refuses
    // it, before length - offset could wrap. With length 100 and offset 40, size 0 becomes 60 and
    // a size of 61 is refused.
    if (*size == 0) *size = length > offset ? length - offset : 0;
    return offset <= length && *size <= length - offset;
}

bool DeviceCheck_LockTexture(const DeviceTexture& texture, uint32_t level, bool locked, const DeviceRect* rect,
                             const void* out, DeviceRect* area) {
    if (!out || level >= texture.levels || locked || (texture.usage & DUSAGE_RENDERTARGET)) return false;
    // Each level halves both sides, rounding down but not below 1: level 5 of a 64 x 16 texture is
    // 2 x 1.
    uint32_t width = std::max(1u, texture.width >> level), height = std::max(1u, texture.height >> level);
    *area = rect ? *rect : Whole(width, height);
    return RectInside(*area, width, height);
}

bool DeviceCheck_UnlockTexture(const DeviceTexture& texture, uint32_t level, bool locked) {
    return level < texture.levels && locked;
}
