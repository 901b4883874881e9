// The enemy arms' tests run in their test game: a floor, the HUD and the
// listener, with stub holders (the game's enemy objects without events)
// whose variables the tests set, arms that step through the arm scripts,
// and the real gun emplacement, sniper post and player.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

inline constexpr double FLOOR_TOP = 700;

// What is held in one step: keys, mouse buttons and the pointer in room
// pixels (the view shows the room from its corner at the window's size).
using Held = HeldInput;

class EnemyArmTest : public SharedGameTest {
protected:
    // Starts the field with a recording (steps counted from 1) and the HUD
    // past the room's first steps.
    void Begin(const std::map<int, Held>& held = {}, int steps = 0);

    // A stub holder standing at (x, y): sees the player, calm, facing right.
    CObjectInstance* Holder(const hnl::Object& object, double x, double y);
    // An arm of the holder with the weapon word, ready to fire.
    CObjectInstance* ArmOf(const hnl::Object& object, CObjectInstance* holder, const std::string& word);
    // The player at (x, y), held still unless the test lets it go.
    CObjectInstance* Player(double x, double y);

    // Runs a script or an event function with the instance as self.
    template <typename F>
    void As(CObjectInstance* instance, F&& body) {
        hnl::Frame frame(instance, instance);
        body();
    }

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }
    size_t PlaysOf(const hnl::Resource& sound, size_t from = 0);
    const AudioPlayRecord* LastPlayOf(const hnl::Resource& sound);
    // Whether an instance of this id still exists (the instance may be gone).
    bool Exists(double id);

    CObjectInstance* hud = nullptr;
};
