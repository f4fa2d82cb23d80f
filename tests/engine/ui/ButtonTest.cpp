// Buttons and pointer routing: what counts as a click, who takes a press.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wk {
namespace {

// Sends pointer events at screen positions into the UI and counts the clicks that come out. The
// fixture places one button and subscribes a counter to it; tests then use PointerDown,
// PointerMove and PointerUp, or call the button's own Press, Release and Click. A press goes to
// the topmost widget that takes pointers and stays bound to its pointer id until the release, so a
// down and its up must carry the same id.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = s.Add<Button>("Play", {100, 100}, {200, 80});
        button->onClick.Subscribe([this] { ++clicks; });
    }
    int clicks = 0;
    test::UiScene s;
    Button* button = nullptr;
    const Vec2 inside{150, 130};
    const Vec2 outside{500, 500};
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseInside) {
    struct Case {
        Vec2 down, up;
        int clicks;
    };
    // The button spans x 100 to 300 and y 100 to 180, so (299, 179) is just inside its far corner.
    const Case cases[] = {
        {inside, inside, 1},      // a tap
        {inside, {299, 179}, 1},  // moved, still inside
        {inside, outside, 0},     // dragged off before letting go
        {outside, inside, 0},     // pressed elsewhere, released over it
    };
    for (const Case& c : cases) {
        // All rows share one button and one counter, so the count starts over for each.
        clicks = 0;
        s.ui->PointerDown(0, c.down);
        s.ui->PointerMove(0, c.up);
        s.ui->PointerUp(0, c.up);
        EXPECT_EQ(clicks, c.clicks) << "down " << c.down.x << "," << c.down.y << " up " << c.up.x << "," << c.up.y;
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(ButtonTest, PressedStateLastsWhileHeld) {
    s.ui->PointerDown(0, inside);
    EXPECT_TRUE(button->isPressed());
    // The colour follows the press at once, with no engine step in between.
    EXPECT_EQ(button->currentColor(), button->pressedColor);
    EXPECT_EQ(clicks, 0);
    s.ui->PointerUp(0, inside);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonRulesTest, NoClickWhenNotInteractableDisabledOrInactive) {
    const Vec2 inside{150, 130};
    struct Case {
        const char* what;
        // Lambdas that capture nothing convert to plain function pointers, so each row can carry
        // its own change.
        void (*apply)(Button*);
    };
    const Case cases[] = {
        {"not interactable", [](Button* b) { b->SetInteractable(false); }},
        {"disabled", [](Button* b) { b->SetEnabled(false); }},
        {"object inactive", [](Button* b) { b->gameObject().SetActive(false); }},
        {"parent inactive", [](Button* b) { b->transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // A new scene per row: the changes are not undone, and a disabled button would spoil the
        // next row.
        test::UiScene scene;
        auto* b = scene.Add<Button>("B", {100, 100}, {200, 80});
        int n = 0;
        b->onClick.Subscribe([&] { ++n; });
        c.apply(b);
        scene.ui->PointerDown(0, inside);
        scene.ui->PointerUp(0, inside);
        // The direct call obeys the same rules as a pointer click, so the count must still be 0.
        b->Click();
        EXPECT_EQ(n, 0) << c.what;
    }
}

TEST_F(ButtonTest, DeactivatingMidPressDropsTheClick) {
    s.ui->PointerDown(0, inside);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->isPressed());
    // Active again before the release, so the missing click shows that the press itself was
    // dropped, not that the object was inactive.
    button->gameObject().SetActive(true);
    s.ui->PointerUp(0, inside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ScriptPressReleaseAndClick) {
    button->Press();
    EXPECT_TRUE(button->isPressed());
    button->Release(false);  // let go outside
    EXPECT_EQ(clicks, 0);
    button->Press();
    // Release without an argument counts as letting go inside, so it clicks.
    button->Release();
    EXPECT_EQ(clicks, 1);
    button->Click();
    EXPECT_EQ(clicks, 2);
    button->Release();  // a release without a press is not a click
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TopMostWidgetTakesThePress) {
    // A later sibling overlapping the button covers it; a label on the button does not.
    auto* label = s.Add<Text>("Label", {0, 0}, {200, 80}, &button->gameObject());
    // The label fills the whole button and is its child, so it would take the press if text were a
    // raycast target by default.
    label->SetText("开始");
    s.ui->PointerDown(0, inside);
    s.ui->PointerUp(0, inside);
    EXPECT_EQ(clicks, 1);

    // Covers x 120 to 220 and y 110 to 160, which contains the test point (150, 130).
    auto* cover = s.Add<Button>("Cover", {120, 110}, {100, 50});
    int coverClicks = 0;
    cover->onClick.Subscribe([&] { ++coverClicks; });
    s.ui->PointerDown(0, inside);
    s.ui->PointerUp(0, inside);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 1);

    // A higher canvas beats hierarchy order; a plain image there swallows the press.
    GameObject* top = s.engine.CreateObject("Popup");
    auto* canvas2 = top->AddComponent<Canvas>();
    canvas2->SetSortOrder(10);
    GameObject* shade = s.engine.CreateObject("Shade", &top->transform());
    // Stretched over its canvas, so it lies above both buttons at the test point.
    shade->AddComponent<Image>(Vec4{0, 0, 0, 0.5f})->rectTransform().Stretch();
    // True although nothing is clicked: the UI reports the press as taken, so it does not fall
    // through to what lies below.
    EXPECT_TRUE(s.ui->PointerDown(0, inside));
    s.ui->PointerUp(0, inside);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 1);

    // The first canvas's order lies between -1 and 10, so this swaps the two and the cover is
    // topmost again.
    canvas2->SetSortOrder(-1);  // now below the first canvas
    s.ui->PointerDown(0, inside);
    s.ui->PointerUp(0, inside);
    EXPECT_EQ(coverClicks, 2);
}

TEST_F(ButtonTest, WantsPointerOnlyOverRaycastTargets) {
    auto* label = s.Add<Text>("Caption", {600, 600}, {100, 40});
    EXPECT_TRUE(s.ui->WantsPointer(inside));
    EXPECT_FALSE(s.ui->WantsPointer(outside));
    EXPECT_FALSE(s.ui->WantsPointer({650, 620}));  // labels let touches through
    // The same point now counts: the flag decides, not the widget type.
    label->SetRaycastTarget(true);
    EXPECT_TRUE(s.ui->WantsPointer({650, 620}));
    button->gameObject().SetActive(false);
    EXPECT_FALSE(s.ui->WantsPointer(inside));
}

TEST_F(ButtonTest, TouchesAreTrackedPerPointer) {
    auto* other = s.Add<Button>("Other", {400, 100}, {200, 80});
    int otherClicks = 0;
    other->onClick.Subscribe([&] { ++otherClicks; });
    s.ui->PointerDown(1, inside);
    s.ui->PointerDown(2, {450, 130});
    EXPECT_TRUE(s.ui->OwnsPointer(1));
    EXPECT_TRUE(s.ui->OwnsPointer(2));
    // Finger 2 lets go first; its release must click its own button and leave finger 1's press
    // alone.
    s.ui->PointerUp(2, {450, 130});
    EXPECT_EQ(otherClicks, 1);
    EXPECT_TRUE(button->isPressed());  // finger 1 still holds it
    s.ui->PointerUp(1, inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(s.ui->OwnsPointer(1));
    // A press on empty space returns false and leaves the pointer unowned, free for use outside
    // the UI.
    EXPECT_FALSE(s.ui->PointerDown(3, outside));
    EXPECT_FALSE(s.ui->OwnsPointer(3));
}

}  // namespace
}  // namespace wk
