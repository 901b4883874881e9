#pragma once
// The message pump: every waiting window message is handed to the window
// procedure (injected keys first, then the system's events). The quit
// message ends the pump at once: it calls the quit handler (the frame loop
// sets its running flag to 0 there) and answers false.
bool OS_ProcessMessages();

// Who hears the quit message; null for nobody.
using QuitHandler = void (*)();
void OS_SetQuitHandler(QuitHandler handler);
