// RectTransform: where a UI object sits inside its parent's rect.
//
// Screen space: pixels, origin top-left, y down. Anchors and pivot use the same
// orientation: (0,0) is the parent's top-left corner, (1,1) its bottom-right, and a
// positive anchoredPosition.y moves the object down.
//
//   anchorMin/anchorMax  fractions of the parent rect; equal anchors pin a point, different
//                        ones stretch the rect between them
//   pivot                the point of this rect (fractions of its own size) that is placed
//   sizeDelta            size added to the anchor span (the plain size when anchors are equal)
//   anchoredPosition     offset of the pivot from its anchor reference point
//
// sizeDelta and anchoredPosition are in canvas units (the reference resolution); the
// canvas scale turns them into pixels. rect() is recomputed lazily when this transform,
// an ancestor, the parent chain or the canvas screen size changed.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace wk {

class Canvas;

class RectTransform final : public Component {
public:
    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& sizeDelta() const { return sizeDelta_; }
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(const Vec2& v);
    void SetAnchorMax(const Vec2& v);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& v);
    void SetSizeDelta(const Vec2& v);
    void SetAnchoredPosition(const Vec2& v);

    // Common set-ups: a fixed-size rect pinned at `anchor` (pivot at the same point), and
    // a rect filling its parent minus `inset` on every side.
    void Place(const Vec2& anchor, const Vec2& size, const Vec2& offset = Vec2{0.0f});
    void Stretch(float inset = 0.0f);

    // Screen rect in pixels, and the canvas scale (pixels per canvas unit) it was made with.
    const UIRect& rect() const;
    float scale() const;

    // The nearest RectTransform above this one (skipping plain objects), or nullptr.
    RectTransform* parentRect() const;
    // The outermost enabled canvas above or on this object, or nullptr when not in one.
    Canvas* rootCanvas() const;

    std::uint64_t version() const { return version_; }

private:
    void Refresh() const;
    void Changed() { ++version_; }

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    Vec2 anchoredPosition_{0.0f};
    std::uint64_t version_ = 1;

    // Cache: what the rect was computed from, and a stamp that children compare.
    mutable UIRect rect_;
    mutable float scale_ = 1.0f;
    mutable std::uint64_t stamp_ = 0;
    mutable std::uint64_t seenVersion_ = 0;
    mutable const void* seenParent_ = nullptr;
    mutable std::uint64_t seenParentStamp_ = 0;
    mutable Vec2 seenScreen_{-1.0f};
    mutable float seenScale_ = -1.0f;
};

}  // namespace wk
