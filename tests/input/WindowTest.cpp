// The window procedure on the events SDL delivers (modifier sides, repeats,
// characters, Alt+Enter, focus, closing), the window built-ins and the
// mapping of mouse positions into the room.
#include <SDL2/SDL.h>

#include <cstring>

#include "Files/Function/Platform_Pause.h"
#include "Files/Graphics/Graphics_Functions.h"
#include "Files/Option/Options_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Run/Run_Messages.h"
#include "InputTestSupport.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/SystemM.h"

namespace {

// Fills in both the physical key and the symbol the current layout gives it, since
// InputM_VirtualKey takes the two together.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return event;
}

// Dispatches directly instead of going through the SDL queue, so the effect is there on return and
// the order is that of the calls.
void Key(SDL_Scancode scancode, bool down, bool repeat = false) {
    InputM_DispatchEvent(KeyEvent(scancode, down, repeat));
}

void WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<uint8_t>(id);
    InputM_DispatchEvent(event);
}

// The counter lives outside the fixture and outlasts a single test, so SetUp puts it back to 0.
int QuitCalls = 0;
void CountQuit() { QuitCalls++; }

class WindowProcedure : public InputTest {
protected:
    // Runs once for each suite, and so again for the derived window built-in tests. SDL counts the
    // subsystem's users, so starting it repeatedly is allowed.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void SetUp() override {
        InputTest::SetUp();
        GameOptions_Defaults();
        OS_SetQuitHandler(CountQuit);
        QuitCalls = 0;
        // Events left in the queue, by an earlier test or by starting the video subsystem, would
        // otherwise be handled by the first OS_ProcessMessages of a test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A quit still pending would make the first pump of the next test return false, so it is
        // taken here and thrown away.
        System_TakeQuit();
    }
    void TearDown() override {
        // The handler is removed first so that the rest of the tear-down and later suites do not
        // call the counter.
        OS_SetQuitHandler(nullptr);
        GameOptions_Defaults();
        InputTest::TearDown();
    }
};

TEST_F(WindowProcedure, ModifierSidesAreToldApart) {
    // One modifier event sets two codes: the plain one that covers both sides and the one for its
    // side. Right Shift gives 16 and 161, left Shift 16 and 160.
    struct Case {
        SDL_Scancode scancode;
        int32_t plain, sided;
    } cases[] = {{SDL_SCANCODE_RSHIFT, 16, 161}, {SDL_SCANCODE_LSHIFT, 16, 160}, {SDL_SCANCODE_RALT, 18, 165},
                 {SDL_SCANCODE_LALT, 18, 164},   {SDL_SCANCODE_LCTRL, 17, 162},  {SDL_SCANCODE_RCTRL, 17, 163}};
    for (const Case& c : cases) {
        Key(c.scancode, true);
        IO_StartStep();
        EXPECT_TRUE(IO_KeyPressed(c.plain)) << c.scancode;
        EXPECT_TRUE(IO_KeyPressed(c.sided)) << c.scancode;
        // The codes 160 to 165 are the left and right forms of Shift, Ctrl and Alt. The loop
        // requires the five other ones to be up, so a side mistaken for its neighbour is caught.
        for (int other = 160; other <= 165; other++) {
            if (other == c.sided) continue;
            EXPECT_FALSE(IO_KeyDown(other)) << c.scancode << " " << other;
        }
        Key(c.scancode, false);
        IO_StartStep();
        EXPECT_TRUE(IO_KeyReleased(c.plain)) << c.scancode;
        EXPECT_TRUE(IO_KeyReleased(c.sided)) << c.scancode;
        EXPECT_FALSE(IO_KeyDown(c.sided));
    }
}

