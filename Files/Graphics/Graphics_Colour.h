#pragma once
#include <cstdint>
// Colour conversions, as far as the render settings need them. Stand-in
// until the drawing state and its colours are built.

// A script colour (red in bits 0-7, blue in 16-23) and an alpha byte as a
// device ARGB word (alpha 24-31, red 16-23, green 8-15, blue 0-7).
uint32_t Colour_ToARGB(uint32_t colour, uint32_t alpha);
