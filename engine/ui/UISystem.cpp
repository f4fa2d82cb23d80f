// UISystem: the draw-order walk, hit tests and per-pointer routing.
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"

namespace wk {

void UISystem::SetScreenSize(const Vec2& size) {
    if (size.x < 0.0f || size.y < 0.0f) {
        Log::Warning("UISystem::SetScreenSize: a screen size cannot be negative");
        return;
    }
    screenSize_ = size;
    hasScreenSize_ = true;
}

// ---- the walk ---------------------------------------------------------------------

std::vector<UISystem::Entry> UISystem::Widgets() {
    std::vector<Canvas*> canvases;
    // Nested canvases are skipped here because Walk reaches their objects through the hierarchy;
    // listing them too would enter their widgets twice.
    for (Canvas* c : Canvas::Enabled())
        if (&c->engine() == engine_ && c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    // Stable, so canvases with equal sortOrder keep their order from Canvas::Enabled() and the
    // draw order does not flicker.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    std::vector<Entry> out;
    for (Canvas* c : canvases) Walk(c->gameObject(), c->screenRect(), c, out);
    return out;
}

// Pre-order walk: an object's widgets are added before those of its children, which puts parents
// behind children and earlier siblings behind later ones.
void UISystem::Walk(GameObject& o, const UIRect& clip, Canvas* canvas, std::vector<Entry>& out) {
    ScrollList* list = o.GetComponent<ScrollList>();
    if (list && !list->isActiveAndEnabled()) list = nullptr;
    // The layout has to be settled before the rects of the items are read further down the walk.
    if (list) list->RefreshLayout();
    for (const auto& c : o.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (w && w->isActiveAndEnabled()) out.push_back({w, w->rect(), clip, canvas});
    }
    // Only the children get the narrower clip; the list's own widgets were added with the outer
    // one. Nested lists keep narrowing it: 0..100 and 50..150 leave 50..100.
    const UIRect inner = list ? clip.Intersect(list->rect()) : clip;
    for (Transform* t : o.transform().children())
        if (t->gameObject().activeSelf() && t->gameObject().IsAlive()) Walk(t->gameObject(), inner, canvas, out);
}

Widget* UISystem::Raycast(const Vec2& p) {
    const std::vector<Entry> all = Widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->widget->raycastTarget() && it->rect.Contains(p) && it->clip.Contains(p)) return it->widget;
    return nullptr;
}

Selectable* UISystem::FindHandler(GameObject& hit) {
    // Tests enabled and active but not interactable, so a greyed-out button is still found and the
    // press does not fall through to a Selectable above it.
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        for (auto* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        if (t->gameObject().GetComponent<Canvas>() && !t->parent()) break;
    }
    return nullptr;
}

Selectable* UISystem::FindScrollParent(GameObject& from, const Selectable* except) {
    for (Transform* t = &from.transform(); t; t = t->parent())
        if (auto* list = t->gameObject().GetComponent<ScrollList>(); list && list != except && list->IsInteractable())
            return list;
    return nullptr;
}

Selectable* UISystem::HandlerAt(const Vec2& p) {
    Widget* hit = Raycast(p);
    return hit ? FindHandler(hit->gameObject()) : nullptr;
}

bool UISystem::WantsPointer(const Vec2& p) { return Raycast(p) != nullptr; }

// ---- routing ------------------------------------------------------------------------

bool UISystem::PointerDown(int id, const Vec2& p) {
    // Cancelling first lets the old handler drop its press before the entry for this id is
    // overwritten.
    if (pointers_.count(id)) {
        Log::Warning(Str() << "UISystem: pointer " << id << " went down twice; the first press is cancelled");
        PointerCancel(id);
    }
    pad_.HideFocus();  // pointer players see no pad focus
    Widget* hit = Raycast(p);
    Selectable* handler = hit ? FindHandler(hit->gameObject()) : nullptr;
    // Runs before the early return below, so a press on empty space ends the edit as well.
    if (InputField* f = focused_.get(); f && handler != f) f->EndEdit();  // a press elsewhere ends the edit
    if (!hit) return false;

    PointerState s;
    s.pressPosition = s.lastPosition = p;
    PointerEventData e{id, p, p, Vec2{0.0f}};
    // A refused press leaves the handler empty, but the pointer is still recorded, so OwnsPointer
    // stays true until it goes up or is cancelled.
    if (handler && handler->OnPointerDown(e)) s.handler = handler;
    if (!handler || !handler->keepsDrag())
        s.scrollParent = FindScrollParent(handler ? handler->gameObject() : hit->gameObject(), handler);
    pointers_[id] = s;
    return true;
}

void UISystem::PointerMove(int id, const Vec2& p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    const Vec2 delta = p - s.lastPosition;
    s.lastPosition = p;
    Selectable* h = s.handler.get();
    if (h && h->pressPointer() != id) h = nullptr;  // lost its press (disabled, cancelled)

    Selectable* list = s.scrollParent.get();
    // The distance is taken from the press point, so slow drags add up. With a threshold of 12, a
    // press at (100, 100) moved to (100, 113) is 13 away: the list gets a down at (100, 100), then
    // a drag of (0, 13), and no movement is lost.
    if (list && glm::length(p - s.pressPosition) >= dragThreshold) {
        // The press turns into a scroll of the enclosing list.
        s.scrollParent.reset();
        // The first handler must lose its press before the list takes over, or the release could
        // still click it.
        if (h) h->OnPointerCancel(id);
        s.handler.reset();
        PointerEventData down{id, s.pressPosition, s.pressPosition, Vec2{0.0f}};
        if (list->OnPointerDown(down)) {
            s.handler = list;
            list->OnPointerDrag({id, p, s.pressPosition, p - s.pressPosition});
        }
        return;
    }
    if (h) h->OnPointerDrag({id, p, s.pressPosition, delta});
}

void UISystem::PointerUp(int id, const Vec2& p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a callback that asks about this pointer finds
    // it already released.
    PointerState s = it->second;
    pointers_.erase(it);
    Selectable* h = s.handler.get();
    if (!h || h->pressPointer() != id) return;
    // Brings a slider or list to the release point when no move event reported it.
    if (p != s.lastPosition) h->OnPointerDrag({id, p, s.pressPosition, p - s.lastPosition});
    // Compares handlers rather than hit widgets, so releasing over a child label still counts as
    // over its button. It is tested after the last drag, which may have moved things.
    const bool over = HandlerAt(p) == h;
    h->OnPointerUp({id, p, s.pressPosition, p - s.lastPosition}, over);
}

void UISystem::PointerCancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState s = it->second;
    pointers_.erase(it);
    if (Selectable* h = s.handler.get()) h->OnPointerCancel(id);
}

