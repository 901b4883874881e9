/*
 * Turns a sparse map of held input into one full input record per step, starts the game with those
 * records, and gives the tests short ways to read and set the hud's inventory. Start builds the
 * recording first, hands it to the base fixture together with the room, and only then creates the
 * player and its arm. The inventory helpers work on hud_, so they are for use after Start has
 * succeeded.
 */
#include "tests/hud/step/HudStepSupport.h"

namespace {

// Step 1 of a recording is the first step after the hud is made: the game's
// start and the hud's first room step come before it.
constexpr int LEAD_STEPS = 1;

// Makes steps + 1 records, for steps 0 to steps, the extra one covering the lead step. Pressed and
// released are not given by the caller but come from comparing each step with the one before: a
// key entered for step 1 alone is pressed in step 1 and released in step 2.
std::vector<InputStateRecord> Recording(const std::map<int, Held>& held, int steps) {
    std::vector<InputStateRecord> records;
    Held before, now;
    int x = 0, y = 0;
    int last_key = 0;
    for (int step = 1 - LEAD_STEPS; step <= steps; step++) {
        auto at = held.find(step);
        // A step without an entry holds no keys, button or wheel; only the pointer carries over.
        now = at == held.end() ? Held{} : at->second;
        if (now.x >= 0) x = now.x;
        if (now.y >= 0) y = now.y;
        InputStateRecord state{};
        auto holds = [](const Held& h, int key) {
            for (int k : h.keys)
                if (k == key) return true;
            return false;
        };
        for (int key = 0; key < 256; key++) {
            bool down = holds(now, key), was = holds(before, key);
            state.keyDown[key] = down;
            state.keyPressed[key] = down && !was;
            state.keyReleased[key] = was && !down;
            // The last key stays set after its release. When several keys go down in one step the
            // highest code wins, because the loop runs upwards.
            if (down && !was) last_key = key;
        }
        state.lastKey = state.currentKey = last_key;
        state.buttonDown[0] = now.left;
        state.buttonPressed[0] = now.left && !before.left;
        state.buttonReleased[0] = before.left && !now.left;
        state.lastButton[0] = state.currentButton[0] = now.left ? 1 : 0;
        state.wheelUp[0] = now.wheelUp;
        state.wheelDown[0] = now.wheelDown;
        state.mouseX[0] = state.windowMouseX = x;
        state.mouseY[0] = state.windowMouseY = y;
        records.push_back(state);
        before = now;
    }
    return records;
}

}  // namespace

bool HudStepTest::Start(const std::map<int, Held>& held, int steps, bool player) {
    if (!StartWithHud(FIRST_ROOM, HUDSTEP_CONTAINER, held.empty() ? std::vector<InputStateRecord>{}
                                                                  : Recording(held, steps)))
        return false;
    // Nothing is created if the game did not start. The arm's toss power and charge time are set
    // to zero so that each test begins from the same values.
    if (player) {
        guy_ = Create(hnl::guy, 400, 400);
        arm_ = Create(hnl::arm, 400, 400);
        Set(arm_, hnl::toss_power, 0);
        Set(arm_, hnl::charge_time, 0);
    }
    return true;
}

std::vector<std::string> HudStepTest::Slots() {
    std::vector<std::string> words;
    for (int k = 0; k < 11; k++) words.push_back(At(hud_, hnl::slots, k).ToText());
    return words;
}

std::vector<double> HudStepTest::Quantities() {
    std::vector<double> counts;
    for (int k = 0; k < 11; k++) counts.push_back(At(hud_, hnl::quantities, k).Real());
    return counts;
}

void HudStepTest::Put(int slot, const std::string& word, double count) {
    OnHud([&] {
        hnl::self[hnl::slots][slot] = word;
        hnl::self[hnl::quantities][slot] = count;
        return hnl::Value();
    });
}

// Counts plays over the whole game, so a test interested in a few steps has to subtract an earlier
// reading.
size_t HudStepTest::PlaysOf(const hnl::Resource& sound) {
    size_t n = 0;
    for (const auto& play : Plays())
        if (play.sound == sound.Index()) n++;
    return n;
}
