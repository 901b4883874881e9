// 4 x 4 matrices of floats, row by row, used with row vectors: a point p
// becomes p x M, so the translation sits in elements 12..14. Element m[i]
// is row i / 4, column i % 4.
#pragma once

void Matrix_Identity(float out[16]);
// out = a x b, computed in double precision and stored as floats; out may be
// a or b.
void Matrix_Multiply(float out[16], const float a[16], const float b[16]);
// A left-handed look-at view from `from` towards `to` with `up`.
void Matrix_BuildLookAt(float out[16], const float from[3], const float to[3], const float up[3]);
// Orthographic projection of a w x h rectangle around the origin, depth
// near..far onto 0..1; a negative h makes y grow downwards.
void Matrix_BuildOrtho(float out[16], float w, float h, float near, float far);
void Matrix_BuildPerspective(float out[16], float w, float h, float near, float far);
void Matrix_PerspectiveFov(float out[16], float fov, float aspect, float near, float far);
// Rotations by an angle in degrees.
void Matrix_RotationX(float out[16], float degrees);
void Matrix_RotationY(float out[16], float degrees);
void Matrix_RotationZ(float out[16], float degrees);
// The single-precision value of pi / 180 that the rotations use.
constexpr double MATRIX_DEGREES_TO_RADIANS = 0.01745329238474369;