bool UISystem::Scroll(const Vec2& p, const Vec2& wheel) {
    Widget* hit = Raycast(p);
    if (!hit) return false;
    for (Transform* t = &hit->gameObject().transform(); t; t = t->parent())
        if (auto* list = t->gameObject().GetComponent<ScrollList>(); list && list->isActiveAndEnabled()) {
            // Only the nearest enabled list gets the wheel; its answer is ignored, so an outer
            // list never scrolls in its place.
            list->OnScroll(wheel);
            break;
        }
    return true;
}

InputField* UISystem::focusedField() const { return focused_.get(); }

void UISystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Stored before the calls below, so a nested SetFocus with the same field returns at once.
    focused_ = field;
    if (old) old->EndEdit();
    if (field && !field->isFocused()) field->Focus();
}

void UISystem::BeginFrame() {
    keysTakenByField_ = false;
    InputSystem* in = engine_ ? engine_->GetSystem<InputSystem>() : nullptr;
    if (!in) return;
    in->Latch();
    for (const PointerInput& e : in->pointerEvents()) {
        switch (e.kind) {
            case PointerInput::Kind::Down: PointerDown(e.pointerId, e.position); break;
            case PointerInput::Kind::Move: PointerMove(e.pointerId, e.position); break;
            case PointerInput::Kind::Up: PointerUp(e.pointerId, e.position); break;
            case PointerInput::Kind::Cancel: PointerCancel(e.pointerId); break;
            case PointerInput::Kind::Scroll: Scroll(e.position, e.scroll); break;
        }
    }
    // Comes after the pointer events, so text goes to the field focused by this frame's press.
    // Typed text is added before Enter or Escape ends the edit, and the flag stays set for that
    // frame.
    if (InputField* f = focused_.get()) {
        keysTakenByField_ = true;
        if (!in->inputString().empty()) f->Type(in->inputString());
        if (in->GetKeyDown(Key::Backspace)) f->Backspace();
        if (in->GetKeyDown(Key::Enter) || in->GetKeyDown(Key::Escape)) f->EndEdit();
    }
}

}  // namespace wk
