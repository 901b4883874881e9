// The frame loop's passes over the current room.
#pragma once

// Applies the pending instance lists after an event stage: queued object
// changes, then depth changes (the instances are sorted in again), then
// activation changes.
void Run_ApplyPending();
