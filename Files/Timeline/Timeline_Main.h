#pragma once
#include <cstdint>
// The name of a time line, or "<undefined>".
const char* TimeLine_GetName(int32_t index);
