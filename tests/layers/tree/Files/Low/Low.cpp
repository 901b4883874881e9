/*
 * Returns the constant 1 and needs nothing from the High directory.
 */
#include "Files/Low/Low.h"

int Low() { return 1; }
