// The walking and flying roaches: their weapons from the markers, the arms
// bound both ways, the head, the death requests in their precedence and in
// each kind's own event, and the arm told to go.
#include <set>

#include "tests/roach/RoachTestSupport.h"

#include "Files/Motion/Motion_Grid.h"

namespace {

using hnl::Value;

class RoachTest : public RoachFixture {};

// Each kind tests its own markers in its own order, the last match
// winning; its arm binds to it at once and it binds back one step later.
TEST_F(RoachTest, EachKindTakesItsWeaponFromTheMarkersAndBindsItsArm) {
    Begin(ROACH_CONTAINER);
    const hnl::Object* pistol = &hnl::roach_pistol_marker;
    const hnl::Object* rifle = &hnl::roach_rifle_marker;
    const hnl::Object* longGun = &hnl::roach_long_marker;
    struct Case {
        const hnl::Object* kind;
        std::vector<const hnl::Object*> markers;
        const char* weapon;
        double engage;
        const hnl::Object* arm;
        double y;
    } cases[] = {
        {&hnl::roach, {pistol, rifle}, "roach_rifle", 450, &hnl::roach_arm, GROUND_Y},
        {&hnl::roach, {pistol}, "roach_pistol", 550, &hnl::roach_arm, GROUND_Y},
        {&hnl::roach, {longGun}, "none", 550, &hnl::roach_arm, GROUND_Y},
        {&hnl::sroach, {rifle}, "roach_rifle", 375, &hnl::sroach_arm, GROUND_Y},
        {&hnl::sroach, {}, "none", 550, &hnl::sroach_arm, GROUND_Y},
        {&hnl::nroach, {pistol}, "roach_pistol", 450, &hnl::nroach_arm, GROUND_Y},
        {&hnl::roach2, {rifle, longGun}, "long", 650, &hnl::roach2_arm, GROUND_Y},
        {&hnl::shawroach, {longGun}, "long", 500, &hnl::shawroach_arm, GROUND_Y},
        {&hnl::froach, {pistol, rifle, longGun}, "long", 550, &hnl::froach_arm, 500},
        {&hnl::froach2, {pistol}, "roach_pistol", 750, &hnl::froach2_arm, 500},
    };
    std::vector<CObjectInstance*> made;
    double px = 300;
    for (const Case& c : cases) {
        made.push_back(Spawn(*c.kind, px, c.y, c.markers));
        px += 110;
    }
    for (size_t k = 0; k < made.size(); k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Text(made[k], hnl::weapon), cases[k].weapon);
        EXPECT_EQ(Real(made[k], hnl::engage_distance), cases[k].engage);
        EXPECT_EQ(Real(made[k], hnl::stuckid), 0) << "bound before its alarm";
    }
    Step(1);
    for (size_t k = 0; k < made.size(); k++) {
        SCOPED_TRACE(k);
        CObjectInstance* arm = ArmOf(made[k]);
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(ObjectOf(arm), cases[k].arm->index);
        EXPECT_EQ(Real(arm, hnl::stuckid), Id(made[k]));
        EXPECT_EQ(Get(arm, hnl::weapon), Value(cases[k].weapon));
        EXPECT_EQ(Real(arm, hnl::engage_distance), cases[k].engage);
    }
    // The statistics that set the kinds apart.
    EXPECT_EQ(Real(made[0], hnl::hp), 150);
    EXPECT_EQ(Text(made[3], hnl::myName), "Support Roach");
    EXPECT_EQ(Real(made[6], hnl::hp_max), 400);
    EXPECT_EQ(Real(made[7], hnl::time_since_buffed_min), 90);
    EXPECT_EQ(Real(made[9], hnl::hp), 335);
    EXPECT_EQ(Real(made[8], hnl::cant_find_path), 1);
}

