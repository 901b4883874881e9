// Projectiles and explosives, run in the fixture game: bullets, grenades,
// rockets, blasts, sticky grenades, bolts and tracers fired into an open
// room where each test lays its own walls, floors, water and targets, and
// the flight scripts called directly on their instances.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Files/Object/Instance_Class.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

namespace {

using hnl::Value;

// Starts the game anew for each test and creates the instances that the projectile scripts work
// with. The helpers come in two kinds: those that take a pointer suit an instance known to be
// alive, and those that take an id suit a shot that may end during a step, because Exists can
// still be asked about an id.
class ProjectilesTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        ASSERT_TRUE(StartGame(PROJECTILES_CONTAINER)) << Output();
        hud_ = Create(hnl::hud, 0, 0);
        On(hud_, [] {
            using namespace hnl;
            // Every entry starts at 1 except 15, which would give the tracers random colours. The
            // tracer tests change entries 6 and 15 themselves.
            for (int n = 0; n < 16; n++) self[swag_vars][n] = 1;
            self[swag_vars][15] = 0;
            self[current_item] = "empty";
            self[view_shake_long] = 0;
            global[weapon_falloff_ref] = 350;
            global[weapon_falloff_dist] = 800;
            global[movement_falloff_ref] = 200;
            global[movement_falloff_dist] = 800;
            global[splosion_falloff_ref] = 650;
            global[splosion_falloff_dist] = 1100;
        });
        Create(hnl::mister_dj, 512, 384);
        CObjectInstance* lighting = Create(hnl::foreground_lighting, 0, 0);
        // Three different small numbers, so that the flash test can tell by the value alone which
        // of the colours a bullet has copied.
        On(lighting, [] {
            using namespace hnl;
            self[color_gas] = 1;
            self[color_laser] = 2;
            self[color_tracker] = 3;
        });
        Create(hnl::particle_controller, 0, 0);
    }

    // Runs game code outside any event: the frame makes the given instance both self and other
    // while the body runs, and is dropped on return.
    void On(CObjectInstance* me, const std::function<void()>& body) {
        hnl::Frame frame(me, me);
        body();
    }

    // A projectile as a shooter makes it: created, then its heading and
    // speed, then the first collision check inside it.
    double Fire(const hnl::Object& object, double x, double y, double heading, double pace, double side = 1) {
        // The heading and speed have to be set before the collision check, which runs as part of
        // this call. A test can therefore see the result of a shot born inside something before it
        // takes its first step.
        CObjectInstance* shot = Create(object, x, y);
        On(shot, [&] {
            using namespace hnl;
            self[direction] = heading;
            self[image_angle] = heading;
            self[speed] = pace;
            self[friendly] = side;
            scr_initial_collision_check();
        });
        return IdOf(shot);
    }

    double IdOf(CObjectInstance* instance) const { return Get(instance, hnl::id).Real(); }

    // Asked from within the hud's frame, so hud_ has to stay alive for the whole test; Real,
    // Destroy and SetOn rely on it as well.
    bool Exists(double instance) {
        bool exists = false;
        On(hud_, [&] { exists = static_cast<bool>(hnl::instance_exists(instance)); });
        return exists;
    }

    // For a variable of an instance known only by its id. Loops that read a shot which may have
    // ended ask Exists first.
    double Real(double instance, const hnl::Var& variable) {
        double value = 0;
        On(hud_, [&] { value = Value(hnl::of(instance)[variable]).Real(); });
        return value;
    }

    void Destroy(double instance) {
        On(hud_, [&] { with(instance) hnl::instance_destroy(); });
    }

    void SetOn(double instance, const hnl::Var& variable, const Value& value) {
        On(hud_, [&] { hnl::of(instance)[variable] = value; });
    }

    // Instances of derived objects are counted too: asking for bullet_trail also finds the sniper,
    // carbine and other tracers.
    size_t Count(const hnl::Object& object) const { return Instances(object).size(); }

    // Walls of the game's blocks (70 × 70 with their origin 3 pixels in,
    // laid every 64 pixels so they close up).
    void Column(double x, double top, double bottom, const hnl::Object& wall = hnl::block) {
        // The bottom is exclusive and bounds the origins, not the wall itself: Column(x, 0, 400)
        // lays blocks at 0, 64 and so on to 384, and the last one reaches down to 451. A range
        // shorter than 64 gives a single block.
        for (double y = top; y < bottom; y += 64) Create(wall, x, y);
    }
    void Row(double y, double left, double right, const hnl::Object& wall = hnl::block) {
        for (double x = left; x < right; x += 64) Create(wall, x, y);
    }

    // Counts over the whole record of plays. A test that goes through several cases must take the
    // count beforehand and compare the difference.
    int PlaysOf(const hnl::Resource& sound) const {
        int count = 0;
        for (const AudioPlayRecord& play : Plays())
            if (play.sound == sound.index) count++;
        return count;
    }

    CObjectInstance* hud_ = nullptr;
};

// ---------------------------------------------------------------- firing

TEST_F(ProjectilesTest, BarrelUnderWaterComparesOnlyTheMuzzleHeight) {
    CObjectInstance* water_line = Create(hnl::water, 0, 300);
    CObjectInstance* root = Create(hnl::guy, 100, 300);
    // Heights grow downwards and 270 points down, so the muzzle is at root_y minus length times
    // the sine of theta. From 300 with length 10 at 270 it is at 310, under the line at 300; from
    // 320 with length 30 at 90 it is at 290, above the line although the root is below.
    const struct {
        double root_y, length, theta, under;
    } cases[] = {
        {300, 10, 0, 0},    // on the line is not under it
        {300, 10, 270, 1},  // aimed down
        {300, 10, 90, 0},   // aimed up
        {295, 10, 630, 1},  // 630 is 270 once wrapped
        {320, 30, 90, 0},   // the muzzle comes out above the line
    };
    for (const auto& c : cases) {
        Set(root, hnl::y, c.root_y);
        Value answer;
        On(root, [&] { answer = hnl::scr_check_barrel_water(hnl::self[hnl::id], c.length, c.theta); });
        EXPECT_EQ(answer.Real(), c.under) << "root " << c.root_y << ", theta " << c.theta;
    }
    // The same aim that answered 1 while the water was there must now answer 0, so the script has
    // to cope with finding no water instance.
    On(water_line, [] { hnl::instance_destroy(); });
    Step();
    Value dry;
    On(root, [&] { dry = hnl::scr_check_barrel_water(hnl::self[hnl::id], 10, 270); });
    EXPECT_EQ(dry.Real(), 0) << "no water in the room";
}

