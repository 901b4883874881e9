// Matrices, views and clears.
#include <cmath>
#include <algorithm>
#include <cstring>

#include "Files/Graphics/Graphics_Matrix.h"
#include "GraphicsFixture.h"

namespace {

// A point times a matrix, as row vector: (x, y, z, 1) x M.
void Transform(const float m[16], const float p[3], float out[4]) {
    for (int column = 0; column < 4; column++)
        out[column] = p[0] * m[column] + p[1] * m[4 + column] + p[2] * m[8 + column] + m[12 + column];
}

TEST(Matrix, BuildersFollowTheRowVectorConvention) {
    float m[16];
    Matrix_BuildOrtho(m, 200, -100, 1, 32000);
    const float expectedOrtho[16] = {0.01f, 0, 0, 0, 0, -0.02f, 0, 0, 0, 0, 1.0f / 31999, 0, 0, 0, 1.0f / -31999, 1};
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(m[i], expectedOrtho[i]) << i;

    Matrix_BuildPerspective(m, 2, 1, 1, 101);
    EXPECT_FLOAT_EQ(m[0], 1.0f);
    EXPECT_FLOAT_EQ(m[5], 2.0f);
    EXPECT_FLOAT_EQ(m[10], 101.0f / 100);
    EXPECT_FLOAT_EQ(m[11], 1.0f);
    EXPECT_FLOAT_EQ(m[14], -101.0f / 100);
    EXPECT_FLOAT_EQ(m[15], 0.0f);

    Matrix_RotationZ(m, 90);
    float p[3] = {1, 0, 0}, out[4];
    Transform(m, p, out);
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[1], -1, 1e-6);
    Matrix_RotationX(m, 90);
    float q[3] = {0, 1, 0};
    Transform(m, q, out);
    EXPECT_NEAR(out[1], 0, 1e-6);
    EXPECT_NEAR(out[2], -1, 1e-6);
}

TEST(Matrix, LookAtIsLeftHanded) {
    // Looking from the origin along +z with y up: x stays to the right, and
    // a point ahead has a positive depth.
    float m[16];
    const float from[3] = {0, 0, 0}, to[3] = {0, 0, 5}, up[3] = {0, 2, 0};
    Matrix_BuildLookAt(m, from, to, up);
    float right[3] = {1, 0, 0}, ahead[3] = {0, 0, 3}, out[4];
    Transform(m, right, out);
    EXPECT_FLOAT_EQ(out[0], 1);
    Transform(m, ahead, out);
    EXPECT_FLOAT_EQ(out[2], 3);
}

TEST(Matrix, MultiplyInDoublePrecision) {
    float a[16], b[16], out[16];
    Matrix_Identity(a);
    Matrix_Identity(b);
    a[0] = 16777216.0f;  // 2^24
    a[1] = 1.0f;
    b[0] = 1.0f;
    b[4] = 1.0f;  // out[0] = a0 * b0 + a1 * b4 = 2^24 + 1, exactly representable only as double
    b[1] = 3.0f;
    b[5] = -48.0f;
    Matrix_Multiply(out, a, b);
    EXPECT_EQ(out[0], static_cast<float>(16777217.0));
    // a x b where the float sum 2^24 * 3 + (-48) loses nothing either way;
    // the aliasing form works in place.
    Matrix_Multiply(a, a, b);
    EXPECT_EQ(a[0], out[0]);
}

class ViewTest : public NullDisplayTest {};

TEST_F(ViewTest, ViewProjectionMapsTheRoomRectangleYDown) {
    Start(640, 480);
    GR_View.halfPixelShift = false;
    GR_SetViewProjection(100, 50, 320, 240, 0);
    const float* wvp = GR_View.matrices[4];
    float corner[3] = {100, 50, 0}, out[4];
    Transform(wvp, corner, out);
    EXPECT_NEAR(out[0] / out[3], -1.0, 1e-5);
    EXPECT_NEAR(out[1] / out[3], 1.0, 1e-5) << "the top of the view is the top of the screen";
    float far[3] = {420, 290, 0};
    Transform(wvp, far, out);
    EXPECT_NEAR(out[0] / out[3], 1.0, 1e-5);
    EXPECT_NEAR(out[1] / out[3], -1.0, 1e-5);
    // Depth 0 lies inside the 0..1 depth range: (16000 - 1) / 31999.
    EXPECT_NEAR(out[2] / out[3], 15999.0 / 31999.0, 1e-6);
    EXPECT_TRUE(GR_View.orthographic);

    // Turned by 90 degrees the up vector is (-1, 0, 0).
    GR_SetViewProjection(0, 0, 100, 100, 90);
    const float* view = GR_View.matrices[MATRIX_VIEW];
    EXPECT_NEAR(view[1], -1.0f, 1e-6);
    EXPECT_NEAR(view[5], 0.0f, 1e-6);
}

