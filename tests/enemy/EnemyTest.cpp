// The enemy base: the parent's housekeeping, damage intake, sight and
// alarms, patrol and attack, buffs, voices, markers and the fliers' grids
// and paths, on fixture children of enemy_generic with a stub player and
// hud. Scripts are run directly on the instances where a test needs exact
// values; the parent's Step and the markers run in the room's steps.
#include <algorithm>
#include <set>
#include <vector>

#include "Files/Motion/Motion_Grid.h"
#include "Files/Path/Path_Main.h"
#include "Game/enemy/Enemy_Planning.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

namespace hnl {

// Checks the enemy base piece by piece: the parent's step, damage, sight, patrol, brains, buffs,
// voices and the fliers' grids and paths. Most tests walk a table of cases: create an enemy, set
// the variables the code reads, run a script through As or let Step run the room, then clear the
// objects and step once more before the next case. The hud found in the room supplies shared
// settings such as the item in hand. The events declared here are called directly, so that a
// collision or an alarm happens exactly once and with a chosen partner.
void hnl_Object_enemy_generic_Alarm_5(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_enemy_generic_Destroy_0(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_enemy_generic_Other_3(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_enemy_generic_Other_5(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_enemy_generic_Collision_76(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_enemy_generic_Collision_318(CObjectInstance* self, CObjectInstance* other);

}  // namespace hnl

namespace {

// Probes the grid numbers below 4096, so a grid numbered higher would not be counted. Callers
// compare two results instead of expecting 0, since other grids may be alive.
int LiveGrids() {
    int count = 0;
    for (int i = 0; i < 4096; i++)
        if (MotionGrid_Get(i)) count++;
    return count;
}

// Numbers below Path_Count() may belong to deleted paths, so each one is asked for separately.
int LivePaths() {
    int count = 0;
    for (int i = 0; i < Path_Count(); i++)
        if (Path_Exists(i)) count++;
    return count;
}

class EnemyTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        ASSERT_TRUE(StartGame(ENEMY_CONTAINER)) << Output();
        // The room brings its own hud, whose Create sets the upgrade factors to 1; the tests
        // change that one instead of making another.
        hud = First(hnl::hud);
        ASSERT_NE(hud, nullptr);
        // Aggression, voices and the fish's call play sounds in several tests, so the falloff
        // distances are in place before any test body runs.
        SetGlobal(hnl::voice_falloff_ref, 500);
        SetGlobal(hnl::voice_falloff_dist, 800);
    }

    // Runs a script or an event body with the instance as self.
    template <typename Body>
    void As(CObjectInstance* instance, Body body) {
        // self and other are the same instance, as in an event without a partner. The frame ends
        // with this function, so hnl::self may be used only inside the body.
        hnl::Frame frame(instance, instance);
        body();
    }

    // Callers follow this with a step, so that the destroyed instances are gone before the next
    // case creates its own.
    void Clear(const hnl::Object& object) {
        As(hud, [&] { with (object) hnl::instance_destroy(); });
    }

    void ClearAll(std::initializer_list<const hnl::Object*> objects) {
        for (const hnl::Object* object : objects) Clear(*object);
    }

    // Whether the instance of that id is live (the instance itself may be
    // gone from memory).
    bool Exists(const hnl::Value& id) {
        bool exists = false;
        As(hud, [&] { exists = static_cast<bool>(hnl::instance_exists(id)); });
        return exists;
    }

    // Writes the hud's factor for how far a calm enemy sees. The hud starts it at 1; with 0.5 the
    // sight test finds the limit at 275 pixels.
    void SetDetection(double s) {
        As(hud, [&] { hnl::self[hnl::swag_vars][3] = s; });
    }

    // Set by SetUp. It also serves as self for calls that belong to no enemy, such as clearing
    // objects or asking whether an id is live.
    CObjectInstance* hud = nullptr;
};

// ------------------------------------------------------------ the parent

TEST_F(EnemyTest, LootIsRolledFromMaximumHealthEveryStep) {
    struct Case {
        const hnl::Object* object;
        double hpMax;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {&hnl::ahunchback, 350, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {&hnl::roach, 100, {2, 3}},
        {&hnl::hunchback, 100, {2, 3}},
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.object, 300, 300);
        // Maximum, current and previous health are set together, so that no step sees a loss of
        // health.
        Set(enemy, hnl::hp_max, c.hpMax);
        Set(enemy, hnl::hp, c.hpMax);
        Set(enemy, hnl::hp_previous, c.hpMax);
        std::set<int> seen;
        // If the rolls are even, 300 of them over at most 11 values miss a given one with a chance
        // of (10/11)^300, far below one in a billion, so the check on both ends is stable.
        for (int step = 0; step < 300; step++) {
            Step(1);
            seen.insert(Get(enemy, hnl::myLoot).Int());
        }
        // The loop rejects any value outside the set; the line after it asks for the smallest and
        // the largest allowed one, so a range that is too narrow fails as well.
        for (int loot : seen) EXPECT_TRUE(c.allowed.count(loot)) << c.object->name << " rolled " << loot;
        EXPECT_TRUE(seen.count(*c.allowed.begin()) && seen.count(*c.allowed.rbegin())) << c.object->name;
        Clear(*c.object);
        Step(1);
    }
}

TEST_F(EnemyTest, DeathIsDecidedBelowTheLastTwentiethOfAPoint) {
    struct Case {
        double hp;
        int headless;
        int normal, beheaded;
    };
    // The limit is exclusive: 0.04 dies and 0.05 lives. The headless flag only chooses which of
    // the two death flags is raised; in no case are both.
    const Case cases[] = {{0.04, 0, 1, 0}, {0.05, 0, 0, 0}, {0.04, 1, 0, 1}, {-20, 0, 1, 0}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 300, 300);
        Set(enemy, hnl::hp, c.hp);
        Set(enemy, hnl::headless, c.headless);
        Step(1);
        EXPECT_EQ(Get(enemy, hnl::die_normal), c.normal) << c.hp << " headless " << c.headless;
        EXPECT_EQ(Get(enemy, hnl::die_headless), c.beheaded) << c.hp << " headless " << c.headless;
        // 4 is what the parent's step gives an enemy that is not aggressive; an aggressive one
        // gets 1.
        EXPECT_EQ(Get(enemy, hnl::melee_multiplier), 4);
        Clear(hnl::roach);
        Step(1);
    }
}

// An enemy fallen more than 256 pixels below the room dies there; one just
// below it or inside keeps its health.
TEST_F(EnemyTest, AnEnemyFallenFarBelowTheRoomDies) {
    struct Case {
        double below;  // pixels below the room's bottom
        bool dies;
    };
    // The distance is measured from the room's height to the enemy's y: 100 is within the allowed
    // 256 pixels and 400 is past it. The fall takes the whole 50 points of health in the step that
    // raises the death flag.
    const Case cases[] = {{-100, false}, {100, false}, {400, true}, {5000, true}};
    double height = Global(hnl::room_height).Real();
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 300, height + c.below);
        Set(enemy, hnl::hp, 50);
        Step(1);
        EXPECT_EQ(Get(enemy, hnl::die_normal), c.dies ? 1 : 0) << c.below;
        EXPECT_EQ(Get(enemy, hnl::hp), c.dies ? 0 : 50) << c.below;
        Clear(hnl::roach);
        Step(1);
    }
}

TEST_F(EnemyTest, MeleeLockCountsBackAndAlarmFiveAdvancesThePatrol) {
    CObjectInstance* enemy = Create(hnl::roach, 300, 300);
    Set(enemy, hnl::meleeable, -3);
    Set(enemy, hnl::aggro, 1);
    // Four steps bring -3 up to 1, and the fifth must not go further: 1 is the value of an enemy
    // that can be struck.
    Step(4);
    EXPECT_EQ(Get(enemy, hnl::meleeable), 1);
    Step(1);
    EXPECT_EQ(Get(enemy, hnl::meleeable), 1);
    EXPECT_EQ(Get(enemy, hnl::melee_multiplier), 1);

    // Alarm 5 advances only while no turn is settling.
    Set(enemy, hnl::desired_position, 0);
    Set(enemy, hnl::switch_delay, 3);
    hnl::hnl_Object_enemy_generic_Alarm_5(enemy, enemy);
    EXPECT_EQ(Get(enemy, hnl::desired_position), 0);
    Set(enemy, hnl::switch_delay, 0);
    hnl::hnl_Object_enemy_generic_Alarm_5(enemy, enemy);
    EXPECT_EQ(Get(enemy, hnl::desired_position), 1);
    // The advance itself starts a new delay of 5, so another alarm right after it would be refused
    // like the one above.
    EXPECT_EQ(Get(enemy, hnl::switch_delay), 5);
}

TEST_F(EnemyTest, SwarmCountersStandStillWithoutThePlayer) {
    CObjectInstance* enemy = Create(hnl::roach, 300, 300);
    hnl::Value before = Get(enemy, hnl::swarm_counter);
    Step(5);
    EXPECT_EQ(Get(enemy, hnl::swarm_counter), before);
    // From here the counter falls by one each step. It has not moved up to now, so `before` still
    // serves as the starting value for the second check.
    Create(hnl::guy, 900, 300);
    Step(5);
    EXPECT_EQ(Get(enemy, hnl::swarm_counter), before - 5);
}

TEST_F(EnemyTest, WaterDrownsEveryoneButTheBirdAndTheFish) {
    Create(hnl::water, 0, 400);
    struct Case {
        const hnl::Object* enemy;
        double lost;  // per step
    };
    // Four steps cost the roach 4 * 0.5 = 2 points and leave 98, while the bird and the fish keep
    // their 100.
    const Case cases[] = {{&hnl::roach, 0.5}, {&hnl::rawbird, 0}, {&hnl::tfish, 0}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.enemy, 600, 600);
        // Created in water: in the water from the start, so no splash.
        EXPECT_EQ(Get(enemy, hnl::in_water), 1) << c.enemy->name;
        Set(enemy, hnl::vsp, 7);
        Step(4);
        EXPECT_NEAR(Get(enemy, hnl::hp).Real(), 100 - 4 * c.lost, 1e-9) << c.enemy->name;
        // The fall is slowed from 7 to at most 2 for all three, including the two that do not
        // drown.
        EXPECT_LE(Get(enemy, hnl::vsp).Real(), 2) << c.enemy->name;
        Clear(*c.enemy);
        Step(1);
    }
    // A drowned enemy always dies whole.
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    // 0.3 is less than the 0.5 that one step under water costs, so this step kills. On dry ground
    // the headless flag would have raised die_headless.
    Set(enemy, hnl::hp, 0.3);
    Set(enemy, hnl::headless, 1);
    Step(1);
    EXPECT_EQ(Get(enemy, hnl::die_headless), 0);
    EXPECT_EQ(Get(enemy, hnl::die_normal), 1);
}

