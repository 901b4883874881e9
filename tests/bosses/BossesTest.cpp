// The bosses in the game's own rooms: each boss room starts with its bosses
// named and armed, arms flip their picture when they point left and drop
// their weapon when their boss dies, the generator's phases and waves, and
// the bosses that die only while a guy exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_State.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

namespace {

// The game, started once for the whole program (a start of the whole game
// costs far more than the steps a test runs); each test goes to rooms of
// its own, or to rooms that no other test changes.
class BossGame : public GameHarness {
public:
    void TestBody() override {}
    using GameHarness::Binding;
    using GameHarness::Create;
    using GameHarness::First;
    using GameHarness::Get;
    using GameHarness::Instances;
    using GameHarness::Output;
    using GameHarness::Set;
    using GameHarness::SetUp;
    using GameHarness::StartGame;
    using GameHarness::Step;
    using GameHarness::TearDown;
};

class BossesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = new BossGame;
        game_->SetUp();
        started_ = game_->StartGame(GAME_CONTAINER);
        // The hud (with its cards) is made by the title's controller; the
        // tests go to the rooms directly, so it is made here.
        if (started_ && !game_->First(hnl::hud)) game_->Create(hnl::hud, 0, 0);
    }
    static void TearDownTestSuite() {
        game_->TearDown();
        delete game_;
        game_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(started_) << game_->Output(); }

    // Enters the room: its room start has run and `steps` steps of it.
    void Enter(const std::string& room, int steps = 0) {
        int32_t index = -1;
        for (int32_t i = 0; i < Room_Count(); i++)
            if (Room_GetName(i) == room) index = i;
        ASSERT_GE(index, 0) << room;
        Room_Goto(index);
        Step(1);
        ASSERT_EQ(Run_RoomIndex, index) << room;
        if (steps > 0) Step(steps);
    }

    void Step(int n = 1) { game_->Step(n); }
    std::vector<CObjectInstance*> Instances(const hnl::Object& object) { return game_->Instances(object); }
    CObjectInstance* First(const hnl::Object& object) { return game_->First(object); }
    CObjectInstance* Create(const hnl::Object& object, double px, double py) { return game_->Create(object, px, py); }
    hnl::Value Get(CObjectInstance* i, const hnl::Var& v) { return game_->Get(i, v); }
    void Set(CObjectInstance* i, const hnl::Var& v, const hnl::Value& value) { game_->Set(i, v, value); }
    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }
    bool Exists(double id) {
        hnl::Frame frame(nullptr, nullptr);
        return hnl::instance_exists(id) > 0.5;
    }
    // The instance of this object whose id is `id`, if it still is one.
    CObjectInstance* Find(const hnl::Object& object, double id) {
        for (CObjectInstance* i : Instances(object))
            if (Real(i, hnl::id) == id) return i;
        return nullptr;
    }
    void Destroy(CObjectInstance* instance) {
        hnl::Frame frame(instance, instance);
        hnl::instance_destroy();
    }
    // A player held still at (x, y).
    CObjectInstance* Player(double px, double py) {
        CObjectInstance* guy = Create(hnl::guy, px, py);
        Set(guy, hnl::hold, 1000);
        return guy;
    }
    void RemovePlayers() {
        for (CObjectInstance* g : Instances(hnl::guy)) Destroy(g);
    }

    static BossGame* game_;
    static bool started_;
};

BossGame* BossesTest::game_ = nullptr;
bool BossesTest::started_ = false;

// Every event of the bosses, their pieces and their arms has its code.
TEST_F(BossesTest, EveryBossEventIsBound) {
    const char* const families[] = {"ahunchback", "exgol", "bffroach", "cwraith", "boss_gen", "aroach", "dwraith"};
    for (const std::string& name : game_->Binding().missing)
        for (const char* family : families)
            EXPECT_EQ(name.find(std::string("hnl_Object_") + family), std::string::npos) << name;
    for (const std::string& name : game_->Binding().surplus)
        for (const char* family : families)
            EXPECT_EQ(name.find(std::string("hnl_Object_") + family), std::string::npos) << name;
}

