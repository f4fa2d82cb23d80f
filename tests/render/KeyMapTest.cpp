// The key table: keys to named actions, movement keys to stick axes, and key events
// working the buttons the game bound to those actions.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/KeyMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {

TEST(KeyMapTest, KeysNameTheGameActions) {
    const struct {
        Key key;
        const char* action;
    } cases[] = {{Key::Space, "Jump"}, {Key::J, "Attack"}, {Key::Shift, "DoubleRun"}, {Key::E, "Eat"},
                 {Key::F, "Drink"},    {Key::Q, "Howl"},   {Key::M, "Map"},           {Key::Escape, "Back"},
                 {Key::W, ""},         {Key::Enter, ""}};
    for (const auto& c : cases) EXPECT_EQ(KeyMap::ActionFor(c.key), c.action) << KeyName(c.key);
}

TEST(KeyMapTest, EveryKeyHasOneMeaning) {
    std::set<Key> seen;
    for (const KeyAction& a : KeyMap::Actions()) EXPECT_TRUE(seen.insert(a.key).second) << KeyName(a.key);
    for (const KeyAxis& a : KeyMap::Axes()) EXPECT_TRUE(seen.insert(a.key).second) << KeyName(a.key);
}

TEST(KeyMapTest, MovementKeysMakeAStickVectorOfAtMostUnitLength) {
    const struct {
        std::set<Key> held;
        Vec2 expected;
    } cases[] = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::W, Key::D}, {0.70710677f, 0.70710677f}},
        {{Key::W, Key::S}, {0, 0}},              // opposite keys cancel
        {{Key::W, Key::Up}, {0, 1}},             // WASD and arrows together count once
        {{Key::Left, Key::D, Key::S}, {0, -1}},  // left and right cancel, down stays
    };
    for (const auto& c : cases) {
        const Vec2 v = KeyMap::MoveAxes([&](Key k) { return c.held.count(k) != 0; });
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

class KeyDispatchTest : public ::testing::Test {
protected:
    KeyDispatchTest() {
        engine.AddSystem(std::make_unique<UISystem>());
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        jump = engine.CreateObject("Jump", &canvas->transform())->AddComponent<Button>();
        jump->onClick.Subscribe([this] { ++clicks; });
        ActionBindings::Bind("Jump", jump);
        engine.Step(0.02f);
    }
    ~KeyDispatchTest() override { ActionBindings::Clear(); }
    Engine engine;
    Button* jump = nullptr;
    int clicks = 0;
};

TEST_F(KeyDispatchTest, PressingAndReleasingTheKeyClicksTheBoundButtonOnce) {
    EXPECT_TRUE(KeyMap::Dispatch(Key::Space, true));
    EXPECT_TRUE(jump->isPressed());  // held while the key is down: the button shows pressed
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(KeyMap::Dispatch(Key::Space, false));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(jump->isPressed());
}

TEST_F(KeyDispatchTest, KeysWithoutAnActionOrABindingDoNothing) {
    EXPECT_FALSE(KeyMap::Dispatch(Key::K, true));
    EXPECT_TRUE(KeyMap::Dispatch(Key::M, true));  // "Map" is in the table but unbound
    KeyMap::Dispatch(Key::M, false);
    jump->gameObject().SetActive(false);  // an inactive button ignores its key
    KeyMap::Dispatch(Key::Space, true);
    KeyMap::Dispatch(Key::Space, false);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace wk
