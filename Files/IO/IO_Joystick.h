// Joysticks 1 and 2 (ids 0 and 1) as the joystick built-ins and the joystick
// event stage read them: positions of up to six axes in 0..65535 (centre
// about 32767), a word of 32 button bits and a point-of-view hat in
// hundredths of degrees (65535 when centred). The platform's joystick layer
// answers the queries; tests may put a source of their own in its place.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t JOYSTICK_RETURN_X = 0x01;
constexpr uint32_t JOYSTICK_RETURN_Y = 0x02;
constexpr uint32_t JOYSTICK_RETURN_Z = 0x04;
constexpr uint32_t JOYSTICK_RETURN_R = 0x08;
constexpr uint32_t JOYSTICK_RETURN_U = 0x10;
constexpr uint32_t JOYSTICK_RETURN_V = 0x20;
constexpr uint32_t JOYSTICK_RETURN_POV = 0x40;
constexpr uint32_t JOYSTICK_RETURN_BUTTONS = 0x80;
constexpr uint32_t JOYSTICK_RETURN_ALL = 0xFF;
constexpr uint32_t JOYSTICK_POV_CENTRED = 65535;

struct JoystickPosition {
    uint32_t axes[6] = {};  // x, y, z, r, u, v
    uint32_t buttons = 0;
    uint32_t pov = JOYSTICK_POV_CENTRED;
};

struct JoystickCaps {
    std::string name;
    int32_t axes = 0;
    int32_t buttons = 0;
    bool hasPov = false;
};

struct JoystickSource {
    // The fields that `flags` asks for; false when the joystick does not answer.
    bool (*position)(int32_t id, uint32_t flags, JoystickPosition* out);
    bool (*caps)(int32_t id, JoystickCaps* out);
};
// Null puts the platform's source back.
void Joystick_SetSource(const JoystickSource* source);

bool Joystick_Query(int32_t id, uint32_t flags, JoystickPosition* out);
bool Joystick_GetCaps(int32_t id, JoystickCaps* out);

// The numeric-keypad key code of the stick's direction, laid out like the
// keypad (97..105: up-left 103, centre 101, down-right 99); 101 when the
// joystick does not answer.
int32_t Joystick_Direction(int32_t id);

// The platform's source (SDL's joystick interface, joysticks in the order
// the system lists them).
bool JoystickM_Position(int32_t id, uint32_t flags, JoystickPosition* out);
bool JoystickM_Caps(int32_t id, JoystickCaps* out);
void JoystickM_Shutdown();
