// Named actions reaching bound widgets under the widgets' own rules.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"

namespace wk {
namespace {

TEST(ActionBindingsTest, TriggerClicksOnlyALiveInteractableTarget) {
    ActionBindings::Clear();
    int jumps = 0;
    {
        test::UiScene s;
        auto* jump = s.Add<Button>("Jump", {0, 0}, {100, 100});
        jump->onClick.Subscribe([&] { ++jumps; });
        ActionBindings::Bind("Jump", jump);
        EXPECT_TRUE(ActionBindings::Trigger("Jump"));
        jump->SetInteractable(false);
        EXPECT_FALSE(ActionBindings::Trigger("Jump"));
        jump->SetInteractable(true);
        jump->gameObject().SetActive(false);
        EXPECT_FALSE(ActionBindings::Trigger("Jump"));
        EXPECT_FALSE(ActionBindings::Trigger("Howl"));  // never bound
        jump->gameObject().SetActive(true);

        EXPECT_TRUE(ActionBindings::Press("Jump"));  // held: no click until let go
        EXPECT_TRUE(jump->isPressed());
        EXPECT_EQ(jumps, 1);
        EXPECT_TRUE(ActionBindings::Release("Jump"));
        EXPECT_EQ(jumps, 2);
        EXPECT_FALSE(ActionBindings::Release("Jump"));
    }
    // The scene is gone: the binding reads as unbound.
    EXPECT_EQ(ActionBindings::Target("Jump"), nullptr);
    EXPECT_FALSE(ActionBindings::Trigger("Jump"));
    ActionBindings::Clear();
}

}  // namespace
}  // namespace wk
