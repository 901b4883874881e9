// Death, sprays, corpses, pieces, blood particles and brain matter, in the
// effects fixture.
#include <cmath>

#include "Game/enemy/Enemy_Planning.h"
#include "tests/effects/EffectsHarness.h"

namespace {

using hnl::Value;

// Puts deaths, sprays, corpses, pieces, blood drops and brain matter through their scripts and
// events and checks how many instances appear and which values remain. Most tests build an
// instance with Shot, Enemy or Create, set the variables the script reads, run it inside On and
// compare. Counts are often taken before and after, because what one case throws is still in the
// room for the next. Enemy makes a grid and a path by hand, which the death scripts have to give
// back as the instance turns into a placeholder.
class GoreTest : public EffectsHarness {
protected:
    size_t Blood() const {
        return Count(hnl::blood_particle);  // every colour: the children count too
    }
    // A projectile-like instance heading along `heading`.
    CObjectInstance* Shot(double px, double py, double heading) {
        CObjectInstance* shot = Create(hnl::bullet, px, py);
        Set(shot, hnl::direction, heading);
        return shot;
    }
    // Gives the instance by hand what the death scripts work with: loot, the backstab flag,
    // species and blood colour. The small grid and the path exist only to be freed; no test here
    // plans a way on them.
    CObjectInstance* Enemy(double loot, double backstab, const hnl::Object& kind = hnl::roach) {
        CObjectInstance* enemy = Create(kind, 500, 300);
        On(enemy, [&] {
            using namespace hnl;
            self[species] = "roach";
            self[myLoot] = loot;
            self[backstabbed] = backstab;
            self[blood_color] = "red";
            self[inspect_distance] = 600;
            self[hover_counter] = 0;
            self[hp_max] = 10;
            Enemy_MakeGrid(0, 0, 4, 4, 32, 32);
            Enemy_MakePath();
        });
        return enemy;
    }
};

// ------------------------------------------------------------- sprays

TEST_F(GoreTest, SpraysThrowTheirFanAtTheirOwnTime) {
    CObjectInstance* red = Shot(300, 300, 0);
    // The second argument makes instance_change run the events of the change, so the spray's own
    // Create starts on the shot and finds its heading. The red spray throws nothing at that point.
    On(red, [] { hnl::instance_change(hnl::bloodshot, true); });
    EXPECT_EQ(Blood(), 0u) << "the red spray waits for its alarm";
    Step(1);
    // Only the sum is fixed, 21 in all; how it splits into drops and brain matter is left open.
    EXPECT_EQ(Blood() + Count(hnl::brain_matter), 21u);
    EXPECT_EQ(Count(hnl::bloodshot), 0u);
    On(nullptr, [] { with(hnl::blood_particle) hnl::instance_destroy(); with(hnl::brain_matter) hnl::instance_destroy(); });
    Step(1);
    for (const hnl::Object* spray : {&hnl::bloodshot_green, &hnl::bloodshot_black}) {
        // Read anew for each colour, since no step or clearing separates the two: the green fan's
        // 17 are still there when the black one is thrown.
        const size_t before = Blood() + Count(hnl::brain_matter);
        CObjectInstance* shot = Shot(300, 300, 90);
        On(shot, [&] { hnl::instance_change(*spray, true); });
        EXPECT_EQ(Blood() + Count(hnl::brain_matter) - before, 17u) << spray->name;
    }
}

TEST_F(GoreTest, BlackSprayBurstsNearABleeder) {
    Create(hnl::bleeder, 450, 300);
    CObjectInstance* shot = Shot(300, 300, 0);
    On(shot, [] { hnl::instance_change(hnl::bloodshot_black, true); });
    // Near the bleeder, here 150 pixels ahead, the black spray gives a burst of 20 to 29 drops in
    // place of its fan of 17.
    EXPECT_GE(Blood(), 20u);
    EXPECT_LE(Blood(), 29u);
    EXPECT_EQ(Count(hnl::brain_matter), 0u);
    // The flag is global, so a script that raises it for its own calls has to leave it at 0 for
    // whatever runs next.
    EXPECT_EQ(Eval(nullptr, [] { return Value(hnl::global[hnl::argument_relative]); }).Real(), 0);
}

TEST_F(GoreTest, SprayPointIsKeptInsideTheVictimsBox) {
    CObjectInstance* victim = Create(hnl::roach, 500, 300);  // box 484..516 x 268..332
    // Each axis is limited by itself: 100, 100 lies left of and above the box and becomes its
    // corner 484, 268, while a point inside is kept. The tolerance of 1.01 accepts either reading
    // of the box's last pixel, 515 or 516.
    const struct {
        double hx, hy, ex, ey;
    } cases[] = {{100, 100, 484, 268}, {900, 900, 516, 332}, {500, 300, 500, 300}};
    for (const auto& c : cases) {
        CObjectInstance* shot = Shot(c.hx, c.hy, 0);
        const double shot_id = IdOf(shot);
        On(victim, [&] { hnl::scr_bloodshot_green(c.hx, c.hy, shot_id); });
        EXPECT_NEAR(Real(victim, hnl::xspawn), c.ex, 1.01);
        EXPECT_NEAR(Real(victim, hnl::yspawn), c.ey, 1.01);
    }
}

TEST_F(GoreTest, BurstMakesWholeCountsAndNoBloodForOtherWords) {
    CObjectInstance* caller = Create(hnl::roach, 500, 300);
    // 2.9 makes two drops, so the quantity is cut and not rounded. Zero and negative quantities
    // make none, and neither does an unknown colour word, whatever the quantity.
    const struct {
        double quantity;
        const char* colour;
        size_t made;
    } cases[] = {{2.9, "red", 2}, {0, "red", 0}, {-3, "green", 0}, {5, "straw", 0}, {3, "black", 3}};
    for (const auto& c : cases) {
        const size_t before = Blood();
        On(caller, [&] { hnl::scr_burst_blood_particles(c.quantity, c.colour, 400, 200, 33, 5); });
        EXPECT_EQ(Blood() - before, c.made) << c.colour << " " << c.quantity;
        // The direction passed in is left on the caller even by the calls that make no drop.
        EXPECT_EQ(Real(caller, hnl::fakedirection), 33);
    }
}

// --------------------------------------------------------------- deaths

// The loot paid follows the multipliers in place: what is left in myLoot is
// the last amount handed to the loot burst.
TEST_F(GoreTest, DeathsPayTheirLootAndLeaveAnInertPlaceholder) {
    // From a loot of 10, a backstab multiplies by 6, a head shot by 2 and an explosion by 1.5.
    // Explosion and backstab combine to 10 * 1.5 * 6 = 90, but a headless backstab gives 60 and
    // not 120, so those two do not stack.
    const struct {
        const char* name;
        int death;  // 0 normal, 1 headless, 2 explosion
        double backstab, loot_left;
    } cases[] = {
        {"normal", 0, 0, 10},       {"normal backstab", 0, 1, 60}, {"head shot", 1, 0, 20},
        {"headless backstab", 1, 1, 60}, {"explosion", 2, 0, 15},     {"explosion backstab", 2, 1, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CObjectInstance* enemy = Enemy(10, c.backstab);
        const Value grid = Get(enemy, hnl::mygrid);
        // Copied beforehand, so that the path itself can be looked up after the death whatever the
        // enemy's variable then holds.
        const Value path = Get(enemy, hnl::mypath);
        const double before = Count(hnl::die_generic);
        On(enemy, [&] {
            using namespace hnl;
            if (c.death == 0) scr_die_normal(asset_get_index("spr_body"), 25, 0, 0, roach_pieces);
            if (c.death == 1) scr_die_headless(asset_get_index("spr_body"), 25, 0, 0, roach_pieces);
            if (c.death == 2) scr_die_splosion(roach_pieces);
        });
        EXPECT_EQ(Real(enemy, hnl::myLoot), c.loot_left);
        // The instance lives on under another object, which is why its variables can still be read
        // through the same pointer.
        EXPECT_EQ(Real(enemy, hnl::object_index), hnl::useless_placeholder.index);
        EXPECT_EQ(Real(enemy, hnl::mygrid), -1) << "the motion grid goes with the enemy";
        EXPECT_FALSE(static_cast<bool>(Eval(nullptr, [&] { return Value(hnl::path_exists(path)); })));
        // A normal or headless death leaves one corpse; an explosion leaves none and flings pieces
        // instead.
        EXPECT_EQ(Count(hnl::die_generic) - before, c.death == 2 ? 0u : 1u);
        (void)grid;
    }
}

TEST_F(GoreTest, CorpseTakesFacingAndKind) {
    // A normal corpse takes 0 or 180 from the side the enemy faced, a headless one 90 whichever
    // side that was; the scale itself is handed on in all four cases.
    const struct {
        double scale;
        bool headless;
        double direction;
    } cases[] = {{1, false, 0}, {-1, false, 180}, {1, true, 90}, {-1, true, 90}};
    for (const auto& c : cases) {
        CObjectInstance* enemy = Enemy(0, 0);
        Set(enemy, hnl::image_xscale, c.scale);
        On(enemy, [&] {
            using namespace hnl;
            if (c.headless)
                scr_die_headless(asset_get_index("spr_body"), 25, 0, 0, roach_pieces);
            else
                scr_die_normal(asset_get_index("spr_body"), 25, 0, 0, roach_pieces);
        });
        CObjectInstance* corpse = nullptr;
        // Corpses of earlier cases stay in the room, so the loop runs on to the last one; the test
        // relies on the newest being listed last.
        for (CObjectInstance* each : Instances(hnl::die_generic)) corpse = each;
        ASSERT_NE(corpse, nullptr);
        EXPECT_EQ(Real(corpse, hnl::fakedirection), c.direction);
        EXPECT_EQ(Get(corpse, hnl::kind).ToText(), c.headless ? "headshot" : "normal");
        EXPECT_EQ(Real(corpse, hnl::image_xscale), c.scale);
    }
}

TEST_F(GoreTest, ExplosionFlingsAsManyPiecesAsTheSpriteHasFrames) {
    // The enemy is a roach in both cases, so the difference between 6 and 2 comes from the pieces
    // handed in.
    const struct {
        const hnl::Object* pieces;
        size_t left;
    } cases[] = {{&hnl::roach_pieces, 6}, {&hnl::gol_pieces, 2}};
    for (const auto& c : cases) {
        CObjectInstance* enemy = Enemy(0, 0);
        const size_t before = Count(*c.pieces);
        On(enemy, [&] { hnl::scr_die_splosion(*c.pieces); });
        EXPECT_EQ(Count(*c.pieces) - before, c.left) << c.pieces->name;
    }
}

TEST_F(GoreTest, CorpseIsBlownApartOnlyWithinReachAndSight) {
    // The reach is exclusive: 174.9 pixels tears the corpse and 175 does not. At distance 0 there
    // is no direction between the two, and the corpse must still be torn.
    const struct {
        double distance;
        bool wall;
        bool torn;
    } cases[] = {{174.9, false, true}, {175, false, false}, {0, false, true}};
    for (const auto& c : cases) {
        CObjectInstance* corpse = Create(hnl::die_generic, 500, 300);
        // The variable takes the index of the object to fling, not of a sprite.
        Set(corpse, hnl::sprite_pieces, hnl::gol_pieces.index);
        CObjectInstance* blast = Create(hnl::nadesplosion, 500 + c.distance, 300);
        hnl::hnl_Object_die_generic_Collision_339(corpse, blast);
        EXPECT_EQ(Real(corpse, hnl::object_index) == hnl::useless_placeholder.index, c.torn) << c.distance;
        On(blast, [] { hnl::instance_destroy(); });
    }
}

// ------------------------------------------------------- pieces, particles

TEST_F(GoreTest, RegenerablePieceAtTheGatheringPointStays) {
    CObjectInstance* generator = Create(hnl::boss_gen, 400, 100);
    Set(generator, hnl::state, "generate");
    CObjectInstance* piece = Create(hnl::gol_pieces, 400, 420);
    Set(piece, hnl::regenable, 1);
    Set(piece, hnl::x, 400);
    Set(piece, hnl::y, 420);
    // The piece lies exactly on the gathering point, 320 pixels below the generator, where a pull
    // divided by the distance has no finite value; it must end at speed 0 instead.
    hnl::hnl_Object_limb_generic_Step_0(piece, piece);
    EXPECT_TRUE(std::isfinite(Real(piece, hnl::speed)));
    EXPECT_EQ(Real(piece, hnl::speed), 0);
    Set(piece, hnl::y, 520);
    hnl::hnl_Object_limb_generic_Step_0(piece, piece);
    // Now 100 pixels away, it gets 3200 / 100 + 14 = 46; at 200 pixels the same formula would give
    // only 30.
    EXPECT_NEAR(Real(piece, hnl::speed), 3200.0 / 100 + 14, 1e-3) << "pulled harder the closer it is";
    EXPECT_EQ(Eval(nullptr, [] { return Value(hnl::global[hnl::argument_relative]); }).Real(), 0);
}

// A hard hit (above 3, compared exactly) bounces with a thud and five drops
// of the piece's colour; a soft one stops the piece against the block.
TEST_F(GoreTest, PieceHittingABlockBouncesOnlyAboveThree) {
    CObjectInstance* floor = Create(hnl::block, 300, 400);
    // A speed of 3 still stops, while 3.01 bounces off at 3.01 / 2.5 = 1.204. The unknown colour
    // word bounces as well, from 5 to 2, but throws no drops.
    const struct {
        double pace;
        const char* colour;
        // The green piece is counted by its own child object, which shows that its drops took its
        // colour; the parent object counts every colour, so 0 there means none at all.
        const hnl::Object* blood;
        size_t drops;
        double after;
    } cases[] = {{3, "red", &hnl::blood_particle, 0, 0},
                 {3.01, "green", &hnl::blood_particle_green, 5, 3.01 / 2.5},
                 {5, "straw", &hnl::blood_particle, 0, 2}};
    for (const auto& c : cases) {
        CObjectInstance* piece = Create(hnl::gol_pieces, 320, 390);
        Set(piece, hnl::color, c.colour);
        Set(piece, hnl::direction, 270);
        Set(piece, hnl::speed, c.pace);
        const size_t before = Count(*c.blood);
        const int thuds = PlaysOf(hnl::snd_land_nade);
        hnl::hnl_Object_limb_generic_Collision_153(piece, floor);
        EXPECT_EQ(Count(*c.blood) - before, c.drops) << c.pace;
        EXPECT_NEAR(Real(piece, hnl::speed), c.after, 1e-5) << c.pace;
        EXPECT_EQ(PlaysOf(hnl::snd_land_nade) - thuds, c.pace > 3 ? 1 : 0);
        EXPECT_EQ(Real(piece, hnl::standing_2way), c.pace > 3 ? 0 : 1);
        On(piece, [] { hnl::instance_destroy(); });
    }
    EXPECT_EQ(Eval(nullptr, [] { return Value(hnl::global[hnl::argument_relative]); }).Real(), 0);
}

TEST_F(GoreTest, BloodEntersWaterBrakedAndTintsIt) {
    CObjectInstance* pool = Create(hnl::water, 0, 300);
    // The fall of 4 is divided by 1.2 and leaves 3.33. What comes out below 1 is raised to 1, so
    // the leftward -2, the slow 0.5 and the rising -1 all end at +1.
    const struct {
        double hspeed, vspeed, after_h, after_v;
    } cases[] = {{-2, 4, 1, 4 / (0.6 * 2)}, {0.5, -1, 1, 1}};
    int n = 0;
    for (const auto& c : cases) {
        CObjectInstance* drop = Create(hnl::blood_particle, 500, 400);
        Set(drop, hnl::hspeed, c.hspeed);
        Set(drop, hnl::vspeed, c.vspeed);
        hnl::hnl_Object_blood_particle_Step_0(drop, drop);
        EXPECT_NEAR(Real(drop, hnl::hspeed), c.after_h, 1e-5);
        EXPECT_NEAR(Real(drop, hnl::vspeed), c.after_v, 1e-5);
        // Both drops tint the same pool by 0.01 each, so the second expects 0.02; `n` counts
        // across the cases.
        EXPECT_NEAR(Real(pool, hnl::red_alpha), 0.01 * ++n, 1e-9);
    }
}

TEST_F(GoreTest, BrainMatterRestsInABlockAndFadesLate) {
    Create(hnl::block, 300, 300);
    CObjectInstance* chunk = Create(hnl::brain_matter, 320, 320);
    Set(chunk, hnl::speed, 5);
    const double scale = Real(chunk, hnl::image_xscale);
    hnl::hnl_Object_brain_matter_Step_0(chunk, chunk);
    // The second call meets a chunk already at rest; if it widened again, the scale would be up by
    // 0.02.
    hnl::hnl_Object_brain_matter_Step_0(chunk, chunk);
    EXPECT_EQ(Real(chunk, hnl::speed), 0);
    EXPECT_NEAR(Real(chunk, hnl::image_xscale), scale + 0.01, 1e-6) << "widened once";
    // The counter is set straight to a late value instead of running that many steps; one call
    // from there takes 0.05 off the opacity.
    Set(chunk, hnl::counter, 400);
    Set(chunk, hnl::image_alpha, 1);
    hnl::hnl_Object_brain_matter_Step_0(chunk, chunk);
    EXPECT_NEAR(Real(chunk, hnl::image_alpha), 0.95, 1e-6);
}

}  // namespace
