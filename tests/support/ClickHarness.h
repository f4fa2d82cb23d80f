// ClickHarness: works a scene's UI the way a player does. Widgets are pressed by object
// name with a finger put down and lifted at the widget's centre through the input system,
// so the UI's own pointer routing decides what the press reaches: a widget that is hidden,
// covered by another, or not interactable cannot be pressed, and the press fails with the
// reason. Keys and typed text go through the input system too.
//
//   test::ClickHarness ui(engine);
//   ASSERT_TRUE(ui.Click("MenuButton"));
//   EXPECT_TRUE(ui.IsShown("CloseButton"));
//
// A name may be a path of object names ("page_settings/HighToggle") when several objects
// share the last one; among the objects that match, the shown one counts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace wk {
class Engine;
class GameObject;
class Selectable;
class UISystem;
}  // namespace wk

namespace wk::test {

class ClickHarness {
public:
    // The UI's screen size (a 1280×720 window unless told otherwise) is set on first use.
    explicit ClickHarness(Engine& engine, Vec2 screen = Vec2{1280.0f, 720.0f}, float frameSeconds = 1.0f / 60.0f);

    // Finger down at the widget's centre, one frame, finger up, one frame.
    ::testing::AssertionResult Click(std::string_view name);
    // Finger down and held (for hold buttons); Release lifts it.
    ::testing::AssertionResult Press(std::string_view name);
    void Release();

    // A finger put down on a horizontal slider where `fraction` (0 left .. 1 right) lies,
    // and lifted.
    ::testing::AssertionResult Slide(std::string_view name, float fraction);

    // A key pressed and let go, one frame each; typed text in one frame.
    void Key(wk::Key key);
    void Type(std::string_view utf8);

    void Frames(int n);
    void Seconds(float s);

    // The active object with that name (or path) that is on screen, or nullptr.
    GameObject* Find(std::string_view name) const;
    // True when the object is active, on screen, and a press at its centre would reach it
    // (or a widget inside it).
    bool IsShown(std::string_view name) const;
    // The text of the first Text widget on or under the named object ("" when none).
    std::string TextOf(std::string_view name) const;
    // Names of the shown objects that hold an interactable Selectable, for failure messages.
    std::vector<std::string> PressableNames() const;

private:
    ::testing::AssertionResult Reach(std::string_view name, Vec2* at) const;
    UISystem& ui() const;

    Engine& engine_;
    float frame_;
    Vec2 screen_;
    int fingerDown_ = -1;
    Vec2 fingerAt_{0.0f};
    int nextFinger_ = 10;
};

}  // namespace wk::test
