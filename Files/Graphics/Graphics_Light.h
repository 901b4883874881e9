#pragma once
#include <cstdint>

#include "Files/Graphics/Graphics_Device.h"
// The 3-D lights. Every definition goes two ways: into the light table, from
// which a shader that becomes current reads its lighting uniforms, and to the
// device's fixed-function lighting (material, ambient state, lights). The
// device's side is also kept here, so that it can be sent again after the
// device was made anew or reset. The lights keep nothing that depends on the
// camera, so the hook after a view change does nothing; it stays a seam.

constexpr int LIGHT_COUNT = 8;

struct LightTable {
    // A directional light: its normalised direction negated, w 1; a point
    // light: zeros.
    float direction[LIGHT_COUNT][4] = {};
    // A point light: x, y, z and range; a directional light: zeros.
    float positionRange[LIGHT_COUNT][4] = {};
    // Red, green, blue and alpha 0..1.
    float colour[LIGHT_COUNT][4] = {};
    float enabled[LIGHT_COUNT] = {};  // 1.0 or 0.0
    uint32_t ambient = 0;             // a script colour, red in the low byte
    int32_t lightingEnabled = 0;

    // What the device was given.
    bool ambientDefined = false;
    DeviceLight device[LIGHT_COUNT];
    bool deviceDefined[LIGHT_COUNT] = {};
};
extern LightTable GR_Lights;

void Light_OnViewChange();

// The device operations. The index is taken modulo 8; colours are script
// colours (red in the low byte).
void Light_DefineAmbient(uint32_t colour);
void Light_SetDirectional(int32_t index, float nx, float ny, float nz, uint32_t colour);
void Light_SetPoint(int32_t index, float x, float y, float z, float range, uint32_t colour);
void Light_Enable(int32_t index, bool enable);
// Sends the material, the ambient colour and every light defined or enabled
// so far to the device again (after it was made or reset).
void Light_ApplyAll();
