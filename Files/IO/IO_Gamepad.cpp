/*
 * Keeps up to four game pads as float button and axis values and lets scripts read them through
 * the gamepad_ built-ins. Once per step Gamepad_Update asks the current source for raw states,
 * ApplyState scales them, and the pad sets its old values aside so that presses and releases show
 * as a change between two reads. Codes given by scripts pass through Gamepad_MapButton or
 * Gamepad_MapAxis before a pad looks them up. The pad table, the source pointer and the support
 * flag are shared by these functions, and Gamepad_Init has to set them up before a pad can be
 * read.
 */
#include "Files/IO/IO_Gamepad.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Container.h"
#include "Platform/MemoryManager.h"

namespace {

const PadSource* Source = &GamepadM_Source;
// The source's answer at the last Gamepad_Init. It is not asked again in between, so a false here
// keeps Gamepad_Update idle until the next init.
bool Supported = false;
bool Warned = false;
int32_t ProbeCounter = 0;
// Owned by this table. Outside init and shutdown the entries are either all null or all filled,
// which lets Gamepad_Update test just the first one.
CGamepad* Pads[GAMEPAD_SLOTS] = {};

float* NewValues(int32_t count) {
    // A count of zero still asks for one float, so the request is never for zero bytes.
    return static_cast<float*>(MEMORY_ALLOC(sizeof(float) * static_cast<size_t>(count > 0 ? count : 1)));
}

void ClearValues(float* values, int32_t count) {
    for (int32_t i = 0; i < count; i++) values[i] = 0.0f;
}

// A sub-type without a text, such as 0, 7 or 9, leaves the description as it was, which is empty
// for a slot that is new or was disconnected.
void ReadCapabilities(int32_t slot) {
    static const char* const descriptions[] = {
        nullptr,
        "Xbox 360 Controller (XInput STANDARD GAMEPAD)",
        "Xbox 360 Controller (XInput WHEEL)",
        "Xbox 360 Controller (XInput ARCADE STICK)",
        "Xbox 360 Controller (XInput FLIGHT STICK)",
        "Xbox 360 Controller (XInput DANCE PAD)",
        "Xbox 360 Controller (XInput GUITAR)",
        nullptr,
        "Xbox 360 Controller (XInput DRUM KIT)",
    };
    int32_t subType = 0;
    if (!Source->getCapabilities(slot, &subType)) return;
    // The sub-type comes from the source and indexes the table, so the range is tested first; the
    // last test skips the null gaps.
    if (subType >= 0 && subType < static_cast<int32_t>(sizeof descriptions / sizeof descriptions[0]) &&
        descriptions[subType])
        Pads[slot]->SetDescription(descriptions[subType]);
}

// Call this once per successful read: each call moves the pad's current values into the previous
// ones, so a second call in the same step would wipe out the press and release edges.
void ApplyState(int32_t slot, const PadState& state) {
    CGamepad* pad = Pads[slot];
    float buttons[GAMEPAD_BUTTONS];
    // Bit i of the word becomes slot i, so PAD_DPAD_UP (0x0001) is slot 0 and PAD_A (0x1000) is
    // slot 12.
    for (int i = 0; i < GAMEPAD_BUTTONS; i++) buttons[i] = (state.buttons >> i & 1) ? 1.0f : 0.0f;
    // Slots 10 and 11 belong to no PAD_ bit and carry the triggers, replacing what the loop stored
    // there. A full pull gives 255 / 256 = 0.996, so a trigger does not reach a threshold of
    // exactly 1.
    buttons[10] = static_cast<float>(state.leftTrigger) * (1.0f / 256.0f);
    buttons[11] = static_cast<float>(state.rightTrigger) * (1.0f / 256.0f);
    // Dividing by 32768 keeps the sticks within -1..1: -32768 gives -1.0 and 32767 a little less
    // than 1.0.
    const float axes[GAMEPAD_AXES] = {
        static_cast<float>(state.thumbLX) * (1.0f / 32768.0f), static_cast<float>(state.thumbLY) * (1.0f / 32768.0f),
        static_cast<float>(state.thumbRX) * (1.0f / 32768.0f), static_cast<float>(state.thumbRY) * (1.0f / 32768.0f)};
    pad->SetValues(buttons, axes);
    // The motor speeds go out with each read, whether they changed or not. They must lie in 0..1
    // to fit the 16-bit cast, which cuts the fraction: 0.5 becomes 32767.
    Source->setState(slot, static_cast<uint16_t>(pad->leftMotor * 65535.0f),
                     static_cast<uint16_t>(pad->rightMotor * 65535.0f));
}

float Clamp01(double value) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(value > 0)) return 0.0f;
    if (value > 1) return 1.0f;
    return static_cast<float>(value);
}

}  // namespace

