// The gamepad's way through the widgets: where the focus starts and goes, what it can
// reach, the click of A, sliders, lists, and standing aside while the game is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"

namespace wk {
namespace {

using D = PadNavigator::Direction;

// A menu page of three columns and two rows:  A B C
//                                              D E F
class PadNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string names = "ABCDEF";
        for (int i = 0; i < 6; ++i) {
            Button* b = s.Add<Button>(
                std::string(1, names[static_cast<std::size_t>(i)]),
                {100.0f + 250.0f * static_cast<float>(i % 3), 100.0f + 150.0f * static_cast<float>(i / 3)}, {200, 80});
            b->onClick.Subscribe([this, i, names] { clicks += names[static_cast<std::size_t>(i)]; });
            buttons.push_back(b);
        }
    }
    std::string FocusName() {
        Selectable* f = pad().focus();
        return f ? f->gameObject().name() : std::string("-");
    }
    PadNavigator& pad() { return s.ui->padNavigator(); }

    std::string clicks;
    test::UiScene s;
    std::vector<Button*> buttons;
};

TEST_F(PadNavigatorTest, TheFirstInputShowsTheTopLeftThenTheDpadWalksRowsAndColumns) {
    EXPECT_FALSE(pad().showFocus());
    EXPECT_TRUE(pad().Move(D::Right));  // only shows where the focus starts
    EXPECT_EQ(FocusName(), "A");
    EXPECT_TRUE(pad().showFocus());
    struct Step {
        D move;
        const char* focus;
    };
    const Step steps[] = {
        {D::Right, "B"}, {D::Right, "C"}, {D::Right, "C"},  // the edge holds
        {D::Down, "F"},  {D::Left, "E"},  {D::Left, "D"},  {D::Up, "A"}, {D::Up, "A"},
    };
    for (const Step& st : steps) {
        pad().Move(st.move);
        EXPECT_EQ(FocusName(), st.focus);
    }
}

TEST_F(PadNavigatorTest, AClicksTheFocusedWidgetOnceOnRelease) {
    EXPECT_TRUE(pad().Submit(true));  // the first A only shows the focus
    EXPECT_TRUE(pad().Submit(false));
    EXPECT_EQ(clicks, "");
    pad().Move(D::Down);
    pad().Submit(true);
    EXPECT_TRUE(buttons[3]->isPressed());
    EXPECT_EQ(clicks, "");
    pad().Submit(false);
    EXPECT_EQ(clicks, "D");
}

TEST_F(PadNavigatorTest, TheReleaseReachesAButtonWhoseClickClosesItsPage) {
    buttons[0]->onClick.Subscribe([this] {
        for (Button* b : buttons) b->gameObject().SetActive(false);
    });
    pad().Move(D::Up);
    pad().Submit(true);
    EXPECT_TRUE(pad().Submit(false));
    EXPECT_EQ(clicks, "A");
    EXPECT_FALSE(pad().Active());  // nothing left to focus: the pad's buttons are actions again
    EXPECT_FALSE(pad().Submit(true));
}

TEST_F(PadNavigatorTest, OnlyWhatAFingerCouldPressNowIsReachable) {
    buttons[1]->SetInteractable(false);
    buttons[2]->padNavigable = false;
    buttons[4]->gameObject().SetActive(false);
    std::vector<std::string> names;
    for (Selectable* c : pad().Candidates()) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "D", "F"}));

    // A popup's blocker over the page: only the popup's own button is left.
    s.Add<Image>("Blocker", {0, 0}, {1280, 720});
    Button* yes = s.Add<Button>("Yes", {540, 500}, {200, 80});
    names.clear();
    for (Selectable* c : pad().Candidates()) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Yes"}));
    pad().Move(D::Left);
    EXPECT_EQ(pad().focus(), yes);
}

TEST_F(PadNavigatorTest, ALiveSteeringStickLeavesThePadToTheGame) {
    auto* stick = s.Add<Joystick>("Stick", {100, 400}, {200, 200});
    EXPECT_FALSE(pad().Active());
    EXPECT_FALSE(pad().Move(D::Down));
    EXPECT_FALSE(pad().Submit(true));

    // The same stick under a page that covers the screen: the pad walks the page.
    s.Add<Image>("Page", {0, 0}, {1280, 720});
    Button* close = s.Add<Button>("Close", {1000, 50}, {150, 60});
    EXPECT_TRUE(pad().Active());
    pad().Move(D::Down);
    EXPECT_EQ(pad().focus(), close);

    stick->gameObject().SetActive(false);
    EXPECT_TRUE(pad().Active());
}

TEST_F(PadNavigatorTest, LeftAndRightMoveAFocusedSliderByATenth) {
    for (Button* b : buttons) b->gameObject().SetActive(false);
    auto* slider = s.Add<Slider>("Volume", {100, 100}, {400, 40});
    slider->SetValue(0.5f);
    pad().Move(D::Down);  // shows it
    ASSERT_EQ(pad().focus(), slider);
    pad().Move(D::Right);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    pad().Move(D::Left);
    pad().Move(D::Left);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
}

TEST_F(PadNavigatorTest, ItemsBelowTheFoldOfAListAreScrolledIntoView) {
    for (Button* b : buttons) b->gameObject().SetActive(false);
    auto* list = s.Add<ScrollList>("List", {100, 100}, {300, 200});  // four items of 50 show
    for (int i = 0; i < 10; ++i) {
        GameObject* item = s.engine.CreateObject("Item" + std::to_string(i));
        item->AddComponent<Button>()->rectTransform().SetSizeDelta({0, 50});
        list->AddItem(*item);
    }
    pad().Move(D::Down);
    EXPECT_EQ(FocusName(), "Item0");
    for (int i = 0; i < 6; ++i) pad().Move(D::Down);
    EXPECT_EQ(FocusName(), "Item6");
    EXPECT_GT(list->scrollOffset(), 0.0f);
    // Scrolled into view: a finger at the focus's centre would press it.
    EXPECT_EQ(s.ui->HandlerAt(pad().focus()->rect().center()), pad().focus());
}

TEST_F(PadNavigatorTest, APointerHidesTheFocusAndThePadShowsItAgainWhereItWas) {
    pad().Move(D::Down);
    pad().Move(D::Right);
    ASSERT_EQ(FocusName(), "B");
    s.ui->PointerDown(0, {900, 600});
    s.ui->PointerUp(0, {900, 600});
    EXPECT_FALSE(pad().showFocus());
    pad().Move(D::Right);  // shows B again rather than moving on
    EXPECT_EQ(FocusName(), "B");
    EXPECT_TRUE(pad().showFocus());
}

TEST_F(PadNavigatorTest, AHeldStickMovesOnceThenRepeats) {
    pad().Move(D::Up);  // focus on A
    const float dt = 0.05f;
    pad().Stick({0.9f, 0.0f}, dt);
    EXPECT_EQ(FocusName(), "B");
    for (float t = dt; t < PadNavigator::kRepeatDelay - dt; t += dt) pad().Stick({0.9f, 0.0f}, dt);
    EXPECT_EQ(FocusName(), "B");  // not yet repeating
    pad().Stick({0.9f, 0.0f}, 2 * dt);
    EXPECT_EQ(FocusName(), "C");
    pad().Stick({0.2f, 0.0f}, dt);   // back to the centre
    pad().Stick({0.0f, -0.9f}, dt);  // pushed down: down the screen
    EXPECT_EQ(FocusName(), "F");
}

}  // namespace
}  // namespace wk
