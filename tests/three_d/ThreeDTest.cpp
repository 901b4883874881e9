// 3-D maths, the transform stack, the frustum and the primitive builder on
// the null device.
#include <cmath>
#include <vector>

#include "../graphics/GraphicsFixture.h"
#include "Files/Graphics/Graphics_3D.h"
#include "Files/Graphics/Graphics_3D_Prim.h"
#include "Files/Graphics/Graphics_Matrix.h"

namespace {

// Shared base of the 3-D tests. It runs on a null device that records its calls instead of
// drawing, so a test can judge a primitive by what reached the device.
class ThreeD : public NullDisplayTest {
protected:
    // The base fixture goes first, as Start needs its set-up. The transform stack and the frustum
    // are globals that outlive a test, so both are put back to their initial state here.
    void SetUp() override {
        NullDisplayTest::SetUp();
        device = Start();
        TransformStack_Clear();
        GR_Frustum = Frustum{};
    }
    NullDevice* device = nullptr;

    // The vertex counts of the draws the device received.
    std::vector<uint32_t> DrawnVertices() {
        std::vector<uint32_t> counts;
        // Each recorded draw is converted from its fields a and c to a number of vertices, so the
        // expectations can be written in vertices rather than primitives.
        for (const NullDeviceCall& call : device->calls)
            if (call.call == NullCall::DrawPrimitive)
                counts.push_back(Device_PrimitiveVertices(call.a, call.c));
        return counts;
    }
};

TEST_F(ThreeD, AddedTranslationAppliesAfterTheRotation) {
    // The rotation takes (1, 0, 0) to (0, -1, 0), and the translation then gives (10, -1, 0). In
    // the opposite order the point would first move to (11, 0, 0) and end at (0, -11, 0).
    Transform_SetRotationZ(90);
    Transform_AddTranslation(10, 0, 0);
    float x = 1, y = 0, z = 0;
    Transform_Vertex(&x, &y, &z);
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, -1, 1e-5);
    EXPECT_NEAR(z, 0, 1e-5);
}

TEST_F(ThreeD, AxisRotationMatchesTheAxisBuilderAndAZeroAxisGivesNaNs) {
    float byAxis[16], byX[16];
    Transform_SetRotationAxis(1, 0, 0, 30);
    GR_GetMatrix(MATRIX_WORLD, byAxis);
    Transform_SetRotationX(30);
    GR_GetMatrix(MATRIX_WORLD, byX);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(byAxis[i], byX[i], 1e-6) << i;
    // An axis of length zero has no direction. The matrix is expected to carry NaN rather than
    // fall back on the identity.
    Transform_SetRotationAxis(0, 0, 0, 30);
    GR_GetMatrix(MATRIX_WORLD, byAxis);
    EXPECT_TRUE(std::isnan(byAxis[0]));
}

TEST_F(ThreeD, StackHoldsFiftyOneMatrices) {
    EXPECT_FALSE(TransformStack_Pop());
    EXPECT_FALSE(TransformStack_Top());
    EXPECT_FALSE(TransformStack_Discard());
    // Entry i holds a translation by i along x, so element 12 of a matrix read back later tells
    // which entry it came from.
    for (int i = 0; i < TRANSFORM_STACK_SIZE; i++) {
        Transform_SetTranslation(static_cast<float>(i), 0, 0);
        EXPECT_TRUE(TransformStack_Push()) << i;
    }
    // The refused push must change neither the stack, whose top index stays 50, nor the current
    // world matrix, which keeps its 99.
    Transform_SetTranslation(99, 0, 0);
    EXPECT_FALSE(TransformStack_Push());
    EXPECT_EQ(GR_TransformStack.top, 50);
    float world[16];
    GR_GetMatrix(MATRIX_WORLD, world);
    EXPECT_EQ(world[12], 99);
    // Top loads entry 50 but leaves it on the stack. Discard then drops it, and so the Pop that
    // follows yields 49.
    EXPECT_TRUE(TransformStack_Top());
    GR_GetMatrix(MATRIX_WORLD, world);
    EXPECT_EQ(world[12], 50);
    EXPECT_TRUE(TransformStack_Discard());
    EXPECT_TRUE(TransformStack_Pop());
    GR_GetMatrix(MATRIX_WORLD, world);
    EXPECT_EQ(world[12], 49);
    EXPECT_TRUE(TransformStack_Push());
    TransformStack_Clear();
    EXPECT_TRUE(TransformStack_IsEmpty());
}

