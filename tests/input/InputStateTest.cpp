// The step state and its incoming copy: how key, character and button
// messages reach a step, the check rules, the keyboard string and map, the
// clearing operations and the input built-ins.
#include <cstring>
#include <functional>
#include <vector>

#include "Files/Function/Function_Interaction.h"
#include "InputTestSupport.h"

namespace {

// The three flags of one key or button as a step sees them, kept together so that one comparison
// checks them and a failure prints the whole triple. The brace lists in the tests follow this
// order, so {true, true, false} is a fresh press and {false, false, true} a release.
struct KeyFlags {
    bool down, pressed, released;
};

// Reads the step state, so the answer changes when IO_StartStep runs and not when a message
// arrives in between.
KeyFlags Flags(int32_t key) { return {IO_KeyDown(key), IO_KeyPressed(key), IO_KeyReleased(key)}; }

// EXPECT_EQ needs this operator, since the struct has no comparison of its own. A flag added to
// the struct must be added here too, or a difference in it would pass unnoticed.
bool operator==(const KeyFlags& a, const KeyFlags& b) {
    return a.down == b.down && a.pressed == b.pressed && a.released == b.released;
}

// GoogleTest finds this operator through the namespace of KeyFlags and uses it in failure
// messages; without it the struct would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyFlags& f) {
    return out << "down " << f.down << " pressed " << f.pressed << " released " << f.released;
}

// The base set-up has already run IO_Init and one empty step, so messages a test sends at its
// start are seen by its first own IO_StartStep.
class StepState : public InputTest {};

TEST_F(StepState, KeyThroughMessagesAndSteps) {
    // A press and release between two steps is one press: the next step
    // sees the key down and pressed, the step after released.
    KeyMessage('A', true);
    KeyMessage('A', false);
    IO_StartStep();
    EXPECT_EQ(Flags('A'), (KeyFlags{true, true, false}));
    EXPECT_EQ(IO_GetKey(), 'A');
    IO_StartStep();
    EXPECT_EQ(Flags('A'), (KeyFlags{false, false, true}));
    // The current key drops to 0 in the same step that reports the release; it follows the down
    // flag, not the released flag.
    EXPECT_EQ(IO_GetKey(), 0);
    IO_StartStep();
    EXPECT_EQ(Flags('A'), (KeyFlags{false, false, false}));

    // A held key with auto-repeat: pressed in its first step only, down in all.
    KeyMessage('B', true);
    IO_StartStep();
    EXPECT_EQ(Flags('B'), (KeyFlags{true, true, false}));
    for (int step = 0; step < 3; step++) {
        // The repeat is sent before the step, so a repeat taken for a new press would turn the
        // pressed flag on again here.
        KeyMessage('B', true, /*repeat=*/true);
        IO_StartStep();
        EXPECT_EQ(Flags('B'), (KeyFlags{true, false, false})) << "step " << step;
    }
    EXPECT_EQ(IO_GetKey(), 'B');
    // While B is held, the current and the last key agree. They part at the release below: the
    // current key becomes 0 and the last key stays B.
    EXPECT_EQ(IO_GetLastKey(), 'B');
    KeyMessage('B', false);
    // Messages that arrive while a step runs wait for the next step.
    EXPECT_EQ(Flags('B'), (KeyFlags{true, false, false}));
    IO_StartStep();
    EXPECT_EQ(Flags('B'), (KeyFlags{false, false, true}));
    EXPECT_EQ(IO_GetKey(), 0);
    EXPECT_EQ(IO_GetLastKey(), 'B');
}

