// The drawing state as far as picture drawing needs it: the drawing alpha
// that plain sprite and texture draws use, and the corner-identifier switch
// that marks the corners of textured quads in their colours' low bits.
// Stand-in until the drawing state, its colours and primitives are built.
#pragma once

float Draw_GetAlpha();
void Draw_SetAlpha(float alpha);
bool Draw_GetCornerId();
void Draw_SetCornerId(bool on);
