// Screenshots along the recorded route: the player crawling, rolling and
// swimming, an enemy of each family the route meets, the bosses in their
// arenas, and a room of each area the route passes. Each run starts from
// the save a route segment wrote at a fountain (Route.h: the segments' runs
// keep them), continues slot 1 from the title and plays its script
// (look_*.run, the start of the next segment's recording, or moves of its
// own) to the checkpoints of its look_*.points, whose shots are the
// pictures. LOOKS_TRACE=1 prints the player's sprite and the enemies in
// view every ten steps, to choose a shot's step from; LOOKS_ONLY=<name>
// plays that look alone.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/Object/Instance_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/Route.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Look {
    const char* name;   // look_<name>.run and .points beside this file
    const char* start;  // the fountain whose save (a route segment's) it starts from
};

const Look LOOKS[] = {
    {"crawl_roll", "room_save1"},  {"swim_fish", "room_fish_save"},     {"roaches", "room_open1"},
    {"executioner", "room_savex"}, {"roach_boss", "room_bffroach_save"}, {"birds", "room_open3"},
    {"gols_wraith", "mid_save"},   {"test_halls", "room1_3_save"},     {"lagoon", "room_lagoon_save"},
    {"works", "room_save3"},
};

class Looks : public Playthrough {
protected:
    void SetUp() override {
        Playthrough::SetUp();
        // The first game of the program picks the video driver: pictures
        // need the display's.
        if (std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
        // Rooms along the route draw into surfaces that keep what every
        // frame left (stains, lights), so the looks draw every frame, as the
        // references were taken.
        setenv("PLAYTHROUGH_DRAW_ALL", "1", 0);
        if (std::getenv("LOOKS_TRACE")) each_step_ = [this](int step) { Trace(step); };
    }

    void Trace(int step) {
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

TEST_F(Looks, TheLivingAlongTheRoute) {
    bool started = false;
    const char* only = std::getenv("LOOKS_ONLY");
    for (const Look& look : LOOKS) {
        if (only && look.name != std::string(only)) continue;
        SCOPED_TRACE(look.name);
        const RouteSegment* saving = SegmentEndingAt(look.start);
        ASSERT_NE(saving, nullptr) << "no route segment ends at " << look.start;
        std::string save = ReadFile(ChainSave(*saving));
        ASSERT_FALSE(save.empty()) << "no save of " << saving->name << " in " << ChainSave(*saving);
        if (!started) {
            // The save area is named after the game: one start makes it.
            ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
            EndGame();
            started = true;
        }
        WriteSave("save_slot1.ini", save);
        std::string name = std::string("look_") + look.name;
        std::string differs = Play(PLAYTHROUGH_DIR "/" + name + ".rec", PLAYTHROUGH_SOURCE "/" + name + ".points",
                                   {"-noaudio"});
        EXPECT_EQ(differs, "") << "rooms entered: " << Rooms();
        ExpectCleanLog(look.name);
        EndGame();
    }
}

}  // namespace