TEST_F(ThreeD, FrustumPlanesRejectOnlyWhollyOutsideSpheres) {
    // Before any build six equal planes of normal -99999 and distance 0.
    EXPECT_TRUE(Frustum_TestSphere(0, 0, 0, 0));
    // The point lies 1 * -99999 from each plane, far below minus the radius of 1, while the sphere
    // at the origin lies exactly on the planes and passes.
    EXPECT_FALSE(Frustum_TestSphere(1, 0, 0, 1));
    // An orthographic camera over 0..200 x 0..100.
    D3D_SetProjectionOrtho(0, 0, 200, 100, 0);
    float view[16], projection[16], m[16];
    GR_GetMatrix(MATRIX_VIEW, view);
    GR_GetMatrix(MATRIX_PROJECTION, projection);
    // View comes before projection, and the world matrix is left out, so the planes are in world
    // coordinates and the spheres below can be given in them.
    Matrix_Multiply(m, view, projection);
    Frustum_FromMatrix(m);
    EXPECT_TRUE(Frustum_TestSphere(100, 50, 0, 1));
    // This sphere ends at x = -20 + 10 = -10, short of the left edge at 0. The next one reaches
    // -10 + 10.5 = 0.5 and must be kept although its centre is outside.
    EXPECT_FALSE(Frustum_TestSphere(-20, 50, 0, 10));
    EXPECT_TRUE(Frustum_TestSphere(-10, 50, 0, 10.5f));
}

TEST_F(ThreeD, IdentityBuildMatrixLeavesAProductUnchanged) {
    float build[16], other[16], product[16];
    Matrix_BuildTransform(build, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    for (int i = 0; i < 16; i++) other[i] = static_cast<float>(i) * 0.5f;
    Matrix_Multiply(product, build, other);
    // Exact equality holds because multiplying by 1 and adding zeros does not round these values.
    for (int i = 0; i < 16; i++) EXPECT_EQ(product[i], other[i]);
}

TEST_F(ThreeD, LongStripsAndFansContinueWithoutLosingTriangles) {
    struct Case {
        int32_t kind, vertices;
        std::vector<uint32_t> batches;
    };
    // A part holds at most 1000 vertices. The strip repeats two vertices in its second part: 2 +
    // 500 = 502. The fan repeats its centre and its last vertex: 2 + 200 = 202. The list stops at
    // 999, the largest multiple of three that fits, and leaves one over.
    const Case cases[] = {
        {DPT_TRIANGLESTRIP, 1500, {1000, 502}},
        {DPT_TRIANGLELIST, 1000, {999, 1}},
        {DPT_TRIANGLEFAN, 1200, {1000, 202}},
    };
    for (const Case& c : cases) {
        device->ClearCalls();
        Prim3D_Begin(c.kind, -1);
        for (int i = 0; i < c.vertices; i++) Prim3D_Vertex(static_cast<float>(i), static_cast<float>(i % 2), 0);
        Prim3D_End();
        // Whatever is still batched must reach the device before its calls are counted.
        Batch_Flush();
        std::vector<uint32_t> drawn = DrawnVertices();
        if (c.kind == DPT_TRIANGLELIST) {
            // the lone vertex makes no primitive and is not drawn
            ASSERT_FALSE(drawn.empty());
            EXPECT_EQ(drawn[0], 999u);
        } else {
            EXPECT_EQ(drawn, c.batches) << c.kind;
        }
    }
    // The strip's second part starts with the first part's last two vertices.
    Prim3D_Begin(DPT_TRIANGLESTRIP, -1);
    // x equals the vertex number, so vertices carried over can be recognised. There is no End,
    // which leaves the second part in the builder to be inspected.
    for (int i = 0; i < 1500; i++) Prim3D_Vertex(static_cast<float>(i), 0, 0);
    EXPECT_EQ(GR_Prim3D.count, 502);
    EXPECT_EQ(GR_Prim3D.vertices[0].x, 998);
    EXPECT_EQ(GR_Prim3D.vertices[1].x, 999);
    EXPECT_EQ(GR_Prim3D.vertices[2].x, 1000);
}

TEST_F(ThreeD, VertexColoursMarkTheirOwnColour) {
    Prim3D_Begin(DPT_POINTLIST, -1);
    Prim3D_VertexColour(0, 0, 0, 254, 1);
    Prim3D_Vertex(0, 0, 0);
    // 254 is 0xFE in the lowest byte; it comes back as 0xFF in bits 16 to 23, so its lowest bit
    // was raised and the byte moved. Alpha 1 becomes the 0xFF on top.
    EXPECT_EQ(GR_Prim3D.vertices[0].colour, 0xFFFF0000u);
    EXPECT_EQ(GR_Prim3D.vertices[1].colour & 1u, 0u);
}

TEST_F(ThreeD, ZeroLengthWallDrawsNothingAndKeepsRepeat) {
    // Repeat starts off so that a draw which turns it on and does not restore it shows up, both
    // when the wall draws nothing and when the block is drawn.
    Texture_SetRepeat(false);
    device->ClearCalls();
    Prim3D_DrawWall(5, 5, 0, 5, 5, 10, -1, 1, 1);
    EXPECT_TRUE(DrawnVertices().empty());
    EXPECT_FALSE(Texture_GetRepeat());
    Prim3D_DrawBlock(0, 0, 0, 10, 10, 10, -1, 1, 1);
    // Six faces of two triangles with three vertices each make 36, all in one draw.
    EXPECT_EQ(DrawnVertices(), std::vector<uint32_t>{36});
    EXPECT_FALSE(Texture_GetRepeat());
}

}  // namespace

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_3DBuiltins.h"
#include "Files/Graphics/Graphics_Light.h"

