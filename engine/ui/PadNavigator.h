// PadNavigator: lets a gamepad work the on-screen widgets the way a finger would, on the
// screens that have no live steering stick (menus, pages, popups). The D-pad or the left
// stick moves a focus between the widgets a press could reach right now (interactable, on
// screen, not covered by a popup, scrolled into view when inside a list); A presses and
// releases the focused one, so it clicks exactly as a tap does; left and right on a focused
// slider move its value. While a Joystick is live and uncovered (the game is being played)
// the navigator stands aside and the pad plays the game through its action bindings.
//
// The focus ring shows from the first pad input and hides when a pointer is used.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"

namespace wk {

class ScrollList;
class UISystem;

class PadNavigator {
public:
    enum class Direction { Up, Down, Left, Right };

    // A stick push past this fraction of full travel moves the focus once; holding it
    // repeats after kRepeatDelay, then every kRepeatInterval (real seconds).
    static constexpr float kStickThreshold = 0.6f;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.15f;

    explicit PadNavigator(UISystem& ui) : ui_(ui) {}

    // True when the pad works widgets now: something can take the focus and no steering
    // stick is live.
    bool Active();
    // Each returns true when the navigator took the input (the pad's action is then not
    // played as well).
    bool Move(Direction d);
    bool Submit(bool down);
    void Stick(Vec2 axes, float dt);

    Selectable* focus() const { return focus_.get(); }
    // Puts the focus on `s` (a page's default choice); false when the pad cannot reach it now.
    bool FocusOn(Selectable* s);
    // Whether the focus ring is drawn (a pad was used since the last pointer press).
    bool showFocus() const { return shown_ && focus_.get() != nullptr; }
    void HideFocus() { shown_ = false; }

    // The widgets the focus can go to now, in draw order.
    std::vector<Selectable*> Candidates();

private:
    struct Target {
        Selectable* widget = nullptr;
        UIRect rect;
        ScrollList* list = nullptr;  // the list it must be scrolled into view in, if any
    };
    std::vector<Target> Targets(bool& stickLive);
    const Target* Find(const std::vector<Target>& targets, const Selectable* s) const;
    void Focus(const Target& t);
    bool StepSlider(Direction d);

    UISystem& ui_;
    Ref<Selectable> focus_;
    Ref<Selectable> pressed_;
    bool shown_ = false;
    bool submitTaken_ = false;  // A went down here, so its release is ours too
    int heldDirection_ = -1;
    float repeatIn_ = 0.0f;
};

}  // namespace wk
