// Chests and the mimic.
#include "tests/doors/DoorsGame.h"

namespace {

using hnl::Value;

constexpr double CHEST_X = 1000, CHEST_Y = 1280;  // resting on the floor

class ChestsBase : public DoorsTest {
protected:
    // The loot units that lie in the room: one per small piece, five per
    // large one.
    double LootUnits() {
        return static_cast<double>(Count(hnl::loot_small) - Count(hnl::loot_large)) +
               5.0 * static_cast<double>(Count(hnl::loot_large));
    }
};

class ChestCases : public ChestsBase {
protected:
    void AChestOpensOnlyFromCloseByOnItsLeft();
    void AnOpenedChestThrowsOut115Units();
    void ALockedChestOpensWhenItsLockIsOpened();
    void ABlastThatEndsAMimicReleasesThePlayer();
    void AMimicIsSafeFromFarOrShelteredBlasts();
    void ABoxIsNamedByItsRoomAndKeepsItsSlots();
    void OneBoxIsOpenAtATime();
};

// The chest's reach as a table: 128 pixels to its left opens, 129 does not;
// 100 pixels to its right opens, 101 does not, however near.
void ChestCases::AChestOpensOnlyFromCloseByOnItsLeft() {
    const std::string refused = "Notification / You need to get closer. This chest opens from the left.";
    struct Case {
        double dx;
        bool opens;
    };
    const Case cases[] = {{-128, true}, {-129, false}, {100, true}, {101, false}, {0, true}};
    CObjectInstance* guy = Player(CHEST_X, CHEST_Y);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        CObjectInstance* chest = Create(hnl::chest, CHEST_X, CHEST_Y);
        Set(guy, hnl::x, CHEST_X + c.dx);
        Set(guy, hnl::y, CHEST_Y);
        Notice();
        Perform(chest, 6, c.dx < 0 ? 4 : 5);  // either button
        EXPECT_EQ(Real(chest, hnl::open), c.opens ? 1 : 0);
        EXPECT_EQ(Real(chest, hnl::make_loot), c.opens ? 115 : 0);
        EXPECT_EQ(Notice(), c.opens ? " / " : refused);
        On(chest, [] {
            hnl::instance_destroy();
            return Value();
        });
    }
}

// An opened chest throws out exactly 115 units of loot, one small piece a
// step and now and then a large one, every piece upwards.
void ChestCases::AnOpenedChestThrowsOut115Units() {
    CObjectInstance* guy = Player(CHEST_X - 100, CHEST_Y);
    CObjectInstance* chest = Create(hnl::chest, CHEST_X, CHEST_Y);
    size_t sounds = PlaysOf(hnl::snd_chest_open);
    Perform(chest, 6, 4);
    ASSERT_EQ(Real(chest, hnl::make_loot), 115);
    EXPECT_EQ(PlaysOf(hnl::snd_chest_open), sounds + 1);
    // Without the player the loot stays where it lands, to be counted.
    On(guy, [] {
        hnl::instance_destroy();
        return Value();
    });
    for (int k = 0; k < 115 && Real(chest, hnl::make_loot) > 0; k++) {
        size_t before = Count(hnl::loot_small);
        Step(1);
        EXPECT_LE(Count(hnl::loot_small) - before, 2u);
    }
    EXPECT_EQ(Real(chest, hnl::make_loot), 0);
    EXPECT_EQ(LootUnits(), 115);
    EXPECT_GT(Count(hnl::loot_large), 0u);
    EXPECT_EQ(Real(chest, hnl::image_index), 1);
}