TEST_F(ProjectilesTest, ShotIntoTheFloorStepsBoxesAlongTheAim) {
    Column(200, 0, 400);               // a wall whose left edge is x 197
    Create(hnl::block2_top, 600, 90);  // a one-way top alone at x 600 .. 664
    // A box is tested at the start and then at every box width up to and including the full
    // distance. With width 20 from x 100, a distance of 99 ends with the box at 180, which covers
    // 170 to 190 and misses the wall at 197. A distance of 100 adds the box at 200, which covers
    // 190 to 210 and meets it.
    const struct {
        double distance, x, theta, width, height, hits;
        const char* what;
    } cases[] = {
        {0, 100, 0, 20, 20, 0, "one box at the start"},
        {99, 100, 0, 20, 20, 0, "the boxes at 0 .. 80 stop short of the wall"},
        {100, 100, 0, 20, 20, 1, "the box at 100 covers x 190 .. 210"},
        {30, 180, 0, 20, 20, 1, "a box already in the wall"},
        {-5, 190, 0, 20, 20, 0, "a negative distance takes no sample"},
        {100, 520, 0, 20, 20, 1, "a one-way top alone still counts"},
        {100, 520, 180, 20, 20, 0, "aimed away from it"},
        {90, 100, 0, 0, 0, 0, "a box of no size steps one pixel and ends"},
        {100, 100, 0, -4, -6, 1, "nor does a box of negative size loop"},
    };
    for (const auto& c : cases) {
        Value answer;
        On(hud_, [&] { answer = hnl::scr_check_shoot_da_flo(c.distance, c.x, 100, c.theta, c.width, c.height); });
        EXPECT_EQ(answer.Real(), c.hits) << c.what;
    }
}

// No step is taken here, so all that is checked was done by the collision check inside Fire. The
// vase, the wall and both enemies lie close enough together for the new bullet to meet them at
// once.
TEST_F(ProjectilesTest, ProjectileBornInsideItsTargetsMeetsThemAtOnce) {
    CObjectInstance* vase = Create(hnl::vase_generic, 300, 300);
    Create(hnl::block, 330, 290);
    CObjectInstance* first = Create(hnl::roach, 320, 300);
    CObjectInstance* second = Create(hnl::roach, 330, 300);
    double shot = Fire(hnl::bullet, 290, 300, 0, 30);
    // The vase is found as a vase and again as a mushroom.
    EXPECT_EQ(Get(vase, hnl::counter).Real(), 2);
    // The wall would end the bullet, but it lies over an enemy.
    EXPECT_TRUE(Exists(shot));
    // Only the first enemy found is hit, and keeps the bullet's object.
    double hits = Get(first, hnl::hp).Real() + Get(second, hnl::hp).Real();
    // Which of the two enemies is found first is left open, so the sum is checked and the one that
    // was hit is worked out afterwards. The hp of these enemies counts hits upwards from 0.
    EXPECT_EQ(hits, 1);
    CObjectInstance* hit = Get(first, hnl::hp).Real() == 1 ? first : second;
    EXPECT_EQ(Get(hit, hnl::override_id).Real(), hnl::bullet.index);
}

TEST_F(ProjectilesTest, BulletBornInsideAWallEndsBeforeItShows) {
    Create(hnl::block, 300, 300);
    double shot = Fire(hnl::bullet, 310, 310, 0, 30);
    Step();
    EXPECT_FALSE(Exists(shot));
    // Bullets leave tracers only from their second step, so one that ends in its first must leave
    // none.
    EXPECT_EQ(Count(hnl::bullet_trail), 0u);
}

TEST_F(ProjectilesTest, CoverStopsBulletsThroughWallsOrOneWayTops) {
    // The shot is destroyed only if all the lines to the character are blocked. In the last case a
    // single block at y 290 covers 287 to 357: it stops the level line at 300, but not the one to
    // the character's top edge.
    const struct {
        const hnl::Object* shot;
        const hnl::Object* wall;
        double top, bottom;
        bool destroyed;
        const char* what;
    } cases[] = {
        {&hnl::bullet, &hnl::block, 0, 700, true, "every line crosses a wall"},
        {&hnl::bolt, &hnl::block, 0, 700, false, "a bolt passes walls"},
        {&hnl::bolt, &hnl::block2_top, 0, 700, true, "but not one-way tops"},
        {&hnl::bullet, &hnl::block2_top, 0, 700, true, "nor does a bullet"},
        {&hnl::bullet, &hnl::block, 290, 300, false, "the line to the top edge is clear"},
    };
    for (const auto& c : cases) {
        // Walls of both kinds are cleared, since the case before may have laid either, and the
        // step lets the removal finish before new ones go up.
        for (CObjectInstance* wall : Instances(hnl::block)) On(wall, [] { hnl::instance_destroy(); });
        for (CObjectInstance* wall : Instances(hnl::block2_top)) On(wall, [] { hnl::instance_destroy(); });
        Step();
        Column(400, c.top, c.bottom, *c.wall);
        CObjectInstance* character = Create(hnl::guy, 560, 300);
        CObjectInstance* shot = Create(*c.shot, 300, 300);
        {
            // Unlike On, this frame holds two different instances, the character and the shot, as
            // the script needs both of them.
            hnl::Frame frame(character, shot);
            hnl::scr_dont_shoot_through_shit();
        }
        EXPECT_EQ(shot->deleted, c.destroyed) << c.what;
        On(character, [] { hnl::instance_destroy(); });
        On(shot, [] { hnl::instance_destroy(); });
    }
}

// ------------------------------------------------------ flight and bounce

TEST_F(ProjectilesTest, BouncingBulletLeavesMirroredAboutTheSurface) {
    // The expected course is twice the surface normal plus 180 minus the heading. For the floor,
    // normal 90 and heading 315 give 180 + 180 - 315 = 45; for the wall, normal 180 and heading 0
    // give 540, which is 180.
    const struct {
        double x, y, heading, expected;
        bool floor;
        const char* what;
    } cases[] = {
        {200, 300, 0, 180, false, "straight into a vertical wall comes back"},
        {300, 300, 315, 45, true, "down-right into a floor leaves up-right"},
    };
    for (const auto& c : cases) {
        for (CObjectInstance* wall : Instances(hnl::block)) On(wall, [] { hnl::instance_destroy(); });
        if (c.floor)
            Row(400, 0, 1200);
        else
            Column(300, 0, 700);
        double shot = Fire(hnl::bullet_blue, c.x, c.y, c.heading, 20);
        int steps = 0;
        // Stops at the first bounce, so that the course is read before a second surface can change
        // it. The limit of 20 steps keeps a shot that never bounces from hanging the test.
        while (Exists(shot) && Real(shot, hnl::bounce_counter) < 1 && steps < 20) {
            Step();
            steps++;
        }
        ASSERT_TRUE(Exists(shot)) << c.what;
        EXPECT_EQ(Real(shot, hnl::bounce_counter), 1) << c.what;
        EXPECT_NEAR(Real(shot, hnl::direction), c.expected, 0.001) << c.what;
        EXPECT_NEAR(Real(shot, hnl::normal), c.floor ? 90 : 180, 0.001) << c.what;
        SetOn(shot, hnl::speed, 0);
        Destroy(shot);
    }
}

