// The tutorial's rooms met as a new player meets them: the route's bot,
// with a person's hands and nothing but a new game's kit, the rooms'
// enemies awake, knowing nothing of where they stand (it only reacts to
// what it sees).
//
// rm_tutorial1's roach, the first armed enemy: the bot comes in through the
// roof and walks the room's designed ways. It crosses the cavern by the
// hops and leaves for rm_tutorial2; and, as a player whose hop falls short,
// it drops into the cavern and looks round there for a while (the way out
// of the cavern is the room generator's to check: every place reaches every
// exit). Each time it keeps at least half its health.
//
// The help cards of the rooms that hold enemies: a card darkens the whole
// view, and the game goes on under it. The player takes what brings each
// card (he comes into the room, walks to the place, takes the key), stands
// still reading it for ten seconds, puts it away with Space, and keeps at
// least half his health. So too the cards that warn of the enemies met
// later (the sniper post of hmid1, the wraiths of hmid2, the armoured
// roaches of room_ice_up1), read where the way in from the room before sets
// a player down, with no more than a new game's kit.

#include <set>
#include <string>

#include "Files/Object/Instance_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "tests/playthrough/Bot.h"

namespace {

constexpr const char* TUTORIAL_ROOM = "rm_tutorial1";
// Steps a player fallen into the cavern stands there taking it in.
constexpr int LOOK_STEPS = 150;
// Steps a new player stands reading a card: ten seconds.
constexpr int READ_STEPS = 300;

class TutorialRooms : public RouteBot {
protected:
    void SetUp() override {
        ASSERT_TRUE(Begin({"-noaudio"})) << Output();
        for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
        // A new game's player, made in the first room.
        ASSERT_TRUE(GoToRoom("rm_tutorial"));
    }
    // Into the room at (x, y) with full health, still.
    void Enter(const char* room, double x, double y) {
        ASSERT_TRUE(GoToRoom(room)) << room;
        CObjectInstance* guy = Player();
        Still(guy);
        Set(guy, hnl::x, x);
        Set(guy, hnl::y, y);
        Set(Hud(), hnl::hp, 100);
        Idle();
    }
    // ... on the arrival marker the way in sets him down on; the first
    // room's walking card, which comes a second after that room starts, is
    // not carried along.
    void Arrive(const char* room, const hnl::Object& marker) {
        ASSERT_TRUE(GoToRoom(room)) << room;
        Set(First(hnl::cue_manager), hnl::cue_countdown, -1);
        CObjectInstance* at = First(marker);
        ASSERT_TRUE(at) << room << " has no such arrival";
        Enter(room, at->x, at->y);
    }
    double Health() { return Get(Hud(), hnl::hp).Real(); }
    // The card up, or "".
    std::string Card() {
        CObjectInstance* cue = First(hnl::cue_manager);
        if (!cue || Get(cue, hnl::visible).Real() != 1) return "";
        return Sprite_GetName(int32_t(Get(cue, hnl::sprite_index).Real()));
    }
    // Holding `keys` until a card comes up (within `steps`), the player
    // stands reading it, puts it away with Space and keeps at least half
    // his health.
    void Read(const std::string& card, int steps, const std::set<int>& keys = {}) {
        std::string room = RoomName();
        for (int k = 0; k < steps && Card().empty() && Running(); k++) Hold(keys);
        ASSERT_EQ(Card(), card);
        CObjectInstance* guy = Player();
        double x = Get(guy, hnl::x).Real(), y = Get(guy, hnl::y).Real();
        // (A death would bring up its own screen, whose Space starts afresh.)
        for (int k = 0; k < READ_STEPS && Running(); k++) {
            Idle();
            ASSERT_TRUE(RoomName() == room && Player() && Health() > 0)
                << "killed reading " << card << " at " << x << ", " << y << " in step " << k;
        }
        for (int k = 0; k < 30 && !Hold({KEY_SPACE}) && Running(); k++) {
        }
        Idle();
        EXPECT_NE(Card(), card) << "Space did not put the card away";
        EXPECT_GE(Health(), 50) << "after reading " << card << " at " << x << ", " << y;
    }
};

class TutorialFight : public TutorialRooms {
protected:
    // Where the way in through the roof sets him down.
    void SetUp() override {
        TutorialRooms::SetUp();
        if (!HasFatalFailure()) Enter(TUTORIAL_ROOM, 352, 160);
    }
};

TEST_F(TutorialFight, TheHopsCrossTheCavernPastTheRoach) {
    EXPECT_EQ(PlayMoves({{TUTORIAL_ROOM, Act::Way, 0, 0, 0, "exit right"}}), "");
    for (int k = 0; k < 30 && RoomName() == TUTORIAL_ROOM && Running(); k++) Idle();
    EXPECT_EQ(RoomName(), "rm_tutorial2");
    EXPECT_GE(Health(), 50);
}

TEST_F(TutorialFight, AShortHopFallsWhereTheRoachCannotHurt) {
    // The cavern's torch lies on its floor under the hops.
    EXPECT_EQ(PlayMoves({{TUTORIAL_ROOM, Act::Way, 1312, 865, 0, "place torch"}}), "");
    ASSERT_EQ(RoomName(), TUTORIAL_ROOM);
    EXPECT_GT(Get(Player(), hnl::y).Real(), 800) << "not on the cavern's floor";
    for (int k = 0; k < LOOK_STEPS && Running(); k++) Idle();
    EXPECT_GE(Health(), 50) << "after looking round the cavern";
}

using TutorialCards = TutorialRooms;

// The hunchbacks' hall: both cards come as he walks in on the ledge over it.
TEST_F(TutorialCards, Tutorial2sTwoCardsReadOnTheLedgeIn) {
    Arrive("rm_tutorial2", hnl::spawn_left);
    ASSERT_NO_FATAL_FAILURE(Read("cue_hunchbacks", 60, {KEY_D}));
    ASSERT_NO_FATAL_FAILURE(Read("cue_whos_boss", 60));
}

// Down through the roof: two cards on the step under it, then the jump and
// roll card short of the brute's pit; and, as that card comes on every
// visit, down through the roof again (the first two read before) straight
// on to it.
TEST_F(TutorialCards, Tutorial3sCardsReadUnderTheRoofAndByTheBrutesPit) {
    Arrive("rm_tutorial3", hnl::spawn_top);
    ASSERT_NO_FATAL_FAILURE(Read("cue_controls_small", 60));
    ASSERT_NO_FATAL_FAILURE(Read("cue_options", 60));
    ASSERT_NO_FATAL_FAILURE(Read("cue_jump_roll", 200, {KEY_D}));
    ASSERT_TRUE(GoToRoom("rm_tutorial2"));
    Arrive("rm_tutorial3", hnl::spawn_top);
    ASSERT_NO_FATAL_FAILURE(Read("cue_jump_roll", 200, {KEY_D}));
}

// The inventory card as he walks in, the key's card as he takes it.
TEST_F(TutorialCards, Tutorial4sCardsReadByTheWayInAndAtTheKey) {
    Arrive("rm_tutorial4", hnl::spawn_left);
    ASSERT_NO_FATAL_FAILURE(Read("cue_inventory", 60, {KEY_D}));
    CObjectInstance* key = First(hnl::key);
    ASSERT_TRUE(key);
    ASSERT_EQ(PlayMoves({{"rm_tutorial4", Act::Take, key->x, key->y, 0, "key"}}), "");
    ASSERT_NO_FATAL_FAILURE(Read("cue_keys", 30));
}

// The cards of the enemies met later, each read on the arrival of the way
// a player first comes in by.
TEST_F(TutorialCards, TheLaterEnemiesCardsReadWhereThePlayerComesIn) {
    const struct {
        const char* room;
        const hnl::Object* arrival;
        const char* card;
    } cards[] = {
        {"hmid1", &hnl::spawn_left, "cue_snipers"},
        {"hmid2", &hnl::spawn_top, "cue_wraiths"},
        {"room_ice_up1", &hnl::spawn_left, "cue_aroaches"},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.room);
        Arrive(c.room, *c.arrival);
        ASSERT_NO_FATAL_FAILURE(Read(c.card, 60));
    }
}

}  // namespace
