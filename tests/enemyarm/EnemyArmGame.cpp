// The test game's own step events for the arms, and the fixture helpers.
#include "tests/enemyarm/EnemyArmGame.h"

namespace hnl {
// The step events run nothing but the arm scripts, so Step drives an arm through the same code
// that the tests call directly with As.
HNL_EVENT(hnl_Test_gol_arm_Step) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Test_roach_arm_Step) { scr_ai_roach_arm(); }
}  // namespace hnl

void EnemyArmTest::Begin(const std::map<int, Held>& held, int steps) {
    ASSERT_TRUE(StartGame(ENEMYARM_CONTAINER, Recording(held, steps)))
        << Output();
    hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    // Past the arms' grace period of 20, so an arm without a fitting holder gives up at once
    // unless a test winds this back.
    Set(hud, hnl::room_history, 100);
    Set(hud, hnl::helmet, "none");
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
}

// The stub has no events to fill in its variables, so whatever the arm scripts read from it has to
// be written here.
CObjectInstance* EnemyArmTest::Holder(const hnl::Object& object, double x, double y) {
    CObjectInstance* holder = Create(object, x, y);
    Set(holder, hnl::hold, 0);
    Set(holder, hnl::seeyou, 1);
    Set(holder, hnl::animation_type, "default");
    Set(holder, hnl::arm_rot_speed_max, 10);
    Set(holder, hnl::arm_idle_offset_angle, 30);
    Set(holder, hnl::headless, 0);
    Set(holder, hnl::in_water, 0);
    Set(holder, hnl::charge_time, 0);
    Set(holder, hnl::charge_stage, 0);
    Set(holder, hnl::stage_tracker, 0);
    Set(holder, hnl::hp, 10);
    Set(holder, hnl::hp_max, 10);
    Set(holder, hnl::pursue_distance, 600);
    return holder;
}

// The binding runs both ways: each side stores the other's id in stuckid, and both carry the
// weapon word. The holder must exist first, since its position and id are read here.
CObjectInstance* EnemyArmTest::ArmOf(const hnl::Object& object, CObjectInstance* holder, const std::string& word) {
    CObjectInstance* arm = Create(object, Real(holder, hnl::x), Real(holder, hnl::y));
    Set(arm, hnl::stuckid, Get(holder, hnl::id));
    Set(holder, hnl::stuckid, Get(arm, hnl::id));
    Set(arm, hnl::weapon, word.c_str());
    Set(holder, hnl::weapon, word.c_str());
    Set(arm, hnl::destroy, 0);
    Set(arm, hnl::can_shoot, 1);
    Set(arm, hnl::shooting, 0);
    Set(arm, hnl::burst, 0);
    Set(arm, hnl::inaccuracy, 0);
    Set(arm, hnl::engage_distance, 900);
    Set(arm, hnl::aim_head, 0);
    Set(arm, hnl::image_angle, 0);
    return arm;
}

CObjectInstance* EnemyArmTest::Player(double x, double y) {
    CObjectInstance* guy = Create(hnl::guy, x, y);
    Set(guy, hnl::hold, 1000);
    return guy;
}

size_t EnemyArmTest::PlaysOf(const hnl::Resource& sound, size_t from) {
    size_t n = 0;
    for (size_t i = from; i < Plays().size(); i++)
        if (Plays()[i].sound == sound.index) n++;
    return n;
}

const AudioPlayRecord* EnemyArmTest::LastPlayOf(const hnl::Resource& sound) {
    // The index is tested before it is lowered, so the unsigned loop covers size - 1 down to 0 and
    // does nothing on an empty record.
    for (size_t i = Plays().size(); i-- > 0;)
        if (Plays()[i].sound == sound.index) return &Plays()[i];
    return nullptr;
}

bool EnemyArmTest::Exists(double id) {
    // The hud serves as self because the instance asked about may be gone.
    hnl::Frame frame(hud, hud);
    return hnl::instance_exists(id) > 0.5;
}
