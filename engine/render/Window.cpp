// Window: SDL2 + GLEW + ImGui context set-up, and SDL events → engine input.
#include "engine/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GamepadMap.h"
#include "engine/render/KeyMap.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

// Translates an SDL key symbol into the engine's Key. Left and right modifiers fold into one
// value, and a symbol without an entry becomes Key::None, which PumpEvents drops.
Key KeyOf(SDL_Keycode k) {
    // The three range tests rely on letters, digits and function keys being consecutive in Key as
    // they are in SDL: SDLK_d is SDLK_a + 3, so it gives Key::A + 3. Reordering or splitting those
    // runs in Key would silently remap keys.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT: return Key::Alt;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a phone's Back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::None;
    }
}

// A left click on the world (not taken by a widget, not a drag) is the attack action.
constexpr float kClickSlop = 8.0f;

// Buttons without an entry here, such as a controller's extra paddles, come out as
// PadButton::None.
PadButton PadButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::None;
    }
}

// Sint16 reaches one step further down than up: 32767 gives 1.0, but -32768 / 32767 is about
// -1.00003, so the low end is clamped to keep the result within -1..1.
float AxisValue(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

}  // namespace

// Holds the SDL and ImGui state so that Window.h needs no SDL header. Handles are null, and flags
// false, until Open gets that far, which lets Close run on a half-opened window.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool imgui = false;
    // True from a left press that no widget wanted until its release; pressAt is where that press
    // happened, for telling a click from a drag.
    bool worldPress = false;
    Vec2 pressAt{0.0f};
    bool fullscreen = false;
    // Last size in window units while neither fullscreen nor maximized; it starts as the size
    // asked for in Open.
    int windowedW = 0;
    int windowedH = 0;
    bool screenshotRequested = false;
    bool padsReady = false;
    // Keyed by instance id, which stays with a pad while it is connected; a device index can shift
    // when pads come and go.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    Vec2 stick{0.0f};  // raw left stick of the pad moved last, SDL's axes

    // Takes a device index, as the "device added" event carries, and files the pad under its
    // instance id. Devices that SDL has no game-controller mapping for are skipped.
    void OpenPad(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads.count(id)) {
            // SDL counts opens of the same controller, so this close only gives back the extra
            // reference; the pad already in the map stays usable.
            SDL_GameControllerClose(pad);  // already open (SDL reports present pads at start too)
            return;
        }
        pads[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Log::Info(Str() << "gamepad connected: " << (name ? name : "unnamed"));
    }
    // Takes an instance id, as the "device removed" event carries, not a device index. An id that
    // was never opened is ignored.
    void ClosePad(SDL_JoystickID id) {
        auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
        // A pad unplugged with its stick held sends no centring motion, so without this reset the
        // last deflection would go on being reported.
        stick = Vec2{0.0f};
        Log::Info("gamepad disconnected");
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

// Builds things in dependency order: SDL, window, GL context, GL functions, then ImGui. Each
// failure releases what was made before it and returns false. On a window that is already open it
// returns true and ignores the new options.
bool Window::Open(const WindowOptions& o) {
    if (impl_->window) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset. Having either an X11 or a Wayland display is enough to go
    // on.
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "wildkin: no display found; run with --headless, or under xvfb-run\n");
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "wildkin: no display found; run with --headless, or under xvfb-run\n");
        Log::Debug(Str() << "SDL_Init: " << SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Gamepads are optional: without the subsystem the game still runs on keys and mouse.
    impl_->padsReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->padsReady) Log::Info(Str() << "gamepads unavailable: " << SDL_GetError());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl_->windowedW = o.width;
    impl_->windowedH = o.height;
    impl_->window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!impl_->window) {
        std::fprintf(stderr, "wildkin: no display found; run with --headless, or under xvfb-run\n");
        Log::Debug(Str() << "SDL_CreateWindow: " << SDL_GetError());
        // Close would not do this here, because it calls SDL_Quit only when a window exists.
        SDL_Quit();
        return false;
    }
    impl_->gl = SDL_GL_CreateContext(impl_->window);
    if (!impl_->gl) {
        Log::Error(Str() << "wildkin: the display offers no OpenGL 3.3 core context (" << SDL_GetError()
                         << "); install Mesa's drivers (libgl1-mesa-dri) or run with --headless");
        Close();
        return false;
    }
    // Has to be set before glewInit: it makes GLEW load entry points even when the driver's
    // extension string doesn't list them, as happens on core contexts.
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    // GLEW 2.1 on a core context without GLX extensions may report "unknown error" although
    // every entry point loaded; what matters is that the 3.3 functions are there.
    if (err != GLEW_OK && !glGenVertexArrays) {
        Log::Error(Str() << "wildkin: GLEW could not load OpenGL: "
                         << reinterpret_cast<const char*>(glewGetErrorString(err)));
        Close();
        return false;
    }
    // glewInit can leave a GL error behind on a core context; draining the queue keeps it from
    // being blamed on later drawing code.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The swap interval belongs to the current context, so this has to follow
    // SDL_GL_CreateContext.
    SetVsync(o.vsync);
    // Makes SDL send the SDL_TEXTINPUT events that PumpEvents forwards as typed text.
    SDL_StartTextInput();
    if (o.fullscreen) SetFullscreen(true);
    // Pads present at start arrive as "device added" events too; opening them here makes
    // them usable from the first frame (the events then find them open).
    if (impl_->padsReady)
        for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->OpenPad(i);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own state is worth keeping
    io.LogFilename = nullptr;
    // Only ImGui's OpenGL renderer backend is set up here; PumpEvents hands its events to the
    // engine's Input, not to ImGui.
    ImGui_ImplOpenGL3_Init("#version 330 core");
    impl_->imgui = true;
    return true;
}

