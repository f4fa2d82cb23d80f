// Text: a label. Holds the UTF-8 string and its style; which font draws it (a CJK-capable
// one) is the renderer's business. Labels do not take pointers unless asked to, so a label
// on a button never hides the button from a press.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Widget.h"

namespace wk {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Widget {
public:
    Text() : Widget(false) {}
    explicit Text(std::string text) : Widget(false), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    Vec4 color{1.0f};
    float fontSize = 24.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // wrap at the rect's width; otherwise overflow on one line
    bool outline = false;
    Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 1.0f;  // canvas units

    // Alignment as fractions (0 left/top, 0.5 centre, 1 right/bottom), for the renderer.
    Vec2 alignmentPivot() const;

private:
    std::string text_;
};

}  // namespace wk
