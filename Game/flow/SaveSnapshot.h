// The snapshot that a save slot holds: every key of section "save", the
// variable it stands for, its value form and the default a load gives when
// the key is missing. The writer and the reader walk this one table, so the
// two always agree on the keys, their spelling and their forms.
#pragma once

#include "HNL_Names.h"

namespace hnl {

enum class SaveForm : uint8_t { Real, Text };

// How a group's keys are indexed, and how far its loop runs.
enum class SaveLoop : uint8_t {
    None,             // single keys: "hud.hp"
    InventorySlots,   // "hud.slots_" + i for i = 0 to 10
    BoxCells,         // "hud.b1_slots_" + i for i = 0 to 4
    UpgradeTable,     // "swagger_manager.swag_names[" + i + "]" while i < the upgrades' count
    OwnLength,        // "hud.swag_vars[" + i + "]" while i < the array's own length
    SeenArrayLength,  // "hud.seen_array[" + i + "]" while i < hud.seen_array_length
};

struct SaveKey {
    const Var* variable;
    const char* name;  // the key's text after the object and the point
    SaveForm form;
    // What a load gives for a missing key.
    double missing_real;
    const char* missing_text;
};

struct SaveGroup {
    const Object* object;
    const char* object_name;
    SaveLoop loop;
    const SaveKey* keys;
    int count;
};

// The groups in the order a save writes them (the key "room" stands apart).
const SaveGroup* SaveSnapshot_Groups(int* count);

// The key text of an element: "hud.slots_3", "hud.swag_vars[24]", "hud.hp".
std::string SaveSnapshot_Key(const SaveGroup& group, const SaveKey& key, int index);
// Runs a group's loop in the calling instance's variable i (which keeps the
// last bound afterwards, as the game's scripts leave it): `visit(index)`
// for every element, or once with -1 for single keys.
template <typename Visit>
void SaveSnapshot_ForEach(const SaveGroup& group, Visit&& visit);
// The bound of a group's loop, taken from the live arrays before each pass.
double SaveSnapshot_Bound(const SaveGroup& group);

template <typename Visit>
void SaveSnapshot_ForEach(const SaveGroup& group, Visit&& visit) {
    if (group.loop == SaveLoop::None) {
        visit(-1);
        return;
    }
    for (self[i] = 0; self[i] < SaveSnapshot_Bound(group); self[i] += 1) visit(Value(self[i]).Int());
}

// The save slot's file stem for a slot number, "save_slot1" to "save_slot3";
// false (with nothing written) for anything but a whole number from 1 to 3.
bool SaveSnapshot_SlotName(const Value& slot, std::string* stem);

}  // namespace hnl
