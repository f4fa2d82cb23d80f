// Window: the game's SDL2 window with an OpenGL 3.3 core context (through GLEW) and the
// Dear ImGui context the UI pass draws with. It turns SDL's events into the engine's
// input (Input::Feed...), key presses into actions (KeyMap) and gamepads (SDL's
// game-controller API, plugged in or out at any time) into actions and stick axes
// (GamepadMap). F11 toggles fullscreen; F12 asks the app for a screenshot. Only the
// windowed app makes one; everything else runs headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Wildkin";
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;  // the desktop's resolution, borderless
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

    void SetFullscreen(bool on);
    bool isFullscreen() const;
    // The size of the window when not fullscreen (what is worth remembering), in window units.
    int windowedWidth() const;
    int windowedHeight() const;

    // True once after F12 was pressed.
    bool TakeScreenshotRequest();

    // The left stick of the gamepad moved last, as joystick axes (zero without one).
    Vec2 gamepadStick() const;
    int gamepadCount() const;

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
