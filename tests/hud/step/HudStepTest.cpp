// The hud's own stages: the heartbeat, the save clearing, life support, the
// item lock, the stack counts, and the spread, reload, wrap, room speed,
// shake and play time; and what a loaded save may leave in the hud.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/hud/step/HudStepSupport.h"

namespace {

using hnl::Value;

// Guards the numbering that the other recordings rely on. Key 3 chooses index 2 in step 1, the
// empty step 2 changes nothing, and key 5 chooses index 4 in step 3. A recording shifted by one
// step would fail one of these checks.
TEST_F(HudStepTest, RecordingStepsLineUp) {
    ASSERT_TRUE(Start({{1, {{'3'}}}, {3, {{'5'}}}}, 4)) << Output();
    Step(1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 2);
    Step(1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 2);
    Step(1);
    EXPECT_EQ(HudReal(hnl::current_item_index), 4);
}

// The steps between beats, counted from the hud's making: the long interval
// is the room speed until a beat at low health sets it from the health.
TEST_F(HudStepTest, HeartbeatIntervals) {
    // The gaps alternate between the long interval and a short one of 6 steps. The first long gap
    // is 31 at any of these health values, and only the later ones shrink: at 24 they are 17
    // steps, at 10 they are 8. At 100 and at 0 the beat goes on without flash or sound.
    const struct {
        double hp;
        std::vector<int> gaps;
        bool flashes;
        int tinted;  // steps with the beat tint in the run
    } cases[] = {
        {100, {31, 6, 31, 6}, false, 0},
        {30, {31, 6, 21, 6, 21}, true, 0},
        {24, {31, 6, 17, 6, 17}, true, 3},
        {10, {31, 6, 8, 6, 8}, true, 3},
        {0, {31, 6, 31, 6}, false, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start()) << Output();
        Set(hud_, hnl::hp, c.hp);
        std::vector<int> beats;
        int tinted = 0, last = 0, total = 0;
        // The run lasts exactly as long as the listed gaps, for example 31 + 6 + 21 + 6 + 21 = 85
        // steps at health 30, so that the last expected beat falls on the last step.
        for (int gap : c.gaps) total += gap;
        for (int step = 1; step <= total; step++) {
            Step(1);
            Set(hud_, hnl::hp, c.hp);  // the clamp keeps 0 to 100; hold the health
            // A counter back at zero marks a step with a beat. Each gap is measured from the beat
            // before, and the first one from step 0.
            if (HudReal(hnl::heartbeat_counter) == 0) {
                beats.push_back(step - last);
                last = step;
            }
            if (HudReal(hnl::healthbar_blend) == 8388736) tinted++;
        }
        EXPECT_EQ(beats, c.gaps) << "hp " << c.hp;
        EXPECT_EQ(Count(hnl::health_flash), c.flashes ? c.gaps.size() : 0u) << "hp " << c.hp;
        EXPECT_EQ(PlaysOf(hnl::snd_beat), c.flashes ? c.gaps.size() : 0u) << "hp " << c.hp;
        EXPECT_EQ(tinted, c.tinted) << "hp " << c.hp;
        EndGame();
    }
}

TEST_F(HudStepTest, ABeatAtTheEdgeOfLowHealthIsSilentAndFaint) {
    ASSERT_TRUE(Start()) << Output();
    Set(hud_, hnl::hp, 45);
    // The first beat comes on step 31, as in the interval test, so exactly one flash exists to be
    // examined.
    Step(31);
    ASSERT_EQ(Count(hnl::health_flash), 1u);
    CObjectInstance* flash = First(hnl::health_flash);
    EXPECT_NEAR(Real(flash, hnl::image_alpha), 0.2, 1e-6);
    EXPECT_NEAR(Real(flash, hnl::image_xscale), 0, 1e-6);
    EXPECT_EQ(Real(flash, hnl::flash_color), 255);
    EXPECT_EQ(Real(flash, hnl::alpha_decrement), 0.08);
}

// Adds save files to the hud fixture: one helper writes a file with a [save] and an [options]
// section, the other reads a file back as text, so that a test can see which section has gone.
class SaveClearing : public HudStepTest {
protected:
    void Write(const std::string& file) {
        std::filesystem::create_directories(SaveArea());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the game looks for it. Opening it also truncates the file, which gives every
        // case a whole file again.
        std::ofstream(SaveArea() + file) << "[save]\nhud.hp=\"40\"\n[options]\nvolume=\"3\"\n";
    }
    std::string Read(const std::string& file) {
        // A file that cannot be opened reads as an empty text. The test's check for [options] then
        // fails, so a deleted file does not pass for a cleared one.
        std::ifstream in(SaveArea() + file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SaveClearing, SevenKeysClearOnlyTheSaveSlotsSection) {
    const std::vector<int> chord = {80, 76, 77, 13, 17, 18, 16};
    // Clearing needs all seven keys together and a savename made of save_slot and a number. Each
    // of the other cases breaks one of these conditions and expects the file to be left alone.
    const struct {
        const char* name;
        std::string savename;
        std::vector<int> keys;
        bool cleared;
    } cases[] = {
        {"the chord", "save_slot2", chord, true},
        {"six keys", "save_slot2", {80, 76, 77, 13, 17, 18}, false},
        {"a name that is no save slot", "options", chord, false},
        {"a path", "../save_slot2", chord, false},
        {"no slot number", "save_slot", chord, false},
    };
    for (const auto& c : cases) {
        std::map<int, Held> held;
        // The keys are held for five steps, 2 to 6, yet a single notice is expected, so the
        // clearing must not repeat while they stay down.
        for (int step = 2; step <= 6; step++) held[step] = Held{c.keys};
        ASSERT_TRUE(Start(held, 8)) << Output();
        CObjectInstance* control = Create(hnl::persistent_control, 0, 0);
        Set(control, hnl::savename, c.savename);
        Write("save_slot2.ini");
        // This second file is written in every case to show that files other than the named slot
        // keep their [save] section.
        Write("options.ini");
        Notices.clear();
        Step(8);
        std::string slot = Read("save_slot2.ini"), options = Read("options.ini");
        EXPECT_EQ(slot.find("[save]") == std::string::npos, c.cleared) << c.name << "\n" << slot;
        EXPECT_NE(slot.find("[options]"), std::string::npos) << c.name;
        EXPECT_NE(options.find("[save]"), std::string::npos) << c.name;
        // This has to be an ASSERT, since the first notice is read just below and must exist.
        ASSERT_EQ(Notices.size(), c.cleared ? 1u : 0u) << c.name;
        if (c.cleared) {
            EXPECT_EQ(Notices[0].title, "CLEARING SAVE DATA");
        }
        EndGame();
    }
}

TEST_F(HudStepTest, LifeSupportDrinksVials) {
    // At 80 one green vial gives 15 and ends at 95, where nothing more is drunk. At 40 a red and a
    // green vial both go within the one step and bring the health to 100. Each vial drunk makes
    // one flash.
    const struct {
        double hp;
        double hpAfter, redLeft, greenLeft;
        size_t flashes;
    } cases[] = {
        {40, 100, 1, 1, 2},
        {95, 95, 2, 2, 0},
        {80, 95, 2, 1, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start()) << Output();
        Put(0, "health_red", 2);
        Put(1, "health_green", 2);
        Set(hud_, hnl::hp, c.hp);
        // Element 13 of swag_vars turns life support on. It is written with the hud as self,
        // because the array belongs to the hud.
        OnHud([] {
            hnl::self[hnl::swag_vars][13] = 1;
            return Value();
        });
        Step(1);
        EXPECT_EQ(HudReal(hnl::hp), c.hpAfter) << c.hp;
        EXPECT_EQ(At(hud_, hnl::quantities, 0).Real(), c.redLeft) << c.hp;
        EXPECT_EQ(At(hud_, hnl::quantities, 1).Real(), c.greenLeft) << c.hp;
        EXPECT_EQ(HudReal(hnl::health_red_stack), c.redLeft) << c.hp;
        EXPECT_EQ(Count(hnl::health_flash), c.flashes) << c.hp;
        EndGame();
    }
}

// The lock outlasts 100 steps and is lifted in the 101st. The counter is seen back at zero only
// one step after that.
TEST_F(HudStepTest, AStuckItemLockIsReleased) {
    ASSERT_TRUE(Start()) << Output();
    Set(hud_, hnl::item_hold, 1);
    Step(100);
    EXPECT_EQ(HudReal(hnl::item_hold), 1);
    Step(1);
    EXPECT_EQ(HudReal(hnl::item_hold), 0);
    Step(1);
    EXPECT_EQ(HudReal(hnl::hold_counter), 0);
}

// The counts are rebuilt from the slots in each step. The stale key_stack of 7 becomes 0 because
// the only key lies in slot 9, and the 11 grenades are cut to 8 both in the counter and in the
// slot itself.
TEST_F(HudStepTest, StackCountsFollowTheBar) {
    ASSERT_TRUE(Start()) << Output();
    Put(2, "torch", 3);
    Put(6, "torch", 5);
    Put(3, "nades", 11);
    Put(9, "key", 4);
    Set(hud_, hnl::key_stack, 7);
    Step(1);
    EXPECT_EQ(HudReal(hnl::torch_stack), 3) << "the lowest slot counts";
    EXPECT_EQ(HudReal(hnl::nade_ammo), 8) << "held to the cap";
    EXPECT_EQ(At(hud_, hnl::quantities, 3).Real(), 8);
    EXPECT_EQ(HudReal(hnl::key_stack), 0) << "the armour slots are not counted";
    OnHud([] {
        // With element 9 of swag_vars at 16 the cap is higher, so 12 grenades stand where 8 was
        // the limit before.
        hnl::self[hnl::swag_vars][9] = 16;
        hnl::self[hnl::quantities][3] = 12;
        return Value();
    });
    Step(1);
    EXPECT_EQ(HudReal(hnl::nade_ammo), 12);
}

// One step with the word in hand (slot 0) and the accuracy factor.
TEST_F(HudStepTest, AimSpreadRecoversUnderTheWeaponsCeiling) {
    // Each step divides the spread by a recovery factor and then holds it under a ceiling. For the
    // pistol, 10 becomes 10 / 1.06, about 9.43, but 60 / 1.06 is still about 56.6 and is cut to
    // 38.4. The cowboy helmet lowers that ceiling to 0.4 of itself, 15.36. For the katana an
    // accuracy of 0.35 adds 0.18 * 0.65 to the divisor, which makes it 1.177 and the result about
    // 8.5.
    const struct {
        const char* word;
        double accuracy, before, after;
        const char* helmet;
    } cases[] = {
        {"pistol", 1, 60, 38.4, "empty"},
        {"pistol", 1, 10, 10 / 1.06, "empty"},
        {"rail", 1, 10, 10 / 1.025, "empty"},
        {"rail", 1, 60, 48, "empty"},
        {"laser", 1, 5, 1.6, "empty"},
        {"pistol", 1, 60, 15.36, "cowboy_helmet"},
        {"empty", 1, 100, 48, "empty"},
        {"katana", 0.35, 10, 10 / (1.06 + 0.18 * 0.65), "empty"},
        {"sniper", 0.05, 30, 0, "empty"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Start()) << Output();
        Put(0, c.word);
        Put(9, c.helmet);
        OnHud([&] {
            hnl::self[hnl::swag_vars][4] = c.accuracy;
            return Value();
        });
        Set(hud_, hnl::inaccuracy, c.before);
        Step(1);
        EXPECT_NEAR(HudReal(hnl::inaccuracy), c.after, 1e-6) << c.word << " " << c.before;
        EndGame();
    }
}

TEST_F(HudStepTest, AReloadUnderWayFinishes) {
    ASSERT_TRUE(Start()) << Output();
    Put(0, "pistol");
    Set(hud_, hnl::pistol_clip, 0);
    Set(hud_, hnl::pistol_ammo, 30);
    // A counter of 1 is one step from the end of the reload, and -1 is its value when no reload is
    // under way.
    Set(hud_, hnl::reload_counter, 1);
    Step(1);
    EXPECT_EQ(HudReal(hnl::reload_counter), -1);
    EXPECT_GT(HudReal(hnl::pistol_clip), 0) << "refilled in the same step";
}

TEST_F(HudStepTest, RoomSpeedShakeAndPlayTime) {
    ASSERT_TRUE(Start()) << Output();
    // The wrong room speed is put right before the play time is first read below, because that
    // check counts 30 steps to a second.
    SetGlobal(hnl::room_speed, 10);
    Step(20);
    EXPECT_EQ(Global(hnl::room_speed).Real(), 30);

    double before = At(hud_, hnl::swag_vars, 24).Real();
    Set(hud_, hnl::view_shake_short, 20);
    // The short shake is halved in each step, 20 giving 10, 5 and so on. After 0.3125 the next
    // half is small enough to be dropped to zero. The view angle may swing either way, but not
    // further than the current sum.
    const double sums[] = {10, 5, 2.5, 1.25, 0.625, 0.3125, 0};
    for (double sum : sums) {
        Step(1);
        EXPECT_NEAR(HudReal(hnl::view_shake), sum, 1e-9);
        EXPECT_LE(std::fabs(Value(hnl::global[hnl::view_angle][0]).Real()), sum + 1e-9);
    }
    // The long shake is divided by 1.15 in each step, so this start value lands on 40. The visible
    // shake is nevertheless held to 15.
    Set(hud_, hnl::view_shake_long, 40 * 1.15);
    Step(1);
    EXPECT_EQ(HudReal(hnl::view_shake), 15);
    EXPECT_NEAR(HudReal(hnl::view_shake_long), 40, 1e-9);
    // The loop ran seven steps and the long shake one, so 22 more make 30 since the first reading:
    // one second of play time.
    Step(30 - 8);
    EXPECT_NEAR(At(hud_, hnl::swag_vars, 24).Real() - before, 1, 1e-9);
}

TEST_F(HudStepTest, FmjEndsWithLessThanOneRound) {
    ASSERT_TRUE(Start()) << Output();
    OnHud([] {
        hnl::self[hnl::swag_vars][5] = 0.5;
        hnl::self[hnl::swag_vars][6] = 1.5;
        return Value();
    });
    Step(1);
    EXPECT_EQ(At(hud_, hnl::swag_vars, 6).Real(), 1);
    EXPECT_EQ(At(hud_, hnl::swag_vars, 5).Real(), 0);
}

// What a save may leave: the step brings it into range and goes on.
TEST_F(HudStepTest, LoadedValuesOutOfRangeAreBroughtBack) {
    // One past either end wraps round, so -1 gives 10 and 11 gives 0. Anything further out is held
    // to the nearer end, so 12 gives 10 and -2 gives 0. A fraction loses its part after the point,
    // and text counts as 0.
    const struct {
        Value index;
        double expected;
    } indexes[] = {{-1, 10}, {11, 0}, {12, 10}, {-2, 0}, {3.5, 3}, {Value("two"), 0}, {1e300, 10}};
    ASSERT_TRUE(Start()) << Output();
    for (const auto& c : indexes) {
        Set(hud_, hnl::current_item_index, c.index);
        Step(1);
        EXPECT_EQ(HudReal(hnl::current_item_index), c.expected) << c.index.ToText();
        // The same game serves all the values, so a step that stopped it must end the test here,
        // before the next value is set.
        ASSERT_TRUE(Running()) << Output();
    }
    Put(0, "pistol");
    Set(hud_, hnl::current_item_index, 0);
    Set(hud_, hnl::pistol_clip, "full");
    // An infinite reserve becomes 0 instead of being cut to the cap, and a reload counter that is
    // not a number goes to its idle value of -1.
    Set(hud_, hnl::pistol_ammo, INFINITY);
    Set(hud_, hnl::reload_counter, NAN);
    Step(1);
    EXPECT_EQ(Get(hud_, hnl::pistol_clip), Value(0));
    EXPECT_EQ(Get(hud_, hnl::pistol_ammo), Value(0));
    EXPECT_EQ(Get(hud_, hnl::reload_counter), Value(-1));
    EXPECT_TRUE(Running());
}

}  // namespace
