// The game continued from the title: the save the route's new game wrote at
// the first fountain (that run left the game by the title's Exit, which
// takes the splash's mark away) is continued by recorded input alone, and
// the player, health, inventory and ammunition are the saved ones.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/playthrough/PlaythroughSupport.h"
#include "tests/playthrough/Route.h"

namespace {

TEST_F(Playthrough, TheFirstFountainsSaveIsContinuedFromTheTitle) {
    std::string start = ReadFile(ChainSave(Route().front()));
    ASSERT_FALSE(start.empty()) << NoChainSave(Route().front());
    // The save area is named after the game: a start makes it, and marks
    // the splash as shown, which the new game's Exit had undone. The first
    // game of the program picks the video driver: the shots need the
    // display's.
    if (std::getenv("DISPLAY")) unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
    EndGame();
    WriteSave("save_slot1.ini", start);
    std::remove((SaveArea() + "intro.ini").c_str());
    std::map<std::string, std::string> saved = SaveSection(start);

    // The game as it stands in the step the saved room comes in, before
    // anything in it moves (a save written as the player landed on the
    // fountain has him fall the last pixels after).
    std::map<std::string, std::string> loaded;
    each_step_ = [&](int) {
        if (loaded.empty() && RoomName() == "room_save1") loaded = Live();
    };
    std::string differs = Play(PLAYTHROUGH_DIR "/continue_game.rec", PLAYTHROUGH_SOURCE "/continue_game.points");
    each_step_ = nullptr;
    EXPECT_EQ(differs, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(), "zibbo > menu > room_save1");
    ExpectCleanLog("the continued game");
    EXPECT_EQ(Get(Control(), hnl::savename), hnl::Value("save_slot1"));
    int kept = 0;
    for (const auto& [key, value] : loaded)
        if (Kept(key)) {
            kept++;
            EXPECT_TRUE(Alike(value, saved[key])) << key << ": " << value << ", saved " << saved[key];
        }
    EXPECT_GT(kept, 30);
}

}  // namespace