TEST_F(EnemyTest, WaypointsStayInsideTheRoom) {
    struct Case {
        double x, y, xAfter, yAfter;
    };
    // The cases take the room as 2048 by 1536. Its border coordinates themselves are not allowed:
    // 2048 is moved to 2047, 1536 to 1535, and 0 or less to 1.
    const Case cases[] = {{2048, 100, 2047, 100}, {0, 1536, 1, 1535}, {-5, -5, 1, 1}, {500, 500, 500, 500}};
    for (const Case& c : cases) {
        CObjectInstance* point = Create(hnl::waypoint2, c.x, c.y);
        Step(1);
        EXPECT_EQ(Get(point, hnl::x), c.xAfter) << c.x << "," << c.y;
        EXPECT_EQ(Get(point, hnl::y), c.yAfter) << c.x << "," << c.y;
        Clear(hnl::waypoint2);
        Step(1);
    }
}


// The frames draw exactly what they drew without it.
TEST_F(EnemyTest, AnEnemyWithoutASpriteDrawsNothingAndReportsNothing) {
    // One step lets the room settle, then three are measured as the baseline. After the generator
    // is created another step is spent before clearing, so both measurements cover three steady
    // frames.
    Step(1);
    KeepVertices();
    ClearDrawn();
    Step(3);
    uint32_t primitives = DrawnPrimitives();
    size_t quads = DrawnQuads().size();
    CObjectInstance* generator = Create(hnl::boss_gen, 300, 300);
    // Equal counts would prove nothing if the generator were hidden or had a sprite, so both
    // conditions are asserted first.
    ASSERT_EQ(Get(generator, hnl::sprite_index).Real(), -1);
    ASSERT_EQ(Get(generator, hnl::visible).Real(), 1) << "its Draw event runs";
    Step(1);
    ClearDrawn();
    Step(3);
    EXPECT_EQ(DrawnPrimitives(), primitives);
    EXPECT_EQ(DrawnQuads().size(), quads);
    EXPECT_EQ(Output().find("ERROR"), std::string::npos) << Output();
}

// ------------------------------------------------------------ sight

struct SightCase {
    int aggro;
    double facing;  // the enemy's image_xscale
    double dx;      // the player's offset to the right
    bool wall;      // a block between them
    int seen;
};

