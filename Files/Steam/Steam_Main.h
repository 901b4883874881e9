#pragma once
// The platform service, as far as the frame loop calls it. Stand-in until
// it is built: this game names no service, so there is nothing to run.
// The platform's frame hook: achievements queue and pause-event flags,
// right after the input's start of step.
void Platform_FrameHook();
// The service's callbacks and queued requests, once per step.
void Steam_Update();
