// The runner's random generator as the shuffles draw from it: Random_Int(n)
// is the generator's next 32-bit number modulo |n| (n is never 0).
//
// The generator belongs to the maths module. Until that module is linked in,
// Support_Data_Structures_Random.cpp supplies a weak stand-in that its real
// definition replaces; once the generator's own header exists, include it
// here instead.
#pragma once

#include <cstdint>

int32_t Random_Int(int32_t n);
