// RectTransform: anchor/pivot layout, pulled lazily from the canvas down.
//
// Each computed rect carries a stamp from one process-wide counter; a child recomputes
// when its own version, its parent or its parent's stamp differ from what it last saw.
// Asking for one rect therefore walks up to the canvas but recomputes only what changed.
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace wk {
namespace {
// Computes a UI object's screen rect from its parent's and caches the result. Setters just raise
// version_; the work happens in Refresh, called by rect() and scale(), which brings the parent up
// to date first and then compares its inputs with the seen values. Stamps start at 1, which leaves
// 0 to mean that no rect has been computed yet.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

void RectTransform::SetAnchorMin(const Vec2& v) {
    // Setting an equal value leaves version_ alone, so layout code that repeats the same settings,
    // as ScrollList does, causes no recompute.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(const Vec2& v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(const Vec2& v) {
    if (v == pivot_) return;
    pivot_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(const Vec2& v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(const Vec2& v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::Place(const Vec2& anchor, const Vec2& size, const Vec2& offset) {
    SetAnchors(anchor, anchor);
    // With the pivot at the anchor, a zero offset sits flush: anchor (1,1) puts this rect's
    // bottom-right corner on the parent's.
    SetPivot(anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(offset);
}

void RectTransform::Stretch(float inset) {
    SetAnchors(Vec2{0.0f}, Vec2{1.0f});
    SetPivot(Vec2{0.5f});
    // The size is relative to the parent here: an inset of 10 takes 20 off each axis, and the
    // centred pivot splits that evenly between both sides.
    SetSizeDelta(Vec2{-2.0f * inset});
    SetAnchoredPosition(Vec2{0.0f});
}

const UIRect& RectTransform::rect() const {
    Refresh();
    return rect_;
}

float RectTransform::scale() const {
    Refresh();
    return scale_;
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (auto* rt = o.GetComponent<RectTransform>()) return rt;
        if (auto* c = o.GetComponent<Canvas>()) return &c->rectTransform();
    }
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::Refresh() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // A root canvas fills the screen whatever its own anchors say.
        const Vec2 screen = canvas->screenSize();
        const float s = canvas->scaleFactor();
        // version_ is not compared, since a root canvas ignores its own anchors. A new screen size
        // or scale gives a new stamp, which makes the children recompute in turn.
        if (stamp_ != 0 && seenParent_ == canvas && seenScreen_ == screen && seenScale_ == s) return;
        seenParent_ = canvas;
        seenScreen_ = screen;
        seenScale_ = s;
        rect_ = {0.0f, 0.0f, screen.x, screen.y};
        scale_ = s;
        stamp_ = NextStamp();
        return;
    }

    const RectTransform* p = parentRect();
    UIRect parent{};
    float s = 1.0f;
    std::uint64_t parentStamp = 0;
    if (p) {
        // The parent's cached fields are read directly below, so they must be refreshed first.
        p->Refresh();
        parent = p->rect_;
        s = p->scale_;
        parentStamp = p->stamp_;
    }
    if (stamp_ != 0 && seenVersion_ == version_ && seenParent_ == p && seenParentStamp_ == parentStamp) return;
    seenVersion_ = version_;
    seenParent_ = p;
    seenParentStamp_ = parentStamp;

    const Vec2 pMin = parent.min();
    const Vec2 pSize = parent.size();
    // For one axis: a parent from 0 to 800, both anchors and the pivot at 0.5, sizeDelta 100,
    // anchoredPosition 10 and scale 2 give an anchor point of 400, a size of 200, a pivot at 420
    // and a start at 320.
    const Vec2 aMin = pMin + pSize * anchorMin_;
    const Vec2 aMax = pMin + pSize * anchorMax_;
    const Vec2 size = (aMax - aMin) + sizeDelta_ * s;
    const Vec2 pivotAt = aMin + (aMax - aMin) * pivot_ + anchoredPosition_ * s;
    const Vec2 min = pivotAt - size * pivot_;
    rect_ = {min.x, min.y, size.x, size.y};
    scale_ = s;
    stamp_ = NextStamp();
}

}  // namespace wk
