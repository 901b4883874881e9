// Reading the screen back and the device viewport call: what the display and
// the matrices need of the read-back module. Texture reads, surface copies
// and PNG saving build on this in the same module.
#pragma once

#include <cstdint>

// The rectangle (x, y, width, height) of the screen target, limited to
// screenWidth x screenHeight and to the target, as a tracked block of
// width x height ARGB words (blue in the low byte), rows top to bottom, which
// the caller frees with Memory_Free; null when nothing can be read.
uint8_t* GR_ReadScreenPixels(int32_t screenWidth, int32_t screenHeight, int32_t x, int32_t y, int32_t width,
                             int32_t height);

// Sets the device viewport, depth range 0..1 (with a device).
void GR_SetDeviceViewport(int32_t x, int32_t y, int32_t width, int32_t height);
