// The player in its test game: the field's floor and wall, the HUD object,
// and what the tests place around the player, run step by step with
// recorded keys. Collision events are also run directly, with the player
// and the instance it touches, where a test needs exact distances.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

namespace hnl {
// Checks the player object by putting the HUD, the player and its surroundings into a known state,
// causing one event or a few steps, and reading back the variables, sounds and instance counts.
// Begin has to come first, since it starts the game and finds the HUD instance that holds health,
// armour and helmet. Tests with a table of cases mostly take a new player for each row and share
// one running game. Events declared here are called as plain functions, which moves nothing and
// leaves a requested death as a flag on the player; calling Step lets the game act on such flags.
void hnl_Object_guy_Collision_339(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_318(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_319(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_320(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_325(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_330(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_324(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_433(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_408(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_388(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_371(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_369(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_367(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_406(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Step_2(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Draw_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

// The key codes of letters are the character codes of their capitals. They serve both the recorded
// input and the event numbers given to Perform.
constexpr int W = 87, A = 65, S = 83, D = 68;
constexpr double FLOOR_TOP = 1400;

// GoogleTest builds a new fixture for each test, so nothing kept in its members passes from one
// test to the next. Within a test the game keeps running across the cases of a table, which is why
// FreshPlayer exists.
class PlayerTest : public GameHarness {
protected:
    // Starts the field with the HUD's state for a healthy player without
    // armour, helmet or upgrades, and the sound falloffs of the game.
    void Begin(const std::vector<InputStateRecord>& input = {}) {
        // The ASSERT macros return from the function they stand in and so need one that returns
        // void.
        ASSERT_TRUE(StartGame(PLAYER_CONTAINER, input)) << Output();
        hud = First(hnl::hud);
        ASSERT_NE(hud, nullptr);
        Set(hud, hnl::hp, 100);
        Set(hud, hnl::armor_damage_scaler, 1);
        Set(hud, hnl::armor, "none");
        Set(hud, hnl::helmet, "none");
        Set(hud, hnl::helmet_hp, 0);
        // Any number well above 0 lets held keys walk the player; with 0 the room counts as just
        // started and they do not.
        Set(hud, hnl::room_history, 100);
        SetGlobal(hnl::weapon_falloff_ref, 350);
        SetGlobal(hnl::weapon_falloff_dist, 800);
        SetGlobal(hnl::splosion_falloff_ref, 650);
        SetGlobal(hnl::movement_falloff_dist, 800);
    }

    // Ends every instance of the object (marked now, removed after the step).
    void Clear(const hnl::Object& object) {
        // The frame is opened with the HUD instance, so Begin must have found it before anything
        // can be cleared.
        hnl::Frame frame(hud, hud);
        with (object) hnl::instance_destroy();
    }

    // A fresh player standing on the floor at x in the running game, and
    // the HUD as Begin leaves it: what earlier cases placed is cleared.
    CObjectInstance* FreshPlayer(double x) {
        // Objects that earlier cases may leave behind. Enemies, water, screens and thrown helmets
        // are not among them: a test that makes those clears them itself.
        for (const hnl::Object* object : {&hnl::guy, &hnl::arm, &hnl::guysplosion, &hnl::bullet_generic,
                                          &hnl::nadesplosion, &hnl::useless_placeholder, &hnl::persistent_control}) {
            Clear(*object);
        }
        // These five are put back for each case. Other HUD variables, such as slots, swag_vars,
        // adhesion or room_history, keep what the last case gave them, so a case that depends on
        // one sets it after this call.
        Set(hud, hnl::hp, 100);
        Set(hud, hnl::armor_damage_scaler, 1);
        Set(hud, hnl::armor, "none");
        Set(hud, hnl::helmet, "none");
        Set(hud, hnl::helmet_hp, 0);
        // Lets the marked instances go before the new player is made. Otherwise First(hnl::guy),
        // which Blast and Bullet use, could still find the old one.
        Step(1);
        return PlayerOnFloor(x);
    }

    // The player standing on the floor at x.
    CObjectInstance* PlayerOnFloor(double x) {
        CObjectInstance* guy = Create(hnl::guy, x, FLOOR_TOP - 40);
        // These steps also use up recorded input: a key meant for a standing player has to come
        // after step 15, and a FreshPlayer spends 16 steps in all.
        Step(15);  // falls the last pixels and stands
        return guy;
    }

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }

    // Whether a sound started since `from` plays.
    bool Played(const hnl::Resource& sound, size_t from = 0) {
        // `from` is an index into the list of plays. A test takes Plays().size() before it acts,
        // so that sounds from the start or from an earlier case do not count.
        for (size_t i = from; i < Plays().size(); i++)
            if (Plays()[i].sound == sound.index) return true;
        return false;
    }

    double ViewElement(const hnl::Var& variable) {
        hnl::Frame frame(hud, hud);
        // The view variables are arrays with one element for each view; the tests look at view 0.
        return hnl::Value(hnl::global[variable][0]).Real();
    }

    // Runs one event at once, with the instance as both self and other. No step passes, so speeds
    // can be compared exactly, before gravity or friction changes them.
    hnl::Value Perform(CObjectInstance* self, double type, double number) {
        hnl::Frame frame(self, self);
        return hnl::event_perform(type, number);
    }

    // Null until Begin has run. Clear, FreshPlayer and ViewElement rely on it.
    CObjectInstance* hud = nullptr;
};

// ---------------------------------------------------------------- exits

TEST_F(PlayerTest, LeavingOverAnEdgeWritesItsWordForTheController) {
    // The room is 2048 by 1536 and the player may stand up to 10 pixels outside it. At x -10
    // nothing is written, at -10.5 the word is "left". At (-20, 1556) both the left and the bottom
    // edge are passed and "down" is expected.
    struct Case {
        double x, y;
        const char* word;  // null: still "empty"
    } cases[] = {
        {-10, 700, nullptr},        // on the edge is not past it
        {-10.5, 700, "left"},       //
        {2048 + 10.5, 700, "right"},  //
        {-20, 1536 + 20, "down"},   // a corner gives the bottom word
        {-20, -20, "up"},           // and the top word wins over all
    };
    Begin();
    for (const Case& c : cases) {
        Clear(hnl::guy);
        Clear(hnl::persistent_control);
        CObjectInstance* control = Create(hnl::persistent_control, 0, 0);
        // A known word to start from, so that the first case can show that nothing was written.
        Set(control, hnl::room_flow, "empty");
        CObjectInstance* guy = Create(hnl::guy, c.x, c.y);
        Set(guy, hnl::hold, 5);  // keeps the player where it was put
        Step(1);
        EXPECT_EQ(Text(control, hnl::room_flow), c.word ? c.word : "empty") << c.x << "," << c.y;
    }
}

// ------------------------------------------------------------------ keys

TEST_F(PlayerTest, WPressOnTheGroundJumpsByThePlayersMass) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(guy, hnl::mass_original, 1.25);
    // A step carries mass_original over into mass, which is what the jump divides by. The
    // assertion below makes sure of that before the jump speed is judged.
    Step(1);
    ASSERT_DOUBLE_EQ(Real(guy, hnl::mass), 1.25);
    size_t before = Plays().size();
    Perform(guy, hnl::ev_keypress, W);
    // Upwards is negative: -32 / 1.25 = -25.6, so a heavier player jumps more slowly.
    EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), -32 / 1.25);
    EXPECT_EQ(Real(guy, hnl::jumping), 1);
    EXPECT_TRUE(Played(hnl::snd_jump, before));
}

TEST_F(PlayerTest, ARecordedWPressLiftsThePlayerOffTheFloor) {
    Begin(Keys(40, {{20, {W}}}));
    CObjectInstance* guy = PlayerOnFloor(400);
    // Taken after the 15 steps of PlayerOnFloor, thus before the recorded key goes down.
    double standing_y = Real(guy, hnl::y);
    Step(8);  // the press comes in step 20
    EXPECT_LT(Real(guy, hnl::y), standing_y - 20);
    EXPECT_TRUE(Played(hnl::snd_jump));
}

TEST_F(PlayerTest, ReleasingWCutsARisingJumpOnce) {
    // A rising speed beyond -4 is brought halfway to -4: (-12 - 4) / 2 = -8 and (-6 - 4) / 2 = -5.
    // At -4 there is nothing to cut, a falling speed of 3 is left alone, and without the jumping
    // flag even -12 stays.
    struct Case {
        double vsp, jumping, after;
    } cases[] = {
        {-12, 1, -8}, {-6, 1, -5}, {-4, 1, -4}, {3, 1, 3}, {-12, 0, -12},
    };
    Begin();
    // One player serves all the rows, because no step runs between them and each row sets the
    // three variables that matter.
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    for (const Case& c : cases) {
        Set(guy, hnl::vsp, c.vsp);
        Set(guy, hnl::jumping, c.jumping);
        Set(guy, hnl::myPress_w, 1);
        Perform(guy, hnl::ev_keyrelease, W);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::vsp), c.after) << c.vsp << " jumping " << c.jumping;
        // The release clears the flag even when it cut nothing, so a second release in the same
        // jump has no effect.
        EXPECT_EQ(Real(guy, hnl::jumping), 0);
        EXPECT_EQ(Real(guy, hnl::myPress_w), 0);
    }
}

TEST_F(PlayerTest, PressesDoNothingWhileTheInputIsHeldOrInWater) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // One reason at a time is switched on and the other two are set back to 0, so a failure points
    // at a single condition.
    for (const char* why : {"hold", "in_water", "rolling"}) {
        Set(guy, hnl::hold, std::string(why) == "hold" ? 3 : 0);
        Set(guy, hnl::in_water, std::string(why) == "in_water" ? 1 : 0);
        // The roll is stood for by its running counter; the rolling flag itself is not touched
        // here.
        Set(guy, hnl::redirect_counter, std::string(why) == "rolling" ? 4 : 0);
        Set(guy, hnl::vsp, 0);
        Set(guy, hnl::crawling, 0);
        Perform(guy, hnl::ev_keypress, W);
        EXPECT_EQ(Real(guy, hnl::vsp), 0) << why;
        // For the roll only the jump is checked, so this test says nothing about S during a roll.
        if (std::string(why) != "rolling") {
            Perform(guy, hnl::ev_keypress, S);
            EXPECT_EQ(Real(guy, hnl::crawling), 0) << why;
        }
    }
}

TEST_F(PlayerTest, ShiftRollsTheWayThePlayerFaces) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // No step runs between the two presses. The second one starts over a roll whose counter still
    // stands at 15, and must turn the speed from 15 to -15.
    for (double facing : {1.0, -1.0}) {
        Set(guy, hnl::image_xscale, facing);
        // 16 is the key code of Shift.
        Perform(guy, hnl::ev_keypress, 16);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::hsp), 15 * facing);
        EXPECT_EQ(Real(guy, hnl::rolling), 1);
        EXPECT_EQ(Real(guy, hnl::redirect_counter), 15);
        EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_rollr.index);
        EXPECT_DOUBLE_EQ(Real(guy, hnl::image_speed), 1.5);
    }
}

TEST_F(PlayerTest, SCrawlsAndStandsUp) {
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);  // clear of the floor: the head room is free
    double y0 = Real(guy, hnl::y);
    Perform(guy, hnl::ev_keypress, S);
    EXPECT_EQ(Real(guy, hnl::crawling), 1);
    EXPECT_DOUBLE_EQ(Real(guy, hnl::y), y0 + 37);
    Perform(guy, hnl::ev_keypress, S);
    EXPECT_EQ(Real(guy, hnl::crawling), 0);
    // Lying down moves the player 37 pixels down and standing up moves it 41 up, so the pair does
    // not cancel out: 600 becomes 637 and then 596.
    EXPECT_DOUBLE_EQ(Real(guy, hnl::y), y0 - 4);
}

TEST_F(PlayerTest, KeysHeldAtARoomEndCountAsHeldAfterIt) {
    // A and D are down in steps 2 and 3 and up from step 4, so the room end falls while they are
    // held and the release comes in the steps after it.
    Begin(Keys(10, {{2, {A, D}}, {3, {A, D}}}));
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    Step(2);
    // Event 5 of ev_other is the room end. It marks the keys that are down at that moment as
    // pressed; W and S are up and stay 0.
    Perform(guy, hnl::ev_other, 5);
    EXPECT_EQ(Real(guy, hnl::myPress_a), 1);
    EXPECT_EQ(Real(guy, hnl::myPress_d), 1);
    EXPECT_EQ(Real(guy, hnl::myPress_w), 0);
    EXPECT_EQ(Real(guy, hnl::myPress_s), 0);
    Step(2);  // both released
    EXPECT_EQ(Real(guy, hnl::myPress_a), 0);
    EXPECT_EQ(Real(guy, hnl::myPress_d), 0);
}

// ---------------------------------------------------------------- deaths

TEST_F(PlayerTest, BurstingAndAnOrdinaryDeathTogetherBurstIntoTwentyPieces) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(hud, hnl::helmet, "cowboy_helmet");
    Set(hud, hnl::helmet_hp, 5);
    Set(guy, hnl::die_splosion, 1);
    // Both deaths are requested for the same step to show that the burst wins: no die_generic
    // appears.
    Set(guy, hnl::die_normal, 1);
    // The twenty pieces are one head, one chest, two legs, two arms, ten blood particles and four
    // bloodshot. The two rows with 0 name what must not appear.
    struct Piece {
        const hnl::Object& object;
        size_t made, before;
    } pieces[] = {{hnl::guy_limb_head, 1, 0},  {hnl::guy_limb_chest, 1, 0}, {hnl::guy_limb_leg, 2, 0},
                  {hnl::guy_limb_arm, 2, 0},   {hnl::blood_particle, 10, 0}, {hnl::bloodshot, 4, 0},
                  {hnl::cowboy_helmet, 0, 0}, {hnl::die_generic, 0, 0}};
    // The counts are compared as differences, so pieces that were already in the field do not
    // disturb the result.
    for (Piece& piece : pieces) piece.before = Count(piece.object);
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

TEST_F(PlayerTest, TheGibBurstSpraysAroundWhereThePlayerStood) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // Read before the step, because the burst ends the player and its position cannot be asked for
    // afterwards.
    double gx = Real(guy, hnl::x), gy = Real(guy, hnl::y);
    Set(guy, hnl::die_splosion, 1);
    Step(1);
    for (CObjectInstance* spray : Instances(hnl::bloodshot)) {
        EXPECT_LE(std::fabs(Real(spray, hnl::x) - gx), 20);
        EXPECT_LE(std::fabs(Real(spray, hnl::y) - gy), 20);
    }
    for (CObjectInstance* head : Instances(hnl::guy_limb_head)) {
        double speed = Real(head, hnl::speed);
        // The speed varies from burst to burst, so a range is checked: 3 is allowed, 6 is not.
        EXPECT_TRUE(speed >= 3 && speed < 6) << speed;
    }
}

TEST_F(PlayerTest, AThrownHelmetCarriesItsDurabilityAndClearsOnlyItsArmourSlot) {
    struct Case {
        int helmet_slot;  // where hud.slots holds the helmet word; -1 nowhere
        const char* slot0_after;
    } cases[] = {{10, "pistol"}, {-1, "pistol"}};
    Begin();
    for (const Case& c : cases) {
        // FreshPlayer leaves helmets alone. Without this the one thrown in the first case would
        // make the count below 2. The step inside FreshPlayer then removes it.
        Clear(hnl::cowboy_helmet);
        CObjectInstance* guy = FreshPlayer(400);
        hnl::Value slots = Get(hud, hnl::slots);
        slots[0] = "pistol";
        slots[9] = "empty";
        // In the second case no slot holds the helmet's word. Slot 10 then carries a piece of
        // armour, which must survive the loss of the helmet.
        slots[10] = c.helmet_slot == 10 ? "cowboy_helmet" : "armor_light";
        Set(hud, hnl::slots, slots);
        Set(hud, hnl::helmet, "cowboy_helmet");
        Set(hud, hnl::helmet_hp, 7);
        // A request that the next step carries out and clears again.
        Set(guy, hnl::lose_helmet, 1);
        size_t sounds = Plays().size();
        Step(1);
        ASSERT_EQ(Count(hnl::cowboy_helmet), 1u);
        // The durability moves from the HUD to the thrown instance: helmet_hp 7 becomes its hp,
        // and the HUD's own value goes to 0.
        EXPECT_EQ(Real(First(hnl::cowboy_helmet), hnl::hp), 7);
        EXPECT_LT(Real(First(hnl::cowboy_helmet), hnl::vsp), -7.9);
        hnl::Value after = Get(hud, hnl::slots);
        EXPECT_EQ(after[0].ToText(), c.slot0_after);
        EXPECT_EQ(after[10].ToText(), c.helmet_slot == 10 ? "empty" : "armor_light");
        EXPECT_EQ(Text(hud, hnl::helmet), "none");
        EXPECT_EQ(Real(hud, hnl::helmet_hp), 0);
        EXPECT_EQ(Real(guy, hnl::lose_helmet), 0);
        EXPECT_TRUE(Played(hnl::snd_lose_helmet, sounds));
    }
}

TEST_F(PlayerTest, HealthRunOutDiesOnlyWhenTheInputIsFree) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(hud, hnl::hp, 0);
    // hold counts down by one a step. With 2 it is 1 after the first step and 0 at the end of the
    // second, so the third step is the first that may notice the empty health.
    Set(guy, hnl::hold, 2);
    Step(1);
    EXPECT_EQ(Real(guy, hnl::die_normal), 0);
    Step(1);  // hold reaches 0 in this step's end
    Step(1);
    // The step that notices it just raises the flag, so the player is still there to be read.
    EXPECT_EQ(Real(guy, hnl::die_normal), 1);
}

// --------------------------------------------------------------- hazards

TEST_F(PlayerTest, SpikesCostTwoAndAHalfAStepWithoutArmour) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // Moved left and up from the player's origin, so that the spikes overlap its body from the
    // first step on.
    Create(hnl::spikes, Real(guy, hnl::x) - 32, Real(guy, hnl::y) - 16);
    Step(1);
    EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), 97.5);
    Step(3);
    // Four steps of contact make 4 * 2.5 = 10.
    EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), 90);
    EXPECT_TRUE(Played(hnl::snd_melee_slice));
    // Standing still, every drop flies straight up.
    for (CObjectInstance* drop : Instances(hnl::blood_particle)) EXPECT_NEAR(Real(drop, hnl::direction), 90, 1e-9);
}

