#include "Files/Graphics/Graphics_Functions.h"

void InitGraphicsFunctions() {
    Display_RegisterBuiltins();
    Window_RegisterBuiltins();
    // The screen-capture, text, tile, surface and drawing families follow
    // here as their modules register them.
}
