// The platform's named constants (operating systems, browsers, devices).
// The platform services add theirs here with Constant_AddReal; none yet.
#include "Files/Code/Code_Constant.h"

void Platform_RegisterConstants() {}