TEST_F(PlayerTest, TheFountainHealsToAHundredAndNoFurther) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    Set(hud, hnl::hp, 98.5);
    Create(hnl::health_fountain, Real(guy, hnl::x), Real(guy, hnl::y));
    Step(3);
    // The bound is checked before healing and the result is not cut to it: health below 100 may
    // pass it once, here to 100.5, and then stays.
    EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), 100.5);
}

// ---------------------------------------------------------------- blasts

class PlayerBlastTest : public PlayerTest {
protected:
    // A blast of the scale at the distance to the right of the player, in the
    // open; the hit is run directly.
    void Blast(double distance, double scale) {
        // Takes the first player found, so a case must have cleared the one before it.
        CObjectInstance* guy = First(hnl::guy);
        CObjectInstance* blast = Create(hnl::nadesplosion, Real(guy, hnl::x) + distance, Real(guy, hnl::y));
        Set(blast, hnl::image_xscale, scale);
        // No overlap is needed for a direct call, so the distance is exactly the one given and the
        // blast object gets no step of its own in which to change.
        hnl::hnl_Object_guy_Collision_339(guy, blast);
    }
};

TEST_F(PlayerBlastTest, DamageFallsWithDistanceUpToItsCap) {
    // At scale 1 the damage follows armour * 1000 / (distance - 150 * armour - 1). Distance 250
    // gives 1000 / 99, about 10.1; with half armour the radius shrinks to 75 and it is 500 / 174.
    // Distance 186 gives 1000 / 35 = 28.57, which is the cap, so coming nearer costs no more until
    // the critical radius. At 350 the blast no longer reaches.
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
        // Set after FreshPlayer, which puts the scaler back to 1.
        Set(hud, hnl::armor_damage_scaler, c.armour);
        Blast(c.distance, c.scale);
        EXPECT_NEAR(100 - Real(hud, hnl::hp), c.damage, 1e-6) << c.distance << " armour " << c.armour;
    }
}

