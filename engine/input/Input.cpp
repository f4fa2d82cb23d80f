// Input: forwards to the current InputSystem.
#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace wk {
namespace {
// Returned by reference when there is no system, so they need static lifetime; a temporary would
// dangle in the caller.
const std::vector<Touch> kNoTouches;
const std::vector<PointerInput> kNoPointers;
const std::string kNoText;
}  // namespace

// Each Feed call passes through here and drops its event when this returns null. The flag is
// static, so the warning appears once per process, however many events are lost.
InputSystem* Input::ForFeeding() {
    InputSystem* s = InputSystem::Current();
    if (!s) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning(
                "Input: no InputSystem to feed; add one with engine.AddSystem(std::make_unique<wk::InputSystem>())");
        }
    }
    return s;
}

// The null test short-circuits, so without a system this query and the similar ones below read
// false.
bool Input::GetKey(Key key) {
    auto* s = InputSystem::Current();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
    auto* s = InputSystem::Current();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    auto* s = InputSystem::Current();
    return s && s->anyKeyDown();
}

// Without a system this reads (0, 0), which is also a real screen corner, so callers can't tell
// the two apart from the value.
Vec2 Input::mousePosition() {
    auto* s = InputSystem::Current();
    return s ? s->mousePosition() : Vec2{0.0f};
}
bool Input::GetMouseButton(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonUp(button);
}
Vec2 Input::mouseScrollDelta() {
    auto* s = InputSystem::Current();
    return s ? s->mouseScrollDelta() : Vec2{0.0f};
}

int Input::touchCount() {
    auto* s = InputSystem::Current();
    return s ? s->touchCount() : 0;
}
// Returns a copy, so the result stays usable after the next Latch rewrites the list. With two
// touches, indices 0 and 1 pass and 2 logs. The default has finger id 0 and phase Began, so it
// looks like a real touch; bound loops by touchCount().
Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Warning(Str() << "Input::GetTouch(" << index << "): there are " << all.size()
                           << " touches this frame; check touchCount() first");
        return Touch{};
    }
    return all[static_cast<std::size_t>(index)];
}
// The reference points into the system's own list, which the next Latch changes in place and the
// system's destruction ends. Copy what must last longer; the same holds for inputString() and
// pointerEvents().
const std::vector<Touch>& Input::touches() {
    auto* s = InputSystem::Current();
    return s ? s->touches() : kNoTouches;
}

const std::string& Input::inputString() {
    auto* s = InputSystem::Current();
    return s ? s->inputString() : kNoText;
}
const std::vector<PointerInput>& Input::pointerEvents() {
    auto* s = InputSystem::Current();
    return s ? s->pointerEvents() : kNoPointers;
}

// Feeding only queues the event: GetKey keeps its old answer until the system's next Latch.
void Input::FeedKey(Key key, bool down) {
    if (auto* s = ForFeeding()) s->FeedKey(key, down);
}
void Input::FeedMouseMove(const Vec2& position) {
    if (auto* s = ForFeeding()) s->FeedMouseMove(position);
}
void Input::FeedMouseButton(int button, bool down) {
    if (auto* s = ForFeeding()) s->FeedMouseButton(button, down);
}
void Input::FeedMouseWheel(const Vec2& delta) {
    if (auto* s = ForFeeding()) s->FeedMouseWheel(delta);
}
void Input::FeedTouch(int fingerId, TouchPhase phase, const Vec2& position) {
    if (auto* s = ForFeeding()) s->FeedTouch(fingerId, phase, position);
}
void Input::FeedText(std::string_view utf8) {
    if (auto* s = ForFeeding()) s->FeedText(utf8);
}
void Input::FeedFocusLost() {
    if (auto* s = ForFeeding()) s->FeedFocusLost();
}

}  // namespace wk