// However short, a press is seen: messages between two steps, for a key and
// for a mouse button alike, and the flags of the steps that follow.
TEST_F(StepState, AShortClickIsOnePressThenOneRelease) {
    // One row is a burst of downs and ups sent within a single gap between steps, with the triples
    // expected afterwards. The burst collapses: "down, up and down again" ends held, so it gives a
    // press and then a plain down, and neither the release in the middle nor the second press
    // shows. "two clicks" gives one press and one release.
    struct Case {
        const char* what;
        std::vector<bool> before;         // downs (true) and ups between the first two steps
        std::vector<KeyFlags> steps;      // down, pressed, released in each step after
    } cases[] = {
        {"down and up", {true, false}, {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"down, up and down again", {true, false, true}, {{true, true, false}, {true, false, false}}},
        {"two clicks", {true, false, true, false}, {{true, true, false}, {false, false, true}}},
    };
    // Hides the device behind functions, so the same rows run for a key and for two mouse buttons.
    // The code is what the current-key or current-button query must answer while the input is
    // down: 'K', 1 for left, 2 for right.
    struct Input {
        const char* what;
        std::function<void(bool down)> send;
        std::function<KeyFlags()> flags;
        std::function<int32_t()> current;  // keyboard_key or mouse_button
        int32_t code;
    } inputs[] = {
        {"a key", [](bool down) { KeyMessage('K', down); }, [] { return Flags('K'); }, [] { return IO_GetKey(); }, 'K'},
        {"the left button",
         [](bool down) { Window_Proc(down ? WINDOW_MSG_LBUTTONDOWN : WINDOW_MSG_LBUTTONUP, 0, Point(5, 5)); },
         [] { return KeyFlags{IO_MouseDown(1, 0), IO_MousePressed(1, 0), IO_MouseReleased(1, 0)}; },
         [] { return IO_GetMouseButton(0); }, 1},
        {"the right button",
         [](bool down) { Window_Proc(down ? WINDOW_MSG_RBUTTONDOWN : WINDOW_MSG_RBUTTONUP, 0, Point(5, 5)); },
         [] { return KeyFlags{IO_MouseDown(2, 0), IO_MousePressed(2, 0), IO_MouseReleased(2, 0)}; },
         [] { return IO_GetMouseButton(0); }, 2},
    };
    for (const Input& input : inputs) {
        for (const Case& c : cases) {
            // Each pairing starts from fresh input, because the row that ends held would otherwise
            // leak into the next one. The empty step has to follow IO_Init: the first step of a
            // run starts the incoming copy from the step state, so the messages must come after
            // it.
            IO_Init();
            IO_StartStep();
            for (bool down : c.before) input.send(down);
            for (size_t step = 0; step < c.steps.size(); step++) {
                IO_StartStep();
                EXPECT_EQ(input.flags(), c.steps[step]) << input.what << ", " << c.what << ", step " << step;
                // The expected code comes from the down flag of the row, so a release step must
                // already answer 0.
                EXPECT_EQ(input.current(), c.steps[step].down ? input.code : 0)
                    << input.what << ", " << c.what << ", step " << step;
            }
        }
    }
    // A press that a step has taken is released at once.
    KeyMessage('K', true);
    IO_StartStep();
    // A step between the down and the up has shown the press, so nothing has to be held back and
    // the very next step reports the release.
    KeyMessage('K', false);
    IO_StartStep();
    EXPECT_EQ(Flags('K'), (KeyFlags{false, false, true}));
}

// The state decides what a press is, not the message alone: the second down lacks the
// previous-state bit, yet C is already down, so the pressed flag stays off. Relying on that bit
// alone would fail here.
TEST_F(StepState, RepeatedDownWithoutUpIsNoSecondPress) {
    KeyMessage('C', true);
    IO_StartStep();
    KeyMessage('C', true);  // a second down while down, not flagged as repeat
    IO_StartStep();
    EXPECT_EQ(Flags('C'), (KeyFlags{true, false, false}));
}

// The first step after IO_Init must carry over what the setters wrote into the step state. Were
// the step to start from an empty incoming copy instead, the string and the last key would be
// gone.
TEST_F(StepState, StateSetBeforeTheFirstStepSurvives) {
    IO_Init();
    IO_SetKeyboardString("ready");
    IO_SetLastKey(65);
    IO_StartStep();
    EXPECT_STREQ(IO_GetKeyboardString(), "ready");
    EXPECT_EQ(IO_GetLastKey(), 65);
}

// Key code 0 asks for "no key" and 1 for "any key"; codes outside 0..255 answer false in all three
// checks.
TEST_F(StepState, CheckRules) {
    EXPECT_TRUE(Keyboard_Check(0)) << "no key down";
    EXPECT_FALSE(Keyboard_Check(1));
    KeyMessage('D', true);
    IO_StartStep();
    // For code 0 a check asks whether its flag is absent from the keys. With D freshly pressed
    // there is a down key and a pressed key but no released one, so the released check alone
    // answers true. The codes 256, 300 and -1 lie just or far outside the key range.
    struct Case {
        int32_t code;
        bool down, pressed, released;
    } cases[] = {{0, false, false, true}, {1, true, true, false}, {'D', true, true, false},
                 {'E', false, false, false}, {300, false, false, false}, {-1, false, false, false},
                 {256, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Keyboard_Check(c.code), c.down) << c.code;
        EXPECT_EQ(Keyboard_CheckPressed(c.code), c.pressed) << c.code;
        EXPECT_EQ(Keyboard_CheckReleased(c.code), c.released) << c.code;
    }

    Window_Proc(WINDOW_MSG_MBUTTONDOWN, 0, Point(5, 5));
    IO_StartStep();
    // Buttons use other special codes than keys: -1 is any button and 0 is none, while 1 to 3 are
    // the buttons themselves. With the middle button held, -1 and 3 are true and 0 is false; 4 and
    // -2 name no button.
    struct ButtonCase {
        int32_t button;
        bool down;
    } buttons[] = {{-1, true}, {0, false}, {1, false}, {3, true}, {4, false}, {-2, false}};
    for (const ButtonCase& c : buttons) EXPECT_EQ(IO_MouseCheckButton(0, c.button), c.down) << c.button;
    // Button state is kept per device. The middle button went down on device 0, so "none" is still
    // true for device 1.
    EXPECT_TRUE(IO_MouseCheckButton(1, 0)) << "device 1 has no button down";
    // Devices run from 0 to 4. A device outside that range gives false even for "any button", so
    // the device is judged along with the button code.
    EXPECT_FALSE(IO_MouseCheckButton(5, -1)) << "no device 5";
    EXPECT_EQ(IO_GetMouseButton(0), 3);
    EXPECT_EQ(IO_GetMouseLastButton(0), 3);
}

// Puts a whole left click, a held right button, a wheel turn and a move into one gap, to show that
// one step reports them together without one message disturbing another.
TEST_F(StepState, MouseButtonsAndWheel) {
    Window_Proc(WINDOW_MSG_LBUTTONDOWN, MOUSE_FLAG_LBUTTON, Point(10, 20));
    Window_Proc(WINDOW_MSG_LBUTTONUP, 0, Point(10, 20));
    Window_Proc(WINDOW_MSG_RBUTTONDOWN, MOUSE_FLAG_RBUTTON, Point(10, 20));
    // The wheel delta is a signed 16-bit number in the high word. The cast to uint16_t turns -120
    // into 0xFF88, so the shifted value is 0xFF880000; widening -120 directly would fill the upper
    // bits with ones.
    EXPECT_EQ(Window_Proc(WINDOW_MSG_MOUSEWHEEL, static_cast<uint64_t>(uint16_t(-120)) << 16, 0), 0)
        << "a handled wheel answers 0";
    // The answer 1 marks the message as not handled. It must also leave the turn collected just
    // before, which the step below still reports as wheel down.
    EXPECT_EQ(Window_Proc(WINDOW_MSG_MOUSEWHEEL, 0, 0), 1) << "a zero delta does nothing";
    Window_Proc(WINDOW_MSG_MOUSEMOVE, 0, Point(300, 200));
    IO_StartStep();
    EXPECT_TRUE(IO_MouseDown(1, 0)) << "the click inside one step is seen as a press first";
    EXPECT_TRUE(IO_MousePressed(1, 0));
    EXPECT_FALSE(IO_MouseReleased(1, 0));
    EXPECT_TRUE(IO_MouseDown(2, 0));
    EXPECT_TRUE(IO_MousePressed(2, 0));
    EXPECT_TRUE(IO_WheelDown(0));
    EXPECT_FALSE(IO_WheelUp(0));
    // The last message that carried a position wins: the move to 300, 200 replaces the 10, 20 of
    // the clicks.
    EXPECT_EQ(IO_MouseWindowX(0), 300);
    EXPECT_EQ(IO_MouseWindowY(0), 200);
    EXPECT_EQ(Window_MouseGetX(), 300);
    IO_StartStep();
    EXPECT_FALSE(IO_WheelDown(0)) << "the wheel lasts one step";
    // The left button's up was sent before the previous step but shows here, one step after its
    // press. The right button got no up, so it stays down.
    EXPECT_TRUE(IO_MouseReleased(1, 0)) << "then its release";
    EXPECT_FALSE(IO_MouseDown(1, 0));
    EXPECT_TRUE(IO_MouseDown(2, 0));
    IO_StartStep();
    EXPECT_FALSE(IO_MouseReleased(1, 0));
}

// Characters travel in their own messages, apart from key messages, and become readable at the
// next step. A message carries a 16-bit code while the string is returned as UTF-8, so 0x00E9
// comes back as the bytes C3 A9 and 0x20AC as E2 82 AC.
TEST_F(StepState, KeyboardStringTyping) {
    for (char c : std::string("ab\tc\rd")) Window_Proc(WINDOW_MSG_CHAR, static_cast<uint8_t>(c), 1);
    IO_StartStep();
    EXPECT_STREQ(IO_GetKeyboardString(), "abcd") << "tab and return are not stored";
    EXPECT_EQ(IO_GetLastChar(), 'd');
    // Code 8 is backspace. It takes the d off, which leaves abc in front of the two characters
    // that follow.
    Window_Proc(WINDOW_MSG_CHAR, 8, 1);
    Window_Proc(WINDOW_MSG_CHAR, 0x00E9, 1);  // é
    Window_Proc(WINDOW_MSG_CHAR, 0x20AC, 1);  // €
    IO_StartStep();
    EXPECT_STREQ(IO_GetKeyboardString(), "abc\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(IO_GetLastChar(), 0xAC) << "the last character keeps the low byte of the code";

    // The setter has to reach the incoming copy as well as the step state. If it changed the step
    // state alone, the next step would bring the old text back, shortened by the backspace.
    IO_SetKeyboardString("");
    Window_Proc(WINDOW_MSG_CHAR, 8, 1);
    IO_StartStep();
    EXPECT_STREQ(IO_GetKeyboardString(), "") << "backspace on an empty string";
}

TEST_F(StepState, KeyboardStringLimit) {
    std::string full(1023, 'x');
    // The last character differs from the others so that the result shows which one was kept: the
    // 1022 x go, and y stays in front of the new z.
    full.back() = 'y';
    IO_SetKeyboardString(full.c_str());
    Window_Proc(WINDOW_MSG_CHAR, 'z', 1);
    IO_StartStep();
    EXPECT_STREQ(IO_GetKeyboardString(), "yz") << "a 1024th character keeps the last one and the new one";

    // Setting a longer text keeps 1024 characters; three-byte characters fit
    // the UTF-8 form.
    std::string euros;
    for (int i = 0; i < 1100; i++) euros += "\xE2\x82\xAC";
    IO_SetKeyboardString(euros.c_str());
    // The 1100 euro signs are cut to 1024, and at three bytes each the UTF-8 form is 3072 bytes
    // long, so its buffer cannot be sized at one byte a character.
    EXPECT_EQ(std::strlen(IO_GetKeyboardString()), 1024u * 3);
    // A null pointer counts as the empty text and replaces what was there.
    IO_SetKeyboardString(nullptr);
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    // A text cut inside a character stops at its end.
    IO_SetKeyboardString("a\xE2\x82");
    // Looks at the stored 16-bit units directly. The euro sign lacks its third byte, so the text
    // must have ended by index 2 whatever the broken character became; reading on past the
    // terminator would leave something there.
    EXPECT_EQ(InputState.keyboardString[0], u'a');
    EXPECT_EQ(InputState.keyboardString[2], 0);
}

// The map applies on the way into the state: a message for 65 is entered as 66, and 65 itself
// leaves no trace, neither in the down flags nor as the current key.
TEST_F(StepState, KeyMap) {
    IO_SetKeyMap(65, 66);
    KeyMessage(65, true);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown(66));
    EXPECT_FALSE(IO_KeyDown(65));
    EXPECT_EQ(IO_GetKey(), 66);
    // Codes outside the map's range come back unchanged instead of being looked up.
    EXPECT_EQ(IO_GetKeyMap(300), 300);
    EXPECT_EQ(IO_GetKeyMap(-4), -4);
    // A key mapped outside 0..255 is ignored, never stored out of range.
    IO_SetKeyMap(67, 1000);
    IO_SetKeyMap(68, -3);
    KeyMessage(67, true);
    KeyMessage(68, true);
    IO_StartStep();
    EXPECT_FALSE(IO_KeyDown(67));
    EXPECT_FALSE(IO_KeyDown(68));
    IO_ResetKeyMap();
    EXPECT_EQ(IO_GetKeyMap(65), 65);
}

TEST_F(StepState, ClearingAndSetters) {
    KeyMessage('F', true);
    Window_Proc(WINDOW_MSG_LBUTTONDOWN, 0, 0);
    Window_Proc(WINDOW_MSG_CHAR, 'q', 1);
    IO_StartStep();
    // No message in this test reaches a device other than 0, so the flag is written by hand. Each
    // device has three buttons in a row, which puts button 1 of device 1 at index 3 * 1 + 0.
    InputState.buttonDown[3] = 1;  // device 1, button 1
    IO_Clear();
    EXPECT_FALSE(IO_KeyDown('F'));
    EXPECT_FALSE(IO_MouseDown(1, 0));
    EXPECT_TRUE(IO_MouseDown(1, 1)) << "devices 1..4 keep their state";
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    // This step matters because F and the left button never got an up message: if the clear had
    // touched the step state alone, both would be down again now.
    IO_StartStep();
    EXPECT_FALSE(IO_KeyDown('F')) << "the incoming copy is cleared too";
    EXPECT_FALSE(IO_MouseDown(1, 0));

    // The 0 read below is what IO_Clear left behind, so the refused value does not disturb what
    // was stored before it.
    IO_SetLastKey(300);
    EXPECT_EQ(IO_GetLastKey(), 0) << "out of range is refused";
    IO_SetLastChar(0xE9);
    // The byte 0xE9 is taken as the signed value -23, and widening that to 16 bits gives 0xFFE9.
    // The low byte is still the one that was set.
    EXPECT_EQ(IO_GetLastChar(), 0xFFE9) << "the byte is sign-extended";
    // Button 4 does not exist, so the current button stays 0. The lines after it use device 4, the
    // last valid one, and device 5, which answers 0.
    IO_SetMouseButton(4, 0);
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    IO_SetMouseButton(2, 4);
    EXPECT_EQ(IO_GetMouseButton(4), 2);
    EXPECT_EQ(IO_GetMouseButton(5), 0);
    IO_ClearKey(999);  // out of range: nothing
}

TEST_F(StepState, KeysAboveOneTwentyEightAreState) {
    // Such keys raise no key events of their own (the event tables stop at
    // 128), but they are down in the state and count as "any key".
    KeyMessage(186, true);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown(186));
    EXPECT_TRUE(Keyboard_Check(1));
}

