// The gols in the enemy test game: the weapon each takes from the markers
// beneath it (and hands its arm), the sniper's helmet, the grenadier's
// charge sound, and the sniper arm's rail gun and its drop.
#include <cmath>

#include "Game/enemyarm/EnemyArm.h"
#include "tests/gol/GolFixture.h"

namespace hnl {
// Declared here so that a test can pass the arm's step event to Run and drive the arm alone,
// without a whole game step.
void hnl_Object_sgol_arm_Step_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

// The tests place a body with its markers beneath it through SpawnBound, reach its arm with ArmOf,
// and then act in one of two ways. Either they make requests and let Step run the game, or they
// run a single event with Run or Perform, so that nothing else moves in between.
class GolTest : public GolFixture {};

using Markers = std::vector<const hnl::Object*>;

// All six bodies stay in the room together, so each is placed 150 further right, from 400 to 1150,
// clear of the markers of the one before.
TEST_F(GolTest, TheLastMarkerBeneathGivesTheWeaponAndTheArmTakesIt) {
    Start();
    struct Case {
        const hnl::Object* body;
        // The order matters, because the last entry is the one expected to win: a sub marker
        // followed by a carbine marker gives "carbine". An empty list gives "none".
        Markers markers;
        const char* weapon;
        // The distance depends on the body as well as the weapon. A nadegol has 750 with either of
        // its weapons, while a carbine gives 600 to both gol and sgol.
        double engage;
    } cases[] = {
        {&hnl::gol, {&hnl::gol_sub_marker, &hnl::gol_carbine_marker}, "carbine", 600},
        {&hnl::gol, {}, "none", 550},
        {&hnl::nadegol, {&hnl::gol_charge_marker, &hnl::gol_launcher_marker}, "launcher", 750},
        {&hnl::nadegol, {&hnl::gol_sub_marker, &hnl::gol_charge_marker}, "charge", 750},
        {&hnl::sgol, {&hnl::gol_carbine_marker, &hnl::gol_rail_marker}, "rail", 2560},
        {&hnl::sgol, {&hnl::gol_sub_marker, &hnl::gol_carbine_marker}, "carbine", 600},
    };
    double x = 400;
    for (const Case& c : cases) {
        CObjectInstance* body = SpawnBound(*c.body, x, GROUND_Y, c.markers);
        x += 150;
        std::string name = hnl::object_get_name(*c.body).ToText();
        EXPECT_EQ(Text(body, hnl::weapon), c.weapon) << name;
        EXPECT_EQ(Real(body, hnl::engage_distance), c.engage) << name;
        CObjectInstance* arm = ArmOf(body);
        ASSERT_NE(arm, nullptr) << name;
        EXPECT_EQ(Text(arm, hnl::weapon), c.weapon) << name;
        EXPECT_EQ(Real(arm, hnl::engage_distance), c.engage) << name;
        // The arm finds its body by instance id, so stuckid must be the id of this very body and
        // not of another one standing in the room.
        EXPECT_EQ(Real(arm, hnl::stuckid), Id(body)) << name;
    }
}

// A helmet_hp of 75 gives the dropped helmet the whole maximum of 350, and 0 gives 234, which is
// two thirds of 350 (233.33) rounded up.
TEST_F(GolTest, TheSnipersHelmetDropsWithTheStrengthItKept) {
    Start();
    Set(hud, hnl::sgol_helmet_hp_max, 350);
    struct Case {
        const char* what;
        std::vector<const hnl::Var*> flags;
        double helmet_hp;
        size_t helmets;
        // Read only when a helmet is expected, so the 0 of the headless case is a filler.
        double hp;
    } cases[] = {
        {"knocked off", {&hnl::lose_helmet}, 0, 1, 234},
        {"worn, untouched", {&hnl::die_normal}, 75, 1, 350},
        {"worn, spent", {&hnl::die_normal}, 0, 1, 234},
        {"knocked off in a normal death", {&hnl::lose_helmet, &hnl::die_normal}, 75, 1, 350},
        {"knocked off in an explosive death", {&hnl::lose_helmet, &hnl::die_splosion}, 0, 1, 234},
        {"headless", {&hnl::lose_head, &hnl::die_headless}, 75, 0, 0},
    };
    double x = 300;
    for (const Case& c : cases) {
        // Instances counts the helmets of the whole room, so those of earlier cases are destroyed
        // first.
        As(hud, [] {
            with(hnl::sgol_helmet) hnl::instance_destroy();
            return hnl::Value();
        });
        CObjectInstance* sniper = SpawnBound(hnl::sgol, x, GROUND_Y, {&hnl::gol_rail_marker});
        x += 150;
        Hold(sniper);
        Set(sniper, hnl::helmet_hp, c.helmet_hp);
        // All flags are set before the one step, so that a knock and a death meet in the same
        // step. The pair must still throw a single helmet, not one for each flag.
        for (const hnl::Var* flag : c.flags) Request(sniper, *flag);
        Step(1);
        std::vector<CObjectInstance*> helmets = Instances(hnl::sgol_helmet);
        ASSERT_EQ(helmets.size(), c.helmets) << c.what;
        if (c.helmets) {
            EXPECT_EQ(Real(helmets[0], hnl::hp), c.hp) << c.what;
        }
    }
}

// Two things are checked in turn: the death stops the hum and frees the emitter, and the arm,
// which leaves a step later, does not free the same index a second time.
TEST_F(GolTest, AGrenadierKilledInItsHeldChargeSilencesIt) {
    Start();
    CObjectInstance* gol = SpawnBound(hnl::nadegol, 700, GROUND_Y, {&hnl::gol_charge_marker});
    CObjectInstance* arm = ArmOf(gol);
    ASSERT_NE(arm, nullptr);
    Hold(gol);
    // The arm's held charge: its emitter in the grenadier, looping the hum.
    hnl::Value emitter = As(arm, [] {
        // Run as the arm. It leaves the emitter's index in the arm's charge_hum and also in the
        // body's em_charge2, which is compared below.
        hnl::Arm_MakeChargeEmitter();
        hnl::audio_play_sound_on(hnl::self[hnl::charge_hum], hnl::snd_chargeup_hold, true, 4);
        return hnl::Value(hnl::self[hnl::charge_hum]);
    });
    ASSERT_EQ(Real(gol, hnl::em_charge2), emitter.Real());
    // The hum was the last sound played, so it is the last entry. Its index is kept to find the
    // same play again after the step has added others.
    size_t hum = Plays().size() - 1;
    ASSERT_EQ(Plays()[hum].sound, hnl::snd_chargeup_hold.index);
    Request(gol, hnl::die_normal);
    Step(1);
    // The dead body becomes a placeholder instead of vanishing, which is why its variables can
    // still be read below.
    EXPECT_EQ(ObjectOf(gol), hnl::useless_placeholder.index);
    EXPECT_EQ(Count(hnl::die_generic), 1u);
    EXPECT_TRUE(Plays()[hum].stopped);
    EXPECT_EQ(Real(gol, hnl::em_charge2), -5);

    // The freed index may go to someone else's emitter at once: the arm,
    // leaving with its weapon, must not free that one.
    hnl::Value other = As(hud, [] { return hnl::Value(hnl::audio_emitter_create()); });
    // Without this reuse the check below would prove nothing, since a second freeing of the old
    // index could not touch the new emitter.
    ASSERT_EQ(other.Real(), emitter.Real()) << "emitter indexes are handed out again";
    Step(1);
    EXPECT_EQ(Count(hnl::nadegol_arm), 0u);
    EXPECT_TRUE(As(hud, [other] { return hnl::Value(hnl::audio_emitter_exists(other)); }).Real() > 0.5)
        << "emitter " << other.Real() << " after " << emitter.Real();
}

// The room end event is performed directly and the room itself stays, so both the body and the
// emitter can be looked at afterwards.
TEST_F(GolTest, AGrenadierFreesItsChargeWhenItsRoomEnds) {
    Start();
    CObjectInstance* gol = SpawnBound(hnl::nadegol, 700, GROUND_Y, {&hnl::gol_charge_marker});
    CObjectInstance* arm = ArmOf(gol);
    ASSERT_NE(arm, nullptr);
    hnl::Value emitter = As(arm, [] {
        hnl::Arm_MakeChargeEmitter();
        return hnl::Value(hnl::self[hnl::charge_hum]);
    });
    Perform(gol, hnl::ev_other, hnl::ev_room_end);
    EXPECT_EQ(Real(gol, hnl::em_charge2), -5);
    EXPECT_FALSE(As(hud, [emitter] { return hnl::Value(hnl::audio_emitter_exists(emitter)); }).Real() > 0.5);
}

TEST_F(GolTest, TheRailFiresOnlyAfterASteadyLookAndDropsWithTheBody) {
    Start();
    CObjectInstance* sniper = SpawnBound(hnl::sgol, 700, GROUND_Y, {&hnl::gol_rail_marker});
    CObjectInstance* arm = ArmOf(sniper);
    ASSERT_NE(arm, nullptr);
    // The arm's own steps, with the body seeing the player throughout.
    int first = 0;
    // Stops at the first arm step that leaves a bullet_rail. If 300 steps pass without one, first
    // is still 0 and the assertion below fails.
    for (int k = 1; k <= 300 && first == 0; k++) {
        // Set again before every arm step, so that the sight is never broken while the arm counts
        // it.
        Set(sniper, hnl::seeyou, 1);
        Run(arm, hnl::hnl_Object_sgol_arm_Step_0);
        if (Count(hnl::bullet_rail) > 0) first = k;
    }
    ASSERT_GT(first, 0);
    // At 30 steps a second, two thirds of a second are 20 steps, so the shot may come at step 21
    // at the earliest.
    EXPECT_GT(first, 20) << "two thirds of a second of sight first";
    CObjectInstance* shot = Instances(hnl::bullet_rail).front();
    EXPECT_EQ(Real(shot, hnl::friendly), 0);
    // Directions are in degrees with 0 to the right, so a negative cosine means leftwards: 180
    // gives -1. Any aim within the left half passes, which leaves room for inaccuracy.
    EXPECT_LT(std::cos(Real(shot, hnl::direction) * M_PI / 180), 0) << "towards the player on its left";
    EXPECT_EQ(Real(arm, hnl::can_shoot), -60);
    EXPECT_EQ(Real(arm, hnl::inaccuracy), 50);
    EXPECT_EQ(Count(hnl::sniper_casing), 1u);
    EXPECT_EQ(PlaysOf(hnl::snd_railgun), 1u);

    // With the flag set, the arm's next step removes it and leaves the gun as a rail object and
    // one sgol_pieces showing image 3.
    Set(arm, hnl::destroy, 1);
    Run(arm, hnl::hnl_Object_sgol_arm_Step_0);
    EXPECT_EQ(Count(hnl::sgol_arm), 0u);
    EXPECT_EQ(Count(hnl::rail), 1u);
    std::vector<CObjectInstance*> pieces = Instances(hnl::sgol_pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(Real(pieces[0], hnl::image_index), 3);
    double amount = Real(hud, hnl::drop_ammo_amount);
    EXPECT_GE(amount, 0);
    // The amount of ammo is held to a range, from nothing to two full clips, and not to one
    // number.
    EXPECT_LE(amount, 2 * Real(hud, hnl::rail_clip_cap));
}

}  // namespace
