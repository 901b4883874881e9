// The wraith, the marauder and the raider in the enemy test game: the
// weapon each takes from its markers, the helmet a death or a knock throws
// off, and the roll's end under a low ceiling and in the open.
#include "tests/gol/GolFixture.h"

namespace {

// Each test puts wraith, mwraith or rwraith bodies into the test game, sets the state it needs,
// lets the game run and then reads the body, its arm or the helmet it threw. The three kinds go
// through the same tables, so a difference between them shows as a different expected number.
class WraithTest : public GolFixture {};

using Markers = std::vector<const hnl::Object*>;

// The same marker may mean different things to different bodies. A laser marker gives a wraith
// nothing, so it keeps "none" and 550, but it arms the other two, with 1200 for the mwraith and
// 1000 for the rwraith.
TEST_F(WraithTest, EachKindTakesItsWeaponFromTheLastMarker) {
    Start();
    struct Case {
        const hnl::Object* body;
        Markers markers;
        const char* weapon;
        double engage;
    } cases[] = {
        {&hnl::wraith, {&hnl::gas_marker, &hnl::hunter_marker}, "hunter", 550},
        {&hnl::wraith, {&hnl::laser_marker}, "none", 550},
        {&hnl::mwraith, {&hnl::laser_marker}, "laser", 1200},
        {&hnl::rwraith, {&hnl::laser_marker}, "laser", 1000},
        {&hnl::mwraith, {&hnl::blaster_marker}, "blaster", 1200},
        {&hnl::rwraith, {&hnl::blaster_marker}, "blaster", 600},
        {&hnl::rwraith, {&hnl::tracker_marker, &hnl::gas_marker}, "gas", 750},
    };
    double x = 300;
    for (const Case& c : cases) {
        CObjectInstance* body = SpawnBound(*c.body, x, GROUND_Y, c.markers);
        x += 150;
        std::string name = hnl::object_get_name(*c.body).ToText();
        EXPECT_EQ(Text(body, hnl::weapon), c.weapon) << name;
        EXPECT_EQ(Real(body, hnl::engage_distance), c.engage) << name;
        CObjectInstance* arm = ArmOf(body);
        ASSERT_NE(arm, nullptr) << name;
        EXPECT_EQ(Text(arm, hnl::weapon), c.weapon) << name;
    }
}

TEST_F(WraithTest, AHelmetDropsWithWhatIsLeftOrTwoThirdsWhenKnockedOff) {
    Start();
    // The maxima are fixed before any body is spawned, so that the strengths expected in the table
    // follow from these three numbers alone.
    Set(hud, hnl::wraith_helmet_hp_max, 75);
    Set(hud, hnl::mwraith_helmet_hp_max, 100);
    Set(hud, hnl::rwraith_helmet_hp_max, 95);
    struct Case {
        const hnl::Object* body;
        const hnl::Object* helmet;
        const hnl::Var* flag;
        double helmet_left;  // share of the helmet still there
        // The deaths fit maximum * (2 + share) / 3, rounded up: half a wraith's helmet gives 75 *
        // 2.5 / 3 = 62.5, so 63. A knock gives two thirds even though the share was 1: 75 gives
        // 50, 100 gives 67 and 95 gives 64.
        double hp;
    } cases[] = {
        {&hnl::wraith, &hnl::wraith_helmet, &hnl::die_normal, 1, 75},
        {&hnl::wraith, &hnl::wraith_helmet, &hnl::die_normal, 0.5, 63},
        {&hnl::wraith, &hnl::wraith_helmet, &hnl::lose_helmet, 1, 50},
        {&hnl::mwraith, &hnl::mwraith_helmet, &hnl::die_normal, 1, 100},
        {&hnl::rwraith, &hnl::rwraith_helmet, &hnl::die_splosion, 1, 95},
        {&hnl::mwraith, &hnl::mwraith_helmet, &hnl::lose_helmet, 1, 67},
        {&hnl::rwraith, &hnl::rwraith_helmet, &hnl::lose_helmet, 1, 64},
    };
    double x = 300;
    for (const Case& c : cases) {
        std::string name = hnl::object_get_name(*c.body).ToText();
        CObjectInstance* body = SpawnBound(*c.body, x, GROUND_Y);
        x += 150;
        Hold(body);
        // Taken from the body's own maximum, which is a different variable from the maxima set on
        // the hud above.
        Set(body, hnl::helmet_hp, Real(body, hnl::helmet_hp_max) * c.helmet_left);
        // Helmets of earlier cases stay in the room, and three cases throw a wraith_helmet, so the
        // count is compared with the one before the step.
        size_t before = Count(*c.helmet);
        size_t cries = PlaysOf(hnl::snd_lose_helmet);
        Request(body, *c.flag);
        Step(1);
        std::vector<CObjectInstance*> helmets = Instances(*c.helmet);
        ASSERT_EQ(helmets.size(), before + 1) << name;
        // Relies on the newest instance being listed last; any other order would read the helmet
        // of an earlier case.
        CObjectInstance* helmet = helmets.back();
        EXPECT_EQ(Real(helmet, hnl::hp), c.hp) << name;
        // A knock alone does not kill: the body goes on without its helmet, howls and cries out
        // exactly once.
        if (c.flag == &hnl::lose_helmet) {
            EXPECT_EQ(Real(body, hnl::helmetless), 1) << name;
            EXPECT_EQ(Text(body, hnl::animation_type), "howl") << name;
            EXPECT_EQ(PlaysOf(hnl::snd_lose_helmet), cries + 1) << name;
        }
        if (c.flag == &hnl::die_splosion) {
            // The push may go either way, so only its size is bounded.
            double push = Real(helmet, hnl::hsp);
            EXPECT_LE(std::abs(push), 12) << name;
        }
    }
}

// No earlier case can have left a helmet in this fresh game, so the count can be compared with 0
// directly.
TEST_F(WraithTest, AHeadlessDeathDropsNoHelmet) {
    Start();
    CObjectInstance* body = SpawnBound(hnl::wraith, 600, GROUND_Y);
    Hold(body);
    Request(body, hnl::die_headless);
    Step(1);
    EXPECT_EQ(ObjectOf(body), hnl::useless_placeholder.index);
    EXPECT_EQ(Count(hnl::wraith_helmet), 0u);
}

TEST_F(WraithTest, ARollEndsStandingInTheOpenAndRollsOnUnderALowCeiling) {
    Start();
    struct Case {
        double x, y;
        // The second case stands beneath the ledge, where there is no room to stand up.
        bool ceiling;
    } cases[] = {{500, GROUND_Y, false}, {LEDGE_X + 32, LEDGE_TOP + 64 + 40, true}};
    for (const Case& c : cases) {
        CObjectInstance* body = SpawnBound(hnl::wraith, c.x, c.y);
        Step(2);
        // A counter of 1 runs out in the next step, which is when the roll has to end or go on.
        // Under the ceiling it is wound up to 15 again and the body keeps rolling.
        Set(body, hnl::redirect_counter, 1);
        Set(body, hnl::rolling, 1);
        Set(body, hnl::animation_type, "roll");
        Set(body, hnl::aggro, 0);
        // Read before the step, as the height to compare the risen body with.
        double y = Real(body, hnl::y);
        Step(1);
        EXPECT_EQ(Real(body, hnl::aggro), 1) << "a calm wraith turns on its first roll";
        if (c.ceiling) {
            EXPECT_EQ(Real(body, hnl::redirect_counter), 15);
            EXPECT_EQ(Real(body, hnl::rolling), 1);
        } else {
            EXPECT_EQ(Real(body, hnl::rolling), 0);
            // Accepts a rise of 12 to 62. A body that had stayed at its rolling height would be 37
            // off and fail.
            EXPECT_NEAR(Real(body, hnl::y), y - 37, 25) << "raised to stand, then back on its feet";
        }
    }
}

}  // namespace
