// The game played from its recordings: the program's -playback reads input
// recordings written by tools/playthrough/make-recording from the scripts
// beside this file, and the run is checked against its checkpoints (the
// room, the player's position and chosen hud values at chosen steps). A run
// that goes another way names the first checkpoint that differs.

#include <map>
#include <string>

#include "tests/playthrough/PlaythroughSupport.h"

namespace {

// Boot splash, title screen, a new game in slot 1, the intro paged with
// Space, the tutorial's rooms walked through to the first fountain, which
// saves; the game is quit through the pause menu's Main Menu and the
// title's Exit. A second start continues slot 1 from the title screen and
// finds the saved room, place, health, inventory and ammunition, by
// recorded input alone.
TEST_F(Playthrough, ANewGameIsSavedAtTheFirstFountainAndContinuedFromTheTitle) {
    std::string first = Play(PLAYTHROUGH_DIR "/new_game.rec", PLAYTHROUGH_SOURCE "/new_game.points");
    ASSERT_EQ(first, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(),
              "zibbo > menu > rm_txt > rm_tutorial > rm_down_tutorial > rm_tutorial1 > rm_tutorial2 > "
              "rm_tutorial3 > rm_tutorial4 > room_save1 > zibbo > menu");
    EXPECT_FALSE(Running()) << "the title's Exit did not end the game";
    ExpectCleanLog("the new game");

    // The fountain's save holds the state of the step that wrote it.
    ASSERT_TRUE(SaveExists("save_slot1.ini"));
    std::map<std::string, std::string> saved = SaveSection(ReadSave("save_slot1.ini"));
    std::map<std::string, std::string> at_save = at_save_;
    EXPECT_GT(save_step_, 1800) << "the last save came before room_save1";
    EXPECT_TRUE(Alike(saved["room"], std::to_string(save_room_))) << saved["room"];
    int kept = 0;
    for (const auto& [key, value] : at_save) {
        if (!Kept(key)) continue;
        kept++;
        EXPECT_TRUE(saved.count(key)) << key << " is not in the save";
        EXPECT_TRUE(Alike(saved[key], value)) << key << ": saved " << saved[key] << ", the game had " << value;
    }
    EXPECT_GT(kept, 30);
    EXPECT_EQ(at_save["hud.slots_0"], "torch");
    EndGame();

    std::string second = Play(PLAYTHROUGH_DIR "/continue_game.rec", PLAYTHROUGH_SOURCE "/continue_game.points");
    EXPECT_EQ(second, "") << "rooms entered: " << Rooms();
    EXPECT_EQ(Rooms(), "zibbo > menu > room_save1");
    ExpectCleanLog("the continued game");
    EXPECT_EQ(Get(Control(), hnl::savename), hnl::Value("save_slot1"));
    for (const auto& [key, value] : Live())
        if (Kept(key)) {
            EXPECT_TRUE(Alike(value, saved[key])) << key << ": " << value << ", saved " << saved[key];
        }
}

}  // namespace