// ------------------------------------------------------------ the rooms

struct BossRoom {
    const char* room;
    const hnl::Object* boss;
    size_t count;
    const char* name;
    const hnl::Object* arm;      // nullptr: the boss carries none
    const char* word;            // the arm's weapon word
    const hnl::Object* small;    // the second arm of a two-armed boss
    const char* smallWord;
};

TEST_F(BossesTest, EachBossRoomStartsWithItsBossesNamedAndArmed) {
    const BossRoom rooms[] = {
        {"room_hunch", &hnl::ahunchback, 2, "The Twins", nullptr, "", nullptr, ""},
        {"fin_hunch", &hnl::ahunchback, 3, "Armored Hunchback", nullptr, "", nullptr, ""},
        {"fin_dwraith", &hnl::dwraith, 2, "Wraith Chieftain", &hnl::dwraith_arm, "cleaver", nullptr, ""},
        {"room_ex", &hnl::exgol, 1, "The Executioner", &hnl::exgol_arm, "axe", nullptr, ""},
        {"mid_end", &hnl::cwraith, 1, "Armored Wraith", &hnl::cwraith_arm, "hunter", nullptr, ""},
        {"room_roach", &hnl::aroach, 1, "Roach Daddy", &hnl::aroach_arm_big, "long", &hnl::aroach_arm_small,
         "roach_rifle"},
        {"fin_bbf", &hnl::bffroach, 2, "MOFO", &hnl::bffroach_arm_big, "roach_rifle", &hnl::bffroach_arm_small,
         "roach_pistol"},
    };
    for (const BossRoom& r : rooms) {
        SCOPED_TRACE(r.room);
        Enter(r.room, 2);  // the bosses bind their arms one step after their Create
        std::vector<CObjectInstance*> bosses = Instances(*r.boss);
        ASSERT_EQ(bosses.size(), r.count);
        for (CObjectInstance* boss : bosses) {
            EXPECT_EQ(Text(boss, hnl::myName), r.name);
            if (!r.arm) continue;
            double armId = Real(boss, hnl::stuckid);
            CObjectInstance* arm = Find(*r.arm, armId);
            ASSERT_NE(arm, nullptr) << "the boss holds an arm of its own kind";
            EXPECT_EQ(Real(arm, hnl::stuckid), Real(boss, hnl::id)) << "the arm is held by this boss";
            EXPECT_EQ(Text(arm, hnl::weapon), r.word);
            if (!r.small) continue;
            CObjectInstance* second = Find(*r.small, Real(boss, hnl::stuckid2));
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(Real(second, hnl::stuckid), Real(boss, hnl::id));
            EXPECT_EQ(Text(second, hnl::weapon), r.smallWord);
        }
        EXPECT_EQ(Count(*r.boss), r.count);
        if (r.arm) {
            EXPECT_EQ(Count(*r.arm), r.count) << "one arm a boss, none left over";
        }
    }
}

// ------------------------------------------------------------- the arms

TEST_F(BossesTest, AnArmFlipsItsPictureOnlyWhilePointingLeft) {
    Enter("room1", 1);
    CObjectInstance* chief = Create(hnl::dwraith, 500, 300);
    Step(2);
    CObjectInstance* arm = Find(hnl::dwraith_arm, Real(chief, hnl::stuckid));
    ASSERT_NE(arm, nullptr);
    const struct {
        double angle, yscale;
    } cases[] = {{90, 1}, {90.5, -1}, {180, -1}, {269.5, -1}, {270, 1}, {0, 1}, {450.5, -1}};
    for (const auto& c : cases) {
        // A held boss keeps its arm still: only the arm's clocks and flip run.
        Set(chief, hnl::hold, 1);
        Set(arm, hnl::image_angle, c.angle);
        Step(1);
        ASSERT_EQ(Real(arm, hnl::image_angle), c.angle);
        EXPECT_EQ(Real(arm, hnl::image_yscale), c.yscale) << c.angle;
    }
}

