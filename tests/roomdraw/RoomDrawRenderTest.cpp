// Rooms drawn by the OpenGL device under Xvfb: the background layer, the
// instances and tiles in their depth order, and views onto their ports.
#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"
#include "tests/roomdraw/RoomDrawWorld.h"

namespace {

// Read-back words: alpha, red, green, blue from the top byte down.
constexpr uint32_t BLACK = 0xFF000000u, RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu,
                   YELLOW = 0xFFFFFF00u, CYAN = 0xFF00FFFFu, GREY = 0xFF404040u;

class RoomDrawRenderTest : public RoomDrawWorld {
protected:
    void SetUp() override { StartWindow(); }

    uint32_t At(int x, int y) { return screen[static_cast<size_t>(y) * 64 + x]; }
    void ReadScreen() {
        uint8_t* pixels = GR_ReadScreenPixels(64, 48, 0, 0, 64, 48);
        ASSERT_NE(pixels, nullptr);
        screen.assign(64 * 48, 0);
        std::memcpy(screen.data(), pixels, screen.size() * 4);
        Memory_Free(pixels);
    }

    std::vector<uint32_t> screen;
};

TEST_F(RoomDrawRenderTest, LayersInstancesAndTilesInTheirDepthOrder) {
    Room_Enter(RM_PLAIN, false);
    ASSERT_NE(Run_Room, nullptr);
    Room_Draw(Run_Room);
    ReadScreen();
    EXPECT_EQ(At(0, 0), GREY) << "the background layer over the room colour";
    EXPECT_EQ(At(63, 47), GREY);
    // Red (8, 8) and green (12, 12) at depth 0: the newer green is drawn
    // first, so the older red lies on top where they overlap.
    EXPECT_EQ(At(8, 8), RED);
    EXPECT_EQ(At(13, 13), RED);
    EXPECT_EQ(At(15, 15), RED);
    EXPECT_EQ(At(19, 12), GREEN);
    // The yellow tile at depth 0 comes after both instances.
    EXPECT_EQ(At(16, 16), YELLOW);
    EXPECT_EQ(At(19, 19), YELLOW);
    EXPECT_EQ(At(23, 23), YELLOW);
    EXPECT_EQ(At(24, 24), GREY);
    EXPECT_EQ(At(12, 19), GREEN);
    // The cyan tile of depth 100, alone.
    EXPECT_EQ(At(40, 8), CYAN);
    EXPECT_EQ(At(47, 15), CYAN);
    EXPECT_EQ(At(48, 8), GREY);
}

// Sprites whose pictures have no clear pixel are drawn without blending;
// they leave the same pixels as blended ones, at whole and half positions,
// mirrored, scaled and turned (the edges of a turned or mirrored sprite take
// samples from the clear gap around its picture on the page). A batch all
// of white sprites takes the texture as it is; one with a tinted sprite
// modulates it by the colour.
TEST_F(RoomDrawRenderTest, OpaqueSpritesLeaveThePixelsThatBlendingLeaves) {
    Room_Enter(RM_PLAIN, false);
    ASSERT_NE(Run_Room, nullptr);
    const float angles[] = {0, 90, 180, 270, 33, 211};
    const float scales[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1.5f, 2}, {0.5f, 1}};
    int n = 0;
    for (float angle : angles) {
        for (const auto& scale : scales) {
            CObjectInstance* instance = CRoom_CreateInstance(Run_Room, 0, 0, n % 2 ? OBJ_RED : OBJ_GREEN);
            instance->x = static_cast<float>(4 + (n * 7) % 58) + (n % 3 == 1 ? 0.5f : 0);
            instance->y = static_cast<float>(4 + (n * 5) % 42) + (n % 4 == 2 ? 0.5f : 0);
            instance->imageAngle = angle;
            instance->imageXScale = scale[0];
            instance->imageYScale = scale[1];
            n++;
        }
    }
    auto draw = [&](bool unblended) {
        GR_Batch.unblendedOpaque = unblended;
        Room_Draw(Run_Room);
        ReadScreen();
        GR_Batch.unblendedOpaque = true;
        return screen;
    };
    for (bool tinted : {false, true}) {
        if (tinted)
            for (CObjectInstance* i = Run_Room->active.head; i; i = i->next)
                if (i->id % 5 == 0) i->imageBlend = 0x40C0FF;
        uint32_t before = GR_Batch.unblendedDraws, whiteBefore = GR_Batch.whiteDraws;
        std::vector<uint32_t> unblended = draw(true);
        EXPECT_GT(GR_Batch.unblendedDraws, before);
        EXPECT_EQ(GR_Batch.whiteDraws > whiteBefore, !tinted);
        std::vector<uint32_t> blended = draw(false);
        for (size_t i = 0; i < blended.size(); i++)
            ASSERT_EQ(unblended[i], blended[i]) << (tinted ? "tinted, " : "") << "pixel " << i % 64 << ", " << i / 64;
    }
}

