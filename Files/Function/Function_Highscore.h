// The high-score built-ins: the table (highscore_add, highscore_value, ...),
// the settings of its display (which this platform does not show) and
// draw_highscore.
#pragma once

#include <cstdint>

// Registers the 13 high-score built-ins in their designed order.
void Highscore_RegisterBuiltins();

// draw_highscore needs the text drawing of the graphics module. Until that
// module hands its routines in here, the rows are laid out and nothing is
// drawn. `draw` puts a text at (x, y) in the current font, colour and
// alignment; `width` measures a text in that font.
struct HighscoreTextDrawing {
    void (*draw)(double x, double y, const char* text);
    double (*width)(const char* text);
};
void Highscore_SetTextDrawing(HighscoreTextDrawing drawing);
