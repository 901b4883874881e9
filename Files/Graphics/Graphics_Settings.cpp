/*
 * Turns the draw, texture and 3-D settings into numeric device states. A setter writes the request
 * to GR_Settings and usually passes a translated value on to the state or sampler cache; the
 * getters answer from GR_Settings, so the device is not asked. GR_ApplySettings resets the device
 * states and replays stored values through the same setters. Fog takes a longer path, because its
 * mode depends on the device's capabilities and its range on the projection in GR_View.
 */
#include "Files/Graphics/Graphics_Settings.h"

#include <cstring>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Graphics/Graphics_View.h"

RenderSettings GR_Settings;

namespace {

// Render states are 32-bit integers, so a float travels as its bit pattern: 1.0f becomes
// 0x3F800000, not 1. memcpy copies the bits without breaking the aliasing rules.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Keeps the low 16 bits and reads them as signed: 40000 comes out as -25536.0 and 65536 as 0.0.
float Int16ToFloat(int32_t value) {
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)));
}

void Fog_Apply(bool on, uint32_t argb, float start, float end) {
    RenderSettings& settings = GR_Settings;
    settings.fog = on;
    settings.fogColour = argb;
    settings.fogStart = start;
    settings.fogEnd = end;
    if (!on) {
        RenderState_Set(ERS_FOGENABLE, 0);
        return;
    }
    int caps = GR_GetFogCaps();
    if (caps == 0) {
        // With no fog capability reported, this calls itself once with fog off, which stores fog
        // as off and ends in the branch above.
        Fog_Apply(false, argb, start, end);
        return;
    }
    RenderState_Set(ERS_FOGENABLE, 1);
    if (caps == 1) {
        RenderState_Set(ERS_FOGTABLEMODE, 3);
    } else {
        RenderState_Set(ERS_FOGVERTEXMODE, 3);
        RenderState_Set(ERS_RANGEFOGENABLE, 1);
    }
    RenderState_Set(ERS_FOGCOLOR, argb);
    Fog_UpdateRange();
}

}  // namespace

void Draw_SetBlendModeExt(uint32_t source, uint32_t destination) {
    GR_Settings.blendSource = source;
    GR_Settings.blendDestination = destination;
    RenderState_Set(ERS_SRCBLEND, source);
    RenderState_Set(ERS_DESTBLEND, destination);
}

void Draw_SetBlendMode(int32_t mode) {
    switch (mode) {
        case BM_ADD: Draw_SetBlendModeExt(5, 2); break;
        case BM_MAX: Draw_SetBlendModeExt(5, 4); break;
        case BM_SUBTRACT: Draw_SetBlendModeExt(1, 4); break;
        // An unknown mode gets the same pair as BM_NORMAL, 5 and 6, which is also the default in
        // RenderSettings.
        default: Draw_SetBlendModeExt(5, 6); break;
    }
}

void Draw_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha) {
    // One bit per channel: red and blue alone give 1 + 4 = 5, all four give 15.
    uint32_t mask = (red ? 1u : 0u) | (green ? 2u : 0u) | (blue ? 4u : 0u) | (alpha ? 8u : 0u);
    GR_Settings.colourWriteMask = mask;
    RenderState_Set(ERS_COLORWRITEENABLE, mask);
}

void Draw_SetAlphaTest(bool on) {
    GR_Settings.alphaTest = on;
    if (GR_Device) RenderState_Set(ERS_ALPHATESTENABLE, on ? 1 : 0);
}

bool Draw_GetAlphaTest() { return GR_Settings.alphaTest; }

void Draw_SetAlphaTestRef(uint32_t value) {
    GR_Settings.alphaTestReference = value;
    RenderState_Set(ERS_ALPHAREF, value);
}

uint32_t Draw_GetAlphaTestRef() { return GR_Settings.alphaTestReference; }

void D3D_SetCulling(bool on) {
    GR_Settings.culling = on;
    RenderState_Set(ERS_CULLMODE, on ? 2 : 0);
}

void D3D_SetHidden(bool on) {
    GR_Settings.hidden = on;
    // Depth testing needs both the request and 3-D mode. GR_Settings keeps the bare request, so a
    // later call can combine it with a changed mode3D.
    RenderState_Set(ERS_ZENABLE, on && GR_View.mode3D ? 1 : 0);
}

void D3D_SetLighting(bool on) {
    GR_Settings.lighting = on;
    RenderState_Set(ERS_LIGHTING, on ? 1 : 0);
}

void D3D_SetShading(bool smooth) {
    GR_Settings.shading = smooth;
    RenderState_Set(ERS_SHADEMODE, smooth ? 2 : 1);
}

void D3D_SetZWriteEnable(bool on) {
    GR_Settings.depthWrite = on;
    RenderState_Set(ERS_ZWRITEENABLE, on ? 1 : 0);
}

void D3D_SetPerspective(bool on) { GR_Settings.perspective = on; }

