#pragma once
// The store service, as far as the frame loop calls it. Stand-in until
// it is built: this game names no service, so there is nothing to run.
#include "Files/Function/Zibbo_Functions.h"  // Platform_FrameHook
// The service's callbacks and queued requests, once per step.
void Steam_Update();