TEST_F(ProjectilesTest, NormalOfNothingOrOfABalancedDiscIsMinusOne) {
    // The blocks' origins are at y 400, so the floor's face is at 397. A disc centred on the face
    // has its free half above and its filled half below, and the normal points to the free side,
    // 90.
    Row(400, 0, 400);
    const struct {
        double x, y, r, res, expected;
        const char* what;
    } cases[] = {
        {200, 397, 4, 1, 90, "just above a floor its face points up"}, {200, 300, 4, 1, -1, "no floor in the disc"},
        {200, 396, 0, 0, 90, "r and res of 0 take the default disc"},  {200, 395, 0, 0, -1, "which reaches 4.5 pixels"},
        {200, 500, 4, 1, -1, "deep inside, nothing is free"},
    };
    for (const auto& c : cases) {
        Value answer;
        On(hud_, [&] { answer = hnl::scr_normal_detect(c.x, c.y, hnl::block, c.r, c.res); });
        EXPECT_NEAR(answer.Real(), c.expected, 0.001) << c.what;
    }
}

TEST_F(ProjectilesTest, MoveContactGivesUpAndReturnsWhateverTheResolution) {
    Create(hnl::block, 300, 300);
    CObjectInstance* mover = Create(hnl::guy, 330, 330);
    // The mover stands inside the block, and three tries to the right are too few to leave it. It
    // must then be back at 330 with i one past the last try. A resolution of zero, a negative one
    // and a fraction all have to end the same way, not loop for ever.
    for (double resolution : {1.0, 0.0, -3.0, 0.25}) {
        Value answer;
        On(mover, [&] { answer = hnl::scr_move_contact_object(hnl::block, 0, 3, resolution); });
        EXPECT_EQ(answer.Real(), 0) << "resolution " << resolution;
        EXPECT_EQ(Get(mover, hnl::x).Real(), 330) << "resolution " << resolution;
        EXPECT_EQ(Get(mover, hnl::i).Real(), 4) << "tried 1, 2 and 3: resolution " << resolution;
    }
    // Far enough, the growing steps get it out: 1 + 2 + ... + 11 = 66 pixels.
    Value free;
    // Starts from 330 again because the failed calls put the mover back. To the left the block's
    // edge is at 297, within reach of the 66 pixels that the first eleven steps add up to.
    On(mover, [&] { free = hnl::scr_move_contact_object(hnl::block, 180, 100, 1); });
    EXPECT_EQ(free.Real(), 1);
    EXPECT_LT(Get(mover, hnl::x).Real(), 330);
}

TEST_F(ProjectilesTest, HunterSplitsIntoTwoFragmentsAtAWallOrAOneWayTop) {
    for (const hnl::Object* wall : {&hnl::block, &hnl::block2_top}) {
        Column(400, 0, 700, *wall);
        // The count from before is kept because the plays of the first wall are still in the
        // record when the second one is tried.
        int plasma_before = PlaysOf(hnl::snd_plasma_wall);
        double hunter = Fire(hnl::bullet_hunter, 300, 300, 0, 30);
        for (int n = 0; n < 10 && Exists(hunter); n++) Step();
        EXPECT_FALSE(Exists(hunter)) << wall->name;
        std::vector<CObjectInstance*> fragments = Instances(hnl::bullet_fragment);
        ASSERT_EQ(fragments.size(), 2u) << wall->name;
        EXPECT_EQ(PlaysOf(hnl::snd_plasma_wall) - plasma_before, 2) << wall->name;
        for (CObjectInstance* fragment : fragments) {
            EXPECT_EQ(Get(fragment, hnl::friendly).Real(), 1);
            // The fragments and the wall are removed before the next round; left in place, they
            // would spoil its count of exactly two.
            On(fragment, [] { hnl::instance_destroy(); });
        }
        for (CObjectInstance* piece : Instances(*wall)) On(piece, [] { hnl::instance_destroy(); });
        Step();
    }
}

TEST_F(ProjectilesTest, HomingComparesCoursesWithoutWrapping) {
    // The two angles are subtracted as they stand. A difference of 70 (90 and 160) still pulls and
    // one of 85 (90 and 175) does not, while 355 and 5 count as 350 apart although the courses are
    // only 10 degrees from each other.
    const struct {
        double heading, bearing;
        bool pulls;
    } cases[] = {
        {0, 10, true},
        {355, 5, false},  // 350 degrees apart, unwrapped
        {90, 160, true},
        {90, 175, false},
    };
    for (const auto& c : cases) {
        // Puts the enemy 300 pixels away at the wanted bearing. The sine is subtracted because y
        // grows downwards while angles turn upwards.
        CObjectInstance* enemy = Create(hnl::roach, 2000 + 300 * std::cos(c.bearing * M_PI / 180),
                                        2000 - 300 * std::sin(c.bearing * M_PI / 180));
        CObjectInstance* shot = Create(hnl::bullet_smg, 2000, 2000);
        Set(shot, hnl::direction, c.heading);
        On(shot, [] { hnl::scr_homing(); });
        EXPECT_EQ(Get(shot, hnl::gravity).Real() > 0, c.pulls) << c.heading << " toward " << c.bearing;
        if (c.pulls) {
            EXPECT_NEAR(Get(shot, hnl::gravity_direction).Real(), c.bearing, 0.5);
        }
        On(enemy, [] { hnl::instance_destroy(); });
        On(shot, [] { hnl::instance_destroy(); });
        Step();
    }
}

TEST_F(ProjectilesTest, HomingAimsAtTheHeadWhenTheCentreIsHidden) {
    CObjectInstance* enemy = Create(hnl::roach, 2300, 2000);  // top edge at y 1968
    // The block covers y 2001 .. 2064: the line to the centre crosses it, the
    // line to the head passes above it.
    Create(hnl::block, 2150, 2001);
    CObjectInstance* shot = Create(hnl::bullet_smg, 2000, 2010);
    On(shot, [] { hnl::scr_homing(); });
    EXPECT_EQ(Get(shot, hnl::gravity).Real(), 6);
    double head = 0;
    // The expected aim point is at y 1988, 20 pixels below the enemy's top edge at 1968, and not
    // at its centre, y 2000.
    On(shot, [&] { head = Value(hnl::point_direction(2000, 2010, 2300, 1988)).Real(); });
    EXPECT_NEAR(Get(shot, hnl::gravity_direction).Real(), head, 0.001);
    (void)enemy;
}

TEST_F(ProjectilesTest, NoTargetLeavesThePullAndRunsAllFiveSearches) {
    CObjectInstance* shot = Create(hnl::bullet_smg, 2000, 2000);
    // A pull is set beforehand to show that a search without result leaves it alone: the bullet
    // keeps bending the way it did, it does not straighten out.
    On(shot, [] {
        hnl::self[hnl::gravity] = 3;
        hnl::self[hnl::gravity_direction] = 45;
        hnl::scr_homing();
    });
    // The counter ends at 5 when no search has found a target, so a change to the number of
    // searches shows up here.
    EXPECT_EQ(Get(shot, hnl::i).Real(), 5);
    EXPECT_EQ(Get(shot, hnl::gravity).Real(), 3);
    EXPECT_EQ(Get(shot, hnl::gravity_direction).Real(), 45);
}

// ------------------------------------------------------------ bullet base

