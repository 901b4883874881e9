// The matrices, the viewport, the view of a rectangle, the 3-D mode and the
// clears. Matrices are 4 x 4 floats used with row vectors (Graphics_Matrix).
#pragma once

#include <cstdint>

enum MatrixKind : int { MATRIX_VIEW = 0, MATRIX_PROJECTION = 1, MATRIX_WORLD = 2 };

struct ViewState {
    // view, projection, world, world x view, world x view x projection, in
    // this order so that they can be handed on as one array of five.
    float matrices[5][16];
    bool halfPixelShift = true;
    float pixelAdjust[2] = {1.0f, 1.0f};  // the primitives' pixel offset
    int32_t viewport[4] = {0, 0, 0, 0};     // x, y, width, height
    float viewRect[5] = {0, 0, 0, 0, 0};    // x, y, width, height, angle
    bool viewRectShown = false;             // the view and projection are still those of viewRect
    float projectionShift[2] = {0, 0};      // the half-pixel shift the stored projection carries, x and y
    bool orthographic = true;
    float projectionNear = 1.0f;
    float projectionFar = 32000.0f;
    bool mode3D = false;
    float drawDepth = 0.0f;

    ViewState();
};
extern ViewState GR_View;

// Stores and sends a matrix (kind 0 view, 1 projection, 2 world); the
// projection gets the half-pixel shift while that is on. Nothing happens
// without a device.
void GR_SetMatrix(int kind, const float matrix[16]);
// The stored matrix (the projection as stored, with its shift).
void GR_GetMatrix(int kind, float out[16]);
void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
// The view and projection that show the rectangle (x, y, w, h) of a room,
// turned by `angle` degrees.
void GR_SetViewProjection(float x, float y, float w, float h, float angle);
// The rectangle of the room that the current view and projection show on
// the target: the last GR_SetViewProjection's (a turned one by its bounding
// box). False when nothing is known of it: the view or projection has been
// set otherwise since, the view is in perspective, or a world transform is
// set.
bool GR_VisibleRect(double* left, double* top, double* right, double* bottom);
// Where the target's pixel centres lie in the room along x (axis 0) or y
// (axis 1) under the current view and viewport: the first at `first`, each
// next one `spacing` further on, `count` of them. False when that is not
// known (as for GR_VisibleRect) or the view is turned.
bool GR_PixelCentres(int axis, double* first, double* spacing, int32_t* count);
// d3d_start / d3d_end.
bool D3D_SetMode3D(bool on);
// d3d_set_depth: the depth of 2-D drawing in 3-D mode (always 0 in 2-D).
void GR_SetDrawDepth(float depth);

constexpr uint32_t CLEAR_TARGET = 1, CLEAR_DEPTH = 2, CLEAR_STENCIL = 4;

namespace Graphics {
// Clears the current targets: `colour` is a script colour with the alpha in
// the top byte; flags 1 target, 2 depth, 4 stencil. Flags 0 does nothing,
// not even a flush.
void Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags);
}  // namespace Graphics

// Depth and stencil, as every view of the room drawing starts.
void GR_ClearDepth();
