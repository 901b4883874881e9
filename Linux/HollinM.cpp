// The program's entry: hands the loader the container built into the
// program, has the game data's code bound to the game's registered functions
// as it loads, and runs the runner (command line, start-up, main loop,
// shutdown) with the terminal kept for real problems.
#include <cstdint>

#include "Files/Code/Code_GameFunctions.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Runner/Runner_Load.h"

// The container that the build placed in the program (content/).
extern "C" const uint8_t Hollin_EmbeddedContainer[];
extern "C" const uint8_t Hollin_EmbeddedContainerEnd[];

int main(int argc, char** argv) {
    Runner_SetEmbeddedContainer(Hollin_EmbeddedContainer,
                                static_cast<uint32_t>(Hollin_EmbeddedContainerEnd - Hollin_EmbeddedContainer));
    GameFunctions_SetBindOnLoad(true);
    Startup_KeepTerminalQuiet();
    return Startup_Main(argc, argv);
}
