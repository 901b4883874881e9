// Game pads and joysticks on sources of the test's own, the game-pad
// built-ins, and the virtual-key table.
#include <cmath>

#include "Files/Base/IniFile.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Constant.h"
#include "Files/IO/IO_Functions.h"
#include "Files/IO/IO_Gamepad.h"
#include "Files/IO/IO_Joystick.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Load.h"
#include "../graphics/GraphicsFixture.h"
#include "InputTestSupport.h"

namespace {

// --- a pad source -------------------------------------------------------------

struct FakePads {
    // All state is static because PadSource holds plain function pointers, which carry no object
    // with them.
    static inline bool available = true;
    static inline bool plugged[GAMEPAD_SLOTS] = {};
    static inline PadState states[GAMEPAD_SLOTS];
    static inline uint16_t motors[GAMEPAD_SLOTS][2] = {};
    // Counts every GetState call, those for empty slots included, so 0 proves that no slot was
    // polled at all.
    static inline int reads = 0;

    static bool Available() { return available; }
    static bool GetState(int32_t slot, PadState* state) {
        reads++;
        // An empty slot leaves *state unwritten, so the caller must go by the result before it
        // uses the data.
        if (!plugged[slot]) return false;
        *state = states[slot];
        return true;
    }
    static bool GetCapabilities(int32_t slot, int32_t* subType) {
        *subType = PAD_SUBTYPE_GAMEPAD;
        return plugged[slot];
    }
    static void SetState(int32_t slot, uint16_t left, uint16_t right) {
        motors[slot][0] = left;
        motors[slot][1] = right;
    }
    // Statics keep their values from one test to the next, so each test has to start by clearing
    // them.
    static void Reset() {
        available = true;
        for (int i = 0; i < GAMEPAD_SLOTS; i++) {
            plugged[i] = false;
            states[i] = PadState{};
            motors[i][0] = motors[i][1] = 0;
        }
        reads = 0;
    }
};

// The functions are matched to the members of PadSource by position, so their order here must
// follow the struct.
const PadSource FakePadSource = {FakePads::Available, FakePads::GetState, FakePads::GetCapabilities,
                                 FakePads::SetState};

class Gamepads : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        FakePads::Reset();
        // The option flag and the source are set before a test starts the pads, because polling
        // depends on both. Registering is left to the tests, which may first change the flag or
        // the availability.
        Game_Header.optionFlags = GAME_OPTION_GAMEPADS;
        Gamepad_SetSource(&FakePadSource);
        // Empties the table so that a count taken after Gamepad_RegisterBuiltins covers the pad
        // functions alone.
        BuiltinFunction_Free();
    }
    void TearDown() override {
        // Shuts down while the fake source is still in place, and only then takes the source away.
        Gamepad_Shutdown();
        Gamepad_SetSource(nullptr);
        Game_Header = GameHeader{};
        InputTest::TearDown();
    }
    // Steps until the probe has come round to every slot.
    static void StepAll() {
        // An update does not look for new pads in every slot at once, so it takes as many updates
        // as there are slots to be sure of finding a pad.
        for (int i = 0; i < GAMEPAD_SLOTS; i++) Gamepad_Update();
    }
};

