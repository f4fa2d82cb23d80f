// InputSystem: holds keys, mouse, touches and typed text for the running engine.
//
// The window (or a test) feeds raw events at any time; they queue until the next frame's
// BeginFrame, which turns them into "this frame" state: GetKeyDown is true for exactly the
// frame a key went down in, touches step through Began → Moved/Stationary → Ended, text
// typed since the last frame is in inputString(). A key pressed and released between two
// frames still reads down (and up) for one frame, so quick taps are never lost.
//
// Add one per engine: engine.AddSystem(std::make_unique<wk::InputSystem>()); the static
// Input facade reaches the most recently added one that is still alive.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/scene/EngineSystem.h"

namespace wk {

class InputSystem final : public EngineSystem {
public:
    static constexpr int kMouseButtons = 3;  // left, right, middle

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();

    void BeginFrame() override;
    // Turns queued events into this frame's state; once per frame, whoever asks first
    // (the UI latches too, so the order systems were added in does not matter).
    void Latch();

    // Feeding.
    void FeedKey(Key key, bool down);
    void FeedMouseMove(const Vec2& position);
    void FeedMouseButton(int button, bool down);
    void FeedMouseWheel(const Vec2& delta);
    void FeedTouch(int fingerId, TouchPhase phase, const Vec2& position);
    void FeedText(std::string_view utf8);
    // The window lost focus: every key and button is released and every touch cancelled.
    void FeedFocusLost();

    // State of this frame.
    bool GetKey(Key key) const { return Valid(key) && keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return Valid(key) && keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return Valid(key) && keys_[Index(key)].up; }
    bool anyKey() const;
    bool anyKeyDown() const;

    const Vec2& mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int b) const { return ValidButton(b) && mouse_[static_cast<std::size_t>(b)].held; }
    bool GetMouseButtonDown(int b) const { return ValidButton(b) && mouse_[static_cast<std::size_t>(b)].down; }
    bool GetMouseButtonUp(int b) const { return ValidButton(b) && mouse_[static_cast<std::size_t>(b)].up; }
    const Vec2& mouseScrollDelta() const { return scroll_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }

    const std::string& inputString() const { return text_; }
    const std::vector<PointerInput>& pointerEvents() const { return pointer_; }

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Raw {
        enum class Kind { Key, MouseMove, MouseButton, Wheel, Touch, Text, FocusLost };
        Kind kind = Kind::Key;
        int code = 0;  // key index, mouse button or finger id
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 value{0.0f};
        std::string text;
    };

    static bool Valid(Key k) { return k != Key::None && static_cast<int>(k) < kKeyCount; }
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    static void Press(Button& b, bool down);
    void Apply(const Raw& raw);
    void ApplyTouch(int fingerId, TouchPhase phase, const Vec2& position);
    Touch* FindTouch(int fingerId);

    std::vector<Raw> queue_;
    std::array<Button, kKeyCount> keys_{};
    std::array<Button, kMouseButtons> mouse_{};
    Vec2 mousePosition_{0.0f};
    Vec2 scroll_{0.0f};
    std::vector<Touch> touches_;
    std::string text_;
    std::vector<PointerInput> pointer_;
    long long latchedFrame_ = -1;
    InputSystem* previous_ = nullptr;
};

}  // namespace wk
