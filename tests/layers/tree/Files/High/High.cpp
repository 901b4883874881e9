/*
 * Adds Low's 1 and Other's 2, so High returns 3.
 */
#include "Files/High/High.h"

#include "Files/High/Other.h"
#include "Files/Low/Low.h"

int High() { return Low() + Other(); }
