#include "Files/Run/Run_State.h"

#include "Linux/SystemM.h"

int32_t Run_RoomRequest = ROOM_REQUEST_NONE;

void OS_PostQuit() { System_PostQuit(); }
