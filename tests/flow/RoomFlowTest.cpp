// Travel from room to room: the connection table, the arrival markers and
// speeds, pending words, and the room the player came from.

#include <set>
#include <string>
#include <utility>

#include "Game/flow/RoomFlow.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

using hnl::Value;

TEST(RoomTable, HoldsTheDesignedPairs) {
    const struct {
        const char* from;
        const char* word;
        const char* to;  // null: no exit
    } cases[] = {
        {"rm_tutorial", "right", "rm_down_tutorial"},
        {"room_save1", "up", "room1"},
        {"room_save1", "left", "rm_tutorial4"},
        {"room1_2", "alt_right", "room1_3"},
        {"room8_2", "alt_down2", "room8_3"},
        {"room8_3", "alt_up2", "room8_2"},
        {"room8_3", "alt_up", "room8_2"},
        {"test2", "left", "test1"},
        {"test2", "down", "test1"},
        {"room_fin_center", "alt_up", "room_fin_top"},
        {"room_vask", "right", "rm_gold"},
        {"room_vask", "left", "fin_dwraith"},
        {"rm_tutorial", "left", nullptr},
        {"room_save1", "Up", nullptr},
        {"room_save1", "up ", nullptr},
        {"room_lagoon1", "alt_down", nullptr},
        {"room10_top2", "down", nullptr},
        {"room10_top3", "down", nullptr},
    };
    for (const auto& c : cases) {
        const char* next = hnl::RoomFlow_NextRoomName(c.from, c.word);
        if (c.to) {
            ASSERT_NE(next, nullptr) << c.from << " " << c.word;
            EXPECT_STREQ(next, c.to) << c.from << " " << c.word;
        } else {
            EXPECT_EQ(next, nullptr) << c.from << " " << c.word << " leads to " << next;
        }
    }
}

// 351 pairs, each once; only room8_2 and room8_3 use the third-exit words;
// the boot, title, text and ending rooms take no part, and nothing leaves
// the last room.
TEST(RoomTable, HasEachPairOnceAndNoExitsFromTheRoomsOutsideTheWorld) {
    ASSERT_EQ(hnl::RoomFlow_PairCount(), 351);
    std::set<std::pair<std::string, std::string>> pairs;
    const std::set<std::string> words = {"right",    "left",     "down",   "up",        "alt_right",
                                         "alt_left", "alt_down", "alt_up", "alt_down2", "alt_up2"};
    const std::set<std::string> outside = {"zibbo", "menu", "panorama_maker", "rm_txt", "rm_end"};
    int third_exits = 0;
    for (int n = 0; n < hnl::RoomFlow_PairCount(); n++) {
        const char* word = nullptr;
        const char* to = nullptr;
        const char* from = hnl::RoomFlow_Pair(n, &word, &to);
        ASSERT_NE(from, nullptr);
        EXPECT_TRUE(pairs.insert({from, word}).second) << from << " " << word << " twice";
        EXPECT_TRUE(words.count(word)) << word;
        EXPECT_FALSE(outside.count(from) || outside.count(to)) << from << " -> " << to;
        EXPECT_STRNE(from, "rm_gold");
        if (std::string(word).back() == '2') {
            third_exits++;
            EXPECT_TRUE(std::string(from) == "room8_2" || std::string(from) == "room8_3") << from;
        }
    }
    EXPECT_EQ(third_exits, 2);
    const char* w = nullptr;
    const char* t = nullptr;
    EXPECT_EQ(hnl::RoomFlow_Pair(351, &w, &t), nullptr);
}

class RoomFlow : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        StartFlow();
        Create(hnl::guy, 500, 500);
    }
    // Instances travel as copies: Player() and Control() find them anew.
    // Writes the word as the player's exit does and lets the controller act.
    void Leave(const char* word) {
        Set(Control(), hnl::room_flow, word);
        Step(1);
    }
};

TEST_F(RoomFlow, TheExitWordTakesThePlayerToTheNextRoomsMarker) {
    const struct {
        const char* from;
        const char* word;
        const char* to;
        double x, y;      // where the player arrives
        double hsp, vsp;  // its speeds then
    } cases[] = {
        {"room_save1", "up", "room1", 900, 1400, 0, -40},
        {"room1", "right", "room1_1tunnel", 40, 800, 3, 4},
        {"room8_2", "alt_down2", "room8_3", 700, 60, 3, 4},
        {"room8_3", "alt_up2", "room8_2", 300, 1400, 0, -40},
        {"room_lagoon_bottom", "alt_up", "room_lagoon2", 1200, 1450, 0, -40},
        // test1 has no spawn_right here: the player stays where it was.
        {"test2", "left", "test1", 500, 500, 3, 4},
    };
    for (const auto& c : cases) {
        GoTo(c.from);
        Set(Player(), hnl::x, 500);
        Set(Player(), hnl::y, 500);
        Set(Player(), hnl::hsp, 3);
        Set(Player(), hnl::vsp, 4);
        Leave(c.word);
        ASSERT_EQ(RoomName(), c.to) << c.from << " " << c.word;
        EXPECT_EQ(Get(Player(), hnl::x), c.x) << c.word;
        EXPECT_EQ(Get(Player(), hnl::y), c.y) << c.word;
        EXPECT_EQ(Get(Player(), hnl::hsp), c.hsp) << c.word;
        EXPECT_EQ(Get(Player(), hnl::vsp), c.vsp) << c.word;
        EXPECT_EQ(Get(Control(), hnl::room_flow), Value("empty"));
    }
}

// A word with no exit from the room stays pending and changes nothing;
// "empty" does nothing at all.
TEST_F(RoomFlow, AWordWithoutAnExitStaysPending) {
    GoTo("room1");
    for (const char* word : {"up", "alt_down2", "sideways"}) {
        Leave(word);
        Step(3);
        EXPECT_EQ(RoomName(), "room1") << word;
        EXPECT_EQ(Get(Control(), hnl::room_flow), Value(word));
    }
    Leave("empty");
    Step(2);
    EXPECT_EQ(RoomName(), "room1");
    EXPECT_EQ(Get(Control(), hnl::room_flow), Value("empty"));
}

// A room started with a word that is none of the ten leaves the player
// where it is and clears the word.
TEST_F(RoomFlow, AnUnknownWordAtRoomStartPlacesNoOne) {
    Set(Control(), hnl::room_flow, "sideways");
    Set(Player(), hnl::vsp, 4);
    {
        hnl::Frame frame(Control(), Control());
        hnl::room_goto(hnl::asset_get_index("room1"));
    }
    Step(1);
    ASSERT_EQ(RoomName(), "room1");
    EXPECT_EQ(Get(Player(), hnl::x), 500);
    EXPECT_EQ(Get(Player(), hnl::vsp), 4);
    EXPECT_EQ(Get(Control(), hnl::room_flow), Value("empty"));
}

// Leaving the title room keeps the room the player came from; leaving any
// other room makes it that room.
TEST_F(RoomFlow, TheRoomLeftIsRememberedExceptTheTitleRoom) {
    Set(Control(), hnl::one_room_ago, 77);
    GoTo("room_save1");
    EXPECT_EQ(Get(Control(), hnl::one_room_ago), 77);
    Leave("up");
    ASSERT_EQ(RoomName(), "room1");
    EXPECT_EQ(Get(Control(), hnl::one_room_ago), 4) << "room_save1's index";
}

}  // namespace
