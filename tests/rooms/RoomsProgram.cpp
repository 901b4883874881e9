// The rooms fixture's compiled code, registered in the program before the
// runner starts, in the order of the builder's function list.
#include <vector>

#include "Files/Code/Code_Game.h"
#include "Files/Code/HNL.h"
#include "tests/rooms/RoomsGame.h"

namespace {

const char* const kFunctionNames[] = {
#include "rooms_functions.inc"
};

void Nothing(CObjectInstance*, CObjectInstance*) {}

struct Registration {
    Registration() {
        static std::vector<CompiledFunctionEntry> entries;
        for (const char* name : kFunctionNames) {
            auto found = RoomsGameFunctions().find(name);
            entries.push_back({name, found != RoomsGameFunctions().end() ? found->second : Nothing, nullptr});
        }
        static CompiledGame game{entries.data(), static_cast<int32_t>(entries.size()), hnl::ResolveNames};
        Code_SetCompiledGame(&game);
    }
} registration;

}  // namespace
