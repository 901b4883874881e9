// What the game-flow tests share: the fixture game started in its title
// room, a frame to call the game's code in, and the save area's files.
#pragma once

#include <functional>
#include <string>

#include "Game/flow/SaveSnapshot.h"
#include "HNL_Names.h"
#include "tests/support/GameHarness.h"

class FlowTest : public GameHarness {
protected:
    // Starts the fixture in the title room; the controller, its managers,
    // the audio manager and the player are there.
    void StartFlow();
    // The current room's index and name.
    int Room() const;
    std::string RoomName() const;
    // How many instances the room holds.
    int InstanceCount() const;
    // Requests a room by its name and runs the frame in which it starts.
    void GoTo(const std::string& room);
    CObjectInstance* Control() const { return First(hnl::persistent_control); }
    CObjectInstance* Player() const { return First(hnl::guy); }
    CObjectInstance* Hud() const { return First(hnl::hud); }
    // Runs a script with the instance as the caller.
    hnl::Value Run(CObjectInstance* caller, hnl::Value (*script)());
    std::string ReadSave(const std::string& name) const;
    // Writes a file into the save area of the game started, making the
    // area's folders; fails the test, saying why, where it cannot.
    void WriteSave(const std::string& name, const std::string& text) const;
    bool SaveExists(const std::string& name) const;

    // The hud and the upgrade manager as a game starts them, with their
    // arrays' starting sizes (twelve upgrades, 42 progress values, two
    // texts, twelve seen flags): texts "empty", reals 0.
    void GiveStartingState();
    // A variable of the snapshot (index -1 for a single one), read on the
    // first instance and written on all.
    hnl::Value Saved(const hnl::SaveGroup& group, const hnl::SaveKey& key, int index);
    void Store(const hnl::SaveGroup& group, const hnl::SaveKey& key, int index, const hnl::Value& value);
};

// Visits every variable of the snapshot and each element of its arrays at
// their starting sizes: visit(group, key, index), index -1 for single keys.
void EachSavedValue(const std::function<void(const hnl::SaveGroup&, const hnl::SaveKey&, int)>& visit);

// An array value made of the given elements.
hnl::Value ArrayOf(std::initializer_list<hnl::Value> elements);
