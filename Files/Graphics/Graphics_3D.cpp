/*
 * Keeps the view, projection and world matrices of the device in step with camera and transform
 * calls. Each camera call builds a look-at view; those that also build a projection record its
 * depth range and kind in GR_View and set the drawing flag. The set calls replace the world
 * matrix, while the add calls read it back, multiply and store it, so their order matters. The
 * stack saves and restores that same world matrix. Frustum_TestSphere reads the planes left by the
 * last Frustum_FromMatrix, which has to run first.
 */
#include "Files/Graphics/Graphics_3D.h"

#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_View.h"

TransformStackState GR_TransformStack;
Frustum GR_Frustum;

namespace {

constexpr float PI_SINGLE = 3.14159265f;

void Translation(float out[16], float x, float y, float z) {
    Matrix_Identity(out);
    out[12] = x;
    out[13] = y;
    out[14] = z;
}
void Scaling(float out[16], float x, float y, float z) {
    Matrix_Identity(out);
    out[0] = x;
    out[5] = y;
    out[10] = z;
}
void SetWorld(const float m[16]) { GR_SetMatrix(MATRIX_WORLD, m); }
// The present world is the first factor and m the second, so with row vectors a point meets the
// old transform first and m last. Adding a scaling of 2 after a translation of 5 puts the origin
// at 10.
void AddWorld(const float m[16]) {
    float world[16];
    GR_GetMatrix(MATRIX_WORLD, world);
    float product[16];
    Matrix_Multiply(product, world, m);
    SetWorld(product);
}
void Axis(float out[16], float x, float y, float z, float degrees) {
    Vector3 axis{x, y, z};
    // The angle is negated, so 90 degrees about (0, 0, 1) takes (1, 0, 0) to (0, -1, 0). The call
    // normalises the vector it is given, which here is only the local copy.
    Matrix_BuildRotationAxis(out, &axis, -degrees);
}

// A 2-D camera over a rectangle, turned by angle degrees, with its eye at z.
void RectangleView(float x, float y, float w, float h, float angle, float eyeZ) {
    // The up vector is (0, 1, 0) for an angle of 0 and, within rounding, (-1, 0, 0) for 90.
    double a = -static_cast<double>(angle) * static_cast<double>(PI_SINGLE / 180.0f);
    float cx = x + w / 2, cy = y + h / 2;
    // Eye and target differ only in z, so eyeZ must not be 0 or there is no viewing direction.
    float from[3] = {cx, cy, eyeZ}, to[3] = {cx, cy, 0.0f};
    float up[3] = {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)), 0.0f};
    float view[16];
    Matrix_BuildLookAt(view, from, to, up);
    GR_SetMatrix(MATRIX_VIEW, view);
}

}  // namespace

void Vector_Normalise(const Vector3& source, Vector3* destination) {
    // The factor is complete before the first store, so source and destination may be the same
    // vector. For (3, 0, 4) it is 0.2, giving (0.6, 0, 0.8).
    float s = 1.0f / std::sqrt(source.x * source.x + source.y * source.y + source.z * source.z);
    destination->x = source.x * s;
    destination->y = source.y * s;
    destination->z = source.z * s;
}
void Vector_NormaliseInPlace(Vector3* vector) { Vector_Normalise(*vector, vector); }

void Matrix_BuildRotationAxis(float out[16], Vector3* axis, float degrees) {
    // The matrix formula below holds only for an axis of length 1.
    Vector_NormaliseInPlace(axis);
    double theta = static_cast<double>(degrees) * MATRIX_DEGREES_TO_RADIANS;
    float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta)), t = 1.0f - c;
    float x = axis->x, y = axis->y, z = axis->z;
    const float m[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                         t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                         t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                         0,                 0,                 0,                 1};
    std::memcpy(out, m, sizeof m);
}

// Only the view changes; the projection matrix and the values in GR_View stay as an earlier call
// left them.
void D3D_SetProjection(float xFrom, float yFrom, float zFrom, float xTo, float yTo, float zTo, float xUp,
                       float yUp, float zUp) {
    float from[3] = {xFrom, yFrom, zFrom}, to[3] = {xTo, yTo, zTo}, up[3] = {xUp, yUp, zUp};
    float view[16];
    Matrix_BuildLookAt(view, from, to, up);
    GR_SetMatrix(MATRIX_VIEW, view);
}

