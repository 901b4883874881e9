// The light layer's and the HUD's tests run in their test game on a real
// device (under Xvfb), so what they draw into a surface can be read back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "HNL_Names.h"
#include "Platform/MemoryManager.h"
#include "tests/support/SharedGame.h"

struct Pixel {
    int r, g, b, a;
};

class LightFxGame : public SharedGameTest {
protected:
    void SetUp() override {
        SharedGame::Game();  // the harness picks the dummy display first
        if (std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
        ASSERT_TRUE(StartGame(LIGHTFX_CONTAINER)) << Output();
        ASSERT_EQ(Device(), nullptr) << "pixels are read back: the game needs a display";
        hud = First(hnl::hud);
        ASSERT_NE(hud, nullptr);
    }

    // Runs game code with `me` as self and other.
    hnl::Value On(CObjectInstance* me, const std::function<void()>& body) {
        hnl::Frame frame(me, me);
        body();
        return hnl::Value();
    }

    // A view-sized surface cleared to a colour and alpha.
    double Surface(double colour, double alpha) {
        double id = 0;
        On(hud, [&] {
            id = hnl::surface_create(1024, 768).Real();
            hnl::surface_set_target(id);
            hnl::draw_clear_alpha(colour, alpha);
            hnl::surface_reset_target();
        });
        return id;
    }

    // Draws into a surface with `me` as self; the drawing state is put back
    // to the runner's defaults first.
    void DrawInto(double surface, CObjectInstance* me, const std::function<void()>& body) {
        On(me, [&] {
            hnl::surface_set_target(surface);
            hnl::draw_set_blend_mode(hnl::bm_normal);
            hnl::draw_set_alpha(1);
            hnl::draw_set_colour(hnl::c_white);
            hnl::draw_set_halign(hnl::fa_left);
            hnl::draw_set_valign(hnl::fa_top);
            body();
            hnl::surface_reset_target();
        });
    }

    Pixel At(double surface, int px, int py) {
        uint32_t value = 0;
        On(hud, [&] { value = static_cast<uint32_t>(hnl::surface_getpixel_ext(surface, px, py).Real()); });
        return {int(value & 255), int(value >> 8 & 255), int(value >> 16 & 255), int(value >> 24 & 255)};
    }

    // A rectangle of a surface read back at once, rows top to bottom.
    std::vector<Pixel> Region(double surface, int x, int y, int width, int height) {
        std::vector<Pixel> out;
        TextureRecord* texture = Texture_GetNative(Surface_GetTexture(int32_t(surface)));
        uint8_t* bytes = GR_ReadTexturePixels(texture, x, y, width, height);
        if (!bytes) return out;
        for (int k = 0; k < width * height; k++) {
            const uint8_t* p = bytes + 4 * k;  // blue, green, red, alpha
            out.push_back({p[2], p[1], p[0], p[3]});
        }
        Memory_Free(bytes);
        return out;
    }

    CObjectInstance* hud = nullptr;
};
