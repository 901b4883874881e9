// The gallery sheet of the game's sprites, written by the builder tool, and
// the program starting on the game's container.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Frames.h"
#include "tools/builder/Builder_Gallery.h"
#include "tools/builder/Builder_Image.h"

namespace {

std::string TempPath(const std::string& name) {
    return "/tmp/hollin-content-" + std::to_string(getpid()) + "-" + name;
}

using hollin_test::RunProgram;

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The sheet that hollin-build --gallery writes holds a cell for every sprite
// of the tree, and every cell shows something of its sprite's first frame.
TEST(Gallery, ShowsEverySpriteOfTheGame) {
    std::string sheet_file = TempPath("gallery.png");
    ASSERT_EQ(RunProgram({HOLLIN_BUILD, CONTENT_TREE, "--gallery", sheet_file}), 0);
    std::vector<uint8_t> png = ReadBytes(sheet_file);
    std::remove(sheet_file.c_str());
    Image sheet;
    std::string error;
    ASSERT_TRUE(Image_DecodePng(png.data(), png.size(), &sheet, &error)) << error;

    Content content;
    BuildDiagnostics diag;
    ASSERT_TRUE(Content_LoadTree(CONTENT_TREE, &content, diag)) << diag.Text();
    Image expected;
    std::vector<GalleryCell> cells;
    ASSERT_TRUE(Gallery_Render(content, &expected, &cells, diag)) << diag.Text();
    EXPECT_EQ(sheet.width, expected.width);
    EXPECT_EQ(sheet.height, expected.height);
    EXPECT_EQ(sheet.rgba, expected.rgba);

    size_t sprites = 0;
    for (const SpriteDef& s : content.sprites) sprites += !s.name.empty();
    ASSERT_EQ(cells.size(), sprites);
    EXPECT_GT(sprites, 600u);
    for (const GalleryCell& cell : cells) {
        SCOPED_TRACE(cell.sprite);
        ASSERT_LE(cell.x + cell.w, sheet.width);
        ASSERT_LE(cell.y + cell.h, sheet.height);
        bool drawn = false, labelled = false;
        for (int32_t y = cell.frameY; y < cell.frameY + cell.frameH && !drawn; y++) {
            for (int32_t x = cell.frameX; x < cell.frameX + cell.frameW && !drawn; x++) {
                const uint8_t* p = sheet.At(x, y);
                drawn = p[0] != GALLERY_BACK[0] || p[1] != GALLERY_BACK[1] || p[2] != GALLERY_BACK[2];
            }
        }
        for (int32_t y = cell.y + GALLERY_CELL; y < cell.y + cell.h && !labelled; y++) {
            for (int32_t x = cell.x; x < cell.x + cell.w && !labelled; x++) labelled = sheet.At(x, y)[0] > 100;
        }
        EXPECT_TRUE(drawn) << "the frame shows nothing";
        EXPECT_TRUE(labelled) << "the cell has no label";
    }
}

TEST(Gallery, RefusesATreeWithMistakes) {
    std::string tree = TempPath("tree");
    ASSERT_EQ(system(("mkdir -p " + tree + "/sprites").c_str()), 0);
    std::ofstream(tree + "/game.txt") << "name \"Broken\"\n";
    std::ofstream(tree + "/sprites/spr_bad.txt") << "size 8 8\nframe\n  rect 0 0 8 nine #ffffff\n";
    std::string sheet_file = TempPath("broken.png");
    EXPECT_EQ(RunProgram({HOLLIN_BUILD, tree, "--gallery", sheet_file}), 1);
    EXPECT_TRUE(ReadBytes(sheet_file).empty());
    ASSERT_EQ(system(("rm -rf " + tree).c_str()), 0);
}

// hollin-build --frames writes one sheet a sprite named: its frames at full
// size and, under each, what it collides by (the precise mask inside the box,
// or the whole box); a name the tree lacks fails and writes nothing for it.
TEST(Frames, ShowEveryFrameAndItsCollisionArea) {
    std::string tree = TempPath("frames-tree"), out = TempPath("frames");
    ASSERT_EQ(system(("mkdir -p " + tree + "/sprites " + out).c_str()), 0);
    std::ofstream(tree + "/game.txt") << "name \"Frames\"\n";
    // Two frames, 8 x 6, origin 2 3; precise, a mask per frame, in the box x 0 to 5.
    std::ofstream(tree + "/sprites/spr_masked.txt")
        << "size 8 6\norigin 2 3\nbbox manual 0 0 5 5\nprecise\nmasks separate\n"
           "frame\n  rect 1 1 2 2 #ff0000\nframe\n  rect 6 1 2 2 #00ff00\n";
    std::ofstream(tree + "/sprites/spr_boxed.txt") << "size 8 6\nbbox manual 2 1 4 3\nframe\n  pixel 0 0 #ffffff\n";
    EXPECT_EQ(RunProgram({HOLLIN_BUILD, tree, "--frames", "spr_masked", "spr_none", "spr_boxed", out}), 1);
    EXPECT_TRUE(ReadBytes(out + "/spr_none.png").empty());
    auto sheet_of = [&](const std::string& name) {
        std::vector<uint8_t> png = ReadBytes(out + "/" + name + ".png");
        Image sheet;
        std::string error;
        EXPECT_TRUE(Image_DecodePng(png.data(), png.size(), &sheet, &error)) << name << ": " << error;
        return sheet;
    };
    const int32_t m = FRAMES_MARGIN, cell_w = 8 + 2 * m, cell_h = 6 + 2 * m;
    auto is = [](const Image& sheet, int32_t x, int32_t y, Colour c) {
        const uint8_t* p = sheet.At(x, y);
        return p[0] == c.r && p[1] == c.g && p[2] == c.b;
    };
    Image masked = sheet_of("spr_masked");
    ASSERT_EQ(masked.width, 2 * cell_w);
    ASSERT_EQ(masked.height, 2 * cell_h);
    // The frames as drawn; the areas below them: frame 0's square, frame 1's
    // square outside the box, so no area.
    EXPECT_TRUE(is(masked, m + 1, m + 1, Colour{255, 0, 0, 255}));
    EXPECT_TRUE(is(masked, cell_w + m + 6, m + 1, Colour{0, 255, 0, 255}));
    EXPECT_TRUE(is(masked, m + 1, cell_h + m + 1, FRAMES_AREA));
    EXPECT_FALSE(is(masked, m + 4, cell_h + m + 4, FRAMES_AREA));
    EXPECT_FALSE(is(masked, cell_w + m + 6, cell_h + m + 1, FRAMES_AREA));
    // The origin's ticks above and left of each frame.
    EXPECT_TRUE(is(masked, m + 2, m - 2, FRAMES_TICK));
    EXPECT_TRUE(is(masked, cell_w + m - 2, m + 3, FRAMES_TICK));
    Image boxed = sheet_of("spr_boxed");
    ASSERT_EQ(boxed.width, cell_w);
    for (int32_t y = 0; y < 6; y++) {
        for (int32_t x = 0; x < 8; x++) {
            bool in_box = x >= 2 && x <= 4 && y >= 1 && y <= 3;
            EXPECT_EQ(is(boxed, m + x, cell_h + m + y, FRAMES_AREA), in_box) << x << "," << y;
        }
    }
    ASSERT_EQ(system(("rm -rf " + tree + " " + out).c_str()), 0);
}

// The program runs its first room on the game's container for a few frames
// and ends without an error report.
TEST(GameStart, FirstRoomRunsWithoutErrors) {
    std::string log_file = TempPath("debug.log");
    std::string errors_file = TempPath("output.log");
    EXPECT_EQ(RunProgram({HOLLIN_PROGRAM, "-output", errors_file, "-debugoutput", log_file}, {"HOLLIN_FRAME_LIMIT=5", hollin_test::HEADLESS_VIDEO}), 0);
    std::vector<uint8_t> log = ReadBytes(log_file), errors = ReadBytes(errors_file);
    std::string text(log.begin(), log.end()), error_text(errors.begin(), errors.end());
    std::remove(log_file.c_str());
    std::remove(errors_file.c_str());
    EXPECT_NE(text.find("Entering main loop."), std::string::npos) << text;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(error_text.find("ERROR"), std::string::npos) << error_text;
}

}  // namespace
