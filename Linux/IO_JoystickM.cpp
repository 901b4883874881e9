// Joysticks 1 and 2 on SDL's joystick interface: the first two joysticks the
// system lists. Axes -32768..32767 become positions 0..65535, the first hat
// becomes the point of view in hundredths of degrees.
#include <SDL2/SDL.h>

#include "Files/IO/IO_Joystick.h"

namespace {

// Answers position and capability queries by polling SDL directly. Both queries go through
// Joystick, which starts the subsystem at the first valid id and opens a device when it is first
// asked for. The open handles are shared by the whole file and stay until the device is found
// detached or JoystickM_Shutdown closes them.
constexpr int JOYSTICKS = 2;
SDL_Joystick* Open[JOYSTICKS] = {};
bool Started = false;
bool Available = false;

SDL_Joystick* Joystick(int32_t id) {
    if (id < 0 || id >= JOYSTICKS) return nullptr;
    // Starting SDL's joystick part is tried once; after a failure Available stays false and later
    // calls return null.
    if (!Started) {
        Started = true;
        Available = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    if (!Available) return nullptr;
    // A detached stick gives up its slot first, so that a device now listed at this index can be
    // opened below.
    if (Open[id] && !SDL_JoystickGetAttached(Open[id])) {
        SDL_JoystickClose(Open[id]);
        Open[id] = nullptr;
    }
    if (!Open[id] && id < SDL_NumJoysticks()) Open[id] = SDL_JoystickOpen(id);
    return Open[id];
}

uint32_t Hundredths(uint8_t hat) {
    switch (hat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return JOYSTICK_POV_CENTRED;
    }
}

}  // namespace

bool JoystickM_Position(int32_t id, uint32_t flags, JoystickPosition* out) {
    SDL_Joystick* joystick = Joystick(id);
    if (!joystick) return false;
    SDL_JoystickUpdate();
    int axes = SDL_JoystickNumAxes(joystick);
    for (int axis = 0; axis < 6; axis++) {
        if (!(flags & (1u << axis))) continue;
        int value = axis < axes ? SDL_JoystickGetAxis(joystick, axis) : 0;
        // Shifts the signed range up: -32768 gives 0 and 32767 gives 65535. An axis the stick
        // lacks reads as the centre, 32768.
        out->axes[axis] = static_cast<uint32_t>(value + 32768);
    }
    if (flags & JOYSTICK_RETURN_BUTTONS) {
        int buttons = SDL_JoystickNumButtons(joystick);
        // Bits are only added to what out->buttons already holds. Stopping at 32 keeps the shift
        // within a 32-bit mask.
        for (int button = 0; button < buttons && button < 32; button++)
            if (SDL_JoystickGetButton(joystick, button)) out->buttons |= 1u << button;
    }
    if (flags & JOYSTICK_RETURN_POV)
        out->pov = SDL_JoystickNumHats(joystick) > 0 ? Hundredths(SDL_JoystickGetHat(joystick, 0))
                                                      : JOYSTICK_POV_CENTRED;
    return true;
}

bool JoystickM_Caps(int32_t id, JoystickCaps* out) {
    SDL_Joystick* joystick = Joystick(id);
    if (!joystick) return false;
    const char* name = SDL_JoystickName(joystick);
    out->name = name ? name : "";
    int axes = SDL_JoystickNumAxes(joystick), buttons = SDL_JoystickNumButtons(joystick);
    // SDL reports a failed count as a negative number, which becomes 0 here.
    out->axes = axes < 0 ? 0 : (axes > 6 ? 6 : axes);
    out->buttons = buttons < 0 ? 0 : (buttons > 32 ? 32 : buttons);
    out->hasPov = SDL_JoystickNumHats(joystick) > 0;
    return true;
}

void JoystickM_Shutdown() {
    for (SDL_Joystick*& joystick : Open) {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
}