struct ArmedDeath {
    const char* room;
    const hnl::Object* boss;
    const hnl::Var* flag;
    std::vector<const hnl::Object*> pickups;  // one of each, per boss
};

TEST_F(BossesTest, ADeadBossesArmsGoInTheNextStepWithOnePickupOfTheirWeapon) {
    const ArmedDeath deaths[] = {
        {"room_dwraith", &hnl::dwraith, &hnl::die_headless, {&hnl::cleaver}},
        {"room_bffroach", &hnl::bffroach, &hnl::die_normal, {&hnl::rifle, &hnl::roach_pistol}},
        {"fin_cwraith", &hnl::cwraith, &hnl::die_normal, {&hnl::hunter}},
        {"fin_ex", &hnl::exgol, &hnl::die_splosion, {&hnl::axe}},
    };
    for (const ArmedDeath& d : deaths) {
        SCOPED_TRACE(d.room);
        Enter(d.room, 2);
        std::vector<CObjectInstance*> bosses = Instances(*d.boss);
        ASSERT_FALSE(bosses.empty());
        std::vector<double> arms;
        for (CObjectInstance* boss : bosses) {
            arms.push_back(Real(boss, hnl::stuckid));
            if (Get(boss, hnl::stuckid2).Real() > 0) arms.push_back(Real(boss, hnl::stuckid2));
        }
        for (const hnl::Object* pickup : d.pickups) ASSERT_EQ(Count(*pickup), 0u);
        Player(Real(bosses[0], hnl::x) + 900, Real(bosses[0], hnl::y));
        for (CObjectInstance* boss : bosses) Set(boss, *d.flag, 1);
        Step(1);
        EXPECT_EQ(Count(*d.boss), 0u) << "the bosses died in their End Step";
        for (double arm : arms) EXPECT_TRUE(Exists(arm)) << "an arm waits for its next step";
        Step(1);
        for (double arm : arms) EXPECT_FALSE(Exists(arm));
        for (const hnl::Object* pickup : d.pickups) EXPECT_EQ(Count(*pickup), bosses.size()) << pickup->name;
        Step(2);
        for (const hnl::Object* pickup : d.pickups) EXPECT_EQ(Count(*pickup), bosses.size()) << "no later drop";
    }
}

