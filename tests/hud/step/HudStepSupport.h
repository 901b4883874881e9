// The hud in play: the step fixture's game with the hud, the player and its
// arm, recorded input of keys, the left button, the wheel and the pointer,
// and the inventory read back whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/hud/HudTestSupport.h"

// What is held in one step of a recording: keys, the left button, the wheel,
// and the pointer in room pixels of the fixture's room (whose view shows the
// room from its corner at the window's size). A step without an entry keeps
// the pointer where the step before left it.
struct Held {
    std::vector<int> keys;
    bool left = false;
    bool wheelUp = false, wheelDown = false;
    int x = -1, y = -1;
};

class HudStepTest : public HudTest {
protected:
    // Starts the game with the recording (steps counted from 1, the first
    // step after the hud is made), makes the hud and, when asked, the
    // player and its arm at (400, 400).
    bool Start(const std::map<int, Held>& held = {}, int steps = 0, bool player = true);

    // The inventory as text forms and counts, in slot order.
    std::vector<std::string> Slots();
    std::vector<double> Quantities();
    double Real(CObjectInstance* instance, const hnl::Var& variable) { return Get(instance, variable).Real(); }
    double HudReal(const hnl::Var& variable) { return Real(hud_, variable); }
    // Sets one inventory slot.
    void Put(int slot, const std::string& word, double count = 1);
    // The number of instances of an object.
    size_t Count(const hnl::Object& object) { return Instances(object).size(); }
    // How many sounds of one kind played since the game began.
    size_t PlaysOf(const hnl::Resource& sound);

    CObjectInstance* guy_ = nullptr;
    CObjectInstance* arm_ = nullptr;
};
