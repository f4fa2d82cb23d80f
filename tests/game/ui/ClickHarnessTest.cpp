// The click harness presses only what a finger could: a shown, uncovered, interactable
// widget. A hidden, covered or disabled one refuses the press and says why.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/ClickHarness.h"

namespace wk {
namespace {

// The fixture builds a canvas with one free button, one button under a cover, and a log of the
// clicks that got through. Tests press by name through the harness and compare both its answer and
// the log.
class ClickHarnessTest : public ::testing::Test {
protected:
    ClickHarnessTest() {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        ok = MakeButton("Ok", Vec2{100.0f, 100.0f});
        under = MakeButton("Under", Vec2{400.0f, 100.0f});
        GameObject* cover = engine.CreateObject("Cover", &canvas->transform());
        // The 200 by 200 cover at (350, 50) lies over Under at (400, 100) and leaves Ok at (100,
        // 100) free. It has an Image but no Button, so a half-transparent picture is enough to
        // block a press.
        cover->AddComponent<RectTransform>()->Place(Vec2{0.0f}, Vec2{200.0f}, Vec2{350.0f, 50.0f});
        cover->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 0.5f});
        ui.Frames(1);
    }
    Button* MakeButton(const char* name, Vec2 at) {
        GameObject* o = engine.CreateObject(name, &canvas->transform());
        o->AddComponent<RectTransform>()->Place(Vec2{0.0f}, Vec2{100.0f, 60.0f}, at);
        o->AddComponent<Image>(Vec4{1.0f});
        auto* b = o->AddComponent<Button>();
        // The lambda keeps the bare pointer, so `name` must outlive the button; the string
        // literals passed here do. Names are appended, so a second click on Ok would read "OkOk".
        b->onClick.Subscribe([this, name] { clicked += name; });
        return b;
    }
    Engine engine;
    // Declared after the engine because it is constructed with a reference to it.
    test::ClickHarness ui{engine};
    GameObject* canvas = nullptr;
    Button* ok = nullptr;
    Button* under = nullptr;
    std::string clicked;
};

TEST_F(ClickHarnessTest, OnlyAShownUncoveredInteractableWidgetTakesThePress) {
    EXPECT_TRUE(ui.Click("Ok"));
    EXPECT_EQ(clicked, "Ok");

    const ::testing::AssertionResult covered = ui.Click("Under");
    EXPECT_FALSE(covered);
    EXPECT_NE(std::string(covered.message()).find("covered by 'Cover'"), std::string::npos) << covered.message();

    ok->SetInteractable(false);
    EXPECT_FALSE(ui.Click("Ok"));
    // Made interactable again so that being inactive is the sole reason for the next refusal.
    ok->SetInteractable(true);
    ok->gameObject().SetActive(false);
    const ::testing::AssertionResult hidden = ui.Click("Ok");
    EXPECT_FALSE(hidden);
    EXPECT_NE(std::string(hidden.message()).find("not on screen"), std::string::npos) << hidden.message();
    EXPECT_FALSE(ui.Click("Canvas/Nothing"));
    // The log still holds the single first click, so none of the refused presses reached a
    // handler.
    EXPECT_EQ(clicked, "Ok");
}

}  // namespace
}  // namespace wk
