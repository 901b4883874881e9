// Game pads: four slots, read once per step as part of the input's start of
// step. A pad's buttons and sticks are kept as floats together with the
// values of the previous read, from which "down", "pressed" and "released"
// follow with a per-pad threshold, and stick values with a per-pad dead zone.
//
// The pads come from a pad source shaped like the common game-pad interface
// of the platform the runner was designed for (a 16-bit button word, two
// 8-bit triggers, four 16-bit stick axes with y up, two motor speeds). On
// Linux that is SDL's game-controller interface; tests put a source of their
// own in its place.
#pragma once

#include <cstdint>

// The button word's bits.
constexpr uint16_t PAD_DPAD_UP = 0x0001;
constexpr uint16_t PAD_DPAD_DOWN = 0x0002;
constexpr uint16_t PAD_DPAD_LEFT = 0x0004;
constexpr uint16_t PAD_DPAD_RIGHT = 0x0008;
constexpr uint16_t PAD_START = 0x0010;
constexpr uint16_t PAD_BACK = 0x0020;
constexpr uint16_t PAD_LEFT_THUMB = 0x0040;
constexpr uint16_t PAD_RIGHT_THUMB = 0x0080;
constexpr uint16_t PAD_LEFT_SHOULDER = 0x0100;
constexpr uint16_t PAD_RIGHT_SHOULDER = 0x0200;
constexpr uint16_t PAD_A = 0x1000;
constexpr uint16_t PAD_B = 0x2000;
constexpr uint16_t PAD_X = 0x4000;
constexpr uint16_t PAD_Y = 0x8000;

struct PadState {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0, rightTrigger = 0;
    int16_t thumbLX = 0, thumbLY = 0, thumbRX = 0, thumbRY = 0;
};

// Device sub-types that name a description.
constexpr int32_t PAD_SUBTYPE_GAMEPAD = 1;

struct PadSource {
    bool (*available)();  // the pad interface could be loaded
    bool (*getState)(int32_t slot, PadState* state);
    bool (*getCapabilities)(int32_t slot, int32_t* subType);
    void (*setState)(int32_t slot, uint16_t leftMotor, uint16_t rightMotor);
};
// Null puts the platform's source back. Takes effect at the next Gamepad_Init.
void Gamepad_SetSource(const PadSource* source);

constexpr int32_t GAMEPAD_SLOTS = 4;
constexpr int32_t GAMEPAD_BUTTONS = 16;
constexpr int32_t GAMEPAD_AXES = 4;
constexpr int32_t GAMEPAD_DESCRIPTION_SIZE = 512;

// Marks of raw button and axis codes below 32768.
constexpr int32_t GAMEPAD_AXIS_AS_BUTTON = 0x1000;   // in a button code: an axis, index in bits 0..11
constexpr int32_t GAMEPAD_AXIS_NEGATIVE = 0x2000;    // ... its negative direction
constexpr int32_t GAMEPAD_BUTTON_AS_AXIS = 0x1000;   // in an axis code: a button slot
constexpr int32_t GAMEPAD_AXIS_NEGATE = 0x8000;      // in an axis code: the value negated

class CGamepad {
public:
    CGamepad(int32_t buttonCount, int32_t axisCount);
    ~CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    void SetConnected(bool connected);
    void SetDescription(const char* text);
    // Previous values take the current ones, the current ones the given.
    void SetValues(const float* buttons, const float* axes);
    int32_t ButtonCount() const { return connected ? buttonCount : 0; }
    int32_t AxisCount() const { return connected ? axisCount : 0; }
    bool ButtonDown(int32_t slot) const;
    bool ButtonPressed(int32_t slot) const;
    bool ButtonReleased(int32_t slot) const;
    float ButtonValue(int32_t slot) const;
    float AxisValue(int32_t code) const;
    void SetVibration(float left, float right);

    bool connected = false;
    int32_t buttonCount;
    int32_t axisCount;
    float* previousButtons;
    float* buttons;
    float* axes;
    float* previousAxes;
    float threshold = 0.5f;
    float deadZone = 0.0f;
    float leftMotor = 0.0f, rightMotor = 0.0f;
    char description[GAMEPAD_DESCRIPTION_SIZE] = {};

private:
    // The current and previous value of a button slot (or an axis used as one).
    bool SlotValues(int32_t slot, float* current, float* previous) const;
};

// The pad of a slot 0..3, or null.
CGamepad* Gamepad_Get(int32_t slot);

void Gamepad_Init();
void Gamepad_Shutdown();
bool Gamepad_IsSupported();
// Reports the missing pad interface the first time it is called without one.
void Gamepad_WarnUnsupported();
// Once per step: reads the connected pads and probes one disconnected slot
// in turn (so a new pad is seen within four steps). Nothing happens without
// the pad interface or when the game header's option mask does not allow
// pads (bit value 4).
void Gamepad_Update();

// Button and axis arguments of the built-ins to slots and axis codes.
int32_t Gamepad_MapButton(int32_t value);
int32_t Gamepad_MapAxis(int32_t value);

// Registers the game-pad built-ins (and starts the pads).
void Gamepad_RegisterBuiltins();

// The platform's source.
extern const PadSource GamepadM_Source;
void GamepadM_Shutdown();
