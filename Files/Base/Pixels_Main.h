#pragma once
#include <cstdint>
// Swaps the first and third byte of every 4-byte pixel of a gap-free block of
// width x height pixels; nothing for a width or height below 1.
void Pixels_SwapRedBlue(uint8_t* pixels, int width, int height);
