// The interaction family of built-ins: dialogs, splash screens, the
// file choosers and the input built-ins. Registration also gives the
// window its first caption, "Hollin".
#pragma once

#include <cstdint>

void Interaction_RegisterBuiltins();

// What the splash built-ins set; nothing on this platform shows a splash
// screen, so nothing else reads them.
struct SplashSettingsRecord {
    char* caption = nullptr;  // tracked, or null
    bool fullscreen = false;
    bool mainWindow = true;
    int32_t width = 640, height = 480;
    bool adapt = true, border = true, top = true, cursor = true, interrupt = true, stopKey = true, stopMouse = true;
    int32_t colour = 0;
    double scale = -1;
};
extern SplashSettingsRecord SplashSettings;
