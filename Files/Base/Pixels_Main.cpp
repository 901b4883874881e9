/*
 * Changes the channel order of 4-byte pixels in place; a second call restores it.
 */
#include "Files/Base/Pixels_Main.h"

#include <cstddef>
#include <utility>

void Pixels_SwapRedBlue(uint8_t* pixels, int width, int height) {
    if (!pixels || width < 1 || height < 1) return;
    // Multiplied as size_t, beyond int's range.
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; i++) std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}
