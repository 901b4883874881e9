#include "tests/playthrough/Hands.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int KEY_A = 65, KEY_D = 68, KEY_S = 83, KEY_W = 87;

bool Moving(int key) { return key == KEY_A || key == KEY_D || key == KEY_S || key == KEY_W; }

double Clamp(double v, double high) { return std::clamp(v, 0.0, high); }

// The vector scaled down to at most `most` long.
void Cap(double* x, double* y, double most) {
    double length = std::hypot(*x, *y);
    if (length > most) *x *= most / length, *y *= most / length;
}

}  // namespace

Hands::Motion Hands::Move(double to_x, double to_y) const {
    to_x = Clamp(to_x, kWindowWidth - 1), to_y = Clamp(to_y, kWindowHeight - 1);
    // A place that moves a little from step to step (a target walking, the
    // view scrolling) is followed at its own speed; one further away is a
    // new place.
    double tvx = to_x - wanted_x_, tvy = to_y - wanted_y_;
    if (!started_ || std::hypot(tvx, tvy) > kHandSpeed / 2) tvx = tvy = 0;
    double dx = to_x - x_, dy = to_y - y_, distance = std::hypot(dx, dy);
    // Near it and nearly at its speed: on it.
    if (distance <= kHandSpeedChange && std::hypot(vx_ - tvx, vy_ - tvy) <= kHandSpeedChange)
        return {to_x, to_y, tvx, tvy};
    // Towards it no faster than braking from kHandSpeedChange a step stops
    // the hand there.
    double speed = std::min(kHandSpeed, std::sqrt(2 * kHandSpeedChange * distance));
    double want_x = tvx, want_y = tvy;
    if (distance > 0) want_x += dx / distance * speed, want_y += dy / distance * speed;
    Cap(&want_x, &want_y, kHandSpeed);
    double change_x = want_x - vx_, change_y = want_y - vy_;
    Cap(&change_x, &change_y, kHandSpeedChange);
    Motion m{x_, y_, vx_ + change_x, vy_ + change_y};
    Cap(&m.vx, &m.vy, kHandSpeed);
    m.x += m.vx, m.y += m.vy;
    // At the window's edge the hand stops there.
    double inside_x = Clamp(m.x, kWindowWidth - 1), inside_y = Clamp(m.y, kWindowHeight - 1);
    if (inside_x != m.x) m.x = inside_x, m.vx = 0;
    if (inside_y != m.y) m.y = inside_y, m.vy = 0;
    return m;
}

int Hands::PressesInTheLastSecond() const { return std::accumulate(presses_.begin(), presses_.end(), 0); }

ScriptedStep Hands::Next(const HandRequest& request) {
    const ScriptedStep& wanted = request.wanted;
    Motion m = Move(wanted.x, wanted.y);
    wanted_x_ = Clamp(wanted.x, kWindowWidth - 1), wanted_y_ = Clamp(wanted.y, kWindowHeight - 1);
    x_ = m.x, y_ = m.y, vx_ = m.vx, vy_ = m.vy;
    started_ = true;
    ScriptedStep out;
    out.x = int(std::lround(x_)), out.y = int(std::lround(y_));
    int used = PressesInTheLastSecond(), made = 0;
    auto press = [&](bool firing) {
        if (used + made >= (firing ? kFiringPresses : kPressesASecond)) return false;
        made++;
        return true;
    };
    // Held ones stay down; new presses in turn, the keys that act first,
    // then the right button and a left click that does not fire, the moves,
    // and a shot last.
    for (int key : wanted.keys)
        if (before_.keys.count(key)) out.keys.insert(key);
    for (int button : wanted.buttons)
        if (before_.buttons.count(button)) out.buttons.insert(button);
    bool on_it = std::hypot(out.x - wanted.x, out.y - wanted.y) <= request.reach;
    for (int key : wanted.keys)
        if (!before_.keys.count(key) && !Moving(key) && press(false)) out.keys.insert(key);
    for (int button : {2, 1}) {
        bool firing = button == 1 && request.firing;
        if (firing || !wanted.buttons.count(button) || before_.buttons.count(button) || !on_it) continue;
        if (press(false)) out.buttons.insert(button);
    }
    for (int key : wanted.keys)
        if (!before_.keys.count(key) && Moving(key) && press(false)) out.keys.insert(key);
    if (request.firing && wanted.buttons.count(1) && !before_.buttons.count(1) && on_it && press(true))
        out.buttons.insert(1);
    still_ = out.x == before_.x && out.y == before_.y ? still_ + 1 : 0;
    presses_.push_back(made);
    if (int(presses_.size()) > kStepsASecond - 1) presses_.pop_front();
    before_ = out;
    return out;
}
