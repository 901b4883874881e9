// The maths routines that compiled code calls directly, with plain doubles
// and floats.
#include "Files/Function/Function_Math.h"

#include <cmath>
#include <vector>

double Math_Abs(double x) { return x < 0 ? -0.0 - x : x; }

double Math_Fabs(double x) { return std::fabs(x); }

double Math_Sign(double x) {
    if (!(x >= 0)) return -1;
    return x > 0 ? 1 : 0;
}

double Math_Mod(double a, double b) { return std::fmod(a, b); }

double Math_Cos(double x) {
    double c = std::cos(x);
    return std::fabs(c) < MATH_TRIG_SNAP ? 0.0 : c;
}

double Math_DegToRad(double x) { return x * MATH_PI_SINGLE / 180; }

float Math_PointDirection(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    if (dx == 0) {
        if (dy > 0) return 270;
        if (dy < 0) return 90;
        return 0;
    }
    float a = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180 / MATH_PI_SINGLE);
    return a > 0 ? 360 - a : -a;
}

namespace {

// A value just beyond a whole number (5.00001) becomes that number; one just
// short of it (4.99999) stays.
float SnapToWhole(float v) {
    float whole;
    float fraction = std::modf(v, &whole);
    return std::fabs(fraction) < MATH_LENGTHDIR_SNAP ? whole : v;
}

float DegreesToRadiansSingle(float direction) {
    return static_cast<float>(static_cast<double>(direction) * MATH_PI_SINGLE / 180);
}

}  // namespace

float Math_LengthDirX(float length, float direction) {
    float r = DegreesToRadiansSingle(direction);
    float v = static_cast<float>(std::cos(static_cast<double>(r))) * length;
    return SnapToWhole(v);
}

float Math_LengthDirY(float length, float direction) {
    float r = DegreesToRadiansSingle(direction);
    float v = -(static_cast<float>(std::sin(static_cast<double>(r))) * length);
    return SnapToWhole(v);
}

double Math_Median(const double* values, int count) {
    if (count <= 0) return 0;
    // Each pick takes the first smallest value not yet picked (a later value
    // wins only when strictly smaller). Picked values are marked rather than
    // overwritten by a large stand-in, so values of any size keep their rank.
    std::vector<bool> picked(static_cast<size_t>(count), false);
    std::vector<double> sorted;
    sorted.reserve(static_cast<size_t>(count));
    for (int round = 0; round < count; round++) {
        int best = -1;
        for (int i = 0; i < count; i++) {
            if (picked[i]) continue;
            if (best < 0 || values[i] < values[best]) best = i;
        }
        picked[best] = true;
        sorted.push_back(values[best]);
    }
    return sorted[static_cast<size_t>(count / 2)];
}
