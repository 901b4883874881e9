// What hurts the player and how it dies: the deaths, hazards, blasts,
// bullets, enemies and melee arms.
#include "tests/player/PlayerGame.h"

namespace {

// ---------------------------------------------------------------- deaths

TEST_F(PlayerTest, BurstingAndAnOrdinaryDeathTogetherBurstIntoTwentyPieces) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // The hud's step takes the helmet worn from the armour slots.
    hnl::Value worn = Get(hud, hnl::slots);
    worn[9] = "cowboy_helmet";
    Set(hud, hnl::slots, worn);
    Set(hud, hnl::helmet, "cowboy_helmet");
    Set(hud, hnl::helmet_hp, 5);
    // Both deaths are requested before the same step, so one end step has to choose between them;
    // the piece counts below show which death was carried out.
    Set(guy, hnl::die_splosion, 1);
    Set(guy, hnl::die_normal, 1);
    // Each row holds the number of instances the burst must add. The two rows with 0 are the
    // counter-check: a helmet thrown or a die_generic made would show that something besides the
    // burst had run too.
    struct Piece {
        const hnl::Object& object;
        size_t made, before;
    } pieces[] = {{hnl::guy_limb_head, 1, 0},  {hnl::guy_limb_chest, 1, 0}, {hnl::guy_limb_leg, 2, 0},
                  {hnl::guy_limb_arm, 2, 0},   {hnl::blood_particle, 10, 0}, {hnl::bloodshot, 4, 0},
                  {hnl::cowboy_helmet, 0, 0}, {hnl::die_generic, 0, 0}};
    // The counts are compared as differences, so instances already in the room do not matter. They
    // are unsigned: if an object lost instances, the difference would wrap to a huge number and
    // still fail.
    for (Piece& piece : pieces) piece.before = Count(piece.object);
    // Played searches from this index on, so a sound started before the step cannot satisfy the
    // check.
    size_t sounds = Plays().size();
    Step(1);
    for (const Piece& piece : pieces) {
        EXPECT_EQ(Count(piece.object) - piece.before, piece.made) << piece.object.name;
    }
    EXPECT_EQ(Count(hnl::guy), 0u);
    EXPECT_EQ(Count(hnl::guysplosion), 1u);
    EXPECT_TRUE(Played(hnl::snd_gnashed, sounds));
    EXPECT_EQ(Get(hud, hnl::helmet).ToText(), "cowboy_helmet");  // no helmet thrown
}

// The burst: the head, the chest, two legs, two arms, ten blood particles
// and four sprays, the sprays within 20 pixels of where the player stood.
TEST_F(PlayerTest, TheGibBurstSpraysAroundWhereThePlayerStood) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // The position is read now because the step that bursts the player also removes its instance;
    // the sprays are measured against these saved numbers.
    double gx = Real(guy, hnl::x), gy = Real(guy, hnl::y);
    const struct {
        const hnl::Object* object;
        size_t before;
    } pieces[] = {{&hnl::guy_limb_head, Count(hnl::guy_limb_head)},   {&hnl::guy_limb_chest, Count(hnl::guy_limb_chest)},
                  {&hnl::guy_limb_leg, Count(hnl::guy_limb_leg)},     {&hnl::guy_limb_arm, Count(hnl::guy_limb_arm)},
                  {&hnl::blood_particle, Count(hnl::blood_particle)}, {&hnl::bloodshot, Count(hnl::bloodshot)}};
    Set(guy, hnl::die_splosion, 1);
    Step(1);
    // These numbers belong to the rows of pieces by position, so a row added to or moved in one
    // list needs the same change in the other.
    const size_t made[] = {1, 1, 2, 2, 10, 4};
    for (size_t i = 0; i < std::size(pieces); i++)
        EXPECT_EQ(Count(*pieces[i].object) - pieces[i].before, made[i]) << i;
    // The loop checks nothing when no spray exists; the count of 4 above is what rules that out.
    // The same goes for the heads below.
    for (CObjectInstance* spray : Instances(hnl::bloodshot)) {
        EXPECT_LE(std::fabs(Real(spray, hnl::x) - gx), 20);
        EXPECT_LE(std::fabs(Real(spray, hnl::y) - gy), 20);
    }
    for (CObjectInstance* head : Instances(hnl::guy_limb_head)) {
        // The speed's range is half open: 3 is allowed, 6 is not.
        double speed = Real(head, hnl::speed);
        EXPECT_TRUE(speed >= 3 && speed < 6) << speed;
    }
}

