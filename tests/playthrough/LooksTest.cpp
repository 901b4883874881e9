// Screenshots along the recorded route: the player crawling, rolling and
// swimming, an enemy of each family the route meets, the bosses in their
// arenas, and a room of each area the route passes. Each run starts from
// the save a route segment wrote at a fountain (Route.h: the segments' runs
// keep them), continues slot 1 from the title and plays its script
// (look_*.run, the start of the next segment's recording, or moves of its
// own) to the checkpoints of its look_*.points, whose shots are the
// pictures. Each look is a test of its own (Route/LooksTest.*/<name>),
// run once the route has kept its start. LOOKS_TRACE=1 prints the
// player's sprite and the enemies in view every ten steps, to choose a
// shot's step from.
#include <cmath>
#include <cstdio>
#include <string>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/Route.h"

namespace {

struct Look {
    const char* name;   // look_<name>.run and .points beside this file
    const char* start;  // the fountain whose save (a route segment's) it starts from
    // Each room builds the mask of its walls that stains are drawn through
    // in the step that enters it, which a run drawing the shot's room from
    // its entry misses: a look whose shot shows stains draws every frame.
    ShotDrawing drawing = ShotDrawing::ShotRooms;
};

inline void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

// (CMakeLists.txt names each look's start segment for its test's fixture.)
const Look LOOKS[] = {
    {"crawl_roll", "room_save1"},   {"swim_fish", "room_fish_save"},
    {"roaches", "room_open1"},      {"executioner", "room_savex"},
    {"birds", "room_open3", ShotDrawing::EveryFrame},
    {"gols_wraith", "mid_save", ShotDrawing::EveryFrame},
    {"test_halls", "room1_3_save"}, {"lagoon", "room_lagoon_save"},
    {"works", "room_save3"},        {"roach_boss", "room_bffroach_save", ShotDrawing::EveryFrame},
    {"gol_sniper", "room7_save", ShotDrawing::EveryFrame},
};

class Looks : public PicturedPlaythrough {
protected:
    Looks() : PicturedPlaythrough("LOOKS_TRACE") {}

    void Trace(int step) override {
        if (step % 10) return;
        CObjectInstance* guy = Player();
        if (!guy) return;
        double x = Get(guy, hnl::x).Real(), y = Get(guy, hnl::y).Real();
        std::string seen;
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
            if (!IsEnemy(i) || std::abs(i->x - x) > 512 || std::abs(i->y - y) > 384) continue;
            seen += std::string(" ") + Object_GetName(i->objectIndex) + "@" + std::to_string(int(i->x - x)) + "," +
                    std::to_string(int(i->y - y));
        }
        std::fprintf(stderr, "look %d %s %.2f %.2f %s%s\n", step, RoomName().c_str(), x, y,
                     Sprite_GetName(int32_t(Get(guy, hnl::sprite_index).Real())), seen.c_str());
    }
};

class LooksTest : public Looks, public testing::WithParamInterface<Look> {};

TEST_P(LooksTest, ThePicturesAlongTheRoute) {
    const Look& look = GetParam();
    const RouteSegment* saving = SegmentEndingAt(look.start);
    ASSERT_NE(saving, nullptr) << "no route segment ends at " << look.start;
    std::string save = ReadFile(ChainSave(*saving));
    ASSERT_FALSE(save.empty()) << NoChainSave(*saving);
    // The save area is named after the game: a start makes it.
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    EndGame();
    WriteSave("save_slot1.ini", save);
    // Rooms along the route draw into surfaces that keep what earlier
    // frames left; the references were taken drawing every frame.
    drawing_ = look.drawing;
    std::string name = std::string("look_") + look.name;
    std::string differs =
        Play(PLAYTHROUGH_DIR "/" + name + ".rec", PLAYTHROUGH_SOURCE "/" + name + ".points", {"-noaudio"});
    EXPECT_EQ(differs, "") << "rooms entered: " << Rooms();
    ExpectCleanLog(look.name);
}

INSTANTIATE_TEST_SUITE_P(Route, LooksTest, testing::ValuesIn(LOOKS),
                         [](const testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

}  // namespace
