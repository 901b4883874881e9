// The 3-D maths behind the d3d_ built-ins: the camera set-ups, the world
// transform and its stack of 51 matrices, the transform of a point, the
// matrix of matrix_build and the view frustum. Matrices follow
// Graphics_Matrix (row vectors, left-handed); every change of a device
// matrix goes through GR_SetMatrix.
#pragma once

#include <cstdint>

struct Vector3 {
    float x = -99999.0f, y = -99999.0f, z = -99999.0f;
};

constexpr int TRANSFORM_STACK_SIZE = 51;

struct TransformStackState {
    float slots[TRANSFORM_STACK_SIZE][16] = {};
    int32_t top = -1;
};
extern TransformStackState GR_TransformStack;

// Six planes: left, right, top, bottom, near, far; a x + b y + c z + d is
// the signed distance of a point, positive inside.
struct Frustum {
    Vector3 normal[6];
    float distance[6] = {};
};
extern Frustum GR_Frustum;

void Vector_Normalise(const Vector3& source, Vector3* destination);
void Vector_NormaliseInPlace(Vector3* vector);
// The axis is normalised in place; an axis of length 0 gives NaNs.
void Matrix_BuildRotationAxis(float out[16], Vector3* axis, float degrees);

void D3D_SetProjection(float xFrom, float yFrom, float zFrom, float xTo, float yTo, float zTo, float xUp,
                       float yUp, float zUp);
void D3D_SetProjectionExt(float xFrom, float yFrom, float zFrom, float xTo, float yTo, float zTo, float xUp,
                          float yUp, float zUp, float angle, float aspect, float zNear, float zFar);
void D3D_SetProjectionOrtho(float x, float y, float w, float h, float angle);
void D3D_SetProjectionPerspective(float x, float y, float w, float h, float angle);

void Transform_SetIdentity();
void Transform_SetTranslation(float x, float y, float z);
void Transform_SetScaling(float x, float y, float z);
void Transform_SetRotationX(float degrees);
void Transform_SetRotationY(float degrees);
void Transform_SetRotationZ(float degrees);
void Transform_SetRotationAxis(float x, float y, float z, float degrees);
void Transform_AddTranslation(float x, float y, float z);
void Transform_AddScaling(float x, float y, float z);
void Transform_AddRotationX(float degrees);
void Transform_AddRotationY(float degrees);
void Transform_AddRotationZ(float degrees);
void Transform_AddRotationAxis(float x, float y, float z, float degrees);

void TransformStack_Clear();
bool TransformStack_IsEmpty();
bool TransformStack_Push();
bool TransformStack_Pop();
bool TransformStack_Top();
bool TransformStack_Discard();

// The point times the world matrix (no division by w).
void Transform_Vertex(float* x, float* y, float* z);
// Translation, rotation (radians, already negated by the caller) and scale.
void Matrix_BuildTransform(float out[16], float tx, float ty, float tz, float a, float b, float c, float sx,
                           float sy, float sz);
void Frustum_FromMatrix(const float m[16]);
bool Frustum_TestSphere(float x, float y, float z, float radius);
