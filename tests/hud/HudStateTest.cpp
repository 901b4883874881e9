// The hud's state as its Create lays it out, the companions it makes on the
// way, its Destroy and its Alarm 0.
#include <cmath>

#include "tests/hud/HudTestSupport.h"

namespace {

using hnl::Value;

// The empty subclass only gives these tests a suite name of their own. HudTest::SetUp leaves hud_
// null, so each test has to call StartWithHud before it reads anything from the hud.
class HudState : public HudTest {};

TEST_F(HudState, CreateLaysOutTheInventoryBoxesAndTables) {
    ASSERT_TRUE(StartWithHud()) << Output();

    // The lengths are asserted rather than expected because the loop below indexes up to 10, which
    // means nothing if the arrays are shorter.
    ASSERT_EQ(Length(hud_, hnl::slots), 11);
    ASSERT_EQ(Length(hud_, hnl::quantities), 11);
    for (int k = 0; k <= 10; k++) {
        EXPECT_EQ(At(hud_, hnl::slots, k), Value("empty")) << "slot " << k;
        EXPECT_EQ(At(hud_, hnl::quantities, k), Value(0)) << "slot " << k;
    }
    // Each row pairs a box's cells with its counts. The rows hold pointers because C++ has no
    // arrays of references, and a pointer still gives the failure messages the variable's name.
    const hnl::Var* boxes[][2] = {{&hnl::b1_slots, &hnl::b1_quantities}, {&hnl::b2_slots, &hnl::b2_quantities},
                                  {&hnl::b3_slots, &hnl::b3_quantities}, {&hnl::b4_slots, &hnl::b4_quantities},
                                  {&hnl::b5_slots, &hnl::b5_quantities}, {&hnl::b6_slots, &hnl::b6_quantities}};
    for (auto& [cells, counts] : boxes) {
        ASSERT_EQ(Length(hud_, *cells), 5) << cells->name;
        ASSERT_EQ(Length(hud_, *counts), 5) << counts->name;
        for (int k = 0; k <= 4; k++) {
            EXPECT_EQ(At(hud_, *cells, k), Value("empty")) << cells->name << " " << k;
            EXPECT_EQ(At(hud_, *counts, k), Value(0)) << counts->name << " " << k;
        }
    }

    // The table is compared cell by cell, so the position of a value matters as much as the value.
    // Index 7 holds 108, index 9 holds 8 and index 10 holds 3; the last two cells, 40 and 41, are
    // 1. The 3 at index 10 is used again by GunBlocks as a factor of the ammunition reserve.
    const double swag[42] = {0, 1, 1, 1, 1, 0, 1, 108, 1, 8, 3, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                             0, 0, 1, 0, 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    ASSERT_EQ(Length(hud_, hnl::swag_vars), 42);
    for (int k = 0; k < 42; k++) EXPECT_EQ(At(hud_, hnl::swag_vars, k), Value(swag[k])) << "swag_vars " << k;

    // The array has 13 elements, indices 0 to 12, while seen_array_length in the table below is
    // 12: that variable holds the last index and not the count.
    ASSERT_EQ(Length(hud_, hnl::seen_array), 13);
    for (int k = 0; k <= 12; k++) EXPECT_EQ(At(hud_, hnl::seen_array, k), Value(0)) << "seen_array " << k;
    // i is an ordinary variable of the hud, so the value Create leaves in it stays visible
    // afterwards and is part of the state checked here.
    EXPECT_EQ(Get(hud_, hnl::i), Value(12));

    EXPECT_EQ(At(hud_, hnl::string_vars, 0), Value(""));
    EXPECT_EQ(At(hud_, hnl::string_vars, 1), Value("Loot The Cave"));

    // The state a new game starts from.
    const struct {
        // The variable is held by reference and the expected value as a Value, so one table can
        // mix numbers such as 100 with texts such as "empty" and a single loop can compare both.
        const hnl::Var& variable;
        Value value;
    } start[] = {{hnl::hp, 100},
                 {hnl::current_item, "empty"},
                 {hnl::current_item_index, 0},
                 {hnl::slot_number, 11},
                 {hnl::slot_temp, "empty"},
                 {hnl::slot_temp_index, -1},
                 {hnl::slot_temp_box_index, -1},
                 {hnl::slot_grabbed, -1},
                 {hnl::box_slot_mouseover, -1},
                 {hnl::box_open, 0},
                 {hnl::helmet, "none"},
                 {hnl::armor, "none"},
                 {hnl::armor_damage_scaler, 1},
                 {hnl::adhesion_counter_max, 250},
                 {hnl::reload_counter, -1},
                 {hnl::can_shoot, 1},
                 {hnl::drop_ammo_amount, -1},
                 {hnl::nade_ammo, 0},
                 {hnl::another_scaler, 1.6},
                 {hnl::flash_offset, 37},
                 {hnl::muzzle_velocity, 60},
                 {hnl::screen_active, 1},
                 {hnl::night_vision, 1},
                 {hnl::heat_vision, 1},
                 {hnl::research_max, 100},
                 {hnl::research_iteration, 1},
                 {hnl::healthbar_blend, 16777215},
                 {hnl::seen_array_length, 12},
                 {hnl::item_interrupted, "empty"},
                 {hnl::fmj_quotient, 54}};
    for (const auto& [variable, value] : start) EXPECT_EQ(Get(hud_, variable), value) << variable.name;
}

// What is derived from the room speed is computed in the room where the hud
// is made, once.
TEST_F(HudState, RoomSpeedValuesFollowTheRoomOfCreation) {
    // Two rooms are needed to tell a derived value from a constant: a fixed 30 would pass in the
    // first room and fail in the second.
    const struct {
        int room;
        double speed, beat_short;
    } rooms[] = {{FIRST_ROOM, 30, 5}, {FAST_ROOM, 60, 10}};
    for (const auto& [room, speed, beat_short] : rooms) {
        ASSERT_TRUE(StartWithHud(room)) << Output();
        EXPECT_EQ(At(hud_, hnl::heartbeat_counter_maxes, 0), Value(speed));
        // The second maximum is a sixth of the room speed: 30 / 6 = 5 in the first room and 60 / 6
        // = 10 in the fast one.
        EXPECT_EQ(At(hud_, hnl::heartbeat_counter_maxes, 1), Value(beat_short)) << "at room speed " << speed;
        for (const hnl::Var* derived :
             {&hnl::waypoint_delay, &hnl::draw_underwater_counter_max, &hnl::draw_ammo_maxed_counter_max}) {
            EXPECT_EQ(Get(hud_, *derived), Value(speed)) << derived->name;
        }
        // The fade lasts three seconds counted in steps, so 90 at speed 30 and 180 at speed 60.
        EXPECT_EQ(Get(hud_, hnl::area_fade_duration), Value(speed * 3));
        // The game is ended inside the loop so that the next round creates its hud afresh in the
        // other room. Changing the room under an existing hud would not run Create again.
        EndGame();
    }
}

// The first half is the counter-case: in the first room no button may exist and the hud's ID stays
// 0. Without it, a Create that made the button in every room would pass.
TEST_F(HudState, TheTitleRoomGetsTheFullscreenButton) {
    ASSERT_TRUE(StartWithHud()) << Output();
    EXPECT_TRUE(Instances(hnl::menu_clickable_generic).empty());
    EXPECT_EQ(Get(hud_, hnl::ID), Value(0)) << "no button, no id";
    EndGame();

    ASSERT_TRUE(StartWithHud(TITLE_ROOM)) << Output();
    // Exactly one button is required before First is used, so the checks below cannot be reading
    // one of several.
    ASSERT_EQ(Instances(hnl::menu_clickable_generic).size(), 1u);
    CObjectInstance* button = First(hnl::menu_clickable_generic);
    // The hud keeps the id of the button it made in its own ID variable. The two spellings are
    // different variables: id belongs to the button, ID to the hud.
    EXPECT_EQ(Get(button, hnl::id), Get(hud_, hnl::ID));
    EXPECT_EQ(Get(button, hnl::name), Value("Toggle Fullscreen"));
    EXPECT_EQ(Get(button, hnl::description), Value("Switch To Or From Fullscreen Mode"));
    EXPECT_EQ(Get(button, hnl::image_blend), Value(8388736));
    // Centred on the view's bottom-right corner, inset by half the 128 x 64
    // button picture; the title room's view starts at (200, 100).
    EXPECT_EQ(Get(button, hnl::x), Value(200 + 1024 - 64));
    // With the view at (200, 100) and 1024 x 768 in size, the expected centre is (1160, 836). A
    // view that does not start at the origin makes the test fail if the view's own position is
    // left out of the sum.
    EXPECT_EQ(Get(button, hnl::y), Value(100 + 768 - 32));
}

// The first three companions are made before the hud has any state; the
// particle controller sees the player state but not yet the inventory.
TEST_F(HudState, CompanionsSeeTheStateMadeBeforeThem) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // RecordCompanion adds an entry each time a companion's Create runs, and SetUp empties the
    // list, so the entries come from this one start in order of creation. The size is asserted
    // because the lines below index up to 3.
    ASSERT_EQ(Companions.size(), 4u);
    const char* order[] = {"weapon_profile", "item_profile", "foreground_lighting", "particle_controller"};
    for (int k = 0; k < 4; k++) EXPECT_EQ(Companions[k].object, order[k]);
    // For these three, hp reads as 0 and first_slot is "", which RecordCompanion stores while
    // slots is not yet an array. Moving any hud state ahead of them in Create would show up here.
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(Companions[k].hp, 0) << order[k];
        EXPECT_EQ(Companions[k].first_slot, "") << order[k];
    }
    EXPECT_EQ(Companions[3].hp, 100);
    // Once Create has finished, the same cell holds "empty". Reading "0" here fixes the moment of
    // creation between the making of the array and the loop that fills it.
    EXPECT_EQ(Companions[3].first_slot, "0") << "slots is made full length, not yet filled";
    EXPECT_EQ(Companions[3].pistol_clip_cap, 0) << "the gun blocks come after it";
    EXPECT_EQ(Instances(hnl::particle_controller).size(), 1u);
}