TEST_F(ProjectilesTest, OutsideTheRoomOnlyFarBulletsAreRemoved) {
    // One step carries the bullet the whole pace, so the figures follow directly: 10 - 266 = -256
    // is still kept and 10 - 267 = -257 is not. At the bottom, 4090 + 200 = 4290 is 194 beyond the
    // room's height of 4096 and so within the margin.
    const struct {
        double x, y, heading, pace;
        bool survives;
        const char* what;
    } cases[] = {
        {10, 300, 180, 200, true, "190 beyond the left edge flies on"},
        {10, 300, 180, 266, true, "exactly 256 beyond is kept"},
        {10, 300, 180, 267, false, "257 beyond is removed"},
        {8180, 300, 0, 280, false, "beyond the right edge"},
        {300, 10, 90, 300, false, "above the top"},
        {300, 4090, 270, 200, true, "below the bottom, not far enough"},
    };
    for (const auto& c : cases) {
        double shot = Fire(hnl::bullet, c.x, c.y, c.heading, c.pace);
        Step();
        EXPECT_EQ(Exists(shot), c.survives) << c.what;
        if (!c.survives) continue;
        // By now the surviving bullets are far more than 256 pixels out: the first is at 10 - 600
        // = -590. They stay because the distance is judged only at the moment of leaving.
        Step(2);  // the event came once, as it left the room
        EXPECT_TRUE(Exists(shot)) << c.what;
        Destroy(shot);
    }
}

TEST_F(ProjectilesTest, EveryShotLeavesANoiseMarkerForTwoSteps) {
    Fire(hnl::bullet, 300, 300, 0, 10);
    Fire(hnl::bullet_smg, 300, 400, 0, 10);
    // The markers are there as soon as the shots are made, one for each shot whatever its kind;
    // they outlast the first step and go in the second.
    EXPECT_EQ(Count(hnl::gunshot_generic), 2u);
    Step();
    EXPECT_EQ(Count(hnl::gunshot_generic), 2u);
    Step();
    EXPECT_EQ(Count(hnl::gunshot_generic), 0u);
}

TEST_F(ProjectilesTest, WallEndsABulletUnlessItLiesOverAnEnemy) {
    Column(400, 0, 700);
    CObjectInstance* enemy = Create(hnl::roach, 420, 300);
    // Both bullets have no speed and stand at the same x against the same wall, so the enemy
    // behind the upper one is all that sets them apart.
    double covered = Fire(hnl::bullet, 340, 300, 0, 0);
    double bare = Fire(hnl::bullet, 340, 500, 0, 0);
    Step();
    EXPECT_TRUE(Exists(covered));
    EXPECT_FALSE(Exists(bare));
    On(enemy, [] { hnl::instance_destroy(); });
    // With the enemy gone, nothing protects the bullet from the wall that it has been touching all
    // along.
    Step(2);
    EXPECT_FALSE(Exists(covered));
}

TEST_F(ProjectilesTest, EnergyBulletsFlashAtWallsInTheirColours) {
    Column(400, 0, 3000);
    // The values 1, 2 and 3 are those that SetUp gave the lighting instance, so these bullets take
    // their colour from it. The hunter and its fragment share a number that is not among them.
    const struct {
        const hnl::Object* shot;
        double colour;  // -1: no flash
    } cases[] = {
        {&hnl::bullet_smg, -1}, {&hnl::bullet_laser, 2},      {&hnl::bullet_tracker, 3},
        {&hnl::bullet_blue, 1}, {&hnl::bullet_hunter, 32768}, {&hnl::bullet_fragment, 32768},
    };
    double y = 100;
    for (const auto& c : cases) {
        for (CObjectInstance* flash : Instances(hnl::nade_flash_small)) On(flash, [] { hnl::instance_destroy(); });
        double shot = Fire(*c.shot, 392, y, 0, 1);
        // Read without a step: the shot already touches the wall when it is made, so the flash
        // comes from the collision check inside Fire.
        std::vector<CObjectInstance*> flashes = Instances(hnl::nade_flash_small);
        if (c.colour < 0) {
            EXPECT_TRUE(flashes.empty()) << c.shot->name;
        } else {
            ASSERT_EQ(flashes.size(), 1u) << c.shot->name;
            EXPECT_EQ(Get(flashes[0], hnl::color).Real(), c.colour) << c.shot->name;
        }
        Destroy(shot);
        // The hunter splits at the wall; its fragments must go before the next case, as they make
        // flashes of the same kind.
        for (CObjectInstance* fragment : Instances(hnl::bullet_fragment)) On(fragment, [] { hnl::instance_destroy(); });
        Step();
        y += 200;
    }
}

// ----------------------------------------------------------------- bullets

TEST_F(ProjectilesTest, VisibleBulletsLeaveTheirOwnTracersFromTheSecondStep) {
    // The rail bullet is the exception: it stays hidden and leaves no tracer of this family.
    const struct {
        const hnl::Object* shot;
        const hnl::Object* trail;  // nullptr: none
    } cases[] = {
        {&hnl::bullet, &hnl::bullet_trail},
        {&hnl::bullet_sniper, &hnl::bullet_sniper_trail},
        {&hnl::bullet_hsniper, &hnl::bullet_sniper_trail},
        {&hnl::bullet_roach_pistol, &hnl::bullet_trail_roach_pistol},
        {&hnl::bullet_carbine, &hnl::bullet_trail_carbine},
        {&hnl::bullet_rifle, &hnl::bullet_trail_rifle},
        {&hnl::bullet_assault, &hnl::bullet_trail_assault},
        {&hnl::bullet_rail, nullptr},
    };
    for (const auto& c : cases) {
        double shot = Fire(*c.shot, 100, 2000, 0, 10);
        Step();
        EXPECT_EQ(Real(shot, hnl::visible), 0) << c.shot->name;
        EXPECT_EQ(Count(hnl::bullet_trail), 0u) << c.shot->name;
        Step();
        // Finds every kind derived from bullet_trail, so the size shows that exactly one tracer
        // was left, and object_index which kind it is.
        std::vector<CObjectInstance*> trails = Instances(hnl::bullet_trail);
        if (!c.trail) {
            EXPECT_TRUE(trails.empty()) << c.shot->name;
            EXPECT_EQ(Real(shot, hnl::visible), 0) << c.shot->name;
        } else {
            ASSERT_EQ(trails.size(), 1u) << c.shot->name;
            EXPECT_EQ(Get(trails[0], hnl::object_index).Real(), c.trail->index) << c.shot->name;
            // Fired at 100 with pace 10, the bullet is at 110 after the first step and moves on to
            // 120 in the second. The tracer lies where that second step began.
            EXPECT_EQ(Get(trails[0], hnl::x).Real(), 110) << "where the bullet began the step: " << c.shot->name;
            EXPECT_EQ(Get(trails[0], hnl::friendly).Real(), 1) << c.shot->name;
        }
        Destroy(shot);
        for (CObjectInstance* trail : trails) On(trail, [] { hnl::instance_destroy(); });
        Step();
    }
}

TEST_F(ProjectilesTest, TurretBulletShowsAfterItsAlarmWithHostileTracers) {
    double shot = Fire(hnl::bullet_turret, 100, 2000, 0, 10);
    Step();
    EXPECT_EQ(Count(hnl::bullet_trail), 0u);
    // Becoming visible and leaving tracers are a step apart: the alarm shows the bullet in the
    // second step, and tracers are looked for after the third.
    Step();
    EXPECT_EQ(Real(shot, hnl::visible), 1);
    Step();
    std::vector<CObjectInstance*> trails = Instances(hnl::bullet_trail);
    ASSERT_FALSE(trails.empty());
    for (CObjectInstance* trail : trails) {
        // Fire marks its shots as the player's by default, yet the tracers come out hostile, so
        // the turret's bullet does not hand on the side it was given.
        EXPECT_EQ(Get(trail, hnl::friendly).Real(), 0);
        EXPECT_EQ(Get(trail, hnl::image_angle).Real(), 0);
    }
}

