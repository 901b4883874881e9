// Backgrounds of the game data and of the running game, and the tile
// built-ins on a live room.
#include <string>
#include <vector>

#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Background/Background_Tiles.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Variable/Value.h"
#include "tests/sprites/SpritesSupport.h"

namespace {

using BackgroundTest = SpriteWorld;

// A small picture goes through adding and replacing. Adding either gives a new index or gives -1
// and changes nothing, while a failed replace does change the background: it stays in the table
// but is emptied.
TEST_F(BackgroundTest, FilesMakeBackgroundsAndBadFilesMakeNone) {
    std::vector<uint32_t> words(6, 0xFF00FF00u);
    // The words run row by row from the top, three to a row, so word 3 is the first pixel of the
    // second row. The checks below read it as Pixel(0, 1).
    words[3] = 0xFFFF0000u;  // bottom-left: the background colour
    SavePicture("green.png", 3, 2, words);
    EXPECT_EQ(Background_Add("missing.png", false, false, false), -1);
    int32_t index = Background_Add("green.png", true, false, false);
    // The missing file took no index, so the first picture that loads still gets 0.
    ASSERT_EQ(index, 0);
    CBackground* background = Background_Get(index);
    EXPECT_EQ(background->width, 3);
    EXPECT_EQ(background->height, 2);
    ASSERT_NE(background->bitmap, nullptr);
    EXPECT_EQ(background->bitmap->Pixel(0, 1) >> 24, 0u) << "transparent: the background colour goes";
    EXPECT_TRUE(Texture_Exists(background->texture));
    EXPECT_EQ(background->GetTexture(), background->texture);
    EXPECT_EQ(std::string(Background_GetName(index)), "__newbackground0");

    // A file that is there but is no picture gives no background, and no
    // index is used up.
    WriteFileBytes(area + "notes.png", {'t', 'e', 'x', 't'});
    EXPECT_EQ(Background_Add("notes.png", false, false, false), -1);
    EXPECT_EQ(Background_Count(), 1);
    // Replacing with it leaves the background empty, its texture freed.
    int32_t texture = background->texture;
    EXPECT_FALSE(Background_Replace(index, "notes.png", false, false, false));
    EXPECT_EQ(background->width, 0);
    EXPECT_EQ(background->bitmap, nullptr);
    EXPECT_FALSE(Texture_Exists(texture));
    // The emptied background can be filled again at the same index. This time the transparent flag
    // is off, so the bottom-left pixel keeps its full alpha.
    EXPECT_TRUE(Background_Replace(index, "green.png", false, false, false));
    EXPECT_EQ(background->bitmap->Pixel(0, 1), 0xFFFF0000u);
    EXPECT_FALSE(Background_Replace(5, "green.png", false, false, false));
    EXPECT_EQ(Background_AddAlpha("green.png", false), 1);
    EXPECT_TRUE(Background_ReplaceAlpha(1, "green.png", true));
}

// A picture that is too large still makes a background, unlike a file that is no picture. Each
// side is held to 4096, so 5000 x 100 becomes 4096 x 100, and the contents give way to opaque
// blue.
TEST_F(BackgroundTest, PicturesBeyondTheLargestTextureBecomeBlue) {
    std::vector<uint32_t> words(5000 * 100, 0xFF00FF00u);
    SavePicture("huge.png", 5000, 100, words);
    testing::internal::CaptureStdout();
    int32_t index = Background_Add("huge.png", false, false, false);
    // The captured output is taken before the first ASSERT, so that a failure there cannot leave
    // the test with the capture still running.
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_GE(index, 0);
    CBackground* background = Background_Get(index);
    EXPECT_EQ(background->width, 4096);
    EXPECT_EQ(background->height, 100);
    EXPECT_EQ(background->bitmap->GetWidth(), 4096);
    EXPECT_EQ(background->bitmap->Pixel(100, 50), 0xFF0000FFu);
    EXPECT_NE(log.find("Error creating background: image width or height exceeds maximum texture size of 4096"),
              std::string::npos);
}

TEST_F(BackgroundTest, ColoursGradientsCopiesAndAlpha) {
    int32_t colour = Background_AddEmpty();
    Background_Get(colour)->CreateColour(4, 2, 0x0000FF, false);
    // Colours are given with red in the low byte, while the bitmap keeps alpha, red, green and
    // blue from the top byte down: 0x0000FF becomes FFFF0000.
    EXPECT_EQ(Background_Get(colour)->bitmap->Pixel(3, 1), 0xFFFF0000u);
    int32_t gradient = Background_AddEmpty();
    Background_Get(gradient)->CreateGradient(2, 4, 0x000000, 0xFFFFFF, 1, false);
    // The four rows step from black to white by 255 x row / 4, rounded. Row 2 gives 127.5, which
    // becomes 128 or 0x80.
    EXPECT_EQ(Background_Get(gradient)->bitmap->Pixel(0, 2), 0xFF808080u);
    Background_Get(colour)->SetAlphaFromBackground(*Background_Get(gradient));
    // The grey of the other bitmap becomes the alpha here. Row 1 of the gradient is 63.75, rounded
    // to 64 or 0x40. The two sizes differ, and the pixel is taken from the same coordinates
    // without scaling.
    EXPECT_EQ(Background_Get(colour)->bitmap->Pixel(0, 1) >> 24, 0x40u);

    ASSERT_TRUE(LoadPictures()) << Form_LoadError();
    // Loading the game data empties the table first.
    int32_t band = Background_Find("bg_band");
    ASSERT_GE(band, 0);
    testing::internal::CaptureStdout();
    // Backgrounds from the game data lie on a shared texture page and have no bitmap of their own
    // to change, so the call prints a message. Background_Duplicate below makes a copy that has
    // one.
    Background_Get(band)->SetAlphaFromBackground(*Background_Get(Background_Find("bg_tile")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Both bitmaps need to be duplicated first\n");
    int32_t copy = Background_Duplicate(band);
    ASSERT_GE(copy, 0);
    CBackground* duplicate = Background_Get(copy);
    EXPECT_EQ(duplicate->pageEntry, nullptr);
    ASSERT_NE(duplicate->bitmap, nullptr);
    EXPECT_EQ(duplicate->bitmap->GetWidth(), 40);
    EXPECT_EQ(duplicate->bitmap->GetHeight(), 20);
    // The last pixel of the 40 x 20 copy, which shows that the picture was taken from the page to
    // its far corner.
    EXPECT_EQ(duplicate->bitmap->Pixel(39, 19), 0xFF00FF00u);
    EXPECT_TRUE(Texture_Exists(duplicate->texture));
    EXPECT_EQ(Background_Duplicate(77), -1);

    EXPECT_TRUE(Background_Delete(copy));
    EXPECT_FALSE(Background_Exists(copy));
    EXPECT_EQ(std::string(Background_GetName(copy)), "<undefined>");
    // A deleted index stays empty and the new background goes at the end, so an old index does not
    // come to mean another background by adding.
    EXPECT_EQ(Background_AddEmpty(), copy + 1);
    // The first argument is the target and the second the source. A deleted source is refused, but
    // a deleted target is filled, as the next line shows.
    EXPECT_FALSE(Background_Assign(band, copy));
    EXPECT_TRUE(Background_Assign(copy, band));
    // Assigning shares the page entry: both backgrounds hold the same pointer, whereas the
    // duplicate had none.
    EXPECT_EQ(Background_Get(copy)->pageEntry, Background_Get(band)->pageEntry);
}

// ---- Tiles -----------------------------------------------------------------

class TileTest : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        // The tile built-ins work on the live room, which is a plain member of the fixture here.
        // The counter is raised before it is used, so the first tile gets 10000001.
        Run_Room = &room;
        Room_LastTileId = 10000000;
        background = Background_AddEmpty();
        Background_Get(background)->CreateColour(32, 32, 0xFFFFFF, false);
        Error_Reset();
    }
    void TearDown() override {
        Room_ClearTiles(&room);
        // The room dies with the fixture, so the global pointer must not outlive it. The tiles are
        // freed first, through the member itself, which also works for a test that has already
        // cleared the pointer.
        Run_Room = nullptr;
        Error_Reset();
        SpriteWorld::TearDown();
    }

    using Builtin = void (*)(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*);
    // Calls the function directly, without looking it up in the table of built-ins. The arguments
    // are passed as one row of values, all of them numbers.
    double Call(Builtin function, std::vector<double> reals) {
        std::vector<ScriptValue> args(reals.size());
        for (size_t i = 0; i < reals.size(); i++) args[i].real = reals[i];
        ScriptValue result{};
        function(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result.real;
    }
    // The call's result, and whether it reported "Tile does not exist.".
    double CallReporting(Builtin function, std::vector<double> reals, bool* reported) {
        // Only one capture of the output can run at a time, so a test must not call this while it
        // holds a capture of its own.
        testing::internal::CaptureStdout();
        double result = Call(function, reals);
        *reported = testing::internal::GetCapturedStdout().find("Tile does not exist.") != std::string::npos;
        return result;
    }
    // Each tile shows the 8 x 8 region at the top left of the fixture's background, so a tile at x
    // covers the pixels x to x + 7.
    double Add(double x, double y, double depth) {
        return Call(F_TileAdd, {static_cast<double>(background), 0, 0, 8, 8, x, y, depth});
    }

    CRoom room;
    int32_t background = -1;
};

TEST_F(TileTest, NewTilesTakeTheirDefaults) {
    double id = Add(10, 20, 5);
    EXPECT_EQ(id, 10000001);
    EXPECT_EQ(Call(F_TileGetBlend, {id}), 16777215);
    EXPECT_EQ(Call(F_TileGetXScale, {id}), 1);
    EXPECT_EQ(Call(F_TileGetYScale, {id}), 1);
    EXPECT_EQ(Call(F_TileGetAlpha, {id}), 1);
    EXPECT_EQ(Call(F_TileGetVisible, {id}), 1);
    EXPECT_EQ(Call(F_TileGetX, {id}), 10);
    EXPECT_EQ(Call(F_TileGetDepth, {id}), 5);
    EXPECT_EQ(Call(F_TileGetWidth, {id}), 8);
    EXPECT_EQ(Call(F_TileGetBackground, {id}), background);
    testing::internal::CaptureStdout();
    // Adding checks that the background exists, whereas F_TileSetBackground further down takes any
    // number.
    EXPECT_EQ(Call(F_TileAdd, {99, 0, 0, 8, 8, 0, 0, 0}), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Background does not exist."), std::string::npos);

    Call(F_TileSetPosition, {id, 1.5, -2});
    Call(F_TileSetScale, {id, 2, 3});
    Call(F_TileSetBlend, {id, 255.4});
    Call(F_TileSetAlpha, {id, 0.25});
    Call(F_TileSetVisible, {id, 0.4});
    // The arguments are left, top, width and height. Both 3.5 and 4.5 become 4, because a half
    // goes to the even neighbour.
    Call(F_TileSetRegion, {id, 1, 2, 3.5, 4.5});
    Call(F_TileSetDepth, {id, -7});
    EXPECT_EQ(Call(F_TileGetX, {id}), 1.5);
    EXPECT_EQ(Call(F_TileGetY, {id}), -2);
    EXPECT_EQ(Call(F_TileGetYScale, {id}), 3);
    EXPECT_EQ(Call(F_TileGetBlend, {id}), 255);
    EXPECT_EQ(Call(F_TileGetAlpha, {id}), 0.25);
    EXPECT_EQ(Call(F_TileGetVisible, {id}), 0);
    EXPECT_EQ(Call(F_TileGetWidth, {id}), 4) << "3.5 rounds to even";
    EXPECT_EQ(Call(F_TileGetHeight, {id}), 4);
    EXPECT_EQ(Call(F_TileGetTop, {id}), 2);
    EXPECT_EQ(Call(F_TileGetDepth, {id}), -7);
    // Any background index is taken; the tile then draws nothing.
    Call(F_TileSetBackground, {id, 1234});
    EXPECT_EQ(Call(F_TileGetBackground, {id}), 1234);
    // Shown again first: with the tile still hidden, an empty batch would prove nothing about the
    // missing background.
    Call(F_TileSetVisible, {id, 1});
    ForgetVertices();
    Tile_Draw(room.tiles[0]);
    EXPECT_TRUE(BatchVertices().empty());
    Call(F_TileSetBackground, {id, static_cast<double>(background)});
    Tile_Draw(room.tiles[0]);
    std::vector<Vertex24> v = BatchVertices();
    ASSERT_EQ(v.size(), 4u);  // the background's own texture: a fan
    // The corner opposite the tile's position: the size times the scale is added to it, so x is
    // 1.5 + 8 = 9.5 and y is -2 + 12 = 10.
    EXPECT_FLOAT_EQ(v[2].x, 1.5f + 4 * 2);
    EXPECT_FLOAT_EQ(v[2].y, -2.0f + 4 * 3);
}

// A deleted tile's id is given to each kind of call. F_TileExists and the two finds answer without
// a report, while the getter, the setter and a second delete report it.
TEST_F(TileTest, MissingTilesAreReportedExceptByTheQueries) {
    double id = Add(0, 0, 0);
    Call(F_TileDelete, {id});
    bool reported = false;
    EXPECT_EQ(CallReporting(F_TileExists, {id}, &reported), 0);
    EXPECT_FALSE(reported);
    CallReporting(F_TileDelete, {id}, &reported);
    EXPECT_TRUE(reported);
    // The getter returns 0 for a missing tile, which is also a valid position. The report is what
    // tells the two apart.
    EXPECT_EQ(CallReporting(F_TileGetX, {id}, &reported), 0);
    EXPECT_TRUE(reported);
    CallReporting(F_TileSetAlpha, {id, 0.5}, &reported);
    EXPECT_TRUE(reported);
    EXPECT_EQ(CallReporting(F_TileFind, {0, 0, 0}, &reported), -1);
    EXPECT_FALSE(reported);
    EXPECT_EQ(CallReporting(F_TileLayerFind, {0, 0, 0}, &reported), -1);
    EXPECT_FALSE(reported);
    EXPECT_EQ(room.tileCount, 0);
    EXPECT_EQ(room.tiles, nullptr) << "deleting the only tile frees the array";
}

TEST_F(TileTest, IdsAreTakenExactlyAsDoubles) {
    // This is 2 to the power 24, above which single precision no longer holds every whole number.
    // The next id is the first that it would lose.
    Room_LastTileId = 16777216;
    double first = Add(1, 1, 3), second = Add(2, 2, 4);
    ASSERT_EQ(first, 16777217);
    ASSERT_EQ(second, 16777218);
    // In single precision 16777217 would become 16777216: a tile that does
    // not exist. Every built-in reads the right tile.
    bool reported = false;
    EXPECT_EQ(CallReporting(F_TileGetX, {first}, &reported), 1);
    EXPECT_FALSE(reported);
    EXPECT_EQ(Call(F_TileGetY, {first}), 1);
    EXPECT_EQ(Call(F_TileGetDepth, {first}), 3);
    EXPECT_EQ(Call(F_TileGetX, {second}), 2);
    // The counter's starting value was never given to a tile, so an id rounded down to it would
    // find nothing.
    EXPECT_EQ(Call(F_TileExists, {16777216}), 0);
}

TEST_F(TileTest, FindingAndDeletingByPlaceAndLayer) {
    // The three tiles are made in this order, one on each side of depth 0 and one on it. The first
    // two share the same place, so only the last argument of F_TileFind can tell them apart.
    double front = Add(0, 0, -1), level = Add(0, 0, 0), back = Add(20, 0, 10);
    // Depth 0 counts as behind for finding; the area excludes its far edges.
    EXPECT_EQ(Call(F_TileFind, {4, 4, 1}), front);
    EXPECT_EQ(Call(F_TileFind, {4, 4, 0}), level);
    EXPECT_EQ(Call(F_TileFind, {8, 4, 0}), -1);
    EXPECT_EQ(Call(F_TileFind, {27.4, 7.4, 0}), back);  // rounded to (27, 7)
    EXPECT_EQ(Call(F_TileFind, {27.6, 7.4, 0}), -1);    // (28, 7): the far edge
    // The layer calls take the depth first and then the point, here (20, 0), the tile's top left
    // pixel.
    EXPECT_EQ(Call(F_TileLayerFind, {10, 20, 0}), back);
    EXPECT_EQ(Call(F_TileLayerFind, {10, 28, 0}), -1);

    // Moves the layer at depth 10 by 5 and 1, so the tile now covers x 25 to 32 and y 1 to 8. The
    // deletions below aim at these new places.
    Call(F_TileLayerShift, {10, 5, 1});
    EXPECT_EQ(Call(F_TileGetX, {back}), 25);
    Call(F_TileLayerHide, {10});
    EXPECT_EQ(Call(F_TileGetVisible, {back}), 0);
    Call(F_TileLayerShow, {10});
    EXPECT_EQ(Call(F_TileGetVisible, {back}), 1);
    Call(F_TileLayerDepth, {10, 11});
    EXPECT_EQ(Call(F_TileGetDepth, {back}), 11);

    // Deleting at a point takes the far edge too, and depth 0 on either side.
    Call(F_TileDeleteAt, {8, 8, 1});
    EXPECT_EQ(Call(F_TileExists, {front}), 0);
    EXPECT_EQ(Call(F_TileExists, {level}), 0);
    EXPECT_EQ(Call(F_TileExists, {back}), 1);
    // Here the far edge does not count, unlike in F_TileDeleteAt: 25 + 8 = 33 misses and 32 hits.
    // The depth is 11 because the layer was moved there above.
    Call(F_TileLayerDeleteAt, {11, 33, 1});
    EXPECT_EQ(Call(F_TileExists, {back}), 1) << "x 33 is the far edge";
    Call(F_TileLayerDeleteAt, {11, 32, 1});
    EXPECT_EQ(Call(F_TileExists, {back}), 0);
    Add(0, 0, 2);
    Add(50, 50, 2);
    // Both tiles go although they lie far apart, since the depth alone decides. The earlier ones
    // are already deleted, so the room ends up with none.
    Call(F_TileLayerDelete, {2});
    EXPECT_EQ(room.tileCount, 0);
    // Done last, because the tile built-ins above need the live room.
    Run_Room = nullptr;
    EXPECT_EQ(Add(0, 0, 0), -1) << "no live room: no tile";
}

}  // namespace
