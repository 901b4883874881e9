// What a person's hands can do with the keys and the mouse, step by step
// (a step is a thirtieth of a second): the bot says what it wants pressed
// and where it wants the pointer, and its hands give the step's input
// within their reach.
//
// - The pointer stays inside the game window and moves as a hand moves
//   it: its speed grows and falls by at most kHandSpeedChange a step, up
//   to kHandSpeed (well under the 200 pixels a step that
//   tools/playthrough/make-recording --check allows), braking in time to
//   stop where it is wanted, and following a place that moves (its speed
//   taken on). It never jumps out and back.
// - A key or a button goes down (a press) only while the second before
//   holds fewer than kPressesASecond presses; a press it cannot make yet
//   waits (the key or button stays up) and is asked for again by the bot.
//   Firing leaves room for the moves: a press of the left button that
//   fires takes a place only while fewer than kFiringPresses are taken.
// - A button goes down only with the pointer on the place it is wanted
//   at (within the request's reach).
// Held keys and buttons stay down as long as they are wanted; letting go
// is free.
#pragma once

#include <deque>

#include "tests/playthrough/ScriptedRecord.h"

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
constexpr double kHandSpeed = 140, kHandSpeedChange = 35;
constexpr int kPressesASecond = 8, kFiringPresses = 5, kStepsASecond = 30;

// What the bot wants of a step: the keys and buttons down and the pointer's
// window place, how near the pointer must be to it for a button to go down,
// and whether the left button fires.
struct HandRequest {
    ScriptedStep wanted;
    double reach = 2;
    bool firing = false;
};

class Hands {
public:
    // The step's input for the request, and the hands moved on by it.
    ScriptedStep Next(const HandRequest& request);
    // Where the pointer is (after the last step).
    double X() const { return x_; }
    double Y() const { return y_; }
    // Whether `presses` presses other than a shot could be made in the next
    // step.
    bool CanPress(int presses = 1) const { return PressesInTheLastSecond() + presses <= kPressesASecond; }
    // The steps the pointer has stood still.
    int Still() const { return still_; }

private:
    struct Motion {
        double x, y, vx, vy;
    };
    Motion Move(double x, double y) const;
    int PressesInTheLastSecond() const;

    double x_ = kWindowWidth / 2, y_ = kWindowHeight / 2, vx_ = 0, vy_ = 0;
    // The place wanted in the step before, to follow one that moves.
    double wanted_x_ = kWindowWidth / 2, wanted_y_ = kWindowHeight / 2;
    bool started_ = false;
    int still_ = 0;
    ScriptedStep before_;
    // The presses of each of the last steps, newest last.
    std::deque<int> presses_;
};
