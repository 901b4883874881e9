#include "Files/Timeline/Timeline_Main.h"

// Until time lines are loaded none has a name.
const char* TimeLine_GetName(int32_t) { return "<undefined>"; }
