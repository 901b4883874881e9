// PNG files written by the runner, read back by ImageMagick; names that
// would leave the save area are refused.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Files/IO/LoadSave.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Linux/SystemM.h"
#include "tests/textures/TexturesSupport.h"

namespace {

// Each test writes through Image_SavePNG and then looks at the disk by full path under the member
// areas, so a wrong return value and a misplaced file both show.
class SavePNGTest : public testing::Test {
protected:
    bool Exists(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
    ScratchAreas areas;
};

TEST_F(SavePNGTest, SavedFilesAreRGBAPicturesThatAnotherReaderAccepts) {
    // Two rows of three pixels, 24 bytes. The blue pixel with alpha 0 must come back blue, so
    // colour may not be dropped or multiplied by alpha.
    const std::vector<uint8_t> pixels = {255, 0,  0,  255, 0,   255, 0,   128, 0,  0,  255, 0,
                                         10,  20, 30, 40,  200, 100, 50,  255, 1,  2,  3,   4};
    ASSERT_TRUE(Image_SavePNG("shots/first.png", pixels.data(), 3, 2));
    std::string file = areas.save + "shots/first.png";
    std::string described;
    ASSERT_EQ(RunProgram({"identify", "-format", "%w %h %m", file}, &described), 0);
    EXPECT_EQ(described, "3 2 PNG");
    EXPECT_EQ(MagickPixels(file), pixels);
    std::vector<uint8_t> bytes = ReadFileBytes(file);
    // The 8-byte signature and the 25-byte IHDR chunk fill the first 33 bytes; width starts at 16
    // and height at 20, which puts the bit depth at 24.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    EXPECT_EQ(bytes[28], 0) << "not interlaced";
}

TEST_F(SavePNGTest, NamesStayInsideTheSaveArea) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    // Backslashes count as separators, as the mapping checked last shows, so "..\\escape.png"
    // climbs out just like "../escape.png".
    for (const char* name : {"", "../escape.png", "a/../../escape.png", "/tmp/absolute.png", "..\\escape.png",
                             "C:\\windows.png"})
        EXPECT_FALSE(Image_SavePNG(name, pixel, 1, 1)) << name;
    // A false result alone would not prove that nothing was written.
    EXPECT_FALSE(Exists(areas.root + "escape.png"));
    EXPECT_FALSE(Image_SavePNG(nullptr, pixel, 1, 1));
    EXPECT_FALSE(Image_SavePNG("empty.png", pixel, 0, 1));
    EXPECT_FALSE(Image_SavePNG("empty.png", nullptr, 1, 1));
    EXPECT_TRUE(Image_SavePNG("..dots.png", pixel, 1, 1)) << "a name merely starting with dots is fine";
    EXPECT_TRUE(Exists(areas.save + "..dots.png"));
    EXPECT_EQ(LoadSave_MapToSave("sub\\file.png"), areas.save + "sub/file.png");
}

}  // namespace
