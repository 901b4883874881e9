// The water's sheet, drawn into a surface and read back: a water instance
// at its natural size paints the room from its line down, one scaled to a
// body of water paints that body and nothing round it.
#include <string>

#include "tests/lightfx/LightFxSupport.h"

namespace hnl {
void hnl_Object_water_Draw_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class WaterSheetTest : public LightFxGame {};

TEST_F(WaterSheetTest, AScaledWaterPaintsItsBodyAndNoMore) {
    struct Case {
        const char* what;
        double x, y, xscale, yscale;
        int px, py;
        bool painted;
    };
    const Case cases[] = {
        // At its natural size: the whole width from the line down.
        {"natural, under the line", 300, 600, 1, 1, 1000, 700, true},
        {"natural, far aside", 300, 600, 1, 1, 2, 767, true},
        {"natural, over the line", 300, 600, 1, 1, 300, 598, false},
        // Four cells wide about x = 512 and two deep from y = 300: 384 to
        // 640 across, 300 to 428 down.
        {"body, inside", 512, 300, 4, 2, 500, 350, true},
        {"body, its first column", 512, 300, 4, 2, 385, 426, true},
        {"body, left of it", 512, 300, 4, 2, 380, 350, false},
        {"body, right of it", 512, 300, 4, 2, 645, 350, false},
        {"body, over its line", 512, 300, 4, 2, 500, 297, false},
        {"body, under its bed", 512, 300, 4, 2, 500, 432, false},
        {"body, far under it", 512, 300, 4, 2, 500, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObjectInstance* water = Create(hnl::water, c.x, c.y);
        Set(water, hnl::image_xscale, c.xscale);
        Set(water, hnl::image_yscale, c.yscale);
        double sheet = Surface(0, 1);
        DrawInto(sheet, water, [&] { hnl::hnl_Object_water_Draw_0(water, water); });
        Pixel p = At(sheet, c.px, c.py);
        EXPECT_EQ(p.r + p.g + p.b > 0, c.painted) << p.r << "," << p.g << "," << p.b;
        On(water, [] { hnl::instance_destroy(); });
        On(hud, [&] { hnl::surface_free(sheet); });
    }
}

}  // namespace
