// The cards' and items' tests run in the items test game: the field's floor,
// the HUD (with both cards), the message box, the cursor and the upgrade
// manager, with a recorded pointer and right button, and a seeded random
// sequence. Events are also run directly on an instance where a test needs
// exact positions (a right press from a given distance).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

// What one step of a recording holds: the pointer in room pixels (the view
// shows the room from its corner at the window's size) and the right
// button. A step without an entry keeps the pointer and lets the button go.
struct Pointer {
    int x = -1, y = -1;
    bool right = false;
};

class ItemsTest : public SharedGameTest {
protected:
    // Starts the field with the recording (steps from 1, after the first
    // drawing has laid out the view) and a fixed random seed.
    void Begin(const std::map<int, Pointer>& recording = {}, int steps = 0);

    // Moves the pointer (whole room pixels) and the cursor object with it.
    void CursorAt(double x, double y);
    // Moves the pointer alone to the room point, as the view last drawn
    // shows it; answers the window point.
    std::pair<int, int> WindowAt(double x, double y);
    // Moves the pointer to the window point, from this step on.
    void PointerAt(int wx, int wy);
    CObjectInstance* Player(double x, double y);
    // Runs an event of an instance as the runner would.
    void Perform(CObjectInstance* self, double type, double number);
    hnl::Value On(CObjectInstance* self, const std::function<hnl::Value()>& body);

    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    std::string Text(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).ToText(); }
    double HudReal(const hnl::Var& variable) { return Real(hud, variable); }
    void SetHud(const hnl::Var& variable, const hnl::Value& value) { Set(hud, variable, value); }
    // Inventory slots 0..8.
    void Put(int slot, const std::string& word, double count = 1);
    std::string SlotWord(int slot);
    double SlotCount(int slot);
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }
    size_t PlaysOf(const hnl::Resource& sound);

    CObjectInstance* hud = nullptr;
    CObjectInstance* card = nullptr;
    CObjectInstance* gunCard = nullptr;
    CObjectInstance* message = nullptr;
    CObjectInstance* cursor = nullptr;
};