TEST_F(PlayerTest, AThrownHelmetCarriesItsDurabilityAndClearsOnlyItsArmourSlot) {
    // The helmet word may stand in either armour slot, 9 or 10, and the throw has to find it. Slot
    // 0 holds a pistol in both cases and must keep it.
    struct Case {
        int helmet_slot;  // the armour slot that holds the helmet word
        const char* slot0_after;
    } cases[] = {{10, "pistol"}, {9, "pistol"}};
    Begin();
    for (const Case& c : cases) {
        // FreshPlayer does not clear thrown helmets, so the one from the case before is marked
        // here and goes in FreshPlayer's first step. Without this the second case would count two.
        Clear(hnl::cowboy_helmet);
        CObjectInstance* guy = FreshPlayer(400);
        hnl::Value slots = Get(hud, hnl::slots);
        slots[0] = "pistol";
        slots[9] = c.helmet_slot == 9 ? "cowboy_helmet" : "empty";
        // When the helmet is in slot 9, slot 10 holds light armour, which must survive the throw;
        // when it is in slot 10, that slot must end up empty.
        slots[10] = c.helmet_slot == 10 ? "cowboy_helmet" : "armor_light";
        Set(hud, hnl::slots, slots);
        Set(hud, hnl::helmet, "cowboy_helmet");
        Set(hud, hnl::helmet_hp, 7);
        Set(guy, hnl::lose_helmet, 1);
        size_t sounds = Plays().size();
        Step(1);
        ASSERT_EQ(Count(hnl::cowboy_helmet), 1u);
        EXPECT_EQ(Real(First(hnl::cowboy_helmet), hnl::hp), 7);
        // Up is negative, so the helmet has to leave upwards at more than 7.9 pixels a step.
        EXPECT_LT(Real(First(hnl::cowboy_helmet), hnl::vsp), -7.9);
        hnl::Value after = Get(hud, hnl::slots);
        EXPECT_EQ(after[0].ToText(), c.slot0_after);
        EXPECT_EQ(after[10].ToText(), c.helmet_slot == 10 ? "empty" : "armor_light");
        EXPECT_EQ(Text(hud, hnl::helmet), "none");
        EXPECT_EQ(Real(hud, hnl::helmet_hp), 0);
        // The step that throws the helmet also takes back the request.
        EXPECT_EQ(Real(guy, hnl::lose_helmet), 0);
        EXPECT_TRUE(Played(hnl::snd_lose_helmet, sounds));
    }
}

TEST_F(PlayerTest, HealthRunOutDiesOnlyWhenTheInputIsFree) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(hud, hnl::hp, 0);
    // The hold counts 2, 1, 0 over two steps. With health already at 0, the third step is the
    // first to begin with the input free, and that one requests the death.
    Set(guy, hnl::hold, 2);
    Step(1);
    EXPECT_EQ(Real(guy, hnl::die_normal), 0);
    Step(1);  // hold reaches 0 in this step's end
    Step(1);
    EXPECT_EQ(Real(guy, hnl::die_normal), 1);
}

// --------------------------------------------------------------- hazards

TEST_F(PlayerTest, SpikesCostTwoAndAHalfAStepWithoutArmour) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Create(hnl::spikes, Real(guy, hnl::x) - 32, Real(guy, hnl::y) - 16);
    Step(1);
    EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), 97.5);
    Step(3);
    // Three more steps take 3 * 2.5 = 7.5 from 97.5, which shows that the spikes hurt in every
    // step of contact and not just on entry.
    EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), 90);
    EXPECT_TRUE(Played(hnl::snd_melee_slice));
    // Standing still, every drop flies straight up.
    for (CObjectInstance* drop : Instances(hnl::blood_particle)) EXPECT_NEAR(Real(drop, hnl::direction), 90, 1e-9);
}

