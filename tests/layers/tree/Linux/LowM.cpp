// The platform part of the low module.
#include "Files/Low/Low.h"

int LowPlatform() { return Low(); }
