// One sprite's frames at full size, to look at them as the game shows them:
// the frames side by side on the gallery's backdrop, the origin marked by
// ticks on the margins, and under each frame the area it collides by (its
// precise mask inside the box, or the box itself).
#pragma once

#include <string>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Image.h"

constexpr int32_t FRAMES_MARGIN = 6;                  // around each frame, where the ticks go
constexpr Colour FRAMES_TICK{255, 96, 160, 255};      // the origin's ticks
constexpr Colour FRAMES_AREA{96, 220, 255, 255};      // a pixel the sprite collides by
constexpr Colour FRAMES_BOX_EDGE{255, 220, 96, 255};  // the collision box's outline

// A frame of the sprite as the builder draws it: the PNG strip's cell, then
// the drawing steps. Fails (with the mistake in `diag`) when it cannot be
// drawn.
bool Frames_Draw(const SpriteDef& s, size_t frame, Image* out, BuildDiagnostics& diag);

// The sheet of one sprite's frames: a row of the frames, each in a cell of
// its size and the margin on every side, over a row of their areas.
bool Frames_Render(const SpriteDef& s, Image* sheet, BuildDiagnostics& diag);
