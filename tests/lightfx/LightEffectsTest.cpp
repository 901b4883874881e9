// The light sources that live as instances: the glow pulse, the flashes'
// and auras' lives, the sun rays' shimmer, the doorway lights' turn and the
// lamps' colours and breaking.
#include <cmath>
#include <string>
#include <vector>

#include "tests/lightfx/LightFxSupport.h"

namespace hnl {
// These handlers are called directly with a chosen self and other, so a collision runs exactly
// once and without the two masks having to overlap.
void hnl_Object_light_bulb_Collision_104(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_light_bulb2_Collision_339(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_light_bulb2_Collision_76(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_industrial_light_Collision_104(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_glow_particle_Step_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

class LightEffectsTest : public LightFxGame {
protected:
    // Steps until the instance is gone; how many steps it lived.
    int StepsLived(CObjectInstance* instance, int most = 100) {
        // The id is taken before the first step because the instance pointer must not be read once
        // the instance is gone; from here on the loop asks by id alone.
        double id = Get(instance, hnl::id).Real();
        // n counts from 1, so an instance that is gone after the first step has lived 1 step.
        for (int n = 1; n <= most; n++) {
            Step(1);
            bool alive = false;
            On(hud, [&] { alive = static_cast<bool>(hnl::instance_exists(id)); });
            if (!alive) return n;
        }
        // Still alive after `most` steps. No expected life is negative, so -1 fails the comparison
        // at the caller.
        return -1;
    }
};

// The span from 0.5 to 1 over a transition time of 2.5 gives 0.2 a call: 0.7, 0.9, then 1.1 cut to
// 1. The pause of 1.5 holds that value for two more calls before the way down, where 0.4 is cut to
// 0.5 and held in the same manner.
TEST_F(LightEffectsTest, GlowPulseRampsHoldsAndTurnsAtItsBounds) {
    CObjectInstance* glow = Create(hnl::background_lighting, 0, 0);
    Set(glow, hnl::intensity, 0.5);
    Set(glow, hnl::intensity_min, 0.5);
    Set(glow, hnl::intensity_direction, 1);
    Set(glow, hnl::transition_time, 2.5);
    Set(glow, hnl::pause_time, 1.5);
    const double expected[] = {0.7, 0.9, 1, 1, 1, 0.8, 0.6, 0.5, 0.5, 0.5, 0.7};
    for (double want : expected) {
        // The script works on self's variables, hence the frame on the glow. No Step runs between
        // calls, so each expected value is the result of one call.
        On(glow, [] { hnl::scr_fade_mushroom(); });
        EXPECT_NEAR(Get(glow, hnl::intensity).Real(), want, 1e-9);
    }
}

TEST_F(LightEffectsTest, FlashesAndAurasFadeOutInTheirSteps) {
    struct Case {
        const hnl::Object* object;
        int lived;
    } cases[] = {{&hnl::muzzle_flash, 6},      {&hnl::nade_flash, 20},     {&hnl::health_flash, 16},
                 {&hnl::nade_bounce_flash, 6}, {&hnl::shotgun_flash, 13},  {&hnl::nade_flash_small, 10},
                 {&hnl::shawroach_buff, 3},    {&hnl::being_buffed, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->name);
        EXPECT_EQ(StepsLived(Create(*c.object, 100, 100)), c.lived);
    }
    // A grenade's flash keeps its own Create: size 1 and the orange palette.
    CObjectInstance* blast = Create(hnl::nade_flash, 0, 0);
    EXPECT_EQ(Get(blast, hnl::scale).Real(), 1);
    // Red sits in the lowest byte of a colour: 3770623 is 57 * 65536 + 136 * 256 + 255, that is
    // red 255, green 136, blue 57.
    EXPECT_EQ(Get(blast, hnl::flash_orange).Real(), 3770623);
    // Twenty steps of 0.05 add up to 1, which agrees with the 20 steps this flash lives in the
    // table above.
    EXPECT_EQ(Get(blast, hnl::alpha_decrement).Real(), 0.05);
}

TEST_F(LightEffectsTest, SunRaysShimmerBetweenTheirBoundsWithoutAlternating) {
    for (int seed : {1, 46}) {
        SCOPED_TRACE(seed);
        // The seed is set before the ray is made, so the values drawn at its creation are the same
        // on each run of the test.
        On(hud, [&] { hnl::random_set_seed(seed); });
        CObjectInstance* ray = Create(hnl::obj_sun_ray, 500, 0);
        // Read once and used for all 300 steps: the ray must keep one speed for life and change
        // only its sign.
        double rate = Get(ray, hnl::alpha_speed).Real();
        double last = Get(ray, hnl::image_alpha).Real(), lastStep = 0;
        int turns = 0, shortRuns = 0, run = 0;
        for (int n = 0; n < 300; n++) {
            Step(1);
            double now = Get(ray, hnl::image_alpha).Real(), step = now - last;
            EXPECT_NEAR(std::fabs(step), rate, 1e-6);  // the alpha is kept in single precision
            // The strength may pass a bound by up to one step before it turns, so both limits are
            // widened by the rate.
            EXPECT_GE(now, 0.1 - rate - 1e-6);
            EXPECT_LE(now, 0.6 + rate + 1e-6);
            // lastStep is 0 only before the first step has been measured, when there is no
            // direction to compare with.
            if (lastStep != 0 && (step > 0) != (lastStep > 0)) {
                turns++;
                // The step that turns counts as the first of its run, so a run of 1 here means two
                // turns on consecutive steps. turns is already raised, so the check for more than
                // 1 exempts the first turn.
                if (run < 2 && turns > 1) shortRuns++;  // the first run may start near a bound
                run = 0;
            }
            run++;
            last = now;
            lastStep = step;
        }
        EXPECT_EQ(shortRuns, 0) << "the strength turns only at its bounds";
        // One crossing of the 0.5 between the bounds takes 0.5 / rate steps. At a rate of 0.004,
        // 300 steps cover 1.2, or 2.4 crossings, which allows 2 turns, plus one for a start
        // partway between the bounds.
        EXPECT_LE(turns, int(300 * rate / 0.5) + 1);
        EXPECT_LT(std::fabs(Get(ray, hnl::x).Real() - 500), 16.2);
        On(ray, [] { hnl::instance_destroy(); });
    }
}

TEST_F(LightEffectsTest, DoorwayLightsTurnIntoTheRoomAndStayDark) {
    struct Case {
        // A light left of the room faces 0, right of it 180, above it 270 and below it 90. Outside
        // on both axes, as at (-50, -40), the vertical side decides; inside the room the angle
        // stays 0.
        double x, y, angle;
    } cases[] = {{-50, 300, 0}, {2100, 300, 180}, {500, -40, 270}, {500, 1600, 90}, {-50, -40, 270}, {500, 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        CObjectInstance* light = Create(hnl::obj_doorway_light, c.x, c.y);
        EXPECT_EQ(Get(light, hnl::image_angle).Real(), c.angle);
        EXPECT_EQ(Get(light, hnl::image_alpha).Real(), 0);
    }
    // The darkness pulse flares once where it stands, and leaves the
    // actions' relative switch as it found it.
    std::string before = Output();
    Create(hnl::obj_darkness_pulse, 300, 300);
    // The whole text is compared, so a single message added while the pulse is made fails the
    // test.
    EXPECT_EQ(Output(), before);
    EXPECT_EQ(Global(hnl::argument_relative).Real(), 0);
}

TEST_F(LightEffectsTest, BulbsBreakOnceAndTheIndustrialLightNever) {
    CObjectInstance* bullet = Create(hnl::bullet_generic, 0, 0);
    CObjectInstance* bulb = Create(hnl::light_bulb, 600, 600);
    EXPECT_EQ(Get(bulb, hnl::color).Real(), 6671341) << "no marker under it";
    // Counted before the hit, since the checks below look at the increase and not at the totals.
    size_t flashes = Instances(hnl::muzzle_flash).size(), sounds = Plays().size();
    hnl::hnl_Object_light_bulb_Collision_104(bulb, bullet);
    EXPECT_EQ(Get(bulb, hnl::bulb_broken).Real(), 1);
    EXPECT_EQ(Get(bulb, hnl::image_index).Real(), 1);
    EXPECT_EQ(Instances(hnl::muzzle_flash).size(), flashes + 1);
    EXPECT_EQ(Plays().size(), sounds + 1);
    // A second hit does nothing at all.
    hnl::hnl_Object_light_bulb_Collision_104(bulb, bullet);
    // Still measured against the counts from before the first hit, so one more means that the
    // second hit added none.
    EXPECT_EQ(Instances(hnl::muzzle_flash).size(), flashes + 1);
    EXPECT_EQ(Plays().size(), sounds + 1);

    // A blast breaks the second kind through its bullet handler, with no
    // flash; a struck bulb breaks only with a striking weapon in hand.
    CObjectInstance* blast = Create(hnl::nadesplosion, 0, 0);
    CObjectInstance* bulb2 = Create(hnl::light_bulb2, 700, 600);
    EXPECT_EQ(Get(bulb2, hnl::color).Real(), 16777215);
    // Counted afresh, as the first bulb has added a flash since the last count.
    flashes = Instances(hnl::muzzle_flash).size();
    hnl::hnl_Object_light_bulb2_Collision_339(bulb2, blast);
    EXPECT_EQ(Get(bulb2, hnl::bulb_broken).Real(), 1);
    EXPECT_EQ(Instances(hnl::muzzle_flash).size(), flashes);

    CObjectInstance* arm = Create(hnl::arm, 0, 0);
    struct Strike {
        const char* item;
        // With the knife, 0.6 is too little and 1 is enough. The pistol fails even at 1, so the
        // item and the stab must both fit.
        double stab;
        double broken;
    } strikes[] = {{"pistol", 1, 0}, {"knife", 0, 0}, {"knife", 0.6, 0}, {"knife", 1, 1}, {"katana", 2, 1}};
    for (const Strike& s : strikes) {
        SCOPED_TRACE(std::string(s.item) + " " + std::to_string(s.stab));
        // A new bulb for each strike, because one already broken would hide the result of the
        // next.
        CObjectInstance* target = Create(hnl::light_bulb2, 800, 600);
        Set(hud, hnl::current_item, s.item);
        Set(arm, hnl::stab, s.stab);
        // With no slash under way, the outcome rests on the item and the stab value alone.
        Set(arm, hnl::slash, 0);
        hnl::hnl_Object_light_bulb2_Collision_76(target, arm);
        EXPECT_EQ(Get(target, hnl::bulb_broken).Real(), s.broken);
    }

    CObjectInstance* industrial = Create(hnl::industrial_light, 900, 600);
    hnl::hnl_Object_industrial_light_Collision_104(industrial, bullet);
    EXPECT_EQ(Get(industrial, hnl::bulb_broken).Real(), 0);
    EXPECT_EQ(Get(industrial, hnl::color).Real(), 16777215) << "white outside the magenta rooms";
}

TEST_F(LightEffectsTest, IndustrialLightFollowsThePowerAndBlinksItsStandbyLight) {
    CObjectInstance* lamp = Create(hnl::industrial_light, 900, 600);
    // Counter and blinker start from known values, so the step at which the standby light changes
    // can be foretold.
    Set(lamp, hnl::counter, 0);
    Set(lamp, hnl::blinker, 1);
    Set(lamp, hnl::flicker_counter_max, 1000);
    CObjectInstance* lighting = First(hnl::foreground_lighting);
    std::vector<double> blinks;
    for (int n = 1; n <= 42; n++) {
        // Steps 1 to 21 run with 0, 22 to 30 with 1, the rest with 2; the bulb is lit at 1 alone.
        // The value is set before the step, and the lamp must follow it within that same step.
        Set(lighting, hnl::industrial_lights_on, n <= 21 ? 0 : n <= 30 ? 1 : 2);
        Step(1);
        EXPECT_EQ(Get(lamp, hnl::bulb_on).Real(), n > 21 && n <= 30 ? 1 : 0) << "step " << n;
        blinks.push_back(Get(lamp, hnl::blinker).Real());
    }
    // The standby light changes every 21 steps.
    EXPECT_EQ(blinks[19], 1);
    // Index 20 is step 21, the first change; index 41 is step 42, the second. The power switches
    // in between do not restart the count.
    EXPECT_EQ(blinks[20], 0);
    EXPECT_EQ(blinks[40], 0);
    EXPECT_EQ(blinks[41], 1);
}

TEST_F(LightEffectsTest, GlowMotesTurnRedWhileThePlayerIsHealedAtTheFountain) {
    SetGlobal(hnl::c_mushroom_green, 65280);
    SetGlobal(hnl::c_mushroom_red, 255);
    CObjectInstance* mote = Create(hnl::glow_particle, 400, 200);
    CObjectInstance* other = Create(hnl::glow_particle, 400, 100);
    // Neither of the two mushroom colours, so a write by the handler would show.
    Set(other, hnl::color, 8388736);
    // Only this mote's handler is run, so a change in the other mote's colour comes from here.
    hnl::hnl_Object_glow_particle_Step_0(mote, mote);
    EXPECT_EQ(Get(other, hnl::color).Real(), 8388736) << "no fountain: the colours stay";
    CObjectInstance* fountain = Create(hnl::health_fountain, 600, 600);
    CObjectInstance* player = Create(hnl::guy, 600, 600);
    struct Case {
        // Just under 100 at the fountain gives red; full health there gives green, and so does low
        // health 900 pixels away.
        double hp, px;
        double colour;
    } cases[] = {{99.99, 600, 255}, {100, 600, 65280}, {50, 1500, 65280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " " + std::to_string(c.px));
        Set(hud, hnl::hp, c.hp);
        Set(player, hnl::x, c.px);
        hnl::hnl_Object_glow_particle_Step_0(mote, mote);
        EXPECT_EQ(Get(mote, hnl::color).Real(), c.colour);
        EXPECT_EQ(Get(other, hnl::color).Real(), c.colour) << "every mote at once";
    }
    (void)fountain;
}

}  // namespace
