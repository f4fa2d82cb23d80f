// UiDrawList: the widget model turned into flat drawing commands in screen pixels (origin
// top-left, y down), back to front, each with the clip rect it must stay in. The ImGui
// pass only replays these; building them needs no window, so layout-as-drawn is testable.
//
// What each widget becomes: an Image its (filled) rect, its picture, or a pie for radial fills, tinted
// by the state colour of a Selectable on the same object; a Text its string at fontSize
// times the canvas scale; a bare Button (no Image) a rounded plate; a Toggle a box with a
// check; a Slider its track, fill and round handle; a ProgressBar (without a fill image)
// its background and fill; an InputField a plate with its text or placeholder and a caret
// while focused; the Joystick its base ring and knob. The gamepad's focus, while shown, is
// a frame drawn over its widget.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/UIRect.h"

namespace wk {

class UISystem;
class Widget;

struct UiDrawCommand {
    // Frame: a rect's outline, outlineWidth thick; Picture: `picture` stretched over the rect,
    // tinted by color and turned by `angle` about the rect's centre.
    enum class Kind { Rect, Circle, Pie, Text, Frame, Picture };
    Kind kind = Kind::Rect;
    UIRect rect;  // circles and pies: the square around them
    UIRect clip;
    Vec4 color{1.0f};
    float rounding = 0.0f;  // pixels
    float amount = 1.0f;    // pies: the filled fraction, clockwise from 12 o'clock
    bool clockwise = true;
    std::string text;
    float fontSize = 0.0f;  // pixels
    Vec2 align{0.5f};       // 0 left/top, 0.5 centre, 1 right/bottom
    bool wrap = false;
    bool bold = false;
    bool outline = false;
    Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 1.0f;  // pixels
    std::shared_ptr<const Bitmap> picture;
    float angle = 0.0f;  // pictures: degrees, anticlockwise on screen
    const Widget* widget = nullptr;
};

class UiDrawList {
public:
    static std::vector<UiDrawCommand> Build(UISystem& ui);
};

}  // namespace wk
