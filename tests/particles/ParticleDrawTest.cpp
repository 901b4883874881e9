// Drawing systems on the null device: the shape textures, the quads'
// vertices, the drawing order, the early stop, blending, and the depth
// queries through which the room drawing merges systems.
#include "Files/Graphics/Graphics_Texture.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/particles/ParticleFixture.h"

namespace {

// Opens a frame on a null device that records its calls, with the shape textures made and one
// system and one type of shape 1 ready. Tests look either at the vertices still waiting in the
// batch or at the triangles that reached the device.
class ParticleDraw : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Graphics_ResetForTest();
        GR_SetDeviceFactory(NullFactory::Make);
        GR_SetGameSize(64, 48);
        ASSERT_TRUE(GR_D3D_Init(nullptr, 64, 48, 0));
        ASSERT_TRUE(GR_D3D_StartFrame());
        Particle_CreateTextures();
        system = Particle_SystemCreate();
        type = Particle_TypeCreate();
        Particle_TypeShape(type, 1);
    }
    void TearDown() override {
        // Flushed while the textures and the device still exist, since waiting vertices may refer
        // to them.
        Batch_Flush();
        Particle_Shutdown();
        // TearDown also runs when an ASSERT in SetUp failed, and then no frame may be open to end.
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ParticleTest::TearDown();
    }
    // The vertices of the pending batch.
    std::vector<Vertex24> Pending() {
        // Nothing is waiting, so there is no locked buffer to read.
        if (GR_Batch.type == -1 || !GR_Batch.current) return {};
        int32_t count = GR_Batch.current->writePosition - GR_Batch.current->batchStart;
        const Vertex24* first = reinterpret_cast<const Vertex24*>(GR_Batch.lockedBase);
        // Copied out, so the result outlives the next flush.
        return std::vector<Vertex24>(first, first + count);
    }
    // Triangles drawn by the device since the last call.
    uint32_t Triangles() {
        // Vertices still in the batch are unknown to the device, so they are pushed out before
        // counting.
        Batch_Flush();
        uint32_t triangles = 0;
        // For DrawPrimitive, c holds the number of triangles; a particle's quad adds two.
        for (const NullDeviceCall& call : NullFactory::last->calls)
            if (call.call == NullCall::DrawPrimitive) triangles += call.c;
        NullFactory::last->ClearCalls();
        return triangles;
    }
    int32_t system = -1, type = -1;
};

TEST_F(ParticleDraw, FourteenShapeImagesOfSixtyFourPixels) {
    for (int32_t shape = 0; shape < PARTICLE_SHAPE_COUNT; shape++) {
        TextureRecord* texture = Particle_ShapeTexture(shape);
        ASSERT_NE(texture, nullptr) << shape;
        EXPECT_EQ(texture->Width(), 64u);
        EXPECT_EQ(texture->Height(), 64u);
        const uint32_t* pixels = reinterpret_cast<const uint32_t*>(texture->pixels);
        // Row 32, column 32 of a 64 pixel wide image; the top byte is the alpha.
        uint32_t centre = pixels[32 * 64 + 32] >> 24, corner = pixels[0] >> 24;
        if (shape == 2) {
            EXPECT_EQ(corner, 255u);  // the square fills its image
        } else {
            EXPECT_EQ(corner, 0u) << shape;
        }
        if (shape != 5 && shape != 6) {
            EXPECT_GT(centre, 100u) << shape;  // circle and ring are hollow
        }
        // The colour is white even where the centre is transparent: the shape lies in the alpha
        // alone, which leaves the colour to the particle.
        EXPECT_EQ(pixels[32 * 64 + 32] & 0xFFFFFF, 0xFFFFFFu);
    }
    EXPECT_EQ(Particle_ShapeTexture(14), nullptr);
    EXPECT_EQ(Particle_ShapeTexture(-1), nullptr);
}

