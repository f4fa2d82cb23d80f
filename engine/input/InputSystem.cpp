// InputSystem: queued raw events become per-frame state at Latch.
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wk {
namespace {
// Live systems, newest last; a list rather than one pointer so that systems of engines
// torn down out of order never leave a dangling "current".
std::vector<InputSystem*>& LiveSystems() {
    // Built on first use, so even a system constructed during static initialisation finds a ready
    // list.
    static std::vector<InputSystem*> live;
    return live;
}
}  // namespace

InputSystem::InputSystem() { LiveSystems().push_back(this); }

// Erases by value, not from the end: with A then B alive, destroying A leaves B current, while
// destroying B makes A current again.
InputSystem::~InputSystem() { std::erase(LiveSystems(), this); }

InputSystem* InputSystem::Current() { return LiveSystems().empty() ? nullptr : LiveSystems().back(); }

void InputSystem::BeginFrame() { Latch(); }

// Sets the edge flags only when the held state really changes, so a repeated "down" from key
// auto-repeat does not count as a new press. It never clears an edge; Latch does. Down then up
// within one queue leaves held false with both down and up true.
void InputSystem::Press(Button& b, bool down) {
    if (down && !b.held) {
        b.held = true;
        b.down = true;
    } else if (!down && b.held) {
        b.held = false;
        b.up = true;
    }
}

void InputSystem::Latch() {
    const long long frame = Time::frameCount();
    // A second call under the same frame count must not run, as it would wipe the edges before
    // game code reads them. Events fed after the frame's first latch wait for the next frame.
    if (frame == latchedFrame_) return;
    latchedFrame_ = frame;

    for (Button& k : keys_) k.down = k.up = false;
    for (Button& m : mouse_) m.down = m.up = false;
    scroll_ = Vec2{0.0f};
    text_.clear();
    pointer_.clear();
    // Finished touches stay listed for the frame they ended in and go now. This must precede the
    // loop below, which would turn them Stationary and keep them alive.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{0.0f};
    }

    // Takes the whole queue, leaving queue_ empty to collect the next frame's events.
    std::vector<Raw> queue;
    queue.swap(queue_);
    for (const Raw& raw : queue) Apply(raw);
}

// Runs in arrival order, so each event sees the state left by those before it. Key and button
// codes index the arrays unchecked, relying on the Feed methods to have refused bad ones.
void InputSystem::Apply(const Raw& raw) {
    switch (raw.kind) {
        case Raw::Kind::Key: Press(keys_[static_cast<std::size_t>(raw.code)], raw.down); break;
        case Raw::Kind::MouseMove:
            mousePosition_ = raw.value;
            // Plain hovering updates the position but makes no pointer event; only moves with the
            // left button held do.
            if (mouse_[0].held)
                pointer_.push_back({PointerInput::Kind::Move, PointerInput::kMouse, mousePosition_, {}});
            break;
        case Raw::Kind::MouseButton: {
            Button& b = mouse_[static_cast<std::size_t>(raw.code)];
            const bool was = b.held;
            Press(b, raw.down);
            // Comparing held before and after drops duplicates. The event carries the position of
            // the last move applied, so a move queued after the click does not shift it.
            if (raw.code == 0 && was != b.held)
                pointer_.push_back({b.held ? PointerInput::Kind::Down : PointerInput::Kind::Up,
                                    PointerInput::kMouse,
                                    mousePosition_,
                                    {}});
            break;
        }
        case Raw::Kind::Wheel:
            // The sum serves polling, the list serves routing: two steps of +1 give a scroll of 2
            // and two Scroll events of 1 each.
            scroll_ += raw.value;
            pointer_.push_back({PointerInput::Kind::Scroll, PointerInput::kMouse, mousePosition_, raw.value});
            break;
        case Raw::Kind::Touch: ApplyTouch(raw.code, raw.phase, raw.value); break;
        case Raw::Kind::Text: text_ += raw.text; break;
        case Raw::Kind::FocusLost:
            // Going through Press makes held keys read "up" this frame and leaves the others
            // untouched.
            for (Button& k : keys_) Press(k, false);
            for (int i = 0; i < kMouseButtons; ++i) {
                Button& b = mouse_[static_cast<std::size_t>(i)];
                // Tested before Press, which clears held; afterwards it would be unknown whether a
                // pointer was down to cancel.
                if (i == 0 && b.held)
                    pointer_.push_back({PointerInput::Kind::Cancel, PointerInput::kMouse, mousePosition_, {}});
                Press(b, false);
            }
            for (Touch& t : touches_) {
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
                t.phase = TouchPhase::Canceled;
                pointer_.push_back({PointerInput::Kind::Cancel, t.fingerId, t.position, {}});
            }
            break;
    }
}

