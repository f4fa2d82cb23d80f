// Sliders: press and drag set the value; whole numbers; clamping.
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"

namespace wk {
namespace {

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the 400 px bar starting at x 100 and a range of 0..10, one unit of value is 40 px
        // wide, so a press at x 200 gives (200 - 100) / 40 = 2.5.
        slider = s.Add<Slider>("Volume", {100, 100}, {400, 40});  // x 100..500
        slider->SetRange(0.0f, 10.0f);
        // Subscribed after SetRange, so seen holds just the notifications that come from the test
        // body.
        slider->onValueChanged.Subscribe([this](float v) { seen.push_back(v); });
    }
    // Declared before the scene because members are destroyed in reverse order: the vector the
    // handler writes to outlives the slider.
    std::vector<float> seen;
    test::UiScene s;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, PressJumpsAndDragFollowsClampedToTheBar) {
    s.ui->PointerDown(0, {200, 120});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    s.ui->PointerMove(0, {400, 300});  // vertical drift doesn't matter
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    s.ui->PointerMove(0, {900, 120});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    s.ui->PointerMove(0, {-50, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    s.ui->PointerUp(0, {-50, 120});
    s.ui->PointerMove(0, {300, 120});  // released: no more changes
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // Four entries for four changes: neither the release nor the move after it adds one.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f, 0.0f}));
}

TEST_F(SliderTest, WholeNumbersRoundEveryValue) {
    slider->SetWholeNumbers(true);
    struct Case {
        float x;
        float value;
    };
    // In units of 40 px from x 100: 213 is 2.825 and rounds to 3, 290 is 4.75 and rounds to 5, 115
    // is 0.375 and rounds to 0, 481 is 9.525 and rounds to 10.
    const Case cases[] = {{213, 3.0f}, {290, 5.0f}, {115, 0.0f}, {481, 10.0f}};
    for (const Case& c : cases) {
        s.ui->PointerDown(0, {c.x, 120});
        s.ui->PointerUp(0, {c.x, 120});
        EXPECT_FLOAT_EQ(slider->value(), c.value) << "x " << c.x;
    }
    slider->SetValue(6.4f);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
}

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyOnChange) {
    slider->SetValue(42.0f);
    // 42 is clamped to 10 again, which is the value already held, so this call notifies nobody.
    slider->SetValue(42.0f);
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    EXPECT_EQ(seen, (std::vector<float>{10.0f}));
    slider->SetRange(5.0f, 1.0f);  // reversed: refused
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
}

TEST_F(SliderTest, VerticalSliderFillsUpwards) {
    slider->direction = Slider::Direction::BottomToTop;
    // The bar spans y 100..140, so y 110 lies 30 of 40 px above the bottom: 0.75 * 10 = 7.5.
    s.ui->PointerDown(0, {300, 110});  // 10 px below the top of a 40 px bar
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

TEST_F(SliderTest, NotInteractableIgnoresDrags) {
    slider->SetInteractable(false);
    s.ui->PointerDown(0, {300, 120});
    s.ui->PointerMove(0, {400, 120});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST(ProgressBarTest, DrivesItsFillImageAndClamps) {
    test::UiScene s;
    auto* bar = s.Add<ProgressBar>("Health", {0, 0}, {200, 20});
    auto* fill = s.Add<Image>("Fill", {0, 0}, {200, 20}, &bar->gameObject());
    bar->SetFillImage(fill);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    EXPECT_EQ(fill->fillMethod, Image::FillMethod::Horizontal);
    // 0.3 of the 200 px width is 60; the tolerance covers 0.3 having no exact float form.
    EXPECT_NEAR(bar->filledRect().width, 60.0f, 1e-4f);
    bar->SetValue(-1.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace wk
