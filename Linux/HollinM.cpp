// The program's entry: reads the switches it knows so far, finds the game
// data (built into the program, or the file -game names), loads it and
// prepares it. The window and the frame loop come with their own modules.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Runner/Runner_Prepare.h"
#include "Linux/SystemM.h"

// The container that the build placed in the program (content/).
extern "C" const uint8_t Hollin_EmbeddedContainer[];
extern "C" const uint8_t Hollin_EmbeddedContainerEnd[];

namespace {

int FailStartup() {
    Console_Debug->Output("Failed to load the game\n");
    std::string text = "Failed to load the game\n" + Form_LoadError();
    System_MessageBox("Hollin", text.c_str(), MessageBoxKind::Error);
    Form_Unload();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* game_file = nullptr;
    for (int i = 1; i < argc; i++) {
        // A switch that takes a file name and stands last takes an empty name.
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        if (std::strcmp(argv[i], "-output") == 0) Console_SetLogFile(0, next);
        if (std::strcmp(argv[i], "-debugoutput") == 0) Console_SetLogFile(1, next);
        if (std::strcmp(argv[i], "-game") == 0) game_file = next;
        if (std::strcmp(argv[i], "-output") == 0 || std::strcmp(argv[i], "-debugoutput") == 0 ||
            std::strcmp(argv[i], "-game") == 0) {
            i++;
        }
    }

    Runner_SetEmbeddedContainer(Hollin_EmbeddedContainer,
                                static_cast<uint32_t>(Hollin_EmbeddedContainerEnd - Hollin_EmbeddedContainer));

    if (!RunnerLoadGame(game_file)) return FailStartup();
    Console_Debug->Output("Get Resolution\n");
    if (!Form_PreLoad()) return FailStartup();
    Console_Debug->Output("Do The Work\n");
    if (!LoadGameData()) return FailStartup();
    Console_Debug->Output("PrepareGame()\n");
    if (!PrepareGame()) {
        Form_Unload();
        return 1;
    }
    Form_Unload();
    return 0;
}
