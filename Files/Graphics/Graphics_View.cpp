/*
 * Keeps the current view, projection and world matrices, the viewport and the 2D view rectangle in
 * GR_View, and passes changes on to the device, the lights, the fog and the shader.
 * GR_SetViewProjection turns a view rectangle into matrices and sends them through GR_SetMatrix,
 * which adds the half-pixel shift and refreshes the combined products. GR_VisibleRect and
 * GR_PixelCentres work back from that state to world coordinates. Since the shift is computed from
 * the stored viewport, the viewport should be set before the projection. State changes and clears
 * flush the vertex batch first, so queued vertices are drawn under the state they were queued for.
 */
#include "Files/Graphics/Graphics_View.h"

#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_RenderTarget.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_StateApply.h"

ViewState GR_View;

ViewState::ViewState() {
    for (auto& matrix : matrices) Matrix_Identity(matrix);
}

namespace {

// Indexed by matrix kind, so its order has to match the MATRIX_ constants.
constexpr DeviceTransform TransformOfKind[3] = {DTS_VIEW, DTS_PROJECTION, DTS_WORLD};

// The colour word of a clear: red and blue change places, green and the
// alpha byte stay.
uint32_t ClearColour(uint32_t colour) { return (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF); }

// Clears by drawing a quad over the viewport of each bound render target, with the flags turned
// into colour and depth write masks. It changes matrices, render states, shader and targets, and
// puts them back at the end.
void ManualClear(uint32_t colour, float depth, uint32_t flags) {
    DeviceSurface* targets[RENDER_TARGET_MAX_TARGETS] = {};
    int fetched = 0;
    int targetCount = static_cast<int>(GR_Display.renderTargetCount);
    if (targetCount > RENDER_TARGET_MAX_TARGETS) targetCount = RENDER_TARGET_MAX_TARGETS;
    for (int index = 0; index < targetCount; index++) {
        DeviceSurface* target = nullptr;
        // Each surface fetched carries a reference, released after the drawing.
        if (Device_Succeeded(GR_Device->GetRenderTarget(index, &target)) && target) targets[fetched++] = target;
    }
    DeviceSurface* depthSurface = nullptr;
    if (!Device_Succeeded(GR_Device->GetDepthStencilSurface(&depthSurface))) depthSurface = nullptr;

    float saved[3][16];
    std::memcpy(saved, GR_View.matrices, sizeof saved);
    RenderState_Save();
    int shader = Shader_GetCurrent();
    Shader_Select(SHADER_NONE);
    // Direct3D writes depth only while depth testing is enabled, so this stays on and ZWRITEENABLE
    // alone decides whether depth changes.
    RenderState_Set(ERS_ZENABLE, 1);
    RenderState_Set(ERS_ZFUNC, 8);
    RenderState_Set(ERS_ALPHABLENDENABLE, 0);
    RenderState_Set(ERS_ALPHATESTENABLE, 0);
    RenderState_Set(ERS_LIGHTING, 0);
    RenderState_Set(ERS_CULLMODE, 0);
    RenderState_Set(ERS_COLORWRITEENABLE, (flags & CLEAR_TARGET) ? 15 : 0);
    RenderState_Set(ERS_ZWRITEENABLE, (flags & CLEAR_DEPTH) ? 1 : 0);
    // Otherwise GR_SetMatrix would add the shift to the identity projection and move the quad off
    // the viewport's edges.
    GR_View.halfPixelShift = false;
    float identity[16];
    Matrix_Identity(identity);
    GR_SetMatrix(MATRIX_WORLD, identity);
    GR_SetMatrix(MATRIX_VIEW, identity);
    GR_SetMatrix(MATRIX_PROJECTION, identity);

    bool several = fetched > 1;
    if (several) {
        RenderTarget_Push();
        // Leaves slot 0 as the only bound target, so each quad reaches just the surface set there.
        for (int index = 1; index < targetCount; index++) GR_Device->SetRenderTarget(index, nullptr);
    }
    // Red and blue swap: 0xFF0000FF becomes 0xFFFF0000.
    uint32_t argb = ClearColour(colour);
    for (int index = 0; index < fetched; index++) {
        if (several) {
            GR_Device->SetRenderTarget(0, targets[index]);
            // Depth needs writing only once, so it is bound for the first target alone.
            GR_Device->SetDepthStencilSurface(index == 0 ? depthSurface : nullptr);
        }
        auto* quad = static_cast<Vertex16*>(Batch_AllocVertices(DPT_TRIANGLESTRIP, nullptr, 16, 4));
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int corner = 0; corner < 4; corner++)
            quad[corner] = Vertex16{corners[corner][0], corners[corner][1], depth, argb};
        // Has to be drawn before the next pass changes the target.
        Batch_Flush();
    }
    if (several) RenderTarget_Pop();
    for (int index = 0; index < fetched; index++) targets[index]->Release();
    if (depthSurface) depthSurface->Release();