TEST_F(PlayerTest, TheFountainHealsToAHundredAndNoFurther) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // Starting at 98.5 makes the steps of 1 jump over the limit, 99.5 and then 100.5, instead of
    // landing on it, so the test depends on the excess being taken away.
    Set(hud, hnl::hp, 98.5);
    Create(hnl::health_fountain, Real(guy, hnl::x), Real(guy, hnl::y));
    Step(3);
    // The fountain gives 1 a step and stops past 100; the hud's step then
    // holds health to its hundred.
    EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), 100);
}

// ---------------------------------------------------------------- blasts

class PlayerBlastTest : public PlayerTest {
protected:
    // A blast of the scale at the distance to the right of the player, in the
    // open; the hit is run directly.
    void Blast(double distance, double scale) {
        // A player must have been placed before; after FreshPlayer there is just one to find.
        CObjectInstance* guy = First(hnl::guy);
        // The blast shares the player's y, so the distance given is the whole distance between
        // them. No step is run here, so the hit happens once, with exactly the state the test has
        // set.
        CObjectInstance* blast = Create(hnl::nadesplosion, Real(guy, hnl::x) + distance, Real(guy, hnl::y));
        Set(blast, hnl::image_xscale, scale);
        hnl::hnl_Object_guy_Collision_339(guy, blast);
    }
};

// The expected damage is armour * 1000 / (distance - radius - 1), where the critical radius is 150
// at full damage and 75 at half. At 250 that gives 1000 / 99, about 10.1; at 186 it gives 1000 /
// 35, about 28.57, which is the cap. At 151 the divisor would be 0, and the cap must hold there
// too. From 350 on there is no damage.
TEST_F(PlayerBlastTest, DamageFallsWithDistanceUpToItsCap) {
    struct Case {
        double distance, scale, armour, damage;
    } cases[] = {
        {250, 1, 1, 1000.0 / 99},   {200, 1, 1, 1000.0 / 49},   {186, 1, 1, 28.5714285714286},
        {151.5, 1, 1, 28.5714285714286},  // within a pixel of the critical radius: the cap
        {151, 1, 1, 28.5714285714286},      // exactly one pixel beyond it
        {250, 1, 0.5, 0.5 * 1000.0 / (250 - 75 - 1)},
        {349, 1, 1, 1000.0 / 198},  {350, 1, 1, 0},
    };
    Begin();
    for (const Case& c : cases) {
        FreshPlayer(400);
        // This has to follow FreshPlayer, which sets the scaler back to 1.
        Set(hud, hnl::armor_damage_scaler, c.armour);
        Blast(c.distance, c.scale);
        EXPECT_NEAR(100 - Real(hud, hnl::hp), c.damage, 1e-6) << c.distance << " armour " << c.armour;
    }
}

TEST_F(PlayerBlastTest, InsideTheCriticalRadiusThePlayerBursts) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // One pixel inside the radius of 150. The event empties the health and requests the burst, but
    // no step has run yet, so the player can still be read below.
    Blast(149, 1);
    EXPECT_EQ(Real(hud, hnl::hp), 0);
    EXPECT_EQ(Real(guy, hnl::die_splosion), 1);
    EXPECT_TRUE(Played(hnl::snd_gnashed));
}