// A chest on a red lock says it is locked; once the lock is opened it opens
// by itself on its next step, silently, with its room's item.
void ChestCases::ALockedChestOpensWhenItsLockIsOpened() {
    Player(CHEST_X - 60, CHEST_Y);
    CObjectInstance* lockOn = Create(hnl::lock_low, CHEST_X, CHEST_Y - 20);
    CObjectInstance* chest = Create(hnl::chest, CHEST_X, CHEST_Y);
    EXPECT_EQ(Real(chest, hnl::locked), 1);
    size_t sounds = PlaysOf(hnl::snd_chest_open);
    Notice();
    Perform(chest, 6, 4);
    EXPECT_EQ(Notice(), "Notification / The chest is locked.");
    EXPECT_EQ(Real(chest, hnl::open), 0);
    size_t before = Count(hnl::health_red);
    On(lockOn, [] {
        hnl::instance_change(hnl::lock_low_open, true);
        return Value();
    });
    Step(1);
    EXPECT_EQ(Real(chest, hnl::open), 1);
    EXPECT_EQ(Real(chest, hnl::locked), 0);
    EXPECT_EQ(Count(hnl::health_red), before + 1);
    EXPECT_EQ(PlaysOf(hnl::snd_chest_open), sounds);
}

// The mimic swallows the player who opens it; a near blast then bursts it
// into 20 pieces of loot and lets the player go.
void ChestCases::ABlastThatEndsAMimicReleasesThePlayer() {
    CObjectInstance* guy = Player(CHEST_X - 100, CHEST_Y);
    CObjectInstance* mimic = Create(hnl::fake_boobs, CHEST_X, CHEST_Y);
    Step(1);
    SetHud(hnl::armor, "none");
    Perform(mimic, 6, 5);
    EXPECT_EQ(Real(mimic, hnl::open), 1);
    EXPECT_EQ(Real(mimic, hnl::open_counter), 28);
    EXPECT_EQ(Real(guy, hnl::visible), 0);
    Step(3);
    CObjectInstance* arm = First(hnl::arm);
    ASSERT_NE(arm, nullptr);
    EXPECT_NE(Real(arm, hnl::x_override), 0);
    size_t loot = Count(hnl::loot_small);
    CObjectInstance* blast = Create(hnl::nadesplosion, CHEST_X + 100, CHEST_Y);
    On(mimic, [&] {
        hnl::Frame frame(mimic, blast);
        hnl::event_perform(hnl::ev_collision, hnl::nadesplosion);
        return Value();
    });
    EXPECT_TRUE(Is(mimic, hnl::chest_splosion));
    EXPECT_EQ(Count(hnl::loot_small), loot + 20);
    EXPECT_EQ(Real(guy, hnl::visible), 1);
    EXPECT_EQ(Real(guy, hnl::hold), 0);
    EXPECT_EQ(Real(arm, hnl::x_override), 0);
    EXPECT_EQ(Real(arm, hnl::y_override), 0);
}

