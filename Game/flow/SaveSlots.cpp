// The save slots: naming the slot of a new game, writing the snapshot,
// patching the play time after a death, and loading a slot.
//
// A slot's file is found from the slot number alone ("save_slot1.ini" to
// "save_slot3.ini"); the save name that a file holds is written for the
// title screen's sake but never used to build a path. The INI service
// writes a file whole into a new file and renames it over the old one, so
// a save that cannot be written leaves the slot as it was; it tells the
// terminal so (standard error), with the file and the reason.
#include "Game/flow/SaveSnapshot.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

constexpr const char* SECTION = "save";

void WriteGroup(const SaveGroup& group) {
    SaveSnapshot_ForEach(group, [&](int index) {
        for (int k = 0; k < group.count; k++) {
            const SaveKey& key = group.keys[k];
            std::string name = SaveSnapshot_Key(group, key, index);
            Value value =
                index < 0 ? Value((*group.object)[*key.variable]) : Value((*group.object)[*key.variable][index]);
            if (key.form == SaveForm::Real)
                ini_write_real(SECTION, name, value);
            else
                ini_write_string(SECTION, name, value);
        }
    });
}

void ReadGroup(const SaveGroup& group) {
    SaveSnapshot_ForEach(group, [&](int index) {
        for (int k = 0; k < group.count; k++) {
            const SaveKey& key = group.keys[k];
            std::string name = SaveSnapshot_Key(group, key, index);
            Value value = key.form == SaveForm::Real ? ini_read_real(SECTION, name, key.missing_real)
                                                     : ini_read_string(SECTION, name, key.missing_text);
            if (index < 0)
                (*group.object)[*key.variable] = value;
            else
                (*group.object)[*key.variable][index] = value;
        }
    });
}

void Refuse(const std::string& file, const std::string& why) {
    show_debug_message("Cannot load the saved game " + file + ": " + why);
}

// The open slot's file, or false (with a message) while no slot has been
// chosen: the save name is still the number it starts as.
bool OpenSlotFile(const char* what) {
    Value stem = persistent_control[savename];
    if (!stem.IsString()) {
        show_debug_message(std::string("No save slot is chosen: ") + what + " is not written");
        return false;
    }
    ini_open(stem + ".ini");
    return true;
}

}  // namespace

// Names the slot of a new game (the calling slot button's `slot`) and goes
// to the intro slides. Nothing is written until the first save.
HNL_SCRIPT_BODY(scr_new_save) {
    std::string stem;
    if (!SaveSnapshot_SlotName(self[slot], &stem)) {
        show_debug_message("A new game needs a save slot from 1 to 3, not " + Value(self[slot]).ToText());
        return nothing;
    }
    persistent_control[savename] = stem;
    global[room] = 3;
    return nothing;
}

HNL_SCRIPT_BODY(scr_save) {
    hud[swag_vars][22] = 0;
    if (instance_exists(blood_and_rubble) && surface_exists(blood_and_rubble[surf_blood]))
        surface_free(blood_and_rubble[surf_blood]);
    if (!OpenSlotFile("the game")) return nothing;
    // A fresh section: no key of an earlier snapshot survives, other
    // sections stay as they are.
    if (ini_section_exists(SECTION)) ini_section_delete(SECTION);
    int count = 0;
    const SaveGroup* groups = SaveSnapshot_Groups(&count);
    for (int g = 0; g < count; g++) {
        WriteGroup(groups[g]);
        // The room stands among the single keys, after the player's place
        // and the save lock.
        if (groups[g].object == &persistent_control && groups[g].loop == SaveLoop::None && g > 0)
            ini_write_real(SECTION, "room", global[room]);
    }
    ini_close();
    return nothing;
}

// After a death only the play time goes into the slot, and only where the
// slot already holds a save with it.
HNL_SCRIPT_BODY(scr_save_death_vars) {
    if (!OpenSlotFile("the play time")) return nothing;
    if (ini_section_exists(SECTION)) {
        Value key = "hud.swag_vars[" + string(24) + "]";
        if (ini_key_exists(SECTION, key)) {
            ini_key_delete(SECTION, key);
            ini_write_real(SECTION, key, hud[swag_vars][24]);
        }
    }
    ini_close();
    return nothing;
}

// Runs in the hud: restores the snapshot of the hud's `slot`, makes the
// player at the saved place and goes to the saved room. A slot without a
// save, or one whose room is no room of the game, is refused before
// anything changes.
HNL_SCRIPT_BODY(scr_load) {
    std::string stem;
    if (!SaveSnapshot_SlotName(self[slot], &stem)) {
        show_debug_message("There is no save slot " + Value(self[slot]).ToText() + " to load; the slots are 1 to 3");
        return nothing;
    }
    std::string file = stem + ".ini";
    ini_open(file);
    if (!ini_section_exists(SECTION)) {
        ini_close();
        return nothing;
    }
    Value saved_room = ini_read_real(SECTION, "room", global[room]);
    if (!room_exists(saved_room)) {
        ini_close();
        Refuse(file, "its room " + saved_room.ToText() + " is no room of the game");
        return nothing;
    }
    instance_create(self[x], self[y], guy);
    hud[alarm][0] = 2;
    int count = 0;
    const SaveGroup* groups = SaveSnapshot_Groups(&count);
    for (int g = 0; g < count; g++) ReadGroup(groups[g]);
    // The save name is the slot's own, whatever the file says.
    persistent_control[savename] = stem;
    hud[kill_progress_points] = 1;
    room_goto(saved_room);
    guy[myPress_a] = 0;
    guy[myPress_d] = 0;
    guy[myPress_w] = 0;
    guy[myPress_s] = 0;
    guy[image_speed] = 0;
    ini_close();
    return nothing;
}

}  // namespace hnl