TEST_F(ProjectilesTest, PelletAgesEachStepAndFadesOutInItsNineteenthStep) {
    double pellet = Fire(hnl::bullet_sawedoff, 100, 2000, 0, 5);
    // The increment is fixed by hand so that the age can be worked out exactly, and alarm 1 is set
    // to 3 so that it is known when the pellet appears.
    SetOn(pellet, hnl::counter_increment, 2);
    On(hud_, [&] { hnl::of(pellet)[hnl::alarm][1] = 3; });
    Step(2);
    EXPECT_EQ(Count(hnl::bullet_trail_sawedoff), 0u) << "hidden until its alarm";
    Step(16);
    ASSERT_TRUE(Exists(pellet));
    // The age starts at 1 and grows by 2 in each of the 2 + 16 steps, which makes 37. The pellet
    // still exists at 37 and is gone after the next step, which would bring it to 39.
    EXPECT_NEAR(Real(pellet, hnl::counter), 1 + 18 * 2, 1e-9);
    EXPECT_GT(Count(hnl::bullet_trail_sawedoff), 0u);
    Step();
    EXPECT_FALSE(Exists(pellet));
}

// ---------------------------------------------------------- homing bullets

TEST_F(ProjectilesTest, EnergyBulletsHoldRaiseOrBrakeTheirSpeeds) {
    // Each list holds the speed after every step. The hunter keeps its speed for six steps and
    // then loses 10 a step while it is above 20, so 100 comes to rest at 20 but 75 at 15. The blue
    // bullet waits seven steps and then gains 10 a step up to 70. Repeated last values show that
    // the speed has settled.
    const struct {
        const hnl::Object* shot;
        double fired;
        std::vector<double> speeds;
    } cases[] = {
        {&hnl::bullet_hunter, 100, {100, 100, 100, 100, 100, 100, 90, 80, 70, 60, 50, 40, 30, 20, 20, 20}},
        {&hnl::bullet_hunter, 75, {75, 75, 75, 75, 75, 75, 65, 55, 45, 35, 25, 15, 15}},
        {&hnl::bullet_smg, 40, {35, 35}},
        {&hnl::bullet_tracker, 10, {24, 24, 24}},
        {&hnl::bullet_blue, 20, {20, 20, 20, 20, 20, 20, 20, 30, 40, 50, 60, 70, 70}},
        {&hnl::bullet_fragment, 62, {52, 42, 32, 32}},
        {&hnl::bullet_laser, 50, {50, 50, 50}},
    };
    for (const auto& c : cases) {
        double shot = Fire(*c.shot, 100, 2000, 0, c.fired);
        std::vector<double> speeds;
        for (size_t n = 0; n < c.speeds.size(); n++) {
            Step();
            ASSERT_TRUE(Exists(shot)) << c.shot->name;
            // Rounded to thousandths so that the lists can be compared for equality without tiny
            // floating-point differences counting.
            speeds.push_back(std::round(Real(shot, hnl::speed) * 1000) / 1000);
        }
        EXPECT_EQ(speeds, c.speeds) << c.shot->name << " fired at " << c.fired;
        Destroy(shot);
        Step();
    }
}

// ---------------------------------------------------- grenades and rockets

TEST_F(ProjectilesTest, NadeOnAFloorGoesOffWhenItsFuseRunsOut) {
    Row(400, 0, 1200);
    double nade = Fire(hnl::nade, 300, 300, 0, 0);
    int lit_at = 0;
    // Finds the step in which the nade lands and is lit; the exact number is left open, but it
    // must come within 40 steps. From there on the fuse is counted exactly.
    for (int step = 1; step <= 40 && lit_at == 0; step++) {
        Step();
        if (Real(nade, hnl::cooking) > 0) lit_at = step;
    }
    ASSERT_GT(lit_at, 0) << "the floor lights the fuse";
    EXPECT_EQ(Real(nade, hnl::cooking), 24) << "counted in the end step of the same step";
    // The fuse shows 24 after the step that lit it, so 23 more steps leave it at its last count,
    // with no blast and no sound yet. The step after that sets it off.
    Step(23);
    ASSERT_TRUE(Exists(nade));
    EXPECT_EQ(Count(hnl::nadesplosion), 0u);
    EXPECT_EQ(PlaysOf(hnl::snd_frag), 0);
    Step();
    EXPECT_FALSE(Exists(nade));
    std::vector<CObjectInstance*> blasts = Instances(hnl::nadesplosion);
    ASSERT_EQ(blasts.size(), 1u);
    double blast = IdOf(blasts[0]);
    EXPECT_NEAR(Real(blast, hnl::image_xscale), 0.8, 1e-6);
    EXPECT_EQ(Real(blast, hnl::image_yscale), Real(blast, hnl::image_xscale));
    EXPECT_EQ(Real(blast, hnl::friendly), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_frag), 1);
    Step();
    EXPECT_TRUE(Exists(blast));
    EXPECT_EQ(Get(hud_, hnl::view_shake_long).Real(), 7) << "the flash and the shake a step after";
    EXPECT_EQ(Count(hnl::nade_flash), 1u);
    Step();
    EXPECT_FALSE(Exists(blast)) << "two steps after its creation";
}

TEST_F(ProjectilesTest, NadeThatTouchesNothingNeverGoesOff) {
    double nade = Fire(hnl::nade, 300, 300, 0, 0);
    // Far longer than the 24 steps of a lit fuse, so a fuse that had started without a touch would
    // have run out by now.
    Step(60);
    EXPECT_TRUE(Exists(nade));
    EXPECT_EQ(Real(nade, hnl::cooking), -1);
    EXPECT_EQ(Count(hnl::nadesplosion), 0u);
}

TEST_F(ProjectilesTest, LaunchedGrenadeGoesOffInItsSixtiethStep) {
    double grenade = Fire(hnl::grenade, 300, 300, 90, 0);
    // Without gravity the grenade stays where it was made and can meet nothing, so that only its
    // own time can set it off.
    SetOn(grenade, hnl::gravity, 0);
    Step(59);
    EXPECT_TRUE(Exists(grenade));
    Step();
    EXPECT_FALSE(Exists(grenade));
    ASSERT_EQ(Count(hnl::nadesplosion), 1u);
    EXPECT_NEAR(Get(First(hnl::nadesplosion), hnl::image_xscale).Real(), 0.5, 1e-6);
}