TEST_F(PlayerBlastTest, InsideTheCriticalRadiusThePlayerBursts) {
    Begin();
    CObjectInstance* guy = PlayerOnFloor(400);
    // One pixel inside the critical radius of 150, where health goes straight to 0 instead of
    // following the capped formula.
    Blast(149, 1);
    EXPECT_EQ(Real(hud, hnl::hp), 0);
    // The flag can be read because no step has run yet to carry out the burst.
    EXPECT_EQ(Real(guy, hnl::die_splosion), 1);
    EXPECT_TRUE(Played(hnl::snd_gnashed));
}

TEST_F(PlayerBlastTest, TheHelmetLoosensByTheBlastsSizeAndNeverTightens) {
    // The losses fit 4000 / (distance - 174) at scale 1 and 6000 over the same divisor at scale 2,
    // so distance 274 gives 40 and 60. At 174 the divisor would be 0 and at 160 it would be -14,
    // which would add adhesion; held at 1, it gives the full 4000.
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
        // Larger than the greatest loss of 4000, so the difference is not cut off at zero.
        Set(hud, hnl::adhesion, 10000);
        Set(hud, hnl::adhesion_counter_max, 250);
        Blast(c.distance, c.scale);
        EXPECT_NEAR(10000 - Real(hud, hnl::adhesion), c.loss, 1e-6) << c.distance << " scale " << c.scale;
        // A hit also puts the counter to its maximum.
        EXPECT_EQ(Real(hud, hnl::adhesion_counter), 250);
    }
}