class InputBuiltins : public InputTest {
protected:
    // The table is emptied before registering, so ids start from 0 whatever ran before; the
    // position checks below depend on that.
    void SetUp() override {
        InputTest::SetUp();
        BuiltinFunction_Free();
        Interaction_RegisterBuiltins();
    }
};

TEST_F(InputBuiltins, RegisteredInOrderWithTheirCounts) {
    // Entry i must sit at id 54 + i with its argument count. Ids follow the order of registration,
    // so a built-in inserted in the middle moves the ones behind it and fails here.
    const struct {
        const char* name;
        int32_t count;
    } expected[] = {{"keyboard_get_numlock", 0}, {"keyboard_set_numlock", 1}, {"keyboard_key_press", 1},
                    {"keyboard_key_release", 1}, {"keyboard_set_map", 2},      {"keyboard_get_map", 1},
                    {"keyboard_unset_map", 0},   {"keyboard_check", 1},        {"keyboard_check_pressed", 1},
                    {"keyboard_check_released", 1}, {"keyboard_check_direct", 1}, {"mouse_check_button", 1},
                    {"mouse_check_button_pressed", 1}, {"mouse_check_button_released", 1}, {"joystick_exists", 1},
                    {"joystick_direction", 1}, {"joystick_name", 1},       {"joystick_axes", 1},
                    {"joystick_buttons", 1},   {"joystick_has_pov", 1},    {"joystick_check_button", 2},
                    {"joystick_xpos", 1},      {"joystick_ypos", 1},       {"joystick_zpos", 1},
                    {"joystick_rpos", 1},      {"joystick_upos", 1},       {"joystick_vpos", 1},
                    {"joystick_pov", 1},       {"keyboard_clear", 1},      {"mouse_clear", 1},
                    {"io_clear", 0},           {"io_handle", 0},           {"device_mouse_dbclick_enable", 0},
                    {"keyboard_wait", 0},      {"mouse_wait", 0}};
    // The family's 54 dialog, splash and wheel built-ins come first.
    constexpr int first = 54;
    // 54 + 35 makes 89 entries. The assertion stops the test on a wrong count, before the loop
    // reads entries that may not exist.
    ASSERT_EQ(BuiltinFunction_Count(), first + 35);
    EXPECT_STREQ(BuiltinFunction_Get(first - 1)->name, "mouse_wheel_down");
    for (int i = 0; i < 35; i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(first + i);
        EXPECT_STREQ(entry->name, expected[i].name);
        EXPECT_EQ(entry->argumentCount, expected[i].count) << expected[i].name;
    }
    // No window has been created in this test, so this is the caption in force before
    // Window_Create sets one.
    EXPECT_STREQ(Window_GetCaption(), "Hollin");
}

