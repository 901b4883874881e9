// The sprite, background, sound and font built-ins of the resource family,
// on the null display with sprites made while the game runs.
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Resource.h"
#include "Files/IO/LoadSave.h"
#include "Files/Option/Options_Main.h"
#include "tests/misc/BuiltinCall.h"
#include "tests/sprites/SpritesSupport.h"

namespace {

// In these pixel words alpha is the top byte, then red, green and blue, so RED (0xFFFF0000) comes
// back from a saved PNG as the bytes 255, 0, 0, 255.
constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;

// Each test starts with the resource built-ins registered afresh and no pending error, because the
// function table, the last error and Options are global and outlive a single test.
class ResourceMedia : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        // Freeing comes before InitResourceFunctions so that registration does not add to entries
        // left by an earlier test.
        BuiltinFunction_Free();
        InitResourceFunctions();
        Error_Reset();
    }
    void TearDown() override {
        // The sound test switches this on; resetting it here rather than in that test also covers
        // an early exit from its body.
        Options.newAudio = false;
        BuiltinFunction_Free();
        Error_Reset();
        SpriteWorld::TearDown();
    }
    // The width, height and RGBA bytes of a PNG file, as ImageMagick reads it.
    static std::string SizeOf(const std::string& file) {
        std::string size;
        // The format has no newline, so the result compares directly with text such as "48 16".
        // EXPECT is used because gtest's ASSERT macros cannot return from a function with a
        // non-void result.
        EXPECT_EQ(RunProgram({"identify", "-format", "%w %h", file}, &size), 0);
        return size;
    }
    // One solid frame of 256 words, which fits only sprites made as 16 by 16.
    static std::vector<uint32_t> Filled(uint32_t word) { return std::vector<uint32_t>(16 * 16, word); }
};

TEST_F(ResourceMedia, SaveStripWritesTheFramesSideBySide) {
    CSprite* sprite = MakeSprite(16, 16, {Filled(RED), Filled(GREEN), Filled(BLUE)});
    CallBuiltin("sprite_save_strip", {Real(sprite->index), Text("strips/three.png")});
    std::string file = area + "strips/three.png";
    // Three frames of 16 pixels give a width of 48, while the height stays that of one frame.
    EXPECT_EQ(SizeOf(file), "48 16");
    std::vector<uint8_t> rgba = MagickPixels(file);
    // This must be an ASSERT: the lambda below indexes the buffer without a bounds check, so a
    // short read has to stop the test here.
    ASSERT_EQ(rgba.size(), 48u * 16 * 4);
    // Pixels are stored row by row, four bytes each. For example, (16, 0) starts at byte 64, the
    // first pixel of the second frame.
    auto pixel = [&](int x, int y) { return std::vector<uint8_t>(&rgba[(y * 48 + x) * 4], &rgba[(y * 48 + x) * 4 + 4]); };
    // The samples sit on frame edges: both corners of the first frame, the first column of the
    // second and the last pixel of the third. A wrong frame order or a shift by one column would
    // change at least one of them.
    EXPECT_EQ(pixel(0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(15, 15), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(16, 0), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(47, 15), (std::vector<uint8_t>{0, 0, 255, 255}));

    CallBuiltin("sprite_save", {Real(sprite->index), Real(1), Text("one.png")});
    EXPECT_EQ(SizeOf(area + "one.png"), "16 16");
    // Byte 1 is the green channel of the first pixel. It would be 0 for the red or blue frame, so
    // 255 shows that frame numbers count from 0 and that 1 picks the second frame.
    EXPECT_EQ(MagickPixels(area + "one.png")[1], 255);  // green
}

TEST_F(ResourceMedia, SavedNamesStayInTheSaveArea) {
    CSprite* sprite = MakeSprite(16, 16, {Filled(RED)});
    std::string outside = areas->root + "/outside.png";
    // Three ways out of the save area: an absolute path, a direct climb, and a climb behind a
    // subfolder, where a/../../escaped.png reduces to ../escaped.png. Both relative names
    // therefore share one check below.
    for (const std::string& name : {outside, std::string("../escaped.png"), std::string("a/../../escaped.png")}) {
        CallBuiltin("sprite_save", {Real(sprite->index), Real(0), Text(name.c_str())});
        CallBuiltin("sprite_save_strip", {Real(sprite->index), Text(name.c_str())});
    }
    EXPECT_FALSE(LoadSave_CanRead(outside.c_str()));
    EXPECT_FALSE(LoadSave_CanRead((areas->root + "/escaped.png").c_str()));
}

TEST_F(ResourceMedia, SaveFailuresAreReported) {
    CallBuiltin("sprite_save", {Real(99), Real(0), Text("x.png")});
    // A substring search is enough here, so the test does not depend on other text around the
    // message.
    EXPECT_NE(LastError().find("Trying to save non-existing sprite bitmap."), std::string::npos);
    CSprite* sprite = MakeSprite(16, 16, {Filled(RED)});
    CallBuiltin("sprite_save", {Real(sprite->index), Real(0), Text("")});
    EXPECT_NE(LastError().find("Trying to save sprite bitmap to empty image file name."), std::string::npos);

    // A missing bitmap is reported on standard output and not looked for in the last error, so the
    // output has to be captured around both calls.
    testing::internal::CaptureStdout();
    CallBuiltin("sprite_save", {Real(sprite->index), Real(1), Text("x.png")});  // no frame 1
    CallBuiltin("sprite_save", {Real(Sprite_AddEmpty()), Real(0), Text("x.png")});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("sprite_save() failed - no bitmap data available\n"), std::string::npos);
    // Every failing call above that names a file uses x.png, so this one check covers them all.
    EXPECT_FALSE(LoadSave_SaveFileExists("x.png"));
}