void D3D_SetProjectionExt(float xFrom, float yFrom, float zFrom, float xTo, float yTo, float zTo, float xUp,
                          float yUp, float zUp, float angle, float aspect, float zNear, float zFar) {
    D3D_SetProjection(xFrom, yFrom, zFrom, xTo, yTo, zTo, xUp, yUp, zUp);
    GR_View.orthographic = false;
    GR_View.projectionNear = zNear;
    GR_View.projectionFar = zFar;
    float projection[16];
    Matrix_PerspectiveFov(projection, static_cast<float>(angle * MATRIX_DEGREES_TO_RADIANS), aspect, zNear, zFar);
    GR_SetMatrix(MATRIX_PROJECTION, projection);
    Surface_SetDrawingFlag(false);
}

void D3D_SetProjectionOrtho(float x, float y, float w, float h, float angle) {
    // With the eye at z = -16000, the depth range of 1 to 32000 covers z from -15999 to 16000, so
    // z = 0 lies near its middle.
    RectangleView(x, y, w, h, angle, -16000.0f);
    GR_View.orthographic = true;
    GR_View.projectionNear = 1.0f;
    GR_View.projectionFar = 32000.0f;
    float projection[16];
    Matrix_BuildOrtho(projection, w, -h, 1.0f, 32000.0f);
    GR_SetMatrix(MATRIX_PROJECTION, projection);
    Surface_SetDrawingFlag(true);
}

void D3D_SetProjectionPerspective(float x, float y, float w, float h, float angle) {
    // The eye stands w in front of z = 0. A window 1 wide and h / w high at distance 1 grows to w
    // by h at distance w, so the rectangle fills the view. w must not be 0, being both divisor and
    // distance.
    RectangleView(x, y, w, h, angle, -w);
    GR_View.orthographic = false;
    GR_View.projectionNear = 1.0f;
    GR_View.projectionFar = 32000.0f;
    float projection[16];
    Matrix_BuildPerspective(projection, 1.0f, h / w, 1.0f, 32000.0f);
    GR_SetMatrix(MATRIX_PROJECTION, projection);
    Surface_SetDrawingFlag(false);
}

void Transform_SetIdentity() {
    float m[16];
    Matrix_Identity(m);
    SetWorld(m);
}
void Transform_SetTranslation(float x, float y, float z) {
    float m[16];
    Translation(m, x, y, z);
    SetWorld(m);
}
void Transform_SetScaling(float x, float y, float z) {
    float m[16];
    Scaling(m, x, y, z);
    SetWorld(m);
}
void Transform_SetRotationX(float degrees) {
    float m[16];
    Matrix_RotationX(m, degrees);
    SetWorld(m);
}
void Transform_SetRotationY(float degrees) {
    float m[16];
    Matrix_RotationY(m, degrees);
    SetWorld(m);
}
void Transform_SetRotationZ(float degrees) {
    float m[16];
    Matrix_RotationZ(m, degrees);
    SetWorld(m);
}
void Transform_SetRotationAxis(float x, float y, float z, float degrees) {
    float m[16];
    Axis(m, x, y, z, degrees);
    SetWorld(m);
}
void Transform_AddTranslation(float x, float y, float z) {
    float m[16];
    Translation(m, x, y, z);
    AddWorld(m);
}
void Transform_AddScaling(float x, float y, float z) {
    float m[16];
    Scaling(m, x, y, z);
    AddWorld(m);
}
void Transform_AddRotationX(float degrees) {
    float m[16];
    Matrix_RotationX(m, degrees);
    AddWorld(m);
}
void Transform_AddRotationY(float degrees) {
    float m[16];
    Matrix_RotationY(m, degrees);
    AddWorld(m);
}
void Transform_AddRotationZ(float degrees) {
    float m[16];
    Matrix_RotationZ(m, degrees);
    AddWorld(m);
}
void Transform_AddRotationAxis(float x, float y, float z, float degrees) {
    float m[16];
    Axis(m, x, y, z, degrees);
    AddWorld(m);
}

