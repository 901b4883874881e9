// Late answers of platform services: script callbacks, purchase events and
// the completion of cloud requests. The asynchronous stage of each step
// runs the two drains first, purchase events before callbacks.
#pragma once

#include <cstdint>

class HTTP_REQ_CONTEXT;

// Fires the asynchronous purchase event (other event 66) on every instance
// whose object has it, when a platform layer raised it, then empties the
// purchase queue.
void Async_FireIapEvents();
// Runs the queued script callbacks: groups of script index, argument count
// and the arguments. An entry that is not a script index is dropped alone.
void Async_RunScriptCallbacks();

// What a platform layer (or a test) uses to feed the two drains.
void Async_SetCallbackQueue(int32_t queue_index);
void Async_RaiseIapEvent(int32_t queue_index);

// The completion of a cloud request: leaves its event map (id, errorString,
// resultString, status, description) and answers 67.
int32_t Cloud_OnComplete(HTTP_REQ_CONTEXT* request, void* argument, int32_t* map_index);