// The struct is used through the pointer and not copied, so it has to stay alive for as long as it
// is set. Supported still holds the former source's answer until Gamepad_Init asks again.
void Gamepad_SetSource(const PadSource* source) { Source = source ? source : &GamepadM_Source; }

// --- CGamepad --------------------------------------------------------------

CGamepad::CGamepad(int32_t button_count, int32_t axis_count)
    : buttonCount(button_count), axisCount(axis_count) {
    previousButtons = NewValues(buttonCount);
    buttons = NewValues(buttonCount);
    axes = NewValues(axisCount);
    previousAxes = NewValues(axisCount);
    // The cast fits the address to %x, so on a 64-bit build only its low 32 bits are printed.
    Console_Debug->Output("GAMEPAD: %d axis values (last) at 0x%x\n", axisCount,
                          static_cast<unsigned>(reinterpret_cast<uintptr_t>(previousAxes)));
}

// The object owns these four arrays, which is why copying is deleted: a copy would free them a
// second time.
CGamepad::~CGamepad() {
    Memory_Free(previousButtons);
    Memory_Free(buttons);
    Memory_Free(axes);
    Memory_Free(previousAxes);
}

// Disconnecting zeroes the current and the previous values together, so a button held at that
// moment does not report a release. Threshold, dead zone, motor speeds and description are kept.
void CGamepad::SetConnected(bool value) {
    connected = value;
    if (value) return;
    ClearValues(previousButtons, buttonCount);
    ClearValues(buttons, buttonCount);
    ClearValues(axes, axisCount);
    ClearValues(previousAxes, axisCount);
}

void CGamepad::SetDescription(const char* text) {
    if (!text) text = "";
    // strncpy writes no terminator when the text fills the space, so the last byte is set
    // separately. Longer text is cut to 511 bytes.
    std::strncpy(description, text, GAMEPAD_DESCRIPTION_SIZE - 1);
    description[GAMEPAD_DESCRIPTION_SIZE - 1] = 0;
}

// The arrays passed in must hold at least buttonCount and axisCount values. Each old value is
// saved before it is overwritten; in the other order both would be equal and no edge could be
// seen.
void CGamepad::SetValues(const float* new_buttons, const float* new_axes) {
    for (int32_t i = 0; i < buttonCount; i++) {
        previousButtons[i] = buttons[i];
        buttons[i] = new_buttons[i];
    }
    for (int32_t i = 0; i < axisCount; i++) {
        previousAxes[i] = axes[i];
        axes[i] = new_axes[i];
    }
}

// When this returns false the two outputs are not written, so a caller has to test the result
// before it reads them.
bool CGamepad::SlotValues(int32_t slot, float* current, float* previous) const {
    if (slot < 0) return false;
    // Code 0x3001 means axis 1 in its negative direction. With a dead zone of 0.2 an axis at -0.7
    // gives 0.7, while -0.1 and +0.7 both give 0. The value is not stretched here as it is in
    // AxisValue.
    if (slot & GAMEPAD_AXIS_AS_BUTTON) {
        int32_t axis = slot & 0xFFF;
        if (axis >= axisCount) return false;
        auto part = [&](float v) {
            if (slot & GAMEPAD_AXIS_NEGATIVE) return v < -deadZone ? std::fabs(v) : 0.0f;
            return v > deadZone ? v : 0.0f;
        };
        *current = part(axes[axis]);
        *previous = part(previousAxes[axis]);
        return true;
    }
    if (slot >= buttonCount) return false;
    *current = buttons[slot];
    *previous = previousButtons[slot];
    return true;
}