// The distance counts from a bound of 174: at 274 the divisor is 100, so scale 1 loses 4000 / 100
// = 40 and scale 2 loses 6000 / 100 = 60. At 160 the difference is -14; unless the divisor were
// held at 1, the loss would turn negative and tighten the helmet.
TEST_F(PlayerBlastTest, TheHelmetLoosensByTheBlastsSizeAndNeverTightens) {
    struct Case {
        double distance, scale, armour, loss;
    } cases[] = {
        {274, 1, 1, 40}, {274, 2, 0.5, 60},  // half armour keeps a scale 2 blast's radius at 150
        {174, 1, 0.5, 4000},                 // at the bound the divisor is held at 1
        {160, 1, 0.5, 4000},
    };
    Begin();
    for (const Case& c : cases) {
        FreshPlayer(400);
        Set(hud, hnl::armor_damage_scaler, c.armour);
        // The starting value is well above the largest loss of 4000, so the full loss can be read
        // as a difference. The counter must then start again from the maximum set below.
        Set(hud, hnl::adhesion, 10000);
        Set(hud, hnl::adhesion_counter_max, 250);
        Blast(c.distance, c.scale);
        EXPECT_NEAR(10000 - Real(hud, hnl::adhesion), c.loss, 1e-6) << c.distance << " scale " << c.scale;
        EXPECT_EQ(Real(hud, hnl::adhesion_counter), 250);
    }
}

// --------------------------------------------------------------- bullets

class PlayerBulletTest : public PlayerTest {
protected:
    // Gives the hud the figures that the expected damages rest on. The body figure of 8 arrives
    // unchanged as a tracker's body damage, while the head figure of 12 arrives as 12 / 5.
    void SetUpHud() {
        hnl::Value upgrades = Get(hud, hnl::swag_vars);
        upgrades[14] = 1;
        Set(hud, hnl::swag_vars, upgrades);
        Set(hud, hnl::pistol_power, 60);
        Set(hud, hnl::tracker_damage_head, 12);
        Set(hud, hnl::tracker_damage_body, 8);
    }
    // A bullet of the object across the player's body, or in its head zone.
    CObjectInstance* Bullet(const hnl::Object& object, bool head) {
        CObjectInstance* guy = First(hnl::guy);
        double y = head ? Real(guy, hnl::bbox_top) + 3 : Real(guy, hnl::y) + 15;
        CObjectInstance* bullet = Create(object, Real(guy, hnl::x), y);
        // A sprite's origin need not be the middle of its box, so the box is measured where the
        // bullet was made and the bullet is then moved by the error. With the player at 400 and
        // the box's middle at 404, x becomes 800 - 404 = 396, which brings the middle to 400.
        double middle = (Real(bullet, hnl::bbox_left) + Real(bullet, hnl::bbox_right)) / 2;
        double centre = (Real(bullet, hnl::bbox_top) + Real(bullet, hnl::bbox_bottom)) / 2;
        Set(bullet, hnl::x, 2 * Real(guy, hnl::x) - middle);
        Set(bullet, hnl::y, 2 * y - centre);
        // Without speed the bullet keeps overlapping the player when a test runs steps.
        Set(bullet, hnl::speed, 0);
        Set(bullet, hnl::friendly, 0);
        return bullet;
    }
};

TEST_F(PlayerBulletTest, AFriendlyBulletDoesNothingAtAll) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    SetUpHud();
    CObjectInstance* bullet = Bullet(hnl::bullet, false);
    Set(bullet, hnl::friendly, 1);
    size_t sounds = Plays().size(), carriers = Count(hnl::useless_placeholder);
    double x0 = Real(guy, hnl::x);
    // The game's own steps look for the collision here, with the bullet lying across the body
    // throughout, so this also covers what happens around the event.
    Step(3);
    EXPECT_EQ(Real(hud, hnl::hp), 100);
    EXPECT_EQ(Plays().size(), sounds);
    EXPECT_EQ(Count(hnl::useless_placeholder), carriers);
    EXPECT_EQ(Real(guy, hnl::x), x0);
    EXPECT_EQ(Real(guy, hnl::die_normal), 0);
}