// An arm with no holder under it, and a body whose arm is gone by its
// alarm, end themselves.
TEST_F(RoachTest, AnArmOrABodyWithoutItsPartnerEndsItself) {
    Begin(ROACH_CONTAINER);
    size_t before = Count(hnl::roach_arm);
    Create(hnl::roach_arm, 900, GROUND_Y);
    EXPECT_EQ(Count(hnl::roach_arm), before);
    CObjectInstance* roach = Spawn(hnl::roach, 600, GROUND_Y);
    for (CObjectInstance* arm : Instances(hnl::roach_arm)) As(arm, [] {
            hnl::instance_destroy();
            return Value();
        });
    Step(1);
    EXPECT_FALSE(Alive(roach, hnl::roach));
}

// Losing the head sets `hp` to 50 from above or below and throws the head;
// a body at 0.05 or less keeps its `hp` and its sprite and throws nothing.
TEST_F(RoachTest, LosingTheHeadSetsHpTo50OnlyWhileAlive) {
    Begin(ROACH_CONTAINER);
    struct Case {
        double hp, after;
        bool thrown;
    } cases[] = {{20, 50, true}, {150, 50, true}, {0.05, 0.05, false}};
    double px = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        CObjectInstance* roach = Spawn(hnl::roach, px, GROUND_Y);
        px += 200;
        SetHp(roach, c.hp);
        Request(roach, hnl::lose_head);
        size_t heads = Count(hnl::roach_pieces);
        BeginStep(roach);
        EXPECT_EQ(Real(roach, hnl::headless), 1);
        EXPECT_EQ(Real(roach, hnl::lose_head), -1);
        EXPECT_NEAR(Real(roach, hnl::hp), c.after, 1e-9);
        EXPECT_EQ(Count(hnl::roach_pieces), heads + (c.thrown ? 1 : 0));
        EXPECT_EQ(Real(roach, hnl::sprite_index) == hnl::spr_roach_walk_headless.index, c.thrown);
    }
}

// die_headless beats die_normal, which beats die_splosion; a headless body
// turns die_normal into a headless death one step later. The arm is told
// to go and drops its weapon.
TEST_F(RoachTest, DeathRequestsHaveTheirPrecedence) {
    Begin(ROACH_CONTAINER);
    struct Case {
        bool headlessFlag, normal, splosion, headless;
        const char* corpse;  // "" for blown apart
        const hnl::Resource* sprite;
    } cases[] = {
        {true, true, true, false, "headshot", &hnl::spr_roach_die_headless},
        {false, true, true, false, "normal", &hnl::spr_roach_die},
        {false, false, true, false, "", nullptr},
    };
    double px = 400;
    size_t rifles = Count(hnl::rifle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corpse);
        CObjectInstance* roach = SpawnBound(hnl::roach, px, GROUND_Y, {&hnl::roach_rifle_marker});
        px += 250;
        CObjectInstance* arm = ArmOf(roach);
        ASSERT_NE(arm, nullptr);
        Set(roach, hnl::die_headless, c.headlessFlag ? 1 : 0);
        Set(roach, hnl::die_normal, c.normal ? 1 : 0);
        Set(roach, hnl::die_splosion, c.splosion ? 1 : 0);
        size_t corpses = Count(hnl::die_generic), pieces = Count(hnl::roach_pieces);
        BeginStep(roach);
        ASSERT_TRUE(Dead(roach));
        EXPECT_EQ(Real(arm, hnl::destroy), 1);
        if (c.sprite != nullptr) {
            ASSERT_EQ(Count(hnl::die_generic), corpses + 1);
            EXPECT_EQ(Text(Corpse(), hnl::kind), c.corpse);
            EXPECT_EQ(Real(Corpse(), hnl::sprite_index), c.sprite->index);
        } else {
            EXPECT_EQ(Count(hnl::die_generic), corpses);
            EXPECT_EQ(Count(hnl::roach_pieces), pieces + 6);
        }
    }
    Step(1);
    EXPECT_EQ(Count(hnl::rifle), rifles + 3) << "each arm drops its rifle";

    CObjectInstance* headless = SpawnBound(hnl::roach, 500, GROUND_Y);
    Set(headless, hnl::headless, 1);
    Request(headless, hnl::die_normal);
    BeginStep(headless);
    ASSERT_FALSE(Dead(headless));
    EXPECT_EQ(Real(headless, hnl::die_headless), 1);
    EXPECT_EQ(Real(headless, hnl::die_normal), 0);
    BeginStep(headless);
    ASSERT_TRUE(Dead(headless));
    EXPECT_EQ(Text(Corpse(), hnl::kind), "headshot");

    // The shaman acts on a normal death before its head; its head still
    // flies before a blast ends it in the same begin step.
    CObjectInstance* shaman = SpawnBound(hnl::shawroach, 700, GROUND_Y);
    size_t heads = Count(hnl::shawroach_pieces);
    Request(shaman, hnl::lose_head);
    Request(shaman, hnl::die_normal);
    BeginStep(shaman);
    ASSERT_TRUE(Dead(shaman));
    EXPECT_EQ(Real(Corpse(), hnl::sprite_index), hnl::spr_shawroach_die.index);
    EXPECT_EQ(Count(hnl::shawroach_pieces), heads);
    shaman = SpawnBound(hnl::shawroach, 900, GROUND_Y);
    heads = Count(hnl::shawroach_pieces);
    Set(shaman, hnl::animation_type, "buff");
    Request(shaman, hnl::lose_head);
    BeginStep(shaman);
    EXPECT_EQ(Text(shaman, hnl::animation_type), "default") << "losing the head ends the dance";
    EXPECT_EQ(Count(hnl::shawroach_pieces), heads + 1);
    Request(shaman, hnl::lose_head);
    Request(shaman, hnl::die_splosion);
    BeginStep(shaman);
    ASSERT_TRUE(Dead(shaman));
}

