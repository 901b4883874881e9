// The runner's clock: 64-bit microseconds since Timer_Start, and the wait
// that the frame loop and the sleep built-ins use.
#pragma once

#include <cstdint>

void Timer_Start();
// Microseconds since the last Timer_Start.
int64_t Timer_Now();
// Waits the microseconds (at most 3,000,000): sleeps all but the last
// millisecond of a wait of 2 ms or more, then pumps window messages and
// reads the clock until the end is reached or the clock goes back.
void Timer_Wait(int64_t microseconds);

// The clock and the sleep behind the timer (the system's by default; tests
// put a clock of their own in). Null restores the system's.
using TimerClock = int64_t (*)();
using TimerSleep = void (*)(int64_t milliseconds);
void Timer_SetSource(TimerClock clock, TimerSleep sleep);
