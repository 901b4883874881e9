#include "Files/Object/Object_Main.h"

// Until object definitions are loaded no object has a name.
const char* Object_GetName(int32_t) { return "<undefined>"; }