// "rail" and "none" have no pickup: such an arm goes and leaves nothing.
TEST_F(BossesTest, AnArmWhoseWeaponHasNoPickupDropsNothing) {
    const hnl::Object* weapons[] = {&hnl::hunter, &hnl::cleaver, &hnl::tracker, &hnl::blaster, &hnl::gas,
                                    &hnl::laser,  &hnl::rifle,   &hnl::roach_pistol,
                                    &hnl::sub,    &hnl::carbine, &hnl::charge,  &hnl::launcher, &hnl::axe};
    auto pickups = [&] {
        size_t n = 0;
        for (const hnl::Object* w : weapons) n += Count(*w);
        return n;
    };
    Enter("room1_2", 1);
    Player(200, 200);
    const struct {
        const hnl::Object* marker;
        const char* word;
        double at;
    } cases[] = {{&hnl::gol_rail_marker, "rail", 400}, {nullptr, "none", 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        size_t before = pickups();
        if (c.marker) Create(*c.marker, c.at, 400);
        CObjectInstance* boss = Create(hnl::exgol, c.at, 400);
        Step(2);
        ASSERT_EQ(Text(boss, hnl::weapon), c.word);
        double arm = Real(boss, hnl::stuckid);
        ASSERT_TRUE(Exists(arm));
        Set(boss, hnl::die_headless, 1);
        Step(2);
        EXPECT_FALSE(Exists(arm));
        EXPECT_EQ(pickups(), before);
    }
}

// ---------------------------------------------------------- the generator

TEST_F(BossesTest, TheGeneratorOpensInStep151AndItsWavesGrowAsItWeakens) {
    Enter("room_regen_boss");
    CObjectInstance* gen = First(hnl::boss_gen);
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(Count(hnl::bhunchback), 0u);
    EXPECT_EQ(Text(gen, hnl::state), "shield");
    int opened = 0;
    for (int step = 1; step <= 160 && opened == 0; step++) {
        Step(1);
        if (step == 1) {
            EXPECT_EQ(Real(gen, hnl::myColor), 255) << "red from the first step";
        }
        if (Text(gen, hnl::state) == "generate") opened = step;
    }
    EXPECT_EQ(opened, 151);
    EXPECT_EQ(Real(gen, hnl::myColor), 8388736);
    EXPECT_EQ(Real(gen, hnl::cant_touch_this), 0);

    // The wave at the end of an open phase, by the health left.
    const struct {
        double hp;
        size_t bulls;
    } waves[] = {{825, 1}, {824, 2}, {412.5, 2}, {412.4, 3}};
    for (const auto& w : waves) {
        SCOPED_TRACE(w.hp);
        for (CObjectInstance* bull : Instances(hnl::bhunchback)) Destroy(bull);
        Set(gen, hnl::hp, w.hp);
        Set(gen, hnl::state, "generate");
        Set(gen, hnl::generate_counter, 1);
        Step(1);
        EXPECT_EQ(Count(hnl::bhunchback), w.bulls);
        EXPECT_EQ(Text(gen, hnl::state), "shield");
        EXPECT_EQ(Real(gen, hnl::counter), 0);
    }

    // Its death does not wait for a player.
    RemovePlayers();
    size_t blood = Count(hnl::blood_particle_black);
    Set(gen, hnl::hp, 0.5);
    Step(1);
    EXPECT_EQ(Count(hnl::boss_gen), 0u);
    EXPECT_GE(Count(hnl::blood_particle_black), blood + 1);
}

// ------------------------------------------------- deaths wait for a guy

TEST_F(BossesTest, ATwinWhoseDeathIsSetLivesUntilAGuyExists) {
    Enter("room_hunch", 1);
    RemovePlayers();
    Step(1);
    ASSERT_EQ(Count(hnl::guy), 0u);
    size_t placed = Count(hnl::ahunchback);
    CObjectInstance* twin = Create(hnl::ahunchback, 1000, 600);
    ASSERT_EQ(Text(twin, hnl::myName), "The Twins");
    double id = Real(twin, hnl::id);
    Set(twin, hnl::die_normal, 1);
    Step(5);
    ASSERT_NE(Find(hnl::ahunchback, id), nullptr) << "no guy: the Twin does not die";
    Player(100, 100);
    Step(1);
    EXPECT_EQ(Find(hnl::ahunchback, id), nullptr) << "it dies in the first End Step with a guy";
    EXPECT_EQ(Count(hnl::ahunchback), placed);
}

// ------------------------------------------------------- helmets and heads

// The helmet an Armored Wraith drops: a worn one keeps two thirds of the full
// durability and a third by what is left of it; one knocked off two thirds.
TEST_F(BossesTest, TheArmoredWraithsHelmetDropsWithItsShareOfDurability) {
    Enter("room1_3", 1);
    Set(First(hnl::hud), hnl::cwraith_helmet_hp_max, 98);
    Player(100, 100);
    const struct {
        double helmetHp;
        const hnl::Var* flag;
        double dropped;
    } cases[] = {{425, &hnl::die_normal, 98}, {212.5, &hnl::die_normal, 82}, {0, &hnl::die_normal, 66},
                 {425, &hnl::lose_helmet, 66}};
    double at = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.helmetHp);
        for (CObjectInstance* h : Instances(hnl::cwraith_helmet)) Destroy(h);
        CObjectInstance* boss = Create(hnl::cwraith, at += 150, 300);
        Step(2);
        Set(boss, hnl::helmet_hp, c.helmetHp);
        Set(boss, *c.flag, 1);
        Step(1);
        ASSERT_EQ(Count(hnl::cwraith_helmet), 1u);
        EXPECT_EQ(Real(First(hnl::cwraith_helmet), hnl::hp), c.dropped);
        if (c.flag == &hnl::lose_helmet) {
            EXPECT_EQ(Real(boss, hnl::helmetless), 1);
            EXPECT_EQ(Real(boss, hnl::lose_helmet), -1);
            EXPECT_EQ(Text(boss, hnl::animation_type), "howl");
            // A second helmet lying in the room: the next wraith keeps its
            // own until it is gone.
            CObjectInstance* next = Create(hnl::cwraith, at += 150, 300);
            Step(2);
            Set(next, hnl::lose_helmet, 1);
            Step(1);
            EXPECT_EQ(Real(next, hnl::helmetless), 0);
            EXPECT_EQ(Real(next, hnl::lose_helmet), 1) << "retried every step";
            EXPECT_EQ(Count(hnl::cwraith_helmet), 1u);
        }
    }
}

