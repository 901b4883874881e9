// The light a picture gives, for the tests that hold a lit or highlighted
// frame to the plain one.
#pragma once

#include <cstdint>

#include "tools/builder/Builder_Image.h"

inline double Luminance(const uint8_t* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

// The light a picture gives: its pixels' luminance weighted by alpha.
inline double Light(const Image& image) {
    double sum = 0;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) sum += Luminance(image.At(x, y)) * image.At(x, y)[3] / 255.0;
    }
    return sum;
}
