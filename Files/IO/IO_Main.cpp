/*
 * Gathers keyboard and mouse messages between steps and turns them into the input state that the
 * game reads during a step. The message handlers write into InputIncoming, IO_StartStep brings
 * that over into InputState, and the query functions read InputState, so a message that arrives in
 * mid-step shows up in the next one. A setting meant to outlast the next take has to be written to
 * both records. A tap that begins and ends between two steps is spread over two of them, so
 * neither its press nor its release is lost. During playback the incoming record is left aside and
 * the playback reader takes its place.
 */
#include "Files/IO/IO_Main.h"

#include <cstring>

#include "Files/Function/Function_String.h"
#include "Files/Graphics/Graphics_WindowViewTable.h"
#include "Files/IO/IO_Gamepad.h"
#include "Files/IO/IO_Joystick.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Linux/IO_InputM.h"

InputStateRecord InputState;
InputIncomingRecord InputIncoming;
// Length of the string that IO_OnChar edits in InputIncoming. Code that changes the string has to
// keep this in step with its terminator.
int32_t IO_KeyboardStringLength = 0;
int32_t IO_KeyMap[IO_KEY_COUNT];
bool IO_DoubleClickEnabled = true;

namespace {

// The key map is the identity from the start, before IO_Init runs.
struct KeyMapStart {
    // The map is a global and so begins as zeros; without this call MapKey would turn each key
    // into 0.
    KeyMapStart() { IO_ResetKeyMap(); }
} KeyMapAtStart;

// The first take of a run starts the incoming copy from the step state, so
// that what the game set before its first step survives.
bool FirstTake = true;

char KeyboardStringUtf8[IO_STRING_UTF8_SIZE];

bool KeyInRange(int32_t code) { return code >= 0 && code < IO_KEY_COUNT; }
bool DeviceInRange(int32_t device) { return device >= 0 && device < IO_MOUSE_DEVICES; }
bool ButtonInRange(int32_t button) { return button >= 1 && button <= IO_MOUSE_BUTTONS; }
// Buttons count from 1 and the tables are laid out device by device, so button 1 of device 1 sits
// at index IO_MOUSE_BUTTONS. Both arguments must have passed their range tests.
int ButtonSlot(int32_t button, int32_t device) { return device * IO_MOUSE_BUTTONS + button - 1; }

void ClearKeysOf(uint8_t* down, uint8_t* pressed, uint8_t* released) {
    std::memset(down, 0, IO_KEY_COUNT);
    std::memset(pressed, 0, IO_KEY_COUNT);
    std::memset(released, 0, IO_KEY_COUNT);
}

bool AnyOf(const uint8_t* flags, int count) {
    for (int i = 0; i < count; i++)
        if (flags[i]) return true;
    return false;
}

// Codes 0 and 1 are questions about the whole table, "no key" and "any key"; from 2 up the code is
// an index. Codes outside the table give false.
bool KeyRule(const uint8_t* table, int32_t code) {
    if (code == 0) return !AnyOf(table, IO_KEY_COUNT);
    if (code == 1) return AnyOf(table, IO_KEY_COUNT);
    if (code >= 2 && code < IO_KEY_COUNT) return table[code] != 0;
    return false;
}

// Here -1 asks for any button of the device and 0 for none. An unknown device gives false even for
// "none".
bool ButtonRule(const uint8_t* table, int32_t device, int32_t button) {
    if (!DeviceInRange(device)) return false;
    const uint8_t* flags = table + device * IO_MOUSE_BUTTONS;
    if (button == -1) return AnyOf(flags, IO_MOUSE_BUTTONS);
    if (button == 0) return !AnyOf(flags, IO_MOUSE_BUTTONS);
    if (ButtonInRange(button)) return flags[button - 1] != 0;
    return false;
}

// A key code through the map; -1 when the mapped code lies outside 0..255.
int32_t MapKey(int32_t code) {
    if (!KeyInRange(code)) return -1;
    // IO_SetKeyMap stores values without a range test, so the mapped code is tested again before
    // it is used as an index.
    int32_t mapped = IO_KeyMap[code];
    return KeyInRange(mapped) ? mapped : -1;
}

}  // namespace

