// The platform-service family of built-ins (achievements, advertising,
// virtual keys, digests, system information, URLs, purchases, cloud saves
// and the rest), which reach the system through the platform hooks.
#pragma once

constexpr int PLATFORM_BUILTIN_COUNT = 197;

// Makes the family's locks, sets the services up and registers the 197
// built-ins in their order.
void Platform_RegisterBuiltins();
// The platform's constants (operating systems, browsers, devices), which
// the named constants take after the built-in ones (Constant_RegisterBuiltins).
void Platform_RegisterConstants();
// Once per frame, right after the input's start of step: the platform's
// tick and the pause event.
void Platform_FrameHook();
