// The debug window's view: the form and its open panes as SDL windows of
// their own beside the game window, drawn with the runner's built-in font.
// It shows what the model (Files/Debug/Debug_Window.h) holds and hands it the
// clicks, keys and wheel turns made over it; it also answers the model's
// text questions (adding and changing watches) in the form. Where no window
// can be shown (HOLLIN_DIALOGS=off, no display) it makes none.
#pragma once

union SDL_Event;

// Draws the form and the visible panes, making their windows on first use.
void DebugView_Present();
// Takes an event that belongs to one of the debug windows; false for the
// game's own events.
bool DebugView_HandleEvent(const SDL_Event& event);
void DebugView_Destroy();
