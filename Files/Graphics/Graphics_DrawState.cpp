/*
 * Keeps the drawing colour, alpha, circle tables and corner switch in one global that the setters
 * change and the getters read back. The colour word carries the alpha byte as well, so setting
 * either one rebuilds the word with the stored value of the other. The two clears take their
 * colour as an argument and leave this state alone.
 */
#include "Files/Graphics/Graphics_DrawState.h"

#include <cmath>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_View.h"

DrawState GR_DrawState;

namespace {

// Pi as the single-precision number the circle tables are built from.
constexpr float CIRCLE_PI = 3.1415927f;

void FillCircleTables(DrawState& state, int32_t precision) {
    state.circlePrecision = precision;
    // Runs up to and including precision, so the last entry closes the circle; at 64 this fills
    // all 65 slots.
    for (int32_t i = 0; i <= precision; i++) {
        double angle = 2.0 * i * static_cast<double>(CIRCLE_PI) / precision;
        state.circleCos[i] = static_cast<float>(std::cos(angle));
        state.circleSin[i] = static_cast<float>(std::sin(angle));
    }
}

}  // namespace

DrawState::DrawState() { FillCircleTables(*this, CIRCLE_PRECISION_START); }

void Draw_SetColour(uint32_t colour) { GR_DrawState.colour = Colour_ToARGB(colour, GR_DrawState.alpha); }

void Draw_SetAlpha(float alpha) {
    GR_DrawState.alpha = Colour_AlphaToByte(alpha);
    GR_DrawState.colour = Colour_WithAlpha(GR_DrawState.colour, GR_DrawState.alpha);
}

uint32_t Draw_GetColour() {
    uint32_t word = GR_DrawState.colour;
    // Swaps the lowest and third bytes and keeps the alpha: 0x80112233 comes back as 0x80332211.
    return (word & 0xFF000000u) | (word & 0xFF) << 16 | (word & 0xFF00) | (word >> 16 & 0xFF);
}

float Draw_GetAlpha() { return static_cast<float>(GR_DrawState.alpha) / 255.0f; }

void Draw_SetCirclePrecision(int32_t precision) {
    if (precision < CIRCLE_PRECISION_MIN) precision = CIRCLE_PRECISION_MIN;
    if (precision > CIRCLE_PRECISION_MAX) precision = CIRCLE_PRECISION_MAX;
    // Both limits are multiples of 4, so rounding down after them stays in range: 30 gives 28.
    FillCircleTables(GR_DrawState, precision & ~3);
}

int32_t Draw_GetCirclePrecision() { return GR_DrawState.circlePrecision; }

void Draw_InitCirclePrecision() { Draw_SetCirclePrecision(CIRCLE_PRECISION_START); }

void Draw_Clear(uint32_t colour) {
    Graphics::Clear(colour, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
}

void Draw_ClearAlpha(uint32_t colour, float alpha) {
    Graphics::Clear(Colour_AlphaToByte(alpha) << 24 | colour, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH | CLEAR_STENCIL);
}

bool Draw_GetCornerId() { return GR_DrawState.cornerId; }
void Draw_SetCornerId(bool on) { GR_DrawState.cornerId = on; }