// --------------------------------------------------------------- bullets

class PlayerBulletTest : public PlayerTest {
protected:
    void SetUpHud() {
        // The whole array is read, changed in one element and set again, which leaves the other
        // upgrades as they are.
        hnl::Value upgrades = Get(hud, hnl::swag_vars);
        upgrades[14] = 1;
        Set(hud, hnl::swag_vars, upgrades);
        Set(hud, hnl::pistol_power, 60);
        // The tracker rows below expect these numbers: 8 for the body, and 12 / 5 = 2.4 for the
        // head.
        Set(hud, hnl::tracker_damage_head, 12);
        Set(hud, hnl::tracker_damage_body, 8);
    }
    // A bullet of the object across the player's body, or in its head zone.
    CObjectInstance* Bullet(const hnl::Object& object, bool head) {
        CObjectInstance* guy = First(hnl::guy);
        // Three pixels below the top of the player's box lies in the head zone; 15 below its
        // origin is body. The events tell the two apart by the bullet's height.
        double y = head ? Real(guy, hnl::bbox_top) + 3 : Real(guy, hnl::y) + 15;
        CObjectInstance* bullet = Create(object, Real(guy, hnl::x), y);
        // A sprite's origin need not be its middle, so the bullet is made first and the middle of
        // its box is measured.
        double middle = (Real(bullet, hnl::bbox_left) + Real(bullet, hnl::bbox_right)) / 2;
        double centre = (Real(bullet, hnl::bbox_top) + Real(bullet, hnl::bbox_bottom)) / 2;
        // Shifts the bullet by what its middle is off. With the player at 400 and a middle of 404,
        // x becomes 396 and the middle lands on 400; y works the same way.
        Set(bullet, hnl::x, 2 * Real(guy, hnl::x) - middle);
        Set(bullet, hnl::y, 2 * y - centre);
        // Without speed the bullet stays where it was put if a test runs steps, and friendly 0
        // lets it hurt the player.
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
    // Overrides the 0 that Bullet has set.
    Set(bullet, hnl::friendly, 1);
    size_t sounds = Plays().size(), carriers = Count(hnl::useless_placeholder);
    double x0 = Real(guy, hnl::x);
    // Real steps are used here, with the bullet lying across the body, so the game itself finds
    // the collision and has several chances to react.
    Step(3);
    EXPECT_EQ(Real(hud, hnl::hp), 100);
    EXPECT_EQ(Plays().size(), sounds);
    EXPECT_EQ(Count(hnl::useless_placeholder), carriers);
    EXPECT_EQ(Real(guy, hnl::x), x0);
    EXPECT_EQ(Real(guy, hnl::die_normal), 0);
}

TEST_F(PlayerBulletTest, EachKindHurtsByItsOwnDamage) {
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    // The event is stored beside the object it belongs to, since each kind of bullet has its own.
    // Most head hits double the damage, 10 to 20, but a tracker does less to the head than to the
    // body.
    struct Case {
        const char* what;
        Event event;
        const hnl::Object& object;
        bool head;
        // am_sub 1 halves the roach pistol's damage from 6 to 3. counter is the bullet's age and
        // divides the damage: a hunter at 2 does 11 / 2 = 5.5, and a sawedoff pellet at 4 does 10
        // / 4 * 2 / 3, about 1.67.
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
    // The head shot is worth 20. A helmet with 25 is left with 5; one with 15 takes 15 and lets 5
    // through, so health falls to 95. The cowboy helmet takes nothing: health falls to 80 and the
    // helmet keeps its 25.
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
        Set(hud, hnl::helmet, c.helmet);
        Set(hud, hnl::helmet_hp, c.helmet_hp);
        Set(hud, hnl::adhesion, 100);
        hnl::hnl_Object_guy_Collision_318(guy, Bullet(hnl::bullet, true));
        EXPECT_DOUBLE_EQ(Real(hud, hnl::hp), c.hp_after) << c.helmet << " " << c.helmet_hp;
        EXPECT_DOUBLE_EQ(Real(hud, hnl::helmet_hp), c.helmet_after) << c.helmet << " " << c.helmet_hp;
        // A flag for the next step, which throws the helmet.
        EXPECT_EQ(Real(guy, hnl::lose_helmet), c.lose) << c.helmet << " " << c.helmet_hp;
    }
}

TEST_F(PlayerBulletTest, KillingHitsRequestTheirDeaths) {
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    // The same kind of bullet can ask for different deaths. A hunter at counter 2.5 bursts the
    // player and one at 3 does not, and a bullet to the head takes the head off.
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
        // Low enough for each row to kill: even the old hunter still does 11 / 3, about 3.67.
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
    // At counter 10 the pellet does 10 / 10 * 2 / 3, about 0.67, which is just enough to use up
    // this health.
    Set(hud, hnl::hp, 0.5);
    // A request set beforehand, to show that the hit withdraws it. With no flag left, it is the
    // end step that finds the health used up and asks for the ordinary death.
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
        // Counted after FreshPlayer, which clears this object, so that the comparison after the
        // hit starts from the right number.
        size_t carriers = Count(hnl::useless_placeholder);
        CObjectInstance* slug = Create(hnl::bullet_rail, Real(guy, hnl::x) - 75,
                                       head ? Real(guy, hnl::bbox_top) + 3 : Real(guy, hnl::y) + 15);
        Set(slug, hnl::friendly, 0);
        double x0 = Real(guy, hnl::x);
        hnl::hnl_Object_guy_Collision_319(guy, slug);
        // A slug to the head kills outright through a helmet with 50 left, while the same slug on
        // the armoured body costs nothing.
        EXPECT_EQ(Real(hud, hnl::hp), head ? 0 : 100) << (head ? "head" : "body");
        EXPECT_EQ(Real(guy, hnl::die_splosion), head ? 1 : 0);
        EXPECT_EQ(Real(hud, hnl::helmet_hp), 50);  // the helmet plays no part
        EXPECT_EQ(Real(guy, hnl::x), x0);           // and the slug pushes nobody
        // Ended instances leave the count when a step is over. The player is read before this,
        // because in the head case the step bursts it.
        Step(1);
        EXPECT_EQ(Count(hnl::useless_placeholder), carriers);  // the carrier is gone
    }
}