TEST_F(PlayerBulletTest, EachKindHurtsByItsOwnDamage) {
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    // am_sub picks the weak roach pistol shot, which halves 6 to 3; a head hit doubles that again.
    // The counter is the bullet's age and divides the damage: 11 / 2 = 5.5 for the hunter, and two
    // thirds of 10 / 4, about 1.67, for the pellet.
    struct Case {
        const char* what;
        Event event;
        const hnl::Object& object;
        bool head;
        double am_sub, counter, damage;
    } cases[] = {
        {"bullet body", hnl::hnl_Object_guy_Collision_318, hnl::bullet, false, 0, 1, 10},
        {"bullet head", hnl::hnl_Object_guy_Collision_318, hnl::bullet, true, 0, 1, 20},
        {"roach pistol full", hnl::hnl_Object_guy_Collision_330, hnl::bullet_roach_pistol, false, 0, 1, 6},
        {"roach pistol weak", hnl::hnl_Object_guy_Collision_330, hnl::bullet_roach_pistol, false, 1, 1, 3},
        {"roach pistol weak head", hnl::hnl_Object_guy_Collision_330, hnl::bullet_roach_pistol, true, 1, 1, 6},
        {"tracker body", hnl::hnl_Object_guy_Collision_324, hnl::bullet_tracker, false, 0, 1, 8},
        {"tracker head", hnl::hnl_Object_guy_Collision_324, hnl::bullet_tracker, true, 0, 1, 12.0 / 5},
        {"hunter aged", hnl::hnl_Object_guy_Collision_325, hnl::bullet_hunter, false, 0, 2, 11.0 / 2},
        {"sawedoff aged", hnl::hnl_Object_guy_Collision_320, hnl::bullet_sawedoff, false, 0, 4, 10.0 / 4 * 2 / 3},
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        SetUpHud();
        CObjectInstance* bullet = Bullet(c.object, c.head);
        Set(bullet, hnl::amSub, c.am_sub);
        Set(bullet, hnl::counter, c.counter);
        c.event(guy, bullet);
        EXPECT_NEAR(100 - Real(hud, hnl::hp), c.damage, 1e-9) << c.what;
    }
}

TEST_F(PlayerBulletTest, AHelmetAbsorbsAHeadShotUntilItBreaks) {
    // The head shot is worth 20 in each case. A helmet with 25 keeps 5; one with 15 breaks and
    // lets 20 - 15 = 5 through, leaving 95 health.
    struct Case {
        double helmet_hp;
        const char* helmet;
        double hp_after, helmet_after, lose;
    } cases[] = {
        {25, "sgol_helmet", 100, 5, 0},     // absorbed: the helmet keeps 5
        {20, "sgol_helmet", 100, 0, 1},     // equal: it breaks, nothing passes
        {15, "sgol_helmet", 95, 0, 1},      // the rest passes through
        {25, "cowboy_helmet", 80, 25, 0},  // a hat gives no protection
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        SetUpHud();
        // The helmet is written to the hud alone and not to the armour slots, so no step may run
        // before the hit: the hud's step would take the helmet from the slots again.
        Set(hud, hnl::helmet, c.helmet);
        Set(hud, hnl::helmet_hp, c.helmet_hp);
        Set(hud, hnl::adhesion, 100);
        hnl::hnl_Object_guy_Collision_318(guy, Bullet(hnl::bullet, true));
        EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), c.hp_after) << c.helmet << " " << c.helmet_hp;
        EXPECT_DOUBLE_EQ(Real(hud, hnl::helmet_hp), c.helmet_after) << c.helmet << " " << c.helmet_hp;
        EXPECT_EQ(Real(guy, hnl::lose_helmet), c.lose) << c.helmet << " " << c.helmet_hp;
    }
}

