// Particles drawn by the OpenGL device under Xvfb: a shape's pixels in the
// particle's colour, additive blending, and the hollow of the ring.
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Platform/MemoryManager.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/particles/ParticleFixture.h"

namespace {

class ParticleRender : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Graphics_ResetForTest();
        window = DisplayM_CreateWindow(64, 48, 0);
        ASSERT_NE(window, nullptr);
        GR_SetGameSize(64, 48);
        ASSERT_TRUE(GR_D3D_Init(window, 64, 48, 0));
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        ASSERT_TRUE(GR_D3D_StartFrame());
        GR_SetViewport(0, 0, 64, 48);
        GR_SetViewProjection(0, 0, 64, 48, 0);
        Texture_SetInterpolation(false);
        Draw_Clear(0xFF000000);
        Particle_CreateTextures();
    }
    void TearDown() override {
        Particle_Shutdown();
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        if (window) DisplayM_DestroyWindow(window);
        ParticleTest::TearDown();
    }
    // Read-back words: alpha, red, green, blue from the top byte down.
    uint32_t At(int x, int y) { return screen[static_cast<size_t>(y) * 64 + x] & 0xFFFFFF; }
    void ReadScreen() {
        uint8_t* pixels = GR_ReadScreenPixels(64, 48, 0, 0, 64, 48);
        ASSERT_NE(pixels, nullptr);
        screen.assign(64 * 48, 0);
        std::memcpy(screen.data(), pixels, screen.size() * 4);
        Memory_Free(pixels);
    }
    PlatformWindow* window = nullptr;
    std::vector<uint32_t> screen;
};

TEST_F(ParticleRender, SquaresRingsAndAdditiveLight) {
    int32_t system = Particle_SystemCreate();
    int32_t square = Particle_TypeCreate();
    Particle_TypeShape(square, 2);
    Particle_TypeSize(square, 0.25f, 0.25f, 0, 0);  // 16 x 16 pixels
    Particle_ParticlesCreateColor(system, 16, 16, square, 0x0000FF, 1);  // red at (8..23, 8..23)
    int32_t glow = Particle_TypeCreate();
    Particle_TypeShape(glow, 2);
    Particle_TypeSize(glow, 0.125f, 0.125f, 0, 0);  // 8 x 8
    Particle_TypeBlend(glow, true);
    Particle_ParticlesCreateColor(system, 20, 20, glow, 0x00FF00, 1);  // green added at (16..23, 16..23)
    int32_t ring = Particle_TypeCreate();
    Particle_TypeShape(ring, 6);
    Particle_TypeSize(ring, 0.5f, 0.5f, 0, 0);  // 32 x 32 around (46, 24)
    Particle_ParticlesCreateColor(system, 46, 24, ring, 0xFF0000, 1);  // blue
    Particle_SystemDraw(system);
    ReadScreen();
    EXPECT_EQ(At(10, 10), 0xFF0000u);  // red
    EXPECT_EQ(At(20, 20), 0xFFFF00u);  // red plus green
    EXPECT_EQ(At(4, 4), 0u);
    EXPECT_EQ(At(46, 24), 0u);  // the ring's hollow
    EXPECT_GT(At(46, 12) & 0xFF, 0x80u);  // its band, blue
    EXPECT_EQ(At(46, 12) & 0xFFFF00, 0u);
}

}  // namespace