bool CGamepad::ButtonDown(int32_t slot) const {
    float current, previous;
    // The && stops before the comparison for a refused slot, when current is still unset.
    return SlotValues(slot, &current, &previous) && current >= threshold;
}

// With the threshold at 0.5, a trigger going from 0.3 to 0.6 between two reads counts as pressed;
// going on from 0.6 to 0.8 it is down but no longer pressed.
bool CGamepad::ButtonPressed(int32_t slot) const {
    float current, previous;
    return SlotValues(slot, &current, &previous) && current >= threshold && previous < threshold;
}

bool CGamepad::ButtonReleased(int32_t slot) const {
    float current, previous;
    return SlotValues(slot, &current, &previous) && current < threshold && previous >= threshold;
}

float CGamepad::ButtonValue(int32_t slot) const {
    float current, previous;
    return SlotValues(slot, &current, &previous) ? current : 0.0f;
}

// Takes a code as Gamepad_MapAxis returns it. A button slot read as an axis skips the dead zone,
// and a negative or too large index gives 0.
float CGamepad::AxisValue(int32_t code) const {
    if (code < 0) return 0.0f;
    if (code & GAMEPAD_BUTTON_AS_AXIS) {
        int32_t slot = code & ~GAMEPAD_BUTTON_AS_AXIS;
        return slot < buttonCount ? buttons[slot] : 0.0f;
    }
    bool negate = code & GAMEPAD_AXIS_NEGATE;
    int32_t axis = code & ~GAMEPAD_AXIS_NEGATE;
    if (axis >= axisCount) return 0.0f;
    float v = axes[axis];
    float result;
    // The range beyond the dead zone is stretched so that the value grows from 0 at its edge
    // instead of jumping. With a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and -0.6
    // gives -0.5.
    if (!(deadZone > 0.0f))
        result = v;
    else if (std::fabs(v) < deadZone)
        result = 0.0f;
    else
        result = std::copysign((std::fabs(v) - deadZone) / (1.0f - deadZone), v);
    return negate ? -result : result;
}

// Stores the speeds without sending them. ApplyState passes them on at the next successful read,
// so speeds set on an empty slot wait until a pad answers there.
void CGamepad::SetVibration(float left, float right) {
    leftMotor = Clamp01(left);
    rightMotor = Clamp01(right);
}

// --- the pad table -----------------------------------------------------------

CGamepad* Gamepad_Get(int32_t slot) { return slot >= 0 && slot < GAMEPAD_SLOTS ? Pads[slot] : nullptr; }

void Gamepad_Init() {
    // Frees the pads of an earlier init, so that a repeated call does not leak them.
    Gamepad_Shutdown();
    Supported = Source->available();
    Warned = false;
    ProbeCounter = 0;
    for (CGamepad*& pad : Pads) pad = new CGamepad(GAMEPAD_BUTTONS, GAMEPAD_AXES);
    // Needs Supported and the pads set above. The counter moves from 0 to 1 before it is used, so
    // this read probes slot 1, and slots 2, 3 and 0 follow in the next three updates.
    Gamepad_Update();
}

void Gamepad_Shutdown() {
    for (CGamepad*& pad : Pads) {
        // Deleting a null pad does nothing, so this loop also works before the first init and
        // after an earlier shutdown.
        delete pad;
        pad = nullptr;
    }
    if (Source == &GamepadM_Source) GamepadM_Shutdown();
}

bool Gamepad_IsSupported() { return Supported; }

void Gamepad_WarnUnsupported() {
    // Gamepad_Init resets Warned, so the message can appear once after each init.
    if (Supported || Warned) return;
    Warned = true;
    Error_Log("xinput1_3.dll not found. Gamepad support disabled", false);
}

void Gamepad_Update() {
    if (!Supported || !Pads[0]) return;
    if (!(Game_Header.optionFlags & GAME_OPTION_GAMEPADS)) return;
    ProbeCounter = (ProbeCounter + 1) % GAMEPAD_SLOTS;
    for (int32_t slot = 0; slot < GAMEPAD_SLOTS; slot++) {
        CGamepad* pad = Pads[slot];
        if (!pad->connected && slot != ProbeCounter) continue;
        PadState state;
        if (!Source->getState(slot, &state)) {
            // SetConnected keeps the description, so it is emptied here. Otherwise a later pad
            // whose sub-type has no text would show the text of the former one.
            if (pad->connected) pad->SetDescription("");
            pad->SetConnected(false);
            continue;
        }
        // Has to come before SetConnected(true), because the old flag is what tells a newly found
        // pad from a known one.
        if (!pad->connected) ReadCapabilities(slot);
        pad->SetConnected(true);
        ApplyState(slot, state);
    }
}