    RenderState_Restore();
    // The saved projection already contains its shift, so the shift flag is turned on again only
    // after this. These calls also leave viewRectShown false, so GR_VisibleRect fails until the
    // next GR_SetViewProjection.
    GR_SetMatrix(MATRIX_WORLD, saved[MATRIX_WORLD]);
    GR_SetMatrix(MATRIX_VIEW, saved[MATRIX_VIEW]);
    GR_SetMatrix(MATRIX_PROJECTION, saved[MATRIX_PROJECTION]);
    Shader_Select(shader);
    GR_View.halfPixelShift = true;
}

}  // namespace

void GR_SetMatrix(int kind, const float matrix[16]) {
    if (!GR_Device || kind < MATRIX_VIEW || kind > MATRIX_WORLD) return;
    Batch_Flush();
    ViewState& view = GR_View;
    std::memcpy(view.matrices[kind], matrix, sizeof(float) * 16);
    // The stored rectangle no longer describes a view or projection set directly;
    // GR_SetViewProjection sets the flag again after its own calls.
    if (kind != MATRIX_WORLD) view.viewRectShown = false;
    if (kind == MATRIX_PROJECTION) {
        view.projectionShift[0] = view.projectionShift[1] = 0.0f;
        if (view.halfPixelShift) {
            view.pixelAdjust[0] = view.pixelAdjust[1] = 1.0f;
            // Clip space is 2 wide, so half a pixel is 1 / width. A 640 by 480 viewport gives
            // -0.0015625 in x and about 0.00208 in y.
            if (view.viewport[2] > 0) view.projectionShift[0] = -1.0f / static_cast<float>(view.viewport[2]);
            if (view.viewport[3] > 0) view.projectionShift[1] = 1.0f / static_cast<float>(view.viewport[3]);
            view.matrices[kind][12] += view.projectionShift[0];
            view.matrices[kind][13] += view.projectionShift[1];
        }
    }
    // Slot 3 holds world times view and slot 4 adds the projection. Slot 4 builds on slot 3, so
    // the order matters.
    Matrix_Multiply(view.matrices[3], view.matrices[MATRIX_WORLD], view.matrices[MATRIX_VIEW]);
    Matrix_Multiply(view.matrices[4], view.matrices[3], view.matrices[MATRIX_PROJECTION]);
    GR_Device->SetTransform(TransformOfKind[kind], view.matrices[kind]);
    if (kind == MATRIX_VIEW) Light_OnViewChange();
    if (kind == MATRIX_PROJECTION) Fog_UpdateRange();
    if (Shader_GetCurrent() != SHADER_NONE) Shader_SetMatrices(view.matrices);
}

// The projection comes back with any half-pixel shift included. A kind out of range leaves `out`
// untouched.
void GR_GetMatrix(int kind, float out[16]) {
    if (kind < MATRIX_VIEW || kind > MATRIX_WORLD) return;
    std::memcpy(out, GR_View.matrices[kind], sizeof(float) * 16);
}

void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!GR_Device) return;
    Batch_Flush();
    GR_View.viewport[0] = x;
    GR_View.viewport[1] = y;
    GR_View.viewport[2] = width;
    GR_View.viewport[3] = height;
    GR_SetDeviceViewport(x, y, width, height);
}

void GR_SetViewProjection(float x, float y, float w, float h, float angle) {
    ViewState& view = GR_View;
    view.viewRect[0] = x;
    view.viewRect[1] = y;
    view.viewRect[2] = w;
    view.viewRect[3] = h;
    view.viewRect[4] = angle;
    float cx = x + w * 0.5f;
    float cy = y + h * 0.5f;
    // The up vector turns against the angle: 0 gives (0, 1) and 90 gives (-1, 0).
    double r = -static_cast<double>(angle) * MATRIX_DEGREES_TO_RADIANS;
    float up[3] = {static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r)), 0.0f};
    float to[3] = {cx, cy, 0.0f};
    float viewMatrix[16];
    float projection[16];
    if (view.mode3D && GR_Settings.perspective) {
        // At distance w, a frustum 1 wide at distance 1 spans exactly w, so the plane z = 0 shows
        // the view rectangle at its own size.
        float from[3] = {cx, cy, -w};
        Matrix_BuildLookAt(viewMatrix, from, to, up);
        Matrix_BuildPerspective(projection, 1.0f, h / w, 1.0f, 32000.0f);
        view.orthographic = false;
    } else {
        // With near 1 and far 32000 this shows depths from -15999 to 16000. The negative height
        // below makes y grow downwards.
        float from[3] = {cx, cy, -16000.0f};
        Matrix_BuildLookAt(viewMatrix, from, to, up);
        Matrix_BuildOrtho(projection, w, -h, 1.0f, 32000.0f);
        view.orthographic = true;
    }
    // Stored first, so they are current when GR_SetMatrix calls Fog_UpdateRange.
    view.projectionNear = 1.0f;
    view.projectionFar = 32000.0f;
    GR_SetMatrix(MATRIX_VIEW, viewMatrix);
    GR_SetMatrix(MATRIX_PROJECTION, projection);
    // Has to come last, because both GR_SetMatrix calls clear it.
    view.viewRectShown = view.orthographic;
}

