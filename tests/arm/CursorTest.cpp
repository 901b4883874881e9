// The cursor: it follows the mouse in every step stage, hides the system
// pointer, and draws the crosshair of whatever is in hand.
#include <cmath>
#include <fstream>
#include <iterator>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Image.h"
#include "tests/arm/ArmGame.h"

namespace {

class Cursor : public ArmTest {};

TEST_F(Cursor, TheCursorFollowsTheMouseAndHidesThePointer) {
    Begin({{1, {.x = 650, .y = 250}}, {4, {.x = 120, .y = 500}}}, 6);
    Step(2);
    EXPECT_EQ(Real(cursor, hnl::x), 650);
    EXPECT_EQ(Real(cursor, hnl::y), 250);
    EXPECT_EQ(Global(hnl::cursor_sprite).Real(), -1);
    Step(2);
    EXPECT_EQ(Real(cursor, hnl::x), 120);
    EXPECT_EQ(Real(cursor, hnl::y), 500);
}

// Every crosshair, at rest and at a wide spread, with and without the
// warning and with and without a player to sight to, draws without a
// runtime error and leaves the drawing colour white.
TEST_F(Cursor, EveryCrosshairDrawsAndLeavesTheColourWhite) {
    Begin();
    Step(2);
    const char* words[] = {"sawedoff",     "rocket", "rifle",   "assault", "pistol",  "hsniper", "rail",
                           "roach_pistol", "sub",    "carbine", "charge",  "blaster", "gas",     "hunter",
                           "tracker",      "laser",  "sniper",  "long",    "bow",     "empty"};
    Set(cursor, hnl::x, 600);
    Set(cursor, hnl::y, 300);
    for (bool warning : {false, true}) {
        for (double spread : {0.0, 2.9, 3.0, 80.0}) {
            for (const char* word : words) {
                Set(hud, hnl::current_item, word);
                Set(hud, hnl::inaccuracy, spread);
                Set(hud, hnl::draw_underwater_counter, warning ? 40 : 0);
                Set(arm, hnl::burst, spread > 3 ? 2 : 0);
                Run(hnl::hnl_Object_cursor_Draw_0, cursor);
                EXPECT_TRUE(Running()) << word << " " << spread;
                On(cursor, [&] { EXPECT_EQ(hnl::draw_get_colour().Real(), 16777215) << word; });
            }
        }
    }
    Clear(hnl::guy);
    Step(1);
    ASSERT_EQ(Count(hnl::arm), 0u);
    for (const char* word : words) {
        Set(hud, hnl::current_item, word);
        Run(hnl::hnl_Object_cursor_Draw_0, cursor);
        EXPECT_TRUE(Running()) << word;
    }
    EXPECT_EQ(Output().find("rror"), std::string::npos) << Output();
}

// Which way the triangle's picture points, in picture pixels: from the
// middle of its opaque pixels' centroid towards the middle of their box
// (a triangle's centroid lies a third of the way from its base to its tip).
struct Pointing {
    double dx = 0, dy = 0;
};

Pointing PicturePointing(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int32_t w = 0, h = 0;
    const uint8_t* px = PNG_Decode(bytes.data(), static_cast<uint32_t>(bytes.size()), &w, &h);
    EXPECT_NE(px, nullptr) << path;
    Pointing p;
    if (!px) return p;
    double sx = 0, sy = 0, n = 0;
    int32_t left = w, top = h, right = -1, bottom = -1;
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            if (px[(y * w + x) * 4 + 3] < 128) continue;
            sx += x, sy += y, n++;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    PNG_Release();
    EXPECT_GT(n, 0);
    if (n > 0) p = {(left + right) / 2.0 - sx / n, (top + bottom) / 2.0 - sy / n};
    return p;
}

// Where a drawn triangle points in the room, and where it stands: the
// picture's axes are read from the quad's texture coordinates, so a turn, a
// mirror or a flip of the drawing turns the picture's pointing with it.
struct Placed {
    double x = 0, y = 0, dx = 0, dy = 0;
};

Placed PlacedPointing(const DrawnQuad& quad, const Pointing& picture) {
    auto corner = [&](bool uHigh, bool vHigh) {
        const DrawnVertex* best = &quad.vertices[0];
        for (const DrawnVertex& v : quad.vertices) {
            double score = (uHigh ? v.u : -v.u) + (vHigh ? v.v : -v.v);
            double bestScore = (uHigh ? best->u : -best->u) + (vHigh ? best->v : -best->v);
            if (score > bestScore) best = &v;
        }
        return *best;
    };
    DrawnVertex a = corner(false, false), b = corner(true, false), c = corner(false, true);
    double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
    double ul = std::hypot(ux, uy), vl = std::hypot(vx, vy);
    Placed p;
    p.x = quad.CentreX();
    p.y = quad.CentreY();
    if (ul > 0 && vl > 0) {
        p.dx = picture.dx * ux / ul + picture.dy * vx / vl;
        p.dy = picture.dx * uy / ul + picture.dy * vy / vl;
    }
    return p;
}

// The blaster's and the gas gun's pair above and below the cursor point at
// it, near and spread apart. The laser's four lie along the cursor's axes,
// each turned as its neighbours are: the cursor draws them at angles 90,
// 270, 180 and 0 right, left, above and below it with no flip, and the one
// below is drawn exactly as the blaster's upper one (angle 0, no flip), so
// while the pairs point in, the four point out along the axes (no picture
// can point both the blaster's upper triangle and the laser's lower one at
// the cursor).
TEST_F(Cursor, TheTrianglesPointAtTheCursorAlongItsAxes) {
    Pointing picture = PicturePointing(CURSOR_TRIANGLE_PNG);
    ASSERT_GT(std::hypot(picture.dx, picture.dy), 0.5) << "the picture points one way";
    Begin();
    Step(2);
    KeepVertices();
    const double cx = 600, cy = 300;
    Set(cursor, hnl::x, cx);
    Set(cursor, hnl::y, cy);
    const struct {
        const char* word;
        size_t triangles;
        double towards;  // 1: at the cursor, -1: away from it along the axis
    } cases[] = {{"blaster", 2, 1}, {"gas", 2, 1}, {"laser", 4, -1}};
    for (const auto& c : cases) {
        for (double spread : {0.0, 2.0}) {
            SCOPED_TRACE(std::string(c.word) + " spread " + std::to_string(spread));
            Set(hud, hnl::current_item, c.word);
            Set(hud, hnl::inaccuracy, spread);
            ClearDrawn();
            Run(hnl::hnl_Object_cursor_Draw_0, cursor);
            Batch_Flush();
            std::vector<DrawnQuad> quads = DrawnQuads();
            ASSERT_EQ(quads.size(), c.triangles);
            for (const DrawnQuad& quad : quads) {
                Placed p = PlacedPointing(quad, picture);
                double tx = cx - p.x, ty = cy - p.y;
                double along = (p.dx * tx + p.dy * ty) / (std::hypot(p.dx, p.dy) * std::hypot(tx, ty));
                EXPECT_GT(along * c.towards, 0.95) << "the triangle at " << p.x << "," << p.y << " points along "
                                                   << p.dx << "," << p.dy;
            }
        }
    }
}

}  // namespace