// Roach Daddy loses helmet, armour and head in stages, bleeds out headless
// and dies in its Begin Step, with no guy in the room.
TEST_F(BossesTest, RoachDaddyLosesItsPartsInStagesAndBleedsOutWithoutAGuy) {
    Enter("room1_4", 1);
    RemovePlayers();
    Set(First(hnl::hud), hnl::aroach_helmet_hp_max, 300);
    CObjectInstance* boss = Create(hnl::aroach, 600, 300);
    Step(2);
    double big = Real(boss, hnl::stuckid), small = Real(boss, hnl::stuckid2);
    ASSERT_TRUE(Exists(big));
    ASSERT_TRUE(Exists(small));
    EXPECT_EQ(Text(boss, hnl::weapon), "none");
    EXPECT_EQ(Text(boss, hnl::weapon2), "none");

    Set(boss, hnl::lose_helmet, 1);
    Step(1);
    ASSERT_EQ(Count(hnl::aroach_helmet), 1u);
    EXPECT_EQ(Real(First(hnl::aroach_helmet), hnl::hp), 200);
    EXPECT_EQ(Real(boss, hnl::lose_helmet), -1);
    EXPECT_EQ(Get(boss, hnl::sprite_index).Real(), hnl::spr_aroach_walk_nohelm.index);

    size_t pieces = Count(hnl::roach_armor_pieces);
    Set(boss, hnl::lose_armor, 1);
    Step(1);
    EXPECT_EQ(Count(hnl::armor_roach), 1u);
    EXPECT_EQ(Count(hnl::roach_armor_pieces), pieces + 4);
    EXPECT_EQ(Real(boss, hnl::armorless), 1);
    EXPECT_EQ(Get(boss, hnl::sprite_index).Real(), hnl::spr_aroach_walk_noarmor.index);

    // The head goes at 40: the boss lives on at a sixth of its health.
    Set(boss, hnl::hp, 40);
    Set(boss, hnl::lose_head, 1);
    Set(boss, hnl::die_headless, 1);
    Step(1);
    ASSERT_EQ(Count(hnl::aroach), 1u) << "the hit that took the head does not kill";
    EXPECT_EQ(Real(boss, hnl::headless), 1);
    EXPECT_NEAR(Real(boss, hnl::hp), 625.0 / 6 - 1.0 / 6, 1e-9) << "a sixth, then one step's bleeding";
    EXPECT_EQ(Get(boss, hnl::sprite_index).Real(), hnl::spr_aroach_walk_headless_noarmor.index);

    // Three steps of bleeding from just above the limit.
    Set(boss, hnl::hp, 0.54);
    Step(2);
    EXPECT_EQ(Real(boss, hnl::die_headless), 0);
    Step(1);
    EXPECT_EQ(Real(boss, hnl::die_headless), 1) << "set by the Step";
    ASSERT_EQ(Count(hnl::aroach), 1u) << "death waits for the next Begin Step";
    Step(1);
    EXPECT_EQ(Count(hnl::aroach), 0u) << "no guy needed";
    Step(1);
    EXPECT_FALSE(Exists(big));
    EXPECT_FALSE(Exists(small));
}