TEST_F(HudState, GunBlocks) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // Both the loaded clip and the reserve of each gun start at zero; a clip capacity or a damage
    // value being set does not mean that the gun comes loaded.
    const hnl::Var* ammunition[] = {
        &hnl::pistol_ammo,       &hnl::pistol_clip,  &hnl::launcher_ammo, &hnl::launcher_clip, &hnl::roach_pistol_ammo,
        &hnl::roach_pistol_clip, &hnl::rifle_ammo,   &hnl::rifle_clip,    &hnl::sniper_ammo,   &hnl::sniper_clip,
        &hnl::hsniper_ammo,      &hnl::hsniper_clip, &hnl::rail_ammo,     &hnl::rail_clip,     &hnl::laser_ammo,
        &hnl::laser_clip,        &hnl::assault_ammo, &hnl::assault_clip,  &hnl::sawedoff_ammo, &hnl::sawedoff_clip,
        &hnl::long_ammo,         &hnl::long_clip,    &hnl::hunter_ammo,   &hnl::hunter_clip,   &hnl::sub_ammo,
        &hnl::sub_clip,          &hnl::carbine_ammo, &hnl::carbine_clip,  &hnl::charge_ammo,   &hnl::charge_clip,
        &hnl::gas_ammo,          &hnl::gas_clip,     &hnl::blaster_ammo,  &hnl::blaster_clip,  &hnl::tracker_ammo,
        &hnl::tracker_clip,      &hnl::rocket_ammo,  &hnl::rocket_clip,   &hnl::bow_ammo,      &hnl::bow_clip};
    for (const hnl::Var* variable : ammunition) EXPECT_EQ(Get(hud_, *variable), Value(0)) << variable->name;

    // Exact values: the derived powers in double precision, the ranges as
    // written, damage that is not whole.
    const struct {
        // The expected values are plain doubles here, not Values, because the loop below compares
        // the raw numbers.
        const hnl::Var& variable;
        double value;
    } exact[] = {{hnl::sawedoff_power, 60 / 1.15},
                 {hnl::roach_pistol_power, 20},
                 {hnl::rail_power, 180},
                 {hnl::assault_power, 12},
                 {hnl::tracker_power, 10},
                 {hnl::bow_power, 20},
                 {hnl::pistol_range, 42.8571428571429},
                 {hnl::launcher_range, 33.3333333333333},
                 {hnl::sawedoff_range, 6.66666666666667},
                 {hnl::hunter_damage_head, 256.25},
                 {hnl::hunter_damage_body, 222.5},
                 {hnl::charge_stage_time, 25},
                 {hnl::rail_mclip_scaler, 0.5},
                 {hnl::sniper_damage_head, 550},
                 {hnl::tracker_clip_cap, 50},
                 {hnl::bow_reload_time, 55}};
    // EXPECT_EQ on two doubles allows no tolerance, so the digits matter: 42.8571428571429 is the
    // range as written, and replacing it by the quotient 300 / 7 would give a different double and
    // fail.
    for (const auto& [variable, value] : exact) EXPECT_EQ(Get(hud_, variable).Real(), value) << variable.name;
    // The same power is checked against a written-out literal too, so that the expectation does
    // not rest only on the division 60 / 1.15 in the table.
    EXPECT_EQ(Get(hud_, hnl::sawedoff_power).Real(), 52.173913043478265);

    // The reserve bound at the start of a game.
    auto reserve = [&](const hnl::Var& cap, const hnl::Var& scaler) {
        // The bound is the clip capacity times swag_vars[10] times the gun's scaler. With
        // swag_vars[10] at 3, the pistol's 18 means that its capacity times its scaler is 6.
        return Get(hud_, cap).Real() * At(hud_, hnl::swag_vars, 10).Real() * Get(hud_, scaler).Real();
    };
    EXPECT_EQ(reserve(hnl::pistol_clip_cap, hnl::pistol_mclip_scaler), 18);
    // The rail scaler is 0.5, so 1.5 stands for a capacity of 1: 1 * 3 * 0.5. The product is kept
    // as a fraction and not rounded to whole rounds.
    EXPECT_EQ(reserve(hnl::rail_clip_cap, hnl::rail_mclip_scaler), 1.5);
    EXPECT_EQ(reserve(hnl::sawedoff_clip_cap, hnl::sawedoff_mclip_scaler), 12);
}

