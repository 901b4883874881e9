// The render settings behind the draw, texture and 3-D built-ins: each keeps
// its last request here and changes render-state cache entries, so that
// GR_ApplySettings can send them all again after the device is made and
// after every reset.
#pragma once

#include <cstdint>

struct RenderSettings {
    uint32_t blendSource = 5;
    uint32_t blendDestination = 6;
    bool textureBlending = true;
    bool perspective = true;
    bool hidden = true;
    bool depthWrite = true;
    bool shading = true;  // Gouraud
    uint32_t colourWriteMask = 15;
    uint32_t alphaTestFunction = 5;  // greater; nothing changes it
    bool culling = false;
    bool lighting = false;
    bool fog = false;
    bool alphaTest = false;
    uint32_t fogColour = 0;  // ARGB
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    uint32_t alphaTestReference = 0;
    bool interpolation[8] = {true, true, true, true, true, true, true, true};
    bool repeat[8] = {};
};
extern RenderSettings GR_Settings;

// The built-in blend modes.
enum BlendMode : int32_t { BM_NORMAL = 0, BM_ADD = 1, BM_MAX = 2, BM_SUBTRACT = 3 };

void Draw_SetBlendModeExt(uint32_t source, uint32_t destination);
void Draw_SetBlendMode(int32_t mode);
void Draw_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha);
void Draw_SetAlphaTest(bool on);
bool Draw_GetAlphaTest();
void Draw_SetAlphaTestRef(uint32_t value);
uint32_t Draw_GetAlphaTestRef();
void D3D_SetCulling(bool on);
void D3D_SetHidden(bool on);
void D3D_SetLighting(bool on);
void D3D_SetShading(bool smooth);
void D3D_SetZWriteEnable(bool on);
void D3D_SetPerspective(bool on);
// Fog with a script colour; start and end are taken as 16-bit signed values.
void D3D_SetFog(bool on, uint32_t colour, int32_t start, int32_t end);
// 1 table fog, 2 vertex fog, 0 none (from the device's capabilities).
int GR_GetFogCaps();
// Sends the fog range for the current projection (after every projection).
void Fog_UpdateRange();
void Texture_SetInterpolation(bool on);
void Texture_SetStageInterpolation(int32_t stage, bool on);
bool Texture_GetInterpolation();
void Texture_SetRepeat(bool on);
void Texture_SetStageRepeat(int32_t stage, bool on);
bool Texture_GetRepeat();
void Texture_SetBlending(bool on);
// Sends every saved setting again (nothing without a device).
void GR_ApplySettings();