TEST_F(ProjectilesTest, ContactDetonationsFollowTheTable) {
    // A rocket that hits an enemy makes the largest blast but shakes the view by 7, as grenades
    // do. Against walls, barrels and one-way tops the blast is slightly smaller, is marked as
    // coming from a rocket and shakes by 10. The side of the blast is that of the shot.
    const struct {
        const hnl::Object* shot;
        double side;
        const hnl::Object* touched;
        double scale, blast_friendly, from_rocket, shake;
        const char* what;
    } cases[] = {
        {&hnl::grenade, 1, &hnl::roach, 0.4, 1, 0, 7, "the player's grenade on an enemy"},
        {&hnl::grenade, 0, &hnl::guy, 0.4, 0, 0, 7, "an enemy's grenade on the player"},
        {&hnl::missile, 1, &hnl::roach, 1.375, 1, 0, 7, "a rocket on an enemy"},
        {&hnl::missile, 1, &hnl::block, 1.25, 1, 1, 10, "a rocket on a wall"},
        {&hnl::missile, 1, &hnl::barrel, 1.25, 1, 1, 10, "a rocket on a barrel"},
        {&hnl::missile, 1, &hnl::block2_top, 1.25, 1, 1, 10, "a rocket on a one-way top"},
    };
    for (const auto& c : cases) {
        // The hud lives through all the cases and keeps its last value, so without this a case
        // could pass on the shake of the one before.
        Set(hud_, hnl::view_shake_long, 0);
        CObjectInstance* target = Create(*c.touched, 2000, 2000);
        // Gives the barrel the sprite of a block, so that it has a block's shape for the rocket to
        // touch.
        if (c.touched == &hnl::barrel) Set(target, hnl::sprite_index, hnl::spr_block);
        double shot = Fire(*c.shot, 1990, 2010, 0, 0, c.side);
        SetOn(shot, hnl::gravity, 0);
        Step();
        EXPECT_FALSE(Exists(shot)) << c.what;
        std::vector<CObjectInstance*> blasts = Instances(hnl::nadesplosion);
        ASSERT_EQ(blasts.size(), 1u) << c.what;
        EXPECT_NEAR(Get(blasts[0], hnl::image_xscale).Real(), c.scale, 1e-6) << c.what;
        EXPECT_EQ(Get(blasts[0], hnl::friendly).Real(), c.blast_friendly) << c.what;
        EXPECT_EQ(Get(blasts[0], hnl::fromRocket).Real(), c.from_rocket) << c.what;
        // The shake is set a step after the blast appears, so it can only be read now, while the
        // blast's own variables had to be read before.
        Step();
        EXPECT_EQ(Get(hud_, hnl::view_shake_long).Real(), c.shake) << c.what;
        On(target, [] { hnl::instance_destroy(); });
        // Lets the blast run out, so that the next case again finds exactly one.
        Step(2);
    }
}

TEST_F(ProjectilesTest, OwnSideNeverSetsAGrenadeOff) {
    // The same overlap as in the contact test, with the sides swapped: the player's grenade on the
    // player and an enemy's grenade on an enemy.
    const struct {
        double side;
        const hnl::Object* touched;
    } cases[] = {{1, &hnl::guy}, {0, &hnl::roach}};
    for (const auto& c : cases) {
        CObjectInstance* target = Create(*c.touched, 2000, 2000);
        double shot = Fire(hnl::grenade, 1990, 2010, 0, 0, c.side);
        SetOn(shot, hnl::gravity, 0);
        Step();
        EXPECT_TRUE(Exists(shot)) << c.touched->name;
        EXPECT_EQ(Count(hnl::nadesplosion), 0u) << c.touched->name;
        Destroy(shot);
        On(target, [] { hnl::instance_destroy(); });
        Step();
    }
}

TEST_F(ProjectilesTest, RightPressSetsOffOnlyThePlayersGrenadesWithTheLauncherInHand) {
    // One row goes off, and each of the others changes a single thing about it: the item in hand,
    // the side of the grenade, or the kind of projectile.
    const struct {
        const char* item;
        const hnl::Object* shot;
        double side;
        bool goes_off;
    } cases[] = {
        {"launcher", &hnl::grenade, 1, true},
        {"pistol", &hnl::grenade, 1, false},
        {"launcher", &hnl::grenade, 0, false},
        {"launcher", &hnl::missile, 1, false},
    };
    for (const auto& c : cases) {
        Set(hud_, hnl::current_item, c.item);
        double shot = Fire(*c.shot, 2000, 2000, 0, 0, c.side);
        // Performs the mouse event on the shot itself, so the outcome depends on the conditions in
        // its handler and not on any real button.
        On(hud_, [&] { with(shot) hnl::event_perform(hnl::ev_mouse, 54); });
        EXPECT_EQ(Count(hnl::nadesplosion), c.goes_off ? 1u : 0u) << c.item << " " << c.shot->name;
        Destroy(shot);
        for (CObjectInstance* blast : Instances(hnl::nadesplosion)) On(blast, [] { hnl::instance_destroy(); });
        Step();
    }
}

TEST_F(ProjectilesTest, RocketThatHitsNothingBecomesASilentBlastOfItsOwnSize) {
    double rocket = Fire(hnl::missile, 100, 2000, 0, 2);
    // At 4 faster a step, the rocket reaches 2 + 4 * 58 = 234 by now and has flown roughly 7000
    // pixels, still inside the room, so nothing but its age can end it.
    Step(58);
    EXPECT_TRUE(Exists(rocket));
    EXPECT_GT(Real(rocket, hnl::speed), 200) << "4 a step faster in the air";
    Step();
    ASSERT_TRUE(Exists(rocket)) << "it keeps its id";
    // The rocket turns into the blast instead of making one, so its old id now names a
    // nadesplosion. The scale is 1, not the 1.25 or 1.375 of a hit, and no detonation is played.
    EXPECT_EQ(Real(rocket, hnl::object_index), hnl::nadesplosion.index);
    EXPECT_EQ(Real(rocket, hnl::image_xscale), 1);
    EXPECT_EQ(Real(rocket, hnl::fromRocket), 0);
    EXPECT_EQ(PlaysOf(hnl::snd_detonate), 0);
}

// -------------------------------------------------- blasts and shrapnel

TEST_F(ProjectilesTest, BlastMovesOutOfTheGroundButTheStickyBlastDoesNot) {
    // The origins are at y 2000, so the ground begins at 1997 and both blasts, made at 2010, start
    // inside it.
    Row(2000, 1000, 3000);
    CObjectInstance* blast = Create(hnl::nadesplosion, 2000, 2010);
    EXPECT_LT(Get(blast, hnl::y).Real(), 2000) << "pushed above the floor";
    EXPECT_EQ(Get(blast, hnl::x).Real(), 2000);
    EXPECT_EQ(Count(hnl::gunshot_generic), 1u);
    CObjectInstance* sticky = Create(hnl::sticky_splosion, 2200, 2010);
    EXPECT_EQ(Get(sticky, hnl::y).Real(), 2010);
    // The blast made first shows its flash only a step later, so the one flash counted here
    // belongs to the sticky blast.
    EXPECT_EQ(Count(hnl::nade_flash), 1u) << "its flash comes at once";
    // The id is taken while the instance is alive, because it is gone after the next step and the
    // pointer must not be used then.
    double sticky_id = IdOf(sticky);
    Step();
    EXPECT_FALSE(Exists(sticky_id)) << "a step after its creation";
    EXPECT_EQ(Get(hud_, hnl::view_shake_long).Real(), 7) << "only the blast shakes the view";
}