TEST_F(Gamepads, PadsAreFoundWithinFourStepsAndRead) {
    FakePads::plugged[2] = true;
    Gamepad_RegisterBuiltins();
    EXPECT_EQ(BuiltinFunction_Count(), 16);
    EXPECT_EQ(Call("gamepad_is_connected", {2}), 0) << "slot 2 is not probed yet";
    StepAll();
    EXPECT_EQ(Call("gamepad_is_connected", {2}), 1);
    EXPECT_EQ(CallText("gamepad_get_description", {2}), "Xbox 360 Controller (XInput STANDARD GAMEPAD)");
    EXPECT_EQ(Call("gamepad_button_count", {2}), 16);
    EXPECT_EQ(Call("gamepad_axis_count", {2}), 4);
    EXPECT_EQ(Call("gamepad_get_device_count"), 4);
    EXPECT_EQ(Call("gamepad_is_supported"), 1);
    EXPECT_EQ(Call("gamepad_is_connected", {7}), 0);

    FakePads::states[2].buttons = PAD_A;
    FakePads::states[2].thumbLY = 32767;  // stick fully up
    // The test below wants exactly 0.5, which is 128 / 256; dividing by 255 would give about
    // 0.502.
    FakePads::states[2].leftTrigger = 128;
    Gamepad_Update();
    EXPECT_EQ(Call("gamepad_button_check", {2, 32769}), 1) << "gp_face1";
    EXPECT_EQ(Call("gamepad_button_check_pressed", {2, 32769}), 1);
    EXPECT_NEAR(Call("gamepad_axis_value", {2, 32786}), -1.0, 1e-4) << "gp_axislv: down is positive";
    EXPECT_EQ(Call("gamepad_button_value", {2, 32775}), 0.5) << "a half-pulled trigger";
    EXPECT_EQ(Call("gamepad_button_check", {2, 32775}), 1) << "counts as down at the default threshold";
    // The button is still held in this second read, so it stays down but no longer counts as newly
    // pressed.
    Gamepad_Update();
    EXPECT_EQ(Call("gamepad_button_check_pressed", {2, 32769}), 0) << "pressed lasts one read";
    FakePads::states[2].buttons = 0;
    Gamepad_Update();
    EXPECT_EQ(Call("gamepad_button_check_released", {2, 32769}), 1);

    // Unplugged between two reads: no description, no counts, all values 0.
    FakePads::plugged[2] = false;
    // One update is enough to notice the loss, since a connected pad is read at every step and
    // does not wait for the probe.
    Gamepad_Update();
    EXPECT_EQ(Call("gamepad_is_connected", {2}), 0);
    EXPECT_EQ(CallText("gamepad_get_description", {2}), "");
    EXPECT_EQ(Call("gamepad_button_count", {2}), 0);
    EXPECT_EQ(Call("gamepad_axis_value", {2, 32786}), 0);
    EXPECT_EQ(Call("gamepad_button_value", {2, 32775}), 0);
}

TEST_F(Gamepads, NotPolledWhenTheGameDoesNotAllowIt) {
    Game_Header.optionFlags = 0;
    FakePads::plugged[1] = true;
    Gamepad_Init();
    StepAll();
    EXPECT_EQ(FakePads::reads, 0);
    // The slot's object can be fetched even though polling never started; it just stays
    // unconnected.
    EXPECT_FALSE(Gamepad_Get(1)->connected);
}

TEST_F(Gamepads, DeadZoneThresholdAndVibration) {
    FakePads::plugged[0] = true;
    Gamepad_RegisterBuiltins();
    StepAll();
    // Values within the dead zone become 0 and the rest is stretched over the full range: (|v| -
    // 0.2) / 0.8 with the sign kept. Raw 19661 is 0.6 of 32767, which gives (0.6 - 0.2) / 0.8 =
    // 0.5, and raw 3277 is 0.1, which gives 0.
    Call("gamepad_set_axis_deadzone", {0, 0.2});
    struct Case {
        int16_t raw;
        double value;
    } cases[] = {{3277, 0.0}, {19661, 0.5}, {-19661, -0.5}, {32767, 1.0}};
    for (const Case& c : cases) {
        FakePads::states[0].thumbLX = c.raw;
        Gamepad_Update();
        EXPECT_NEAR(Call("gamepad_axis_value", {0, 32785}), c.value, 1e-4) << c.raw;
    }
    // The axis as a button, positive and negative direction.
    FakePads::states[0].thumbLX = -19661;
    Gamepad_Update();
    // The axis number sits in the low bits beside the flags; 0 is the left stick's horizontal
    // axis. Its value of about -0.5 reaches the default threshold in the negative direction but
    // not in the positive one.
    EXPECT_EQ(Call("gamepad_button_check", {0, GAMEPAD_AXIS_AS_BUTTON | GAMEPAD_AXIS_NEGATIVE | 0}), 1);
    EXPECT_EQ(Call("gamepad_button_check", {0, GAMEPAD_AXIS_AS_BUTTON | 0}), 0);
    EXPECT_EQ(Call("gamepad_button_check", {0, GAMEPAD_AXIS_AS_BUTTON | 9}), 0) << "no axis 9";

    Call("gamepad_set_button_threshold", {0, 1.5});
    EXPECT_STREQ(Error_Last, "Button threshold is outside the accepted range");
    // A refused threshold is not clamped; the former value stays in force.
    EXPECT_EQ(Call("gamepad_get_button_threshold", {0}), 0.5);
    Call("gamepad_set_axis_deadzone", {0, -0.1});
    EXPECT_STREQ(Error_Last, "Axis dead zone is outside the accepted range");

    // Threshold 0: every slot below the count is down, and never pressed.
    Call("gamepad_set_button_threshold", {0, 0});
    Call("gamepad_set_button_threshold", {1, 0});
    // An untouched button has the value 0, and 0 reaches a threshold of 0. Button 15 is the last
    // of the 16, so 16 below is already out of range.
    EXPECT_EQ(Call("gamepad_button_check", {0, 15}), 1);
    EXPECT_EQ(Call("gamepad_button_check", {1, 15}), 1) << "connected or not";
    EXPECT_EQ(Call("gamepad_button_check_pressed", {0, 15}), 0);
    EXPECT_EQ(Call("gamepad_button_check", {0, 16}), 0) << "beyond the count";
    EXPECT_EQ(Call("gamepad_button_check", {0, -1}), 0);

    // The strengths are kept until the next update, which passes them on scaled to 16 bits: 0.5 *
    // 65535 = 32767.5, cut to 32767.
    Call("gamepad_set_vibration", {0, 0.5, 2.0});
    Gamepad_Update();
    EXPECT_EQ(FakePads::motors[0][0], 32767);
    EXPECT_EQ(FakePads::motors[0][1], 65535) << "clamped to 1";

    Call("gamepad_is_connected");  // too few arguments
    EXPECT_STREQ(Error_Last, "Wrong number of arguments to function or script.");
}

