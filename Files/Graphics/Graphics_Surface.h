#pragma once
// Surfaces (render-target textures that scripts draw into), as far as the
// display needs them. Stand-in until surfaces are built: there are none.

// Frees every surface; the device reset calls it because surface targets do
// not survive a reset.
void Surface_FreeAll();