TEST_F(EnemyTest, SightDependsOnAggressionDistanceFacingAndWalls) {
    SetDetection(0.5);
    // With the factor at 0.5 a calm enemy sees up to 275 pixels, an aggressive one up to 400,
    // limits included. The calm one must also face the player: turned left it sees 275 pixels to
    // the left but not 200 to the right, and at offset 0 it sees nothing. The aggressive one sees
    // behind itself and on the spot. A wall blocks either.
    const SightCase cases[] = {
        {0, 1, 275, false, 1},   {0, 1, 276, false, 0},  {1, 1, 400, false, 1},   {1, 1, 401, false, 0},
        {0, -1, 200, false, 0},  {1, -1, 200, false, 1}, {0, 1, 200, true, 0},    {1, 1, 200, true, 0},
        {0, -1, -275, false, 1}, {0, 1, 0, false, 0},    {1, 1, 0, false, 1},
    };
    for (const SightCase& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 600, 600);
        Set(enemy, hnl::aggro, c.aggro);
        Set(enemy, hnl::image_xscale, c.facing);
        Create(hnl::guy, 600 + c.dx, 600);
        // Five blocks, from 400 down to 720, close the line at y 600. They stand halfway: for an
        // offset of 200 the wall covers x 668 to 732.
        if (c.wall) Create(hnl::block, 600 + c.dx / 2 - 32, 400);  // 64 wide, covering y 400..464
        if (c.wall) Create(hnl::block, 600 + c.dx / 2 - 32, 464);
        if (c.wall) Create(hnl::block, 600 + c.dx / 2 - 32, 528);
        if (c.wall) Create(hnl::block, 600 + c.dx / 2 - 32, 592);
        if (c.wall) Create(hnl::block, 600 + c.dx / 2 - 32, 656);
        // Run directly and not by a step, so the enemy still stands at the exact distance of the
        // case.
        As(enemy, [] { hnl::scr_compute_seeyou(); });
        EXPECT_EQ(Get(enemy, hnl::seeyou), c.seen)
            << "aggro " << c.aggro << " facing " << c.facing << " dx " << c.dx << " wall " << c.wall;
        // A calm enemy that sees the player turns aggressive in the same call.
        if (c.aggro == 0) {
            EXPECT_EQ(Get(enemy, hnl::aggro), c.seen);
        }
        ClearAll({&hnl::roach, &hnl::guy, &hnl::block});
        Step(1);
    }
}

TEST_F(EnemyTest, NobodySeesAPlayerBelowTheWaterLine) {
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    Create(hnl::guy, 800, 600);
    Create(hnl::water, 0, 590);
    // An aggressive enemy sees 400 pixels in any direction and the player is 200 away with no
    // block between, so only the water line at 590, above the player's 600, can explain the 0.
    Set(enemy, hnl::aggro, 1);
    As(enemy, [] { hnl::scr_compute_seeyou(); });
    EXPECT_EQ(Get(enemy, hnl::seeyou), 0);
}

TEST_F(EnemyTest, TrippingAggressionCriesOnceAndRaisesTheTopSpeed) {
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    Set(enemy, hnl::max_speed, 5);
    Set(enemy, hnl::max_speed_original, 5);
    size_t before = Plays().size();
    As(enemy, [] { hnl::scr_trip_aggro(); });
    // The second call meets an enemy that is already aggressive: it must neither cry again nor
    // raise the speed beyond 8.
    As(enemy, [] { hnl::scr_trip_aggro(); });
    EXPECT_EQ(Get(enemy, hnl::aggro), 1);
    EXPECT_EQ(Get(enemy, hnl::max_speed), 8);
    EXPECT_EQ(Get(enemy, hnl::animation_type), "aggro");
    EXPECT_EQ(Get(enemy, hnl::animation_timer), 30);
    EXPECT_EQ(Plays().size(), before + 1);
}

TEST_F(EnemyTest, AlarmsOfACalmEnemy) {
    struct Case {
        const hnl::Object* what;
        double dx;
        bool wall;
        int tripped;
    };
    // A bullet alarms only in front, in range and in plain view: 200 pixels ahead trips, while 200
    // behind, 280 ahead or 200 behind a wall do not. A gunshot is heard all round and through
    // walls, at 299 pixels but not at 301.
    const Case cases[] = {
        {&hnl::bullet, 200, false, 1},          {&hnl::bullet, -200, false, 0},
        {&hnl::bullet, 280, false, 0},          {&hnl::bullet, 200, true, 0},
        {&hnl::gunshot_generic, -299, true, 1}, {&hnl::gunshot_generic, 301, false, 0},
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 600, 600);
        Set(enemy, hnl::image_xscale, 1);
        Create(*c.what, 600 + c.dx, 600);
        // One block is enough: it covers y 580 to 644, and the line between enemy and projectile
        // runs at 600.
        if (c.wall) Create(hnl::block, 600 + c.dx / 2 - 32, 580);
        As(enemy, [] { hnl::scr_check_aggro(); });
        EXPECT_EQ(Get(enemy, hnl::aggro), c.tripped) << c.what->name << " at " << c.dx << " wall " << c.wall;
        ClearAll({&hnl::roach, c.what, &hnl::block});
        Step(1);
    }
}

// ------------------------------------------------------------ markers

TEST_F(EnemyTest, AnEnemyMarkerLiftsWhenThePlayerComesNearInView) {
    struct Case {
        const hnl::Object* marker;
        double distance;
        bool wall;
        bool player;
        bool stays;
    };
    // The distance is exclusive: at 450 pixels the marker stays and at 449 it lifts. A wall or a
    // missing player keeps it, and the permanent kind stays even with the player 100 pixels away.
    const Case cases[] = {
        {&hnl::enemy_marker, 450, false, true, true},
        {&hnl::enemy_marker, 449, false, true, false},
        {&hnl::enemy_marker, 449, true, true, true},
        {&hnl::enemy_marker, 100, false, false, true},
        {&hnl::enemy_marker_permanent, 100, false, true, true},
    };
    for (const Case& c : cases) {
        // The id is kept instead of the pointer, because the marker may be gone after the steps
        // and Exists asks by id.
        hnl::Value marker = Get(Create(*c.marker, 600, 600), hnl::id);
        if (c.player) Create(hnl::guy, 600 + c.distance, 600);
        // The block covers x 800 to 864 and y 570 to 634, across the line from the marker at 600
        // to the player at 1049.
        if (c.wall) Create(hnl::block, 800, 570);
        Step(2);
        EXPECT_EQ(Exists(marker), c.stays) << c.marker->name << " at " << c.distance << " wall " << c.wall;
        ClearAll({&hnl::enemy_marker, &hnl::guy, &hnl::block});
        Step(1);
    }
}

TEST_F(EnemyTest, AWeaponMarkerIsGoneFromTheThirdStepAfterItsCreation) {
    CObjectInstance* enemy = Create(hnl::roach, 620, 620);
    hnl::Value marker = Get(Create(hnl::gas_marker, 600, 600), hnl::id);
    bool found = false;
    // Asks with the enemy's own shape at its own place before any step has run, so the marker has
    // to be found as soon as it exists.
    As(enemy, [&] { found = static_cast<bool>(hnl::place_meeting(620, 620, hnl::gas_marker)); });
    EXPECT_TRUE(found);
    // Two steps leave the marker alive and the third removes it, so an enemy can still meet it in
    // the steps right after its creation.
    Step(2);
    EXPECT_TRUE(Exists(marker));
    Step(1);
    EXPECT_FALSE(Exists(marker));
}

// ------------------------------------------------------------ damage

