#include "Files/IO/IO_Main.h"

// The input state arrives with the window; until then there is nothing held.
void IO_Clear() {}
