// PadNavigator: which widgets a pad can reach, and moving between them.
#include "engine/ui/PadNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {

// The press a finger at `p` would make, over this frame's widgets (back to front).
Selectable* HandlerAt(const std::vector<UISystem::Entry>& all, const Vec2& p) {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->widget->raycastTarget() && it->rect.Contains(p) && it->clip.Contains(p))
            return UISystem::FindHandler(it->widget->gameObject());
    return nullptr;
}

ScrollList* EnclosingList(Selectable& s) {
    for (Transform* t = s.gameObject().transform().parent(); t; t = t->parent())
        if (auto* list = t->gameObject().GetComponent<ScrollList>(); list && list->isActiveAndEnabled()) return list;
    return nullptr;
}

bool IsInside(const GameObject& o, const GameObject& ancestor) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

Vec2 Unit(PadNavigator::Direction d) {
    switch (d) {
        case PadNavigator::Direction::Up: return {0.0f, -1.0f};  // screen y grows downwards
        case PadNavigator::Direction::Down: return {0.0f, 1.0f};
        case PadNavigator::Direction::Left: return {-1.0f, 0.0f};
        case PadNavigator::Direction::Right: return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace

std::vector<PadNavigator::Target> PadNavigator::Targets(bool& stickLive) {
    stickLive = false;
    const std::vector<UISystem::Entry> all = ui_.Widgets();
    std::vector<Target> out;
    for (const UISystem::Entry& e : all) {
        auto* s = dynamic_cast<Selectable*>(e.widget);
        if (!s || !s->IsInteractable() || e.rect.width <= 0.0f || e.rect.height <= 0.0f) continue;
        const Vec2 c = e.rect.center();
        if (dynamic_cast<Joystick*>(s)) {
            if (HandlerAt(all, c) == s) stickLive = true;
            continue;
        }
        if (!s->padNavigable || dynamic_cast<ScrollList*>(s)) continue;
        if (e.clip.Contains(c)) {
            if (HandlerAt(all, c) == s) out.push_back({s, e.rect, EnclosingList(*s)});
            continue;
        }
        // Scrolled out of view: reachable when its list is, by scrolling it in.
        ScrollList* list = EnclosingList(*s);
        if (!list) continue;
        Selectable* atList = HandlerAt(all, list->rect().center());
        if (atList && IsInside(atList->gameObject(), list->gameObject())) out.push_back({s, e.rect, list});
    }
    return out;
}

std::vector<Selectable*> PadNavigator::Candidates() {
    bool stickLive = false;
    std::vector<Selectable*> out;
    for (const Target& t : Targets(stickLive)) out.push_back(t.widget);
    return out;
}

bool PadNavigator::Active() {
    bool stickLive = false;
    const std::vector<Target> targets = Targets(stickLive);
    return !stickLive && !targets.empty();
}

const PadNavigator::Target* PadNavigator::Find(const std::vector<Target>& targets, const Selectable* s) const {
    for (const Target& t : targets)
        if (t.widget == s) return &t;
    return nullptr;
}

void PadNavigator::Focus(const Target& t) {
    focus_ = t.widget;
    shown_ = true;
    if (!t.list) return;
    for (int i = 0; i < t.list->itemCount(); ++i)
        if (GameObject* item = t.list->item(i); item && IsInside(t.widget->gameObject(), *item)) {
            t.list->ScrollTo(i);
            return;
        }
}

bool PadNavigator::FocusOn(Selectable* s) {
    bool stickLive = false;
    const std::vector<Target> targets = Targets(stickLive);
    const Target* t = Find(targets, s);
    if (!t) return false;
    Focus(*t);
    return true;
}

bool PadNavigator::StepSlider(Direction d) {
    auto* slider = dynamic_cast<Slider*>(focus_.get());
    if (!slider || (d != Direction::Left && d != Direction::Right)) return false;
    const float range = slider->maxValue() - slider->minValue();
    const float step = slider->wholeNumbers() ? std::max(1.0f, std::round(range / 10.0f)) : range / 10.0f;
    slider->SetValue(slider->value() + (d == Direction::Right ? step : -step));
    return true;
}

bool PadNavigator::Move(Direction d) {
    bool stickLive = false;
    const std::vector<Target> targets = Targets(stickLive);
    if (stickLive || targets.empty()) return false;
    const Target* from = Find(targets, focus_.get());
    if (from && !shown_) {  // back from a pointer: show the focus where it was
        shown_ = true;
        return true;
    }
    if (!from) {
        // The first pad input only shows where the focus starts: the top-most, then
        // left-most widget.
        const auto first = std::min_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
            const Vec2 ca = a.rect.center(), cb = b.rect.center();
            return std::abs(ca.y - cb.y) > 1.0f ? ca.y < cb.y : ca.x < cb.x;
        });
        Focus(*first);
        return true;
    }
    if (StepSlider(d)) return true;
    // The nearest widget ahead, within a cone of about 63 degrees either side; straying
    // sideways costs twice as much as going ahead, so rows and columns are kept.
    const Vec2 dir = Unit(d), origin = from->rect.center();
    const Target* best = nullptr;
    float bestScore = 0.0f;
    for (const Target& t : targets) {
        if (t.widget == from->widget) continue;
        const Vec2 v = t.rect.center() - origin;
        const float ahead = glm::dot(v, dir);
        const float aside = std::abs(v.x * dir.y - v.y * dir.x);
        if (ahead <= 1.0f || aside > ahead * 2.0f) continue;
        const float score = ahead + 2.0f * aside;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (best) Focus(*best);
    return true;
}

bool PadNavigator::Submit(bool down) {
    if (!down) {
        // The release goes to what was pressed, even if its click is about to close the page.
        const bool taken = submitTaken_;
        submitTaken_ = false;
        if (Selectable* s = pressed_.get()) s->Release(true);
        pressed_.reset();
        return taken;
    }
    bool stickLive = false;
    const std::vector<Target> targets = Targets(stickLive);
    submitTaken_ = !stickLive && !targets.empty();
    if (!submitTaken_) return false;
    const Target* at = Find(targets, focus_.get());
    if (!at || !shown_) return Move(Direction::Down);  // the first A only shows the focus, as a first move does
    pressed_ = at->widget;
    at->widget->Press();
    return true;
}

void PadNavigator::Stick(Vec2 axes, float dt) {
    const float len = glm::length(axes);
    if (!(len >= kStickThreshold)) {
        heldDirection_ = -1;
        return;
    }
    // Screen directions; the stick's y is up.
    const Direction d = std::abs(axes.x) > std::abs(axes.y) ? (axes.x > 0.0f ? Direction::Right : Direction::Left)
                                                            : (axes.y > 0.0f ? Direction::Up : Direction::Down);
    if (static_cast<int>(d) != heldDirection_) {
        heldDirection_ = static_cast<int>(d);
        repeatIn_ = kRepeatDelay;
        Move(d);
        return;
    }
    repeatIn_ -= dt;
    if (repeatIn_ <= 0.0f) {
        repeatIn_ = kRepeatInterval;
        Move(d);
    }
}

}  // namespace wk