// Letters and digits use their character codes, the other keys their own numbers. Keypad digits
// start at 96, apart from the digit row, so the keypad 9 is 96 + 9 = 105.
TEST_F(WindowProcedure, KeysMapToVirtualKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        int32_t vk;
    } cases[] = {{SDL_SCANCODE_A, 'A'},         {SDL_SCANCODE_7, '7'},        {SDL_SCANCODE_SPACE, 32},
                 {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_LEFT, 37},
                 {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_F1, 112},        {SDL_SCANCODE_F12, 123},
                 {SDL_SCANCODE_KP_0, 96},       {SDL_SCANCODE_KP_9, 105},      {SDL_SCANCODE_KP_PLUS, 107},
                 {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_DELETE, 46},     {SDL_SCANCODE_BACKSPACE, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(InputM_VirtualKey(c.scancode, SDL_GetKeyFromScancode(c.scancode)), c.vk) << c.scancode;
    // Letters follow the layout: the key that types 'z' is Z wherever it sits.
    EXPECT_EQ(InputM_VirtualKey(SDL_SCANCODE_Y, SDLK_z), 'Z');
    // A key with no equivalent gives 0 and not some neighbouring code.
    EXPECT_EQ(InputM_VirtualKey(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN), 0);
}

TEST_F(WindowProcedure, AutoRepeatIsNotAPress) {
    Key(SDL_SCANCODE_D, true);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyPressed('D'));
    // Two repeats fall into one step, so the result must not depend on how many arrive between
    // steps.
    Key(SDL_SCANCODE_D, true, /*repeat=*/true);
    Key(SDL_SCANCODE_D, true, /*repeat=*/true);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown('D'));
    EXPECT_FALSE(IO_KeyPressed('D'));
}

TEST_F(WindowProcedure, TextAndControlCharacters) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last character, U+1F600, does not fit one 16-bit unit. Taking off 0x10000 leaves 0xF600;
    // its upper ten bits give 0xD83D and its lower ten 0xDE00, so it fills two places of the
    // string.
    std::strcpy(text.text.text, "a\xC3\xA9\xF0\x9F\x98\x80");  // a, é, and a character beyond 16 bits
    InputM_DispatchEvent(text);
    IO_StartStep();
    EXPECT_EQ(InputState.keyboardString[0], u'a');
    EXPECT_EQ(InputState.keyboardString[1], u'\u00E9');
    EXPECT_EQ(InputState.keyboardString[2], 0xD83D) << "as a surrogate pair";
    EXPECT_EQ(InputState.keyboardString[3], 0xDE00);
    Key(SDL_SCANCODE_BACKSPACE, true);
    // For the keyboard string a repeat does count, unlike for the pressed flag. The down and the
    // repeat remove one half of the pair each; the down alone would leave half a character. No
    // text event is sent, so the backspace character comes from the key event itself.
    Key(SDL_SCANCODE_BACKSPACE, true, true);
    Key(SDL_SCANCODE_BACKSPACE, false);
    IO_StartStep();
    EXPECT_STREQ(IO_GetKeyboardString(), "a\xC3\xA9") << "backspace removes one unit a press";
    EXPECT_EQ(IO_GetLastChar() & 0xFF, 8);
}

// The shortcut is handled while the event is dispatched, so no step is needed before the
// full-screen flag is read.
TEST_F(WindowProcedure, AltEnterTogglesFullScreenWhenAllowed) {
    Options.altEnterFullScreen = true;
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_TRUE(Window_GetFullscreen());
    EXPECT_TRUE(Window_DisplayChanged);
    Key(SDL_SCANCODE_RETURN, true, /*repeat=*/true);
    EXPECT_TRUE(Window_GetFullscreen()) << "holding the keys toggles once";
    // Enter has to go up before the next down counts as a new press; otherwise the second toggle
    // would be swallowed like the repeat above.
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(Window_GetFullscreen());
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_LALT, false);

    Options.altEnterFullScreen = false;
    // Two toggles have brought the window back to its normal state but left this flag set. It is
    // cleared so that a refused shortcut can be seen to request nothing.
    Window_DisplayChanged = false;
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(Window_GetFullscreen());
    EXPECT_FALSE(Window_DisplayChanged);
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_LALT, false);
    // Enter without Alt is a plain key.
    Options.altEnterFullScreen = true;
    // Alt went up just before, which is what turns this Enter into an ordinary key although the
    // option is on again.
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(Window_GetFullscreen());
}

TEST_F(WindowProcedure, FocusAndPauseEvent) {
    // Cleared by hand, so that a value left from earlier cannot satisfy the check after the focus
    // is lost.
    OS_PauseEventRaised = false;
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Run_SharedSection[SHARED_FOCUS], 0);
    EXPECT_TRUE(OS_PauseEventRaised);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(Run_SharedSection[SHARED_FOCUS], 1);
}