// ------------------------------------------------------ held keys, water

TEST_F(PlayerTest, HeldKeysWalkOnlyOnceTheRoomHasRunAndNoScreenShows) {
    struct Case {
        const char* what;
        double room_history;
        const hnl::Object* screen;  // shown
        bool walks;
    } cases[] = {
        {"free", 100, nullptr, true},
        {"room just started", 0, nullptr, false},
        {"pause menu", 100, &hnl::menu_manager, false},
        {"upgrade screen", 100, &hnl::swagger_manager, false},
    };
    std::map<int, std::vector<int>> held;
    // D is down all the time, so the keys are the same in each case. A case takes 16 steps to
    // place the player and 3 to watch it, 76 for the four, which the 200 recorded steps cover.
    for (int step = 1; step <= 200; step++) held[step] = {D};
    Begin(Keys(200, held));
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        // FreshPlayer does not reset this, so each case sets its own value.
        Set(hud, hnl::room_history, c.room_history);
        CObjectInstance* screen = c.screen ? Create(*c.screen, 0, 0) : nullptr;
        if (screen) Set(screen, hnl::visible, 1);
        // D was already down while the player was being placed. Without this, leftover speed could
        // carry it along in a case where the key must do nothing.
        Set(guy, hnl::hsp, 0);  // the walk of the steps that placed it
        double x0 = Real(guy, hnl::x);
        Step(3);
        EXPECT_EQ(Real(guy, hnl::x) > x0 + 1, c.walks) << c.what;
        // A screen left open would stop the walking in the case after it; FreshPlayer's step
        // removes it.
        if (screen) Clear(*c.screen);
    }
}