TEST_F(ResourceMedia, SpriteQueriesOfMissingSprites) {
    CSprite* sprite = MakeSprite(16, 16, {Filled(RED), Filled(GREEN)});
    int32_t index = sprite->index;
    EXPECT_EQ(CallReal("sprite_get_width", {Real(index)}), 16);
    EXPECT_EQ(CallReal("sprite_get_number", {Real(index)}), 2);
    EXPECT_EQ(CallText("sprite_get_name", {Real(index)}), "__newsprite" + std::to_string(index));
    EXPECT_EQ(CallReal("sprite_delete", {Real(index)}), 1);
    // A negative index and the index of a deleted sprite must give the same answers: a deleted
    // slot counts as missing.
    for (double bad : {-1.0, double(index)}) {
        EXPECT_EQ(CallReal("sprite_get_width", {Real(bad)}), -1);
        EXPECT_EQ(CallReal("sprite_exists", {Real(bad)}), 0);
        EXPECT_EQ(CallText("sprite_name", {Real(bad)}), "<undefined>");
    }
    EXPECT_EQ(CallReal("sprite_delete", {Real(index)}), 0);
    EXPECT_NE(LastError().find("Trying to delete non-existing sprite."), std::string::npos);
    EXPECT_EQ(CallReal("sprite_duplicate", {Real(index)}), 0);
    EXPECT_NE(LastError().find("Trying to duplicate non-existing sprite."), std::string::npos);
    // The -1 relies on there being no sprite 0 at this point.
    EXPECT_EQ(CallReal("sprite_get_width", {}), -1);  // a missing argument reads as 0
}

TEST_F(ResourceMedia, SpriteChangesAndCopies) {
    CSprite* sprite = MakeSprite(16, 16, {Filled(RED)});
    int32_t index = sprite->index;
    SpriteBox before = sprite->box;
    CallBuiltin("sprite_set_bbox", {Real(index), Real(1), Real(2), Real(3), Real(4)});  // mode 0: ignored
    EXPECT_EQ(sprite->box.right, before.right);
    // Mode 3 is refused and the mode stays 0. Mode 2 is accepted, and only then does the same
    // sprite_set_bbox call take effect, with its last argument, 4, read back as the bottom.
    CallBuiltin("sprite_set_bbox_mode", {Real(index), Real(3)});
    EXPECT_EQ(CallReal("sprite_get_bbox_mode", {Real(index)}), 0);
    CallBuiltin("sprite_set_bbox_mode", {Real(index), Real(2)});
    CallBuiltin("sprite_set_bbox", {Real(index), Real(1), Real(2), Real(3), Real(4)});
    EXPECT_EQ(CallReal("sprite_get_bbox_bottom", {Real(index)}), 4);

    RuntimeWorld world(0);
    CObjectInstance* shows = world.AddInstance(-1);
    CObjectInstance* other = world.AddInstance(-1);
    shows->spriteIndex = index;
    // Both flags are cleared first, so a set flag afterwards can only come from sprite_set_offset.
    // Only the instance showing the changed sprite may be marked.
    shows->boxDirty = other->boxDirty = false;
    CallBuiltin("sprite_set_offset", {Real(index), Real(8), Real(9)});
    EXPECT_EQ(CallReal("sprite_get_yoffset", {Real(index)}), 9);
    EXPECT_TRUE(shows->boxDirty);
    EXPECT_FALSE(other->boxDirty);

    int32_t copy = static_cast<int32_t>(CallReal("sprite_duplicate", {Real(index)}));
    EXPECT_GT(copy, index);
    // Merging adds the frames of the second sprite to the first: 1 + 1 = 2.
    CallBuiltin("sprite_merge", {Real(copy), Real(index)});
    EXPECT_EQ(CallReal("sprite_get_number", {Real(copy)}), 2);

    // A number stands where the file name belongs, which gives 0 and an error; an unreadable file
    // in sprite_add gives -1 instead.
    EXPECT_EQ(CallReal("sprite_replace", {Real(index), Real(5), Real(1), Real(0), Real(0), Real(0), Real(0)}), 0);
    EXPECT_NE(LastError().find("sprite_replace: illegal argument type"), std::string::npos);
    EXPECT_EQ(CallReal("sprite_add", {Text("nowhere.png"), Real(1), Real(0), Real(0), Real(0), Real(0)}), -1);

    // An unreadable screen rectangle still gives a new, empty sprite.
    double made = CallReal("sprite_create_from_screen", {Real(0), Real(0), Real(0), Real(0), Real(0), Real(0),
                                                         Real(0), Real(0)});
    EXPECT_EQ(CallReal("sprite_get_number", {Real(made)}), 0);
    EXPECT_EQ(CallText("sprite_get_name", {Real(made)}), "__newsprite" + std::to_string(int(made)));
}

