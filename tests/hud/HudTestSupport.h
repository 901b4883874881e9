// The hud's test game: starts the fixture, makes the hud (in the first room
// or another), runs scripts with a chosen instance as self, puts the mouse
// at a room position, and records what the fixture's stand-ins were asked:
// the message box's notices, the hud's drop key and the companions' Create
// events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HNL_Names.h"
#include "tests/support/SharedGame.h"

struct Notice {
    double picture;
    std::string title, text;
};

struct DropKey {
    double index;
    std::string item;
};

// What a companion's Create saw of the hud being made.
struct CompanionSight {
    std::string object;
    double hp;               // hud.hp
    std::string first_slot;  // string(hud.slots[0]), "" while slots is no array
    double pistol_clip_cap;  // hud.pistol_clip_cap
};

extern std::vector<Notice> Notices;
extern std::vector<DropKey> DropKeys;
extern std::vector<CompanionSight> Companions;

class HudTest : public SharedGameTest {
protected:
    void SetUp() override;

    // The fixture's rooms: the first, the title room (its view at 200, 100)
    // and one at 60 steps a second.
    static constexpr int FIRST_ROOM = 0, TITLE_ROOM = 1, FAST_ROOM = 2;

    // Starts the fixture (or another game with the same rooms' first one),
    // goes to `room` when it is not the first one and makes the hud there;
    // false when any of it failed.
    bool StartWithHud(int room = FIRST_ROOM, const std::string& container = HUD_CONTAINER,
                      const std::vector<InputStateRecord>& input = {});

    // Runs `body` with `instance` as self and other.
    hnl::Value On(CObjectInstance* instance, const std::function<hnl::Value()>& body);
    hnl::Value OnHud(const std::function<hnl::Value()>& body) { return On(hud_, body); }

    // Puts the mouse at a room position of the current view; false when the
    // room does not read it back there.
    bool MouseAt(int room_x, int room_y);

    // An element of an array variable of an instance, and its length.
    hnl::Value At(CObjectInstance* instance, const hnl::Var& array, int index);
    int Length(CObjectInstance* instance, const hnl::Var& array);

    // Fills hud.slots (and the counts) from a list of words; "" keeps a slot.
    void Fill(const std::vector<std::string>& words, const std::vector<double>& counts = {});

    CObjectInstance* hud_ = nullptr;
};