// Script numbers are doubles, and the built-ins do not convert them alike: a key argument is
// rounded, so 87.4 means W, while mouse_clear cuts the fraction off.
TEST_F(InputBuiltins, ChecksClearsAndMap) {
    EXPECT_EQ(Call("keyboard_check", {0}), 1);
    EXPECT_EQ(Call("keyboard_check", {300}), 0);
    KeyMessage('W', true);
    Window_Proc(WINDOW_MSG_MBUTTONDOWN, 0, 0);
    IO_StartStep();
    EXPECT_EQ(Call("keyboard_check", {1}), 1);
    EXPECT_EQ(Call("keyboard_check", {87.4}), 1) << "the key is rounded";
    EXPECT_EQ(Call("keyboard_check_pressed", {87}), 1);
    EXPECT_EQ(Call("mouse_check_button", {-1}), 1);
    EXPECT_EQ(Call("mouse_check_button_pressed", {3}), 1);
    EXPECT_EQ(Call("keyboard_get_map", {300}), 300);

    Call("keyboard_clear", {87});
    EXPECT_EQ(Call("keyboard_check", {87}), 0);
    Window_Proc(WINDOW_MSG_LBUTTONDOWN, 0, 0);
    IO_StartStep();
    // Rounding would give -2 here, a code the button check does not accept. The middle button is
    // still held from above, so the "none" check below proves that both it and the left button
    // were cleared.
    Call("mouse_clear", {-1.7});  // truncated to -1: every button of device 0
    EXPECT_EQ(Call("mouse_check_button", {0}), 1);

    Call("keyboard_set_map", {65, 66});
    KeyMessage(65, true);
    IO_StartStep();
    EXPECT_EQ(Call("keyboard_check", {66}), 1) << "pressing A reports B";
    Call("keyboard_unset_map");
    EXPECT_EQ(Call("keyboard_get_map", {65}), 65);

    Call("device_mouse_dbclick_enable", {0});
    EXPECT_FALSE(IO_DoubleClickEnabled);
    // The result belongs to the caller and is freed here; the text argument has already been freed
    // by CallValue.
    ScriptValue text = CallValue("device_mouse_dbclick_enable", {Text("1")});
    Value_Free(&text);
    EXPECT_FALSE(IO_DoubleClickEnabled) << "a string changes nothing";
}