TEST_F(PlayerBulletTest, KillingHitsRequestTheirDeaths) {
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    // With 1 health left each of these hits kills, and what differs is the death requested. The
    // two hunter rows lie one counter increment of 0.5 apart, 2.5 and 3, and so pin the age at
    // which the burst gives way to an ordinary death.
    struct Case {
        const char* what;
        Event event;
        const hnl::Object& object;
        bool head;
        double counter;
        const hnl::Var& death;
    } cases[] = {
        {"body", hnl::hnl_Object_guy_Collision_318, hnl::bullet, false, 1, hnl::die_normal},
        {"head", hnl::hnl_Object_guy_Collision_318, hnl::bullet, true, 1, hnl::die_headless},
        {"young hunter", hnl::hnl_Object_guy_Collision_325, hnl::bullet_hunter, false, 2.5, hnl::die_splosion},
        {"old hunter", hnl::hnl_Object_guy_Collision_325, hnl::bullet_hunter, false, 3, hnl::die_normal},
        {"point-blank pellet", hnl::hnl_Object_guy_Collision_320, hnl::bullet_sawedoff, false, 1, hnl::die_headless},
        {"rail body", hnl::hnl_Object_guy_Collision_319, hnl::bullet_rail, false, 1, hnl::die_splosion},
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        SetUpHud();
        Set(hud, hnl::hp, 1);
        CObjectInstance* bullet = Bullet(c.object, c.head);
        Set(bullet, hnl::counter, c.counter);
        Set(bullet, hnl::counter_increment, 0.5);
        c.event(guy, bullet);
        EXPECT_EQ(Real(guy, c.death), 1) << c.what;
    }
}

TEST_F(PlayerBulletTest, AnOldPelletLeavesTheDeathToTheEndStep) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    SetUpHud();
    Set(hud, hnl::hp, 0.5);
    // A burst is requested beforehand so that the check below means something: the pellet must
    // take this request back, not merely make none of its own. Its damage, two thirds of 10 / 10,
    // is more than the 0.5 health left.
    Set(guy, hnl::die_splosion, 1);
    CObjectInstance* pellet = Bullet(hnl::bullet_sawedoff, false);
    Set(pellet, hnl::counter, 10);
    Set(pellet, hnl::counter_increment, 1);
    hnl::hnl_Object_guy_Collision_320(guy, pellet);
    EXPECT_EQ(Real(guy, hnl::die_splosion), 0);
    EXPECT_EQ(Real(guy, hnl::die_normal), 0);
    EXPECT_EQ(Real(guy, hnl::die_headless), 0);
}

TEST_F(PlayerBulletTest, RoachArmourStopsARailSlugOnTheBodyOnly) {
    Begin();
    for (bool head : {false, true}) {
        CObjectInstance* guy = FreshPlayer(400);
        SetUpHud();
        Set(hud, hnl::armor, "armor_roach");
        Set(hud, hnl::helmet, "sgol_helmet");
        Set(hud, hnl::helmet_hp, 50);
        size_t carriers = Count(hnl::useless_placeholder);
        // The slug is made without Bullet, so it keeps its own speed and its box is not centred;
        // just its height picks body or head.
        CObjectInstance* slug = Create(hnl::bullet_rail, Real(guy, hnl::x) - 75,
                                       head ? Real(guy, hnl::bbox_top) + 3 : Real(guy, hnl::y) + 15);
        Set(slug, hnl::friendly, 0);
        double x0 = Real(guy, hnl::x);
        hnl::hnl_Object_guy_Collision_319(guy, slug);
        EXPECT_EQ(Real(hud, hnl::hp), head ? 0 : 100) << (head ? "head" : "body");
        EXPECT_EQ(Real(guy, hnl::die_splosion), head ? 1 : 0);
        EXPECT_EQ(Real(hud, hnl::helmet_hp), 50);  // the helmet plays no part
        EXPECT_EQ(Real(guy, hnl::x), x0);           // and the slug pushes nobody
        // Every check on the player comes before this step, because in the head case the step
        // carries out the burst and removes the player.
        Step(1);
        EXPECT_EQ(Count(hnl::useless_placeholder), carriers);  // the carrier is gone
    }
}

// ------------------------------------------------------ enemies and arms