TEST_F(Gamepads, WithoutThePadInterface) {
    FakePads::available = false;
    FakePads::plugged[0] = true;
    Gamepad_RegisterBuiltins();
    // A plugged pad makes no difference here, because the missing interface rules out polling.
    StepAll();
    EXPECT_EQ(Call("gamepad_is_supported"), 0);
    EXPECT_EQ(Call("gamepad_button_check", {0, 0}), 0);
    EXPECT_STREQ(Error_Last, "xinput1_3.dll not found. Gamepad support disabled");
    // Clears the first report so that a second one would show up in Error_Last.
    Error_Reset();
    Call("gamepad_axis_value", {0, 0});
    EXPECT_EQ(Error_Last, nullptr) << "reported once";
}

TEST(GamepadMapping, ButtonsAndAxes) {
    // Pairs of a button number and the pad index expected for it. 32768 and 32790 have no mapping
    // and give 0, which is also the real index of 32781. The small number 7 is already an index
    // and passes unchanged.
    const int32_t buttons[][2] = {{32769, 12}, {32772, 15}, {32773, 8}, {32775, 10}, {32776, 11}, {32777, 5},
                                  {32778, 4},  {32781, 0},  {32784, 3}, {32768, 0},  {32790, 0},  {7, 7}};
    for (const auto& b : buttons) EXPECT_EQ(Gamepad_MapButton(b[0]), b[1]) << b[0];
    EXPECT_EQ(Gamepad_MapAxis(32785), 0);
    // The result carries a flag beside the index: the vertical axes are negated on reading,
    // because the pad counts up as positive and the game counts down as positive.
    EXPECT_EQ(Gamepad_MapAxis(32786), 1 | GAMEPAD_AXIS_NEGATE);
    EXPECT_EQ(Gamepad_MapAxis(32788), 3 | GAMEPAD_AXIS_NEGATE);
    EXPECT_EQ(Gamepad_MapAxis(40000), 0);
    EXPECT_EQ(Gamepad_MapAxis(2), 2);

    CGamepad pad(16, 4);
    pad.SetConnected(true);
    float values[16] = {};
    // 0.75 and 0.25 have exact float forms, so the checks below can compare for equality.
    values[5] = 0.75f;
    float axes[4] = {0.25f, 0, 0, 0};
    pad.SetValues(values, axes);
    EXPECT_EQ(pad.AxisValue(GAMEPAD_BUTTON_AS_AXIS | 5), 0.75f) << "a button used as an axis";
    EXPECT_EQ(pad.AxisValue(0 | GAMEPAD_AXIS_NEGATE), -0.25f);
    // In -1 every flag bit is set, yet it must not be taken for a button or a negated axis; it
    // reads as 0, just like index 4, one past the last axis.
    EXPECT_EQ(pad.AxisValue(-1), 0.0f);
    EXPECT_EQ(pad.AxisValue(4), 0.0f);
}

// --- joysticks ------------------------------------------------------------------