TEST_F(ProjectilesTest, ShrapnelBornInsideABlockEndsAtOnce) {
    Create(hnl::block, 2000, 2000);
    CObjectInstance* inside = Create(hnl::shrapnel, 2030, 2030);
    CObjectInstance* outside = Create(hnl::shrapnel, 2300, 2030);
    // The mark can be read through the pointers because no step has passed since the pieces were
    // made.
    EXPECT_TRUE(inside->deleted);
    EXPECT_FALSE(outside->deleted);
    // The trail ties itself to the piece that is left, not to the one that has ended, and starts
    // with that piece's alpha.
    CObjectInstance* trail = Create(hnl::shrapnel_trail, 2300, 2030);
    EXPECT_EQ(Get(trail, hnl::originid).Real(), IdOf(outside));
    EXPECT_EQ(Get(trail, hnl::image_alpha).Real(), Get(outside, hnl::image_alpha).Real());
}

TEST_F(ProjectilesTest, ShrapnelFliesInTenPixelStepsAndHitsWhatItTouches) {
    CObjectInstance* piece = Create(hnl::shrapnel, 2000, 2000);
    double piece_id = IdOf(piece);
    // Alpha, heading and speed are set by hand so that the distances below can be worked out.
    Set(piece, hnl::image_alpha, 1);
    Set(piece, hnl::direction, 0);
    Set(piece, hnl::speed, 45);
    // After this step hsp is 45 / 1.5 = 30. The next step divides it again before moving, which
    // gives the 20 pixels checked below.
    Step();  // the alarm takes the motion over: hsp 45, then divided by 1.5
    ASSERT_TRUE(Exists(piece_id));
    double x = Real(piece_id, hnl::x);
    Step();  // hsp 20: two moves of 10
    EXPECT_EQ(Real(piece_id, hnl::x) - x, 20);
    // Its probe point lies 5 pixels behind and above where the step began:
    // an enemy ahead is passed, one over that point is hit.
    CObjectInstance* ahead = Create(hnl::roach, Real(piece_id, hnl::x) + 30, 2000);
    // Divided by 1.5 this becomes 40, so the piece travels beyond the enemy standing 30 ahead and
    // still does not hit it.
    Set(piece, hnl::hsp, 60);
    Step();
    ASSERT_TRUE(Exists(piece_id));
    EXPECT_EQ(Get(ahead, hnl::hp).Real(), 0);
    Create(hnl::roach, Real(piece_id, hnl::x) - 5, 2000);
    Set(piece, hnl::hsp, 60);
    Step();
    EXPECT_FALSE(Exists(piece_id)) << "it hit the enemy and ended";
}

// -------------------------------------------- sticky grenades and bolts

TEST_F(ProjectilesTest, FreeFlightGainsOnePixelOfFallEachStep) {
    double bolt = Fire(hnl::bolt, 2000, 2000, 0, 0);
    Step(2);
    SetOn(bolt, hnl::hsp, 10);
    SetOn(bolt, hnl::vsp, -5);
    std::vector<double> rises, runs;
    for (int n = 0; n < 8; n++) {
        double x = Real(bolt, hnl::x), y = Real(bolt, hnl::y);
        Step();
        rises.push_back(y - Real(bolt, hnl::y));
        runs.push_back(Real(bolt, hnl::x) - x);
    }
    // Each step adds 1 to vsp before the move: -5 becomes -4, a rise of 4, and after eight steps
    // it is 3, a fall of 3. The horizontal speed is not touched, so every run is 10.
    EXPECT_EQ(rises, (std::vector<double>{4, 3, 2, 1, 0, -1, -2, -3}));
    EXPECT_EQ(runs, std::vector<double>(8, 10));
}

TEST_F(ProjectilesTest, StickyGrenadeAgainstAWallGoesOffNineteenStepsLater) {
    Column(2000, 1800, 2200);
    double nade = Fire(hnl::sticky_nade, 1980, 2000, 0, 0);
    Step();
    EXPECT_EQ(Real(nade, hnl::stuck), 1);
    // Stuck to a wall, the grenade names itself as its host; on a character, stuckid holds the
    // character's id instead.
    EXPECT_EQ(Real(nade, hnl::stuckid), nade);
    EXPECT_EQ(Real(nade, hnl::cooking), 19);
    // The count stands at 19 after the step in which it stuck: 18 more steps leave the grenade
    // whole, and the nineteenth replaces it with its blast.
    Step(18);
    EXPECT_TRUE(Exists(nade));
    Step();
    EXPECT_FALSE(Exists(nade));
    std::vector<CObjectInstance*> blasts = Instances(hnl::sticky_splosion);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(Get(blasts[0], hnl::friendly).Real(), 1);
    EXPECT_EQ(PlaysOf(hnl::snd_detonate), 1);
}

TEST_F(ProjectilesTest, BoltRestsAgainstAWallAndFallsWhenItIsGone) {
    CObjectInstance* wall = Create(hnl::block, 2000, 2000);
    double bolt = Fire(hnl::bolt, 1975, 2030, 0, 0);
    Step(5);
    EXPECT_EQ(Real(bolt, hnl::y), 2030) << "it stays where it is";
    // The wall is taken away without telling the bolt, which has to notice for itself that nothing
    // holds it any more.
    On(wall, [] { hnl::instance_destroy(); });
    Step(5);
    EXPECT_GT(Real(bolt, hnl::y), 2030);
}

// A projectile stuck into a host that is destroyed outright comes loose and
// drops; it never reads the dead instance.
TEST_F(ProjectilesTest, StuckProjectileDropsWhenItsHostIsDestroyed) {
    for (const hnl::Object* kind : {&hnl::bolt, &hnl::sticky_nade}) {
        CObjectInstance* host = Create(hnl::guy, 2000, 2000);
        double host_id = IdOf(host);
        double shot = Fire(*kind, 2000, 1900, 0, 0);
        // The shot starts 100 pixels above the host with no speed and falls onto it. The limit of
        // 30 steps ends the wait if it misses, and the checks below then fail.
        for (int n = 0; n < 30 && Real(shot, hnl::stuck) == 0; n++) Step();
        ASSERT_EQ(Real(shot, hnl::stuck), 1) << kind->name;
        ASSERT_EQ(Real(shot, hnl::stuckid), host_id) << kind->name;
        // Destroyed while the shot still holds its id in stuckid. The step after this is the first
        // in which that id names nothing.
        On(host, [] { hnl::instance_destroy(); });
        double y = Real(shot, hnl::y);
        Step();
        // Asked before the other reads, because with the game stopped they would have no meaning.
        ASSERT_TRUE(Running()) << Output();
        ASSERT_TRUE(Exists(shot)) << kind->name;
        EXPECT_EQ(Real(shot, hnl::stuck), 0) << kind->name;
        Step(3);
        EXPECT_GT(Real(shot, hnl::y), y) << kind->name << " drops";
        Destroy(shot);
        Step();
    }
}

