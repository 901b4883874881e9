// 3-D drawing on the OpenGL device (under Xvfb with Mesa): a lit block, the
// same block from a model, and a fogged floor, read back and compared pixel
// by pixel with the image the lighting and fog arithmetic gives.
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "../files/FileTestArea.h"
#include "../graphics/GraphicsFixture.h"
#include "Files/Graphics/Graphics_3DBuiltins.h"
#include "Files/Graphics/Graphics_3D_Model.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Light.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Linux/Graphics_DeviceGLM.h"
#include "Linux/Graphics_WindowM.h"

namespace {

constexpr int SIZE = 64;

struct Rgb {
    double r, g, b;
};

class ThreeDRender : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override {
        Graphics_ResetForTest();
        GR_Lights = LightTable{};
        Model_FreeAll();
        BuiltinFunction_Free();
        InitD3DFunctions();
        window = DisplayM_CreateWindow(SIZE, SIZE, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
        GR_SetGameSize(SIZE, SIZE);
        ASSERT_TRUE(GR_D3D_Init(window, SIZE, SIZE, 0));
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        GR_ShowWindowOnce();
        ASSERT_TRUE(GR_D3D_StartFrame());
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
        Draw_SetColour(0xFFFFFF);
        Draw_SetAlpha(1);
        // Looking along +z at the room rectangle 0..64 x 0..64 from z -16000.
        CallReal("d3d_start");
        CallReal("d3d_set_projection_ortho", {Real(0), Real(0), Real(SIZE), Real(SIZE), Real(0)});
    }
    void TearDown() override {
        CallReal("d3d_end");
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Model_FreeAll();
        BuiltinFunction_Free();
        GR_Lights = LightTable{};
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
    }

    // The drawn image against the expected one; pixels the expectation
    // leaves out (the edges, where rasterisation decides) are not compared.
    void ExpectImage(const std::function<std::optional<Rgb>(int, int)>& expected, double tolerance = 3) {
        Batch_Flush();
        uint8_t* pixels = GR_ReadScreenPixels(SIZE, SIZE, 0, 0, SIZE, SIZE);
        ASSERT_NE(pixels, nullptr);
        int wrong = 0;
        for (int y = 0; y < SIZE; y++)
            for (int x = 0; x < SIZE; x++) {
                std::optional<Rgb> want = expected(x, y);
                if (!want) continue;
                uint32_t word;
                std::memcpy(&word, pixels + (static_cast<size_t>(y) * SIZE + x) * 4, 4);
                double r = word >> 16 & 0xFF, g = word >> 8 & 0xFF, b = word & 0xFF;
                if (std::fabs(r - want->r) > tolerance || std::fabs(g - want->g) > tolerance ||
                    std::fabs(b - want->b) > tolerance) {
                    if (wrong++ < 5)
                        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << r << " " << g << " " << b
                                      << ", expected " << want->r << " " << want->g << " " << want->b;
                }
            }
        EXPECT_EQ(wrong, 0);
        Memory_Free(pixels);
    }

    // Inside the square 16..48 (its face towards the camera), or outside it
    // on the black background; one pixel of each edge is left out.
    static std::optional<Rgb> Square(int x, int y, Rgb face) {
        bool inside = x >= 17 && x <= 46 && y >= 17 && y <= 46;
        bool outside = x < 15 || x > 48 || y < 15 || y > 48;
        if (inside) return face;
        if (outside) return Rgb{0, 0, 0};
        return std::nullopt;
    }

