#pragma once
#include <cfloat>
#include <cmath>
// A script real in single precision, as the drawing and tile built-ins take
// their numbers; values beyond the float range become infinities instead of
// an undefined conversion.
inline float GR_Float(double value) {
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}
