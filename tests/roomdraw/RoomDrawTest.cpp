// The room drawing on the null device: the depth merge and its order, the
// choice of walk, views that follow instances, the view being drawn, the
// culling rectangles, the GUI pass, and the window-to-screen mapping.
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "tests/roomdraw/RoomDrawWorld.h"

namespace {

// Records what the merge hands on.
class Recorder final : public RoomDrawSink {
public:
    void Instance(CObjectInstance* instance, bool) override { items.push_back("instance " + std::to_string(instance->id)); }
    // The depth is cut to a whole number, so the expected lists can say "particles 10" without
    // decimals; fractions of a depth would not show in the record.
    void Particles(float depth) override { items.push_back("particles " + std::to_string(static_cast<int>(depth))); }
    void Tile(const RoomTile& tile) override { items.push_back("tile " + std::to_string(tile.id)); }
    std::vector<std::string> items;
};

// The tests work on a bare room made by hand rather than entered, so the merge sees just what a
// test adds. Tests that enter RM_VIEWS point Run_Room at that room for their duration and hand it
// back at the end.
class RoomDrawTest : public RoomDrawWorld {
protected:
    void SetUp() override {
        StartNull();
        room = new CRoom();
        Run_Room = room;
    }
    void TearDown() override {
        // Run_Room is cleared before the delete, so the base class's TearDown never meets a
        // pointer to a freed room. The delete goes through `room`, because Run_Room may by then
        // point at a room that a test entered.
        Run_Room = nullptr;
        delete room;
        RoomDrawWorld::TearDown();
    }

    CObjectInstance* Instance(float depth, int32_t object = OBJ_RED) {
        CObjectInstance* instance = CRoom_CreateInstance(room, 0, 0, object);
        instance->depth = depth;
        // The active list is kept in depth order, and writing the depth does not move an instance
        // that is already linked. It is therefore taken out and put in again at the place of its
        // new depth.
        room->active.Unlink(instance);
        InstanceList_InsertByDepth(&room->active, instance);
        return instance;
    }
    int32_t Tile(float depth, float x = 0, float y = 0, int32_t w = 8, int32_t h = 8) {
        RoomTile tile{};
        tile.x = x;
        tile.y = y;
        tile.backgroundIndex = 0;
        tile.sourceWidth = w;
        tile.sourceHeight = h;
        tile.depth = depth;
        tile.xScale = tile.yScale = 1;
        tile.blend = 0xFFFFFF;
        tile.alpha = 1;
        tile.visible = true;
        int32_t index = Room_AddTile(room, tile);
        // The id is read before the sort, since sorting may move the tile to another index.
        // Callers get the id because it still names the tile after later calls have sorted the
        // array again.
        int32_t id = room->tiles[index].id;
        Room_SortTiles(room);
        return id;
    }
    void Particles(float depth) { Particle_SystemDepth(Particle_SystemCreate(), depth); }
    std::vector<std::string> Merge(RoomMerge kind = RoomMerge::All) {
        Recorder recorder;
        RoomDraw_Merge(room, kind, recorder);
        return recorder.items;
    }
    static std::string I(const CObjectInstance* instance) { return "instance " + std::to_string(instance->id); }
    static std::string T(int32_t id) { return "tile " + std::to_string(id); }

