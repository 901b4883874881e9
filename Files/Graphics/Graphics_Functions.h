#pragma once
// The graphics family of built-ins (display, window, drawing, colour,
// render state, textures, text, sprites, backgrounds, tiles, surfaces),
// registered once at start-up in their designed order.
void InitGraphicsFunctions();

// Its first two families: the display built-ins and the window built-ins.
void Display_RegisterBuiltins();
void Window_RegisterBuiltins();