// The pads are not started here: Gamepad_RegisterBuiltins does that, although IO_Shutdown ends
// them.
void IO_Init() {
    InputState = InputStateRecord{};
    InputIncoming = InputIncomingRecord{};
    IO_KeyboardStringLength = 0;
    FirstTake = true;
    IO_ClearTouchPoints();
    IO_Clear();
    IO_ResetKeyMap();
    WindowView_ClearAll();
    IO_OpenRecording();
    IO_CreateVirtualKeys();
}

void IO_Shutdown() {
    Gamepad_Shutdown();
    JoystickM_Shutdown();
    IO_CloseRecording();
    IO_FreeVirtualKeys();
}

// Pressed, released and wheel flags last for one step and are cleared here for all devices. The
// down flags are left, as they describe a state and not an event.
void IO_StartStep() {
    std::memset(InputState.keyPressed, 0, sizeof InputState.keyPressed);
    std::memset(InputState.keyReleased, 0, sizeof InputState.keyReleased);
    std::memset(InputState.buttonPressed, 0, sizeof InputState.buttonPressed);
    std::memset(InputState.buttonReleased, 0, sizeof InputState.buttonReleased);
    std::memset(InputState.wheelUp, 0, sizeof InputState.wheelUp);
    std::memset(InputState.wheelDown, 0, sizeof InputState.wheelDown);
    if (IO_IsPlayingBack()) {
        IO_PlaybackRead();
    } else {
        // Relies on the flags cleared above, because it only adds pressed and released marks and
        // does not remove old ones.
        IO_TakeIncoming();
        Gamepad_Update();
        IO_UpdateVirtualKeys();
    }
    // Comes last, when the step's state has been put together from either path.
    if (IO_IsRecording()) IO_RecordWrite();
}