    CRoom* room = nullptr;
};

// All four items share depth 0, so only the tie rules decide. Of two instances the one created
// later is handed on first, which leaves the older one on top; the particles and the tile follow
// although the tile was added before the particles.
TEST_F(RoomDrawTest, AtOneDepthTheNewerInstanceTheOlderThenParticlesThenTheTile) {
    CObjectInstance* older = Instance(0);
    CObjectInstance* newer = Instance(0);
    int32_t tile = Tile(0);
    Particles(0);
    EXPECT_EQ(Merge(), (std::vector<std::string>{I(newer), I(older), "particles 0", T(tile)}));
}

TEST_F(RoomDrawTest, HighestDepthFirstAcrossTheThreeKinds) {
    // A particle system at 10 with an instance at 10 and a tile at 5.
    CObjectInstance* ten = Instance(10);
    int32_t five = Tile(5);
    Particles(10);
    EXPECT_EQ(Merge(), (std::vector<std::string>{I(ten), "particles 10", T(five)}));

    CObjectInstance* deep = Instance(50);
    CObjectInstance* front = Instance(-3);
    int32_t back = Tile(20), level = Tile(-3);
    Particles(7);
    // By depth this is 50, 20, 10, 10, 7, 5, -3, -3. The two ties go to the instance: before the
    // particles at 10 and before the tile at -3.
    EXPECT_EQ(Merge(), (std::vector<std::string>{I(deep), T(back), I(ten), "particles 10", "particles 7", T(five),
                                                 I(front), T(level)}));
    // The shorter walks leave out what they do not draw.
    EXPECT_EQ(Merge(RoomMerge::InstancesAndParticles),
              (std::vector<std::string>{I(deep), I(ten), "particles 10", "particles 7", I(front)}));
    EXPECT_EQ(Merge(RoomMerge::Instances), (std::vector<std::string>{I(deep), I(ten), I(front)}));
}

TEST_F(RoomDrawTest, DestroyedHiddenAndDeactivatedInstancesAndHiddenTilesAreLeftOut) {
    CObjectInstance* shown = Instance(0);
    // Three instances with one flag set apiece, at the depth of the shown one. A merge that missed
    // one of the flags would list an extra instance.
    Instance(0)->deleted = true;
    Instance(0)->visible = false;
    Instance(0)->deactivated = true;
    int32_t kept = Tile(0);
    Tile(1);
    room->tiles[0].visible = false;  // the tile at depth 1 sorts first
    EXPECT_EQ(Merge(), (std::vector<std::string>{I(shown), T(kept)}));
}

// The rectangle is given as left, top, right, bottom, and its edges count as inside: a tile 8 wide
// at x = -8 ends at 0 and is drawn, while one at -9 ends at -1 and is skipped. The tile at 70
// begins beyond the right edge, 64.
TEST_F(RoomDrawTest, TilesOutsideTheCullingRectangleAreSkippedTouchingOnesDrawn) {
    RoomDraw_SetCullRect({0, 0, 64, 48});
    int32_t touchingLeft = Tile(0, -8, 10);   // its right edge at 0
    int32_t touchingBottom = Tile(0, 10, 48);
    Tile(0, -9, 10);                          // one pixel short
    Tile(0, 70, 10);
    int32_t flipped = Tile(0, 4, 4);
    // A negative scale puts the tile's far edge left of its origin: 4 + 8 * -1 = -4. Taking that
    // as the right edge would wrongly skip the tile, so the two edges have to be put in order
    // before they are compared with the rectangle.
    room->tiles[Room_FindTileById(room, flipped)].xScale = -1;  // from -4 to 4
    std::vector<std::string> drawn = Merge();
    EXPECT_EQ(drawn, (std::vector<std::string>{T(touchingLeft), T(touchingBottom), T(flipped)}));
}

// The steps build on one another in the same room, adding one kind at a time. The walk must widen
// as soon as a kind appears, or that kind would not be drawn.
TEST_F(RoomDrawTest, TheCheapestWalkIsChosen) {
    EXPECT_EQ(RoomDraw_ChooseMerge(room), RoomMerge::All) << "no instances: particle systems only";
    Instance(0);
    EXPECT_EQ(RoomDraw_ChooseMerge(room), RoomMerge::Instances);
    Particles(3);
    EXPECT_EQ(RoomDraw_ChooseMerge(room), RoomMerge::InstancesAndParticles);
    Tile(0);
    EXPECT_EQ(RoomDraw_ChooseMerge(room), RoomMerge::All);
}

// ---- Views -------------------------------------------------------------------

struct FollowCase {
    const char* what;
    // border is the gap kept between the instance and the view's side, speed the most pixels moved
    // per update, with -1 for no limit. viewX is where the view starts and expected where one
    // update leaves it.
    int32_t roomWidth, viewWidth, border, speed, viewX, instanceX, expected;
};

TEST_F(RoomDrawTest, ViewsFollowTheirInstances) {
    // Past the right border the view moves to 100 + 8 - 64 = 44, past the left one to 104 - 8 =
    // 96. Two borders of 32 use up a view of 64, so it is centred: 100 - 32 = 68. At x = 318
    // following asks for 262, but the room ends the view at 320 - 64 = 256. For the view of 640
    // the right edge has the last word: 320 - 640 = -320, not 0.
    const FollowCase cases[] = {
        {"inside the border", 320, 64, 8, -1, 0, 30, 0},
        {"past the right border", 320, 64, 8, -1, 0, 100, 44},
        {"past the left border", 320, 64, 8, -1, 100, 104, 96},
        {"no room for borders: centred", 320, 64, 32, -1, 0, 100, 68},
        {"at most 4 pixels a frame", 320, 64, 8, 4, 0, 100, 4},
        {"held at the room's left edge", 320, 64, 8, -1, 50, 2, 0},
        {"held at the room's right edge", 320, 64, 8, -1, 0, 318, 256},
        {"a view wider than the room", 320, 640, 8, -1, 0, 100, -320},
    };
    CObjectInstance* target = Instance(0, OBJ_FOLLOW);
    room->viewsEnabled = true;
    room->height = 48;
    RoomView& view = room->views[0];
    view.visible = true;
    view.followedObject = OBJ_FOLLOW;
    view.viewY = 0;
    // The view is as high as the room, so 0 is the one viewY that keeps it inside, and the cases
    // differ only across.
    view.viewHeight = 48;
    for (const FollowCase& c : cases) {
        room->width = c.roomWidth;
        view.viewWidth = c.viewWidth;
        view.hborder = c.border;
        view.hspeed = c.speed;
        // Room_UpdateViews writes viewX, so it is set anew for each case; otherwise a case would
        // start where the one before it ended.
        view.viewX = c.viewX;
        target->x = static_cast<float>(c.instanceX);
        target->y = 10;
        Room_UpdateViews(room);
        EXPECT_EQ(view.viewX, c.expected) << c.what;
        EXPECT_EQ(view.viewY, 0) << c.what;
    }
}

TEST_F(RoomDrawTest, AViewFollowsAnInstanceByIdAndStaysWhenNoneIsLive) {
    CObjectInstance* first = Instance(0, OBJ_FOLLOW);
    CObjectInstance* second = Instance(0, OBJ_FOLLOW);
    room->viewsEnabled = true;
    room->width = 1000;
    RoomView& view = room->views[0];
    // A fresh RoomView brings a border of 32, which is the 32 in the expected positions below. The
    // room is 1000 wide so that its edges do not hold the view back.
    view = RoomView{};
    view.visible = true;
    view.viewWidth = 100;
    first->x = 500;
    second->x = 800;
    // followedObject takes an instance id as well as an object index. Following the object instead
    // would pick `first` at 500, so 732 shows that the id was used.
    view.followedObject = second->id;
    Room_UpdateViews(room);
    EXPECT_EQ(view.viewX, 800 + 32 - 100);

    view.followedObject = OBJ_FOLLOW;  // the object's first live instance
    Room_UpdateViews(room);
    // The view starts at 732 from the step before, so the instance at 500 lies past its left
    // border and pulls it to 468. Had `second` been followed, the view would have stayed at 732.
    EXPECT_EQ(view.viewX, 500 - 32);

    first->deactivated = true;
    second->deactivated = true;
    // 7 is a place that following either instance would change, so finding it again shows that the
    // view was left alone. Both ways of naming the target are tried, by object and by id.
    view.viewX = 7;
    Room_UpdateViews(room);
    EXPECT_EQ(view.viewX, 7) << "nothing to follow: the view stays";
    view.followedObject = second->id;
    Room_UpdateViews(room);
    EXPECT_EQ(view.viewX, 7);
}

TEST_F(RoomDrawTest, TheViewsOfTheFrameFillTheWindowViewTable) {
    room->viewsEnabled = true;
    for (int32_t i : {3, 5}) {
        RoomView& view = room->views[i];
        view.visible = true;
        view.portX = i == 3 ? 16 : 32;
        view.portWidth = view.viewWidth = 16;
        view.portHeight = view.viewHeight = 24;
        view.viewX = 100;
    }
    Room_UpdateViews(room);
    EXPECT_FALSE(WindowViews[0].used);
    EXPECT_TRUE(WindowViews[3].used);
    EXPECT_TRUE(WindowViews[5].used);
    EXPECT_EQ(WindowViews[5].portX, 32);
    // The ports span 16 .. 48 across and 0 .. 24 down of a 64 x 48 screen,
    // so they are drawn twice their size.
    GR_Display.clientWidth = 64;
    GR_Display.clientHeight = 48;
    int32_t x = 0, y = 0;
    // Window x is 2 * 37 = 74, which halves to 37; that is 5 into the port at 32, and with the
    // view at 100 gives 105. Down, 12 halves to 6, with port and view both at 0.
    WindowView_WindowToRoom(5, 2 * (32 + 5), 2 * 6, &x, &y);
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 6);

