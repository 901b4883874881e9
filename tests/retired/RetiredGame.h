// The retired objects' tests run in a field with a floor, the hud, the
// cursor and the player, who brings the arm; each test makes the retired
// object it needs. They step the game with recorded mouse buttons and keys,
// or run one event directly where exact values are checked.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

namespace hnl {
#define RETIRED_EVENT(name) void name(CObjectInstance* self, CObjectInstance* other)
RETIRED_EVENT(hnl_Object_arm_old_Step_0);
RETIRED_EVENT(hnl_Object_arm_old_Step_2);
RETIRED_EVENT(hnl_Object_arm_old_Mouse_50);
RETIRED_EVENT(hnl_Object_arm_old_Mouse_51);
RETIRED_EVENT(hnl_Object_arm_old_Mouse_53);
RETIRED_EVENT(hnl_Object_arm_old_Mouse_54);
RETIRED_EVENT(hnl_Object_arm_old_Mouse_56);
RETIRED_EVENT(hnl_Object_arm_old_Mouse_57);
RETIRED_EVENT(hnl_Object_arm_old_KeyRelease_70);
RETIRED_EVENT(hnl_Object_hud_old_Step_0);
RETIRED_EVENT(hnl_Object_hud_old_Mouse_54);
RETIRED_EVENT(hnl_Object_hud_old_KeyPress_32);
RETIRED_EVENT(hnl_Object_hud_old_KeyPress_88);
#undef RETIRED_EVENT
}  // namespace hnl

namespace {

using Event = void (*)(CObjectInstance*, CObjectInstance*);

using Input = HeldInput;

class RetiredTest : public SharedGameTest {
protected:
    // Starts the field; the recording's step 1 is the first Step() after.
    void Begin(const std::map<int, Input>& held = {}, int steps = 0) {
        ASSERT_TRUE(StartGame(RETIRED_CONTAINER, Recording(held, steps))) << Output();
        hud = First(hnl::hud);
        guy = First(hnl::guy);
        arm = First(hnl::arm);
        cursor = First(hnl::cursor);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(guy, nullptr);
        ASSERT_NE(arm, nullptr);
        ASSERT_NE(cursor, nullptr);
        Set(hud, hnl::room_history, 100);
    }

    // Puts the item in the hud's slot and in hand; the hud's step keeps it.
    void Hold(const std::string& word, double count = 1, int slot = 0) {
        On(hud, [&] {
            hnl::self[hnl::slots][slot] = word;
            hnl::self[hnl::quantities][slot] = count;
        });
        Set(hud, hnl::current_item_index, slot);
        Set(hud, hnl::current_item, word);
    }

    void Run(Event event, CObjectInstance* self) { event(self, self); }

    template <typename Body>
    void On(CObjectInstance* self, Body body) {
        hnl::Frame frame(self, self);
        body();
    }

    hnl::Value Element(CObjectInstance* instance, const hnl::Var& array, int index) {
        hnl::Frame frame(instance, instance);
        return hnl::Value(hnl::self[array][index]);
    }
    void SetElement(CObjectInstance* instance, const hnl::Var& array, int index, const hnl::Value& value) {
        hnl::Frame frame(instance, instance);
        hnl::self[array][index] = value;
    }

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }

    // Ends every instance of the object (marked now, removed after the step).
    void Clear(const hnl::Object& object) {
        hnl::Frame frame(hud, hud);
        with(object) hnl::instance_destroy();
    }

    // The uniform draws that follow a seed: random(n) is n times the next.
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