// Values below 32768 pass as raw slots, with negative ones refused later by SlotValues. 32769
// gives slots[0] = 12, the slot of PAD_A, and 32781 gives slots[12] = 0, the slot of PAD_DPAD_UP.
// Any other value from 32768 up falls back to slot 0.
int32_t Gamepad_MapButton(int32_t value) {
    if (value < 32768) return value;
    static const int32_t slots[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
    if (value >= 32769 && value <= 32784) return slots[value - 32769];
    return 0;
}

int32_t Gamepad_MapAxis(int32_t value) {
    if (value < 32768) return value;
    switch (value) {
        case 32785: return 0;
        // The sources report y with up as positive; the negate mark turns that round, so a stick
        // pushed up by 0.5 reads as -0.5. Raw codes cannot carry this mark, as it is itself 32768.
        case 32786: return 1 | GAMEPAD_AXIS_NEGATE;
        case 32787: return 2;
        case 32788: return 3 | GAMEPAD_AXIS_NEGATE;
        default: return 0;
    }
}

// --- built-ins ---------------------------------------------------------------

namespace {

bool EnoughArguments(int argc, int needed) {
    if (argc >= needed) return true;
    Error_Log("Wrong number of arguments to function or script.", false);
    return false;
}

// The pad of the first argument (rounded), or null for an index outside 0..3.
CGamepad* PadArgument(ScriptValue* args) { return Gamepad_Get(Arg_Round(args, 0)); }

void gamepad_is_supported(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, Gamepad_IsSupported() ? 1 : 0);
}

void gamepad_get_device_count(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    // The number of slots, however many of them have a pad.
    Result_Real(result, GAMEPAD_SLOTS);
}

void gamepad_is_connected(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The result is set first, so the early returns below answer 0.
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 1)) return;
    if (CGamepad* pad = PadArgument(args)) Result_Real(result, pad->connected ? 1 : 0);
}

void gamepad_get_description(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                             ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 1)) return;
    // A slot outside 0..3 keeps the number 0 as its answer, while a slot without a pad answers
    // with an empty text.
    if (CGamepad* pad = PadArgument(args)) Result_Text(result, pad->description);
}

void gamepad_get_button_threshold(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 1)) return;
    // Settings belong to the slot, so they can be read and set with no pad connected.
    if (CGamepad* pad = PadArgument(args)) Result_Real(result, pad->threshold);
}

// Sets a pad's setting that lies in 0..1; other values are refused with the
// message.
void SetPadFraction(int argc, ScriptValue* args, float CGamepad::*setting, const char* outOfRange) {
    if (!EnoughArguments(argc, 2)) return;
    CGamepad* pad = PadArgument(args);
    // A bad slot ends here without a message, even if the value is out of range too.
    if (!pad) return;
    double value = Arg_Real(args, 1);
    // Both ends are accepted. The negated test also refuses NaN, which fails both comparisons.
    if (!(value >= 0 && value <= 1)) {
        Error_Log(outOfRange, false);
        return;
    }
    pad->*setting = static_cast<float>(value);
}

void gamepad_set_button_threshold(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  ScriptValue* args) {
    Result_Real(result, 0);
    SetPadFraction(argc, args, &CGamepad::threshold, "Button threshold is outside the accepted range");
}

void gamepad_get_axis_deadzone(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                               ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 1)) return;
    if (CGamepad* pad = PadArgument(args)) Result_Real(result, pad->deadZone);
}

void gamepad_set_axis_deadzone(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                               ScriptValue* args) {
    Result_Real(result, 0);
    SetPadFraction(argc, args, &CGamepad::deadZone, "Axis dead zone is outside the accepted range");
}