// A body that dies before its alarm has bound the arm writes nothing
// through its `stuckid` (0, an object index): no instance of object 0 is
// told to go. The arm still ends, its holder gone.
TEST_F(RoachTest, ADeathBeforeTheArmIsBoundWritesThroughNoObjectIndex) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* vase = Create(hnl::vase_generic, 1200, GROUND_Y);
    ASSERT_EQ(ObjectOf(vase), 0);
    Set(vase, hnl::destroy, 0);
    const hnl::Object* kinds[] = {&hnl::roach, &hnl::froach};
    for (const hnl::Object* kind : kinds) {
        CObjectInstance* body = Spawn(*kind, 600, kind->index == hnl::froach.index ? 500 : GROUND_Y);
        Request(body, hnl::die_splosion);
        if (kind->index == hnl::froach.index)
            EndStep(body);
        else
            BeginStep(body);
        EXPECT_TRUE(Dead(body));
    }
    EXPECT_EQ(Real(vase, hnl::destroy), 0);
}

// Each kind acts on its death requests in its own event: the walkers and
// the shaman in the begin step, the sniper roach at the start of its step,
// the fliers and the hunchback in the end step.
TEST_F(RoachTest, EachKindActsOnItsDeathInItsOwnEvent) {
    Begin(ROACH_CONTAINER);
    enum { BEGIN, STEP, END };
    struct Case {
        const hnl::Object* kind;
        int acts;
        double y;
    } cases[] = {
        {&hnl::roach, BEGIN, GROUND_Y},  {&hnl::sroach, BEGIN, GROUND_Y}, {&hnl::roach2, BEGIN, GROUND_Y},
        {&hnl::shawroach, BEGIN, GROUND_Y}, {&hnl::nroach, STEP, GROUND_Y}, {&hnl::froach, END, 500},
        {&hnl::froach2, END, 500},        {&hnl::hunchback, END, GROUND_Y},
    };
    double px = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->name);
        CObjectInstance* body = SpawnBound(*c.kind, px, c.y);
        px += 120;
        Hold(body);
        Request(body, hnl::die_normal);
        for (int event = BEGIN; event <= END; event++) {
            if (event == BEGIN) BeginStep(body);
            if (event == STEP) StepOf(body);
            if (event == END) EndStep(body);
            EXPECT_EQ(Dead(body), event >= c.acts) << "after event " << event;
            if (Dead(body)) break;
        }
    }
}

