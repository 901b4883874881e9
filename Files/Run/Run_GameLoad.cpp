#include "Files/Run/Run_GameLoad.h"

bool GameLoad_RunQueued() { return false; }