// Only the index moves; the world matrix is left alone.
void TransformStack_Clear() { GR_TransformStack.top = -1; }
bool TransformStack_IsEmpty() { return GR_TransformStack.top < 0; }
bool TransformStack_Push() {
    TransformStackState& stack = GR_TransformStack;
    // top is the index of the last saved matrix, so at 50 all 51 slots are taken and the push
    // saves nothing.
    if (stack.top >= TRANSFORM_STACK_SIZE - 1) return false;
    stack.top++;
    GR_GetMatrix(MATRIX_WORLD, stack.slots[stack.top]);
    return true;
}
bool TransformStack_Pop() {
    TransformStackState& stack = GR_TransformStack;
    if (stack.top < 0) return false;
    // The slot is found through top, so it must be read before top drops.
    SetWorld(stack.slots[stack.top]);
    stack.top--;
    return true;
}
// Restores the saved matrix but keeps it on the stack, so it can be applied again.
bool TransformStack_Top() {
    TransformStackState& stack = GR_TransformStack;
    if (stack.top < 0) return false;
    SetWorld(stack.slots[stack.top]);
    return true;
}
// Drops the saved matrix without changing the world.
bool TransformStack_Discard() {
    TransformStackState& stack = GR_TransformStack;
    if (stack.top < 0) return false;
    stack.top--;
    return true;
}

void Transform_Vertex(float* x, float* y, float* z) {
    float m[16];
    GR_GetMatrix(MATRIX_WORLD, m);
    // All three inputs are copied first, because each output needs the old values of all of them.
    float px = *x, py = *y, pz = *z;
    *x = px * m[0] + py * m[4] + pz * m[8] + m[12];
    *y = px * m[1] + py * m[5] + pz * m[9] + m[13];
    *z = px * m[2] + py * m[6] + pz * m[10] + m[14];
}

// The rotation is b about Y, then a about X, then c about Z. Each scale multiplies a whole column
// of the rotation, so scaling follows rotation, and the translation row stays unscaled.
void Matrix_BuildTransform(float out[16], float tx, float ty, float tz, float a, float b, float c, float sx,
                           float sy, float sz) {
    float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
          cc = std::cos(c);
    const float m[16] = {(cb * cc - sa * sb * sc) * sx, (sa * sb * cc + sc * cb) * sy, -sb * ca * sz, 0,
                         -sc * ca * sx,                 ca * cc * sy,                  sa * sz,       0,
                         (sa * sc * cb + cc * sb) * sx, (sb * sc - sa * cb * cc) * sy, ca * cb * sz,  0,
                         tx,                            ty,                            tz,            1};
    std::memcpy(out, m, sizeof m);
}

void Frustum_FromMatrix(const float m[16]) {
    float planes[6][4];
    for (int i = 0; i < 4; i++) {
        // With row vectors, clip x, y, z and w are the point times columns 0 to 3, so row i
        // supplies coefficient i of each plane.
        float c0 = m[i * 4 + 0], c1 = m[i * 4 + 1], c2 = m[i * 4 + 2], c3 = m[i * 4 + 3];
        planes[0][i] = c0 + c3;
        planes[1][i] = c3 - c0;
        planes[2][i] = c3 - c1;
        planes[3][i] = c1 + c3;
        // The near plane is z >= 0 rather than z >= -w, as clip depth runs from 0 to w.
        planes[4][i] = c2;
        planes[5][i] = c3 - c2;
    }
    for (int p = 0; p < 6; p++) {
        // Dividing all four coefficients by the normal's length makes the plane value a true
        // distance, which the sphere test needs to compare it with a radius.
        float length = std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] + planes[p][2] * planes[p][2]);
        GR_Frustum.normal[p] = Vector3{planes[p][0] / length, planes[p][1] / length, planes[p][2] / length};
        GR_Frustum.distance[p] = planes[p][3] / length;
    }
}

bool Frustum_TestSphere(float x, float y, float z, float radius) {
    for (int p = 0; p < 6; p++) {
        const Vector3& n = GR_Frustum.normal[p];
        // A centre 2 behind a plane gives 1 with radius 3 and is kept, but -1 with radius 1 and is
        // rejected. A sphere outside near a corner can still pass, as each plane is tested alone.
        float sum = n.x * x + n.y * y + n.z * z + GR_Frustum.distance[p] + radius;
        if (sum < 0.0f) return false;
    }
    return true;
}