// Hands the gathered messages to the step state and then empties the event marks, so that each one
// is seen by a single step. Only mouse device 0 is fed here.
void IO_TakeIncoming() {
    InputStateRecord& s = InputState;
    InputIncomingRecord& in = InputIncoming;
    if (FirstTake) {
        FirstTake = false;
        // These copies replace what the handlers stored in the same fields before the first take.
        // The mouse position is not among them, so it still comes from the messages.
        in.lastChar = static_cast<uint8_t>(s.lastChar);
        std::memcpy(in.keyboardString, s.keyboardString, sizeof in.keyboardString);
        in.lastKey = s.lastKey;
        in.currentKey = s.currentKey;
        std::memcpy(in.keyDown, s.keyDown, IO_KEY_COUNT);
        std::memcpy(in.keyPressed, s.keyPressed, IO_KEY_COUNT);
        std::memcpy(in.keyReleased, s.keyReleased, IO_KEY_COUNT);
        in.lastButton = s.lastButton[0];
        in.currentButton = s.currentButton[0];
        std::memcpy(in.buttonDown, s.buttonDown, IO_MOUSE_BUTTONS);
        std::memcpy(in.buttonPressed, s.buttonPressed, IO_MOUSE_BUTTONS);
        std::memcpy(in.buttonReleased, s.buttonReleased, IO_MOUSE_BUTTONS);
        in.wheelUp = s.wheelUp[0];
        in.wheelDown = s.wheelDown[0];
    }
    InputM_GetCursorPos(&s.cursorX, &s.cursorY);
    s.mouseX[0] = s.windowMouseX = static_cast<int32_t>(in.mouseX);
    s.mouseY[0] = s.windowMouseY = static_cast<int32_t>(in.mouseY);
    s.lastKey = in.lastKey;
    s.currentKey = in.currentKey;
    std::memcpy(s.keyboardString, in.keyboardString, sizeof s.keyboardString);
    // Only the low byte is replaced. After IO_SetLastChar(0xE9) the value is 0xFFE9, and a typed A
    // (0x41) then makes it 0xFF41.
    s.lastChar = static_cast<uint16_t>((s.lastChar & 0xFF00) | in.lastChar);
    std::memcpy(s.keyDown, in.keyDown, IO_KEY_COUNT);
    // Marks are added and not copied over, so a second take within one step keeps those of the
    // first.
    for (int k = 0; k < IO_KEY_COUNT; k++) {
        if (in.keyPressed[k]) s.keyPressed[k] = 1;
        if (in.keyReleased[k]) s.keyReleased[k] = 1;
    }
    s.currentButton[0] = in.currentButton;
    s.lastButton[0] = in.lastButton;
    std::memcpy(s.buttonDown, in.buttonDown, IO_MOUSE_BUTTONS);
    s.wheelUp[0] = in.wheelUp;
    s.wheelDown[0] = in.wheelDown;
    for (int b = 0; b < IO_MOUSE_BUTTONS; b++) {
        if (in.buttonPressed[b]) s.buttonPressed[b] = 1;
        if (in.buttonReleased[b]) s.buttonReleased[b] = 1;
    }
    // Has to stand between the copy above and the loops below: earlier the events would be lost,
    // later the delayed releases would be wiped.
    std::memset(in.keyPressed, 0, IO_KEY_COUNT);
    std::memset(in.keyReleased, 0, IO_KEY_COUNT);
    std::memset(in.buttonPressed, 0, IO_MOUSE_BUTTONS);
    std::memset(in.buttonReleased, 0, IO_MOUSE_BUTTONS);
    in.wheelUp = in.wheelDown = 0;
    // The releases of presses this step took come with the next step.
    for (int k = 0; k < IO_KEY_COUNT; k++) {
        // For a key tapped before step 1, that step has just copied down = 1 and pressed = 1. Now
        // the incoming record changes to down = 0 and released = 1, which step 2 will copy.
        if (!in.keyReleaseWaiting[k]) continue;
        in.keyReleaseWaiting[k] = 0;
        in.keyDown[k] = 0;
        in.keyReleased[k] = 1;
        if (in.currentKey == k) in.currentKey = 0;
    }
    for (int b = 0; b < IO_MOUSE_BUTTONS; b++) {
        if (!in.buttonReleaseWaiting[b]) continue;
        in.buttonReleaseWaiting[b] = 0;
        in.buttonDown[b] = 0;
        in.buttonReleased[b] = 1;
        // Buttons count from 1 while b counts from 0, hence the + 1.
        if (in.currentButton == b + 1) in.currentButton = 0;
    }
}

// Clears both records, since a key left down in the incoming one would return with the next take.
// Waiting releases go too, so none turns up after the clear. The mouse position, the key map and
// the buttons of devices other than 0 are kept.
void IO_Clear() {
    IO_KeyboardStringLength = 0;
    InputState.keyboardString[0] = 0;
    InputIncoming.keyboardString[0] = 0;
    IO_ClearKeys();
    InputStateRecord& s = InputState;
    InputIncomingRecord& in = InputIncoming;
    s.lastButton[0] = s.currentButton[0] = 0;
    s.wheelUp[0] = s.wheelDown[0] = 0;
    for (int b = 0; b < IO_MOUSE_BUTTONS; b++) s.buttonDown[b] = s.buttonPressed[b] = s.buttonReleased[b] = 0;
    in.lastButton = in.currentButton = 0;
    in.wheelUp = in.wheelDown = 0;
    std::memset(in.buttonDown, 0, IO_MOUSE_BUTTONS);
    std::memset(in.buttonPressed, 0, IO_MOUSE_BUTTONS);
    std::memset(in.buttonReleased, 0, IO_MOUSE_BUTTONS);
    std::memset(in.buttonReleaseWaiting, 0, IO_MOUSE_BUTTONS);
}

// --- message handlers ----------------------------------------------------