void gamepad_button_count(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 1)) return;
    if (CGamepad* pad = PadArgument(args)) Result_Real(result, pad->ButtonCount());
}

void gamepad_axis_count(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 1)) return;
    if (CGamepad* pad = PadArgument(args)) Result_Real(result, pad->AxisCount());
}

// The button test built-ins share their argument handling.
template <typename Test>
void ButtonBuiltin(ScriptValue* result, int argc, ScriptValue* args, Test test) {
    // As in the other built-ins, 0 stands as the answer until a pad was found; test then gets that
    // pad and the mapped slot, and its return value replaces the 0.
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 2)) return;
    Gamepad_WarnUnsupported();
    CGamepad* pad = PadArgument(args);
    if (!pad) return;
    Result_Real(result, test(*pad, Gamepad_MapButton(Arg_Round(args, 1))));
}

void gamepad_button_check(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    ButtonBuiltin(result, argc, args, [](const CGamepad& pad, int32_t slot) { return pad.ButtonDown(slot) ? 1.0 : 0.0; });
}

void gamepad_button_check_pressed(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                  ScriptValue* args) {
    ButtonBuiltin(result, argc, args,
                  [](const CGamepad& pad, int32_t slot) { return pad.ButtonPressed(slot) ? 1.0 : 0.0; });
}

void gamepad_button_check_released(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                   ScriptValue* args) {
    ButtonBuiltin(result, argc, args,
                  [](const CGamepad& pad, int32_t slot) { return pad.ButtonReleased(slot) ? 1.0 : 0.0; });
}

void gamepad_button_value(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    ButtonBuiltin(result, argc, args,
                  [](const CGamepad& pad, int32_t slot) { return static_cast<double>(pad.ButtonValue(slot)); });
}

void gamepad_axis_value(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 2)) return;
    Gamepad_WarnUnsupported();
    CGamepad* pad = PadArgument(args);
    if (!pad) return;
    Result_Real(result, pad->AxisValue(Gamepad_MapAxis(Arg_Round(args, 1))));
}

void gamepad_set_vibration(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!EnoughArguments(argc, 3)) return;
    Gamepad_WarnUnsupported();
    CGamepad* pad = PadArgument(args);
    if (!pad) return;
    pad->SetVibration(Clamp01(Arg_Real(args, 1)), Clamp01(Arg_Real(args, 2)));
}

}  // namespace

void Gamepad_RegisterBuiltins() {
    // Runs before the built-ins are added, so the pad table is filled by the time a script can
    // call them.
    Gamepad_Init();
    BuiltinFunction_Add("gamepad_is_supported", gamepad_is_supported, 0);
    // The last number is the argument count, and it matches what the handler passes to
    // EnoughArguments, if it checks at all.
    BuiltinFunction_Add("gamepad_get_device_count", gamepad_get_device_count, 0);
    BuiltinFunction_Add("gamepad_is_connected", gamepad_is_connected, 1);
    BuiltinFunction_Add("gamepad_get_description", gamepad_get_description, 1);
    BuiltinFunction_Add("gamepad_get_button_threshold", gamepad_get_button_threshold, 1);
    BuiltinFunction_Add("gamepad_set_button_threshold", gamepad_set_button_threshold, 2);
    BuiltinFunction_Add("gamepad_get_axis_deadzone", gamepad_get_axis_deadzone, 1);
    BuiltinFunction_Add("gamepad_set_axis_deadzone", gamepad_set_axis_deadzone, 2);
    BuiltinFunction_Add("gamepad_button_count", gamepad_button_count, 1);
    BuiltinFunction_Add("gamepad_button_check", gamepad_button_check, 2);
    BuiltinFunction_Add("gamepad_button_check_pressed", gamepad_button_check_pressed, 2);
    BuiltinFunction_Add("gamepad_button_check_released", gamepad_button_check_released, 2);
    BuiltinFunction_Add("gamepad_button_value", gamepad_button_value, 2);
    BuiltinFunction_Add("gamepad_axis_count", gamepad_axis_count, 1);
    BuiltinFunction_Add("gamepad_axis_value", gamepad_axis_value, 2);
    BuiltinFunction_Add("gamepad_set_vibration", gamepad_set_vibration, 3);
}
