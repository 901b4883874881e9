// The arm's tests run in its test game: a field with a floor, the HUD
// object, the cursor and the player, who brings the arm. They step the game
// with recorded mouse buttons and keys, or run one of the arm's events
// directly on an arm aimed by hand, where exact values are checked. The
// game starts once for the program; each test begins from its start state.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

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

using Input = HeldInput;

class ArmTest : public SharedGameTest {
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
        with(object) hnl::instance_destroy();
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
};

}  // namespace
