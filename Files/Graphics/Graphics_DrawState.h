// The drawing state of the process: the drawing colour and alpha that every
// primitive and text uses, the circle precision with its unit-circle tables,
// and the corner-identifier switch that makes textured and glyph quads mark
// their corners in the low bits of their colours. It lives for the whole
// run; nothing resets it between rooms or frames.
#pragma once

#include <cstdint>

constexpr int32_t CIRCLE_PRECISION_MIN = 4;
constexpr int32_t CIRCLE_PRECISION_MAX = 64;
constexpr int32_t CIRCLE_PRECISION_START = 24;

struct DrawState {
    uint32_t colour = 0xFF000000;  // ARGB word; its alpha byte is always `alpha`
    uint32_t alpha = 255;
    int32_t circlePrecision = 0;
    // cos and sin of 2 pi i / p for i = 0..p.
    float circleCos[CIRCLE_PRECISION_MAX + 1] = {};
    float circleSin[CIRCLE_PRECISION_MAX + 1] = {};
    bool cornerId = false;

    DrawState();  // precision 24, tables filled
};
extern DrawState GR_DrawState;

// The drawing colour from a script colour, with the drawing alpha.
void Draw_SetColour(uint32_t colour);
// The drawing alpha (0..1, limited) as a byte; the colour keeps its RGB.
void Draw_SetAlpha(float alpha);
// The drawing colour as a script colour with the alpha byte in bits 24-31.
uint32_t Draw_GetColour();
// The drawing alpha / 255.
float Draw_GetAlpha();
// The drawing colour as the ARGB word vertices take.
inline uint32_t Draw_GetColourWord() { return GR_DrawState.colour; }
inline uint32_t Draw_GetAlphaByte() { return GR_DrawState.alpha; }

// Below 4 counts as 4, above 64 as 64; the two low bits are cleared.
void Draw_SetCirclePrecision(int32_t precision);
int32_t Draw_GetCirclePrecision();
// Start-up: precision 24.
void Draw_InitCirclePrecision();

// Clears the current target, depth 1 and stencil 0 with it: `colour` is a
// script colour with the alpha in bits 24-31 (draw_clear passes colour |
// 0xFF000000). Draw_ClearAlpha puts the alpha 0..1 on top of the colour.
void Draw_Clear(uint32_t colour);
void Draw_ClearAlpha(uint32_t colour, float alpha);

bool Draw_GetCornerId();
void Draw_SetCornerId(bool on);