void IO_OnKeyDown(int32_t code, uint32_t, int32_t repeat) {
    int32_t key = MapKey(code);
    if (key < 0) return;
    InputIncomingRecord& in = InputIncoming;
    in.lastKey = key;
    in.currentKey = key;
    // Repeats of a held key are no new press. A key held through IO_Clear therefore comes back as
    // down with its next repeat, but not as pressed.
    if (!in.keyDown[key] && repeat == 0) in.keyPressed[key] = 1;
    in.keyDown[key] = 1;
    // A key that goes down again before the step cancels its waiting release; down, up, down
    // between two steps is one press of a key that stays down.
    in.keyReleaseWaiting[key] = 0;
}

void IO_OnKeyUp(int32_t code, uint32_t) {
    int32_t key = MapKey(code);
    if (key < 0) return;
    InputIncomingRecord& in = InputIncoming;
    // The mark is still set only while no step has taken the press. Releasing at once would clear
    // keyDown, and the step would see the key pressed but not down.
    if (in.keyPressed[key]) {
        // A key that goes down and up between two steps is one press: the
        // next step sees it down and pressed, the one after released.
        in.keyReleaseWaiting[key] = 1;
        return;
    }
    // If another key went down later, that one stays the current key.
    if (in.currentKey == key) in.currentKey = 0;
    in.keyDown[key] = 0;
    in.keyReleased[key] = 1;
}

void IO_OnChar(uint32_t code) {
    InputIncomingRecord& in = InputIncoming;
    // Only the low byte is kept here, while the string below takes 16 bits: 0x20AC is stored as
    // 0xAC here and as 0x20AC there.
    in.lastChar = static_cast<uint8_t>(code & 0xFF);
    int32_t& length = IO_KeyboardStringLength;
    // The length is a global that other code can change, so a value outside the buffer's range
    // restarts the string.
    if (length < 0 || length > IO_STRING_MAX) length = 0;
    if (length >= IO_STRING_MAX - 1) {
        // A full string keeps only its last character.
        in.keyboardString[0] = length > 0 ? in.keyboardString[length - 1] : 0;
        length = length > 0 ? 1 : 0;
        in.keyboardString[length] = 0;
    }
    uint32_t unit = code & 0xFFFF;
    // Backspace. It works on the string as shortened above, so on a full string it removes the one
    // character left and the string becomes empty.
    if (unit == 8) {
        if (length > 0) in.keyboardString[--length] = 0;
        return;
    }
    // Control characters reach lastChar but not the string.
    if (unit < 32) return;
    in.keyboardString[length++] = static_cast<char16_t>(unit);
    in.keyboardString[length] = 0;
}

void IO_OnMouseDown(int32_t button, int32_t, int32_t) {
    if (!ButtonInRange(button)) return;
    InputIncomingRecord& in = InputIncoming;
    in.lastButton = button;
    in.currentButton = button;
    // There is no repeat count for buttons, so the down flag alone decides whether this is a new
    // press.
    if (!in.buttonDown[button - 1]) in.buttonPressed[button - 1] = 1;
    in.buttonDown[button - 1] = 1;
    in.buttonReleaseWaiting[button - 1] = 0;
}

void IO_OnMouseUp(int32_t button, int32_t, int32_t) {
    if (!ButtonInRange(button)) return;
    InputIncomingRecord& in = InputIncoming;
    if (in.buttonPressed[button - 1]) {
        // A click between two steps: pressed in the next step, released in
        // the one after.
        in.buttonReleaseWaiting[button - 1] = 1;
        return;
    }
    in.currentButton = 0;
    in.buttonDown[button - 1] = 0;
    in.buttonReleased[button - 1] = 1;
}

void IO_OnWheelUp(uint32_t, int32_t, int32_t, bool* handled) {
    // A flag and not a count: several notches between two steps look like one.
    InputIncoming.wheelUp = 1;
    if (handled) *handled = true;
}

void IO_OnWheelDown(uint32_t, int32_t, int32_t, bool* handled) {
    InputIncoming.wheelDown = 1;
    if (handled) *handled = true;
}

void IO_OnMouseMove(uint32_t x, uint32_t y) {
    // Coordinates are cut to 16 bits, so the step state sees values in 0..65535.
    InputIncoming.mouseX = x & 0xFFFF;
    InputIncoming.mouseY = y & 0xFFFF;
}

