// The soak test of development, stage 8 of the hud's step and the hud's Esc
// and Enter. Switched on (stress_testing 1, which no game code sets) the
// game runs at 80 steps a second and plays itself in passes: in the title
// room it loads slot 1, the player rolls right every step until it reaches
// hmid1 or room5_1bottom, and there, after five steps, the pass's number
// goes into the save file's section "stress_testing" and the game restarts.
// Only a save slot's own file ("save_slot" and its number) is opened.
#include "Game/hud/HudStep.h"
#include "HNL_Names.h"

namespace hnl {
namespace {

const char* const SECTION = "stress_testing";

bool On() { return self[stress_testing] == 1; }

// The current save's name when it is a save slot's; otherwise a text that
// is no slot's, and nothing is opened.
bool CurrentSaveFile(Value& file) {
    if (!instance_exists(persistent_control)) return false;
    Value name = persistent_control[savename];
    if (!Hud_IsSaveSlotName(name)) return false;
    file = name + ".ini";
    return true;
}

void PassStart() {
    self[slot] = 1;
    ini_open(Value("save_slot") + string(self[slot]) + ".ini");
    if (ini_section_exists(SECTION)) {
        self[stress_iteration] = ini_read_real(SECTION, "hud.stress_iteration", 0);
        ini_close();
        self[stress_iteration] += 1;
    } else {
        ini_close();
    }
    scr_load();
}

void PassEnd() {
    Value file;
    if (CurrentSaveFile(file)) {
        ini_open(file);
        if (ini_section_exists(SECTION)) ini_section_delete(SECTION);
        ini_write_string(SECTION, "persistent_control.savename", persistent_control[savename]);
        ini_write_real(SECTION, "hud.stress_iteration", self[stress_iteration]);
        ini_close();
    }
    game_restart();
}

}  // namespace

void HudStep_StressTest() {
    if (!On()) return;
    global[room_speed] = 80;
    if (global[room] == menu) {
        PassStart();
        return;
    }
    if (instance_exists(guy)) {
        guy[image_xscale] = 1;
        with(guy) event_perform(9, 16);
    }
    if ((global[room] == hmid1 || global[room] == room5_1bottom) && self[room_history] > 5) PassEnd();
}

// Esc ends the test for good: its section goes, then the game.
HNL_EVENT(hnl_Object_hud_KeyPress_27) {
    if (!On()) return;
    Value file;
    if (CurrentSaveFile(file)) {
        ini_open(file);
        if (ini_section_exists(SECTION)) ini_section_delete(SECTION);
        ini_close();
    }
    game_end();
}

// Enter counts the passes from 1 again; the next pass end writes it.
HNL_EVENT(hnl_Object_hud_KeyPress_13) {
    if (On()) self[stress_iteration] = 1;
}

}  // namespace hnl