TEST_F(EnemyTest, MeleeStrikesHandTheKnifeTheirDamage) {
    struct Case {
        const hnl::Object* enemy;
        int aggro;
        const char* item;
        double frame;
        double head;  // 0: no strike
    };
    // The knife's 60 becomes 240 on a calm roach through the multiplier of 4, while the calm exgol
    // takes just 50. Swung tools depend on the frame: the axe does nothing at frame 4 and strikes
    // for 225 at frame 5, and the pick does nothing at frame 2. An item that is no weapon never
    // strikes.
    const Case cases[] = {
        {&hnl::roach, 0, "knife", 0, 240},  {&hnl::roach, 1, "knife", 0, 60},  {&hnl::exgol, 0, "knife", 0, 50},
        {&hnl::roach, 1, "axe", 4, 0},      {&hnl::roach, 1, "axe", 5, 225},   {&hnl::roach, 1, "pick", 2, 0},
        {&hnl::roach, 1, "spoon", 0, 0},
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.enemy, 600, 600);
        CObjectInstance* arm = Create(hnl::arm, 560, 600);
        Set(enemy, hnl::aggro, c.aggro);
        Set(enemy, hnl::hp, 1000);
        Set(enemy, hnl::hp_max, 1000);
        // The parent's step would write this value, but none runs between creation and the event,
        // so the test sets the one that fits the mood.
        Set(enemy, hnl::melee_multiplier, c.aggro ? 1 : 4);
        Set(enemy, hnl::damage_head, 0);
        Set(hud, hnl::current_item, c.item);
        Set(arm, hnl::stab, 1);
        Set(arm, hnl::image_index, c.frame);
        hnl::hnl_Object_enemy_generic_Collision_76(enemy, arm);
        EXPECT_NEAR(Get(enemy, hnl::damage_head).Real(), c.head, 1e-9) << c.enemy->name << " " << c.item;
        // Compares two truths: the enemy stays open to strikes exactly when none landed. A strike
        // that lands has to move meleeable off 1, or the same swing could strike again.
        EXPECT_EQ(Get(enemy, hnl::meleeable) == 1, c.head == 0) << c.enemy->name << " " << c.item;
        ClearAll({c.enemy, &hnl::arm});
        Step(1);
    }
}

TEST_F(EnemyTest, ASwingThroughAWallDoesNothing) {
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    CObjectInstance* arm = Create(hnl::arm, 450, 600);
    // Six blocks from y 472 to 856 form a wall at x 500 to 564, between the arm at 450 and the
    // enemy's left side at 584.
    for (double y = 472; y < 800; y += 64) Create(hnl::block, 500, y);
    Set(hud, hnl::current_item, "knife");
    Set(arm, hnl::slash, 1);
    Set(enemy, hnl::damage_head, 0);
    // The event is called although arm and enemy stand apart, so it is the event itself that has
    // to notice the wall.
    hnl::hnl_Object_enemy_generic_Collision_76(enemy, arm);
    EXPECT_EQ(Get(enemy, hnl::damage_head), 0);
    // A blocked swing does not start the lock; the next clear one can strike.
    EXPECT_EQ(Get(enemy, hnl::meleeable), 1);
}

TEST_F(EnemyTest, UntouchableEnemiesAndEnemyBulletsDoNoHarm) {
    struct Case {
        int untouchable;
        int friendly;
        bool hurt;
    };
    // Damage needs both conditions at once: an enemy that can be touched and a shot marked
    // friendly.
    const Case cases[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 600, 600);
        CObjectInstance* shot = Create(hnl::bullet, 600, 600);
        Set(enemy, hnl::cant_touch_this, c.untouchable);
        Set(enemy, hnl::damage_body, 0);
        Set(shot, hnl::friendly, c.friendly);
        // The damage is set on the hud and not on the shot. The check below asks only whether
        // damage_body moved away from 0, not by how much.
        Set(hud, hnl::pistol_damage_body, 20);
        hnl::hnl_Object_enemy_generic_Collision_318(enemy, shot);
        // The hurt routine keeps its arguments on the enemy when it is called.
        EXPECT_EQ(Get(enemy, hnl::damage_body) != 0, c.hurt) << c.untouchable << " " << c.friendly;
        ClearAll({&hnl::roach, &hnl::bullet, &hnl::useless_placeholder});
        Step(1);
    }
}

// ------------------------------------------------------------ patrol and attack

TEST_F(EnemyTest, PatrolPhasesWrapAndPauses) {
    struct Case {
        double phase;
        int aggro;
        double phaseAfter;
        double alarm;  // alarm 5 afterwards
    };
    // Phases run from 0 up to, but not including, 4: 4 wraps to 0 and -1 to 3, and a call that
    // wraps leaves alarm 5 unset at -1. At 0 a calm enemy pauses and sets the alarm to 40; at 2.5
    // an aggressive one sets only 2. -0.5 still counts as the pause and is not wrapped.
    const Case cases[] = {{4, 0, 0, -1}, {-1, 0, 3, -1}, {0, 0, 0, 40}, {2.5, 1, 2.5, 2}, {-0.5, 0, -0.5, 40}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 600, 600);
        Set(enemy, hnl::desired_position, c.phase);
        Set(enemy, hnl::aggro, c.aggro);
        // Pressed beforehand, so that a release, which leaves 0, can be told from a call that
        // writes no key at all.
        Set(enemy, hnl::keyboard_left, 1);
        As(enemy, [] { hnl::scr_patrol(); });
        EXPECT_EQ(Get(enemy, hnl::desired_position), c.phaseAfter) << c.phase;
        As(enemy, [&] { EXPECT_EQ(hnl::Value(hnl::self[hnl::alarm][5]), c.alarm) << c.phase; });
        // A pause releases the keys; a wrap writes none.
        EXPECT_EQ(Get(enemy, hnl::keyboard_left), c.alarm < 0 ? 1 : 0) << c.phase;
        Clear(hnl::roach);
        Step(1);
    }
}

TEST_F(EnemyTest, AttackFollowsThePlayerAfterTheReactionDelay) {
    CObjectInstance* guy = Create(hnl::guy, 900, 600);
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    Set(enemy, hnl::direction_counter, 20);
    As(enemy, [] { hnl::scr_attack(); });
    // A counter of 20 is already past the delay, so the first call presses the key; the same call
    // brings the counter back to 16.
    EXPECT_EQ(Get(enemy, hnl::direction_counter), 16);
    EXPECT_EQ(Get(enemy, hnl::keyboard_right), 1);
    // Following the player also writes the patrol phase: 3 with the player on the right, 1 at the
    // end of this test with the player on the left.
    EXPECT_EQ(Get(enemy, hnl::desired_position), 3);

    // From 0, a player on the right is followed in the 15th call.
    Set(enemy, hnl::direction_counter, 0);
    // The first call pressed this key; without the reset the loop could not see that fourteen
    // calls leave it alone.
    Set(enemy, hnl::keyboard_right, 0);
    for (int call = 1; call <= 15; call++) {
        As(enemy, [] { hnl::scr_attack(); });
        EXPECT_EQ(Get(enemy, hnl::keyboard_right), call == 15 ? 1 : 0) << call;
    }
    // From 0, a player on the left is followed at once.
    Set(guy, hnl::x, 300);
    // The same start value gives a different delay for each side: fourteen idle calls towards the
    // right, none towards the left.
    Set(enemy, hnl::direction_counter, 0);
    As(enemy, [] { hnl::scr_attack(); });
    EXPECT_EQ(Get(enemy, hnl::keyboard_left), 1);
    EXPECT_EQ(Get(enemy, hnl::desired_position), 1);
}

