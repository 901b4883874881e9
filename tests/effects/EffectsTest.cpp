// The particle controller, the blood and rubble surfaces with their stamps
// and store, and the casings and thrown things, in the effects fixture.
#include <cmath>
#include <string>

#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "tests/effects/EffectsHarness.h"

namespace {

using hnl::Value;

// Runs the particle controller, the stain surfaces and the loose casings and tossables one event
// or script at a time and compares the values left on the instances. SetUp leaves a hud, a light
// map and a controller alive; RoomStart and RoomEnd then call the controller's events directly, so
// a test decides when systems and surfaces exist. Scripts go through On or Eval, which push a
// frame with the chosen instance as self, or the hud for null. Tests that need the room itself to
// change use GoTo, which also runs a step.
class EffectsTest : public EffectsHarness {
protected:
    void RoomStart() { hnl::hnl_Object_particle_controller_Other_4(controller_, controller_); }
    void RoomEnd() { hnl::hnl_Object_particle_controller_Other_5(controller_, controller_); }
    // Takes the controller's variable and not a system: the lambda reads it on self inside the
    // frame, so the count follows whatever number the controller holds at that moment.
    double Particles(const hnl::Var& system) {
        return Eval(controller_, [&] { return Value(hnl::part_particles_count(hnl::self[system])); }).Real();
    }
    CObjectInstance* Stains() { return Create(hnl::blood_and_rubble, 0, 0); }
    // The thirteen slots t0 to t12 are variables of the lighting instance, not of the stains, and
    // -1 marks an empty one. `n` must stay within 0 to 12.
    Value Slot(int n) {
        static const hnl::Var* const SLOTS[] = {&hnl::t0, &hnl::t1, &hnl::t2,  &hnl::t3,  &hnl::t4,
                                                &hnl::t5, &hnl::t6, &hnl::t7,  &hnl::t8,  &hnl::t9,
                                                &hnl::t10, &hnl::t11, &hnl::t12};
        return Get(lighting_, *SLOTS[n]);
    }
};

// ------------------------------------------------------ particle controller

TEST_F(EffectsTest, ControllerPaletteAndNothingMadeBeforeTheFirstRoomStart) {
    EXPECT_EQ(Global(hnl::c_blood_red).Real(), 286);
    EXPECT_EQ(Global(hnl::c_blood_green).Real(), 141841);
    EXPECT_EQ(Global(hnl::c_blood_black).Real(), 1247500);
    EXPECT_EQ(Global(hnl::c_mushroom_red).Real(), 723898);
    EXPECT_EQ(Global(hnl::c_mushroom_green).Real(), 768552);
    EXPECT_EQ(Global(hnl::c_glowstick_green).Real(), 768552);
    EXPECT_EQ(Global(hnl::c_glowstick_purple).Real(), 12192581);
    // SetUp creates the controller after the game has started and this test calls no RoomStart, so
    // both numbers still hold the -1 that stands for nothing made.
    EXPECT_EQ(Real(controller_, hnl::surf), -1);
    EXPECT_EQ(Real(controller_, hnl::sys_blood), -1) << "nothing names another owner's system before the room start";
}

// The room is 1000 pixels wide: k per 1024 pixels, truncated, and the
// lightest snow wins over heavier snow.
TEST_F(EffectsTest, SnowIsPrefilledByTheWinningMarker) {
    // Worked back through the formula, 468 flakes fit a rate of 480 (468.75 truncated), 234 a rate
    // of 240 (234.375) and 78 a rate of 80 (78.125). The mixed case would give 468 if the heavy
    // marker won, or 546 if the two added up.
    const struct {
        const char* name;
        std::vector<const hnl::Object*> markers;
        double flakes;
    } cases[] = {
        {"heavy alone", {&hnl::snow_heavy}, 468},
        {"light and heavy", {&hnl::snow_light, &hnl::snow_heavy}, 78},
        {"medium alone", {&hnl::snow_medium}, 234},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CObjectInstance*> placed;
        for (const hnl::Object* marker : c.markers) placed.push_back(Create(*marker, 0, 0));
        RoomStart();
        EXPECT_EQ(Particles(hnl::sys_snow), c.flakes);
        // Comparing two truths checks both directions: a case with flakes needs a type number
        // other than -1, and the case without markers needs -1.
        EXPECT_EQ(Real(controller_, hnl::snow_part1) == -1, c.flakes == 0);
        RoomEnd();
        // The markers go before the next case starts; a light one left from the second case would
        // win over the medium one of the third.
        for (CObjectInstance* marker : placed) On(marker, [] { hnl::instance_destroy(); });
        Step(1);
    }
}

TEST_F(EffectsTest, HazeMediumWithHeavyFillsAtTheMediumRate) {
    Create(hnl::haze_medium, 0, 0);
    Create(hnl::haze_heavy, 0, 0);
    RoomStart();
    // 19.53 is truncated to 19, so the heavy marker placed beside the medium one adds nothing.
    EXPECT_EQ(Particles(hnl::sys_haze), 19) << "1000 * 20 / 1024";
    EXPECT_EQ(Real(controller_, hnl::fog_part1), -1);
    EXPECT_EQ(Real(controller_, hnl::hf_part1), -1);
    EXPECT_EQ(Real(controller_, hnl::sys_boss_part1), -1);
}

// The light map draws the blood system among stages that add light and
// folds its ambient fill into its clear on that: every type the system's
// particles come in adds.
TEST_F(EffectsTest, TheBloodSystemsTypesAllAdd) {
    RoomStart();
    for (const hnl::Var* type : {&hnl::blood_red, &hnl::blood_green, &hnl::blood_black, &hnl::bubble, &hnl::bubble2,
                                 &hnl::bubble3, &hnl::bubble4, &hnl::bubble5, &hnl::bubble6}) {
        // The number is read from the controller and then looked up in the engine's own type
        // table, so its existence is asserted before the record is touched.
        int32_t index = static_cast<int32_t>(Real(controller_, *type));
        ASSERT_TRUE(Particle_TypeExists(index)) << type->name;
        EXPECT_TRUE(Particle_TypeRecord(index).additive) << type->name;
    }
}

// The teardown frees what the controller made and forgets the numbers; a
// system someone else made afterwards (which may carry a freed number) and
// the first system of the game survive every later room end.
TEST_F(EffectsTest, TeardownFreesOnlyItsOwnAndForgetsTheNumbers) {
    // Created ahead of RoomStart, so it predates the controller's systems; both room ends and the
    // Other_3 event must leave it alive.
    Value first = Eval(nullptr, [] { return Value(hnl::part_system_create()); });
    RoomStart();
    Value blood = Get(controller_, hnl::sys_blood);
    Value surface = Get(controller_, hnl::surf);
    EXPECT_TRUE(SurfaceExists(surface));
    RoomEnd();
    const hnl::Var* vars[] = {&hnl::sys_blood, &hnl::sys_gas, &hnl::sys_snow, &hnl::surf, &hnl::blood_red,
                              &hnl::bubble6, &hnl::sys_boss, &hnl::hf};
    for (const hnl::Var* var : vars) EXPECT_EQ(Real(controller_, *var), -1) << var->name;
    EXPECT_FALSE(SurfaceExists(surface));
    // Made once the controller's numbers are freed and may be handed out again. The second RoomEnd
    // and Other_3 run with the variables at -1, so nothing may lead them to this system.
    Value later = Eval(nullptr, [] { return Value(hnl::part_system_create()); });
    RoomEnd();
    hnl::hnl_Object_particle_controller_Other_3(controller_, controller_);
    EXPECT_TRUE(static_cast<bool>(Eval(nullptr, [&] { return Value(hnl::part_system_exists(later)); })));
    EXPECT_TRUE(static_cast<bool>(Eval(nullptr, [&] { return Value(hnl::part_system_exists(first)); })));
    (void)blood;
}

TEST_F(EffectsTest, RocketAndLaserTrailsCountTwoPixelPoints) {
    RoomStart();
    CObjectInstance* rocket = Create(hnl::missile, 100, 100);
    Set(rocket, hnl::speed, 7);
    CObjectInstance* laser = Create(hnl::bullet_laser, 300, 100);
    Set(laser, hnl::speed, 5);
    // The event is called directly instead of through Step, so neither projectile moves and just
    // one round of points is counted. At speed 7 the rocket's points lie at 0, 2, 4 and 6, since 8
    // would overshoot; at speed 5 the laser's lie at 5, 3 and 1.
    hnl::hnl_Object_particle_controller_Step_2(controller_, controller_);
    EXPECT_EQ(Particles(hnl::sys_missile), 4) << "0, 2, 4 and 6 pixels ahead";
    EXPECT_EQ(Particles(hnl::sys_gas), 3) << "the laser's own trail only, 5, 3 and 1 behind";
}

// ----------------------------------------------------------- stains

TEST_F(EffectsTest, SlidingDropShrinksOnEveryStamp) {
    Stains();
    // The share lost depends on the size: 0.5 is multiplied by 0.992, while 0.4 and 0.3 are
    // multiplied by 0.998. The change of factor therefore lies above 0.4 and no higher than 0.5.
    const struct {
        double scale, after;
    } cases[] = {{0.5, 0.496}, {0.4, 0.3992}, {0.3, 0.2994}};
    for (const auto& c : cases) {
        CObjectInstance* drop = Create(hnl::blood_particle, 200, 200);
        Set(drop, hnl::trailing, 1);
        Set(drop, hnl::image_xscale, c.scale);
        On(drop, [] { hnl::scr_add_blood(); });
        EXPECT_NEAR(Real(drop, hnl::image_xscale), c.after, 1e-6) << c.scale;
        // Only the x scale was set, so an equal y scale shows that the stamp derives both from it.
        EXPECT_NEAR(Real(drop, hnl::image_yscale), c.after, 1e-6);
    }
}

TEST_F(EffectsTest, DropWithoutStainStoreIsLeftAlone) {
    CObjectInstance* drop = Create(hnl::blood_particle, 200, 200);
    Set(drop, hnl::trailing, 1);
    Set(drop, hnl::image_xscale, 0.5);
    // With a store present the first call alone would leave 0.496; without one the script has to
    // return before it touches the drop.
    for (int n = 0; n < 200; n++) On(drop, [] { hnl::scr_add_blood(); });
    EXPECT_EQ(Real(drop, hnl::image_xscale), 0.5);
    EXPECT_TRUE(Exists(IdOf(drop)));
}

// Every kept stain surface is recorded; a full store gives up its oldest
// surface (freed) for the new one.
TEST_F(EffectsTest, FullStoreFreesItsOldestForTheNewSurface) {
    CObjectInstance* stains = Stains();
    std::vector<Value> made;
    // Fourteen surfaces meet thirteen slots: the last store pushes made[0] out and moves the
    // others down by one, so slot 0 ends with made[1] and slot 12 with made[13]. The call that
    // evicts returns 1 like the others.
    for (int n = 0; n < 14; n++) {
        Value surface = Eval(nullptr, [] { return Value(hnl::surface_create(8, 8)); });
        made.push_back(surface);
        EXPECT_EQ(Eval(stains, [&] { return hnl::scr_surface_store(surface); }).Real(), 1);
    }
    EXPECT_FALSE(SurfaceExists(made[0])) << "the oldest is freed, not left alive unrecorded";
    for (int n = 0; n < 13; n++) EXPECT_EQ(Slot(n).Real(), made[n + 1].Real()) << n;
    EXPECT_EQ(Eval(stains, [&] { return hnl::scr_surface_held(made[13]); }).Real(), 1);
    EXPECT_EQ(Eval(stains, [&] { return hnl::scr_surface_held(made[0]); }).Real(), 0);
}

// Leaving a kept room records its stains once; a lost stain surface is
// rebuilt at the next end step and its slot freed.
TEST_F(EffectsTest, KeptRoomRecordsStainsAndLostSurfaceFreesItsSlot) {
    CObjectInstance* stains = Stains();
    Value kept = Get(stains, hnl::surf_blood);
    ASSERT_TRUE(SurfaceExists(kept));
    // Leaving puts the stain surface into slot 0 under its unchanged number; slot 1 at -1 shows
    // that nothing else was stored with it.
    GoTo("rm_kept");
    EXPECT_EQ(Slot(0).Real(), kept.Real());
    EXPECT_EQ(Slot(1).Real(), -1);
    GoTo("rm_effects");
    // The instance is looked up again after each return to the room instead of trusting the
    // pointer from before the change.
    stains = First(hnl::blood_and_rubble);
    ASSERT_NE(stains, nullptr);
    EXPECT_EQ(Get(stains, hnl::surf_blood).Real(), kept.Real()) << "the stains wait in the kept room";
    EXPECT_TRUE(SurfaceExists(Get(stains, hnl::surf_blocks)));
    GoTo("rm_kept");
    EXPECT_EQ(Slot(1).Real(), -1) << "an id already held is not stored twice";
    GoTo("rm_effects");
    stains = First(hnl::blood_and_rubble);
    // The surface is freed behind the stains' back; the step that follows lets them notice, clear
    // slot 0 and make a new one.
    On(nullptr, [&] { hnl::surface_free(kept); });  // as a save does
    Step(1);
    EXPECT_EQ(Slot(0).Real(), -1);
    // Only existence is checked, since the rebuilt surface may carry any number, the freed one
    // included.
    EXPECT_TRUE(SurfaceExists(Get(stains, hnl::surf_blood)));
}

TEST_F(EffectsTest, RoomNotKeptFreesItsStainsAtRoomEnd) {
    GoTo("rm_wide");
    CObjectInstance* stains = Stains();
    Value surface = Get(stains, hnl::surf_blood);
    ASSERT_TRUE(SurfaceExists(surface));
    GoTo("rm_kept");
    // Here the surface is freed rather than stored. All the slots are read afterwards, because a
    // freed number left in one would pass for a held surface.
    EXPECT_FALSE(SurfaceExists(surface));
    for (int n = 0; n < 13; n++) EXPECT_EQ(Slot(n).Real(), -1);
}

// ----------------------------------------------------- casings, tossables

TEST_F(EffectsTest, CasingStopsAtThreeWhereTossableBounces) {
    Row(400, 0, 1000);
    CObjectInstance* casing = Create(hnl::pistol_casing, 200, 390);
    CObjectInstance* thrown = Create(hnl::nade, 600, 390);
    // Both get the same speed of 3 straight down, so the results differ only through the event
    // that is run.
    for (CObjectInstance* loose : {casing, thrown}) {
        Set(loose, hnl::direction, 270);
        Set(loose, hnl::speed, 3);
    }
    CObjectInstance* floor = First(hnl::block);
    // No step runs before the two events, so nothing can change the speed of 3 before it is
    // compared with the limit.
    hnl::hnl_Object_casing_generic_Collision_153(casing, floor);
    hnl::hnl_Object_tossable_generic_Collision_153(thrown, floor);
    EXPECT_EQ(Real(casing, hnl::speed), 0);
    EXPECT_EQ(Real(casing, hnl::fade), 1);
    EXPECT_EQ(Real(thrown, hnl::bounce_counter), 1) << "a tossable at 3 bounces";
    EXPECT_EQ(Count(hnl::nade_bounce_flash), 1u);
    EXPECT_EQ(Real(thrown, hnl::standing_2way), 0);
}

// Built-in speeds and scales are single floats, hence the tolerance.
// Kept as designed: a leftward or still object enters the water at +1.
TEST_F(EffectsTest, WaterEntryBrakesAndTurnsSidewaysSpeedRight) {
    Create(hnl::water, 0, 300);
    // 4 becomes 1.6, a division by 2.5, and results under 1 are raised to 1, which gives 0.5 and
    // -3 alike a speed of +1. A fall of 9 ends at 2.4 and not 3.6, as a fall of 6 would, so high
    // speeds are limited too.
    const struct {
        double hspeed, vspeed, after_h, after_v;
    } cases[] = {{-3, 9, 1, 2.4}, {0, 0.5, 1, 1}, {4, 4, 1.6, 1.6}};
    for (const auto& c : cases) {
        CObjectInstance* thrown = Create(hnl::nade, 500, 200);
        Set(thrown, hnl::hspeed, c.hspeed);
        Set(thrown, hnl::vspeed, c.vspeed);
        // Created above the water line at 300 and moved below it only now, so the first step event
        // sees an entry.
        Set(thrown, hnl::y, 350);
        hnl::hnl_Object_tossable_generic_Step_0(thrown, thrown);
        EXPECT_NEAR(Real(thrown, hnl::hspeed), c.after_h, 1e-6);
        EXPECT_NEAR(Real(thrown, hnl::vspeed), c.after_v, 1e-6);
        EXPECT_EQ(Real(thrown, hnl::lit), 0);
        // The object is already under water here; braking again would bring 1.6 down to 1.
        hnl::hnl_Object_tossable_generic_Step_0(thrown, thrown);
        EXPECT_NEAR(Real(thrown, hnl::hspeed), c.after_h, 1e-6) << "no second plunge";
    }
}

// Kept as designed: every running casing walks the whole family.
TEST_F(EffectsTest, CasingFamilyBlockRunsOncePerRunningCasing) {
    std::vector<CObjectInstance*> casings;
    for (int n = 0; n < 3; n++) casings.push_back(Create(hnl::pistol_casing, 100 + 50 * n, 100));
    // Each of the three calls walks all three casings and adds one to their counters, so each ends
    // at 3 rather than 1.
    for (CObjectInstance* casing : casings) hnl::hnl_Object_casing_generic_Step_0(casing, casing);
    for (CObjectInstance* casing : casings) EXPECT_EQ(Real(casing, hnl::sound_counter), 3);
    for (int n = 0; n < 18; n++) Create(hnl::pistol_casing, 100, 100 + n);
    hnl::hnl_Object_casing_generic_Step_0(casings[0], casings[0]);
    EXPECT_EQ(Real(casings[0], hnl::fade), 1) << "21 members make it fade";
}

}  // namespace

