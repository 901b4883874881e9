#pragma once
// The store family: 39 built-ins named steam_..., thin wrappers over the
// store glue. Each checks its arguments first, then answers its default
// (the real -1; no text for the persona name and a file's contents) while
// the store link is off.
constexpr int STEAM_BUILTIN_COUNT = 39;

// Starts the store link (once), then registers the 39 names in order.
void Steam_RegisterBuiltins();
