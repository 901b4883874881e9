// The win8_ built-ins of a store platform this runner does not have. Every
// name answers the real 0 and writes a notice to the main console.
#pragma once

// Registers the 33 win8_ names (the last family of the start-up).
void Win8_RegisterBuiltins();