TEST_F(PlayerTest, TheDoubleJumpComesWithItsUpgradeOnTheGround) {
    Begin();
    // The case without the upgrade comes first, so the 1 seen afterwards can only come from the
    // upgrade.
    for (double upgrade : {0.0, 1.0}) {
        CObjectInstance* guy = FreshPlayer(400);
        hnl::Value upgrades = Get(hud, hnl::swag_vars);
        upgrades[0] = upgrade;
        Set(hud, hnl::swag_vars, upgrades);
        // The flag is renewed from the upgrade in a step spent on the floor, not at the moment the
        // upgrade is set.
        Step(1);
        EXPECT_EQ(Real(guy, hnl::can_djump), upgrade);
    }
}

TEST_F(PlayerTest, EnteringTheWaterDampsTheSpeedsOnce) {
    // The speeds fit 0.8 times the square root: 16 gives 0.8 * 4 = 3.2 and 9 gives 0.8 * 3 = 2.4.
    // A result below 1, as for 0.5, is held at 1. hsp keeps its sign and stays 0 if it was 0,
    // while a rising vsp of -4 turns into a slow sinking of 1.
    struct Case {
        double vsp, hsp, vsp_after, hsp_after;
    } cases[] = {
        {16, 9, 3.2, 2.4}, {0.5, -0.5, 1, -1}, {-4, 0, 1, 0},
    };
    Begin();
    for (const Case& c : cases) {
        // Cleared before the new player is placed, since that player would otherwise land in the
        // old water and count as already in it.
        Clear(hnl::water);
        CObjectInstance* guy = FreshPlayer(400);
        Create(hnl::water, 0, Real(guy, hnl::y) - 100);
        Set(guy, hnl::vsp, c.vsp);
        Set(guy, hnl::hsp, c.hsp);
        // Event 2 of the step events is the end step. Calling it alone keeps gravity and walking
        // out of the two speeds.
        hnl::hnl_Object_guy_Step_2(guy, guy);
        EXPECT_NEAR(Real(guy, hnl::vsp), c.vsp_after, 1e-9) << c.vsp;
        EXPECT_NEAR(Real(guy, hnl::hsp), c.hsp_after, 1e-9) << c.hsp;
        EXPECT_EQ(Real(guy, hnl::in_water), 1);
        EXPECT_EQ(Real(guy, hnl::in_water_counter), 1);
        EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_swim.index);
        // In the water already: no second damping.
        Set(guy, hnl::vsp, 16);
        hnl::hnl_Object_guy_Step_2(guy, guy);
        EXPECT_EQ(Real(guy, hnl::vsp), 16);
        // The counter goes on with each end step in the water, although the speeds are damped on
        // the first alone.
        EXPECT_EQ(Real(guy, hnl::in_water_counter), 2);
    }
}

TEST_F(PlayerTest, SlidingDownAWallOnTheRight) {
    Begin();
    // High above the floor, so that the player is in the air beside the wall; on the ground it
    // would stand instead of slide.
    CObjectInstance* guy = Create(hnl::guy, 1900, 1150);
    // The wall begins at x 1984. The shift puts the right side of the player's box at 1986,
    // whatever the width of the sprite.
    double reach = 1984 + 2 - Real(guy, hnl::bbox_right);  // 2 pixels into the wall with the probes' 4
    Set(guy, hnl::x, Real(guy, hnl::x) + reach);
    size_t sounds = Plays().size();
    Step(1);
    // A wall on the right sets slide_left, and the player is turned to face left, away from it.
    EXPECT_EQ(Real(guy, hnl::slide_left), 1);
    EXPECT_EQ(Real(guy, hnl::slide_right), 0);
    EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_wallr.index);
    EXPECT_EQ(Real(guy, hnl::image_xscale), -1);
    EXPECT_EQ(Real(guy, hnl::hsp), 0);
    // The wall slows the fall to at most twice the player's mass a step.
    EXPECT_LE(Real(guy, hnl::vsp), 2 * Real(guy, hnl::mass));
    EXPECT_TRUE(Played(hnl::snd_wallslide, sounds));
}

// ---------------------------------------------------------------- camera

