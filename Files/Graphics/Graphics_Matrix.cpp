/*
 * Builds identity, rotation, view and projection matrices and multiplies them, writing each result
 * into sixteen floats that the caller supplies. Apart from the look-at view and the product, which
 * fill the whole array, the builders clear the output and then set the elements that are not zero.
 * Nothing is kept between calls. Inputs are used as given, so sizes must be non-zero and near and
 * far must differ.
 */
#include "Files/Graphics/Graphics_Matrix.h"

#include <cmath>
#include <cstring>

namespace {

void Clear(float out[16]) { std::memset(out, 0, sizeof(float) * 16); }

// The vector times 1 / its length, both in single precision; a zero vector
// gives infinities or NaNs, as the 3-D vector helpers do.
void Normalise(float v[3]) {
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    float inverse = 1.0f / length;
    v[0] *= inverse;
    v[1] *= inverse;
    v[2] *= inverse;
}

void Cross(float out[3], const float a[3], const float b[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Rotation(float out[16], float degrees, int axis) {
    double radians = static_cast<double>(degrees) * MATRIX_DEGREES_TO_RADIANS;
    float c = static_cast<float>(std::cos(radians));
    float s = static_cast<float>(std::sin(radians));
    Clear(out);
    out[15] = 1.0f;
    // With row vectors, 90 degrees about z takes (1, 0, 0) to row 0, about (0, -1, 0). About x, +y
    // goes to -z; about y, +x goes to +z.
    switch (axis) {
        case 0: out[0] = 1.0f; out[5] = c; out[6] = -s; out[9] = s; out[10] = c; break;
        case 1: out[5] = 1.0f; out[0] = c; out[2] = s; out[8] = -s; out[10] = c; break;
        default: out[10] = 1.0f; out[0] = c; out[1] = -s; out[4] = s; out[5] = c; break;
    }
}

}  // namespace

void Matrix_Identity(float out[16]) {
    Clear(out);
    out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void Matrix_Multiply(float out[16], const float a[16], const float b[16]) {
    // Gathered apart from out, because later elements still need the inputs when out is one of
    // them.
    float result[16];
    for (int row = 0; row < 4; row++) {
        for (int column = 0; column < 4; column++) {
            double sum = 0.0;
            for (int k = 0; k < 4; k++)
                sum += static_cast<double>(a[row * 4 + k]) * static_cast<double>(b[k * 4 + column]);
            result[row * 4 + column] = static_cast<float>(sum);
        }
    }
    std::memcpy(out, result, sizeof result);
}

void Matrix_BuildLookAt(float out[16], const float from[3], const float to[3], const float up[3]) {
    float z[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    Normalise(z);
    float upNormal[3] = {up[0], up[1], up[2]};
    Normalise(upNormal);
    float x[3];
    // up must not run along the view direction: this product would be zero and have no length to
    // divide by.
    Cross(x, upNormal, z);
    Normalise(x);
    float y[3];
    Cross(y, z, x);
    Normalise(y);
    out[0] = x[0]; out[1] = y[0]; out[2] = z[0]; out[3] = 0.0f;
    out[4] = x[1]; out[5] = y[1]; out[6] = z[1]; out[7] = 0.0f;
    out[8] = x[2]; out[9] = y[2]; out[10] = z[2]; out[11] = 0.0f;
    // The axes fill the columns, so these terms bring `from` itself to the origin.
    out[12] = -Dot(x, from);
    out[13] = -Dot(y, from);
    out[14] = -Dot(z, from);
    out[15] = 1.0f;
}

void Matrix_BuildOrtho(float out[16], float w, float h, float near, float far) {
    Clear(out);
    out[0] = 2.0f / w;
    out[5] = 2.0f / h;
    out[10] = 1.0f / (far - near);
    out[14] = near / (near - far);
    out[15] = 1.0f;
}

void Matrix_BuildPerspective(float out[16], float w, float h, float near, float far) {
    Clear(out);
    out[0] = 2.0f * near / w;
    out[5] = 2.0f * near / h;
    out[10] = far / (far - near);
    // Copies z into w. After the divide, z = near gives 0 and z = far gives 1.
    out[11] = 1.0f;
    out[14] = -near * far / (far - near);
}

void Matrix_PerspectiveFov(float out[16], float fov, float aspect, float near, float far) {
    // fov is the full vertical angle in radians: pi / 2 gives s = 1, and an aspect of 2 then gives
    // out[0] = 0.5.
    float s = 1.0f / std::tan(fov / 2.0f);
    Clear(out);
    out[0] = s / aspect;
    out[5] = s;
    out[10] = far / (far - near);
    out[11] = 1.0f;
    out[14] = -near * far / (far - near);
}

void Matrix_RotationX(float out[16], float degrees) { Rotation(out, degrees, 0); }
void Matrix_RotationY(float out[16], float degrees) { Rotation(out, degrees, 1); }
void Matrix_RotationZ(float out[16], float degrees) { Rotation(out, degrees, 2); }