TEST_F(EnemyTest, TheWayAheadClosesAtHighWallsAndMarkers) {
    struct Case {
        const hnl::Object* what;
        double wallTop;  // y of the wall's or marker's top; the enemy's feet are at 632
        double ahead;    // its left edge from the enemy's right edge
        int phaseAfter;
    };
    const Case cases[] = {
        {&hnl::block, 568, 20, 2},  // rises 64 px within 32 px: closed
        {&hnl::block, 592, 20, 1},  // 40 px high: open
        {&hnl::enemy_marker, 568, 40, 2},
        {&hnl::enemy_marker, 568, 80, 1},  // more than 64 px ahead
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::roach, 600, 600);  // box 584..615 by 568..631
        Set(enemy, hnl::image_xscale, 1);
        Set(enemy, hnl::desired_position, 1);
        // Zero means that no turn is settling, the state in which the phase may advance.
        Set(enemy, hnl::switch_delay, 0);
        // The enemy's box ends at 615, so the distances count from 616: with 20 ahead the block
        // begins at 636.
        Create(*c.what, 616 + c.ahead, c.wallTop);
        As(enemy, [] { hnl::scr_patrol(); });
        EXPECT_EQ(Get(enemy, hnl::desired_position), c.phaseAfter) << c.what->name << " " << c.wallTop << " " << c.ahead;
        ClearAll({&hnl::roach, c.what});
        Step(1);
    }
}

// ------------------------------------------------------------ brains

TEST_F(EnemyTest, TheAggroStateHoldsTheEnemyForThirtyOneSteps) {
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    Set(enemy, hnl::animation_type, "aggro");
    Set(enemy, hnl::animation_timer, 30);
    // Thirty calls keep the state and the 31st, with the timer of 30 used up, ends it.
    for (int call = 1; call <= 31; call++) {
        // Pressed again before each call, so every one of them, the last included, has to release
        // it itself.
        Set(enemy, hnl::keyboard_left, 1);
        As(enemy, [] { hnl::scr_ai_roach(); });
        if (call < 31) {
            EXPECT_EQ(Get(enemy, hnl::animation_type), "aggro") << call;
        }
        EXPECT_EQ(Get(enemy, hnl::keyboard_left), 0) << call;
    }
    EXPECT_EQ(Get(enemy, hnl::animation_type), "default");
}

TEST_F(EnemyTest, AStateWordThatIsNoTextRunsNoState) {
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    // A state word is text, and a number matches none of them. The timer left at 5 and the key
    // left pressed show that no state ran, since the aggro state would have changed both.
    Set(enemy, hnl::animation_type, 0);
    Set(enemy, hnl::animation_timer, 5);
    Set(enemy, hnl::keyboard_left, 1);
    As(enemy, [] { hnl::scr_ai_roach(); });
    EXPECT_EQ(Get(enemy, hnl::animation_timer), 5);
    EXPECT_EQ(Get(enemy, hnl::keyboard_left), 1);
}

TEST_F(EnemyTest, AHeadlessRoachPatrolsAndAHeadlessWraithWritesNoKey) {
    Create(hnl::guy, 900, 600);
    struct Case {
        const hnl::Object* enemy;
        bool patrols;
    };
    const Case cases[] = {{&hnl::roach, true}, {&hnl::wraith, false}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.enemy, 600, 600);
        Set(enemy, hnl::headless, 1);
        Set(enemy, hnl::aggro, 1);
        Set(enemy, hnl::desired_position, 0);
        Set(enemy, hnl::keyboard_left, 1);
        if (c.enemy == &hnl::roach) As(enemy, [] { hnl::scr_ai_roach(); });
        else As(enemy, [] { hnl::scr_ai_wraith(); });
        // Confirms that the headless enemy does see the player 300 pixels away; otherwise the key
        // check below would say nothing about an enemy that has someone to attack.
        EXPECT_EQ(Get(enemy, hnl::seeyou), 1) << c.enemy->name;
        // A patrol in its pause releases the keys.
        EXPECT_EQ(Get(enemy, hnl::keyboard_left), c.patrols ? 0 : 1) << c.enemy->name;
        Clear(*c.enemy);
        Step(1);
    }
}

TEST_F(EnemyTest, AnEnemyThatRunsIntoAWallGivesUpForAWhile) {
    // The player stands higher, so the line from the enemy's head passes
    // over the wall ahead.
    Create(hnl::guy, 900, 500);
    CObjectInstance* enemy = Create(hnl::roach, 600, 600);
    // Begins 20 pixels ahead of the enemy's right edge and rises 54 pixels above its feet at 632.
    // That is enough to close the way, where a block of 40 pixels leaves it open.
    Create(hnl::block, 636, 578);
    Set(enemy, hnl::aggro, 1);
    Set(enemy, hnl::image_xscale, 1);
    Set(enemy, hnl::desired_position, 3);
    As(enemy, [] { hnl::scr_ai_roach(); });
    EXPECT_EQ(Get(enemy, hnl::seeyou), 1);
    // Hitting the wall starts a cooldown that counts up by one per call. The -44 after the second
    // call shows it running on; a restart would show -45 again.
    EXPECT_EQ(Get(enemy, hnl::can_attack), -45);
    // Advanced to 4 and wrapped to 0 by the patrol that follows at once.
    EXPECT_EQ(Get(enemy, hnl::desired_position), 0);
    // One below the 5 that Alarm 5 sets when it advances, so part of the delay is already used up
    // when the call returns.
    EXPECT_EQ(Get(enemy, hnl::switch_delay), 4);
    // Within the cooldown a second wall does not restart it.
    As(enemy, [] { hnl::scr_ai_roach(); });
    EXPECT_EQ(Get(enemy, hnl::can_attack), -44);
}

// ------------------------------------------------------------ rolls

TEST_F(EnemyTest, ARollRunsTwelvePixelsAStepOverMass) {
    struct Case {
        double mass, facing;
        int helmetless;
        double hsp;
        const hnl::Resource* sprite;
    };
    // The speed is 12 / mass in the direction faced: mass 2 facing left gives -6.
    const Case cases[] = {{1, 1, 0, 12, &hnl::spr_wraith_roll_helm},
                          {2, -1, 0, -6, &hnl::spr_wraith_roll_helm},
                          {1, 1, 1, 12, &hnl::spr_wraith_roll}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(hnl::wraith, 600, 600);
        Set(enemy, hnl::mass, c.mass);
        Set(enemy, hnl::image_xscale, c.facing);
        Set(enemy, hnl::helmetless, c.helmetless);
        // Both sprites are handed in and helmetless chooses between them: 0 takes the first, 1 the
        // second.
        As(enemy, [] { hnl::scr_trip_roll(hnl::spr_wraith_roll_helm, hnl::spr_wraith_roll); });
        EXPECT_EQ(Get(enemy, hnl::hsp), c.hsp);
        EXPECT_EQ(Get(enemy, hnl::sprite_index), c.sprite->index);
        EXPECT_EQ(Get(enemy, hnl::animation_type), "roll");
        EXPECT_EQ(Get(enemy, hnl::redirect_counter), 15);
        Clear(hnl::wraith);
        Step(1);
    }
}

