// The light-map fixture: the game started on a real device (under Xvfb) so
// the map's pixels can be read back, the flicker seeded, the blood store
// empty and the hud's upgrade flags as its own create event leaves them.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

struct Pixel {
    int r, g, b, a;
};

class LightMapTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // The map is read back, so the game needs a device with pixels.
        if (std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
        ASSERT_TRUE(StartGame(LIGHTING_CONTAINER)) << Output();
        ASSERT_EQ(Device(), nullptr) << "the map is read back: the game needs a display";
        lighting_ = First(hnl::foreground_lighting);
        ASSERT_NE(lighting_, nullptr);
        // The flicker is drawn from a seeded generator.
        On(lighting_, [] { return hnl::random_set_seed(45), hnl::Value(); });
        // The blood store holds no surfaces yet.
        CObjectInstance* blood = First(hnl::blood_and_rubble);
        ASSERT_NE(blood, nullptr);
        Set(blood, hnl::surf_blood, -1);
        Set(blood, hnl::surf_blood_temp, -1);
        // The hud's upgrade flags, as the hud's own create event leaves them.
        On(First(hnl::hud), [] {
            hnl::self[hnl::swag_vars][40] = 0;
            hnl::self[hnl::slots][8] = "";
            hnl::self[hnl::current_item_index] = 0;
            hnl::self[hnl::current_item] = "";
            return hnl::Value();
        });
    }

    hnl::Value On(CObjectInstance* me, const std::function<hnl::Value()>& body) {
        hnl::Frame frame(me, me);
        return body();
    }

    double Map() const { return Get(lighting_, hnl::foreground_darkness).Real(); }

    // The map's texel at room pixel (x, y).
    Pixel MapAt(int px, int py) {
        double surface = Map();
        auto value = static_cast<uint32_t>(
            On(lighting_, [&] { return hnl::surface_getpixel_ext(surface, px, py); }).Real());
        return {int(value & 255), int(value >> 8 & 255), int(value >> 16 & 255), int(value >> 24 & 255)};
    }

    // The brightest of each channel within `r` pixels of (px, py).
    Pixel Brightest(int px, int py, int r) {
        Pixel best{0, 0, 0, 0};
        for (int yy = std::max(0, py - r); yy <= py + r; yy++)
            for (int xx = std::max(0, px - r); xx <= px + r; xx++) {
                Pixel p = MapAt(xx, yy);
                best = {std::max(best.r, p.r), std::max(best.g, p.g), std::max(best.b, p.b), std::max(best.a, p.a)};
            }
        return best;
    }

    CObjectInstance* lighting_ = nullptr;
};

