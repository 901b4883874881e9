#pragma once
#include <cstdint>
// The 3-D light table and the lights' hook after the view matrix changes.
// The light built-ins of the 3-D drawing fill the table; a shader that
// becomes current reads all of it. The lights keep nothing that depends on
// the camera, so the hook does nothing; it stays a seam for the 3-D drawing.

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
};
extern LightTable GR_Lights;

void Light_OnViewChange();
