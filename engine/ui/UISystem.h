// UISystem: routes pointers to widgets and answers "is the UI under this point?".
//
// At BeginFrame it latches the engine's InputSystem (if there is one) and replays this
// frame's pointer events (mouse = pointer -1, touches by finger id) and typed text. Tests
// and scripts can call PointerDown/PointerMove/PointerUp directly instead.
//
// A press goes to the top-most raycast target under the point: canvases by sortOrder
// (higher on top), then hierarchy order inside a canvas (children over their parent, later
// siblings over earlier ones), clipped by enclosing scroll lists. The widget that handles
// it is the nearest Selectable on the hit object or above it. Each pointer is tracked on
// its own, so one finger can hold the joystick while another presses buttons.
//
// Add one per engine: engine.AddSystem(std::make_unique<wk::UISystem>()).
#pragma once

#include <map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/UIRect.h"

namespace wk {

class Canvas;
class GameObject;
class InputField;
class Selectable;
class Widget;

class UISystem final : public EngineSystem {
public:
    // One widget as drawn this frame: its pixel rect and the clip rect it must stay in.
    struct Entry {
        Widget* widget = nullptr;
        UIRect rect;
        UIRect clip;
        Canvas* canvas = nullptr;
    };

    void BeginFrame() override;

    // Pointer routing. PointerDown returns true when the UI took the press.
    bool PointerDown(int pointerId, const Vec2& position);
    void PointerMove(int pointerId, const Vec2& position);
    void PointerUp(int pointerId, const Vec2& position);
    void PointerCancel(int pointerId);
    // Wheel over a scroll list; returns true when the point is over the UI.
    bool Scroll(const Vec2& position, const Vec2& wheel);

    // True when a raycast target is under the point (the game's camera drag checks this).
    bool WantsPointer(const Vec2& position);
    // True while `pointerId` is down and its press began on the UI.
    bool OwnsPointer(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // The top-most raycast target under the point, or nullptr.
    Widget* Raycast(const Vec2& position);
    // The Selectable that a press at this point would go to, or nullptr.
    Selectable* HandlerAt(const Vec2& position);

    // Every live widget, back to front (the draw order).
    std::vector<Entry> Widgets();

    // The window's size in pixels; canvases without their own size follow it.
    void SetScreenSize(const Vec2& size);
    const Vec2& screenSize() const { return screenSize_; }
    bool hasScreenSize() const { return hasScreenSize_; }

    InputField* focusedField() const;
    // True when this frame's keys went to a text field (typing, or Enter/Esc ending the
    // edit), so game code reading the keys leaves them alone.
    bool keysTakenByField() const { return keysTakenByField_; }
    // Focuses `field` (ending the edit of the one focused before); nullptr clears focus.
    void SetFocus(InputField* field);

    // The gamepad's way through the widgets (menus and popups).
    PadNavigator& padNavigator() { return pad_; }

    // The Selectable that handles a press on `hit`: the nearest one on it or above it.
    static Selectable* FindHandler(GameObject& hit);

    // Pixels a press on a non-dragging widget may travel before an enclosing scroll list
    // takes the drag over.
    float dragThreshold = 12.0f;

private:
    struct PointerState {
        Ref<Selectable> handler;
        Ref<Selectable> scrollParent;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
    };

    void Walk(GameObject& object, const UIRect& clip, Canvas* canvas, std::vector<Entry>& out);
    static Selectable* FindScrollParent(GameObject& from, const Selectable* except);

    std::map<int, PointerState> pointers_;
    Ref<InputField> focused_;
    Vec2 screenSize_{0.0f};
    bool hasScreenSize_ = false;
    bool keysTakenByField_ = false;
    PadNavigator pad_{*this};
};

}  // namespace wk
