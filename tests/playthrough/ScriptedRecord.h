// The record that tools/playthrough/make-recording writes for one step of a
// play-through script, for the programs that play the game and write what
// they fed as a script: fed records and replayed ones are then the same.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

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

// Steps fed one by one as records and written down as the script lines
// that give make-recording the same records: keys held and released, the
// pointer where it moves ("mouse X Y"), a left press with the pointer in
// the same line ("fire X Y") and a right press ("click right").
class ScriptedInput {
public:
    void Encode(int step, const ScriptedStep& now, uint8_t record[IO_RECORD_SIZE]) {
        auto line = [&](const std::string& action) { script_ += std::to_string(step) + " " + action + "\n"; };
        for (int key : carry_.before.keys)
            if (!now.keys.count(key)) line("release " + KeyName(key));
        for (int key : now.keys)
            if (!carry_.before.keys.count(key)) line("hold " + KeyName(key));
        std::string at = std::to_string(now.x) + " " + std::to_string(now.y);
        if (now.buttons.count(1))
            line("fire " + at);
        else if (now.x != carry_.before.x || now.y != carry_.before.y)
            line("mouse " + at);
        if (now.buttons.count(2)) line("click right");
        EncodeScriptedStep(now, &carry_, record);
    }

    const std::string& Script() const { return script_; }

private:
    static std::string KeyName(int key) {
        switch (key) {
            case 32: return "SPACE";
            case 27: return "ESCAPE";
            case 16: return "SHIFT";
        }
        if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
        return std::to_string(key);
    }

    ScriptedCarry carry_;
    std::string script_;
};
