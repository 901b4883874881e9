// The pixels a draw can change, worked out from its vertices: the bounds of
// its positions and the image of a texture's written part through a quad.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Files/Graphics/Graphics_DrawnArea.h"

namespace {

// Checks the functions that work out, from raw vertices, a matrix and a viewport, which pixels a
// draw can change, which it surely covers and whether its samples hit texel centres. The tests
// build vertices in pixel units and pass them through a one-to-one projection, so expected areas
// can be read straight off the coordinates. Where an exact answer cannot be given, the functions
// return false and their output is not examined. The last test covers the tile map that gathers
// marked areas. The field order here must match the vertex format constant, since the functions
// see plain bytes and a stride.
struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
// Describes Vertex to the functions: 12 bytes of position, 4 of colour and 8 of texture
// coordinates, 24 in all. A change to the struct needs the same change here.
constexpr uint32_t FVF = DFVF_XYZ | DFVF_DIFFUSE | DFVF_TEX1;

// Room pixels onto a 100 x 80 viewport one to one, as a 2-D view does: the
// orthographic projection of the device's convention (y down).
struct Ortho {
    // The entries not set below stay zero, so w is 1 for all positions and there is no
    // perspective.
    float m[16] = {};
    DeviceViewport viewport;
    Ortho() {
        viewport.width = 100;
        viewport.height = 80;
        // With the offset of -1 below, x = 25 becomes 25 * 0.02 - 1 = -0.5, which a viewport 100
        // wide maps back to pixel 25.
        m[0] = 2.0f / 100;
        // Negative because y runs down in the room and up in clip space: y = 20 becomes -0.5 + 1 =
        // 0.5, a quarter of the way down 80 rows, so 20 again.
        m[5] = -2.0f / 80;
        m[10] = 1;
        m[12] = -1;
        m[13] = 1;
        m[15] = 1;
    }
};

// A list of two triangles from (x0, y0) to (x1, y1) with texture
// coordinates u0..u1, v0..v1.
std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // The triangles share the diagonal from the first corner to the third, which are therefore
    // stored twice. Passing x0 greater than x1 mirrors the quad without changing its texture
    // coordinates.
    return {{x0, y0, 0, 0, u0, v0}, {x1, y0, 0, 0, u1, v0}, {x1, y1, 0, 0, u1, v1},
            {x0, y0, 0, 0, u0, v0}, {x1, y1, 0, 0, u1, v1}, {x0, y1, 0, 0, u0, v1}};
}

// The pointer stays valid only while the vector lives and is not resized.
const uint8_t* Bytes(const std::vector<Vertex>& vertices) { return reinterpret_cast<const uint8_t*>(vertices.data()); }

// The area holds `exact` grown by the margin of two pixels, and at most a
// pixel more for the rounding of the float positions, within `bounds`.
void ExpectAround(const PixelArea& area, const PixelArea& exact, const PixelArea& bounds) {
    // For 10, 20, 30, 25 the answer must hold 8, 18, 32, 27 and lie within 7, 17, 33, 28. Growing
    // comes before cutting, so that an area reaching past the bounds is still held to their edge.
    PixelArea least = DrawnArea_Intersect(DrawnArea_Grow(exact, 2), bounds);
    PixelArea most = DrawnArea_Intersect(DrawnArea_Grow(exact, 3), bounds);
    EXPECT_TRUE(area.Covers(least)) << area.left << "," << area.top << " " << area.right << "," << area.bottom;
    EXPECT_TRUE(most.Covers(area)) << area.left << "," << area.top << " " << area.right << "," << area.bottom;
}

