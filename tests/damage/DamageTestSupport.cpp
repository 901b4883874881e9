/*
 * Builds the world in which the damage scripts run. SetUp starts the game, makes the shared
 * instances and then writes the hud and global values the scripts read; the helpers add enemies,
 * shots and walls to it. Scripts and variable writes that need a self and other go through On,
 * which holds a frame for them while the body runs.
 */
#include "tests/damage/DamageTestSupport.h"

#include "Files/Object/Instance_Class.h"

void DamageTest::SetUp() {
    GameHarness::SetUp();
    ASSERT_TRUE(StartGame(DAMAGE_CONTAINER)) << Output();
    hud_ = Create(hnl::hud, 0, 0);
    arm_ = Create(hnl::arm, 100, 100);
    Create(hnl::mister_dj, 512, 384);
    // Thirty-two blocks, at x 0, 32 and so on to 992, make the floor.
    for (int x = 0; x < 1024; x += 32) Create(hnl::block, x, 400);
    OnHud([] {
        using namespace hnl;
        // The hud's values that these scripts read, as its Create leaves them.
        for (int n = 0; n < 16; n++) self[swag_vars][n] = 1;
        // These three must follow the loop above, which sets all sixteen entries to 1.
        self[swag_vars][9] = 8;
        self[swag_vars][10] = 3;
        self[swag_vars][15] = 0;
        self[hp] = 100;
        self[reload_counter] = -1;
        self[current_item] = "empty";
        self[nade_ammo] = 0;
        for (int n = 0; n < 11; n++) {
            self[slots][n] = "empty";
            self[quantities][n] = 0;
        }
        // Each row names five variables by reference, then gives the values for the last three:
        // the sawedoff gets a clip cap of 2, a reload time of 40 and a scaler of 2. Ammo and clip
        // have no column because they start at 0 for every gun.
        const struct {
            Var& ammo;
            Var& clip;
            Var& cap;
            Var& time;
            Var& scaler;
            double capacity, reload, factor;
        } guns[] = {
            {pistol_ammo, pistol_clip, pistol_clip_cap, pistol_reload_time, pistol_mclip_scaler, 6, 25, 1},
            {sawedoff_ammo, sawedoff_clip, sawedoff_clip_cap, sawedoff_reload_time, sawedoff_mclip_scaler, 2, 40, 2},
            {rifle_ammo, rifle_clip, rifle_clip_cap, rifle_reload_time, rifle_mclip_scaler, 24, 32, 1},
            {rocket_ammo, rocket_clip, rocket_clip_cap, rocket_reload_time, rocket_mclip_scaler, 1, 55, 1},
            {assault_ammo, assault_clip, assault_clip_cap, assault_reload_time, assault_mclip_scaler, 36, 32, 1},
            {rail_ammo, rail_clip, rail_clip_cap, rail_reload_time, rail_mclip_scaler, 1, 50, 0.5},
            {blaster_ammo, blaster_clip, blaster_clip_cap, blaster_reload_time, blaster_mclip_scaler, 26, 28, 1},
            {bow_ammo, bow_clip, bow_clip_cap, bow_reload_time, bow_mclip_scaler, 1, 55, 1},
        };
        for (const auto& gun : guns) {
            self[gun.ammo] = 0;
            self[gun.clip] = 0;
            self[gun.cap] = gun.capacity;
            self[gun.time] = gun.reload;
            self[gun.scaler] = gun.factor;
        }
        self[katana_hp] = 95;
        // The melee test in HurtTest takes the knife's wear as 125 less what remains, so the two
        // numbers must change together.
        self[knife_hp] = 125;
        self[cleaver_hp] = 115;
        self[axe_hp] = 135;
        global[weapon_falloff_ref] = 350;
        global[weapon_falloff_dist] = 800;
        global[splosion_falloff_ref] = 650;
        global[movement_falloff_dist] = 800;
        return Value();
    });
}

CObjectInstance* DamageTest::MakeEnemy(const hnl::Object& object, double x, double y) {
    CObjectInstance* enemy = Create(object, x, y);
    // Written after Create, so these values replace whatever the object set for itself there.
    // Tests that need armour or a helmet raise armor_scalar or helmet_hp afterwards.
    On(enemy, enemy, [] {
        using namespace hnl;
        self[hp] = 100;
        self[hp_max] = 100;
        self[helmet_hp] = 0;
        self[armor_scalar] = 1;
        self[headless] = 0;
        self[blood_color] = "straw";
        self[species] = "roach";
        self[pieces_obj] = -1;
        self[mass] = 1;
        self[hsp] = 0;
        self[vsp] = 0;
        self[helmetless] = 1;
        for (Var* flag : {&lose_helmet, &lose_head, &lose_armor, &aggro, &die_normal, &die_headless, &die_splosion,
                          &die_headshot, &hold, &armorless})
            self[*flag] = 0;
        return Value();
    });
    return enemy;
}

// Friendly is set because the hurt tests expect a hostile shot to do nothing. A test that needs an
// older shot raises counter itself, as the pellet test does with 3.
CObjectInstance* DamageTest::MakeShot(const hnl::Object& object, double x, double y) {
    CObjectInstance* shot = Create(object, x, y);
    Set(shot, hnl::friendly, 1);
    Set(shot, hnl::counter, 1);
    Set(shot, hnl::counter_increment, 1);
    return shot;
}

void DamageTest::MakeWall(double x, double top, double bottom) {
    // The bottom is exclusive for a block's origin: from 300 to 420 blocks stand at 300, 332, 364
    // and 396. A top at or below the bottom makes none.
    for (double y = top; y < bottom; y += 32) Create(hnl::block, x, y);
}

hnl::Value DamageTest::On(CObjectInstance* me, CObjectInstance* them, const std::function<hnl::Value()>& body) {
    // A named local, so the frame lasts until the body has returned; an unnamed temporary would
    // end before the body ran.
    hnl::Frame frame(me, them);
    return body();
}

int DamageTest::PlaysOf(const hnl::Resource& sound) const {
    int count = 0;
    for (const AudioPlayRecord& play : Plays())
        if (play.sound == sound.index) count++;
    return count;
}
