// The rooms fixture's compiled code, registered by name with the game's
// functions before the runner starts; the program binds the game data's
// function names against them as it loads.
#include "Files/Code/Code_GameFunctions.h"
#include "tests/rooms/RoomsGame.h"

namespace {

struct Registration {
    Registration() {
        for (const auto& [name, function] : RoomsGameFunctions()) GameFunctions_Add(name.c_str(), function, nullptr);
    }
} registration;

}  // namespace