// MOFO's head: a hit above 0.05 leaves it at 50 with the headless picture
// and a flying head; at 0.05 or less none of that. Headless it bleeds a
// sixth of a point a step and dies headless.
TEST_F(BossesTest, MofoFliesOnHeadlessAndBleedsToDeath) {
    Enter("room1_5", 1);
    Player(100, 100);
    const struct {
        double hp;
        bool reset;
    } cases[] = {{500, true}, {0.05, false}};
    double at = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        CObjectInstance* boss = Create(hnl::bffroach, at += 200, 300);
        Step(2);
        Set(boss, hnl::hold, 1);
        double sprite = Get(boss, hnl::sprite_index).Real();
        size_t heads = Count(hnl::bffroach_pieces);
        Set(boss, hnl::hp, c.hp);
        Set(boss, hnl::lose_head, 1);
        Step(1);
        EXPECT_EQ(Real(boss, hnl::lose_head), -1);
        EXPECT_EQ(Real(boss, hnl::headless), 1);
        if (c.reset) {
            EXPECT_EQ(Real(boss, hnl::hp), 50);
            EXPECT_EQ(Get(boss, hnl::sprite_index).Real(), hnl::spr_bffroach_fly_headless.index);
            EXPECT_EQ(Count(hnl::bffroach_pieces), heads + 1);
            Step(1);
            EXPECT_NEAR(Real(boss, hnl::hp), 50 - 1.0 / 6, 1e-9);
            EXPECT_EQ(Real(boss, hnl::seeyou), 1);
            Set(boss, hnl::hp, 0.2);
        } else {
            EXPECT_EQ(Get(boss, hnl::sprite_index).Real(), sprite);
            EXPECT_EQ(Count(hnl::bffroach_pieces), heads);
        }
        size_t mofos = Count(hnl::bffroach);
        Step(1);
        EXPECT_EQ(Count(hnl::bffroach), mofos - 1) << "dies headless in the End Step of the step it bled out";
    }
}

// ------------------------------------------------------------- research

// Resting the cursor on a boss within reach of the player researches it
// once, after more than the card's hover delay of steps; moving off resets
// the count.
TEST_F(BossesTest, ABossIsResearchedOnceByRestingTheCursorOnIt) {
    Enter("room2_1", 1);
    if (!First(hnl::cursor)) Create(hnl::cursor, 0, 0);
    if (!First(hnl::item_profile)) Create(hnl::item_profile, 0, 0);
    Set(First(hnl::item_profile), hnl::hover_delay, 5);
    Step(1);
    CObjectInstance* cursor = First(hnl::cursor);
    double cx = Real(cursor, hnl::x), cy = Real(cursor, hnl::y);
    CObjectInstance* boss = Create(hnl::dwraith, cx, cy);
    Player(cx + 300, cy);
    CObjectInstance* hud = First(hnl::hud);
    double before = Real(hud, hnl::research);
    auto rest = [&](int steps) {
        for (int i = 0; i < steps; i++) {
            Set(boss, hnl::hold, 1);
            Set(boss, hnl::x, cx);
            Set(boss, hnl::y, cy);
            Step(1);
        }
    };
    rest(5);
    EXPECT_EQ(Real(boss, hnl::hover_counter), 5);
    EXPECT_EQ(Real(hud, hnl::research), before) << "not before the delay has passed";
    rest(1);
    EXPECT_EQ(Real(hud, hnl::research), before + 10);
    EXPECT_EQ(Real(boss, hnl::already_researched), 1);
    rest(3);
    EXPECT_EQ(Real(hud, hnl::research), before + 10) << "once per boss";
    Set(boss, hnl::x, cx + 700);
    Step(1);
    EXPECT_EQ(Real(boss, hnl::hover_counter), 0);
}

// --------------------------------------------- the wraith's burst, the axe