TEST_F(ResourceMedia, Backgrounds) {
    // 255 is 0x0000FF, pure red here, whereas the sprite pixel words above keep red in the third
    // byte.
    double made = CallReal("background_create_color", {Real(64), Real(32), Real(255)});
    EXPECT_EQ(CallReal("background_get_width", {Real(made)}), 64);
    EXPECT_EQ(CallReal("background_get_height", {Real(made)}), 32);
    CallBuiltin("background_save", {Real(made), Text("back.png")});
    EXPECT_EQ(SizeOf(area + "back.png"), "64 32");
    EXPECT_EQ(MagickPixels(area + "back.png")[0], 255);  // red in the low byte of the colour

    EXPECT_EQ(CallReal("background_get_width", {Real(-3)}), -1);
    EXPECT_EQ(CallText("background_get_name", {Real(-3)}), "<undefined>");
    EXPECT_EQ(CallReal("background_add_background", {Text("b.png")}), -1);
    EXPECT_EQ(CallReal("background_duplicate", {Real(-3)}), 0);
    EXPECT_NE(LastError().find("Trying to duplicate non-existing background."), std::string::npos);

    testing::internal::CaptureStdout();
    // The new background has a valid index but no bitmap, so this reaches the missing-bitmap
    // message rather than a non-existing index.
    CallBuiltin("background_save", {Real(Background_AddEmpty()), Text("none.png")});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("background_save() failed - no bitmap data available\n"),
              std::string::npos);
}

TEST_F(ResourceMedia, SoundsUnderEitherAudioSystem) {
    EXPECT_EQ(CallReal("sound_get_kind", {Real(0)}), -1);
    EXPECT_EQ(CallText("sound_get_name", {Real(0)}), "<undefined>");
    EXPECT_EQ(CallReal("sound_delete", {Real(0)}), 0);
    EXPECT_NE(LastError().find("Trying to delete non-existing sound."), std::string::npos);

    Options.newAudio = true;
    // The failed delete above left a message, which would spoil the empty-error check below.
    Error_Reset();
    ScriptValue result = CallBuiltin("sound_add", {Text("a.wav"), Real(0), Real(1)});
    EXPECT_TRUE(Value_IsReal(&result) && result.real == 0);  // untouched
    // The result is 0 under both systems; the error text is what tells them apart.
    EXPECT_EQ(CallReal("sound_delete", {Real(0)}), 0);
    EXPECT_EQ(LastError(), "");  // nothing at all under the new system
    EXPECT_EQ(CallReal("sound_get_kind", {Real(0)}), -1);
}

TEST_F(ResourceMedia, FontQueriesOfMissingFonts) {
    // The fixture does not set up fonts, so this test pairs Font_Init with Font_Clear itself.
    Font_Init();
    EXPECT_EQ(CallText("font_get_fontname", {Real(7)}), "");
    EXPECT_EQ(CallText("font_get_name", {Real(7)}), "<undefined>");
    EXPECT_EQ(CallReal("font_get_size", {Real(7)}), -1);
    // Counted before the failing call, to show that a refused font leaves no entry behind.
    int32_t fonts = Font_Count();
    CallBuiltin("font_add_sprite", {Real(42), Real(32), Real(1), Real(0)});
    EXPECT_NE(LastError().find("Trying to create font from non-existing sprite."), std::string::npos);
    EXPECT_EQ(Font_Count(), fonts);
    EXPECT_EQ(CallReal("font_replace", {Real(7), Text("f.ttf"), Real(12), Real(0), Real(0), Real(32), Real(127)}), 0);
    EXPECT_NE(LastError().find("Trying to replace non-existing font."), std::string::npos);
    Font_Clear();
}

}  // namespace
