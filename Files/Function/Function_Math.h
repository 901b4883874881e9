// The maths module: plain routines that compiled game code calls directly,
// and the registration of the maths, random-number, type and string
// built-ins.
//
// Two habits shape the results. Many routines work in single precision: the
// arguments are narrowed to floats, the computation runs on those and the
// result is narrowed again. The trigonometric built-ins give exactly 0 for a
// result whose magnitude is below 1e-5 (as a float).
#pragma once

#include <cstdint>

// Pi rounded to single precision and widened: the pi of every angle
// conversion in the runner.
constexpr double MATH_PI_SINGLE = 3.1415927410125732;
// Trigonometric results below this magnitude become 0.
constexpr float MATH_TRIG_SNAP = 1e-5f;
// Vector parts within this of a whole number become that number.
constexpr float MATH_LENGTHDIR_SNAP = 1e-4f;

double Math_Abs(double x);   // for x < 0: -0.0 - x
double Math_Fabs(double x);  // |x|
double Math_Sign(double x);  // -1 unless x >= 0 (NaN gives -1), 1 above 0, 0 at 0
double Math_Mod(double a, double b);  // fmod: the sign of a
double Math_Cos(double x);            // 0 below 1e-5
double Math_DegToRad(double x);
// Degrees counter-clockwise on the screen (y grows downwards) from the first
// point to the second: (0,0) to (1,0) is 0, to (0,-1) 90, to (-1,0) 180,
// to (0,1) 270; to itself 0.
float Math_PointDirection(float x1, float y1, float x2, float y2);
float Math_LengthDirX(float length, float direction);
float Math_LengthDirY(float length, float direction);

// The median of n reals as the built-in computes it: n repeated picks of the
// first smallest remaining value; element n / 2 of the picks (the upper
// middle for an even n).
double Math_Median(const double* values, int count);

// Registers the 79 built-ins of the maths module in their order: type tests,
// array sizes, random numbers, rounding, powers, trigonometry, min/max and
// friends, distances, directions and dot products, math_set_epsilon, then
// the string built-ins.
void Math_RegisterBuiltins();