TEST_F(HudState, MeleeAndHelmetTables) {
    ASSERT_TRUE(StartWithHud()) << Output();
    const struct {
        const hnl::Var& max;
        double value;
    } melee[] = {
        {hnl::katana_hp_max, 95}, {hnl::cleaver_hp_max, 115}, {hnl::axe_hp_max, 135}, {hnl::knife_hp_max, 125}};
    for (const auto& [max, value] : melee) EXPECT_EQ(Get(hud_, max), Value(value)) << max.name;
    // Only the maxima are filled at the start. The current hit points and the lose_ variables stay
    // at 0.
    for (const hnl::Var* zero : {&hnl::katana_hp, &hnl::lose_katana, &hnl::knife_hp, &hnl::lose_knife}) {
        EXPECT_EQ(Get(hud_, *zero), Value(0)) << zero->name;
    }

    const struct {
        // One row keeps a helmet's three variables next to their three expected numbers, so a
        // mix-up between two helmets shows under the name of the variable concerned.
        const hnl::Var &hp_max, &adhesion_max, &mass;
        double hp, adhesion, weight;
    } helmets[] = {
        {hnl::sgol_helmet_hp_max, hnl::sgol_helmet_adhesion_max, hnl::sgol_helmet_mass, 350, 225, 0.04},
        {hnl::wraith_helmet_hp_max, hnl::wraith_helmet_adhesion_max, hnl::wraith_helmet_mass, 75, 85, 0.02},
        {hnl::mine_helmet_hp_max, hnl::mine_helmet_adhesion_max, hnl::mine_helmet_mass, 100, 70, 0.02},
        {hnl::mwraith_helmet_hp_max, hnl::mwraith_helmet_adhesion_max, hnl::mwraith_helmet_mass, 100, 105, 0.03},
        {hnl::cwraith_helmet_hp_max, hnl::cwraith_helmet_adhesion_max, hnl::cwraith_helmet_mass, 98, 115, 0.03},
        {hnl::rwraith_helmet_hp_max, hnl::rwraith_helmet_adhesion_max, hnl::rwraith_helmet_mass, 95, 100, 0.025},
        {hnl::exgol_helmet_hp_max, hnl::exgol_helmet_adhesion_max, hnl::exgol_helmet_mass, 400, 375, 0.05},
        {hnl::aroach_helmet_hp_max, hnl::aroach_helmet_adhesion_max, hnl::aroach_helmet_mass, 300, 250, 0.045},
        {hnl::gold_helmet_hp_max, hnl::gold_helmet_adhesion_max, hnl::gold_helmet_mass, 180, 150, 0.025},
        {hnl::cowboy_helmet_hp_max, hnl::cowboy_helmet_adhesion_max, hnl::cowboy_helmet_mass, 10000, 1, 0}};
    for (const auto& row : helmets) {
        EXPECT_EQ(Get(hud_, row.hp_max).Real(), row.hp) << row.hp_max.name;
        EXPECT_EQ(Get(hud_, row.adhesion_max).Real(), row.adhesion) << row.adhesion_max.name;
        // The masses are fractions such as 0.025 and are compared as exact doubles, so they must
        // be the same literals that Create assigns.
        EXPECT_EQ(Get(hud_, row.mass).Real(), row.weight) << row.mass.name;
    }
}

