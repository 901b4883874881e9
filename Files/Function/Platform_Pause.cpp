/*
 * Two flags turn a raised event into a pause of one frame: each update moves the raised flag into
 * the frame flag, or clears the frame flag when no new event came.
 */
#include "Files/Function/Platform_Pause.h"

#include "Files/Base/Console_Class.h"

bool OS_PauseEventRaised = false;
bool OS_PausedThisFrame = false;

void OS_RaisePauseEvent() {
    Console_Debug->Output("OS has raised a pause event\n");
    OS_PauseEventRaised = true;
}

void OS_UpdatePauseEvent() {
    if (OS_PauseEventRaised) {
        Console_Debug->Output("Pause event has been registered for this frame\n");
        OS_PausedThisFrame = true;
        OS_PauseEventRaised = false;
    } else if (OS_PausedThisFrame) {
        Console_Debug->Output("Pause event has been unregistered\n");
        OS_PausedThisFrame = false;
    }
}
