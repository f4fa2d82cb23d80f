// UIRect: an axis-aligned rectangle in screen pixels. The UI's screen space has its
// origin at the top-left corner and y growing downwards, like the window's pixels.
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace wk {

struct UIRect {
    float x = 0.0f;  // left
    float y = 0.0f;  // top
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open on the far edges, so two rects that share an edge never both contain a point.
    bool Contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    UIRect Intersect(const UIRect& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(xMax(), o.xMax()), b = std::min(yMax(), o.yMax());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }

    bool operator==(const UIRect&) const = default;
};

}  // namespace wk
