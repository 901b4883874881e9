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

// The program runs its first room on the game's container for a few frames
// and ends without an error report.
TEST(GameStart, FirstRoomRunsWithoutErrors) {
    std::string log_file = TempPath("debug.log");
    std::string errors_file = TempPath("output.log");
    EXPECT_EQ(RunProgram({HOLLIN_PROGRAM, "-output", errors_file, "-debugoutput", log_file}, {"HOLLIN_FRAME_LIMIT=5"}), 0);
    std::vector<uint8_t> log = ReadBytes(log_file), errors = ReadBytes(errors_file);
    std::string text(log.begin(), log.end()), error_text(errors.begin(), errors.end());
    std::remove(log_file.c_str());
    std::remove(errors_file.c_str());
    EXPECT_NE(text.find("Entering main loop."), std::string::npos) << text;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(error_text.find("ERROR"), std::string::npos) << error_text;
}

}  // namespace