// Skips finished touches because one finger id can be listed twice in a frame: lifted, then put
// down again. The pointer leads into touches_, so adding a touch may invalidate it.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputSystem::ApplyTouch(int fingerId, TouchPhase phase, const Vec2& position) {
    Touch* t = FindTouch(fingerId);
    switch (phase) {
        case TouchPhase::Began:
            if (t) {
                // A lost "ended" from the window: close the old touch before the new one.
                t->phase = TouchPhase::Canceled;
                pointer_.push_back({PointerInput::Kind::Cancel, fingerId, t->position, {}});
            }
            // May reallocate touches_, so t must not be used past this point.
            touches_.push_back({fingerId, position, Vec2{0.0f}, TouchPhase::Began});
            pointer_.push_back({PointerInput::Kind::Down, fingerId, position, {}});
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t) return;  // a move of a finger we never saw go down
            if (phase == TouchPhase::Stationary || position == t->position) return;
            // Accumulates over the frame: moves from x 10 to 13 and then 18 give a delta of 8.
            t->deltaPosition += position - t->position;
            t->position = position;
            // Began outlasts moves in the same frame, so code polling for new touches still sees
            // it.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            pointer_.push_back({PointerInput::Kind::Move, fingerId, position, {}});
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return;
            // A lift at a new position first reports the move, so the Up or Cancel happens where
            // the pointer was last seen.
            if (position != t->position) {
                t->deltaPosition += position - t->position;
                t->position = position;
                pointer_.push_back({PointerInput::Kind::Move, fingerId, position, {}});
            }
            // The touch remains listed until the next Latch. One that began and ended within a
            // frame shows only its final phase, while pointer_ holds both Down and Up.
            t->phase = phase;
            pointer_.push_back({phase == TouchPhase::Ended ? PointerInput::Kind::Up : PointerInput::Kind::Cancel,
                                fingerId,
                                position,
                                {}});
            break;
    }
}

void InputSystem::FeedKey(Key key, bool down) {
    if (!Valid(key)) {
        Log::Warning(Str() << "FeedKey: key " << static_cast<int>(key)
                           << " is not a key; map the window's key to a wk::Key first");
        return;
    }
    Raw r;
    r.kind = Raw::Kind::Key;
    r.code = static_cast<int>(key);
    r.down = down;
    queue_.push_back(std::move(r));
}

void InputSystem::FeedMouseMove(const Vec2& position) {
    Raw r;
    r.kind = Raw::Kind::MouseMove;
    r.value = position;
    queue_.push_back(std::move(r));
}

void InputSystem::FeedMouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        Log::Warning(Str() << "FeedMouseButton: button " << button
                           << " is unknown; use 0 (left), 1 (right) or 2 (middle)");
        return;
    }
    Raw r;
    r.kind = Raw::Kind::MouseButton;
    r.code = button;
    r.down = down;
    queue_.push_back(std::move(r));
}

void InputSystem::FeedMouseWheel(const Vec2& delta) {
    Raw r;
    r.kind = Raw::Kind::Wheel;
    r.value = delta;
    queue_.push_back(std::move(r));
}

void InputSystem::FeedTouch(int fingerId, TouchPhase phase, const Vec2& position) {
    if (fingerId == PointerInput::kMouse) {
        Log::Warning("FeedTouch: finger id -1 is the mouse's pointer id; number touches from 0");
        return;
    }
    Raw r;
    r.kind = Raw::Kind::Touch;
    r.code = fingerId;
    r.phase = phase;
    r.value = position;
    queue_.push_back(std::move(r));
}

void InputSystem::FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    Raw r;
    r.kind = Raw::Kind::Text;
    r.text = std::string(utf8);
    queue_.push_back(std::move(r));
}

// Queued like the rest, so presses fed earlier are applied and then released, while a press fed
// later holds again.
void InputSystem::FeedFocusLost() {
    Raw r;
    r.kind = Raw::Kind::FocusLost;
    queue_.push_back(std::move(r));
}

bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.down; });
}

}  // namespace wk