namespace {

// A room no surface can cover: one report, nothing drawn, a new try each
// second rather than each step.
TEST_F(EffectsTest, UnmakeableSurfacesAreReportedOnceAndRetriedEachSecond) {
    GoTo("rm_huge");
    CObjectInstance* stains = Create(hnl::blood_and_rubble, 0, 0);
    EXPECT_EQ(Real(stains, hnl::surf_blood), -1);
    EXPECT_EQ(Real(stains, hnl::surf_blocks), -1);
    hnl::hnl_Object_particle_controller_Other_4(controller_, controller_);
    EXPECT_EQ(Real(controller_, hnl::surf), -1);
    CObjectInstance* drop = Create(hnl::blood_particle, 100, 100);
    On(drop, [] { hnl::scr_add_blood(); });
    // Long enough for later tries to fail as well, yet each report must still be found once in the
    // output.
    Step(95);
    auto times = [&](const std::string& text) {
        size_t count = 0;
        // The search restarts one character past each hit and ends when nothing more is found.
        for (size_t at = Output().find(text); at != std::string::npos; at = Output().find(text, at + 1)) count++;
        return count;
    };
    EXPECT_EQ(times("blood_and_rubble: no surface"), 1u) << Output();
    EXPECT_EQ(times("particle_controller: no blood surface"), 1u);
    EXPECT_GT(Real(stains, hnl::surf_retry), 0) << "waiting for the next try";
}

}  // namespace
