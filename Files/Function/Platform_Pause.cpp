#include "Files/Function/Platform_Pause.h"

#include "Files/Base/Console_Class.h"

bool OS_PauseEventRaised = false;

void OS_RaisePauseEvent() {
    Console_Debug->Output("OS has raised a pause event\n");
    OS_PauseEventRaised = true;
}