TEST_F(EnemyTest, WraithsRollAwayFromNearGrenadesInSight) {
    struct Case {
        const hnl::Object* wraith;
        const hnl::Object* projectile;
        double dx;
        double facing;
        int aggro;
        bool wall;
        bool rolls;
    };
    // The reach is exclusive, 349 pixels rolls and 350 does not. A calm wraith with its back to
    // the grenade does not notice it, an aggressive one does; a wall hides it from both, and a
    // dwraith does not roll at all.
    const Case cases[] = {
        {&hnl::wraith, &hnl::nade, 349, 1, 0, false, true},  {&hnl::wraith, &hnl::nade, 350, 1, 0, false, false},
        {&hnl::wraith, &hnl::nade, 200, -1, 0, false, false}, {&hnl::wraith, &hnl::nade, 200, -1, 1, false, true},
        {&hnl::wraith, &hnl::grenade, 200, 1, 0, false, true}, {&hnl::wraith, &hnl::nade, 200, 1, 0, true, false},
        {&hnl::dwraith, &hnl::nade, 200, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.wraith, 600, 600);
        Set(enemy, hnl::image_xscale, c.facing);
        Set(enemy, hnl::aggro, c.aggro);
        Create(*c.projectile, 600 + c.dx, 600);
        // Four blocks from y 472 to 728 stand at x 668 to 732, between the wraith and a grenade at
        // 800.
        if (c.wall)
            for (double y = 472; y < 700; y += 64) Create(hnl::block, 668, y);
        // The table holds two kinds of projectile, so both scripts run on each case and whichever
        // answers to the kind may start the roll.
        As(enemy, [] {
            hnl::scr_avoid_grenades();
            hnl::scr_avoid_rockets();
        });
        EXPECT_EQ(Get(enemy, hnl::animation_type) == "roll", c.rolls)
            << c.wraith->name << " " << c.projectile->name << " " << c.dx << " " << c.facing;
        if (c.rolls) {
            // The projectile is on the right in every case that rolls, so away means facing left
            // at a speed of -12.
            EXPECT_EQ(Get(enemy, hnl::image_xscale), -1);
            EXPECT_EQ(Get(enemy, hnl::hsp), -12);
        }
        ClearAll({c.wraith, c.projectile, &hnl::block});
        Step(1);
    }
}

// ------------------------------------------------------------ fliers

TEST_F(EnemyTest, AFishSeesOnlyNearTheWaterLine) {
    Create(hnl::water, 0, 700);
    struct Case {
        double guyY;
        int seen;
    };
    // With the water line at 700, a player 32 pixels above it is still seen and one 33 above it is
    // not. A player under water is visible to the fish, unlike to the roach in the water test
    // above.
    const Case cases[] = {{668, 1}, {667, 0}, {720, 1}};
    for (const Case& c : cases) {
        CObjectInstance* fish = Create(hnl::tfish, 600, 760);
        // Scale and direction both point right, towards the player, so only the height differs
        // between the cases.
        Set(fish, hnl::image_xscale, 1);
        Set(fish, hnl::direction, 0);
        Create(hnl::guy, 800, c.guyY);
        As(fish, [] { hnl::scr_ai_froach(); });
        EXPECT_EQ(Get(fish, hnl::seeyou), c.seen) << c.guyY;
        ClearAll({&hnl::tfish, &hnl::guy});
        Step(1);
    }
}

TEST_F(EnemyTest, AFlierTakesAlarmFromBulletsInFrontAndKeepsWhatItSaw) {
    struct Case {
        double bulletDx;
        int seenBefore;
        bool wall;  // hides the player
        int seen;
    };
    // The wall hides the player in all three cases, so sight can only come from a bullet or from
    // before. A bullet 200 pixels behind leaves 0 and one in front gives 1; without a bullet, an
    // earlier 1 is kept.
    const Case cases[] = {{-200, 0, true, 0}, {200, 0, true, 1}, {0, 1, true, 1}};
    for (const Case& c : cases) {
        CObjectInstance* flier = Create(hnl::froach, 600, 600);
        Set(flier, hnl::seeyou, c.seenBefore);
        Set(flier, hnl::direction, 0);
        Set(flier, hnl::image_xscale, 1);
        Set(flier, hnl::hp_max, 100);
        Create(hnl::guy, 1000, 600);
        if (c.wall)
            for (double y = 472; y < 760; y += 64) Create(hnl::block, 900, y);
        // An offset of 0 stands for no bullet.
        if (c.bulletDx != 0) Create(hnl::bullet, 600 + c.bulletDx, 600);
        As(flier, [] { hnl::scr_ai_froach(); });
        EXPECT_EQ(Get(flier, hnl::seeyou), c.seen) << c.bulletDx << " " << c.seenBefore;
        ClearAll({&hnl::froach, &hnl::guy, &hnl::block, &hnl::bullet});
        Step(1);
    }
}

// ------------------------------------------------------------ buffs

TEST_F(EnemyTest, AurasHealUpToTheMaximumAndTintPurple) {
    struct Case {
        const hnl::Object* enemy;
        double hp;
        double after;
    };
    // Two auras are in reach in every case. One call then heals a roach by 5 and a shawroach by 8,
    // and 97 stops at 100 instead of reaching 102.
    const Case cases[] = {{&hnl::roach, 50, 55}, {&hnl::shawroach, 50, 58}, {&hnl::roach, 97, 100}};
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.enemy, 600, 600);
        Create(hnl::shawroach_buff, 900, 600);
        Create(hnl::shawroach_buff, 950, 600);
        Set(enemy, hnl::hp, c.hp);
        As(enemy, [] { hnl::scr_get_buff(); });
        EXPECT_EQ(Get(enemy, hnl::hp), c.after) << c.enemy->name << " " << c.hp;
        EXPECT_EQ(Get(enemy, hnl::image_blend), 8388736);
        // The second call finds the third case's enemy at full health and has to take the tint off
        // again; the other two are still short of 100 and are not checked.
        As(enemy, [] { hnl::scr_get_buff(); });
        if (c.after == 100) {
            EXPECT_EQ(Get(enemy, hnl::image_blend), 16777215);
        }
        ClearAll({c.enemy, &hnl::shawroach_buff, &hnl::being_buffed});
        Step(1);
    }
    // Out of the 750 px square the aura heals nothing.
    CObjectInstance* far = Create(hnl::roach, 600, 600);
    // The aura sits 375 + 17 = 392 pixels away: half the square, then one pixel more than half the
    // enemy's width of 32, so touching edges cannot heal either.
    Create(hnl::shawroach_buff, 600 + 375 + 17, 600);
    Set(far, hnl::hp, 50);
    As(far, [] { hnl::scr_get_buff(); });
    EXPECT_EQ(Get(far, hnl::hp), 50);
}

