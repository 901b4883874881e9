// Sprites of the game data (the SPRT chunk) and sprites made while the game
// runs: the table, files, downloads and copies.
#include <cstring>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Load.h"
#include "tests/sprites/SpritesSupport.h"

namespace {

using SpriteTest = SpriteWorld;

constexpr uint32_t CLEAR = 0x00000000u, WHITE = 0xFFFFFFFFu, RED = 0xFFFF0000u;

TEST_F(SpriteTest, GameDataRecordsGiveBoxesOriginsAndMasks) {
    ASSERT_TRUE(LoadPictures()) << Form_LoadError();
    int32_t box = Sprite_Find("spr_box");
    ASSERT_GE(box, 0);
    CSprite* sprite = Sprite_Get(box);
    EXPECT_EQ(sprite->width, 16);
    EXPECT_EQ(sprite->height, 12);
    EXPECT_EQ(sprite->xOrigin, 8);
    EXPECT_EQ(sprite->yOrigin, 6);
    EXPECT_EQ(sprite->frameCount, 2);
    EXPECT_EQ(sprite->radius, 10);  // the corners lie sqrt(64 + 36) = 10 from the origin
    EXPECT_TRUE(sprite->UsesGameDataPages());
    EXPECT_TRUE(sprite->bitmaps.empty());
    // One mask for both frames; frame -1 uses it too.
    ASSERT_EQ(sprite->masks.size(), 1u);
    EXPECT_TRUE(sprite->masksPresent);
    EXPECT_EQ(sprite->MaskOf(-1), &sprite->masks[0]);
    EXPECT_EQ(sprite->MaskOf(1), &sprite->masks[0]);

    // Masks of 10 pixels a row: two bytes a row, the leftmost pixel in bit 7.
    CSprite* separate = Sprite_Get(Sprite_Find("spr_separate"));
    ASSERT_EQ(separate->masks.size(), 2u);
    const std::vector<uint8_t>& first = separate->masks[0];
    // A loaded mask spends one byte on each pixel, 10 * 3 = 30, whereas the packed record needs
    // two bytes for each of three rows, 6 in all.
    ASSERT_EQ(first.size(), 30u);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 10; x++)
            EXPECT_EQ(first[y * 10 + x], (x == 0 && y == 0) || (x == 9 && y == 2) ? 1 : 0) << x << "," << y;
    // Pixels 8 and 9 come from the second packed byte of row 0; index 10 is already the first
    // pixel of row 1, because the spare bits at the end of a row are skipped.
    EXPECT_EQ(separate->masks[1][8], 1);
    EXPECT_EQ(separate->masks[1][9], 1);
    EXPECT_EQ(separate->masks[1][10], 0);
    // The record's box (stored left, right, bottom, top) as the builder made it.
    EXPECT_EQ(separate->box.left, 0);
    EXPECT_EQ(separate->box.top, 0);
    EXPECT_EQ(separate->box.right, 9);
    EXPECT_EQ(separate->box.bottom, 2);

    CSprite* wide = Sprite_Get(Sprite_Find("spr_wide"));
    EXPECT_EQ(wide->boxMode, BBOX_MANUAL);
    EXPECT_EQ(wide->box.left, 1);
    EXPECT_EQ(wide->box.top, 2);
    EXPECT_EQ(wide->box.right, 30);
    EXPECT_EQ(wide->box.bottom, 20);
    CSprite* tall = Sprite_Get(Sprite_Find("spr_tall"));
    // A sprite may come without masks; then the list is empty and the flag is off, and code that
    // needs a mask has to allow for that.
    EXPECT_TRUE(tall->masks.empty());
    EXPECT_FALSE(tall->masksPresent);

    // Textures of game-data frames are page-entry handles.
    int64_t handle = sprite->GetTexture(0);
    EXPECT_EQ(TPageEntry_FromHandle(handle), sprite->pageEntries[0]);
    // The sprite has two frames, so frame 2 is 2 mod 2 = 0 and gives the same handle.
    EXPECT_EQ(sprite->GetTexture(2), handle) << "frames wrap";
    EXPECT_EQ(Sprite_GetName(box), std::string("spr_box"));
    EXPECT_EQ(sprite->name, Sprite_GetName(box));
}

