#include "Files/Run/Run_Messages.h"

#include <SDL2/SDL.h>

#include "Linux/IO_InputM.h"
#include "Linux/SystemM.h"

namespace {

QuitHandler OnQuit = nullptr;

bool Quit() {
    // The posted quit travels both as a flag and as an event: take both.
    System_TakeQuit();
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvent(SDL_QUIT);
    if (OnQuit) OnQuit();
    return false;
}

}  // namespace

MessagePumpHooks OS_PumpHooks = {nullptr, nullptr, nullptr};

void OS_SetQuitHandler(QuitHandler handler) { OnQuit = handler; }

bool OS_ProcessMessages() {
    InputM_DeliverInjected();
    if (System_TakeQuit()) return Quit();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return Quit();
        if (OS_PumpHooks.takeEvent && OS_PumpHooks.takeEvent(event)) continue;
        InputM_DispatchEvent(event);
        if (System_TakeQuit()) return Quit();
    }
    // An asynchronous dialog of the game is answered between frames.
    if (OS_PumpHooks.answerDialogs) OS_PumpHooks.answerDialogs();
    // The debug window is drawn with every pump, also while the game is paused.
    if (OS_PumpHooks.present) OS_PumpHooks.present();
    return true;
}
