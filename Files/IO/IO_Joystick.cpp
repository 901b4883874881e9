/*
 * Passes joystick queries to a replaceable source, resetting the output first so that fields the
 * source leaves alone hold their defaults.
 */
#include "Files/IO/IO_Joystick.h"

namespace {

const JoystickSource PlatformSource = {JoystickM_Position, JoystickM_Caps};
const JoystickSource* Source = &PlatformSource;

}  // namespace

void Joystick_SetSource(const JoystickSource* source) { Source = source ? source : &PlatformSource; }

bool Joystick_Query(int32_t id, uint32_t flags, JoystickPosition* out) {
    *out = JoystickPosition{};
    return Source->position(id, flags, out);
}

bool Joystick_GetCaps(int32_t id, JoystickCaps* out) {
    *out = JoystickCaps{};
    return Source->caps(id, out);
}

int32_t Joystick_Direction(int32_t id) {
    JoystickPosition position;
    if (!Joystick_Query(id, JOYSTICK_RETURN_X | JOYSTICK_RETURN_Y | JOYSTICK_RETURN_Z | JOYSTICK_RETURN_BUTTONS,
                        &position))
        return 101;
    uint32_t x = position.axes[0], y = position.axes[1];
    // Small y is the top row: x 65535 with y 30000 gives column 99 and row 3, so 102, the key
    // right of the centre.
    int32_t row = y < 20000 ? 6 : (y <= 44000 ? 3 : 0);
    int32_t column = x < 20000 ? 97 : (x <= 44000 ? 98 : 99);
    return column + row;
}