namespace {

// Calls the 3-D functions the way a script does, by name through the function table, on top of the
// same null device.
class ThreeDBuiltins : public ThreeD {
protected:
    void SetUp() override {
        ThreeD::SetUp();
        BuiltinFunction_Free();
        InitD3DFunctions();
        Error_Reset();
        GR_Lights = LightTable{};
    }
    // The result may own an array, so it is released first; the base fixture goes down last, in
    // reverse of the set-up.
    void TearDown() override {
        Value_Free(&result);
        BuiltinFunction_Free();
        Error_Reset();
        ThreeD::TearDown();
    }
    ScriptValue result{};
    // The previous result is freed here, so an array from one call must not be used after the
    // next. A failed ASSERT leaves only this helper, and the test itself goes on.
    void Call(const char* name, std::vector<ScriptValue> args) {
        Value_Free(&result);
        result = ScriptValue{};
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(BuiltinFunction_Find(name));
        ASSERT_NE(entry, nullptr) << name;
        entry->function(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    }
    // The zeroed kind is that of a real, so only the number has to be set.
    static ScriptValue Real(double r) {
        ScriptValue v{};
        v.real = r;
        return v;
    }
    std::string LastError() { return Error_Last ? Error_Last : ""; }
};

TEST_F(ThreeDBuiltins, TransformVertexAndMatrixChecks) {
    Call("d3d_transform_set_rotation_z", {Real(90)});
    Call("d3d_transform_add_translation", {Real(10), Real(0), Real(0)});
    Call("d3d_transform_vertex", {Real(1), Real(0), Real(0)});
    ASSERT_TRUE(Value_IsArray(&result));
    ASSERT_EQ(result.array->rows[0].length, 3);
    EXPECT_NEAR(result.array->rows[0].items[1].real, -1, 1e-5);

    Call("matrix_get", {Real(2.9)});
    ASSERT_TRUE(Value_IsArray(&result));
    EXPECT_EQ(result.array->rows[0].length, 16);
    // Cleared so that the message looked for below can only come from the call with -1.
    Error_Reset();
    Call("matrix_get", {Real(-1)});
    EXPECT_NE(LastError().find("Illegal matrix type"), std::string::npos);
}

TEST_F(ThreeDBuiltins, LightsFillTheTableAndRefuseBadIndices) {
    // Index 7.9 is cut to 7; rounding would give 8, which is refused. The direction is stored
    // reversed, so z -1 becomes 1, and 255 is full red, the first colour component.
    Call("d3d_light_define_direction", {Real(7.9), Real(0), Real(0), Real(-1), Real(255)});
    EXPECT_EQ(result.real, -1);
    EXPECT_EQ(GR_Lights.direction[7][2], 1.0f);
    EXPECT_EQ(GR_Lights.direction[7][3], 1.0f);
    EXPECT_EQ(GR_Lights.colour[7][0], 1.0f);
    EXPECT_EQ(GR_Lights.colour[7][3], 1.0f);
    Call("d3d_light_define_point", {Real(8), Real(0), Real(0), Real(0), Real(200), Real(255)});
    // The accepted call above also returned -1, so only the error text tells a refusal.
    EXPECT_EQ(result.real, -1);
    EXPECT_NE(LastError().find("Light index out of range - must be between 0 and 7 (inclusive)"), std::string::npos);
    Call("d3d_light_enable", {Real(3), Real(0.5)});
    // 0.5 already counts as on and is stored as a full 1.
    EXPECT_EQ(GR_Lights.enabled[3], 1.0f);
}

}  // namespace
