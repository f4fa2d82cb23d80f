// Input: the static face of the current InputSystem, for game code ("is the jump key
// down this frame?") and for whoever feeds events (the window, tests). Without an
// InputSystem every query reads "nothing pressed" and feeding logs how to add one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"

namespace wk {

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();

    // Screen pixels, origin top-left, y down. Buttons: 0 left, 1 right, 2 middle.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();  // wheel steps this frame, +y away from the user

    static int touchCount();
    // Touch i of this frame (0 <= i < touchCount()); out of range logs and reads a default.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Text typed since the last frame (UTF-8), for focused input fields.
    static const std::string& inputString();
    // This frame's pointer events in arrival order (the UI routes them).
    static const std::vector<PointerInput>& pointerEvents();

    static void FeedKey(Key key, bool down);
    static void FeedMouseMove(const Vec2& position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseWheel(const Vec2& delta);
    static void FeedTouch(int fingerId, TouchPhase phase, const Vec2& position);
    static void FeedText(std::string_view utf8);
    static void FeedFocusLost();

private:
    static InputSystem* ForFeeding();
};

}  // namespace wk