void D3D_SetFog(bool on, uint32_t colour, int32_t start, int32_t end) {
    Fog_Apply(on, Colour_ToARGB(colour, 255), Int16ToFloat(start), Int16ToFloat(end));
}

int GR_GetFogCaps() {
    if (!GR_Device) return 0;
    if (GR_Display.caps.rasterCaps & DPRASTERCAPS_FOGTABLE) return 1;
    if (GR_Display.caps.rasterCaps & DPRASTERCAPS_FOGVERTEX) return 2;
    return 0;
}

void Fog_UpdateRange() {
    const RenderSettings& settings = GR_Settings;
    // An orthographic projection takes the range as fractions of the near-to-far depth: with near
    // 100 and far 1100, a start of 350 is sent as 0.25.
    if (GR_View.orthographic) {
        float near = GR_View.projectionNear;
        float range = GR_View.projectionFar - near;
        RenderState_SetDirect(DRS_FOGSTART, FloatBits((settings.fogStart - near) / range));
        RenderState_SetDirect(DRS_FOGEND, FloatBits((settings.fogEnd - near) / range));
    } else {
        RenderState_Set(ERS_FOGSTART, FloatBits(settings.fogStart));
        RenderState_Set(ERS_FOGEND, FloatBits(settings.fogEnd));
    }
}

void Texture_SetInterpolation(bool on) {
    for (int stage = 0; stage < 8; stage++) Texture_SetStageInterpolation(stage, on);
}

void Texture_SetStageInterpolation(int32_t stage, bool on) {
    // The settings arrays hold eight entries, so a stage outside 0 to 7 is dropped before it can
    // index them.
    if (stage < 0 || stage > 7) return;
    GR_Settings.interpolation[stage] = on;
    SamplerState_Set(static_cast<uint32_t>(stage), ESK_MAGFILTER, on ? 0 : 1);
    SamplerState_Set(static_cast<uint32_t>(stage), ESK_MINFILTER, on ? 0 : 1);
}

// Stage 0 answers for the whole set, even if other stages were changed one by one.
bool Texture_GetInterpolation() { return GR_Settings.interpolation[0]; }

void Texture_SetRepeat(bool on) {
    for (int stage = 0; stage < 8; stage++) Texture_SetStageRepeat(stage, on);
}

void Texture_SetStageRepeat(int32_t stage, bool on) {
    if (stage < 0 || stage > 7) return;
    GR_Settings.repeat[stage] = on;
    SamplerState_Set(static_cast<uint32_t>(stage), ESK_ADDRESSU, on ? 0 : 1);
    SamplerState_Set(static_cast<uint32_t>(stage), ESK_ADDRESSV, on ? 0 : 1);
}

bool Texture_GetRepeat() { return GR_Settings.repeat[0]; }

void Texture_SetBlending(bool on) {
    GR_Settings.textureBlending = on;
    // Geometry already queued has to be drawn with the old combine before it changes.
    Batch_Flush();
    TextureStage_SetCombine(on);
}

void GR_ApplySettings() {
    if (!GR_Device) return;
    RenderSettings& settings = GR_Settings;
    // Shader_Apply may have moved the batch to another stage.
    GR_Batch.textureStage = 0;
    RenderState_ResetDevice();
    RenderState_Set(ERS_ALPHABLENDENABLE, 1);
    D3D_SetCulling(settings.culling);
    Draw_SetBlendModeExt(settings.blendSource, settings.blendDestination);
    D3D_SetLighting(settings.lighting);
    D3D_SetShading(settings.shading);
    D3D_SetHidden(settings.hidden);
    // Calls Fog_Apply directly because the saved colour is already ARGB; D3D_SetFog would convert
    // it a second time. The casts keep the whole numbers that D3D_SetFog stores.
    Fog_Apply(settings.fog, settings.fogColour, static_cast<float>(static_cast<int32_t>(settings.fogStart)),
              static_cast<float>(static_cast<int32_t>(settings.fogEnd)));
    Texture_SetStage(0, nullptr);
    // Each stage gets its own interpolation and repeat back, so that a reset
    // leaves them as the game set them.
    for (int stage = 0; stage < 8; stage++) Texture_SetStageInterpolation(stage, settings.interpolation[stage]);
    Batch_Flush();
    TextureStage_SetCombine(settings.textureBlending);
    for (int stage = 0; stage < 8; stage++) Texture_SetStageRepeat(stage, settings.repeat[stage]);
    uint32_t mask = settings.colourWriteMask;
    Draw_SetColourWriteEnable(mask & 1, mask & 2, mask & 4, mask & 8);
    Draw_SetAlphaTest(settings.alphaTest);
    Draw_SetAlphaTestRef(settings.alphaTestReference);
    RenderState_Set(ERS_ALPHAFUNC, settings.alphaTestFunction);
    // Comes after the setters because they change cache entries, which still have to reach the
    // device.
    RenderState_ForceApply();
    Light_ApplyAll();
}
