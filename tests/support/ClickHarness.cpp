/*
 * Turns a name into an object, checks by raycast what a touch at its centre would reach, then
 * feeds input and steps the engine so the UI can react. Find picks the object and Reach explains
 * why it cannot be pressed; Press, Click and Slide go ahead when Reach succeeds. Input is fed
 * before a frame is stepped, and down and up fall in separate frames. One held finger is
 * remembered between Press and Release.
 */
#include "support/ClickHarness.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

namespace wk::test {
namespace {

// The pieces are views into the path, so its text must outlive them. "page_settings/HighToggle"
// has its slash at 13 and gives characters 0 to 12, then the rest from 14.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The test includes the end, so "a/" yields "a" and an empty segment, and an empty path yields
    // one empty segment.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        out.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// True when the object's own name and its ancestors' names end with the path's segments.
bool Matches(const GameObject& o, const std::vector<std::string_view>& segments) {
    const Transform* t = &o.transform();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        // Later segments must match in order; intermediate ancestors may be skipped.
        while (t && t->gameObject().name() != *it) {
            // The last segment must be the object's own name; skipping upwards is allowed for the
            // earlier segments.
            if (it == segments.rbegin()) return false;
            t = t->parent();
        }
        if (!t) return false;
        // Moving up before the next segment keeps one object from matching two: "A/A" needs an A
        // below another A.
        t = t->parent();
    }
    return true;
}

bool IsInside(const GameObject& inner, const GameObject& outer) {
    return &inner == &outer || inner.transform().IsChildOf(outer.transform());
}

// Uses the first Widget among the components: x 100 and width 40 give a centre x of 120. Without a
// widget the result is -1, which callers pass to the raycast like any other point.
Vec2 Centre(GameObject& o) {
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get())) {
            const UIRect& r = w->rect();
            return Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        }
    return Vec2{-1.0f};
}

}  // namespace

ClickHarness::ClickHarness(Engine& engine, Vec2 screen, float frameSeconds)
    : engine_(engine), frame_(frameSeconds), screen_(screen) {}

// A screen size that was already set on the UISystem is kept.
UISystem& ClickHarness::ui() const {
    UISystem* ui = engine_.GetSystem<UISystem>();
    if (!ui) throw std::logic_error("ClickHarness: the engine has no UISystem; add the game's systems first");
    // Set on first use: a fixture may add the engine's systems after making the harness.
    if (!ui->hasScreenSize()) ui->SetScreenSize(screen_);
    return *ui;
}

void ClickHarness::Frames(int n) {
    // Called for its effect: the screen size is set, or a missing UISystem reported, before the
    // first step.
    ui();
    for (int i = 0; i < n; ++i) engine_.Step(frame_);
}

// Adding a half rounds to the nearest frame. Half a second at 1/60 is 30 frames, even if the float
// division lands just under 30.
void ClickHarness::Seconds(float s) { Frames(static_cast<int>(s / frame_ + 0.5f)); }

GameObject* ClickHarness::Find(std::string_view name) const {
    const std::vector<std::string_view> segments = Split(name);
    GameObject* firstActive = nullptr;
    for (const auto& o : engine_.objects()) {
        if (!o->IsAlive() || !o->activeInHierarchy() || !Matches(*o, segments)) continue;
        Widget* hit = ui().Raycast(Centre(*o));
        // The hit may be a descendant, such as a label drawn on top of its button.
        if (hit && IsInside(hit->gameObject(), *o)) return o.get();
        if (!firstActive) firstActive = o.get();
    }
    // No match can be hit, so the first active one is returned, which lets Reach say what covers
    // it. A non-null result therefore does not prove that the object is visible; IsShown repeats
    // the raycast for that.
    return firstActive;
}

::testing::AssertionResult ClickHarness::Reach(std::string_view name, Vec2* at) const {
    GameObject* o = Find(name);
    if (!o) {
        std::ostringstream msg;
        msg << "'" << name << "' is not on screen; pressable now:";
        for (const std::string& n : PressableNames()) msg << " " << n;
        return ::testing::AssertionFailure() << msg.str();
    }
    const Vec2 c = Centre(*o);
    Widget* hit = ui().Raycast(c);
    if (!hit) return ::testing::AssertionFailure() << "'" << name << "' draws nothing a finger can hit";
    if (!IsInside(hit->gameObject(), *o)) {
        Selectable* handler = ui().HandlerAt(c);
        return ::testing::AssertionFailure() << "'" << name << "' is covered by '" << hit->gameObject().name() << "'"
                                             << (handler ? " (which takes the press)" : "");
    }
    // The handler may sit on another object than the named one; what counts is that one exists at
    // this point and is interactable.
    Selectable* handler = ui().HandlerAt(c);
    if (!handler) return ::testing::AssertionFailure() << "'" << name << "' does not react to a press";
    if (!handler->IsInteractable())
        return ::testing::AssertionFailure() << "'" << name << "' is shown but not interactable";
    *at = c;
    return ::testing::AssertionSuccess();
}

