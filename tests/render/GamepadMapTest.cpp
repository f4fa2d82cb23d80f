// The gamepad table: buttons to the game's named actions (B is the back key), and the left
// stick to joystick axes with a dead zone.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GamepadMap.h"
#include "engine/render/KeyMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {

TEST(GamepadMapTest, ButtonsWorkTheSameActionsAsKeys) {
    const struct {
        PadButton button;
        const char* action;
    } cases[] = {
        {PadButton::A, "Jump"},     {PadButton::X, "Attack"},           {PadButton::RightShoulder, "DoubleRun"},
        {PadButton::Y, "Eat"},      {PadButton::LeftShoulder, "Drink"}, {PadButton::DpadUp, "Howl"},
        {PadButton::Back, "Map"},   {PadButton::Start, "Menu"},         {PadButton::B, "Back"},
        {PadButton::RightStick, ""}};
    for (const auto& c : cases) EXPECT_EQ(GamepadMap::ActionFor(c.button), c.action);
    // Every pad action but the menu is also a key's, so the two never drift apart.
    std::set<std::string_view> keyActions;
    for (const KeyAction& k : KeyMap::Actions()) keyActions.insert(k.action);
    for (const PadAction& p : GamepadMap::Actions())
        if (p.action != "Menu") {
            EXPECT_TRUE(keyActions.count(p.action)) << p.action;
        }
}

TEST(GamepadMapTest, TheLeftStickSteersWithADeadZoneAndUpIsForward) {
    const struct {
        float x, y;  // as SDL reports: y down
        Vec2 expected;
    } cases[] = {
        {0.0f, 0.0f, {0, 0}},
        {0.2f, -0.1f, {0, 0}},  // resting drift stays in the dead zone
        {0.0f, -1.0f, {0, 1}},  // pushed away: forward
        {1.0f, 0.0f, {1, 0}},
        {0.0f, 0.625f, {0, -0.5f}},                 // half the live range back
        {1.0f, 1.0f, {0.70710677f, -0.70710677f}},  // the corners reach full length, no more
    };
    for (const auto& c : cases) {
        const Vec2 v = GamepadMap::StickAxes(c.x, c.y);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.x << "," << c.y;
    }
}

class PadDispatchTest : public ::testing::Test {
protected:
    PadDispatchTest() {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        menu = engine.CreateObject("Menu", &canvas->transform())->AddComponent<Button>();
        menu->onClick.Subscribe([this] { ++clicks; });
        ActionBindings::Bind("Menu", menu);
        engine.Step(0.02f);
    }
    ~PadDispatchTest() override { ActionBindings::Clear(); }
    Engine engine;
    Button* menu = nullptr;
    int clicks = 0;
};

TEST_F(PadDispatchTest, StartPressesTheMenuButtonAndBIsTheBackKey) {
    EXPECT_TRUE(GamepadMap::Dispatch(PadButton::Start, true));
    EXPECT_TRUE(GamepadMap::Dispatch(PadButton::Start, false));
    EXPECT_EQ(clicks, 1);
    GamepadMap::Dispatch(PadButton::B, true);
    engine.Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    GamepadMap::Dispatch(PadButton::B, false);
    engine.Step(0.02f);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(GamepadMap::Dispatch(PadButton::Guide, true));
}

TEST_F(PadDispatchTest, OnAPageTheDpadAndAWorkTheFocusAndOnlyThere) {
    auto& ui = *engine.GetSystem<UISystem>();
    menu->rectTransform().SetSizeDelta({200, 80});
    // The menu page: the D-pad is the focus's, A clicks the focused button; neither is an action.
    const struct {
        PadButton button;
        bool taken;
    } onPage[] = {{PadButton::DpadUp, true}, {PadButton::DpadLeft, true}, {PadButton::A, true},
                  {PadButton::X, false},     {PadButton::Start, false},   {PadButton::B, false}};
    for (const auto& c : onPage) {
        EXPECT_EQ(GamepadMap::Navigate(ui.padNavigator(), c.button, true), c.taken) << static_cast<int>(c.button);
        EXPECT_EQ(GamepadMap::Navigate(ui.padNavigator(), c.button, false), c.taken) << static_cast<int>(c.button);
    }
    EXPECT_EQ(ui.padNavigator().focus(), menu);
    EXPECT_EQ(clicks, 1);  // the A of the table, on the focus the D-pad showed

    // In play (a live steering stick) they are the animal's again.
    GameObject* stick =
        engine.CreateObject("Stick", &menu->gameObject().transform().parent()->gameObject().transform());
    stick->AddComponent<Joystick>()->rectTransform().SetSizeDelta({200, 200});
    stick->GetComponent<RectTransform>()->SetAnchoredPosition({400, 300});
    EXPECT_FALSE(GamepadMap::Navigate(ui.padNavigator(), PadButton::DpadUp, true));
    EXPECT_FALSE(GamepadMap::Navigate(ui.padNavigator(), PadButton::A, true));
    EXPECT_FALSE(GamepadMap::Navigate(ui.padNavigator(), PadButton::A, false));
}

}  // namespace
}  // namespace wk
