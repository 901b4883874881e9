// The game-pad source on SDL's game-controller interface. Each of the four
// slots holds one opened controller; a slot that has none takes, when it is
// probed, the first controller that no other slot holds. SDL reports the
// sticks with y growing downwards and the triggers in 0..32767; the pad
// source reports y up and triggers in 0..255, so both are converted here.
#include <SDL2/SDL.h>

#include "Files/IO/IO_Gamepad.h"

namespace {

SDL_GameController* Slots[GAMEPAD_SLOTS] = {};
uint16_t Motors[GAMEPAD_SLOTS][2] = {};
bool Started = false;
bool Available = false;

bool Start() {
    if (!Started) {
        Started = true;
        Available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    return Available;
}

bool HeldByAnotherSlot(SDL_JoystickID id, int32_t slot) {
    for (int32_t other = 0; other < GAMEPAD_SLOTS; other++) {
        if (other == slot || !Slots[other]) continue;
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Slots[other])) == id) return true;
    }
    return false;
}

void Release(int32_t slot) {
    if (Slots[slot]) SDL_GameControllerClose(Slots[slot]);
    Slots[slot] = nullptr;
    Motors[slot][0] = Motors[slot][1] = 0;
}

// The slot's controller, opening a free one when the slot has none.
SDL_GameController* Controller(int32_t slot) {
    if (slot < 0 || slot >= GAMEPAD_SLOTS || !Start()) return nullptr;
    if (Slots[slot] && !SDL_GameControllerGetAttached(Slots[slot])) Release(slot);
    if (Slots[slot]) return Slots[slot];
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; index++) {
        if (!SDL_IsGameController(index)) continue;
        if (HeldByAnotherSlot(SDL_JoystickGetDeviceInstanceID(index), slot)) continue;
        Slots[slot] = SDL_GameControllerOpen(index);
        if (Slots[slot]) break;
    }
    return Slots[slot];
}

int16_t UpIsPositive(int16_t value) { return value == -32768 ? int16_t{32767} : static_cast<int16_t>(-value); }

uint8_t TriggerByte(int16_t value) { return value <= 0 ? 0 : static_cast<uint8_t>(value * 255 / 32767); }

bool Available_() { return Start(); }

bool GetState(int32_t slot, PadState* state) {
    SDL_GameController* pad = Controller(slot);
    if (!pad) return false;
    SDL_GameControllerUpdate();
    if (!SDL_GameControllerGetAttached(pad)) {
        Release(slot);
        return false;
    }
    static const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, PAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, PAD_A},
        {SDL_CONTROLLER_BUTTON_B, PAD_B},
        {SDL_CONTROLLER_BUTTON_X, PAD_X},
        {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
    };
    *state = PadState{};
    for (const auto& entry : buttons)
        if (SDL_GameControllerGetButton(pad, entry.button)) state->buttons |= entry.bit;
    state->leftTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state->rightTrigger = TriggerByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    state->thumbLX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state->thumbLY = UpIsPositive(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    state->thumbRX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    state->thumbRY = UpIsPositive(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    return true;
}

// Every controller SDL can drive is a standard game pad.
bool GetCapabilities(int32_t slot, int32_t* subType) {
    if (!Controller(slot)) return false;
    *subType = PAD_SUBTYPE_GAMEPAD;
    return true;
}

// The motors keep running at the speeds last set; SDL's rumble lasts a given
// time, so running motors are renewed at every read.
void SetState(int32_t slot, uint16_t left, uint16_t right) {
    SDL_GameController* pad = slot >= 0 && slot < GAMEPAD_SLOTS ? Slots[slot] : nullptr;
    if (!pad) return;
    bool changed = Motors[slot][0] != left || Motors[slot][1] != right;
    Motors[slot][0] = left;
    Motors[slot][1] = right;
    if (changed || left != 0 || right != 0) SDL_GameControllerRumble(pad, left, right, 1000);
}

}  // namespace

const PadSource GamepadM_Source = {Available_, GetState, GetCapabilities, SetState};

void GamepadM_Shutdown() {
    for (int32_t slot = 0; slot < GAMEPAD_SLOTS; slot++) Release(slot);
}