TEST_F(WindowProcedure, ClosingTheWindowQuits) {
    // Both entries get a value other than 0, so the zeros checked below must come from the
    // closing.
    Run_SharedSection[4] = Run_SharedSection[7] = 9;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event later{};
    later.type = SDL_KEYDOWN;
    later.key.keysym.scancode = SDL_SCANCODE_X;
    later.key.keysym.sym = SDLK_x;
    // These events go through the SDL queue, unlike those sent by Key, because the pump itself is
    // tested. The close has to be pushed first, so that the key is still waiting when the pump
    // stops.
    SDL_PushEvent(&close);
    SDL_PushEvent(&later);
    EXPECT_FALSE(OS_ProcessMessages()) << "the pump stops at the quit message";
    EXPECT_EQ(QuitCalls, 1);
    EXPECT_EQ(Run_SharedSection[4], 0);
    EXPECT_EQ(Run_SharedSection[7], 0);
    // The second pump finds no quit any more and runs to the end, taking the X that was left in
    // the queue. The counter below must stay at 1.
    EXPECT_TRUE(OS_ProcessMessages()) << "the quit is taken once";
    EXPECT_EQ(QuitCalls, 1);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown('X')) << "what came after waits for the next pump";

    // A quit posted by the program takes the same way as a closed window: the pump returns false
    // and the handler is called once more.
    OS_PostQuit();
    EXPECT_FALSE(OS_ProcessMessages());
    EXPECT_EQ(QuitCalls, 2);
}

class WindowBuiltins : public WindowProcedure {
protected:
    void SetUp() override {
        WindowProcedure::SetUp();
        // The table is emptied so that the graphics built-ins get ids from 0, which the exact ids
        // checked below rely on.
        BuiltinFunction_Free();
        InitGraphicsFunctions();
    }
    void TearDown() override {
        // Few of these tests create a window, hence the check. It is destroyed before the base
        // tear-down, which resets the window state.
        if (Window_Get()) DisplayM_DestroyWindow(Window_Get());
        Run_Room = nullptr;
        WindowProcedure::TearDown();
    }
};

TEST_F(WindowBuiltins, RegisteredWithTheirCounts) {
    EXPECT_EQ(BuiltinFunction_Count(), GRAPHICS_BUILTIN_COUNT) << "the whole graphics family";
    // The exact ids fix the order of registration at two points, not just the presence of the
    // names.
    EXPECT_EQ(BuiltinFunction_Find("display_get_width"), 0);
    EXPECT_EQ(BuiltinFunction_Find("window_set_visible"), 15);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("window_set_rectangle"))->argumentCount, 4);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("window_view_mouse_set"))->argumentCount, 3);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("display_reset"))->argumentCount, 1);
}

// The number asked for and the cursor shown are kept apart. An unknown kind such as 5 is returned
// by window_get_cursor while the entry stays at 13. Kind -1 hides the cursor, and the next known
// visible kind shows it again.
TEST_F(WindowBuiltins, Cursor) {
    Call("window_set_cursor", {-20});
    EXPECT_EQ(Window_CurrentCursorEntry(), 13) << "the help cursor";
    Call("window_set_cursor", {5});
    EXPECT_EQ(Call("window_get_cursor"), 5);
    EXPECT_EQ(Window_CurrentCursorEntry(), 13) << "an unknown kind changes nothing else";
    Call("window_set_cursor", {-1});
    EXPECT_FALSE(Window_CursorShown);
    EXPECT_EQ(Window_CurrentCursorEntry(), 1);
    Call("window_set_cursor", {-21});
    EXPECT_TRUE(Window_CursorShown);
    EXPECT_EQ(Window_CurrentCursorEntry(), 10) << "the hand";
}

TEST_F(WindowBuiltins, CaptionIsACopy) {
    ScriptValue caption = Text("Tarnwick");
    // CallValue frees its arguments after the call, so the caption read further down must be
    // stored in a copy that belongs to the window.
    ScriptValue none = CallValue("window_set_caption", {caption});
    Value_Free(&none);
    ScriptValue got = CallValue("window_get_caption", {});
    ASSERT_TRUE(Value_IsString(&got));
    // Writing into the returned text and freeing it must leave the window's caption alone; handing
    // out the stored text itself would show "Xarnwick" or freed memory.
    got.text[0] = 'X';
    Value_Free(&got);
    EXPECT_STREQ(Window_GetCaption(), "Tarnwick");
    EXPECT_EQ(CallText("window_get_caption"), "Tarnwick");
}

