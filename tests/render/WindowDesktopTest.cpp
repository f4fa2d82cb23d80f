// The window's desktop conventions: a virtual gamepad plugged in while the window runs
// steers with its left stick, presses the button bound to "Jump" with A and is let go
// when unplugged; F11 toggles fullscreen and F12 asks for a screenshot. The window half
// runs in a child process inside a virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#ifdef WK_TESTS_HAVE_SDL
#include <SDL.h>
#endif

namespace wk {
namespace {

#ifdef WK_TESTS_HAVE_SDL

// Events are pumped before each step, so input that arrived is there for the same frame's update.
// Several frames with a short real delay give a change time to pass through SDL, the window and
// the UI.
void Pump(Window& w, Engine& e, int frames = 5) {
    for (int i = 0; i < frames; ++i) {
        w.PumpEvents();
        e.Step(1.0f / 60.0f);
        SDL_Delay(5);
    }
}

TEST(WindowDesktopChild, APadPluggedInSteersPressesAndIsLetGo) {
    // WindowDesktopTest sets this variable when it starts the child under a virtual display. In an
    // ordinary run of all tests there may be no display to open a window on.
    if (!std::getenv("WK_GAMEPAD_CHILD")) GTEST_SKIP() << "runs only as the child of WindowDesktopTest";
    Engine engine(1);
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UISystem>());
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Button* jump = engine.CreateObject("Jump", &canvas->transform())->AddComponent<Button>();
    jump->padNavigable = false;  // a play button, as the game's HUD marks them: A is its action
    int jumps = 0;
    jump->onClick.Subscribe([&] { ++jumps; });
    // The binding is not held by this engine, so it has to be cleared at the end, before it can
    // outlast the button.
    ActionBindings::Bind("Jump", jump);

    Window window;
    WindowOptions o;
    o.width = 320;
    o.height = 240;
    ASSERT_TRUE(window.Open(o));
    Pump(window, engine);
    EXPECT_EQ(window.gamepadCount(), 0);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle to the device, needed to set its axes and buttons.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    Pump(window, engine);
    EXPECT_EQ(window.gamepadCount(), 1) << "plugged in while running";

    // SDL's vertical axis is negative when pushed away, so the lowest value must come out of the
    // window as +1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: forward
    Pump(window, engine);
    EXPECT_NEAR(window.gamepadStick().y, 1.0f, 0.01f);
    EXPECT_NEAR(window.gamepadStick().x, 0.0f, 0.01f);

    // Held for five frames and then released, yet counted as one jump: holding the button must not
    // repeat the click.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    Pump(window, engine);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    Pump(window, engine);
    EXPECT_EQ(jumps, 1);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Pump(window, engine);
    EXPECT_EQ(window.gamepadCount(), 0) << "unplugged";
    // The axis was never moved back to the centre, so the zero must come from the unplugging
    // itself.
    EXPECT_EQ(window.gamepadStick(), Vec2{0.0f});
    ActionBindings::Clear();
}

// Queues the press and the release together, so both arrive in the same pump and the window has to
// react to the events, not to a key being held.
void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

TEST(WindowDesktopChild, F11TogglesFullscreenKeepingTheWindowedSizeAndF12AsksForAScreenshot) {
    if (!std::getenv("WK_GAMEPAD_CHILD")) GTEST_SKIP() << "runs only as the child of WindowDesktopTest";
    Engine engine(1);
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UISystem>());
    Window window;
    WindowOptions o;
    o.width = 400;
    o.height = 300;
    ASSERT_TRUE(window.Open(o));
    Pump(window, engine);
    EXPECT_FALSE(window.TakeScreenshotRequest());
    PressKey(SDLK_F11);
    Pump(window, engine);
    EXPECT_TRUE(window.isFullscreen());
    // Asked while fullscreen, when the actual window size may differ.
    EXPECT_EQ(window.windowedWidth(), 400) << "the size to come back to";
    EXPECT_EQ(window.windowedHeight(), 300);
    PressKey(SDLK_F11);
    Pump(window, engine);
    EXPECT_FALSE(window.isFullscreen());
    PressKey(SDLK_F12);
    Pump(window, engine);
    EXPECT_TRUE(window.TakeScreenshotRequest());
    EXPECT_FALSE(window.TakeScreenshotRequest()) << "one request per press";
}

TEST(WindowDesktopTest, GamepadsFullscreenAndScreenshotKeysWorkInARunningWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // The child is this same test binary, started again with a filter for the child tests.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The display number starts between 4200 and 8199 depending on the process id, which keeps
    // parallel runs apart, and -a moves on if it is taken. Skipped tests also exit with 0, so
    // without WK_GAMEPAD_CHILD=1 this would pass with nothing checked.
    const std::string cmd =
        "WK_GAMEPAD_CHILD=1 ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 WK_AUDIO=null xvfb-run -a -n " +
        std::to_string(4200 + ::getpid() % 4000) + " -s '-screen 0 640x480x24' '" + self +
        "' --gtest_filter=WindowDesktopChild.* > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

#endif

}  // namespace
}  // namespace wk
