#include "tests/items/ItemsGame.h"

#include <cmath>
#include <cstring>

#include "Files/IO/IO_Main.h"

namespace {

// Step 1 of a recording is the first step after Begin's own step.
constexpr int LEAD_STEPS = 1;

std::vector<InputStateRecord> Recording(const std::map<int, Pointer>& held, int steps) {
    std::vector<InputStateRecord> records;
    int x = 0, y = 0;
    bool before = false;
    for (int step = 1 - LEAD_STEPS; step <= steps; step++) {
        auto at = held.find(step);
        Pointer now = at == held.end() ? Pointer{} : at->second;
        if (now.x >= 0) x = now.x;
        if (now.y >= 0) y = now.y;
        InputStateRecord state{};
        // Device 0's right button is entry 1.
        state.buttonDown[1] = now.right;
        state.buttonPressed[1] = now.right && !before;
        state.buttonReleased[1] = before && !now.right;
        state.lastButton[0] = state.currentButton[0] = now.right ? 2 : 0;
        state.mouseX[0] = state.windowMouseX = x;
        state.mouseY[0] = state.windowMouseY = y;
        records.push_back(state);
        before = now.right;
    }
    return records;
}

}  // namespace

void ItemsTest::Begin(const std::map<int, Pointer>& recording, int steps) {
    ASSERT_TRUE(
        StartGame(ITEMS_CONTAINER, recording.empty() ? std::vector<InputStateRecord>{} : Recording(recording, steps)))
        << Output();
    SetGlobal(hnl::weapon_falloff_ref, 350);
    SetGlobal(hnl::weapon_falloff_dist, 800);
    hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    card = First(hnl::item_profile);
    gunCard = First(hnl::weapon_profile);
    message = First(hnl::message);
    cursor = First(hnl::cursor);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(gunCard, nullptr);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(cursor, nullptr);
    Set(First(hnl::swagger_manager), hnl::self_confidence, 0);
    On(hud, [] {
        hnl::random_set_seed(51);
        return hnl::Value();
    });
    CursorAt(700, 700);
    Step(1);  // the views are laid out by the first drawing
}

std::pair<int, int> ItemsTest::WindowAt(double x, double y) {
    // The window's pixels map to the room's through the view of the frame
    // last drawn and the window's own size: find the window point of
    // (x, y) from two probes, leaving the pointer there for this step and
    // the next ones (a recording, where there is one, takes its place).
    auto roomAt = [&](int wx, int wy) {
        PointerAt(wx, wy);
        return On(hud, [] {
            return hnl::Value(hnl::Value(hnl::global[hnl::mouse_x]).Real() * 65536 +
                              hnl::Value(hnl::global[hnl::mouse_y]).Real());
        });
    };
    auto split = [](const hnl::Value& packed, double* rx, double* ry) {
        *rx = std::floor(packed.Real() / 65536);
        *ry = packed.Real() - *rx * 65536;
    };
    double x0, y0, x1, y1;
    split(roomAt(0, 0), &x0, &y0);
    split(roomAt(200, 200), &x1, &y1);
    int wx = static_cast<int>(std::lround((x - x0) * 200 / (x1 - x0)));
    int wy = static_cast<int>(std::lround((y - y0) * 200 / (y1 - y0)));
    PointerAt(wx, wy);
    return {wx, wy};
}

void ItemsTest::PointerAt(int wx, int wy) {
    InputState.mouseX[0] = InputState.windowMouseX = wx;
    InputState.mouseY[0] = InputState.windowMouseY = wy;
    IO_OnMouseMove(static_cast<uint32_t>(wx), static_cast<uint32_t>(wy));
}

void ItemsTest::CursorAt(double x, double y) {
    WindowAt(x, y);
    Set(cursor, hnl::x, x);
    Set(cursor, hnl::y, y);
}

// With a player the view is made as large as the room, which holds the
// camera still: the player's camera clamps it to the room's corner whatever
// the pointer does. (The open upgrade page would hold it too, but it hides
// the cards.)
CObjectInstance* ItemsTest::Player(double x, double y) {
    On(hud, [] {
        hnl::global[hnl::view_wview][0] = 2048;
        hnl::global[hnl::view_hview][0] = 1536;
        return hnl::Value();
    });
    return Create(hnl::guy, x, y);
}

void ItemsTest::Perform(CObjectInstance* self, double type, double number) {
    hnl::Frame frame(self, self);
    hnl::event_perform(type, number);
}

hnl::Value ItemsTest::On(CObjectInstance* self, const std::function<hnl::Value()>& body) {
    hnl::Frame frame(self, self);
    return body();
}

void ItemsTest::Put(int slot, const std::string& word, double count) {
    On(hud, [&] {
        hnl::self[hnl::slots][slot] = word;
        hnl::self[hnl::quantities][slot] = count;
        return hnl::Value();
    });
}

std::string ItemsTest::SlotWord(int slot) {
    return On(hud, [&] { return hnl::Value(hnl::self[hnl::slots][slot]); }).ToText();
}

double ItemsTest::SlotCount(int slot) {
    return On(hud, [&] { return hnl::Value(hnl::self[hnl::quantities][slot]); }).Real();
}

size_t ItemsTest::PlaysOf(const hnl::Resource& sound) {
    size_t n = 0;
    for (const auto& play : Plays())
        if (play.sound == sound.index) n++;
    return n;
}
