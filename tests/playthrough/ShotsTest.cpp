// The screenshots' comparison on the stored references: what a player would
// call a broken picture (a black frame, the wrong room, a sprite or the hud
// missing, the view moved) fails, and what a driver's rounding can do to a
// picture passes. Then the checkpoint's shot word, the picture files, and a
// short run whose reference was altered.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/Shots.h"

namespace {

// The route's new game's references.
const std::string SHOTS = PLAYTHROUGH_SOURCE "/route/shots/";

// A reference that can't be read is recorded as a non-fatal failure and comes back empty, so a
// caller has to check Empty() before it touches pixels.
Picture Reference(const std::string& name) {
    Picture picture;
    std::string error = ReadPicture(SHOTS + name + ".png", &picture);
    EXPECT_EQ(error, "");
    return picture;
}

// Paints a rectangle with what `paint` makes of each pixel's bytes.
void Paint(Picture& p, int x0, int y0, int w, int h, const std::function<void(uint8_t*)>& paint) {
    // The rectangle is clipped to the picture, so one that hangs over an edge paints only the part
    // inside.
    for (int y = std::max(0, y0); y < std::min(p.height, y0 + h); y++)
        for (int x = std::max(0, x0); x < std::min(p.width, x0 + w); x++) paint(p.At(x, y));
}

// Flipping the top bit moves a channel by exactly 128 whatever its value (200 becomes 72, 10
// becomes 138), far past the tolerance. A second call on the same pixel restores it.
void Invert(uint8_t* px) {
    for (int c = 0; c < 3; c++) px[c] ^= 0x80;
}

// `shot` names the stored reference, `alter` changes a copy of it in place, and `what` serves only
// the failure message.
struct Alteration {
    const char* what;
    const char* shot;
    std::function<void(Picture&)> alter;
};

// Each alteration applied to its reference, compared with the reference:
// the shot must fail, or must pass.
void ExpectShots(const Alteration* begin, const Alteration* end, bool fail) {
    for (const Alteration* a = begin; a != end; a++) {
        Picture reference = Reference(a->shot);
        // An empty reference would make CompareShot fail and so satisfy every "must fail" case
        // without testing it. The assertion leaves this function, so the alterations after it are
        // not tried.
        ASSERT_FALSE(reference.Empty()) << a->shot;
        Picture taken = reference;
        a->alter(taken);
        ShotComparison comparison = CompareShot(taken, reference);
        EXPECT_EQ(comparison.Fails(), fail) << a->what << " in " << a->shot << ": " << comparison.share * 100
                                            << "% of the pixels differ";
    }
}

TEST(ShotComparison, APictureAPlayerWouldCallBrokenFails) {
    // A 16 x 16 sprite is 256 of 786432 pixels, 0.033%, just over the 0.02% allowed. The sprites
    // at (0, 752) and (1008, 0) fill the bottom left and top right corners exactly. The last entry
    // halves width and buffer together, so it fails by size before any pixel is compared.
    const Alteration broken[] = {
        {"a black frame", "tutorial", [](Picture& p) { Paint(p, 0, 0, p.width, p.height, [](uint8_t* px) {
             px[0] = px[1] = px[2] = 0;
         }); }},
        {"a black frame", "torch", [](Picture& p) { Paint(p, 0, 0, p.width, p.height, [](uint8_t* px) {
             px[0] = px[1] = px[2] = 0;
         }); }},
        {"the wrong room", "fountain", [](Picture& p) { p = Reference("torch"); }},
        {"the wrong room", "tutorial", [](Picture& p) { p = Reference("fountain"); }},
        {"the title instead of the intro", "intro", [](Picture& p) { p = Reference("title"); }},
        // The smallest thing a shot must see: a 16 x 16 sprite gone (or
        // come), wherever it stands.
        {"a small sprite missing", "tutorial", [](Picture& p) { Paint(p, 500, 600, 16, 16, Invert); }},
        {"a small sprite missing", "torch", [](Picture& p) { Paint(p, 0, 752, 16, 16, Invert); }},
        {"a small sprite missing", "title", [](Picture& p) { Paint(p, 1008, 0, 16, 16, Invert); }},
        {"the hud missing", "torch", [](Picture& p) { Paint(p, 0, 0, p.width, 128, [](uint8_t* px) {
             px[0] = px[1] = px[2] = 0;
         }); }},
        {"the hud missing", "fountain", [](Picture& p) { Paint(p, 0, 0, p.width, 128, [](uint8_t* px) {
             px[0] = px[1] = px[2] = 0;
         }); }},
        {"the view moved by eight pixels", "torch", [](Picture& p) {
             Picture moved = p;
             // Each pixel takes the one eight to its right. Near the right edge the source column
             // is clamped, so at width 1024 the columns from 1015 on all repeat column 1023.
             for (int y = 0; y < p.height; y++)
                 for (int x = 0; x < p.width; x++)
                     std::copy_n(p.At(std::min(p.width - 1, x + 8), y), 4, moved.At(x, y));
             p = moved;
         }},
        {"half the size", "title", [](Picture& p) { p.width /= 2; p.rgba.resize(p.rgba.size() / 2); }},
    };
    ExpectShots(std::begin(broken), std::end(broken), true);
}

TEST(ShotComparison, WhatADriverCanRoundPasses) {
    // A fixed seed gives the same noise in each run. The lambdas below share this one generator,
    // so the order of the table decides which numbers each entry gets.
    std::mt19937 random(63);
    auto noise = [&](Picture& p) {
        // Both ends are included, so offsets of exactly 24 occur; they pass because a channel must
        // differ by more than the tolerance.
        std::uniform_int_distribution<int> off(-SHOT_CHANNEL_TOLERANCE, SHOT_CHANNEL_TOLERANCE);
        Paint(p, 0, 0, p.width, p.height, [&](uint8_t* px) {
            // Without the clamp 250 + 24 would wrap to 18 and count as a large difference.
            // Clamping can only bring a value nearer to the reference.
            for (int c = 0; c < 3; c++) px[c] = static_cast<uint8_t>(std::clamp(px[c] + off(random), 0, 255));
        });
    };
    const Alteration rounded[] = {
        {"nothing", "title", [](Picture&) {}},
        {"every channel off by up to the tolerance", "torch", noise},
        {"every channel off by up to the tolerance", "fountain", noise},
        {"a scatter of edge pixels wholly different", "tutorial", [&](Picture& p) {
             // The ranges are inclusive, hence the - 1. At most 100 pixels end up changed, as one
             // drawn twice is flipped back: 0.013% of the frame, under the 0.02% allowed.
             std::uniform_int_distribution<int> x(0, p.width - 1), y(0, p.height - 1);
             for (int i = 0; i < 100; i++) Invert(p.At(x(random), y(random)));
         }},
        {"alpha anything", "intro", [&](Picture& p) {
             for (size_t at = 3; at < p.rgba.size(); at += 4) p.rgba[at] = static_cast<uint8_t>(random());
         }},
    };
    ExpectShots(std::begin(rounded), std::end(rounded), false);
}

TEST(ShotComparison, TheDifferencePictureMarksTheDifferingPixelsOnTheDimmedReference) {
    // The first pixel's blue goes from 40 to 64, exactly the tolerance, and counts as equal; the
    // second's green goes from 8 to 33, one beyond it, and counts as different. That makes one
    // pixel of two.
    Picture reference{2, 1, {200, 100, 40, 255, 8, 8, 8, 0}};
    Picture taken{2, 1, {200, 100, 40 + SHOT_CHANNEL_TOLERANCE, 7, 8, 8 + SHOT_CHANNEL_TOLERANCE + 1, 8, 255}};
    ShotComparison comparison = CompareShot(taken, reference);
    EXPECT_EQ(comparison.differing, 1);
    EXPECT_DOUBLE_EQ(comparison.share, 0.5);
    EXPECT_TRUE(comparison.Fails());
    // The equal pixel is the reference divided by four; the other is full red. Both are opaque,
    // although the second has alpha 0 in the reference.
    EXPECT_EQ(comparison.difference.rgba, (std::vector<uint8_t>{50, 25, 10, 255, 255, 0, 0, 255}));

    Picture empty;
    EXPECT_TRUE(CompareShot(empty, empty).Fails()) << "no frame is never a match";
}

class PictureFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory, which TearDown deletes whole.
        dir_ = testing::TempDir() + "pictures-" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void WriteBytes(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the test reads it.
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }
    std::string dir_;
};

