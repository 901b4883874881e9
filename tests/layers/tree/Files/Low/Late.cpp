/*
 * Reaches from the Low directory into High and returns its 3.
 */
#include "Files/Low/Late.h"
#include "Files/High/High.h"

int Late() { return High(); }