// The fliers and the hunchback carry out no death while no player exists.
TEST_F(RoachTest, FliersAndHunchbacksWaitWhileNoPlayerExists) {
    Begin(ROACH_CONTAINER);
    std::vector<CObjectInstance*> bodies = {SpawnBound(hnl::froach, 500, 500), SpawnBound(hnl::froach2, 700, 500),
                                            SpawnBound(hnl::hunchback, 900, GROUND_Y)};
    RemovePlayer();
    for (CObjectInstance* body : bodies) {
        Request(body, hnl::die_splosion);
        SetHp(body, 0);
    }
    Step(3);
    for (CObjectInstance* body : bodies) EXPECT_FALSE(Dead(body)) << Text(body, hnl::myName);
    Player(PLAYER_X, GROUND_Y);
    Step(1);
    for (CObjectInstance* body : bodies) EXPECT_TRUE(Dead(body)) << Text(body, hnl::myName);
}

// Only a flier has a grid and a path: every other kind starts with none
// (-1, also a body whose parents' Create did not run), so its death frees
// nothing of another's; the flier's own grid and path go with its death.
TEST_F(RoachTest, GridsAndPathsBelongToTheirFlierAlone) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* flier = SpawnBound(hnl::froach, 700, 400);
    Hold(flier, false);
    Step(3);
    const double grid = Real(flier, hnl::mygrid);
    ASSERT_GE(grid, 0);
    ASSERT_NE(MotionGrid_Get(static_cast<int32_t>(grid)), nullptr);
    struct Case {
        const hnl::Object* kind;
        bool endStep;
    } cases[] = {{&hnl::roach, false},    {&hnl::sroach, false},    {&hnl::nroach, false},
                 {&hnl::roach2, false},   {&hnl::shawroach, false}, {&hnl::hunchback, true},
                 {&hnl::bhunchback, true}, {&hnl::scarecrow, false}};
    double px = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->name);
        CObjectInstance* body = Spawn(*c.kind, px, GROUND_Y);
        px += 130;
        EXPECT_EQ(Real(body, hnl::mygrid), -1);
        EXPECT_EQ(Real(body, hnl::mypath), -1);
        if (c.kind == &hnl::scarecrow) {
            As(body, [] {
                hnl::instance_destroy();
                return Value();
            });
            continue;
        }
        Request(body, hnl::die_splosion);
        if (c.kind == &hnl::nroach)
            StepOf(body);
        else if (c.endStep)
            EndStep(body);
        else
            BeginStep(body);
        EXPECT_TRUE(Dead(body));
        EXPECT_NE(MotionGrid_Get(static_cast<int32_t>(grid)), nullptr) << "the flier's grid outlived another's death";
    }
    const Value path = Get(flier, hnl::mypath);
    Request(flier, hnl::die_normal);
    EndStep(flier);
    ASSERT_TRUE(Dead(flier));
    EXPECT_EQ(MotionGrid_Get(static_cast<int32_t>(grid)), nullptr);
    EXPECT_FALSE(As(hud, [&] { return Value(hnl::path_exists(path)); }).Real() > 0.5);
}

// Hovering gives the research points once, after the card's delay, with no
// message box shown; the assault roach and the shaman also wait for the
// weapon card to close, the support and flying roaches do not; the walking
// armoured roach is never researched. Moving off restarts the count.
TEST_F(RoachTest, ResearchOnHoverIsGivenOnceAndWaitsOnlyForTheCardsItNames) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* weaponCard = First(hnl::weapon_profile);
    ASSERT_NE(weaponCard, nullptr);
    struct Case {
        const hnl::Object* kind;
        bool waitsForWeaponCard, researched;
        double y;
    } cases[] = {{&hnl::roach, true, true, GROUND_Y},    {&hnl::shawroach, true, true, GROUND_Y},
                 {&hnl::sroach, false, true, GROUND_Y},  {&hnl::froach, false, true, 500},
                 {&hnl::roach2, false, false, GROUND_Y}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->name);
        CObjectInstance* body = SpawnBound(*c.kind, 600, c.y);
        Hold(body);
        Set(message, hnl::visible, 0);
        Set(weaponCard, hnl::visible, 1);
        CursorAt(Real(body, hnl::x), Real(body, hnl::y));
        const double before = Real(hud, hnl::research);
        for (int k = 0; k < 8; k++) EndStep(body);
        EXPECT_EQ(Real(hud, hnl::research), before + (c.researched && !c.waitsForWeaponCard ? 10 : 0));
        Set(weaponCard, hnl::visible, 0);
        for (int k = 0; k < 8; k++) EndStep(body);
        EXPECT_EQ(Real(hud, hnl::research), before + (c.researched ? 10 : 0)) << "given once";
        CursorAt(8, 8);
        EndStep(body);
        EXPECT_EQ(Real(body, hnl::hover_counter), 0);
        As(body, [] {
            hnl::instance_destroy();
            return Value();
        });
    }
}