TEST_F(PictureFiles, APictureWrittenReadsBackTheSame) {
    Picture picture{3, 2, {}};
    // Red and blue differ in every pixel (0, 40 ... 200 against 7), so a channel swap missing on
    // one side would show. The rows differ too, so a flipped picture would not pass.
    for (int i = 0; i < 3 * 2; i++) picture.rgba.insert(picture.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, 255});
    ASSERT_EQ(WritePicture(dir_ + "deep/er/picture.png", picture), "");
    Picture back;
    ASSERT_EQ(ReadPicture(dir_ + "deep/er/picture.png", &back), "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, picture.rgba);
    EXPECT_NE(WritePicture(dir_ + "none.png", Picture{}), "");
}

TEST_F(PictureFiles, AMissingOrBrokenReferenceIsARefusalWithItsReason) {
    Picture real = Reference("title");
    std::string bytes;
    {
        // Written afresh, so the damaged files below derive from bytes this same writer made.
        ASSERT_EQ(WritePicture(dir_ + "real.png", real), "");
        std::ifstream in(dir_ + "real.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    WriteBytes("text.png", "not a picture at all");
    WriteBytes("empty.png", "");
    WriteBytes("cut.png", bytes.substr(0, bytes.size() / 2));
    std::string flipped = bytes;
    // Damage starts at byte 100, behind the PNG signature and header chunk (33 bytes), so the file
    // still begins as a valid PNG and the fault lies further in.
    for (size_t at = 100; at < 200 && at < flipped.size(); at++) flipped[at] = static_cast<char>(~flipped[at]);
    WriteBytes("flipped.png", flipped);
    for (const char* name : {"absent.png", "text.png", "empty.png", "cut.png", "flipped.png"}) {
        // Starts as a filled 1 x 1 picture, so the Empty() check below proves that ReadPicture
        // cleared it rather than left it alone.
        Picture picture{1, 1, {1, 2, 3, 4}};
        std::string error = ReadPicture(dir_ + name, &picture);
        EXPECT_NE(error, "") << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_TRUE(picture.Empty()) << name;
    }
}

TEST(ShotNames, OnlyPlainFileNamesAreShots) {
    for (const char* good : {"title", "room_save1", "fight-2", "A9"}) EXPECT_TRUE(ShotNameIsSafe(good)) << good;
    for (const char* bad : {"", "../title", "shots/title", "/tmp/x", "title.png", "a b", "~x", "..", "x\\y"})
        EXPECT_FALSE(ShotNameIsSafe(bad)) << bad;
}

// Adds nothing to the fixture; it gives the checkpoint tests a suite name of their own with the
// same temporary directory and WriteBytes.
class CheckpointFiles : public PictureFiles {};

TEST_F(CheckpointFiles, TheShotWordIsReadApartFromTheSavedValues) {
    // The second line puts the shot between two saved values, so the count of 2 shows that it is
    // taken out wherever it stands and that reading continues after it.
    WriteBytes("good.points", "10 menu - shot=title\n20 rm_tutorial 1.00 2.00 hud.hp=100 shot=tutorial hud.slots_0=x\n");
    std::vector<Checkpoint> read = ReadCheckpoints(dir_ + "good.points");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].shot, "title");
    EXPECT_TRUE(read[0].values.empty());
    EXPECT_EQ(read[1].shot, "tutorial");
    EXPECT_EQ(read[1].values.size(), 2u);

    // In turn: a name with path characters, an empty name, two shots on one line, and one name
    // used by two checkpoints.
    for (const char* line : {"10 menu - shot=../../escape", "10 menu - shot=", "10 menu - shot=a shot=b",
                             "10 menu - shot=a\n20 menu - shot=a"}) {
        SCOPED_TRACE(line);
        WriteBytes("bad.points", line);
        // Passes only when the call reports exactly one non-fatal failure holding this text, so a
        // bad line must be reported once.
        EXPECT_NONFATAL_FAILURE(ReadCheckpoints(dir_ + "bad.points"), "not a checkpoint");
    }
}