// Each case breaks one field of a working container and expects the load to fail with an error
// that speaks of a sprite and to leave neither sprites nor textures behind.
TEST_F(SpriteTest, BadSpriteRecordsAreRefused) {
    std::vector<uint8_t> container = ReadFileBytes(PICTURES_CONTAINER);
    FormChunk sprt;
    ASSERT_TRUE(Form_FindChunk(FormImage{container.data(), static_cast<uint32_t>(container.size())},
                               Form_Tag("SPRT"), &sprt));
    // Reads a little-endian word. The bytes are widened to uint32_t before the shift, since a byte
    // of 0x80 or more shifted by 24 as a signed int would run into the sign bit.
    auto u32 = [&](uint32_t at) {
        return uint32_t{container[at]} | uint32_t{container[at + 1]} << 8 | uint32_t{container[at + 2]} << 16 |
               uint32_t{container[at + 3]} << 24;
    };
    auto put = [&](std::vector<uint8_t>& bytes, uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // Record positions are offsets from the start of the container, not of the chunk, which is why
    // the lambdas can use this value as an index directly.
    uint32_t first = u32(sprt.offset + 4);  // the first record
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
    };
    // The frame count sits at +56 and the frame entries follow from +60, four bytes apiece, so
    // with two frames the mask field would be at +68. The count 0x40000000 times four is 2^32,
    // which wraps to 0 in 32 bits, so a size check done in 32 bits would let it pass. 0x80000000
    // is negative once read as int32_t.
    const Case cases[] = {
        {"a frame count beyond the chunk", first + 56, 0x40000000u},
        {"a frame naming no page entry", first + 60, 3},
        {"masks beyond the chunk", first + 60 + 4 * u32(first + 56), 100000},
        {"a negative width", first + 4, 0x80000000u},
    };
    for (const Case& c : cases) {
        // A fresh copy for every case keeps the damage of one from reaching the next.
        std::vector<uint8_t> bad = container;
        put(bad, c.at, c.value);
        Textures_InstallPageCreator();
        Sprite_RegisterChunkReader();
        testing::internal::CaptureStdout();
        // The chain stops at the first stage that refuses, so the test does not depend on which of
        // the three finds the bad field.
        bool ok = RunnerLoadGame_FromMemory(bad.data(), static_cast<uint32_t>(bad.size()), "bad.hgd") &&
                  Form_PreLoad() && LoadGameData();
        // Ends the capture before the checks; gtest allows one stdout capture at a time, and the
        // next case starts its own.
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(Form_LoadError().find("sprite"), std::string::npos) << c.what << ": " << Form_LoadError();
        EXPECT_EQ(Sprite_Count(), 0) << "nothing stays loaded: " << c.what;
        EXPECT_FALSE(Texture_Exists(0)) << c.what;
    }
}

// Deleting empties a slot but does not close the gap, so indices that a game still holds keep
// their meaning. The steps below delete index 0 of two sprites and expect the next one at index 2.
TEST_F(SpriteTest, RunTimeSpritesAreNamedByIndexAndLeaveEmptySlots) {
    int32_t a = Sprite_AddEmpty(), b = Sprite_AddEmpty();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(std::string(Sprite_GetName(b)), "__newsprite1");
    EXPECT_TRUE(Sprite_Delete(a));
    EXPECT_FALSE(Sprite_Exists(a));
    // Deleting an empty slot is harmless and reports false.
    EXPECT_FALSE(Sprite_Delete(a));
    EXPECT_EQ(std::string(Sprite_GetName(a)), "<undefined>");
    EXPECT_EQ(Sprite_Get(a), nullptr);
    EXPECT_EQ(Sprite_AddEmpty(), 2) << "an index is never given out twice";
    EXPECT_EQ(Sprite_Find("__newsprite1"), b);
    // The search is case-sensitive.
    EXPECT_EQ(Sprite_Find("__NEWSPRITE1"), -1);
    EXPECT_EQ(Sprite_Find("__newsprite0"), -1) << "deleted sprites are not found";
    // Indices outside the table are answered like empty slots, with a null pointer or the name
    // "<undefined>".
    EXPECT_EQ(Sprite_Get(-1), nullptr);
    EXPECT_EQ(std::string(Sprite_GetName(99)), "<undefined>");
}

// A search by name between changes to the table finds what the table holds
// at that time.
TEST_F(SpriteTest, NamesAreFoundAsTheTableChanges) {
    int32_t a = Sprite_AddEmpty();
    EXPECT_EQ(Sprite_Find("__newsprite0"), a);
    int32_t b = Sprite_AddEmpty();
    EXPECT_EQ(Sprite_Find("__newsprite1"), b) << "added after a search";
    EXPECT_TRUE(Sprite_Delete(a));
    EXPECT_EQ(Sprite_Find("__newsprite0"), -1) << "deleted after a search";
    int32_t copy = Sprite_Duplicate(b);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(Sprite_Find(("__newsprite" + std::to_string(copy)).c_str()), copy) << "a copy made after a search";
}

