// A stand-in for the runner's random generator, used only while the maths
// module's generator is not linked: a weak definition, so the generator's
// own Random_Int takes its place as soon as it is present.
#include "Files/Support/Support_Data_Structures_Random.h"

#include <cstdlib>

namespace {
uint32_t state = 0x2545F491u;
}

__attribute__((weak)) int32_t Random_Int(int32_t n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return range == 0 ? 0 : static_cast<int32_t>(state % range);
}