TEST_F(PlayerTest, EnemiesHurtByTouchScaledByTheArmour) {
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    struct Case {
        const char* what;
        Event event;
        const hnl::Object& enemy;
        double armour, damage;
    } cases[] = {
        {"tfish", hnl::hnl_Object_guy_Collision_433, hnl::tfish, 1, 2},
        {"ahunchback", hnl::hnl_Object_guy_Collision_369, hnl::ahunchback, 1, 2},
        {"bhunchback", hnl::hnl_Object_guy_Collision_369, hnl::bhunchback, 1, 2},
        {"hunchback", hnl::hnl_Object_guy_Collision_371, hnl::hunchback, 1, 0.75},
        {"bot", hnl::hnl_Object_guy_Collision_388, hnl::bot, 1, 0.5},
        {"rawbird", hnl::hnl_Object_guy_Collision_367, hnl::rawbird, 1, 0.5},
        {"sucker", hnl::hnl_Object_guy_Collision_408, hnl::sucker, 1, 0.1},
        {"tfish, half armour", hnl::hnl_Object_guy_Collision_433, hnl::tfish, 0.5, 1},
        {"bot, thin armour", hnl::hnl_Object_guy_Collision_388, hnl::bot, 0.04, 0.02},
    };
    Begin();
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        Set(hud, hnl::armor_damage_scaler, c.armour);
        // The enemy stands far from the player, at 800 and the top of the room, so the event run
        // directly is the one touch that counts.
        CObjectInstance* enemy = Create(c.enemy, 2 * Real(guy, hnl::x), 0);
        Set(enemy, hnl::max_speed_original, 4);
        c.event(guy, enemy);
        EXPECT_NEAR(100 - Real(hud, hnl::hp), c.damage, 1e-9) << c.what;
        EXPECT_EQ(Real(guy, hnl::die_splosion), 0) << c.what;
        // FreshPlayer does not clear enemies; the one marked here goes in the step that the next
        // FreshPlayer runs.
        Clear(c.enemy);
    }
    // A fish bite that leaves less than 0.05 bursts the player.
    CObjectInstance* guy = FreshPlayer(400);
    // The bite of 2 leaves 0.01 health, which is under the limit of 0.05 and counts as dead.
    Set(hud, hnl::hp, 2.01);
    CObjectInstance* fish = Create(hnl::tfish, 0, 0);
    Set(fish, hnl::max_speed_original, 4);
    hnl::hnl_Object_guy_Collision_433(guy, fish);
    EXPECT_EQ(Real(guy, hnl::die_splosion), 1);
}

TEST_F(PlayerTest, AMeleeArmStrikesInsideItsFramesAndThenProtects) {
    Begin();
    CObjectInstance* guy = FreshPlayer(400);
    CObjectInstance* blade = Create(hnl::exgol_arm, Real(guy, hnl::x), Real(guy, hnl::y));
    Set(blade, hnl::sprite_index, hnl::spr_heart);  // a swing of 24 frames
    Set(blade, hnl::shooting, 1);
    // The frame numbers below all rest on a swing of 24 frames, so the test stops here if the
    // sprite has another length.
    ASSERT_EQ(Get(blade, hnl::image_number).Real(), 24);
    Set(blade, hnl::image_index, 7.9);
    hnl::hnl_Object_guy_Collision_406(guy, blade);
    EXPECT_EQ(Real(hud, hnl::hp), 100);
    Set(blade, hnl::image_index, 8);
    hnl::hnl_Object_guy_Collision_406(guy, blade);
    EXPECT_EQ(Real(hud, hnl::hp), 40);
    // The strike at frame 8 sets meleeable to -17, the frames left in the swing and one more as a
    // negative number. The same swing therefore cannot strike again, as the next call shows.
    EXPECT_EQ(Real(guy, hnl::meleeable), 8 - 24 - 1);
    hnl::hnl_Object_guy_Collision_406(guy, blade);  // protected
    EXPECT_EQ(Real(hud, hnl::hp), 40);
    // Lifts the protection by hand instead of running steps, so the blade stays at frame 8 and can
    // strike again.
    Set(guy, hnl::meleeable, 1);
    // The strike takes 60 and leaves 0.005, which must count as dead although it is above 0.
    Set(hud, hnl::hp, 60.005);
    hnl::hnl_Object_guy_Collision_406(guy, blade);
    EXPECT_EQ(Real(guy, hnl::die_headless), 1);
    // No step has run since the strike, so the head was made by the collision event itself.
    EXPECT_EQ(Count(hnl::guy_limb_head), 1u);
}

}  // namespace