// Tears down in reverse order of Open and may be called repeatedly: each step checks or clears its
// own state, so the destructor after an explicit Close finds nothing left to do.
void Window::Close() {
    // ImGui goes first because its backend deletes GL objects, which needs the context still
    // alive.
    if (impl_->imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        impl_->imgui = false;
    }
    // Controllers must be closed before SDL_Quit shuts their subsystem down and leaves the
    // pointers dangling.
    for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
    impl_->pads.clear();
    if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
    impl_->gl = nullptr;
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
        SDL_Quit();
    }
}

bool Window::isOpen() const { return impl_->window != nullptr; }

// Does nothing without a window or when the state already matches. The flag changes only after SDL
// accepts the switch, so isFullscreen keeps the old answer on failure.
void Window::SetFullscreen(bool on) {
    if (!impl_->window || on == impl_->fullscreen) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(Str() << "cannot switch fullscreen " << (on ? "on" : "off") << ": " << SDL_GetError());
        return;
    }
    impl_->fullscreen = on;
}

bool Window::isFullscreen() const { return impl_->fullscreen; }
int Window::windowedWidth() const { return impl_->windowedW; }
int Window::windowedHeight() const { return impl_->windowedH; }

// Reads and clears the flag in one step, so several F12 presses between two calls yield one
// screenshot.
bool Window::TakeScreenshotRequest() { return std::exchange(impl_->screenshotRequested, false); }

Vec2 Window::gamepadStick() const { return GamepadMap::StickAxes(impl_->stick.x, impl_->stick.y); }
int Window::gamepadCount() const { return static_cast<int>(impl_->pads.size()); }