TEST_F(ParticleDraw, AParticleIsATexturedQuadOfItsColourAndAlpha) {
    Particle_TypeSize(type, 0.5f, 0.5f, 0, 0);
    Particle_TypeScale(type, 2, 1);
    Particle_TypeAlpha1(type, 0.5f);
    // The offset is added before the fraction is dropped: 10.5 + 100.75 = 111.25 gives 111. The
    // size is 64 * 0.5 = 32, doubled in x by the scale, hence half sizes 32 and 16.
    Particle_SystemPosition(system, 100.75f, 0);
    // Script colours keep red in the low byte and vertices keep it in the third, so 0x0000FF
    // arrives as 0xFF0000. Alpha 0.5 * 255 = 127.5 is cut to 127, or 0x7F.
    Particle_ParticlesCreateColor(system, 10.5f, 20.25f, type, 0x0000FF, 1);  // red
    // Empties the batch so that Pending sees this draw alone.
    Batch_Flush();
    Particle_SystemDraw(system);
    std::vector<Vertex24> v = Pending();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(GR_Batch.texture, Particle_ShapeTexture(1));
    // Centre (111, 20), half sizes 32 and 16.
    const float expected[6][4] = {{79, 4, 0, 0}, {143, 4, 1, 0}, {143, 36, 1, 1},
                                  {143, 36, 1, 1}, {79, 36, 0, 1}, {79, 4, 0, 0}};
    for (int i = 0; i < 6; i++) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].u, expected[i][2]);
        EXPECT_EQ(v[i].v, expected[i][3]);
        EXPECT_EQ(v[i].colour, 0x7FFF0000u);  // ARGB: alpha 127, red
    }
    // Turned by 90 degrees the quad's top-left corner lies at (-hw, -hh)
    // turned: (cx - hh, cy + hw).
    Particle_TypeOrientation(type, 90, 90, 0, 0, false);
    // The first particle would otherwise be drawn too and make twelve vertices.
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreate(system, 10, 20, type, 1);
    Batch_Flush();
    Particle_SystemDraw(system);
    v = Pending();
    ASSERT_EQ(v.size(), 6u);
    // Here 10 + 100.75 = 110.75 gives 110, which shows that the centre is cut and not rounded.
    EXPECT_NEAR(v[0].x, 110.0f - 16, 1e-3f);
    EXPECT_NEAR(v[0].y, 20.0f + 32, 1e-3f);
}

TEST_F(ParticleDraw, DrawOrderAndTheStopAtAParticleThatCannotBeDrawn) {
    for (float x : {10.0f, 20.0f, 30.0f}) Particle_ParticlesCreate(system, x, 0, type, 1);
    Batch_Flush();
    Particle_SystemDraw(system);
    std::vector<Vertex24> v = Pending();
    // Three quads of six vertices; the third begins at index 12.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].x, 10 - 32);  // oldest first
    EXPECT_FLOAT_EQ(v[12].x, 30 - 32);
    Batch_Flush();
    Particle_SystemDrawOrder(system, false);
    Particle_SystemDraw(system);
    v = Pending();
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].x, 30 - 32);  // newest first
    Batch_Flush();
    // Drops the quads just flushed, which Triangles would otherwise count below.
    NullFactory::last->ClearCalls();

    // A shape outside 0..13 stops the drawing there.
    Particle_SystemDrawOrder(system, true);
    int32_t broken = Particle_TypeCreate();
    Particle_TypeShape(broken, 14);
    Particle_SystemClearParticles(system);
    Particle_ParticlesCreate(system, 0, 0, type, 2);
    Particle_ParticlesCreate(system, 0, 0, broken, 1);
    Particle_ParticlesCreate(system, 0, 0, type, 4);
    Particle_SystemDraw(system);
    // Two particles come before the broken one and give 2 * 2 triangles; the four behind it are
    // never reached.
    EXPECT_EQ(Triangles(), 4u);
    // Without the shape textures nothing is drawn.
    Particle_Shutdown();
    // Shutdown is followed by a new system and type but not by new textures, so the missing
    // textures are what stops the drawing.
    system = Particle_SystemCreate();
    type = Particle_TypeCreate();
    Particle_ParticlesCreate(system, 0, 0, type, 4);
    Particle_SystemDraw(system);
    EXPECT_EQ(Triangles(), 0u);
}

