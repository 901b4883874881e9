// The program's entry.
#include <cstdio>
#include <cstring>

#include "Files/Base/Console_Class.h"

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i++) {
        if (std::strcmp(argv[i], "-output") == 0) Console_SetLogFile(0, argv[i + 1]);
        if (std::strcmp(argv[i], "-debugoutput") == 0) Console_SetLogFile(1, argv[i + 1]);
    }
    Console_Debug->Output("Hollin runner: no game data is built into this program yet.\n");
    return 0;
}