TEST_F(WindowBuiltins, ColourAndFlags) {
    Call("window_set_colour", {0x123456});
    // Set through one spelling and read through the other, which shows that both work on the same
    // value.
    EXPECT_EQ(Call("window_get_color"), 0x123456);
    // A flag given as a number need not be exactly 1: 0.5 already counts as on and is read back as
    // 1.
    Call("window_set_fullscreen", {0.5});
    EXPECT_EQ(Call("window_get_fullscreen"), 1);
    EXPECT_EQ(Call("window_get_visible"), 1);
    EXPECT_EQ(Call("window_get_stayontop"), 0);

    Call("draw_enable_drawevent", {0});
    EXPECT_FALSE(Window_DrawEnabled);
    Call("draw_enable_drawevent", {0, 1});
    // The assertion stops the test if no error was raised, because strstr must not be given a null
    // pointer.
    ASSERT_NE(Error_Last, nullptr);
    EXPECT_NE(std::strstr(Error_Last, "Illegal argument count"), nullptr);
    // Were the text converted to the number 1, drawing would be switched on again. It has to be
    // refused with an error, and the flag stays false.
    ScriptValue text = CallValue("draw_enable_drawevent", {Text("1")});
    Value_Free(&text);
    EXPECT_NE(std::strstr(Error_Last, "Illegal argument type"), nullptr);
    EXPECT_FALSE(Window_DrawEnabled) << "errors change nothing";

    Window_DisplayChanged = false;
    // The first argument is the antialiasing level and the second the vertical sync. Both are
    // noted for the display, and the change flag tells that they have to be applied.
    Call("display_reset", {4, 1});
    EXPECT_TRUE(Window_DisplayChanged);
    EXPECT_EQ(GR_Display.requestedAntialias, 4u);
    EXPECT_TRUE(GR_Display.vsync);
}

TEST_F(WindowBuiltins, SizeRequestsWaitForTheNextFrame) {
    Game_Header.infoFlags = 0x20;
    Game_Header.caption = "Fixture";
    // The caption comes from the game header, so the header is filled in before this call. Without
    // a window the size checks below would mean nothing, hence the assertion.
    ASSERT_NE(Window_Create(320, 240), nullptr);
    EXPECT_STREQ(Window_GetCaption(), "Fixture");
    EXPECT_EQ(Window_GetCursor(), 0);
    EXPECT_EQ(Call("window_get_width"), 320);
    EXPECT_EQ(Window_GetWidth(), 320) << "the game size";
    // Stores the request and raises the flags but does not touch the window, so width queries keep
    // answering 320 while 400 waits in pendingWidth.
    Call("window_set_size", {400, 300});
    EXPECT_EQ(Call("window_get_width"), 320) << "the old width until the next frame";
    EXPECT_EQ(GR_Display.pendingWidth, 400);
    EXPECT_EQ(GR_Display.pendingHeight, 300);
    EXPECT_TRUE(Window_DisplayChanged);
    EXPECT_TRUE(Window_ResizeFlag);

    // Marks the field, so that the refused size can be told from one that was stored.
    GR_Display.pendingWidth = -1;
    Call("window_set_size", {0, 300});
    EXPECT_EQ(GR_Display.pendingWidth, -1) << "an empty size is refused";
    EXPECT_NE(Error_Last, nullptr);

    // The mouse setter acts only while the window has the focus.
    Run_SharedSection[SHARED_FOCUS] = 0;
    Call("window_mouse_set", {10, 10});  // nothing happens, nothing fails
    // The header is global and is put back for the tests that follow.
    Game_Header = GameHeader{};
}

// --- the mouse in the room ----------------------------------------------------

class MouseMapping : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Client area, back buffer and game are all 640 x 480 and the room is 320 x 240, so
        // without views two window pixels make one room pixel. Port scales of 1 let view ports be
        // written in window pixels.
        GR_Display.clientWidth = GR_Display.backBufferWidth = 640;
        GR_Display.clientHeight = GR_Display.backBufferHeight = 480;
        GR_SetGameSize(640, 480);
        room.width = 320;
        room.height = 240;
        Run_Room = &room;
        WindowView_SetPortScales(1, 1);
    }
    void TearDown() override {
        // The room is a member of the fixture and dies with it, so the global pointer is cleared
        // before that.
        Run_Room = nullptr;
        WindowView_ClearAll();
        InputTest::TearDown();
    }
    CRoom room;
};

