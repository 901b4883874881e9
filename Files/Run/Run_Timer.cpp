/*
 * Measures time from a movable start through two replaceable function pointers, and waits by one
 * coarse sleep followed by polling that keeps the window's messages flowing.
 */
#include "Files/Run/Run_Timer.h"

#include "Files/Run/Run_Messages.h"
#include "Linux/SystemM.h"

namespace {
TimerClock clock_source = System_ClockMicros;
TimerSleep sleep_source = System_SleepMillis;
int64_t start_count = 0;
constexpr int64_t LONGEST_WAIT = 3000000;
constexpr int64_t SLEEP_THRESHOLD = 2000;
}  // namespace

void Timer_SetSource(TimerClock clock, TimerSleep sleep) {
    clock_source = clock ? clock : System_ClockMicros;
    sleep_source = sleep ? sleep : System_SleepMillis;
}

void Timer_Start() { start_count = clock_source(); }

int64_t Timer_Now() { return clock_source() - start_count; }

void Timer_Wait(int64_t microseconds) {
    if (microseconds <= 0) return;
    if (microseconds > LONGEST_WAIT) microseconds = LONGEST_WAIT;
    int64_t begin = Timer_Now();
    int64_t end = begin + microseconds;
    // Whole milliseconds only: 5000 sleeps 4 ms and 2500 sleeps 1 ms, leaving the rest to the
    // loop.
    if (microseconds >= SLEEP_THRESHOLD) sleep_source((microseconds - 1000) / 1000);
    for (;;) {
        OS_ProcessMessages();
        int64_t now = Timer_Now();
        // Without the second test, a clock set back would stretch the wait far beyond its length.
        if (now >= end || now < begin) return;
    }
}