// Patrolling (no path), a flier turns back at a block and, at most once
// every room_speed steps, at an enemy marker; following a path it ignores
// both.
TEST_F(RoachTest, APatrollingFlierTurnsAtBlocksAndAtMostOnceASecondAtMarkers) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* flier = SpawnBound(hnl::froach, 700, 500);
    CObjectInstance* marker = Create(hnl::enemy_marker_permanent, 700, 500);
    auto moving = [&](double hspeed, double pathless) {
        Set(flier, hnl::cant_find_path, pathless);
        Set(flier, hnl::x, 700);
        Set(flier, hnl::xprevious, 690);
        Set(flier, hnl::hspeed, hspeed);
        Set(flier, hnl::vspeed, 0);
    };
    moving(2, 0);
    PerformWith(flier, First(hnl::block), hnl::ev_collision, hnl::block.index);
    PerformWith(flier, marker, hnl::ev_collision, hnl::enemy_marker.index);
    EXPECT_EQ(Real(flier, hnl::x), 700) << "a flier on its path keeps going";
    EXPECT_EQ(Real(flier, hnl::hspeed), 2);

    moving(2, 1);
    PerformWith(flier, First(hnl::block), hnl::ev_collision, hnl::block.index);
    EXPECT_EQ(Real(flier, hnl::x), 690);
    EXPECT_EQ(Real(flier, hnl::hspeed), -2);

    moving(2, 1);
    Set(flier, hnl::marker_counter, 0);
    PerformWith(flier, marker, hnl::ev_collision, hnl::enemy_marker.index);
    EXPECT_EQ(Real(flier, hnl::hspeed), -2);
    EXPECT_EQ(Real(flier, hnl::marker_counter), 30);
    moving(2, 1);
    PerformWith(flier, marker, hnl::ev_collision, hnl::enemy_marker.index);
    EXPECT_EQ(Real(flier, hnl::hspeed), 2) << "a second marker within the second turns nothing";
    EXPECT_EQ(Real(flier, hnl::x), 700);
}

// A dance plays the dance sprite once: one brain step more than its 42
// frames, with an aura left in each of those steps.
TEST_F(RoachTest, TheShamansDanceLasts43StepsWithAnAuraInEach) {
    Begin(ROACH_CONTAINER);
    CObjectInstance* shaman = SpawnBound(hnl::shawroach, 700, GROUND_Y);
    Set(shaman, hnl::aggro, 1);  // already roused: seeing the player starts no other state
    As(shaman, [] { return hnl::scr_trip_buff(); });
    ASSERT_EQ(Text(shaman, hnl::animation_type), "buff");
    EXPECT_EQ(Real(shaman, hnl::animation_timer), 42);
    std::set<double> auras;
    int steps = 0;
    while (Text(shaman, hnl::animation_type) == "buff" && steps < 100) {
        Step(1);
        steps++;
        for (CObjectInstance* aura : Instances(hnl::shawroach_buff)) auras.insert(Id(aura));
    }
    EXPECT_EQ(steps, 43);
    EXPECT_EQ(auras.size(), 43u);
    EXPECT_EQ(Real(shaman, hnl::sprite_index), hnl::spr_shawroach_walk.index);
}

}  // namespace
