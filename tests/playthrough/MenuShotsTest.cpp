// Screenshots of the screens that speak to the player: the slot panel, an
// intro page and the first help card of a new game; the HUD holding the
// torch, the torch's item card and the Controls card over the pause menu in
// a continued game; a slide of the ending. Each run continues slot 1 from
// the title (a new game writes it first) and plays its script
// (screen_*.run) to the checkpoints of its screen_*.points, whose shots are
// the pictures. SCREENS_TRACE=1 prints the room and the player's position
// every ten steps, to write checkpoints from.
#include <cstdio>
#include <string>

#include "Files/Object/Instance_Class.h"
#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/Route.h"

namespace {

struct Screens {
    const char* name;  // screen_<name>.run and .points beside this file
    // The save slot 1 holds when the run starts: the first fountain's (the
    // route's new game wrote it), one in the ending's room, or none (a new
    // game).
    enum Start { Fresh, Fountain, Ending } start;
};

const Screens RUNS[] = {{"new", Screens::Fresh}, {"continue", Screens::Fountain}, {"ending", Screens::Ending}};

class MenuShots : public PicturedPlaythrough {
protected:
    MenuShots() : PicturedPlaythrough("SCREENS_TRACE") {}

    void Trace(int step) override {
        if (step % 10) return;
        CObjectInstance* guy = Player();
        if (guy)
            std::fprintf(stderr, "screens %d %s %.2f %.2f\n", step, RoomName().c_str(), Get(guy, hnl::x).Real(),
                         Get(guy, hnl::y).Real());
        else
            std::fprintf(stderr, "screens %d %s -\n", step, RoomName().c_str());
    }
};

TEST_F(MenuShots, TheScreensThatSpeakToThePlayer) {
    // The save area is named after the game: one start makes it.
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    EndGame();
    for (const Screens& run : RUNS) {
        SCOPED_TRACE(run.name);
        if (run.start == Screens::Fountain) {
            std::string save = ReadFile(ChainSave(Route().front()));
            ASSERT_FALSE(save.empty()) << NoChainSave(Route().front());
            WriteSave("save_slot1.ini", save);
        } else if (run.start == Screens::Ending) {
            WriteSave("save_slot1.ini", "[save]\nroom=" + std::to_string(hnl::rm_end.index) + "\n");
        }
        std::string name = std::string("screen_") + run.name;
        std::string differs = Play(PLAYTHROUGH_DIR "/" + name + ".rec", PLAYTHROUGH_SOURCE "/" + name + ".points",
                                   {"-noaudio"});
        EXPECT_EQ(differs, "") << "rooms entered: " << Rooms();
        ExpectCleanLog(run.name);
        EndGame();
    }
}

}  // namespace
