// The walking and flying roaches: their weapons from the markers, the arms
// bound both ways, the head, the death requests in their precedence and in
// each kind's own event, and the arm told to go.
#include "tests/roach/RoachTestSupport.h"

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

}  // namespace