TEST_F(MouseMapping, WithoutViewsTheImageScalesToTheRoom) {
    int32_t x = -1, y = -1;
    // 100 / 2 is 50 and 51 / 2 is 25.5, which is cut down to 25. Rounding would give 26.
    IO_MouseToRoom(100, 51, &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 25);
    Window_Proc(WINDOW_MSG_MOUSEMOVE, 0, Point(100, 51));
    IO_StartStep();
    EXPECT_EQ(IO_MouseRoomX(0), 50);
    EXPECT_EQ(IO_MouseRoomY(0), 25);
    // A device that does not exist answers 0.
    EXPECT_EQ(IO_MouseRoomX(5), 0);

    // Kept aspect ratio in a wider window: the bars are left out.
    GR_Display.keepAspect = true;
    // At a height of 480 the image keeps its width of 640, which leaves (800 - 640) / 2 = 80
    // pixels on either side. Window x 180 is therefore image x 100 and room x 50, as before.
    GR_Display.clientWidth = GR_Display.backBufferWidth = 800;  // 80-pixel bars either side
    IO_MouseToRoom(80 + 100, 51, &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 25);
}

TEST_F(MouseMapping, HigherNumberedViewWinsWhereViewsOverlap) {
    // Two ports overlapping in x 200..320; view 0 shows the room's left part,
    // view 1 a region far to the right.
    WindowView_Set(0, 0, 0, 320, 480, 0, 0, 320, 480, 0, -1);
    WindowView_Set(1, 200, 0, 320, 480, 1000, 0, 320, 480, 0, -1);
    int32_t x = 0, y = 0;
    // The point lies in both ports. View 1 wins and maps it from its own corner: 250 - 200 = 50,
    // and 1000 + 50 is 1050. View 0 would have given 250.
    IO_MouseToRoom(250, 100, &x, &y);
    EXPECT_EQ(x, 1050) << "view 1 holds the point";
    EXPECT_EQ(y, 100);
    IO_MouseToRoom(100, 100, &x, &y);
    EXPECT_EQ(x, 100) << "only view 0 covers it";
    EXPECT_EQ(WindowView_Count, 2);
    WindowView_Clear(1);
    // Clearing an entry that is already unused must not lower the count a second time.
    WindowView_Clear(1);
    EXPECT_EQ(WindowView_Count, 1);
    // With view 1 gone, view 0 takes the same point again and maps it one to one.
    IO_MouseToRoom(250, 100, &x, &y);
    EXPECT_EQ(x, 250);
}

TEST_F(MouseMapping, ScaledAndTurnedViews) {
    // A 160 x 120 view shown in a 640 x 480 port: four window pixels a room pixel.
    WindowView_Set(0, 0, 0, 640, 480, 40, 30, 160, 120, 0, -1);
    int32_t x = 0, y = 0;
    // 400 / 4 is 100 and the view starts at 40, which gives 140; 200 / 4 + 30 gives 80.
    // WindowView_RoomToWindow below undoes exactly this.
    WindowView_WindowToRoom(0, 400, 200, &x, &y);
    EXPECT_EQ(x, 140);
    EXPECT_EQ(y, 80);
    WindowView_RoomToWindow(0, 140, 80, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 200);
    // Turned by 90 degrees about its centre (120, 90).
    WindowView_Set(1, 0, 0, 640, 480, 40, 30, 160, 120, 90, -1);
    WindowView_WindowToRoom(1, 320 + 40, 240, &x, &y);  // 10 room pixels right of the centre on screen
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 100) << "the view's right is the room's down";
    // An unused entry or one without a port leaves the outputs alone.
    x = y = 7;
    WindowView_WindowToRoom(5, 10, 10, &x, &y);
    WindowView_WindowToRoom(-1, 10, 10, &x, &y);
    // The port is 0 wide, so there is no scale to compute from it and the entry counts as having
    // no port.
    WindowView_Set(2, 0, 0, 0, 480, 0, 0, 10, 10, 0, -1);
    WindowView_WindowToRoom(2, 10, 10, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    // This direction differs from the one above: for an unused entry it still writes its outputs.
    // 2.5 goes to 2 and 3.5 to 4, the even neighbour in both cases.
    WindowView_RoomToWindow(7, 2.5, 3.5, &x, &y);
    EXPECT_EQ(x, 2) << "the rounded point itself, halves to even";
    EXPECT_EQ(y, 4);
}

}  // namespace
