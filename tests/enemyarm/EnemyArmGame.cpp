// The test game's own step events for the arms, and the fixture helpers.
#include "tests/enemyarm/EnemyArmGame.h"

namespace hnl {
HNL_EVENT(hnl_Test_gol_arm_Step) { scr_ai_gol_arm(); }
HNL_EVENT(hnl_Test_roach_arm_Step) { scr_ai_roach_arm(); }
}  // namespace hnl

namespace {

std::vector<InputStateRecord> Recording(const std::map<int, Held>& held, int steps) {
    std::vector<InputStateRecord> records;
    Held before;
    int px = 0, py = 0;
    for (int step = 1; step <= steps; step++) {  // record 0 is the first step's
        auto at = held.find(step);
        Held now = at == held.end() ? Held{} : at->second;
        if (now.x >= 0) px = now.x;
        if (now.y >= 0) py = now.y;
        InputStateRecord state{};
        auto holds = [](const Held& h, int key) {
            for (int k : h.keys)
                if (k == key) return true;
            return false;
        };
        for (int key = 0; key < 256; key++) {
            bool down = holds(now, key), was = holds(before, key);
            state.keyDown[key] = down;
            state.keyPressed[key] = down && !was;
            state.keyReleased[key] = was && !down;
        }
        bool buttons[2] = {now.left, now.right}, were[2] = {before.left, before.right};
        for (int b : {MB_LEFT, MB_RIGHT}) {
            state.buttonDown[b] = buttons[b];
            state.buttonPressed[b] = buttons[b] && !were[b];
            state.buttonReleased[b] = were[b] && !buttons[b];
        }
        state.lastButton[0] = state.currentButton[0] = now.left ? 1 : (now.right ? 2 : 0);
        state.mouseX[0] = state.windowMouseX = px;
        state.mouseY[0] = state.windowMouseY = py;
        records.push_back(state);
        before = now;
    }
    return records;
}

}  // namespace

void EnemyArmTest::Begin(const std::map<int, Held>& held, int steps) {
    ASSERT_TRUE(StartGame(ENEMYARM_CONTAINER, held.empty() ? std::vector<InputStateRecord>{} : Recording(held, steps)))
        << Output();
    hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    Set(hud, hnl::room_history, 100);
    Set(hud, hnl::helmet, "none");
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
}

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
    for (size_t i = Plays().size(); i-- > 0;)
        if (Plays()[i].sound == sound.index) return &Plays()[i];
    return nullptr;
}

bool EnemyArmTest::Exists(double id) {
    hnl::Frame frame(hud, hud);
    return hnl::instance_exists(id) > 0.5;
}