struct FakeJoystick {
    static inline bool present = false;
    static inline JoystickPosition position;
    static inline uint32_t lastFlags = 0;
    static bool Position(int32_t id, uint32_t flags, JoystickPosition* out) {
        // Recorded before the presence check, so a test can see what was asked for even when the
        // call fails.
        lastFlags = flags;
        // Only id 0 can be present. The built-ins count from 1, so joystick 1 of a game is id 0
        // here.
        if (!present || id != 0) return false;
        *out = position;
        return true;
    }
    static bool Caps(int32_t id, JoystickCaps* out) {
        if (!present || id != 0) return false;
        out->name = "Test Stick";
        out->axes = 3;
        out->buttons = 10;
        out->hasPov = true;
        return true;
    }
};
// Position and Caps are matched to the members of JoystickSource by their order.
const JoystickSource FakeJoystickSource = {FakeJoystick::Position, FakeJoystick::Caps};

class Joysticks : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        BuiltinFunction_Free();
        IO_RegisterBuiltins();
        Joystick_SetSource(&FakeJoystickSource);
        // The fake's fields are static and would otherwise carry a stick over from an earlier
        // test.
        FakeJoystick::present = false;
        FakeJoystick::position = JoystickPosition{};
    }
    void TearDown() override {
        Joystick_SetSource(nullptr);
        InputTest::TearDown();
    }
};

TEST_F(Joysticks, WithoutAJoystick) {
    EXPECT_EQ(Call("joystick_exists", {1}), 0);
    // An absent joystick gives the same direction as a centred one, so the two can be told apart
    // through joystick_exists but not through this value.
    EXPECT_EQ(Call("joystick_direction", {1}), 101);
    EXPECT_EQ(CallText("joystick_name", {1}), "");
    EXPECT_EQ(Call("joystick_axes", {1}), 0);
    EXPECT_EQ(Call("joystick_pov", {1}), -1);
    EXPECT_EQ(Call("joystick_xpos", {1}), 0);
}

TEST_F(Joysticks, PositionsButtonsAndHat) {
    FakeJoystick::present = true;
    // Raw positions run from 0 to 65535 with the centre at 32767; low values mean left and up.
    FakeJoystick::position.axes[0] = 32767;
    FakeJoystick::position.axes[1] = 32767;
    EXPECT_EQ(Call("joystick_direction", {1}), 101) << "centred";
    FakeJoystick::position.axes[0] = 0;
    FakeJoystick::position.axes[1] = 0;
    EXPECT_EQ(Call("joystick_direction", {1}), 103) << "up-left";
    FakeJoystick::position.axes[0] = 65535;
    FakeJoystick::position.axes[1] = 65535;
    EXPECT_EQ(Call("joystick_direction", {1}), 99) << "down-right";
    EXPECT_EQ(Call("joystick_direction", {2.5}), 101) << "truncated to joystick 2, which is absent";
    // joystick_exists does not truncate its argument: 2.5 is not 2 and so falls to joystick 1,
    // which is present.
    EXPECT_EQ(Call("joystick_exists", {2.5}), 1) << "only exactly 2 is joystick 2";

    FakeJoystick::position.axes[0] = 0;
    EXPECT_EQ(Call("joystick_xpos", {1}), -1);
    EXPECT_EQ(FakeJoystick::lastFlags, JOYSTICK_RETURN_X) << "asks for that axis only";
    // The result is (raw - 32767) / 32767, so 0 gives -1, 32767 gives 0 and 65534 gives 1.
    FakeJoystick::position.axes[0] = 65534;
    EXPECT_EQ(Call("joystick_xpos", {1}), 1);
    FakeJoystick::position.axes[5] = 32767;
    EXPECT_EQ(Call("joystick_vpos", {1}), 0);

    // Bits 1 and 31 are set. Buttons count from 1, so these are buttons 2 and 32; 33 lies beyond
    // the 32 bits and reads as not pressed.
    FakeJoystick::position.buttons = 0x80000002;
    EXPECT_EQ(Call("joystick_check_button", {1, 2}), 1);
    EXPECT_EQ(Call("joystick_check_button", {1, 32}), 1);
    EXPECT_EQ(Call("joystick_check_button", {1, 1}), 0);
    EXPECT_EQ(Call("joystick_check_button", {1, 33}), 0);

    // The hat angle comes in hundredths of a degree, so 9000 is 90 degrees.
    FakeJoystick::position.pov = 9000;
    EXPECT_EQ(Call("joystick_pov", {1}), 90);
    FakeJoystick::position.pov = JOYSTICK_POV_CENTRED;
    EXPECT_EQ(Call("joystick_pov", {1}), -1) << "a centred hat";

    EXPECT_EQ(CallText("joystick_name", {1}), "Test Stick");
    EXPECT_EQ(Call("joystick_buttons", {1}), 10);
    EXPECT_EQ(Call("joystick_has_pov", {1}), 1);
}