    PlatformWindow* window = nullptr;
};

TEST_F(ThreeDRender, ALitBlockShowsTheAmbientAndTheLightsOnItsFrontFace) {
    CallReal("d3d_set_lighting", {Real(1)});
    CallReal("d3d_light_define_ambient", {Real(0x202020)});
    struct Case {
        const char* name;
        std::function<void()> light;
        Rgb face;
    };
    // The front face z = 10 has the normal (0, 0, -1).
    const double ambient = 32;
    // A point light 10 before the face's middle, range 100: each corner is
    // sqrt(16² + 16² + 10²) away and sees it at the angle whose cosine is
    // 10 over that; the face takes the corners' equal colour.
    const double corner = std::sqrt(16.0 * 16 + 16 * 16 + 10 * 10);
    const double pointGreen = 255 * (10 / corner) / (1 + corner / 100);
    const Case cases[] = {
        {"a directional light into the face, half red",
         [] { CallReal("d3d_light_define_direction", {Real(0), Real(0), Real(0), Real(1), Real(0x000080)}); },
         {ambient + 128, ambient, ambient}},
        {"a directional light from behind adds nothing",
         [] { CallReal("d3d_light_define_direction", {Real(0), Real(0), Real(0), Real(-1), Real(0xFFFFFF)}); },
         {ambient, ambient, ambient}},
        {"a point light before the face",
         [] {
             CallReal("d3d_light_define_point", {Real(0), Real(32), Real(32), Real(0), Real(100), Real(0x00FF00)});
         },
         {ambient, ambient + pointGreen, ambient}},
        {"a point light whose range ends before the face",
         [] { CallReal("d3d_light_define_point", {Real(0), Real(32), Real(32), Real(0), Real(5), Real(0x00FF00)}); },
         {ambient, ambient, ambient}},
    };
    CallReal("d3d_light_enable", {Real(0), Real(1)});
    int model = static_cast<int>(CallReal("d3d_model_create"));
    CallReal("d3d_model_block", {Real(model), Real(0), Real(0), Real(10), Real(32), Real(32), Real(30), Real(1), Real(1)});
    // The programs generated for the lights in use and the general one that
    // reads them from uniforms draw alike.
    for (bool general : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (general ? " (general program)" : ""));
        GLDevice_UseGeneralProgram(GR_Device, general);
        c.light();
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
        CallReal("d3d_draw_block", {Real(16), Real(16), Real(10), Real(48), Real(48), Real(30), Real(-1), Real(1), Real(1)});
        ExpectImage([&](int x, int y) { return Square(x, y, c.face); });
        // The model's recording draws the same, moved to (16, 16, 0).
        Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
        CallReal("d3d_model_draw", {Real(model), Real(16), Real(16), Real(0), Real(-1)});
        ExpectImage([&](int x, int y) { return Square(x, y, c.face); });
    }
    GLDevice_UseGeneralProgram(GR_Device, false);
    // Switched off, the lights leave only the ambient colour; lighting off
    // gives the drawing colour again.
    CallReal("d3d_light_enable", {Real(0), Real(0)});
    Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    CallReal("d3d_draw_block", {Real(16), Real(16), Real(10), Real(48), Real(48), Real(30), Real(-1), Real(1), Real(1)});
    ExpectImage([&](int x, int y) { return Square(x, y, {ambient, ambient, ambient}); });
    CallReal("d3d_set_lighting", {Real(0)});
    Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH);
    CallReal("d3d_draw_block", {Real(16), Real(16), Real(10), Real(48), Real(48), Real(30), Real(-1), Real(1), Real(1)});
    ExpectImage([&](int x, int y) { return Square(x, y, {255, 255, 255}); });
}

TEST_F(ThreeDRender, AFoggedFloorFadesIntoTheFogColourWithItsDistance) {
    // Linear fog from 15000 to 17000 from the eye, in blue; the white floor
    // slopes from z -1000 (15000 from the eye, clear) at x 0 to z 1000
    // (17000, all fog) at x 64.
    CallReal("d3d_set_fog", {Real(1), Real(0xFF0000), Real(15000), Real(17000)});
    CallReal("d3d_draw_floor", {Real(0), Real(0), Real(-1000), Real(SIZE), Real(SIZE), Real(1000), Real(-1), Real(1), Real(1)});
    ExpectImage([](int x, int) -> std::optional<Rgb> {
        double eye = 16000 - 1000 + 2000 * (x + 0.5) / SIZE;
        double clear = std::clamp((17000 - eye) / 2000, 0.0, 1.0);
        return Rgb{255 * clear, 255 * clear, 255};
    });
    CallReal("d3d_set_fog", {Real(0), Real(0), Real(0), Real(0)});
}

}  // namespace