// Below -225 (by more than the tolerance) the Armored Wraith bursts in its
// Begin Step, guy or not, and even before its arm is bound; that arm drops
// its weapon once it sees its holder changed.
TEST_F(BossesTest, TheArmoredWraithBurstsFarBelowZeroWithoutAGuy) {
    Enter("room2_2", 1);
    Set(First(hnl::hud), hnl::room_history, 100);  // past the arms' grace steps
    RemovePlayers();
    CObjectInstance* standing = Create(hnl::cwraith, 400, 300);
    Step(2);
    Set(standing, hnl::hp, -225);
    Step(2);
    EXPECT_EQ(Find(hnl::cwraith, Real(standing, hnl::id)), standing) << "exactly -225 does not burst";

    size_t hunters = Count(hnl::hunter), helmets = Count(hnl::cwraith_helmet);
    Create(hnl::hunter_marker, 800, 300);
    hnl::Value early;
    {
        hnl::Frame frame(nullptr, nullptr);
        early = hnl::instance_create(800, 300, hnl::cwraith);
    }
    CObjectInstance* burst = Find(hnl::cwraith, early.Real());
    ASSERT_NE(burst, nullptr);
    double arm = -1;
    for (CObjectInstance* a : Instances(hnl::cwraith_arm))
        if (Real(a, hnl::stuckid) == early.Real()) arm = Real(a, hnl::id);
    ASSERT_GT(arm, 0) << "the arm found its holder";
    Set(burst, hnl::hp, -225.5);
    Step(1);
    EXPECT_EQ(Find(hnl::cwraith, early.Real()), nullptr) << "burst in the Begin Step, before its Alarm 0";
    EXPECT_EQ(Count(hnl::cwraith_helmet), helmets + 1) << "the helmet is flung";
    Step(1);
    EXPECT_FALSE(Exists(arm));
    EXPECT_EQ(Count(hnl::hunter), hunters + 1);
}

TEST_F(BossesTest, TheExecutionersDistanceAndHelmet) {
    Enter("room2_dungeonleft", 1);
    Set(First(hnl::hud), hnl::exgol_helmet_hp_max, 400);
    Player(100, 100);
    CObjectInstance* boss = Create(hnl::exgol, 500, 300);
    Step(2);
    CObjectInstance* arm = Find(hnl::exgol_arm, Real(boss, hnl::stuckid));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(Text(boss, hnl::weapon), "none");
    EXPECT_EQ(Real(arm, hnl::engage_distance), 550) << "no marker: the parent's distance";
    Set(boss, hnl::aggro, 0);
    Step(1);
    EXPECT_EQ(Real(boss, hnl::engage_distance), 750);
    Set(boss, hnl::aggro, 1);
    Step(1);
    EXPECT_EQ(Real(boss, hnl::engage_distance), 220);

    // Knocked off: two thirds of the full durability, and the bare look.
    Set(boss, hnl::lose_helmet, 1);
    Step(1);
    ASSERT_EQ(Count(hnl::exgol_helmet), 1u);
    EXPECT_EQ(Real(First(hnl::exgol_helmet), hnl::hp), 267);
    EXPECT_EQ(Real(boss, hnl::helmetless), 1);
    Destroy(First(hnl::exgol_helmet));

    // A second Executioner dying with its helmet whole drops it at full
    // durability.
    CObjectInstance* next = Create(hnl::exgol, 900, 300);
    Step(2);
    Set(next, hnl::die_normal, 1);
    Step(1);
    ASSERT_EQ(Count(hnl::exgol_helmet), 1u);
    EXPECT_EQ(Real(First(hnl::exgol_helmet), hnl::hp), 400);
}

