#pragma once
// The pause event of the platform: raised when the game window loses the
// focus to another program. The platform's frame hook takes the flag.
extern bool OS_PauseEventRaised;

// Writes "OS has raised a pause event\n" to the main console and raises the flag.
void OS_RaisePauseEvent();