TEST_F(PlayerTest, TheViewLeansTowardsTheMouseByTheItemInHand) {
    // With the player at 1000 the view would start at 1000 + 16 - 512 = 504. The mouse adds a
    // share of the 1024 wide window that depends on the item: three sevenths for the pistol, about
    // 439, and a half for the hsniper. The scoped sniper's four thirds would give 1869, but the
    // view stops at 2048 - 1024 = 1024, and the sgol_helmet reaches that bound too.
    struct Case {
        const char* item;
        const char* helmet;
        bool scope;
        double view_x;
    } cases[] = {
        {"pistol", "none", false, 504 + 1024 * 3.0 / 7},
        {"hsniper", "none", false, 504 + 512},
        {"sniper", "none", false, 504 + 1024 / 3.0},
        {"sniper", "none", true, 1024},  // four thirds, held inside the room
        {"shovel", "none", false, 504 + 1024 / 3.0},
        {"pistol", "sgol_helmet", false, 1024},
    };
    // The mouse at the window's right edge, half-way down.
    std::vector<InputStateRecord> input = Keys(100, {});
    for (InputStateRecord& state : input) {
        // The position is recorded both for the first mouse entry and for the window, and the two
        // have to agree.
        state.mouseX[0] = state.windowMouseX = 1024;
        state.mouseY[0] = state.windowMouseY = 384;
    }
    Begin(input);
    for (const Case& c : cases) {
        CObjectInstance* guy = FreshPlayer(400);
        // The player is moved after landing, to a place where the expected positions follow from
        // round numbers.
        Set(guy, hnl::x, 1000);
        Set(guy, hnl::y, 700);
        Set(guy, hnl::hold, 50);  // stays where it is put
        Set(hud, hnl::current_item, c.item);
        Set(hud, hnl::helmet, c.helmet);
        if (c.scope) Create(hnl::sniper_zoom, 0, 0);
        Step(2);
        // The view's position is kept in whole pixels.
        EXPECT_NEAR(ViewElement(hnl::view_xview), c.view_x, 0.5) << c.item << " " << c.helmet;
        // Half-way down, the mouse adds nothing, so the view is centred on the player: 700 + 16 -
        // 384 = 332.
        EXPECT_NEAR(ViewElement(hnl::view_yview), 700 + 16 - 384, 0.5) << c.item;
        // The scope works through the mere presence of this object, so it must not last into the
        // next case.
        Clear(hnl::sniper_zoom);
    }
}

// --------------------------------------------------------------- drawing

TEST_F(PlayerTest, TheDrawingFollowsTheArmourAndPlacesTheHelmet) {
    // Turning the player round mirrors the helmet: for swimming, offset 3 becomes -3 and angle 63
    // becomes 180 - 63 = 117. In a roll the helmet makes a full turn with the animation, 90 - 360
    // * frame facing right, so 0.25 gives 0 and 0.5 gives -90; facing left it turns the other way
    // and 0.25 gives 180.
    struct Case {
        const char* armor;
        const hnl::Resource& shown;
        double xs, frame;
        // The variable that receives the body sprite for the pose shown, and below it the sprite
        // it must hold for the armour worn. Without armour that is the plain sprite.
        const hnl::Var& body;
        const hnl::Resource& body_sprite;
        double offset, xoffset, angle;
    } cases[] = {
        {"armor_med", hnl::spr_guy_crawlr, -1, 0, hnl::sprite_crawl, hnl::spr_guy_crawl_med, 20, -15, 90},
        {"none", hnl::spr_guy_swim, 1, 0, hnl::sprite_swim, hnl::spr_guy_swim, 25, 3, 63},
        {"none", hnl::spr_guy_swim, -1, 0, hnl::sprite_swim, hnl::spr_guy_swim, 25, -3, 117},
        {"armor_glow", hnl::spr_guy_jumpr, 1, 0, hnl::sprite_jump, hnl::spr_guy_jump_glow, 30, 2, 83},
        {"armor_hev", hnl::spr_guy_wallr, 1, 0, hnl::sprite_wall, hnl::spr_guy_wall_hev, 20, 6, 63},
        {"none", hnl::spr_guy_rollr, 1, 0, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, 90},
        {"none", hnl::spr_guy_rollr, 1, 0.25, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, 0},
        {"none", hnl::spr_guy_rollr, 1, 0.5, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, -90},
        {"none", hnl::spr_guy_rollr, -1, 0.25, hnl::sprite_roll, hnl::spr_guy_rollr, 24, 0, 180},
        {"armor_gold", hnl::spr_guy_die, 1, 0, hnl::sprite_die, hnl::spr_guy_die_gold, 30, 0, 90},
    };
    Begin();
    CObjectInstance* guy = Create(hnl::guy, 400, 600);
    // One frame each: a roll's quarter turn is a quarter of the frames.
    ASSERT_EQ(Get(guy, hnl::image_number).Real(), 1);
    for (const Case& c : cases) {
        Set(hud, hnl::armor, c.armor);
        Set(guy, hnl::sprite_index, c.shown);
        Set(guy, hnl::image_xscale, c.xs);
        Set(guy, hnl::image_index, c.frame);
        // The draw event leaves its choices in the player's variables, so they can be compared
        // without looking at pixels.
        hnl::hnl_Object_guy_Draw_0(guy, guy);
        std::string what = std::string(c.armor) + " " + c.shown.name + " " + std::to_string(c.xs);
        EXPECT_EQ(Real(guy, c.body), c.body_sprite.index) << what;
        EXPECT_DOUBLE_EQ(Real(guy, hnl::helmet_offset), c.offset) << what;
        EXPECT_DOUBLE_EQ(Real(guy, hnl::helmet_xoffset), c.xoffset) << what;
        EXPECT_NEAR(Real(guy, hnl::helmet_angle), c.angle, 1e-9) << what;
    }
    // A word outside the tables keeps what was shown last.
    Set(hud, hnl::armor, "armor_imaginary");
    Set(hud, hnl::helmet, "cowboy_helmet");
    hnl::hnl_Object_guy_Draw_0(guy, guy);
    // The gold sprite comes from the last row of the table; it is still there because the unknown
    // armour word matched nothing.
    EXPECT_EQ(Real(guy, hnl::sprite_die), hnl::spr_guy_die_gold.index);
    EXPECT_EQ(Real(guy, hnl::sprite_helmet), hnl::spr_cowboy_helm.index);
    // A number in place of a word is treated like an unknown word: the cowboy helmet's sprite
    // stays.
    Set(hud, hnl::helmet, 12);
    hnl::hnl_Object_guy_Draw_0(guy, guy);
    EXPECT_EQ(Real(guy, hnl::sprite_helmet), hnl::spr_cowboy_helm.index);
    Set(hud, hnl::helmet, "none");
    hnl::hnl_Object_guy_Draw_0(guy, guy);
    // "none" is a known word and differs from an unknown one: it sets -1, for no sprite.
    EXPECT_EQ(Real(guy, hnl::sprite_helmet), -1);
}