// An enemy's axe or cleaver swing starts at 26 and shows frame count - 26
// first: it runs forward through every frame of the swing, none negative.
TEST_F(BossesTest, AnEnemySwingRunsThroughItsFrames) {
    Enter("room1_5", 1);
    Player(100, 100);
    const struct {
        const hnl::Object* boss;
        const char* weapon;
        const hnl::Resource* swing;
    } cases[] = {{&hnl::exgol, "axe", &hnl::spr_arm_exgol_swing}, {&hnl::dwraith, "cleaver", &hnl::spr_dwraith_arm_cleaver}};
    double at = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        CObjectInstance* body = Create(*c.boss, at += 300, 300);
        Step(2);
        CObjectInstance* arm = nullptr;
        for (CObjectInstance* each : Instances(hnl::gol_arm))
            if (Real(each, hnl::id) == Real(body, hnl::stuckid)) arm = each;
        ASSERT_NE(arm, nullptr);
        Set(body, hnl::hold, 0);
        Set(arm, hnl::weapon, c.weapon);
        Set(arm, hnl::shooting, 26);
        Set(arm, hnl::can_shoot, -1000);
        std::vector<double> frames;
        for (int s = 0; s < 26; s++) {
            Step(1);
            if (Real(arm, hnl::sprite_index) == c.swing->Index()) frames.push_back(Real(arm, hnl::image_index));
        }
        ASSERT_EQ(frames.size(), 26u);
        for (size_t k = 0; k < frames.size(); k++) EXPECT_EQ(frames[k], k) << k;
        Destroy(body);
    }
}

// A body blown apart leaves one piece for each frame of its pieces sprite,
// six at most: six for the armoured wraith, the chieftain, the executioner,
// the hunchback, the gol and the roaches, four for a twin, two for a bot.
TEST_F(BossesTest, EachBlownApartEnemyLeavesItsPieces) {
    Enter("room1_5", 1);
    Player(100, 100);
    const struct {
        const hnl::Object* enemy;
        const hnl::Object* pieces;
        size_t left;
    } cases[] = {{&hnl::cwraith, &hnl::cwraith_pieces, 6},     {&hnl::dwraith, &hnl::dwraith_pieces, 6},
                 {&hnl::exgol, &hnl::exgol_pieces, 6},         {&hnl::hunchback, &hnl::hunchback_pieces, 6},
                 {&hnl::gol, &hnl::gol_pieces, 6},             {&hnl::sgol, &hnl::sgol_pieces, 6},
                 {&hnl::nadegol, &hnl::nadegol_pieces, 6},     {&hnl::roach, &hnl::roach_pieces, 6},
                 {&hnl::sroach, &hnl::sroach_pieces, 6},       {&hnl::aroach, &hnl::aroach_pieces, 6},
                 {&hnl::ahunchback, &hnl::ahunchback_pieces, 4}, {&hnl::bot, &hnl::bot_pieces, 2}};
    double at = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemy->name);
        CObjectInstance* body = Create(*c.enemy, at += 150, 300);
        Step(2);
        size_t before = Count(*c.pieces);
        Set(body, hnl::die_splosion, 1);
        Step(1);
        EXPECT_EQ(Count(*c.pieces) - before, c.left);
    }
    // The helmets' fragments go, so that the tests after this one count
    // only their own.
    for (CObjectInstance* fragment : Instances(hnl::destructable_casing)) Destroy(fragment);
}

// The chieftain's helmet loss and its headless death can fall in one End
// Step, helmet first; a normal death sheds the fragments of a worn helmet.
TEST_F(BossesTest, TheChieftainShedsItsHelmetBeforeItsDeath) {
    Enter("room1_5", 1);
    Player(100, 100);
    const struct {
        const hnl::Var* loss;
        const hnl::Var* death;
        size_t fragments;
    } cases[] = {{&hnl::lose_helmet, &hnl::die_headless, 12}, {nullptr, &hnl::die_normal, 12},
                 {nullptr, &hnl::die_splosion, 4}};
    double at = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.death->name);
        CObjectInstance* chief = Create(hnl::dwraith, at += 200, 300);
        Step(2);
        size_t fragments = Count(hnl::destructable_casing);
        if (c.loss) Set(chief, *c.loss, 1);
        Set(chief, *c.death, 1);
        size_t chiefs = Count(hnl::dwraith);
        Step(1);
        EXPECT_EQ(Count(hnl::dwraith), chiefs - 1);
        EXPECT_EQ(Count(hnl::destructable_casing), fragments + c.fragments);
    }
}

}  // namespace
