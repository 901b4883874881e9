#pragma once
// The pause event of the platform: raised when the game window loses the
// focus to another program; the platform's frame hook turns it into one
// frame in which os_is_paused reads 1.
extern bool OS_PauseEventRaised;
extern bool OS_PausedThisFrame;

// Writes "OS has raised a pause event\n" to the main console and raises the flag.
void OS_RaisePauseEvent();
// Once per frame: a raised event becomes this frame's pause (with the line
// "Pause event has been registered for this frame\n"); a pause of the frame
// before ends ("Pause event has been unregistered\n").
void OS_UpdatePauseEvent();