    // The table is filled anew by the update, so switching views off takes effect in it only after
    // the next Room_UpdateViews.
    room->viewsEnabled = false;
    Room_UpdateViews(room);
    EXPECT_FALSE(WindowViews[3].used);
}

// ---- The whole room -----------------------------------------------------------

TEST_F(RoomDrawTest, EachVisibleViewIsCurrentWhileDrawnAndTheGuiPassRunsOnceAfterThem) {
    // With Run_Room empty, Room_Enter finds no current room and leaves the fixture's own one
    // alone.
    Run_Room = nullptr;
    Room_Enter(RM_VIEWS, false);
    ASSERT_NE(Run_Room, nullptr);
    int32_t drawer = Run_Room->active.head->id;
    // Dropping what entering the room may have logged leaves only the entries of the draw.
    EventLog().clear();
    Room_Draw(Run_Room);
    std::string id = std::to_string(drawer);
    // The cull numbers are left, top, right, bottom: view 2 lies at (100, 50) and is 32 x 48,
    // hence 132 and 98. The GUI pass still sees view 2, the last one drawn; the current view goes
    // back to 0 only after it.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{
                              "draw " + id + " view 1 cull 0,0,32,48",
                              "draw " + id + " view 2 cull 100,50,132,98",
                              "gui view 2 size 64x48",
                          }));
    EXPECT_EQ(RoomDraw_GetCurrentView(), 0);
    EXPECT_EQ(Run_Globals.viewCurrent, 0);

    // With the GUI size set the pass has that size; -1 is the screen's again.
    EventLog().clear();
    RoomDraw_SetGuiSize(100, 50);
    Room_Draw(Run_Room);
    EXPECT_EQ(EventLog().back(), "gui view 2 size 100x50");
    RoomDraw_SetGuiSize(-1, -1);
    Room_Draw(Run_Room);
    EXPECT_EQ(EventLog().back(), "gui view 2 size 64x48");
    Run_Room = room;
}

