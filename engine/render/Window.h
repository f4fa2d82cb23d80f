// Window: the game's SDL2 window with an OpenGL 3.3 core context (through GLEW) and the
// Dear ImGui context the UI pass draws with. It turns SDL's events into the engine's
// input (Input::Feed...) and key presses into actions (KeyMap). Only the windowed app
// makes one; everything else runs headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wk {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Wildkin";
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when there is no display (after printing the one line that says what to do)
    // or no usable GL 3.3 context (logged).
    bool Open(const WindowOptions& options = {});
    void Close();
    bool isOpen() const;

    // Handles the queued events. False once the user closed the window.
    bool PumpEvents();
    void Present();
    void SetVsync(bool on);

    // Drawable size in pixels.
    int width() const;
    int height() const;
    // The back buffer as RGB rows from top to bottom (call before Present).
    bool ReadPixels(std::vector<std::uint8_t>& rgb) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wk
