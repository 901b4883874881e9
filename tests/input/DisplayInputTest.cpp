// Real key and mouse events on the X server (sent with xdotool through the
// server's test extension) reach the window and the step state.
#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "Files/Run/Run_Messages.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Load.h"
#include "InputTestSupport.h"
#include "Linux/Graphics_DisplayM.h"
#include "Linux/SystemM.h"

extern char** environ;
unsigned long X11WindowId(SDL_Window* window);
bool X11FakeButton(SDL_Window* window, unsigned button, bool press);

namespace {

// Runs xdotool with the arguments (no shell); true when it succeeded.
bool Xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Pumps the messages until the condition holds (at most three seconds).
template <typename Condition>
bool PumpUntil(Condition condition) {
    for (int round = 0; round < 300; round++) {
        OS_ProcessMessages();
        if (condition()) return true;
        SDL_Delay(10);
    }
    return false;
}

class RealEvents : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Game_Header.infoFlags = 0x20;
        window = Window_Create(320, 240);
        ASSERT_NE(window, nullptr);
        // Away from the windows other tests centre on the screen.
        SDL_SetWindowPosition(window->window, 0, 0);
        DisplayM_ShowWindow(window);
        unsigned long x11 = X11WindowId(window->window);
        ASSERT_NE(x11, 0u) << "not an X11 window";
        id = std::to_string(x11);
        ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "10", "10"}));
        SDL_RaiseWindow(window->window);
        SDL_SetWindowInputFocus(window->window);
        ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == window->window; }))
            << "the window never got the keyboard focus";
        IO_StartStep();
    }
    void TearDown() override {
        if (window) DisplayM_DestroyWindow(window);
        window = nullptr;
        Game_Header = GameHeader{};
        InputTest::TearDown();
    }
    PlatformWindow* window = nullptr;
    std::string id;
};

TEST_F(RealEvents, KeysReachTheStepState) {
    ASSERT_TRUE(Xdotool({"keydown", "a"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.keyDown['A'] != 0; }));
    PumpUntil([] { return InputIncoming.keyboardString[0] != 0; });
    IO_StartStep();
    EXPECT_TRUE(IO_KeyPressed('A'));
    EXPECT_TRUE(IO_KeyDown('A'));
    EXPECT_STREQ(IO_GetKeyboardString(), "a") << "the typed character";
    EXPECT_TRUE(InputM_AsyncKeyState('A')) << "the keyboard's own state";
    ASSERT_TRUE(Xdotool({"keyup", "a"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.keyReleased['A'] != 0; }));
    IO_StartStep();
    EXPECT_TRUE(IO_KeyReleased('A'));
    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_FALSE(InputM_AsyncKeyState('A'));

    // By key code (62, the right Shift of the server's keyboard): by name
    // xdotool would press the left Shift with it.
    ASSERT_TRUE(Xdotool({"keydown", "62"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.keyDown[16] != 0; }));
    IO_StartStep();
    EXPECT_TRUE(IO_KeyPressed(16));
    EXPECT_TRUE(IO_KeyPressed(161)) << "the right Shift";
    EXPECT_FALSE(IO_KeyDown(160));
    ASSERT_TRUE(Xdotool({"keyup", "62"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.keyReleased[161] != 0; }));
    IO_StartStep();
    EXPECT_TRUE(IO_KeyReleased(16));
    EXPECT_TRUE(IO_KeyReleased(161));
}

TEST_F(RealEvents, MouseReachesTheStepState) {
    ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "100", "51"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.mouseX == 100 && InputIncoming.mouseY == 51; }));
    ASSERT_TRUE(Xdotool({"mousedown", "3"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.buttonDown[1] != 0; }));
    IO_StartStep();
    EXPECT_EQ(Window_MouseGetX(), 100);
    EXPECT_EQ(Window_MouseGetY(), 51);
    EXPECT_TRUE(IO_MousePressed(2, 0)) << "the right button";
    EXPECT_EQ(IO_GetMouseButton(0), 2);
    ASSERT_TRUE(Xdotool({"mouseup", "3"}));
    // A click within one step is seen as a press, then as a release.
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(
        PumpUntil([] { return InputIncoming.buttonReleaseWaiting[0] != 0 && InputIncoming.buttonReleased[1]; }));
    IO_StartStep();
    EXPECT_TRUE(IO_MousePressed(1, 0));
    EXPECT_TRUE(IO_MouseDown(1, 0));
    EXPECT_TRUE(IO_MouseReleased(2, 0));
    IO_StartStep();
    EXPECT_TRUE(IO_MouseReleased(1, 0));
    EXPECT_FALSE(IO_MouseDown(1, 0));
    // The wheel (button 5 turns it towards the player).
    ASSERT_TRUE(Xdotool({"click", "5"}));
    ASSERT_TRUE(PumpUntil([] { return InputIncoming.wheelDown != 0; }));
    IO_StartStep();
    EXPECT_TRUE(IO_WheelDown(0));
}

// A press that comes with the focus, before the window has held it for 10
// ms (a click that activates the window), counts like any other.
TEST_F(RealEvents, APressThatComesWithTheFocusCounts) {
    SDL_Window* other = SDL_CreateWindow("other", 400, 0, 64, 64, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_SetWindowInputFocus(other);
    ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == other; }));
    SDL_SetWindowInputFocus(window->window);
    ASSERT_TRUE(PumpUntil([&] { return SDL_GetKeyboardFocus() == window->window; }));
    ASSERT_TRUE(X11FakeButton(window->window, 1, true));
    EXPECT_TRUE(PumpUntil([] { return InputIncoming.buttonDown[0] != 0; })) << "the press was dropped";
    ASSERT_TRUE(X11FakeButton(window->window, 1, false));
    PumpUntil([] { return InputIncoming.buttonReleased[0] != 0; });
    SDL_DestroyWindow(other);
}

}  // namespace