// --- virtual keys -----------------------------------------------------------------

class VirtualKeys : public InputTest {
protected:
    void TearDown() override {
        // The tests may add constants to a global table, which would otherwise still be there for
        // later tests.
        Constant_Free();
        InputTest::TearDown();
    }
    static void Touch(int32_t x, int32_t y) {
        // Fills the first touch point. It counts for one IO_StartStep, so a finger that stays down
        // has to be set again before each step.
        IO_TouchPoints[0] = TouchPoint{TOUCH_POINT_ACTIVE, x, y};
    }
};

TEST_F(VirtualKeys, FromTheOptionsFile) {
    IO_FreeVirtualKeys();  // as at game-data loading, before the input starts
    // 32 + 256 = 288, whose low byte is 32 again, the key code expected below.
    Constant_AddReal("VK_SPACE", 32 + 256);  // only the low byte is taken
    Constant_AddReal("MB_RIGHT", 2);
    const char* ini =
        "[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=4\nTEXTURE=pad.png\n"
        "[IO_BUTTON_0]\nX=10\nY=20\nW=30\nH=40\nKEY=VK_SPACE\n"
        "[IO_BUTTON_1]\nX=0\nY=0\nW=5\nH=5\nKEY=MB_LEFT\nBUTTON=MB_RIGHT\nU=3\nV=4\n"
        "[IO_BUTTON_2]\nKEY=W\n"
        "[IO_BUTTON_3]\nKEY=VK_NOTHING\n";
    IniFile options;
    options.OpenFromString(ini);
    IO_LoadVirtualButtons(options);
    IO_Init();  // the buttons of the options file survive the start of the input
    ASSERT_NE(IO_VirtualKeys, nullptr);
    const VirtualKey& space = IO_VirtualKeys[0];
    EXPECT_EQ(space.flags, VIRTUAL_KEY_IN_USE);
    // The file gives a position and a size, the record holds edges: 10 + 30 = 40 here and 20 + 40
    // = 60 for the bottom.
    EXPECT_EQ(space.right, 40);
    EXPECT_EQ(space.bottom, 60);
    EXPECT_EQ(space.key, 32);
    EXPECT_EQ(IO_VirtualKeys[1].key, 0);
    EXPECT_EQ(IO_VirtualKeys[1].mouseButton, 2);
    EXPECT_EQ(IO_VirtualKeys[1].u, 3);
    // A single letter stands for its own key code and needs no constant.
    EXPECT_EQ(IO_VirtualKeys[2].key, 'W');
    // An unknown name gives key 0 but does not drop the button, which stays in use.
    EXPECT_EQ(IO_VirtualKeys[3].key, 0);
    EXPECT_EQ(IO_VirtualKeys[3].flags, VIRTUAL_KEY_IN_USE);
    EXPECT_EQ(IO_VirtualButtonTexture(), "pad.png");
}

TEST_F(VirtualKeys, TouchesPressHoldAndRelease) {
    GR_Display.clientWidth = 640;
    GR_Display.clientHeight = 480;
    // The record is overwritten as a whole just below, so its own index is read back into the new
    // value to keep it.
    VirtualKey* key = IO_FindFreeVirtualKey();
    *key = VirtualKey{VIRTUAL_KEY_IN_USE, key->index, 10, 20, 40, 60, 30, 40, 0, 0, 'Q', 0};
    Touch(15, 25);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyPressed('Q'));
    // In the step of the press a virtual key is pressed but not yet down; it becomes down in the
    // second touched step.
    EXPECT_FALSE(IO_KeyDown('Q'));
    Touch(15, 25);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown('Q'));
    EXPECT_FALSE(IO_KeyPressed('Q'));
    // No touch was set before this step, so the key counts as let go.
    IO_StartStep();
    EXPECT_TRUE(IO_KeyReleased('Q'));

    // Record 32 and later never react.
    for (int i = 1; i < 32; i++) IO_FindFreeVirtualKey()->flags = VIRTUAL_KEY_IN_USE;
    // The first key and the 31 from the loop fill records 0 to 31, so the next free one is record
    // 32.
    VirtualKey* late = IO_FindFreeVirtualKey();
    ASSERT_EQ(late->index, 32);
    *late = VirtualKey{VIRTUAL_KEY_IN_USE, 32, 100, 100, 200, 200, 100, 100, 0, 0, 'R', 0};
    Touch(150, 150);
    IO_StartStep();
    EXPECT_FALSE(IO_KeyPressed('R'));
}

