// How much of the machine stack is left to the running thread, so that code
// which runs code (a nested run of either interpreter) can refuse to go one
// level deeper before the process runs out of stack.
#pragma once

#include <cstddef>

// Bytes between the caller's frame and the low end of this thread's stack;
// SIZE_MAX when the thread's stack is not known.
size_t Code_StackRoom();

// Room kept free below every nested run of interpreted code: what one more
// run, the built-ins it calls (the compiler among them) and an error report
// need at most.
size_t Code_StackReserve();

// True when a nested run would leave less than the reserve.
inline bool Code_StackExhausted() { return Code_StackRoom() < Code_StackReserve(); }