void Window::SetVsync(bool on) {
    if (impl_->window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// Can exceed the window's size on a high-DPI display: a window 1280 units wide at scale 2 reports
// 2560. Zero without a window.
int Window::width() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// Drains the whole queue before returning, so events behind a close request are still handled.
// Closing only changes the result; the window stays until Close is called. Without a current
// Engine or a UISystem, ui is null and input goes straight to the game.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    UISystem* ui = Engine::Current() ? Engine::Current()->GetSystem<UISystem>() : nullptr;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::FeedFocusLost();
                // Fullscreen and maximized sizes are not recorded, so leaving those states or
                // saving the placement still has the user's own window size. The window's flags
                // are asked too, since maximizing doesn't go through SetFullscreen.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !impl_->fullscreen &&
                    !(SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
                    impl_->windowedW = e.window.data1;
                    impl_->windowedH = e.window.data2;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED: impl_->OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: impl_->ClosePad(e.cdevice.which); break;
            case SDL_CONTROLLERAXISMOTION:
                // An event carries one axis, so the other component keeps its last value. Events
                // of every open pad write to the same stick, and the latest one wins.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) impl_->stick.x = AxisValue(e.caxis.value);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) impl_->stick.y = AxisValue(e.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                const PadButton b = PadButtonOf(e.cbutton.button);
                // A focused text field keeps the pad's buttons too, except B (back), which ends the edit.
                if (ui && ui->focusedField() && b != PadButton::B) break;
                // The UI's navigator gets the button first; only one it doesn't consume reaches
                // the game's actions.
                if (ui && GamepadMap::Navigate(ui->padNavigator(), b, down)) break;
                GamepadMap::Dispatch(b, down);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key k = KeyOf(e.key.keysym.sym);
                // Auto-repeat is dropped, so a held key counts as one press and F11 doesn't
                // flicker between modes.
                if (k == Key::None || e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                // The window's own keys: fullscreen and the screenshot.
                if (k == Key::F11) {
                    // The release of F11 or F12 is swallowed along with the press, so the game
                    // sees neither half.
                    if (down) SetFullscreen(!impl_->fullscreen);
                    break;
                }
                if (k == Key::F12) {
                    if (down) impl_->screenshotRequested = true;
                    break;
                }
                Input::FeedKey(k, down);
                // Keys go to a focused text field, not to the game's actions.
                if (!(ui && ui->focusedField())) KeyMap::Dispatch(k, down);
                break;
            }
            case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
            case SDL_MOUSEMOTION:
                // SDL also imitates a mouse from touches; those events are skipped because the
                // finger events below already report them.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::FeedMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers too
                // Engine numbering: 0 left, 1 right, 2 for the middle and any further button.
                const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                const Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // The position goes in before the button, so the press or release is handled where
                // it happened even if no motion event came first.
                Input::FeedMouseMove(at);
                Input::FeedMouseButton(b, down);
                if (b == 0 && down) {
                    // Decided at the press: a drag that starts on a widget and ends over the world
                    // never attacks.
                    impl_->worldPress = !(ui && ui->WantsPointer(at));
                    impl_->pressAt = at;
                } else if (b == 0 && impl_->worldPress) {
                    // Pressing at (100, 100) and releasing at (105, 106) is about 7.8 away and
                    // attacks; releasing at (106, 106) is about 8.5 away and counts as a drag.
                    if (glm::length(at - impl_->pressAt) <= kClickSlop) ActionBindings::Trigger("Attack");
                    impl_->worldPress = false;
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::FeedMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so 0.5 across a
                // 1280-pixel drawable becomes 640.
                const Vec2 at{e.tfinger.x * static_cast<float>(width()), e.tfinger.y * static_cast<float>(height())};
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                Input::FeedTouch(static_cast<int>(e.tfinger.fingerId), phase, at);
                break;
            }
            default: break;
        }
    }
    return open;
}

void Window::Present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

// Returns false and leaves rgb untouched when there is no drawable area; otherwise rgb is resized
// to width * height * 3 bytes. Needs the window's GL context to be current.
bool Window::ReadPixels(std::vector<std::uint8_t>& rgb) const {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 3);
    // GL's default alignment of 4 pads rows: at width 1366 a row is 4098 bytes and would take
    // 4100, shifting the picture and overrunning raw, which has no room for padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    rgb.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    // Row 0 of the output comes from row h - 1 of raw, and the last row from row 0.
    for (int y = 0; y < h; ++y)  // GL rows run bottom-up
        std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    rgb.data() + static_cast<std::size_t>(y) * row);
    return true;
}

}  // namespace wk