// A projectile that falls far below the room is removed, so its steps per
// step stay bounded.
TEST_F(ProjectilesTest, ProjectileFallingFarBelowTheRoomIsRemoved) {
    for (const hnl::Object* kind : {&hnl::bolt, &hnl::sticky_nade}) {
        double shot = Fire(*kind, 2000, 3900, 0, 0);
        int steps = 0;
        while (Exists(shot) && steps < 200) {
            Step();
            steps++;
            if (Exists(shot)) {
                // The room is 4096 high and shots are kept up to 256 beyond it; the other 40 allow
                // for the last step before removal. Gaining 1 a step from y 3900, a shot falls at
                // about 30 a step when it gets there.
                EXPECT_LE(Real(shot, hnl::y), 4096 + 256 + 40) << kind->name;
            }
        }
        EXPECT_FALSE(Exists(shot)) << kind->name;
    }
}

// ----------------------------------------------------------------- tracers

TEST_F(ProjectilesTest, TracersFadeAtTheirOwnRates) {
    // The two numbers are the steps in which a segment goes, without and with FMJ. The laser,
    // sawed-off and rail tracers have the same number twice, as FMJ does not shorten them.
    const struct {
        const hnl::Object* trail;
        int lifetime, with_fmj;
    } cases[] = {
        {&hnl::bullet_trail, 31, 10},
        {&hnl::bullet_sniper_trail, 31, 10},
        {&hnl::bullet_hsniper_trail, 46, 10},
        {&hnl::bullet_laser_trail, 31, 31},
        {&hnl::bullet_trail_roach_pistol, 23, 10},
        {&hnl::bullet_trail_carbine, 23, 10},
        {&hnl::bullet_trail_sawedoff, 16, 16},
        {&hnl::bullet_trail_rifle, 19, 9},
        {&hnl::bullet_trail_assault, 12, 10},
        {&hnl::bullet_rail_trail, 31, 31},
    };
    // All ten side by side: the step in which each one goes.
    auto lifetimes = [&](double fmj, double side) {
        // Entry 6 holds the FMJ setting, 1 without and 2 with it. It stays set between calls, so
        // every call passes its own value.
        On(hud_, [&] { hnl::self[hnl::swag_vars][6] = fmj; });
        std::vector<double> ids;
        for (const auto& c : cases) {
            CObjectInstance* segment = Create(*c.trail, 2000, 2000 + 10 * ids.size());
            Set(segment, hnl::friendly, side);
            ids.push_back(IdOf(segment));
        }
        // Zero stands for a segment that is still there; one that outlived all 60 steps would keep
        // it and fail the comparison.
        std::vector<int> gone(ids.size(), 0);
        for (int step = 1; step <= 60; step++) {
            Step();
            for (size_t n = 0; n < ids.size(); n++)
                if (gone[n] == 0 && !Exists(ids[n])) gone[n] = step;
        }
        return gone;
    };
    std::vector<int> plain, fmj, hostile;
    for (const auto& c : cases) {
        plain.push_back(c.lifetime);
        fmj.push_back(c.with_fmj);
    }
    EXPECT_EQ(lifetimes(1, 1), plain);
    EXPECT_EQ(lifetimes(2, 1), fmj) << "with FMJ";
    // FMJ is still on for this call and only the side differs, so the plain lifetimes can come
    // from nothing but the side.
    EXPECT_EQ(lifetimes(2, 0), plain) << "hostile segments ignore FMJ";
}

TEST_F(ProjectilesTest, TracersShowTurnAndLightAsTheirKindDoes) {
    const struct {
        const hnl::Object* trail;
        bool starts_visible, follows_direction;
    } cases[] = {
        {&hnl::bullet_trail, true, true},
        {&hnl::bullet_trail_sawedoff, false, true},
        {&hnl::bullet_trail_rifle, false, false},
    };
    // Angle and direction are set apart on purpose, 30 and 90: after a step the segment shows
    // which of them it is drawn by. The rifle's keeps its own angle, while the other two take the
    // direction. All three are visible by then, however they started.
    for (const auto& c : cases) {
        CObjectInstance* segment = Create(*c.trail, 2000, 2000);
        EXPECT_EQ(Get(segment, hnl::visible).Real(), c.starts_visible ? 1 : 0) << c.trail->name;
        EXPECT_EQ(Get(segment, hnl::alt_blend).Real(), 16777215) << c.trail->name;
        Set(segment, hnl::image_angle, 30);
        Set(segment, hnl::direction, 90);
        Step();
        EXPECT_EQ(Get(segment, hnl::visible).Real(), 1) << c.trail->name;
        EXPECT_EQ(Get(segment, hnl::image_angle).Real(), c.follows_direction ? 90 : 30) << c.trail->name;
    }
}

TEST_F(ProjectilesTest, BlingGivesEverySegmentARandomLightColourAfterAStep) {
    On(hud_, [] { hnl::self[hnl::swag_vars][15] = 1; });
    const double colours[] = {65535, 32768, 16711935, 255, 16776960};
    std::vector<CObjectInstance*> segments;
    // With 40 segments, a colour from outside the list is likely to turn up if one can be chosen
    // at all. How often each colour comes is not checked.
    for (int n = 0; n < 40; n++) segments.push_back(Create(hnl::bullet_trail, 2000, 2000 + n));
    Step();
    for (CObjectInstance* segment : segments) {
        double colour = Get(segment, hnl::alt_blend).Real();
        EXPECT_NE(std::find(std::begin(colours), std::end(colours), colour), std::end(colours)) << colour;
    }
}

// The streak and its copy 40 pixels further along the heading: two quads of
// one size around the segment, their centres 40 pixels apart that way.
TEST_F(ProjectilesTest, SegmentIsDrawnTwiceFortyPixelsApart) {
    const struct {
        double heading, dx, dy;
    } cases[] = {{0, 40, 0}, {90, 0, -40}, {180, -40, 0}};
    // Has to be on before the first step that is drawn, because the quads are worked out from the
    // vertices kept then.
    KeepVertices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        CObjectInstance* segment = Create(hnl::bullet_trail, 2000, 2000);
        Set(segment, hnl::direction, c.heading);
        // Drops what earlier frames drew, so that the quads read below come from this one step.
        ClearDrawn();
        Step();
        // Keeps only the quads centred within 100 pixels of the segment on both axes, so that
        // things drawn elsewhere do not count. Both the streak and its copy 40 pixels on fall
        // inside, and they stay in drawing order, which the signs of dx and dy depend on.
        std::vector<DrawnQuad> near;
        for (const DrawnQuad& quad : DrawnQuads())
            if (std::fabs(quad.CentreX() - 2000) < 100 && std::fabs(quad.CentreY() - 2000) < 100) near.push_back(quad);
        ASSERT_EQ(near.size(), 2u);
        EXPECT_NEAR(near[1].CentreX() - near[0].CentreX(), c.dx, 0.01);
        EXPECT_NEAR(near[1].CentreY() - near[0].CentreY(), c.dy, 0.01);
        EXPECT_NEAR(near[1].right - near[1].left, near[0].right - near[0].left, 0.01);
        EXPECT_NEAR(near[1].bottom - near[1].top, near[0].bottom - near[0].top, 0.01);
        Destroy(IdOf(segment));
        Step();
    }
}

}  // namespace