// ------------------------------------------------------ enemies and arms

TEST_F(PlayerTest, EnemiesHurtByTouchScaledByTheArmour) {
    using Event = void (*)(CObjectInstance*, CObjectInstance*);
    // The damage is the enemy's own figure times the armour's scaler: the bot's 0.5 at 0.04 gives
    // 0.02. Two kinds of hunchback share one event, and the third has its own with less damage.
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
        // Placed far from the player, so the direct call below is the one contact they have.
        CObjectInstance* enemy = Create(c.enemy, 2 * Real(guy, hnl::x), 0);
        Set(enemy, hnl::max_speed_original, 4);
        c.event(guy, enemy);
        EXPECT_NEAR(100 - Real(hud, hnl::hp), c.damage, 1e-9) << c.what;
        EXPECT_EQ(Real(guy, hnl::die_splosion), 0) << c.what;
        Clear(c.enemy);
    }
    // A fish bite that leaves less than 0.05 bursts the player.
    CObjectInstance* guy = FreshPlayer(400);
    // The bite takes 2 and leaves 0.01. Health does not have to reach 0 exactly: a remainder this
    // small already counts as death.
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
    // The strike depends on the frame reached and on the number of frames, so a sprite with a
    // known length stands in for the swing.
    Set(blade, hnl::sprite_index, hnl::spr_heart);  // a swing of 24 frames
    Set(blade, hnl::shooting, 1);
    ASSERT_EQ(Get(blade, hnl::image_number).Real(), 24);
    // Just before the first striking frame, 8, so nothing happens yet.
    Set(blade, hnl::image_index, 7.9);
    hnl::hnl_Object_guy_Collision_406(guy, blade);
    EXPECT_EQ(Real(hud, hnl::hp), 100);
    Set(blade, hnl::image_index, 8);
    hnl::hnl_Object_guy_Collision_406(guy, blade);
    EXPECT_EQ(Real(hud, hnl::hp), 40);
    // Protection lasts for the rest of the swing: 8 - 24 - 1 = -17, a value that is not positive
    // and so blocks the next strike.
    EXPECT_EQ(Real(guy, hnl::meleeable), 8 - 24 - 1);
    hnl::hnl_Object_guy_Collision_406(guy, blade);  // protected
    EXPECT_EQ(Real(hud, hnl::hp), 40);
    // Ends the protection by hand, since no steps run here to do it.
    Set(guy, hnl::meleeable, 1);
    // The blow takes 60 and leaves 0.005, which is treated as dead. The head appears at once, from
    // the event itself, with no step needed.
    Set(hud, hnl::hp, 60.005);
    hnl::hnl_Object_guy_Collision_406(guy, blade);
    EXPECT_EQ(Real(guy, hnl::die_headless), 1);
    EXPECT_EQ(Count(hnl::guy_limb_head), 1u);
}

TEST_F(PlayerTest, ARollEndsAfterFifteenStepsStandingUp) {
    Begin();
    CObjectInstance* guy = FreshPlayer(400);
    Perform(guy, hnl::ev_keypress, 16);
    // The counter starts at 15 and loses one a step, so it stands at 1 here and the roll is in its
    // last step.
    Step(14);
    EXPECT_EQ(Real(guy, hnl::rolling), 1);
    EXPECT_EQ(Real(guy, hnl::redirect_counter), 1);
    Step(1);
    EXPECT_EQ(Real(guy, hnl::rolling), 0);
    EXPECT_EQ(Real(guy, hnl::crawling), 0);
    EXPECT_EQ(Real(guy, hnl::image_speed), 0);
    EXPECT_EQ(Real(guy, hnl::sprite_index), hnl::spr_guy_walkr.index);
}

TEST_F(PlayerTest, HoldingDeleteBurstsThePlayerEvenWhileHeld) {
    Begin(Keys(30, {{20, {46}}}));  // Delete
    CObjectInstance* guy = PlayerOnFloor(400);
    // Far longer than the test runs, so the input is still held when Delete comes.
    Set(guy, hnl::hold, 100);
    // With the 15 steps of PlayerOnFloor this reaches step 18, still before the key; the player
    // must be alive, which shows that the burst is caused by Delete.
    Step(3);
    EXPECT_EQ(Count(hnl::guy), 1u);
    Step(5);  // Delete is down in step 20; that step's end step bursts the player
    EXPECT_EQ(Count(hnl::guy), 0u);
    EXPECT_EQ(Count(hnl::guysplosion), 1u);
}

}  // namespace
