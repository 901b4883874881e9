// The record that tools/playthrough/make-recording writes for one step of a
// play-through script, for the programs that play the game and write what
// they fed as a script: fed records and replayed ones are then the same.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>

#include "Files/IO/IO_Record.h"

// The input of a step: the keys and buttons down (1 left, 2 right) and the
// pointer's window position.
struct ScriptedStep {
    std::set<int> keys;
    std::set<int> buttons;
    int x = 0, y = 0;
};

// What a script's records carry from step to step.
struct ScriptedCarry {
    ScriptedStep before;
    int last_key = 0, current_key = 0, last_button = 0;
};

// A key or button is pressed in the first step it is down and released in
// the first step it is up; the last key is the newest pressed, the current
// key the newest pressed while it stays down.
inline void EncodeScriptedStep(const ScriptedStep& now, ScriptedCarry* carry, uint8_t record[IO_RECORD_SIZE]) {
    namespace O = IORecordOffset;
    const ScriptedStep& before = carry->before;
    auto put = [&](int offset, int32_t value) {
        for (int k = 0; k < 4; k++) record[offset + k] = uint8_t(uint32_t(value) >> (8 * k));
    };
    std::memset(record, 0, IO_RECORD_SIZE);
    for (int key : now.keys)
        if (!before.keys.count(key)) carry->last_key = carry->current_key = key;
    if (!now.keys.count(carry->current_key)) carry->current_key = 0;
    put(O::LastKey, carry->last_key);
    put(O::CurrentKey, carry->current_key);
    for (int key : now.keys) {
        record[O::KeyDown + key] = 1;
        if (!before.keys.count(key)) record[O::KeyPressed + key] = 1;
    }
    for (int key : before.keys)
        if (!now.keys.count(key)) record[O::KeyReleased + key] = 1;
    for (int button : now.buttons)
        if (!before.buttons.count(button)) carry->last_button = button;
    put(O::CurrentButton, now.buttons.empty() ? 0 : *now.buttons.begin());
    for (int button : now.buttons) {
        record[O::ButtonDown + button - 1] = 1;
        if (!before.buttons.count(button)) record[O::ButtonPressed + button - 1] = 1;
    }
    for (int button : before.buttons)
        if (!now.buttons.count(button)) record[O::ButtonReleased + button - 1] = 1;
    if (!now.buttons.empty() || !before.buttons.empty()) put(O::LastButton, carry->last_button);
    put(O::Cursor, now.x);
    put(O::Cursor + 4, now.y);
    put(O::WindowMouseX, now.x);
    put(O::WindowMouseY, now.y);
    carry->before = now;
}