// A blast 175 pixels away, or behind a wall, leaves the mimic alone.
void ChestCases::AMimicIsSafeFromFarOrShelteredBlasts() {
    struct Case {
        double dx;
        bool wall;
        bool bursts;
    };
    const Case cases[] = {{174, false, true}, {175, false, false}, {100, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        CObjectInstance* mimic = Create(hnl::fake_boobs, CHEST_X, CHEST_Y);
        CObjectInstance* wall = c.wall ? Wall(CHEST_X + 40, CHEST_Y - 100) : nullptr;
        if (wall) Set(wall, hnl::image_yscale, 4);
        CObjectInstance* blast = Create(hnl::nadesplosion, CHEST_X + c.dx, CHEST_Y);
        {
            hnl::Frame frame(mimic, blast);
            hnl::event_perform(hnl::ev_collision, hnl::nadesplosion);
        }
        EXPECT_EQ(Is(mimic, hnl::chest_splosion), c.bursts);
        if (!Is(mimic, hnl::chest_splosion))
            On(mimic, [] {
                hnl::instance_destroy();
                return Value();
            });
    }
}

// A box made without a name takes its room's at Alarm 0 (the field's is
// "box6") and the store's five slots with it; until then it is not ready:
// it neither opens nor is picked up. Picked up, it hands its slots back to
// the store; the name already carried refuses the pick-up.
void ChestCases::ABoxIsNamedByItsRoomAndKeepsItsSlots() {
    const char* words[] = {"pistol", "empty", "key", "health_green", "empty"};
    On(hud, [&] {
        for (int k = 0; k < 5; k++) {
            hnl::self[hnl::b6_slots][k] = words[k];
            hnl::self[hnl::b6_quantities][k] = k + 1;
        }
        return Value();
    });
    CObjectInstance* guy = Player(CHEST_X - 60, CHEST_Y);
    CObjectInstance* box = Create(hnl::box, CHEST_X, CHEST_Y - 10);
    CursorAt(CHEST_X, CHEST_Y - 10);
    Step(1);
    Perform(box, 6, 4);
    Perform(box, 6, 5);
    EXPECT_EQ(Text(box, hnl::state), "closed");
    EXPECT_TRUE(Alive(box, hnl::box));
    EXPECT_EQ(Text(box, hnl::box_name), "none");
    Step(2);
    ASSERT_EQ(Text(box, hnl::box_name), "box6");
    auto cell = [&](CObjectInstance* of, const hnl::Var& array, int k) {
        return On(of, [&] { return Value(hnl::self[array][k]); });
    };
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(cell(box, hnl::slots, k).ToText(), words[k]);
        EXPECT_EQ(cell(box, hnl::quantities, k).Real(), k + 1);
    }
    Perform(box, 6, 4);
    EXPECT_EQ(Text(box, hnl::state), "open");
    EXPECT_EQ(HudReal(hnl::box_open), Real(box, hnl::id));
    On(box, [] {
        hnl::self[hnl::slots][1] = "torch";
        hnl::self[hnl::quantities][1] = 3;
        return Value();
    });
    Put(0, "box6", 1);
    Notice();
    Perform(box, 6, 5);
    EXPECT_EQ(Notice(), "Error / multiple instances of box6");
    EXPECT_TRUE(Alive(box, hnl::box));
    Put(0, "empty", 0);
    Perform(box, 6, 5);
    EXPECT_FALSE(Alive(box, hnl::box));
    EXPECT_EQ(SlotWord(0), "box6");
    EXPECT_EQ(HudReal(hnl::box_open), 0);
    EXPECT_EQ(cell(hud, hnl::b6_slots, 1).ToText(), "torch");
    EXPECT_EQ(cell(hud, hnl::b6_quantities, 1).Real(), 3);
    EXPECT_EQ(cell(hud, hnl::b6_slots, 3).ToText(), "health_green");
    (void)guy;
}

// Opening a box closes the one open before; leaving the room closes it.
void ChestCases::OneBoxIsOpenAtATime() {
    Player(CHEST_X, CHEST_Y);
    CObjectInstance* a = Create(hnl::box, CHEST_X - 50, CHEST_Y - 10);
    CObjectInstance* b = Create(hnl::box, CHEST_X + 50, CHEST_Y - 10);
    Step(3);
    CursorAt(CHEST_X - 50, CHEST_Y - 10);
    Perform(a, 6, 4);
    CursorAt(CHEST_X + 50, CHEST_Y - 10);
    Perform(b, 6, 4);
    EXPECT_EQ(Text(a, hnl::state), "closed");
    EXPECT_EQ(Text(b, hnl::state), "open");
    EXPECT_EQ(HudReal(hnl::box_open), Real(b, hnl::id));
    Perform(b, 7, 5);  // the room ends
    EXPECT_EQ(Text(b, hnl::state), "closed");
    EXPECT_EQ(HudReal(hnl::box_open), 0);
}

// One game for the chests and the mimics: each case clears what it left.
TEST_F(ChestCases, ChestsAndMimics) {
    Begin();
    AChestOpensOnlyFromCloseByOnItsLeft();
    Clear();
    AnOpenedChestThrowsOut115Units();
    Clear();
    ALockedChestOpensWhenItsLockIsOpened();
    Clear();
    ABlastThatEndsAMimicReleasesThePlayer();
    Clear();
    AMimicIsSafeFromFarOrShelteredBlasts();
    Clear();
    ABoxIsNamedByItsRoomAndKeepsItsSlots();
    Clear();
    OneBoxIsOpenAtATime();
}

}  // namespace