TEST(DrawnAreaTest, VerticesCoverTheirBoundsWithAMarginWithinTheViewport) {
    Ortho o;
    const PixelArea view{0, 0, 100, 80};
    std::vector<Vertex> quad = Quad(10, 20, 30, 25, 0, 0, 1, 1);
    PixelArea area;
    ASSERT_TRUE(DrawnArea_OfVertices(Bytes(quad), 6, sizeof(Vertex), o.m, o.viewport, &area));
    ExpectAround(area, {10, 20, 30, 25}, view);
    // Larger than the viewport on all sides, so the answer is the whole viewport and no more.
    quad = Quad(-50, -50, 500, 500, 0, 0, 1, 1);
    ASSERT_TRUE(DrawnArea_OfVertices(Bytes(quad), 6, sizeof(Vertex), o.m, o.viewport, &area));
    ExpectAround(area, {-50, -50, 500, 500}, view);
    // An infinite position has no usable bounds; the function must say so and not return an area
    // that is too small.
    quad[2].x = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(DrawnArea_OfVertices(Bytes(quad), 6, sizeof(Vertex), o.m, o.viewport, &area));
}

// A 64 x 32 texture written only in texels (16, 8)-(24, 12); filtering
// reaches two texels beyond them, (14, 6)-(26, 14), whose image the cases
// give.
TEST(DrawnAreaTest, TheImageOfTheWrittenTexelsFollowsTheQuadsMapping) {
    Ortho o;
    PixelArea written{16, 8, 24, 12};
    // The expected images follow from the texels (14, 6)-(26, 14). Doubled, they become (28,
    // 12)-(52, 28). Mirrored across 64 pixels, x turns into 64 - 26 = 38 and 64 - 14 = 50. For the
    // part, u from 0.25 to 0.75 puts texels 16 to 48 on 32 pixels, so texel 14 lands on -2 and 26
    // on 10.
    struct Case {
        const char* what;
        std::vector<Vertex> quad;
        bool wrap;
        // False when the coordinates run past the texture under wrapping: with u up to 2 the
        // written texels appear twice, and one rectangle cannot tell where.
        bool known;
        // The image is given before cutting, so it may start below zero; the second area is the
        // quad itself, which limits it.
        PixelArea image, quadArea;
    } cases[] = {
        {"unscaled", Quad(0, 0, 64, 32, 0, 0, 1, 1), false, true, {14, 6, 26, 14}, {0, 0, 64, 32}},
        {"doubled", Quad(0, 0, 128, 64, 0, 0, 1, 1), false, true, {28, 12, 52, 28}, {0, 0, 128, 64}},
        {"mirrored across", Quad(64, 0, 0, 32, 0, 0, 1, 1), false, true, {38, 6, 50, 14}, {0, 0, 64, 32}},
        {"a part under a view", Quad(0, 0, 32, 16, 0.25f, 0.25f, 0.75f, 0.75f), false, true, {-2, -2, 10, 6},
         {0, 0, 32, 16}},
        {"wrapping inside the texture", Quad(0, 0, 64, 32, 0, 0, 1, 1), true, true, {14, 6, 26, 14}, {0, 0, 64, 32}},
        {"wrapping beyond it", Quad(0, 0, 64, 32, 0, 0, 2, 1), true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelArea image;
        bool known = DrawnArea_ImageOfWritten(Bytes(c.quad), 6, sizeof(Vertex), FVF, o.m, o.viewport, 64, 32, written,
                                              c.wrap, c.wrap, &image);
        // Stops the test on a mismatch, because the image means something only when it is known.
        ASSERT_EQ(known, c.known);
        // A draw cannot change pixels outside its own quad, so the image is cut to the quad with
        // its margin as well as to the viewport. In the case of the part, the left edge of -2 ends
        // up at 0.
        if (known)
            ExpectAround(image, c.image,
                         DrawnArea_Intersect(DrawnArea_Grow(c.quadArea, 2), PixelArea{0, 0, 100, 80}));
    }
}

TEST(DrawnAreaTest, OnlyAxisAlignedQuadsHaveAnImage) {
    Ortho o;
    PixelArea image;
    // The same quad as the unscaled case, so the swapped coordinates alone cause the refusal.
    std::vector<Vertex> turned = Quad(0, 0, 64, 32, 0, 0, 1, 1);
    // A quarter turn: u runs down the target.
    for (Vertex& v : turned) std::swap(v.u, v.v);
    EXPECT_FALSE(DrawnArea_ImageOfWritten(Bytes(turned), 6, sizeof(Vertex), FVF, o.m, o.viewport, 64, 32,
                                          {16, 8, 24, 12}, false, false, &image));
    std::vector<Vertex> two = Quad(0, 0, 64, 32, 0, 0, 1, 1);
    std::vector<Vertex> more = Quad(70, 0, 90, 32, 0, 0, 1, 1);
    // Two quads carry two mappings, so the written texels would have two images in one draw.
    two.insert(two.end(), more.begin(), more.end());
    EXPECT_FALSE(DrawnArea_ImageOfWritten(Bytes(two), 12, sizeof(Vertex), FVF, o.m, o.viewport, 64, 32,
                                          {16, 8, 24, 12}, false, false, &image))
        << "two quads in one draw";
}

// A transparent black source keeps the target under the blends whose
// destination factor is one for it; multiplying by it does not.
// A rectangle of two triangles covers the pixels whose centres lie inside,
// ties to the top and the left; anything else is not known to cover.
TEST(DrawnAreaTest, ARectangleOfTwoTrianglesCoversThePixelsItsCentresHold) {
    Ortho o;
    struct Case {
        const char* name;
        uint32_t type;
        std::vector<Vertex> vertices;
        // False whenever full coverage is not proved. Equal bounds are not enough: a list that
        // draws one half twice, or a strip with its last corners swapped, spans the rectangle but
        // leaves part of it empty.
        bool rectangle;
        PixelArea covered;
    };
    // Depth, colour and texture coordinates are zero because coverage depends on the positions
    // alone.
    auto v = [](float x, float y) { return Vertex{x, y, 0, 0, 0, 0}; };
    // Pixel centres lie at whole coordinates, so an edge at 10.5 starts with pixel 11 and one at
    // 29.5 still takes pixel 29, giving a right side of 30. An edge exactly on 10 includes pixel
    // 10, while one on 30 leaves pixel 30 out. A fan closed on its first corner adds an empty
    // triangle, which does no harm; a fifth corner elsewhere adds a real one.
    const Case cases[] = {
        {"a list", DPT_TRIANGLELIST, Quad(10, 20, 30, 25, 0, 0, 1, 1), true, {10, 20, 30, 25}},
        {"a strip", DPT_TRIANGLESTRIP, {v(10, 20), v(30, 20), v(10, 25), v(30, 25)}, true, {10, 20, 30, 25}},
        {"a fan", DPT_TRIANGLEFAN, {v(10, 20), v(30, 20), v(30, 25), v(10, 25)}, true, {10, 20, 30, 25}},
        {"a fan closed on its first corner", DPT_TRIANGLEFAN, {v(10, 20), v(30, 20), v(30, 25), v(10, 25), v(10, 20)},
         true, {10, 20, 30, 25}},
        {"a fan on to a fifth corner", DPT_TRIANGLEFAN, {v(10, 20), v(30, 20), v(30, 25), v(10, 25), v(12, 20)},
         false, {}},
        {"edges between centres", DPT_TRIANGLELIST, Quad(10.5f, 19.25f, 29.5f, 24.75f, 0, 0, 1, 1), true,
         {11, 20, 30, 25}},
        {"beyond the viewport", DPT_TRIANGLELIST, Quad(-5, -5, 120, 90, 0, 0, 1, 1), true, {0, 0, 100, 80}},
        {"a strip out of order", DPT_TRIANGLESTRIP, {v(10, 20), v(30, 20), v(30, 25), v(10, 25)}, false, {}},
        {"a list twice over one half", DPT_TRIANGLELIST,
         {v(10, 20), v(30, 20), v(30, 25), v(30, 25), v(10, 20), v(30, 20)}, false, {}},
        {"a slanted quad", DPT_TRIANGLESTRIP, {v(10, 20), v(30, 21), v(10, 25), v(30, 25)}, false, {}},
        {"three corners", DPT_TRIANGLELIST, {v(10, 20), v(30, 20), v(10, 25), v(10, 20), v(30, 20), v(10, 25)},
         false, {}},
        {"a line list's count", DPT_TRIANGLESTRIP, {v(10, 20), v(30, 20), v(10, 25)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelArea covered;
        bool rectangle = DrawnArea_CoveredByRectangle(Bytes(c.vertices), static_cast<uint32_t>(c.vertices.size()),
                                                      sizeof(Vertex), c.type, o.m, o.viewport, &covered);
        EXPECT_EQ(rectangle, c.rectangle);
        // A wrong answer has been reported just above, and without a rectangle there is no area to
        // compare.
        if (!rectangle || !c.rectangle) continue;
        EXPECT_EQ(covered.left, c.covered.left);
        EXPECT_EQ(covered.top, c.covered.top);
        EXPECT_EQ(covered.right, c.covered.right);
        EXPECT_EQ(covered.bottom, c.covered.bottom);
    }
}

// A 64 x 32 texture over the viewport's pixels, whose centres lie at whole
// coordinates: a quad from 9.5 to 29.5 one texel a pixel samples texel
// centres.
TEST(DrawnAreaTest, SamplesFallOnTexelCentresWhenTexelsFollowPixelsWhole) {
    Ortho o;
    // The width and height of one texel in texture coordinates, so that 20 * U means 20 texels.
    constexpr float U = 1.0f / 64, V = 1.0f / 32;
    // The last parameter is the second texture coordinate, not a homogeneous w.
    auto v = [](float x, float y, float u, float w) { return Vertex{x, y, 0, 0, u, w}; };
    // A quarter turn: u runs down the target over 20 rows, v across 5 columns.
    std::vector<Vertex> turned = {v(9.5f, 19.5f, 0, 0),       v(14.5f, 19.5f, 0, 5 * V), v(14.5f, 39.5f, 20 * U, 5 * V),
                                  v(9.5f, 19.5f, 0, 0),       v(14.5f, 39.5f, 20 * U, 5 * V), v(9.5f, 39.5f, 20 * U, 0)};
    std::vector<Vertex> two = Quad(9.5f, 19.5f, 29.5f, 24.5f, 0, 0, 20 * U, 5 * V);
    // Starts at 40 and not at 39.5, so pixel 40 samples u = 0, the edge of a texel. One such quad
    // is enough to refuse the whole draw.
    std::vector<Vertex> off = Quad(40, 19.5f, 60, 24.5f, 0, 0, 20 * U, 5 * V);
    two.insert(two.end(), off.begin(), off.end());
    // The same picture 80 repeats further along. Near 80 a float steps by 1/131072, which is
    // 1/2048 of a texel here, coarser than the 1/4096 shift that is still accepted.
    std::vector<Vertex> far = Quad(9.5f, 19.5f, 29.5f, 24.5f, 80, 0, 80 + 20 * U, 5 * V);
    struct Case {
        const char* name;
        uint32_t type;
        std::vector<Vertex> vertices;
        bool centres;
        // Defaults to the full format, so the case without texture coordinates is the one that
        // names another.
        uint32_t fvf = FVF;
    };
    // From 9.5 at one texel a pixel, pixel 10 lies half a texel in, on the centre of texel 0. From
    // 9.25 at two texels a pixel it lies at 0.75 * 2 = 1.5, the centre of texel 1. Magnified twice
    // from 9.5, it lies at 0.25, which is no centre. The shifts of 1/4096 and 1/1024 texel enclose
    // the tolerance.
    const Case cases[] = {
        {"one to one, half a pixel in", DPT_TRIANGLELIST, Quad(9.5f, 19.5f, 29.5f, 24.5f, 0, 0, 20 * U, 5 * V), true},
        {"one to one from texel (3, 2)", DPT_TRIANGLELIST,
         Quad(9.5f, 19.5f, 29.5f, 24.5f, 3 * U, 2 * V, 23 * U, 7 * V), true},
        {"mirrored", DPT_TRIANGLELIST, Quad(9.5f, 19.5f, 29.5f, 24.5f, 20 * U, 5 * V, 0, 0), true},
        {"turned a quarter", DPT_TRIANGLELIST, turned, true},
        {"a strip", DPT_TRIANGLESTRIP,
         {v(9.5f, 19.5f, 0, 0), v(29.5f, 19.5f, 20 * U, 0), v(9.5f, 24.5f, 0, 5 * V), v(29.5f, 24.5f, 20 * U, 5 * V)},
         true},
        {"a fan closed on its first corner", DPT_TRIANGLEFAN,
         {v(9.5f, 19.5f, 0, 0), v(29.5f, 19.5f, 20 * U, 0), v(29.5f, 24.5f, 20 * U, 5 * V), v(9.5f, 24.5f, 0, 5 * V),
          v(9.5f, 19.5f, 0, 0)},
         true},
        {"two texels a pixel", DPT_TRIANGLELIST, Quad(9.25f, 19.25f, 29.25f, 24.25f, 0, 0, 40 * U, 10 * V), true},
        {"a 1/4096 texel off", DPT_TRIANGLELIST,
         Quad(9.5f, 19.5f, 29.5f, 24.5f, U / 4096, 0, 20 * U + U / 4096, 5 * V), true},
        {"on the pixel edges", DPT_TRIANGLELIST, Quad(10, 20, 30, 25, 0, 0, 20 * U, 5 * V), false},
        {"a 1/1024 texel off", DPT_TRIANGLELIST,
         Quad(9.5f, 19.5f, 29.5f, 24.5f, U / 1024, 0, 20 * U + U / 1024, 5 * V), false},
        {"magnified", DPT_TRIANGLELIST, Quad(9.5f, 19.5f, 49.5f, 29.5f, 0, 0, 20 * U, 5 * V), false},
        {"a third of a pixel along", DPT_TRIANGLELIST,
         Quad(9.5f + 1 / 3.0f, 19.5f, 29.5f + 1 / 3.0f, 24.5f, 0, 0, 20 * U, 5 * V), false},
        {"one quad of two off", DPT_TRIANGLELIST, two, false},
        {"texels too far out for the float interpolation", DPT_TRIANGLELIST, far, false},
        {"a line list", DPT_LINELIST, Quad(9.5f, 19.5f, 29.5f, 24.5f, 0, 0, 20 * U, 5 * V), false},
        {"no texture coordinates", DPT_TRIANGLELIST, Quad(9.5f, 19.5f, 29.5f, 24.5f, 0, 0, 20 * U, 5 * V), false,
         DFVF_XYZ | DFVF_DIFFUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawnArea_SamplesTexelCentres(Bytes(c.vertices), static_cast<uint32_t>(c.vertices.size()),
                                                sizeof(Vertex), c.type, c.fvf, o.m, o.viewport, 64, 32),
                  c.centres);
    }
    // Corners at other depths under a perspective w: not an affine mapping.
    Ortho perspective;
    // Makes w = 1 + z / 2, so depth now matters to the mapping.
    perspective.m[11] = 0.5f;
    std::vector<Vertex> deep = Quad(9.5f, 19.5f, 29.5f, 24.5f, 0, 0, 20 * U, 5 * V);
    // Within the first triangle w runs from 1 to 1.125, so texels no longer advance evenly from
    // pixel to pixel, and the corners alone cannot vouch for the samples between them.
    deep[1].z = deep[2].z = deep[3].z = 0.25f;
    EXPECT_FALSE(DrawnArea_SamplesTexelCentres(Bytes(deep), 6, sizeof(Vertex), DPT_TRIANGLELIST, FVF, perspective.m,
                                               perspective.viewport, 64, 32));
}

TEST(DrawnAreaTest, TransparentTexelsKeepTheTargetOnlyUnderSomeBlends) {
    // The starting state: the texel is multiplied by the vertex colour, so transparent black stays
    // black with zero alpha. The blend then gives 0 * 0 + target * (1 - 0), the target unchanged.
    SampledBlend base{true, DBLEND_SRCALPHA, DBLEND_INVSRCALPHA, DBLENDOP_ADD, DTOP_MODULATE, DTA_TEXTURE,
                      DTA_DIFFUSE, DTOP_MODULATE, DTA_TEXTURE, DTA_DIFFUSE, false};
    struct Case {
        const char* what;
        SampledBlend state;
        bool keeps;
    };
    // Takes a fresh copy of the base each time, so a case differs from the normal state by its
    // named change and nothing carries over.
    auto with = [&](auto change) {
        SampledBlend s = base;
        change(s);
        return s;
    };
    // Subtract keeps the target because its factor is 1 - 0 for a black source; multiply gives 0 *
    // target + target * 0 and blackens it. With the texture added, the vertex colour shows through
    // a black texel, and with the vertex alpha alone the source is no longer transparent.
    const Case cases[] = {
        {"normal", base, true},
        {"additive", with([](SampledBlend& s) { s.destination = DBLEND_ONE; }), true},
        {"subtract", with([](SampledBlend& s) { s.source = DBLEND_ZERO, s.destination = DBLEND_INVSRCCOLOR; }), true},
        {"multiply", with([](SampledBlend& s) { s.source = DBLEND_DESTCOLOR, s.destination = DBLEND_ZERO; }), false},
        {"blending off", with([](SampledBlend& s) { s.blending = false; }), false},
        {"fog", with([](SampledBlend& s) { s.fog = true; }), false},
        {"the texture added", with([](SampledBlend& s) { s.colourOp = DTOP_ADD; }), false},
        {"the vertex colour alone", with([](SampledBlend& s) { s.alphaOp = DTOP_SELECTARG2; }), false},
        {"max", with([](SampledBlend& s) { s.op = DBLENDOP_MAX; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawnArea_TransparentKeepsTarget(c.state), c.keeps) << c.what;
    // A factor of zero adds nothing to black, a factor of one lets the colour through, and with
    // blending off the factor is not applied at all.
    EXPECT_TRUE(DrawnArea_KeepsTransparentBlack(true, DBLEND_ZERO, DBLENDOP_ADD));
    EXPECT_FALSE(DrawnArea_KeepsTransparentBlack(true, DBLEND_ONE, DBLENDOP_ADD));
    EXPECT_FALSE(DrawnArea_KeepsTransparentBlack(false, DBLEND_ZERO, DBLENDOP_ADD));
}

}  // namespace

namespace {

// Marked tiles come back as disjoint rectangles cut to the texture: runs
// along the rows joined down the columns, or the rectangle around them all
// past the most asked for.
TEST(DrawnAreaTest, MarkedTilesComeBackAsDisjointRectangles) {
    DrawnTiles tiles;
    // Tiles are 32 pixels square, so this size takes 4 columns and 3 rows, the last of each only
    // partly inside the texture.
    tiles.Reset(100, 70);
    // Without marks there is no area at all, not an empty rectangle.
    EXPECT_TRUE(tiles.Areas(8).empty());
    tiles.Mark({5, 5, 40, 40});    // tiles (0, 0) to (1, 1)
    tiles.Mark({90, 65, 200, 90});  // tile (3, 2), cut at the texture's edge
    std::vector<PixelArea> areas = tiles.Areas(8);
    // Stops here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].left, 0);
    EXPECT_EQ(areas[0].top, 0);
    EXPECT_EQ(areas[0].right, 64);
    EXPECT_EQ(areas[0].bottom, 64) << "two rows of the same run joined";
    // x from 90 to the cut edge at 100 touches columns 2 and 3, so the run starts at 2 * 32 = 64,
    // and y = 65 falls in row 2, which also starts at 64. The far sides end at 100 and 70, not at
    // the tiles' 128 and 96.
    EXPECT_EQ(areas[1].left, 64);
    EXPECT_EQ(areas[1].top, 64);
    EXPECT_EQ(areas[1].right, 100);
    EXPECT_EQ(areas[1].bottom, 70);
    // Two rectangles are more than the one allowed, so the marks are answered with a single one.
    // It keeps the marked edge at 5 and is not widened to the tile's edge at 0, while the right
    // side is 200 cut to 100.
    std::vector<PixelArea> one = tiles.Areas(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].left, 5);
    EXPECT_EQ(one[0].right, 100);
    EXPECT_EQ(one[0].bottom, 70) << "the bounds of what was marked";
    // A reset to the same size must drop the marks too.
    tiles.Reset(100, 70);
    EXPECT_FALSE(tiles.Any());
}

}  // namespace