TEST_F(SpriteTest, FilesLoadAsStripsAndMissingFilesGiveNoIndex) {
    // 10 x 2 pixels in 3 frames: frames 3 wide, the last column unused.
    std::vector<uint32_t> words(20, 0xFF00FF00u);
    // This is pixel (9, 0), in the column that three frames of 10 / 3 = 3 pixels leave over. Red
    // must therefore not turn up in a frame; the last pixel of frame 2 in that row comes from
    // column 8 and stays green.
    words[9] = RED;
    SavePicture("strip.png", 10, 2, words);
    EXPECT_EQ(Sprite_Add("missing.png", 1, false, false, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_Add("", 1, false, false, false, false, 0, 0), -1);
    // A path that climbs out of the save area is refused, although strip.png itself exists there.
    EXPECT_EQ(Sprite_Add("../strip.png", 1, false, false, false, false, 0, 0), -1);
    int32_t index = Sprite_Add("strip.png", 3, true, false, false, false, 1, 2);
    EXPECT_EQ(index, 0) << "failed adds gave no index out";
    CSprite* sprite = Sprite_Get(index);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frameCount, 3);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->xOrigin, 1);
    ASSERT_EQ(sprite->bitmaps.size(), 3u);
    EXPECT_EQ(sprite->bitmaps[2]->Pixel(2, 0), 0xFF00FF00u);
    EXPECT_TRUE(sprite->localPageEntries);
    ASSERT_EQ(sprite->pageEntries.size(), 3u);
    EXPECT_EQ(sprite->pageEntries[1]->untrimmedW, 3);
    EXPECT_TRUE(Texture_Exists(sprite->pageEntries[1]->texture));
    // Frames the sprite owns give their texture number itself, unlike the page-entry handles of
    // game-data frames.
    EXPECT_EQ(sprite->GetTexture(1), sprite->textures[1]);
    EXPECT_EQ(std::string(sprite->name), "__newsprite0");
    // Not removing the background: the whole frame is the box; no masks
    // without transparency.
    EXPECT_EQ(sprite->box.right, 2);
    EXPECT_TRUE(sprite->masks.empty());

    // A file that is there but is no PNG gives no index either.
    WriteFileBytes(area + "text.png", {'n', 'o', 'p', 'e'});
    EXPECT_EQ(Sprite_Add("text.png", 1, false, false, false, false, 0, 0), -1);
    // The rejected file took up no slot, which is why the next add gets index 1.
    EXPECT_EQ(Sprite_Count(), 1);
    // Files of the bundle are found when the save area has none.
    WriteFileBytes(areas->bundle + "other.png", ReadFileBytes(area + "strip.png"));
    EXPECT_EQ(Sprite_Add("other.png", 1, false, false, false, false, 0, 0), 1);

    // Replacing keeps the name; with alpha kept, masks come from the alpha.
    std::vector<uint32_t> dots(4, CLEAR);
    // The one opaque pixel is (1, 0). The mask then reads 0, 1, 0, 0 row by row, and the box
    // shrinks to that pixel: left 1, bottom 0.
    dots[1] = WHITE;
    SavePicture("dots.png", 2, 2, dots);
    // The replacement happens inside the existing object, so the pointer fetched before it is
    // still good for the checks that follow.
    EXPECT_TRUE(Sprite_ReplaceAlpha(index, "dots.png", 1, true, false, 0, 0));
    EXPECT_EQ(std::string(Sprite_GetName(index)), "__newsprite0");
    ASSERT_EQ(sprite->masks.size(), 1u);
    EXPECT_EQ(sprite->masks[0], (std::vector<uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ(sprite->box.left, 1);
    EXPECT_EQ(sprite->box.bottom, 0);
    // Replacing needs a sprite at the index; it does not create one at 7.
    EXPECT_FALSE(Sprite_Replace(7, "dots.png", 1, false, false, false, false, 0, 0));
    EXPECT_FALSE(Sprite_Replace(index, "missing.png", 1, false, false, false, false, 0, 0));
    EXPECT_EQ(sprite->width, 2) << "a missing file changes nothing";
    EXPECT_EQ(Sprite_AddAlpha("dots.png", 1, true, false, 0, 0), 2);
}

TEST_F(SpriteTest, CopiesOwnTheirFrames) {
    ASSERT_TRUE(LoadPictures()) << Form_LoadError();
    int32_t box = Sprite_Find("spr_box");
    // Copying a game-data sprite turns its page frames into bitmaps and textures of its own, so
    // the copy can be edited, saved and merged where the original cannot.
    int32_t copy = Sprite_Duplicate(box);
    ASSERT_GE(copy, 0);
    CSprite* duplicate = Sprite_Get(copy);
    EXPECT_EQ(std::string(Sprite_GetName(copy)), "__newsprite" + std::to_string(copy));
    ASSERT_EQ(duplicate->bitmaps.size(), 2u);
    EXPECT_FALSE(duplicate->UsesGameDataPages());
    EXPECT_TRUE(duplicate->localPageEntries);
    // The new entries span the whole 16 x 12 frame, as the copy's bitmaps are no longer trimmed.
    EXPECT_EQ(duplicate->pageEntries[0]->untrimmedW, 16);
    EXPECT_EQ(duplicate->pageEntries[0]->targetH, 12);
    EXPECT_FALSE(duplicate->masksPresent);
    // Frame 0 is the trimmed red rectangle back in its place, transparent around.
    const CBitmap32* frame = duplicate->bitmaps[0];
    EXPECT_EQ(frame->GetWidth(), 16);
    EXPECT_EQ(frame->Pixel(2, 3), RED);
    EXPECT_EQ(frame->Pixel(6, 6), RED);
    EXPECT_EQ(frame->Pixel(1, 3) >> 24, 0u);
    EXPECT_EQ(frame->Pixel(7, 3) >> 24, 0u);
    BitmapBox opaque = duplicate->GetFrameBox(0);
    EXPECT_EQ(opaque.left, 2);
    EXPECT_EQ(opaque.right, 6);
    // A frame number past the end is not wrapped here as it is in GetTexture; the box comes back
    // with a right edge of 0.
    EXPECT_EQ(duplicate->GetFrameBox(5).right, 0);
    // The caller owns the returned bitmap and must delete it.
    TBitmap* saved = duplicate->GetFrameForSave(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetWidth(), 16);
    delete saved;
    EXPECT_EQ(Sprite_Get(box)->GetFrameForSave(0), nullptr) << "frames on pages have no bitmaps";

    // Assigning: an empty source or a destination outside the table changes nothing.
    int32_t empty = Sprite_AddEmpty();
    Sprite_Delete(empty);
    EXPECT_FALSE(Sprite_Assign(copy, empty));
    EXPECT_FALSE(Sprite_Assign(99, copy));
    EXPECT_EQ(duplicate->frameCount, 2);
    EXPECT_TRUE(Sprite_Assign(empty, copy));
    EXPECT_EQ(Sprite_Get(empty)->frameCount, 2);
    EXPECT_EQ(std::string(Sprite_GetName(empty)), "__newsprite" + std::to_string(empty));

    // Merging needs bitmaps on both sides.
    testing::internal::CaptureStdout();
    // The source still has its frames on pages, so this merge prints a message and adds nothing.
    // The total of 2 + 2 = 4 after the second merge confirms it.
    Sprite_Get(copy)->Merge(*Sprite_Get(box));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("requires the source sprite to have been duplicated"),
              std::string::npos);
    Sprite_Get(copy)->Merge(*Sprite_Get(empty));
    EXPECT_EQ(Sprite_Get(copy)->frameCount, 4);
    // Textures have to grow along with the frames, or the added ones could not be drawn.
    EXPECT_EQ(Sprite_Get(copy)->textures.size(), 4u);
}