// An injected press shows in stages. The direct check sees it at once, its message waits in the
// queue until io_handle moves it into the incoming copy, and the next step then reports it as
// pressed.
TEST_F(InputBuiltins, InjectedKeysReachOnlyOurIncomingState) {
    Call("keyboard_key_press", {'K'});
    EXPECT_EQ(Call("keyboard_check_direct", {'K'}), 1) << "the key is down at once";
    // This step runs before the queue has been pumped, so it finds nothing new. Swapping it with
    // io_handle would hide the delay the test is about.
    IO_StartStep();
    EXPECT_EQ(Call("keyboard_check", {'K'}), 0) << "its message waits for the pump";
    Call("io_handle");
    IO_StartStep();
    EXPECT_EQ(Call("keyboard_check_pressed", {'K'}), 1);
    Call("keyboard_key_release", {'K'});
    Call("io_handle");
    IO_StartStep();
    EXPECT_EQ(Call("keyboard_check_released", {'K'}), 1);
    EXPECT_EQ(Call("keyboard_check_direct", {'K'}), 0);

    Call("keyboard_key_press", {'J'});
    // There is no io_handle or step before this call, so keyboard_wait has to fetch the waiting
    // message itself.
    EXPECT_EQ(Call("keyboard_wait"), 'J') << "keyboard_wait takes the waiting key";
    Call("keyboard_key_release", {'J'});
    Call("io_clear");
    EXPECT_EQ(Call("keyboard_check", {'J'}), 0);
}

TEST_F(InputBuiltins, NumLockSetterIsANoOp) {
    double before = Call("keyboard_get_numlock");
    // Asks for the opposite of the present state, so a setter that had an effect would be noticed
    // whether Num Lock is on or off on the machine running the test.
    Call("keyboard_set_numlock", {before > 0.5 ? 0.0 : 1.0});
    Call("io_handle");
    EXPECT_EQ(Call("keyboard_get_numlock"), before);
}

}  // namespace
