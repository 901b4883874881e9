/*
 * Returns the constant 2, calling nothing although it includes High.h.
 */
#include "Files/High/Other.h"
#include "Files/High/High.h"

int Other() { return 2; }