TEST_F(ViewTest, HalfPixelShiftIsPartOfTheStoredProjection) {
    NullDevice* device = Start(640, 480);
    GR_SetViewport(0, 0, 400, 200);
    float ortho[16];
    Matrix_BuildOrtho(ortho, 400, -200, 1, 32000);
    GR_SetMatrix(MATRIX_PROJECTION, ortho);
    float stored[16];
    GR_GetMatrix(MATRIX_PROJECTION, stored);
    EXPECT_FLOAT_EQ(stored[12], -1.0f / 400);
    EXPECT_FLOAT_EQ(stored[13], 1.0f / 200);
    EXPECT_FLOAT_EQ(device->transforms[1][12], -1.0f / 400) << "the device gets the shifted projection";
}

TEST_F(ViewTest, PerspectiveIn3DModeAndDrawDepth) {
    Start();
    GR_SetDrawDepth(20000);
    EXPECT_EQ(GR_View.drawDepth, 0.0f);
    D3D_SetMode3D(true);
    GR_SetDrawDepth(20000);
    EXPECT_EQ(GR_View.drawDepth, 16000.0f);
    GR_SetDrawDepth(-20000);
    EXPECT_EQ(GR_View.drawDepth, -16000.0f);
    GR_View.halfPixelShift = false;
    GR_SetViewProjection(0, 0, 200, 100, 0);
    EXPECT_FALSE(GR_View.orthographic);
    // At depth 0 the perspective shows exactly the rectangle, y growing upwards.
    float corner[3] = {0, 0, 0}, out[4];
    Transform(GR_View.matrices[4], corner, out);
    EXPECT_NEAR(out[0] / out[3], -1.0, 1e-5);
    EXPECT_NEAR(out[1] / out[3], -1.0, 1e-5);
}

TEST_F(ViewTest, ClearWithNoFlagsDoesNothingAtAll) {
    NullDevice* device = Start();
    Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3);
    device->ClearCalls();
    Graphics::Clear(0xFF0000FF, 1.0f, 0, 0);
    EXPECT_TRUE(device->calls.empty());
    EXPECT_NE(GR_Batch.type, -1) << "the batch is still pending";

    Graphics::Clear(0x800000FF, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    EXPECT_EQ(device->Count(NullCall::DrawPrimitive), 1u) << "the pending batch is drawn first";
    ASSERT_EQ(device->Count(NullCall::Clear), 1u);
    EXPECT_EQ(device->lastClearColour, 0x80FF0000u) << "red and blue change places, alpha stays";
}

TEST_F(ViewTest, ManualClearDrawsAQuadAndRestoresEverything) {
    NullDevice* device = Start();
    GR_Display.manualClears = true;
    float view[16];
    GR_GetMatrix(MATRIX_VIEW, view);
    Draw_SetBlendMode(BM_ADD);
    Batch_Flush();
    device->ClearCalls();

    Graphics::Clear(0x00FF00, 1.0f, 0, CLEAR_TARGET);
    EXPECT_EQ(device->Count(NullCall::Clear), 0u);
    ASSERT_EQ(device->Count(NullCall::DrawPrimitive), 1u);
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::DrawPrimitive) {
            EXPECT_EQ(call.a, DPT_TRIANGLESTRIP);
            EXPECT_EQ(call.c, 2u);
        }
    // It drew with no blending, a depth test that always passes and no depth
    // writes; afterwards every state is back.
    std::vector<std::pair<uint32_t, uint32_t>> beforeDraw;
    for (const NullDeviceCall& call : device->calls) {
        if (call.call == NullCall::DrawPrimitive) break;
        if (call.call == NullCall::SetRenderState) beforeDraw.push_back({call.a, call.b});
    }
    for (auto state : {std::pair<uint32_t, uint32_t>{DRS_ZFUNC, DCMP_ALWAYS}, {DRS_ALPHABLENDENABLE, 0},
                       {DRS_ZWRITEENABLE, 0}, {DRS_ZENABLE, 1}})
        EXPECT_NE(std::find(beforeDraw.begin(), beforeDraw.end(), state), beforeDraw.end()) << state.first;
    EXPECT_EQ(device->renderStates[DRS_ZFUNC], DCMP_LESSEQUAL);
    EXPECT_EQ(device->renderStates[DRS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(device->renderStates[DRS_DESTBLEND], DBLEND_ONE);
    EXPECT_TRUE(GR_View.halfPixelShift);
    float after[16];
    GR_GetMatrix(MATRIX_VIEW, after);
    EXPECT_EQ(std::memcmp(view, after, sizeof view), 0);
}

}  // namespace