// --- accessors -------------------------------------------------------------

uint16_t IO_GetLastChar() { return InputState.lastChar; }

// The character is sign-extended in the step state, so 0x41 stays 0x0041 while 0xE9 becomes
// 0xFFE9. The incoming record gets the plain byte, which keeps the next take from bringing back
// the older character.
void IO_SetLastChar(uint8_t character) {
    InputState.lastChar = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(character)));
    InputIncoming.lastChar = character;
}

// The result points into one shared buffer that each call rewrites, so a caller must copy it to
// keep it beyond the next call.
const char* IO_GetKeyboardString() {
    char* out = KeyboardStringUtf8;
    for (int i = 0; i < IO_STRING_MAX && InputState.keyboardString[i] != 0; i++)
        Utf8_Encode(&out, static_cast<uint16_t>(InputState.keyboardString[i]));
    *out = 0;
    return KeyboardStringUtf8;
}

// Null clears the string, and text beyond IO_STRING_MAX units is dropped.
void IO_SetKeyboardString(const char* text) {
    int32_t length = 0;
    if (text) {
        const char* cursor = text;
        while (*cursor && length < IO_STRING_MAX)
            InputState.keyboardString[length++] = static_cast<char16_t>(Utf8_Decode(&cursor));
    }
    InputState.keyboardString[length] = 0;
    IO_KeyboardStringLength = length;
    // Without this copy the next take would put the old string back, and IO_OnChar would go on
    // with the old text under the new length.
    std::memcpy(InputIncoming.keyboardString, InputState.keyboardString, sizeof InputIncoming.keyboardString);
}

int32_t IO_GetLastKey() { return InputState.lastKey; }

// Writes both records so the key survives the next take. The current key is zeroed only in the
// incoming one: IO_GetKey keeps its answer for this step and gives 0 after the next take, unless a
// key goes down before.
void IO_SetLastKey(int32_t key) {
    if (!KeyInRange(key)) return;
    InputState.lastKey = key;
    InputIncoming.lastKey = key;
    InputIncoming.currentKey = 0;
}

int32_t IO_GetKey() { return InputState.currentKey; }

// Changes the step state alone, so the value holds until the next take replaces it.
void IO_SetKey(int32_t key) {
    if (KeyInRange(key)) InputState.currentKey = key;
}

// These three use codes 0 and 1 as plain indexes, unlike Keyboard_Check and its relatives.
bool IO_KeyDown(int32_t code) { return KeyInRange(code) && InputState.keyDown[code]; }
bool IO_KeyPressed(int32_t code) { return KeyInRange(code) && InputState.keyPressed[code]; }
bool IO_KeyReleased(int32_t code) { return KeyInRange(code) && InputState.keyReleased[code]; }

// Clears the key in both records and drops a waiting release. lastKey and currentKey keep their
// values even if they name this key.
void IO_ClearKey(int32_t code) {
    if (!KeyInRange(code)) return;
    InputState.keyDown[code] = InputState.keyPressed[code] = InputState.keyReleased[code] = 0;
    InputIncoming.keyDown[code] = InputIncoming.keyPressed[code] = InputIncoming.keyReleased[code] = 0;
    InputIncoming.keyReleaseWaiting[code] = 0;
}

// The typed string is not touched; IO_Clear empties it along with calling this.
void IO_ClearKeys() {
    ClearKeysOf(InputState.keyDown, InputState.keyPressed, InputState.keyReleased);
    ClearKeysOf(InputIncoming.keyDown, InputIncoming.keyPressed, InputIncoming.keyReleased);
    std::memset(InputIncoming.keyReleaseWaiting, 0, IO_KEY_COUNT);
    InputState.lastKey = InputState.currentKey = 0;
    InputState.lastChar = 0;
    InputIncoming.lastKey = InputIncoming.currentKey = 0;
    InputIncoming.lastChar = 0;
}