TEST_F(RoomDrawTest, ATurnedViewCullsAgainstARectangleThatHoldsItAtAnyAngle) {
    Run_Room = nullptr;
    Room_Enter(RM_VIEWS, false);
    RoomView& view = Run_Room->views[1];
    view.viewX = 100;
    view.viewY = 50;
    view.viewWidth = 400;
    view.viewHeight = 300;
    view.angle = 30;
    Run_Room->views[2].visible = false;
    EventLog().clear();
    Room_Draw(Run_Room);
    ASSERT_FALSE(EventLog().empty());
    // The rectangle is a square around the view's centre (300, 200) with a side of 400 + 300 =
    // 700, so it runs from 300 - 350 = -50 to 650 and from -150 to 550. The view's diagonal is
    // 500, so it fits at any angle, and the 30 degrees do not enter the sum. The text before
    // "view" holds the instance id and is cut off.
    EXPECT_EQ(EventLog().front().substr(EventLog().front().find("view")), "view 1 cull -50,-150,650,550");
    Run_Room = room;
}

TEST_F(RoomDrawTest, WithoutViewsTheRoomFillsTheScreenAndTheCullingRectangleIsTheRoom) {
    Run_Room = nullptr;
    Room_Enter(RM_VIEWS, false);
    Run_Room->viewsEnabled = false;
    EventLog().clear();
    Room_Draw(Run_Room);
    // One draw and one GUI entry: without views the room is drawn once, as view 0, and the GUI
    // pass still runs.
    ASSERT_EQ(EventLog().size(), 2u);
    EXPECT_NE(EventLog()[0].find("view 0 cull 0,0,320,240"), std::string::npos) << EventLog()[0];
    EXPECT_EQ(EventLog()[1], "gui view 0 size 64x48");
    Run_Room = room;
}

TEST_F(RoomDrawTest, WindowPointsReachTheScreenThroughTheLetterbox) {
    GR_Display.keepAspect = true;
    GR_Display.gameWidth = 64;
    GR_Display.gameHeight = 48;
    // A 64 x 48 picture in a window of 128 x 48 keeps its size and leaves (128 - 64) / 2 = 32
    // pixels on either side. Window x 80 is therefore screen x 48.
    GR_Display.backBufferWidth = GR_Display.clientWidth = 128;
    GR_Display.backBufferHeight = GR_Display.clientHeight = 48;
    int32_t x = 0, y = 0;
    GR_WindowToScreen(32, 0, &x, &y);  // the image begins 32 pixels in
    EXPECT_EQ(x, 0);
    GR_WindowToScreen(80, 24, &x, &y);
    EXPECT_EQ(x, 48);
    EXPECT_EQ(y, 24);
    GR_Display.keepAspect = false;
    GR_WindowToScreen(64, 24, &x, &y);  // stretched: half the window across
    EXPECT_EQ(x, 32);
    // A width of 0 cannot serve as a divisor for the scale, so the point is passed on unchanged.
    GR_Display.clientWidth = 0;
    GR_WindowToScreen(5, 6, &x, &y);
    EXPECT_EQ(x, 5) << "no client area measured: one to one";
}

}  // namespace