TEST_F(HudState, AreaTitlesAndMusic) {
    ASSERT_TRUE(StartWithHud()) << Output();
    const struct {
        // Each row names the four variables of an area and what they must hold: a title text, and
        // the indices of two sound resources. The chime has no column for a value because it is -1
        // in every row.
        const hnl::Var &title, &music, &boss, &chime;
        const char* name;
        const hnl::Resource &dungeon, &boss_music;
    } areas[] = {{hnl::area_name_tutorial, hnl::area_music_tutorial, hnl::area_boss_tutorial, hnl::area_chime_tutorial,
                  "Training Wheels", hnl::mus_tutorial_dungeon, hnl::mus_tutorial_boss},
                 {hnl::area_name_swamp, hnl::area_music_swamp, hnl::area_boss_swamp, hnl::area_chime_swamp,
                  "Bogged Down", hnl::mus_swamp_dungeon, hnl::mus_swamp_boss},
                 {hnl::area_name_jungle, hnl::area_music_jungle, hnl::area_boss_jungle, hnl::area_chime_jungle,
                  "Overgrown", hnl::mus_jungle_dungeon, hnl::mus_jungle_boss},
                 {hnl::area_name_regen, hnl::area_music_regen, hnl::area_boss_regen, hnl::area_chime_regen,
                  "Hatchlings", hnl::mus_hatchling_dungeon, hnl::mus_hatchling_boss},
                 {hnl::area_name_water, hnl::area_music_water, hnl::area_boss_water, hnl::area_chime_water, "Wet Work",
                  hnl::mus_water_dungeon, hnl::mus_water_boss},
                 {hnl::area_name_dark, hnl::area_music_dark, hnl::area_boss_dark, hnl::area_chime_dark, "Lights Out",
                  hnl::mus_dark_dungeon, hnl::snd_boss},
                 {hnl::area_name_ice, hnl::area_music_ice, hnl::area_boss_ice, hnl::area_chime_ice, "Nor'easter",
                  hnl::mus_ice_dungeon, hnl::mus_ice_boss},
                 {hnl::area_name_final, hnl::area_music_final, hnl::area_boss_final, hnl::area_chime_final,
                  "Seahorse Seahell", hnl::mus_final_dungeon, hnl::mus_final_boss}};
    for (const auto& area : areas) {
        EXPECT_EQ(Get(hud_, area.title), Value(area.name));
        // A negative index is ruled out first. Otherwise a resource without a valid index could
        // match an equally negative value in the hud and pass.
        ASSERT_GE(area.dungeon.Index(), 0) << area.dungeon.name;
        EXPECT_EQ(Get(hud_, area.music), Value(area.dungeon.Index())) << area.music.name;
        // The dark area is the exception in this column: its boss track is snd_boss, while the
        // other areas name a mus_ resource of their own.
        EXPECT_EQ(Get(hud_, area.boss), Value(area.boss_music.Index())) << area.boss.name;
        EXPECT_EQ(Get(hud_, area.chime), Value(-1)) << area.chime.name;
    }
}

