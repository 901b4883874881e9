#pragma once
// The graphics family of built-ins (display, window, screen capture, text,
// tiles, surfaces, colours, render states, primitives, textures, sprite and
// background drawing), registered once at start-up in their designed order:
// 242 registrations.
constexpr int GRAPHICS_BUILTIN_COUNT = 242;
void InitGraphicsFunctions();

// Its first two families: the display built-ins and the window built-ins.
void Display_RegisterBuiltins();
void Window_RegisterBuiltins();
