// The arm's tests run in its test game: a field with a floor, the HUD
// object, the cursor and the player, who brings the arm. They step the game
// with recorded mouse buttons and keys, or run one of the arm's events
// directly on an arm aimed by hand, where exact values are checked.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

namespace hnl {
void hnl_Object_arm_Create_0(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Step_0(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Step_2(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Mouse_50(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Mouse_53(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Mouse_54(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Mouse_56(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_arm_Mouse_57(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_cursor_Draw_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

using Event = void (*)(CObjectInstance*, CObjectInstance*);

// What is held in one step of a recording; the pointer stays where the last
// step with a position put it (room pixels: the view shows the room from
// its corner at the window's size).
struct Input {
    bool left = false, right = false;
    int x = -1, y = -1;
    std::vector<int> keys;
};

class ArmTest : public GameHarness {
protected:
    // Starts the field with a healthy player and no upgrades, armour or
    // helmet; the recording's step 1 is the first Step() after this.
    void Begin(const std::map<int, Input>& held = {}, int steps = 0) {
        ASSERT_TRUE(StartGame(ARM_CONTAINER, Recording(held, steps))) << Output();
        hud = First(hnl::hud);
        guy = First(hnl::guy);
        arm = First(hnl::arm);
        cursor = First(hnl::cursor);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(guy, nullptr);
        ASSERT_NE(arm, nullptr);
        ASSERT_NE(cursor, nullptr);
        Set(hud, hnl::hp, 100);
        Set(hud, hnl::armor, "none");
        Set(hud, hnl::helmet, "none");
        Set(hud, hnl::room_history, 100);
        SetGlobal(hnl::weapon_falloff_ref, 350);
        SetGlobal(hnl::weapon_falloff_dist, 800);
        for (int k = 0; k < 7; k++) OnHud([&] { hnl::self[hnl::swag_vars][k] = 1; });
    }

    // Puts the item in slot 0 and in hand; the hud's step keeps it there.
    void Hold(const std::string& word, double count = 1) {
        OnHud([&] {
            hnl::self[hnl::slots][0] = word;
            hnl::self[hnl::quantities][0] = count;
        });
        Set(hud, hnl::current_item_index, 0);
        Set(hud, hnl::current_item, word);
    }

    // Aims the arm by hand: at (ax, ay), along angle a, mirrored by s.
    void Aim(double ax, double ay, double a, double s = 1) {
        Set(arm, hnl::x, ax);
        Set(arm, hnl::y, ay);
        Set(arm, hnl::image_angle, a);
        Set(arm, hnl::fakedirection, a);
        Set(arm, hnl::image_yscale, s);
    }

    // Ready to fire: the pointer on the play area, nothing dragged, no
    // switch lockout, the rate timer at 1.
    void Ready() {
        Set(hud, hnl::screen_active, 1);
        Set(hud, hnl::slot_grabbed, -1);
        Set(hud, hnl::box_slot_grabbed, -1);
        Set(hud, hnl::can_shoot, 1);
        Set(arm, hnl::item_switch_hold, 0);
        Set(guy, hnl::hold, 0);
    }

    void Run(Event event, CObjectInstance* self) { event(self, self); }
    void Press() { Run(hnl::hnl_Object_arm_Mouse_53, arm); }

    template <typename Body>
    void On(CObjectInstance* self, Body body) {
        hnl::Frame frame(self, self);
        body();
    }
    template <typename Body>
    void OnHud(Body body) {
        On(hud, body);
    }

    hnl::Value Element(CObjectInstance* instance, const hnl::Var& array, int index) {
        hnl::Frame frame(instance, instance);
        return hnl::Value(hnl::self[array][index]);
    }

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    double HudReal(const hnl::Var& variable) { return Real(hud, variable); }
    double ArmReal(const hnl::Var& variable) { return Real(arm, variable); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }

    // Ends every instance of the object (marked now, removed after the step).
    void Clear(const hnl::Object& object) {
        hnl::Frame frame(hud, hud);
        with (object) hnl::instance_destroy();
    }

    // How many plays of the sound started since `from`.
    size_t PlaysOf(const hnl::Resource& sound, size_t from = 0) {
        size_t n = 0;
        for (size_t i = from; i < Plays().size(); i++)
            if (Plays()[i].sound == sound.Index()) n++;
        return n;
    }

    // The uniform draws that follow a seed, for reading back a shot's
    // spread: random(n) is n times the next one.
    static std::vector<double> Draws(uint32_t seed, int count) {
        Random_SetSeed(seed);
        std::vector<double> u;
        for (int k = 0; k < count; k++) u.push_back(Random_Next() * (1.0 / 4294967296.0));
        Random_SetSeed(seed);
        return u;
    }

    CObjectInstance* hud = nullptr;
    CObjectInstance* guy = nullptr;
    CObjectInstance* arm = nullptr;
    CObjectInstance* cursor = nullptr;

private:
    static std::vector<InputStateRecord> Recording(const std::map<int, Input>& held, int steps) {
        std::vector<InputStateRecord> records;
        if (held.empty()) return records;
        Input before;
        int px = 0, py = 0;
        for (int step = 1; step <= steps; step++) {
            auto at = held.find(step);
            Input now = at == held.end() ? Input{} : at->second;
            if (now.x >= 0) px = now.x;
            if (now.y >= 0) py = now.y;
            InputStateRecord state{};
            auto holds = [](const Input& in, int key) {
                for (int k : in.keys)
                    if (k == key) return true;
                return false;
            };
            for (int key = 0; key < 256; key++) {
                bool down = holds(now, key), was = holds(before, key);
                state.keyDown[key] = down;
                state.keyPressed[key] = down && !was;
                state.keyReleased[key] = was && !down;
            }
            const bool buttons[2][2] = {{now.left, before.left}, {now.right, before.right}};
            for (int b = 0; b < 2; b++) {
                state.buttonDown[b] = buttons[b][0];
                state.buttonPressed[b] = buttons[b][0] && !buttons[b][1];
                state.buttonReleased[b] = buttons[b][1] && !buttons[b][0];
            }
            state.lastButton[0] = state.currentButton[0] = now.left ? 1 : (now.right ? 2 : 0);
            state.mouseX[0] = state.windowMouseX = px;
            state.mouseY[0] = state.windowMouseY = py;
            records.push_back(state);
            before = now;
        }
        return records;
    }
};

}  // namespace