bool ClickHarness::IsShown(std::string_view name) const {
    GameObject* o = Find(name);
    if (!o) return false;
    Widget* hit = ui().Raycast(Centre(*o));
    return hit && IsInside(hit->gameObject(), *o);
}

::testing::AssertionResult ClickHarness::Press(std::string_view name) {
    // The held finger is lifted before Reach looks, because Release steps a frame that may change
    // what is on screen. It stays lifted even if this press then fails.
    if (fingerDown_ >= 0) Release();
    Vec2 at{0.0f};
    ::testing::AssertionResult reach = Reach(name, &at);
    if (!reach) return reach;
    fingerDown_ = nextFinger_++;
    // Release lifts the finger at this stored point, wherever the widget has moved meanwhile.
    fingerAt_ = at;
    Input::FeedTouch(fingerDown_, TouchPhase::Began, at);
    Frames(1);
    return ::testing::AssertionSuccess();
}

void ClickHarness::Release() {
    if (fingerDown_ < 0) return;
    Input::FeedTouch(fingerDown_, TouchPhase::Ended, fingerAt_);
    fingerDown_ = -1;
    Frames(1);
}

::testing::AssertionResult ClickHarness::Click(std::string_view name) {
    ::testing::AssertionResult pressed = Press(name);
    // A failed press put no finger down, so there is nothing to release.
    if (!pressed) return pressed;
    Release();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickHarness::Slide(std::string_view name, float fraction) {
    Vec2 centre{0.0f};
    ::testing::AssertionResult reach = Reach(name, &centre);
    if (!reach) return reach;
    // No frame has passed since Reach, so this finds the same object.
    GameObject* o = Find(name);
    UIRect r;
    for (const auto& c : o->components())
        if (auto* w = dynamic_cast<Widget*>(c.get())) {
            r = w->rect();
            break;
        }
    // With x 100 and width 200, a fraction of 0.25 touches x 150, and 1.5 is clamped to the right
    // edge at 300.
    const Vec2 at{r.x + r.width * std::clamp(fraction, 0.0f, 1.0f), centre.y};
    // Reach checked the centre alone; a different handler here would take the touch instead.
    if (ui().HandlerAt(at) != ui().HandlerAt(centre))
        return ::testing::AssertionFailure() << "the point " << fraction << " along '" << name << "' is covered";
    // A finger of its own leaves fingerDown_ alone, so a button held by Press stays held during
    // the slide.
    const int finger = nextFinger_++;
    Input::FeedTouch(finger, TouchPhase::Began, at);
    Frames(1);
    Input::FeedTouch(finger, TouchPhase::Ended, at);
    Frames(1);
    return ::testing::AssertionSuccess();
}

void ClickHarness::Key(wk::Key key) {
    Input::FeedKey(key, true);
    Frames(1);
    Input::FeedKey(key, false);
    Frames(1);
}

void ClickHarness::Type(std::string_view utf8) {
    Input::FeedText(utf8);
    Frames(1);
}

// An empty result can mean no such object, no Text under it, or a Text that is itself empty.
std::string ClickHarness::TextOf(std::string_view name) const {
    GameObject* o = Find(name);
    if (!o) return {};
    if (auto* t = o->GetComponentInChildren<Text>()) return t->text();
    return {};
}

std::vector<std::string> ClickHarness::PressableNames() const {
    std::vector<std::string> out;
    for (const UISystem::Entry& e : ui().Widgets()) {
        auto* s = dynamic_cast<Selectable*>(e.widget);
        if (!s || !s->IsInteractable()) continue;
        const Vec2 c{e.rect.x + e.rect.width * 0.5f, e.rect.y + e.rect.height * 0.5f};
        // A covered Selectable is left out, because the handler at its centre is then another one.
        // Names come without their path, so the same name can appear twice.
        if (ui().HandlerAt(c) == s) out.push_back(s->gameObject().name());
    }
    return out;
}

}  // namespace wk::test