// A short run (the splash's first seconds) against a reference that was
// altered: the failure names the checkpoint and the share, the run goes on,
// and the frame taken and the difference are left for a look.
class AlteredShot : public Playthrough {
protected:
    // The base fixture finishes first, then the files go. The two pictures lie in the working
    // directory, not under dir_, so they are removed by name.
    void TearDown() override {
        Playthrough::TearDown();
        std::filesystem::remove_all(dir_);
        std::filesystem::remove("shots-failed/altered_splash.png");
        std::filesystem::remove("shots-failed/altered_splash-difference.png");
    }
    std::string dir_ = testing::TempDir() + "altered-" + std::to_string(::getpid()) + "/";
};

TEST_F(AlteredShot, NamesTheCheckpointAndTheShareAndLeavesThePicturesForALook) {
    Picture splash = Reference("splash");
    ASSERT_FALSE(splash.Empty());
    // 64 x 64 pixels are 4096 of 786432, 0.521%: the figures the expected message below contains.
    Paint(splash, 100, 100, 64, 64, Invert);
    // This call also creates dir_ itself, which the plain streams below need, as an ofstream makes
    // no directories.
    ASSERT_EQ(WritePicture(dir_ + "shots/altered_splash.png", splash), "");
    std::ifstream whole(PLAYTHROUGH_DIR "/01_title_to_save1.rec", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), size_t{IO_RECORD_SIZE} * 120);
    // Keeps the first 120 whole records, which is why the length is checked first.
    std::ofstream(dir_ + "splash.rec", std::ios::binary) << bytes.substr(0, IO_RECORD_SIZE * 120);
    std::ifstream points(PLAYTHROUGH_SOURCE "/route/01_title_to_save1.points");
    int splash_step = 0;
    for (std::string line; std::getline(points, line);)
        if (line.find("shot=splash") != std::string::npos) splash_step = std::stoi(line);
    // 0 means that no line names the splash shot.
    ASSERT_GT(splash_step, 0);
    // The second checkpoint comes five steps later, so this bound keeps it within the 120 records.
    ASSERT_LT(splash_step, 110);
    std::ofstream(dir_ + "splash.points") << splash_step << " zibbo - shot=altered_splash\n"
                                          << splash_step + 5 << " zibbo -\n";

    std::string differs;
    // The differing shot is reported as a test failure, while Play's return value is kept to be
    // checked apart: it must be empty, as the run itself got to its end.
    EXPECT_NONFATAL_FAILURE(differs = Play(dir_ + "splash.rec", dir_ + "splash.points"),
                            "checkpoint 1 (step " + std::to_string(splash_step) +
                                "): shot altered_splash: 0.521% of the pixels differ (4096;");
    EXPECT_EQ(differs, "") << "the run goes on past a shot that differs";
    Picture taken, difference;
    EXPECT_EQ(ReadPicture("shots-failed/altered_splash.png", &taken), "");
    EXPECT_EQ(ReadPicture("shots-failed/altered_splash-difference.png", &difference), "");
    // Compared with the unaltered reference, so the saved frame must be what the game drew and not
    // a copy of the altered picture.
    EXPECT_FALSE(CompareShot(taken, Reference("splash")).Fails()) << "the frame taken is the real one";
    EXPECT_EQ(difference.width, splash.width);
}

}  // namespace
