// What a picture covers, for the tests that hold pictures to the size and
// place of what they stand for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/builder/Builder_Image.h"

// What a picture covers: the box of its pixels of at least `alpha` and
// their number.
struct Cover {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    int64_t pixels = 0;
    int32_t Width() const { return right - left + 1; }
    int32_t Height() const { return bottom - top + 1; }
    int32_t Longest() const { return std::max(Width(), Height()); }
};

inline Cover Measure(const Image& image, uint8_t alpha = 1) {
    Cover c;
    c.left = image.width;
    c.top = image.height;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            if (image.Alpha(x, y) < alpha) continue;
            c.pixels++;
            c.left = std::min(c.left, x), c.right = std::max(c.right, x);
            c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
        }
    }
    return c;
}

inline std::string Text(const Cover& c) {
    std::ostringstream out;
    out << c.Width() << " x " << c.Height() << " at " << c.left << "," << c.top;
    return out.str();
}