// A sprite with see-through pixels inside its picture is no opaque sprite:
// its half-clear half blends over the background as blending leaves it,
// with the unblended drawing of opaque sprites on or off.
TEST_F(RoomDrawRenderTest, ASpritePartlySeeThroughIsDrawnBlended) {
    Room_Enter(RM_PLAIN, false);
    ASSERT_NE(Run_Room, nullptr);
    CObjectInstance* glass = CRoom_CreateInstance(Run_Room, 48, 32, OBJ_RED);
    glass->spriteIndex = Sprite_Find("spr_glass");
    ASSERT_GE(glass->spriteIndex, 0);
    std::vector<uint32_t> drawn[2];
    for (bool unblended : {true, false}) {
        GR_Batch.unblendedOpaque = unblended;
        Room_Draw(Run_Room);
        ReadScreen();
        drawn[unblended] = screen;
    }
    GR_Batch.unblendedOpaque = true;
    screen = drawn[true];
    EXPECT_EQ(At(51, 33), GREEN) << "the opaque half";
    uint32_t mixed = At(51, 37);
    EXPECT_NE(mixed, GREEN) << "the see-through half shows the background through";
    EXPECT_NE(mixed, GREY);
    EXPECT_NEAR(static_cast<int>(mixed >> 8 & 0xFF), (255 + 64) / 2, 2) << std::hex << mixed;
    for (size_t i = 0; i < screen.size(); i++)
        ASSERT_EQ(drawn[true][i], drawn[false][i]) << "pixel " << i % 64 << ", " << i / 64;
}

TEST_F(RoomDrawRenderTest, EachViewShowsItsPartOfTheRoomOnItsPort) {
    Room_Enter(RM_VIEWS, false);
    ASSERT_NE(Run_Room, nullptr);
    // The followed instance, a 4 x 4 sprite centred on (120, 70), shows at
    // (20, 20) of view 2, whose port begins 32 pixels in; frame 1.7 draws
    // frame 1 (green).
    CObjectInstance* follow = Run_Room->active.tail;
    ASSERT_EQ(follow->objectIndex, OBJ_FOLLOW);
    follow->imageIndex = 1.7f;
    Room_Draw(Run_Room);
    ReadScreen();
    EXPECT_EQ(At(32 + 18, 18), GREEN);
    EXPECT_EQ(At(32 + 21, 21), GREEN);
    EXPECT_EQ(At(32 + 17, 18), BLACK);
    EXPECT_EQ(At(32 + 22, 21), BLACK);
    EXPECT_EQ(At(18, 18), BLACK) << "view 1 looks at the room's top-left";

    // Turned by 180 degrees the view shows its picture upside down.
    Run_Room->views[2].angle = 180;
    follow->imageIndex = 2;
    Room_Draw(Run_Room);
    ReadScreen();
    EXPECT_EQ(At(32 + 32 - 1 - 18, 48 - 1 - 18), BLUE);
    EXPECT_EQ(At(32 + 18, 18), BLACK);
}

}  // namespace
