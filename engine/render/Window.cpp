// Window: SDL2 + GLEW + ImGui context set-up, and SDL events → engine input.
#include "engine/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/KeyMap.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

Key KeyOf(SDL_Keycode k) {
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
        case SDLK_ESCAPE: return Key::Escape;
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

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool imgui = false;
    bool worldPress = false;
    Vec2 pressAt{0.0f};
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o) {
    if (impl_->window) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr, "wildkin: no display found; run with --headless, or under xvfb-run\n");
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "wildkin: no display found; run with --headless, or under xvfb-run\n");
        Log::Debug(Str() << "SDL_Init: " << SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!impl_->window) {
        std::fprintf(stderr, "wildkin: no display found; run with --headless, or under xvfb-run\n");
        Log::Debug(Str() << "SDL_CreateWindow: " << SDL_GetError());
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
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    // GLEW 2.1 on a core context without GLX extensions may report "unknown error" although
    // every entry point loaded; what matters is that the 3.3 functions are there.
    if (err != GLEW_OK && !glGenVertexArrays) {
        Log::Error(Str() << "wildkin: GLEW could not load OpenGL: " << reinterpret_cast<const char*>(glewGetErrorString(err)));
        Close();
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    SetVsync(o.vsync);
    SDL_StartTextInput();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own state is worth keeping
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
    impl_->imgui = true;
    return true;
}

void Window::Close() {
    if (impl_->imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        impl_->imgui = false;
    }
    if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
    impl_->gl = nullptr;
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
        SDL_Quit();
    }
}

bool Window::isOpen() const { return impl_->window != nullptr; }

void Window::SetVsync(bool on) {
    if (impl_->window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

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
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key k = KeyOf(e.key.keysym.sym);
                if (k == Key::None || e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                Input::FeedKey(k, down);
                // Keys go to a focused text field, not to the game's actions.
                if (!(ui && ui->focusedField())) KeyMap::Dispatch(k, down);
                break;
            }
            case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers too
                const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                const Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Input::FeedMouseMove(at);
                Input::FeedMouseButton(b, down);
                if (b == 0 && down) {
                    impl_->worldPress = !(ui && ui->WantsPointer(at));
                    impl_->pressAt = at;
                } else if (b == 0 && impl_->worldPress) {
                    if (glm::length(at - impl_->pressAt) <= kClickSlop) ActionBindings::Trigger("Attack");
                    impl_->worldPress = false;
                }
                break;
            }
            case SDL_MOUSEWHEEL: Input::FeedMouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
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

bool Window::ReadPixels(std::vector<std::uint8_t>& rgb) const {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    rgb.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)  // GL rows run bottom-up
        std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row, rgb.data() + static_cast<std::size_t>(y) * row);
    return true;
}

}  // namespace wk