TEST_F(HudState, DestroyFreesTheHeartbeatEmitterOnce) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // The emitter is copied into a local before the destroy, so it can still be asked about
    // without reading the hud's variables afterwards.
    Value emitter = Get(hud_, hnl::hbeat_emitter);
    EXPECT_TRUE(OnHud([&] { return hnl::audio_emitter_exists(emitter); }));
    // instance_destroy acts on self, so it has to run through OnHud to destroy the hud.
    OnHud([] { return hnl::instance_destroy(); });
    EXPECT_FALSE(OnHud([&] { return hnl::audio_emitter_exists(emitter); }));
    EndGame();

    // Freed already (as the game's end does): Destroy leaves it alone.
    ASSERT_TRUE(StartWithHud()) << Output();
    // The second game has a new hud, so its emitter is read again; the value from the first game
    // is of no use here.
    emitter = Get(hud_, hnl::hbeat_emitter);
    OnHud([&] { return hnl::audio_emitter_free(emitter); });
    // The output is recorded after the emitter is freed and before the hud goes, so whatever
    // Destroy or the following step writes, such as an error about a second free, makes the
    // comparison fail.
    std::string before = Output();
    OnHud([] { return hnl::instance_destroy(); });
    Step(1);
    EXPECT_EQ(Output(), before);
    EXPECT_TRUE(Instances(hnl::hud).empty());
}

// The loader sets the alarm to 2: the helmet's adhesion is refilled two
// steps later.
TEST_F(HudState, AlarmRefillsTheAdhesion) {
    ASSERT_TRUE(StartWithHud()) << Output();
    // The maximum and the current value are set far apart, 85 and 3, so that a refill cannot be
    // mistaken for an untouched value.
    Set(hud_, hnl::adhesion_max, 85);
    Set(hud_, hnl::adhesion, 3);
    OnHud([] {
        hnl::self[hnl::alarm][0] = 2;
        return Value();
    });
    // The steps are taken one at a time to catch an alarm that fires early. The first step counts
    // the alarm from 2 to 1 and must leave the adhesion at 3; the second brings it to 0 and runs
    // the event.
    Step(1);
    EXPECT_EQ(Get(hud_, hnl::adhesion), Value(3));
    Step(1);
    EXPECT_EQ(Get(hud_, hnl::adhesion), Value(85));
}

}  // namespace
