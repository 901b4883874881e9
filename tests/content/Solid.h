// The solid pixels of a picture (alpha at least half) and their colours,
// for the tests that compare what pictures show.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "tools/builder/Builder_Image.h"

namespace solid {

// A pixel's red, green and blue as one number; with `alpha`, its alpha too.
inline uint32_t Colour(const uint8_t* rgba, bool alpha = false) {
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 |
           (alpha ? uint32_t(rgba[3]) << 24 : 0);
}

// The solid pixels of a frame by their place from the origin, and their
// colours (as `Colour` gives them).
using Pixels = std::map<std::pair<int32_t, int32_t>, uint32_t>;
inline Pixels Of(const Image& image, int32_t ox, int32_t oy, bool alpha = false) {
    Pixels out;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            if (image.Alpha(x, y) >= 128) out[{x - ox, y - oy}] = Colour(image.At(x, y), alpha);
        }
    }
    return out;
}

}  // namespace solid