int32_t IO_GetMouseLastButton(int32_t device) {
    return DeviceInRange(device) ? InputState.lastButton[device] : 0;
}
int32_t IO_GetMouseButton(int32_t device) { return DeviceInRange(device) ? InputState.currentButton[device] : 0; }

// Like IO_SetKey this reaches only the step state; for device 0 the next take overwrites it.
void IO_SetMouseLastButton(int32_t button, int32_t device) {
    if (ButtonInRange(button) && DeviceInRange(device)) InputState.lastButton[device] = button;
}
void IO_SetMouseButton(int32_t button, int32_t device) {
    if (ButtonInRange(button) && DeviceInRange(device)) InputState.currentButton[device] = button;
}

bool IO_MouseDown(int32_t button, int32_t device) {
    return ButtonInRange(button) && DeviceInRange(device) && InputState.buttonDown[ButtonSlot(button, device)];
}
bool IO_MousePressed(int32_t button, int32_t device) {
    return ButtonInRange(button) && DeviceInRange(device) && InputState.buttonPressed[ButtonSlot(button, device)];
}
bool IO_MouseReleased(int32_t button, int32_t device) {
    return ButtonInRange(button) && DeviceInRange(device) && InputState.buttonReleased[ButtonSlot(button, device)];
}

void IO_ClearMouseButton(int32_t button, int32_t device) {
    if (!ButtonInRange(button) || !DeviceInRange(device)) return;
    int slot = ButtonSlot(button, device);
    InputState.buttonDown[slot] = InputState.buttonPressed[slot] = InputState.buttonReleased[slot] = 0;
    // The incoming record holds just one mouse, device 0, so it has no index for the others.
    if (device == 0) {
        InputIncoming.buttonDown[button - 1] = 0;
        InputIncoming.buttonPressed[button - 1] = 0;
        InputIncoming.buttonReleased[button - 1] = 0;
        InputIncoming.buttonReleaseWaiting[button - 1] = 0;
    }
}

bool IO_WheelUp(int32_t device) { return DeviceInRange(device) && InputState.wheelUp[device]; }
bool IO_WheelDown(int32_t device) { return DeviceInRange(device) && InputState.wheelDown[device]; }
int32_t IO_MouseWindowX(int32_t device) { return DeviceInRange(device) ? InputState.mouseX[device] : 0; }
int32_t IO_MouseWindowY(int32_t device) { return DeviceInRange(device) ? InputState.mouseY[device] : 0; }

// A code outside the table is returned unchanged, as if mapped to itself.
int32_t IO_GetKeyMap(int32_t code) { return KeyInRange(code) ? IO_KeyMap[code] : code; }
// The value may lie outside 0..255, which mutes the key: after IO_SetKeyMap(65, -1) MapKey returns
// -1 for 65 and the handlers ignore its messages.
void IO_SetKeyMap(int32_t code, int32_t value) {
    if (KeyInRange(code)) IO_KeyMap[code] = value;
}
void IO_ResetKeyMap() {
    for (int i = 0; i < IO_KEY_COUNT; i++) IO_KeyMap[i] = i;
}

// Goes by KeyRule, so Keyboard_Check(0) is true when no key is down and Keyboard_Check(1) when at
// least one is.
bool Keyboard_Check(int32_t code) { return KeyRule(InputState.keyDown, code); }
bool Keyboard_CheckPressed(int32_t code) { return KeyRule(InputState.keyPressed, code); }
bool Keyboard_CheckReleased(int32_t code) { return KeyRule(InputState.keyReleased, code); }

// The device comes first here, the reverse of IO_MouseDown, and button may also be -1 or 0 as
// ButtonRule reads them.
bool IO_MouseCheckButton(int32_t device, int32_t button) { return ButtonRule(InputState.buttonDown, device, button); }
bool IO_MouseCheckButtonPressed(int32_t device, int32_t button) {
    return ButtonRule(InputState.buttonPressed, device, button);
}
bool IO_MouseCheckButtonReleased(int32_t device, int32_t button) {
    return ButtonRule(InputState.buttonReleased, device, button);
}
