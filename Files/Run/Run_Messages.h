#pragma once
// The message pump: every waiting window message is handed to the window
// procedure (injected keys first, then the system's events). The quit
// message ends the pump at once: it calls the quit handler (the frame loop
// sets its running flag to 0 there) and answers false.
bool OS_ProcessMessages();

// Who hears the quit message; null for nobody.
using QuitHandler = void (*)();
void OS_SetQuitHandler(QuitHandler handler);

// What the pump serves besides the game window, installed by the runner's
// start-up: the debug window's views take the events that belong to them and
// are drawn at the end of every pump, also while the game is paused; an
// asynchronous dialog of the game is answered between frames. An empty entry
// does nothing (the event goes to the game).
union SDL_Event;
struct MessagePumpHooks {
    bool (*takeEvent)(const SDL_Event& event);  // DebugView_HandleEvent
    void (*answerDialogs)();                     // Dialog_PumpAsync
    void (*present)();                           // DebugView_Present
};
extern MessagePumpHooks OS_PumpHooks;
