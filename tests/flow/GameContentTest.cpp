// The flow on the game's own content: every room the table names is a room
// of the game, the player arrives on the real markers, and a save in a real
// save room holds the hud's whole state.

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "Game/flow/RoomFlow.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

using hnl::Value;

bool HasRoomFile(const std::string& room) {
    struct stat info;
    return stat((std::filesystem::path(CONTENT_TREE) / "rooms" / (room + ".txt")).c_str(), &info) == 0;
}

TEST(RoomTableOnTheGame, NamesOnlyRoomsOfTheGame) {
    for (int n = 0; n < hnl::RoomFlow_PairCount(); n++) {
        const char* word = nullptr;
        const char* to = nullptr;
        const char* from = hnl::RoomFlow_Pair(n, &word, &to);
        EXPECT_TRUE(HasRoomFile(from)) << from;
        EXPECT_TRUE(HasRoomFile(to)) << from << " " << word << " -> " << to;
    }
}

class GameContent : public FlowTest {
protected:
    void StartTheGame() {
        ASSERT_TRUE(StartGame(GAME_CONTAINER)) << Output();
        GoTo("menu");
        ASSERT_NE(Control(), nullptr) << "the title room holds the controller";
        ASSERT_NE(Hud(), nullptr);
    }
};

// "up" from room_save1 leads to room1, onto its spawn_bottom, thrown up.
TEST_F(GameContent, UpFromTheFirstSaveRoomArrivesOnRoomOnesBottomMarker) {
    StartTheGame();
    GoTo("room_save1");
    Create(hnl::guy, 100, 100);
    Set(Control(), hnl::room_flow, "up");
    Step(1);
    ASSERT_EQ(RoomName(), "room1");
    CObjectInstance* marker = First(hnl::spawn_bottom);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Get(Player(), hnl::x), Get(marker, hnl::x));
    EXPECT_EQ(Get(Player(), hnl::y), Get(marker, hnl::y));
    EXPECT_EQ(Get(Player(), hnl::hsp), 0);
    EXPECT_EQ(Get(Player(), hnl::vsp), -40);
    EXPECT_EQ(Get(Control(), hnl::one_room_ago), hnl::asset_get_index("room_save1"));
}

// With the hud the game makes, a save writes every hud key of the snapshot
// and a load gives them back.
TEST_F(GameContent, ASaveOfTheGamesHudLoadsBack) {
    StartTheGame();
    Set(Hud(), hnl::slot, 2);
    Run(Hud(), [] { return hnl::scr_new_save(); });
    Step(1);
    GoTo("room_save1");
    Create(hnl::guy, 320, 240);
    Set(Hud(), hnl::hp, 73);
    {
        hnl::Frame frame(Hud(), Hud());
        hnl::self[hnl::slots][2] = "pistol";
        hnl::self[hnl::b3_quantities][4] = 9;
    }
    Run(Hud(), [] { return hnl::scr_save(); });
    std::string file = ReadSave("save_slot2.ini");
    int missing = 0;
    EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
        if (group.object != &hnl::hud) return;
        std::string name = hnl::SaveSnapshot_Key(group, key, index) + "=";
        if (file.find("\n" + name) == std::string::npos && file.find(name) != 0) {
            ADD_FAILURE() << name << " is not in the slot";
            missing++;
        }
    });
    EXPECT_EQ(missing, 0);

    Set(Hud(), hnl::hp, 1);
    {
        hnl::Frame frame(Hud(), Hud());
        hnl::self[hnl::slots][2] = "empty";
    }
    Run(Hud(), [] { return hnl::scr_load(); });
    EXPECT_EQ(Get(Hud(), hnl::hp), 73);
    hnl::Frame frame(Hud(), Hud());
    EXPECT_EQ(Value(hnl::self[hnl::slots][2]), Value("pistol"));
    EXPECT_EQ(Value(hnl::self[hnl::b3_quantities][4]), 9);
}

// The save fountain flows: it steps through the thirty frames of its
// sprite, and its highlight through the same frames of its own.
TEST_F(GameContent, TheSaveFountainFlowsThroughItsFrames) {
    StartTheGame();
    GoTo("room_save1");
    Create(hnl::guy, 100, 100);
    CObjectInstance* fountain = First(hnl::save_fountain);
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(Get(fountain, hnl::sprite2), hnl::spr_save_fountain_highlight.Index());
    std::set<double> shown;
    for (int s = 0; s < 40; s++) {
        Step(1);
        double frame = std::floor(Get(fountain, hnl::image_index).Real());
        EXPECT_LT(frame, 30);
        shown.insert(frame);
    }
    EXPECT_EQ(shown.size(), 30u);
}

}  // namespace