// Gives world bounds that contain everything in view, or false, with the outputs untouched, when
// they cannot be told from the view rectangle.
bool GR_VisibleRect(double* left, double* top, double* right, double* bottom) {
    const ViewState& view = GR_View;
    if (!view.viewRectShown) return false;
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (std::memcmp(view.matrices[MATRIX_WORLD], identity, sizeof(identity)) != 0) return false;
    double x = view.viewRect[0], y = view.viewRect[1], w = view.viewRect[2], h = view.viewRect[3];
    double cx = x + w / 2, cy = y + h / 2, halfW = std::fabs(w) / 2, halfH = std::fabs(h) / 2;
    // A rotated view is enclosed in a square of half its diagonal each way: 640 by 480 gives 400.
    if (std::fabs(view.viewRect[4]) >= 0.001f) halfW = halfH = std::sqrt(halfW * halfW + halfH * halfH);
    // A unit more on each side covers the projection's half-pixel shift.
    *left = cx - halfW - 1;
    *right = cx + halfW + 1;
    *top = cy - halfH - 1;
    *bottom = cy + halfH + 1;
    return true;
}

// Gives the world coordinate of the first pixel centre along x (0) or y (1), the step between
// centres and their number. A view 320 wide from 0 on a 640 pixel viewport, with the shift made
// for it, gives 0.5, 0.5 and 640. Rotated views are refused, as a pixel column then has no single
// x.
bool GR_PixelCentres(int axis, double* first, double* spacing, int32_t* count) {
    const ViewState& view = GR_View;
    double left, top, right, bottom;
    if (axis < 0 || axis > 1 || std::fabs(view.viewRect[4]) >= 0.001f) return false;
    if (!GR_VisibleRect(&left, &top, &right, &bottom)) return false;
    double start = view.viewRect[axis], extent = view.viewRect[2 + axis];
    int32_t pixels = view.viewport[2 + axis];
    if (!(extent > 0) || pixels <= 0) return false;
    // The shift moves the picture by a fraction of the viewport it was made
    // for; here in pixels of the current one (x leftwards, y upwards in
    // clip space, which is downwards on the target, both towards lower
    // pixel numbers).
    double shiftPixels = -std::fabs(view.projectionShift[axis]) * pixels / 2;
    *spacing = extent / pixels;
    *first = start + (0.5 - shiftPixels) * *spacing;
    *count = pixels;
    return true;
}

// Acts only on a change. The projection itself follows at the next GR_SetViewProjection, which
// reads mode3D.
bool D3D_SetMode3D(bool on) {
    if (GR_View.mode3D != on) {
        Batch_Flush();
        GR_View.mode3D = on;
        D3D_SetPerspective(on);
        D3D_SetHidden(on);
    }
    return true;
}

void GR_SetDrawDepth(float depth) {
    if (!GR_View.mode3D) {
        GR_View.drawDepth = 0.0f;
        return;
    }
    // Matches the reach of the orthographic camera: 20000 becomes 16000.
    GR_View.drawDepth = depth < -16000.0f ? -16000.0f : depth > 16000.0f ? 16000.0f : depth;
}

void Graphics::Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags) {
    if (!GR_Device || flags == 0) return;
    // Queued vertices have to land before the clear, or they would appear on top of it.
    Batch_Flush();
    if (GR_Display.manualClears) {
        ManualClear(colour, depth, flags);
        return;
    }
    GR_Device->Clear(flags, ClearColour(colour), depth, stencil);
}

// Depth 1 is the farthest value. Without CLEAR_TARGET the colour is left alone, so the 0 passed
// for it has no effect.
void GR_ClearDepth() { Graphics::Clear(0, 1.0f, 0, CLEAR_DEPTH | CLEAR_STENCIL); }