TEST_F(ParticleDraw, AdditiveTypesSwitchTheBlendAndDrawingEndsNormal) {
    int32_t glow = Particle_TypeCreate();
    Particle_TypeBlend(glow, true);
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    Particle_ParticlesCreate(system, 0, 0, glow, 1);
    NullFactory::last->ClearCalls();
    Particle_SystemDraw(system);
    // The additive particle was drawn last, so the drawing itself must have put the blend back.
    EXPECT_EQ(GR_Settings.blendDestination, 6u);  // normal again
    EXPECT_EQ(Triangles(), 4u);
    // The texture interpolation is kept.
    Texture_SetInterpolation(true);
    Particle_SystemDraw(system);
    EXPECT_TRUE(Texture_GetInterpolation());
    // Turned off again so that the setting does not reach later tests.
    Texture_SetInterpolation(false);
}

TEST_F(ParticleDraw, DepthQueriesMergeSystemsByDepth) {
    Particle_SystemDepth(system, 10);
    int32_t close = Particle_SystemCreate();
    // Only 0.005 above the first system: a depth of its own for the queries, yet close enough to
    // be drawn together with it.
    Particle_SystemDepth(close, 10.005f);
    int32_t hidden = Particle_SystemCreate();
    Particle_SystemDepth(hidden, 500);
    Particle_SystemAutomaticDraw(hidden, false);
    int32_t low = Particle_SystemCreate();
    Particle_SystemDepth(low, -20);
    for (int32_t s : {system, close, hidden, low}) Particle_ParticlesCreate(s, 0, 0, type, 1);

    // The hidden system lies at 500 but is passed over, as it is not drawn automatically.
    EXPECT_FLOAT_EQ(Particle_HighestDepth(), 10.005f);
    EXPECT_FLOAT_EQ(Particle_NextDepth(10.005f), 10);
    EXPECT_FLOAT_EQ(Particle_NextDepth(10), -20);
    // Nothing lies below -20, so the walk from the highest depth downwards ends with the marker
    // value.
    EXPECT_EQ(Particle_NextDepth(-20), PARTICLE_NO_DEPTH);
    NullFactory::last->ClearCalls();
    Particle_DrawAtDepth(10.005f);  // both near systems
    EXPECT_EQ(Triangles(), 4u);
    Particle_DrawAtDepth(10);  // and both again
    EXPECT_EQ(Triangles(), 4u);
    Particle_DrawAtDepth(500);  // not drawn automatically
    EXPECT_EQ(Triangles(), 0u);
    Particle_SystemDraw(hidden);  // but drawn when asked
    EXPECT_EQ(Triangles(), 2u);

    Particle_FreeAll();
    EXPECT_EQ(Particle_HighestDepth(), PARTICLE_NO_DEPTH);
}

TEST_F(ParticleDraw, TexturesFreedBehindTheModuleAreNotUsed) {
    Particle_ParticlesCreate(system, 0, 0, type, 1);
    // Frees the textures directly, so the module is not told and has to notice by itself that its
    // shapes are gone.
    for (int32_t shape = 0; shape < PARTICLE_SHAPE_COUNT; shape++) Texture_Free(Particle_ShapeTexture(shape));
    Particle_SystemDraw(system);
    EXPECT_EQ(Particle_ShapeTexture(1), nullptr);
    // Creating again must replace the lost textures although the module was not shut down in
    // between.
    Particle_CreateTextures();
    EXPECT_NE(Particle_ShapeTexture(1), nullptr);
}

}  // namespace