TEST_F(VirtualKeys, FullTableAndSaveLoad) {
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; i++) {
        // Returns the first free record without claiming it. The flag has to be set before the
        // next call, or the same record would come back.
        VirtualKey* key = IO_FindFreeVirtualKey();
        key->flags = VIRTUAL_KEY_IN_USE;
        key->key = i;
    }
    EXPECT_EQ(IO_FindFreeVirtualKey(), nullptr);
    IO_DeleteVirtualKey(5);
    EXPECT_EQ(IO_FindFreeVirtualKey()->index, 5);
    IO_VirtualKeys[7].left = -12;
    IO_VirtualKeys[7].flags = VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN;

    Buffer_Standard buffer(0, BUFFER_GROW, 1);
    IO_SaveVirtualKeys(&buffer);
    // Two 32-bit header values, the version and the count, take 8 bytes; 128 records of 44 bytes
    // follow, 5640 bytes in all.
    EXPECT_EQ(buffer.GetPosition(), 8 + 128 * 44);
    // Clears the table so that the values checked below can only have come from the buffer.
    IO_ClearVirtualKeys();
    buffer.Seek(0, 0);
    ASSERT_TRUE(IO_LoadVirtualKeys(&buffer));
    EXPECT_EQ(IO_VirtualKeys[7].left, -12);
    EXPECT_EQ(IO_VirtualKeys[7].flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN);
    EXPECT_EQ(IO_VirtualKeys[5].flags, 0);
    EXPECT_EQ(IO_VirtualKeys[100].key, 100);

    // A cut-off section, a wrong version or count: refused, the table untouched.
    Buffer_Standard shortBuffer(0, BUFFER_GROW, 1);
    IO_SaveVirtualKeys(&shortBuffer);
    // Leaves 2651 bytes: the header, 60 whole records and 3 bytes of the next, so the data ends
    // inside a record.
    shortBuffer.Resize(8 + 60 * 44 + 3);
    shortBuffer.Seek(0, 0);
    // A value other than the saved 100, so a refused load that restored or cleared this record
    // would be noticed.
    IO_VirtualKeys[100].key = 7;
    EXPECT_FALSE(IO_LoadVirtualKeys(&shortBuffer));
    EXPECT_EQ(IO_VirtualKeys[100].key, 7);
    Buffer_Standard bad(0, BUFFER_GROW, 1);
    ScriptValue v = Real(851);
    bad.Write(BUFFER_S32, &v);
    // A count of 129 is one more than the table holds. The same ScriptValue serves for both header
    // fields.
    v.real = 129;
    bad.Write(BUFFER_S32, &v);
    bad.Seek(0, 0);
    EXPECT_FALSE(IO_LoadVirtualKeys(&bad));
    EXPECT_EQ(IO_VirtualKeys[100].key, 7);
}

TEST_F(VirtualKeys, ShownKeysAreDrawnOverTheFrame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    Graphics_ResetForTest();
    // Set before GR_D3D_Init so that the device created there is the null one, which records its
    // calls instead of drawing.
    GR_SetDeviceFactory(NullFactory::Make);
    GR_SetGameSize(640, 480);
    ASSERT_TRUE(GR_D3D_Init(nullptr, 640, 480, 0));
    GR_Display.clientWidth = 640;
    GR_Display.clientHeight = 480;
    for (int i = 0; i < 3; i++) {
        VirtualKey* key = IO_FindFreeVirtualKey();
        // Keys 0 and 2 are shown; key 1 is in use but hidden and must add no triangles.
        key->flags = i == 1 ? VIRTUAL_KEY_IN_USE : VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN;
        key->right = key->bottom = 10;
    }
    // Drops the calls made during the start, so the search below sees those of the key drawing
    // alone.
    NullFactory::last->ClearCalls();
    IO_DrawVirtualKeys();
    // Drawing is collected in a batch first; the flush sends it to the device, where it is
    // recorded.
    Batch_Flush();
    bool drawn = false;
    for (const NullDeviceCall& call : NullFactory::last->calls)
        if (call.call == NullCall::DrawPrimitive && call.a == DPT_TRIANGLELIST && call.c == 4) drawn = true;
    EXPECT_TRUE(drawn) << "two triangles for each of the two shown keys";
    Graphics_ResetForTest();
}

}  // namespace
