// The bot's hands (Hands.h) against what a person's hands can do: the
// pointer inside the window, moving no more than kHandSpeed a step, never
// out and back, and on a place that stands or moves once it has come
// there; no more than kPressesASecond presses in any second, firing within
// its share; a button down only with the pointer on its place.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/playthrough/Hands.h"

namespace {

// The steps given, checked as make-recording --check checks a script.
void ExpectWithinReach(const std::vector<ScriptedStep>& steps) {
    ScriptedStep before;
    std::vector<int> presses;
    for (size_t n = 0; n < steps.size(); n++) {
        const ScriptedStep& s = steps[n];
        SCOPED_TRACE("step " + std::to_string(n + 1));
        EXPECT_TRUE(s.x >= 0 && s.x < kWindowWidth && s.y >= 0 && s.y < kWindowHeight) << s.x << "," << s.y;
        if (n > 0) {
            EXPECT_LE(std::hypot(s.x - before.x, s.y - before.y), kHandSpeed + 1);
        }
        if (n > 1) {
            const ScriptedStep& first = steps[n - 2];
            double out = std::hypot(before.x - first.x, before.y - first.y);
            double back = std::hypot(s.x - before.x, s.y - before.y);
            double gap = std::hypot(s.x - first.x, s.y - first.y);
            EXPECT_FALSE(out > 50 && back > 50 && gap < std::min(out, back) / 2) << "out and back";
        }
        int made = 0;
        for (int key : s.keys) made += !before.keys.count(key);
        for (int button : s.buttons) made += !before.buttons.count(button);
        presses.push_back(made);
        int in_second = 0;
        for (size_t k = presses.size() > 30 ? presses.size() - 30 : 0; k < presses.size(); k++) in_second += presses[k];
        EXPECT_LE(in_second, kPressesASecond);
        before = s;
    }
}

struct Place {
    double x, y;
};

// The pointer sent to each place in turn for `hold` steps, from far apart
// to a step apart, in and out of the window.
TEST(BotHands, MoveThePointerAsAHandDoesAndComeToRest) {
    const struct {
        const char* what;
        std::vector<Place> places;
        int hold;
    } cases[] = {
        {"corner to corner", {{0, 0}, {1023, 767}, {0, 767}, {1023, 0}}, 40},
        {"back and forth each step", {{100, 100}, {900, 600}}, 1},
        {"back and forth every third step", {{500, 300}, {700, 300}}, 3},
        {"outside the window", {{-400, 300}, {2000, 900}, {512, -50}}, 30},
        {"where it stands", {{512, 384}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hands hands;
        std::vector<ScriptedStep> steps;
        for (int round = 0; round < 6; round++)
            for (const Place& place : c.places) {
                HandRequest request;
                request.wanted.x = int(place.x), request.wanted.y = int(place.y);
                for (int k = 0; k < c.hold; k++) steps.push_back(hands.Next(request));
                // Held long enough, it is on the place (at the window's edge
                // for one outside).
                if (c.hold >= 30) {
                    EXPECT_EQ(steps.back().x, std::clamp(int(place.x), 0, kWindowWidth - 1));
                    EXPECT_EQ(steps.back().y, std::clamp(int(place.y), 0, kWindowHeight - 1));
                }
            }
        ExpectWithinReach(steps);
    }
}

// Stopped on its way where it stands (the bot leaves the pointer where it
// is): it comes to rest near there.
TEST(BotHands, StopWhereTheyAreOnTheWay) {
    Hands hands;
    std::vector<ScriptedStep> steps;
    HandRequest far;
    far.wanted.x = 1000, far.wanted.y = 700;
    for (int k = 0; k < 4; k++) steps.push_back(hands.Next(far));
    for (int k = 0; k < 12; k++) {
        HandRequest stay;
        stay.wanted.x = steps.back().x, stay.wanted.y = steps.back().y;
        steps.push_back(hands.Next(stay));
    }
    ExpectWithinReach(steps);
    EXPECT_EQ(steps.back().x, steps[steps.size() - 2].x);
    EXPECT_EQ(steps.back().y, steps[steps.size() - 2].y);
}

// A place moving steadily is followed, and then held within a pixel.
TEST(BotHands, FollowAPlaceThatMoves) {
    for (Place speed : {Place{6, 0}, Place{-4, 3}, Place{0, -7}}) {
        SCOPED_TRACE(std::to_string(speed.x) + "," + std::to_string(speed.y));
        Hands hands;
        std::vector<ScriptedStep> steps;
        double x = 300, y = 500;
        for (int k = 0; k < 60; k++, x += speed.x, y += speed.y) {
            HandRequest request;
            request.wanted.x = int(std::lround(x)), request.wanted.y = int(std::lround(y));
            steps.push_back(hands.Next(request));
            if (k >= 20) {
                EXPECT_LE(std::hypot(steps.back().x - request.wanted.x, steps.back().y - request.wanted.y), 1) << k;
            }
        }
        ExpectWithinReach(steps);
    }
}

// Keys and buttons wanted anew every step: no more presses than a second
// allows, a shot only within its share while the moves take the rest, held
// ones kept down, and a button only with the pointer on its place.
TEST(BotHands, PressNoFasterThanAPersonCan) {
    Hands hands;
    std::vector<ScriptedStep> steps;
    int shots = 0, moves = 0;
    for (int k = 0; k < 120; k++) {
        HandRequest request;
        request.wanted.x = 512, request.wanted.y = 384;
        // A jump and a shot wanted afresh every other step, D held all along.
        request.wanted.keys = {68};
        if (k % 2 == 0) request.wanted.keys.insert(87), request.wanted.buttons = {1};
        request.firing = true;
        steps.push_back(hands.Next(request));
        EXPECT_TRUE(steps.back().keys.count(68)) << "D let go in step " << k + 1;
        if (k > 0) {
            shots += steps.back().buttons.count(1) && !steps[k - 1].buttons.count(1);
            moves += steps.back().keys.count(87) && !steps[k - 1].keys.count(87);
        }
    }
    ExpectWithinReach(steps);
    EXPECT_LE(shots, 4 * kFiringPresses);
    EXPECT_GT(moves, shots);

    // A click far from the pointer waits until the pointer is there (a
    // second after the last press).
    HandRequest rest;
    rest.wanted.x = 512, rest.wanted.y = 384;
    for (int k = 0; k < 30; k++) hands.Next(rest);
    HandRequest click;
    click.wanted.x = 1000, click.wanted.y = 700;
    click.wanted.buttons = {2};
    for (int k = 0; k < 30; k++) {
        ScriptedStep s = hands.Next(click);
        bool there = std::hypot(s.x - 1000, s.y - 700) <= click.reach;
        EXPECT_EQ(s.buttons.count(2) > 0, there) << "step " << k + 1 << " at " << s.x << "," << s.y;
        if (there) break;
    }
}

}  // namespace