TEST_F(SpriteTest, StripsDropTheColumnsLeftOver) {
    std::vector<uint32_t> pixels(100 * 2, RED);
    CSprite* sprite = Sprite_Get(Sprite_AddEmpty());
    // 100 / 3 gives frames 33 wide; they use 99 columns and the last one is dropped.
    sprite->LoadFromBitmapData(pixels.data(), 100, 2, 3, false, false, false, 0, 0, false);
    EXPECT_EQ(sprite->width, 33);
    EXPECT_EQ(sprite->frameCount, 3);
    // A frame count of 0 is taken as 1. Loading into the same sprite again replaces its earlier
    // frames and does not add to them.
    sprite->LoadFromBitmapData(pixels.data(), 100, 2, 0, false, false, false, 0, 0, false);
    EXPECT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->width, 100);

    // Alpha from another sprite: the smaller of each alpha and the source's grey.
    CSprite* target = MakeSprite(2, 1, {{WHITE, WHITE}, {WHITE, WHITE}});
    // Grey 0x30 against alpha 0xFF gives 0x30, and white leaves 0xFF as it was. One source frame
    // has to serve both target frames.
    CSprite* source = MakeSprite(2, 1, {{0xFF303030u, 0xFFFFFFFFu}});
    target->SetAlphaFromSprite(*source);
    EXPECT_EQ(target->bitmaps[0]->Pixel(0, 0) >> 24, 0x30u);
    EXPECT_EQ(target->bitmaps[1]->Pixel(0, 0) >> 24, 0x30u) << "frame 1 takes source frame 1 mod 1";
    EXPECT_EQ(target->bitmaps[1]->Pixel(1, 0) >> 24, 0xFFu);
}

}  // namespace
