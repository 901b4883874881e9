// The player's tests run in its test game: the field's floor and wall, the
// HUD object, and what the tests place around the player, step by step with
// recorded keys. Collision and draw events are also run directly, with the
// player and the instance it touches, where a test needs exact values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

namespace hnl {
void hnl_Object_guy_Collision_339(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_318(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_319(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_320(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_325(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_330(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_324(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_433(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_408(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_388(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_371(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_369(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_367(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Collision_406(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Step_2(CObjectInstance* self, CObjectInstance* other);
void hnl_Object_guy_Draw_0(CObjectInstance* self, CObjectInstance* other);
}  // namespace hnl

namespace {

constexpr int W = 87, A = 65, S = 83, D = 68;
constexpr double FLOOR_TOP = 1400;

class PlayerTest : public SharedGameTest {
protected:
    // Starts the field with the HUD's state for a healthy player without
    // armour, helmet or upgrades, and the sound falloffs of the game.
    void Begin(const std::vector<InputStateRecord>& input = {}) {
        ASSERT_TRUE(StartGame(PLAYER_CONTAINER, input)) << Output();
        hud = First(hnl::hud);
        ASSERT_NE(hud, nullptr);
        Set(hud, hnl::hp, 100);
        Set(hud, hnl::armor_damage_scaler, 1);
        Set(hud, hnl::armor, "none");
        Set(hud, hnl::helmet, "none");
        Set(hud, hnl::helmet_hp, 0);
        Set(hud, hnl::room_history, 100);
        SetGlobal(hnl::weapon_falloff_ref, 350);
        SetGlobal(hnl::weapon_falloff_dist, 800);
        SetGlobal(hnl::splosion_falloff_ref, 650);
        SetGlobal(hnl::movement_falloff_dist, 800);
    }

    // Ends every instance of the object (marked now, removed after the step).
    void Clear(const hnl::Object& object) {
        hnl::Frame frame(hud, hud);
        with (object) hnl::instance_destroy();
    }

    // A fresh player standing on the floor at x in the running game, and
    // the HUD as Begin leaves it: what earlier cases placed is cleared.
    CObjectInstance* FreshPlayer(double x) {
        for (const hnl::Object* object : {&hnl::guy, &hnl::arm, &hnl::guysplosion, &hnl::bullet_generic,
                                          &hnl::nadesplosion, &hnl::useless_placeholder, &hnl::persistent_control}) {
            Clear(*object);
        }
        Set(hud, hnl::hp, 100);
        Set(hud, hnl::armor_damage_scaler, 1);
        Set(hud, hnl::armor, "none");
        Set(hud, hnl::helmet, "none");
        Set(hud, hnl::helmet_hp, 0);
        Step(1);
        return PlayerOnFloor(x);
    }

    // The player standing on the floor at x.
    CObjectInstance* PlayerOnFloor(double x) {
        CObjectInstance* guy = Create(hnl::guy, x, FLOOR_TOP - 40);
        Step(15);  // falls the last pixels and stands
        return guy;
    }

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }

    // Whether a sound started since `from` plays.
    bool Played(const hnl::Resource& sound, size_t from = 0) {
        for (size_t i = from; i < Plays().size(); i++)
            if (Plays()[i].sound == sound.index) return true;
        return false;
    }

    double ViewElement(const hnl::Var& variable) {
        hnl::Frame frame(hud, hud);
        return hnl::Value(hnl::global[variable][0]).Real();
    }

    hnl::Value Perform(CObjectInstance* self, double type, double number) {
        hnl::Frame frame(self, self);
        return hnl::event_perform(type, number);
    }

    CObjectInstance* hud = nullptr;
};

}  // namespace
