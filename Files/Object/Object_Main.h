#pragma once
#include <cstdint>
// The name of an object, or "<undefined>".
const char* Object_GetName(int32_t index);