TEST_F(EnemyTest, AShamanDancesForItselfOrAHurtAlly) {
    struct Case {
        double hpShare;    // the shaman's health
        double guyDx;      // the player's distance
        double allyDx;     // 0: no ally
        double allyMissing;
        int headless;
        bool dances;
    };
    // For itself the shaman dances at 70 percent health only with the player far enough off, at
    // 300 pixels but not at 200; at 35 percent it dances even at 200. For an ally the ally must be
    // nearer than 400 pixels and lack more than 10 points. Without a head it does not dance.
    const Case cases[] = {
        {0.7, 200, 0, 0, 0, false}, {0.7, 300, 0, 0, 0, true},   {0.35, 200, 0, 0, 0, true},
        {1, 200, 399, 11, 0, true}, {1, 200, 399, 10, 0, false}, {1, 200, 400, 11, 0, false},
        {0.35, 200, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        CObjectInstance* shaman = Create(hnl::shawroach, 600, 600);
        Set(shaman, hnl::hp, 100 * c.hpShare);
        Set(shaman, hnl::headless, c.headless);
        // Set equal to its minimum, so the waiting time between two dances has passed and cannot
        // decide a case.
        Set(shaman, hnl::time_since_buffed, 90);
        Set(shaman, hnl::time_since_buffed_min, 90);
        Create(hnl::guy, 600 - c.guyDx, 600);
        if (c.allyDx > 0) {
            CObjectInstance* ally = Create(hnl::gol, 600 + c.allyDx, 600);
            Set(ally, hnl::hp, 100 - c.allyMissing);
        }
        As(shaman, [] { hnl::scr_check_buff(); });
        EXPECT_EQ(Get(shaman, hnl::animation_type) == "buff", c.dances)
            << c.hpShare << " " << c.guyDx << " " << c.allyDx << " " << c.allyMissing << " " << c.headless;
        ClearAll({&hnl::shawroach, &hnl::gol, &hnl::guy});
        Step(1);
    }
}

// ------------------------------------------------------------ voices

TEST_F(EnemyTest, VoicesFollowMoodSpeciesAndChance) {
    struct Case {
        const hnl::Object* caller;
        const char* mood;
        hnl::Value species;
        double probability;
        std::set<int> sounds;  // empty: never plays
    };
    // The aroach and the exgol cry out even at probability 0, so chance does not apply to them; a
    // plain roach is silent at 0 and plays one of its variants at 1. A species that is no text or
    // an unknown mood plays nothing.
    const Case cases[] = {
        {&hnl::aroach, "aggro", "roach", 0, {hnl::snd_exgol_aggro.index}},
        {&hnl::exgol, "aggro", "gol", 0, {hnl::snd_exgol_aggro.index}},
        {&hnl::roach, "aggro", "roach", 0, {}},
        {&hnl::roach, "aggro", "roach", 1,
         {hnl::snd_roach_aggro1.index, hnl::snd_roach_aggro2.index, hnl::snd_roach_aggro3.index}},
        {&hnl::roach, "hurt", "roach", 1, {hnl::snd_roach_hurt1.index, hnl::snd_roach_hurt2.index}},
        {&hnl::roach, "hurt", 7, 1, {}},
        {&hnl::roach, "sing", "roach", 1, {}},
    };
    for (const Case& c : cases) {
        CObjectInstance* enemy = Create(*c.caller, 600, 600);
        size_t before = Plays().size();
        // If the choice is even, one of three variants stays unheard in 60 calls with a chance of
        // (2/3)^60, about 3 in a hundred billion, so comparing whole sets is stable.
        for (int call = 0; call < 60; call++)
            As(enemy, [&] { hnl::scr_enemy_sound(c.mood, c.species, c.probability); });
        std::set<int> heard;
        for (size_t i = before; i < Plays().size(); i++) heard.insert(Plays()[i].sound);
        EXPECT_EQ(heard, c.sounds) << c.caller->name << " " << c.mood << " " << c.probability;
        if (!c.sounds.empty()) {
            // Each call of a case that plays must give exactly one sound, neither skipping nor
            // doubling.
            EXPECT_EQ(Plays().size() - before, 60u);
        }
        if (Plays().size() > before) {
            // At the enemy, seen from the listener as every sound of the game.
            EXPECT_FLOAT_EQ(Plays().back().x, 1024 - 600);
            // The listener is at 1024, 768. The two axes are taken in opposite order: x is
            // listener minus enemy, 424, while y is enemy minus listener, -168.
            EXPECT_FLOAT_EQ(Plays().back().y, 600 - 768);
        }
        // Mood and chance are left on the caller, by silent calls too.
        EXPECT_EQ(Get(enemy, hnl::type), c.mood);
        EXPECT_EQ(Get(enemy, hnl::probability), c.probability);
        Clear(*c.caller);
        Step(1);
    }
}

// ------------------------------------------------------------ fliers

// How a flier leaves: killed (changed into an inert object), destroyed, or
// left behind with its room (last, since the room is then gone).
enum class Leaving { Killed, Destroyed, RoomLeft };

TEST_F(EnemyTest, FliersLeaveNoGridOrPathBehind) {
    for (Leaving leaving : {Leaving::Killed, Leaving::Destroyed, Leaving::RoomLeft}) {
        // Counted anew in each round, so that a round is measured against what was alive when it
        // began.
        int grids = LiveGrids(), paths = LivePaths();
        for (double x = 100; x < 1900; x += 256) Create(hnl::block, x, 1000);
        Create(hnl::guy, 1000, 400);
        std::vector<CObjectInstance*> fliers;
        // Five rows of ten, from x 100 to 1720 and y 150 to 390, well above the blocks at 1000.
        for (int i = 0; i < 50; i++) fliers.push_back(Create(hnl::froach, 100 + (i % 10) * 180, 150 + (i / 10) * 60));
        Step(10);
        // Each flier makes its grid in Create, so this number is exact. A path is made only once
        // it is needed, so ten steps may leave some fliers without one.
        EXPECT_EQ(LiveGrids(), grids + 50);
        EXPECT_GT(LivePaths(), paths);
        EXPECT_LE(LivePaths(), paths + 50);
        switch (leaving) {
            case Leaving::Killed:
                // The parent's step turns a health of 0 into a death flag, and the flier's Step
                // then frees grid and path before it changes the object. That change runs no
                // events, so no Destroy would free them later.
                for (CObjectInstance* flier : fliers) Set(flier, hnl::hp, 0);
                Step(2);
                EXPECT_EQ(Instances(hnl::froach).size(), 0u);
                EXPECT_EQ(Instances(hnl::useless_placeholder).size(), 50u);
                for (CObjectInstance* flier : fliers) {
                    // The instances still exist as placeholders, so the old pointers can be read.
                    // -1 keeps a later free from hitting a number that has been given to someone
                    // else.
                    EXPECT_EQ(Get(flier, hnl::mygrid), -1);
                    EXPECT_EQ(Get(flier, hnl::mypath), -1);
                }
                break;
            case Leaving::Destroyed:
                Clear(hnl::froach);
                Step(1);
                break;
            case Leaving::RoomLeft:
                // Leaving a room runs no Destroy event on its instances, so here it is the room
                // end event that has to free what they hold.
                As(hud, [] { hnl::room_goto_next(); });
                Step(2);
                break;
        }
        EXPECT_EQ(LiveGrids(), grids) << static_cast<int>(leaving);
        EXPECT_EQ(LivePaths(), paths) << static_cast<int>(leaving);
        Clear(hnl::useless_placeholder);
        Clear(hnl::guy);
        Clear(hnl::block);
        Step(1);
    }
}

// An enemy whose own Create skips the parent's reads mygrid and mypath as 0:
// its Destroy, game end, room end and death leave grid 0 and path 0, made
// by a flier, alone.
TEST_F(EnemyTest, AnEnemyWithoutTheParentsCreateFreesNoOneElsesGridOrPath) {
    Create(hnl::guy, 1000, 400);
    CObjectInstance* flier = Create(hnl::froach, 300, 200);
    // Create makes only the grid; the path is made by hand so that number 0 is taken for both.
    As(flier, [] { hnl::Enemy_MakePath(); });
    const int grid = Get(flier, hnl::mygrid).Int(), path = Get(flier, hnl::mypath).Int();
    // Grid 0 and path 0 must be alive before the loop, or the checks inside it would have nothing
    // to protect.
    ASSERT_TRUE(MotionGrid_Get(0));
    ASSERT_TRUE(Path_Exists(0));
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    const std::pair<const char*, Event> leavings[] = {
        {"destroy", hnl::hnl_Object_enemy_generic_Destroy_0},
        {"game end", hnl::hnl_Object_enemy_generic_Other_3},
        {"room end", hnl::hnl_Object_enemy_generic_Other_5},
        {"death", [](CObjectInstance* self, CObjectInstance*) {
             // Enemy_FreePlanning takes no instance and works on self, so a frame is set up here
             // to give it the same shape as the events.
             hnl::Frame frame(self, self);
             hnl::Enemy_FreePlanning();
         }},
    };
    for (const auto& [what, event] : leavings) {
        CObjectInstance* orphan = Create(hnl::sucker, 600, 200);
        // A variable that was never set reads as 0, which is also a valid grid and path number.
        // Freeing by number alone would therefore take the flier's.
        ASSERT_EQ(Get(orphan, hnl::mygrid), 0) << "never set";
        ASSERT_EQ(Get(orphan, hnl::mypath), 0) << "never set";
        event(orphan, orphan);
        EXPECT_TRUE(MotionGrid_Get(0)) << what;
        EXPECT_TRUE(Path_Exists(0)) << what;
        EXPECT_TRUE(MotionGrid_Get(grid)) << what;
        EXPECT_TRUE(Path_Exists(path)) << what;
        Clear(hnl::sucker);
    }
    // What the flier made is its own to free.
    Clear(hnl::froach);
    Step(1);
    // Shows that the protection does not go too far: the owner's own Destroy does free both.
    EXPECT_FALSE(MotionGrid_Get(grid));
    EXPECT_FALSE(Path_Exists(path));
}

TEST_F(EnemyTest, ALostFlierIsKickedOnceAndTheFishCallsWhenItFindsItsWay) {
    Create(hnl::guy, 1500, 300);
    // The goal lies in a wall (in the grid, which is built at creation): no
    // path, one kick sideways, then nothing more.
    Create(hnl::block, 1472, 1088);
    CObjectInstance* flier = Create(hnl::froach, 600, 300);
    Set(flier, hnl::aggro, 1);
    Set(flier, hnl::swarm_x, 1500);
    Set(flier, hnl::swarm_y, 1100);
    Set(flier, hnl::swarm_counter, 1000);
    int kicks = 0;
    for (int step = 0; step < 20; step++) {
        // Zeroed before each call, so that a speed other than 0 afterwards can only come from a
        // kick in that call.
        Set(flier, hnl::hspeed, 0);
        As(flier, [] { hnl::scr_ai_froach(); });
        if (Get(flier, hnl::hspeed) != 0) kicks++;
    }
    EXPECT_EQ(kicks, 1);
    // This latch holds back further kicks while no way is found.
    EXPECT_EQ(Get(flier, hnl::cant_find_path), 1);
    // A free goal: found again, the latch clears.
    Set(flier, hnl::swarm_y, 300);
    // Several calls are allowed, since the first one after the change need not search again.
    for (int step = 0; step < 20 && Get(flier, hnl::cant_find_path) == 1; step++)
        As(flier, [] { hnl::scr_ai_froach(); });
    EXPECT_EQ(Get(flier, hnl::cant_find_path), 0);

    CObjectInstance* fish = Create(hnl::tfish, 600, 600);
    Set(fish, hnl::aggro, 1);
    // The fish starts out marked as lost, so the first call that finds a way counts as finding it
    // again and plays the sound.
    Set(fish, hnl::cant_find_path, 1);
    Set(fish, hnl::swarm_x, 700);
    Set(fish, hnl::swarm_y, 600);
    size_t before = Plays().size();
    As(fish, [] { hnl::scr_ai_froach(); });  // lost: it replans every step
    ASSERT_EQ(Get(fish, hnl::cant_find_path), 0);
    ASSERT_EQ(Plays().size(), before + 1);
    EXPECT_EQ(Plays().back().sound, hnl::snd_tfish.index);
    // No longer lost, the fish follows its way in silence; the sound belongs to the change and not
    // to having a path.
    As(fish, [] { hnl::scr_ai_froach(); });
    EXPECT_EQ(Plays().size(), before + 1);
}

TEST_F(EnemyTest, AFlierGridForbidsTheWaterAndItsWalls) {
    Create(hnl::water, 0, 1000);
    Create(hnl::block, 512, 512);
    // Created after the water and the block, because the grid is built in the flier's Create and
    // takes in what stands there at that time.
    CObjectInstance* flier = Create(hnl::froach, 100, 100);
    CGrid* grid = MotionGrid_Get(Get(flier, hnl::mygrid).Int());
    ASSERT_NE(grid, nullptr);
    bool found = false;
    As(flier, [&] {
        hnl::Value path = hnl::path_add();
        // The last argument allows diagonal moves, so a failed search is not due to a way that
        // would have to cut corners. The goal at 1200 lies below the water line at 1000.
        found = static_cast<bool>(hnl::mp_grid_path(hnl::self[hnl::mygrid], path, 100, 100, 300, 1200, true));
        EXPECT_FALSE(found) << "below the water line";
        found = static_cast<bool>(hnl::mp_grid_path(hnl::self[hnl::mygrid], path, 100, 100, 540, 540, true));
        EXPECT_FALSE(found) << "inside the block";
        // The counterpart to the two failures: it shows that the start is free and that the grid
        // does not simply forbid everything.
        found = static_cast<bool>(hnl::mp_grid_path(hnl::self[hnl::mygrid], path, 100, 100, 900, 900, true));
        EXPECT_TRUE(found) << "open air";
        hnl::path_delete(path);
    });
}

}  // namespace
