// Scroll lists: clamped offsets, wheel and drag, clipping of items, item hit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"

namespace wk {
namespace {

class ScrollListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = s.Add<ScrollList>("List", {100, 100}, {300, 200});  // viewport y 100..300
        for (int i = 0; i < 10; ++i) {
            GameObject* item = s.engine.CreateObject("Item" + std::to_string(i));
            auto* b = item->AddComponent<Button>();
            b->rectTransform().SetSizeDelta({0, 50});
            b->onClick.Subscribe([this, i] { clicked.push_back(i); });
            list->AddItem(*item);
            buttons.push_back(b);
        }
    }
    std::vector<int> clicked;
    test::UiScene s;
    ScrollList* list = nullptr;
    std::vector<Button*> buttons;
};

TEST_F(ScrollListTest, OffsetClampsToTheContent) {
    EXPECT_FLOAT_EQ(list->contentLength(), 500.0f);
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 300.0f);
    struct Case {
        float set, expect;
    };
    const Case cases[] = {{-50, 0}, {120, 120}, {1000, 300}, {300, 300}};
    for (const Case& c : cases) {
        list->SetScrollOffset(c.set);
        EXPECT_FLOAT_EQ(list->scrollOffset(), c.expect) << "set " << c.set;
    }
    EXPECT_FLOAT_EQ(list->normalizedPosition(), 1.0f);

    // Removing items shrinks the content; the offset follows it back.
    for (int i = 0; i < 6; ++i) Object::Destroy(&buttons[static_cast<std::size_t>(i)]->gameObject());
    s.engine.Step(0.02f);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0.0f);  // 200 of content in a 200 viewport
}

TEST_F(ScrollListTest, WheelScrollsAndStopsAtTheEnds) {
    s.ui->Scroll({200, 150}, {0, -1});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(list->scrollOffset(), 40.0f);
    for (int i = 0; i < 20; ++i) s.ui->Scroll({200, 150}, {0, -1});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 300.0f);
    s.ui->Scroll({200, 150}, {0, 100});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0.0f);
    EXPECT_FALSE(s.ui->Scroll({800, 150}, {0, -1}));  // not over the list
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0.0f);
}

TEST_F(ScrollListTest, DragStartedOnAnItemScrollsInsteadOfClicking) {
    s.ui->PointerDown(0, {200, 170});
    s.ui->PointerMove(0, {200, 165});  // within the threshold: still a press on the button
    EXPECT_TRUE(buttons[1]->isPressed());
    s.ui->PointerMove(0, {200, 110});  // 60 px up: the list takes over
    EXPECT_FALSE(buttons[1]->isPressed());
    EXPECT_FLOAT_EQ(list->scrollOffset(), 60.0f);
    s.ui->PointerMove(0, {200, 10});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 160.0f);
    s.ui->PointerUp(0, {200, 10});
    EXPECT_TRUE(clicked.empty());

    s.ui->PointerDown(0, {200, 120});  // a tap still clicks the item under it
    s.ui->PointerUp(0, {200, 120});
    EXPECT_EQ(clicked, (std::vector<int>{3}));  // 160 + 20 = 180 → item 3
}

TEST_F(ScrollListTest, ItemsOutsideTheViewportCannotBeHit) {
    const Vec2 below{200, 320};  // item 4 at offset 0, under the viewport's bottom edge
    EXPECT_FALSE(s.ui->WantsPointer(below));
    s.ui->PointerDown(0, below);
    s.ui->PointerUp(0, below);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(list->ItemAt(below), -1);
    EXPECT_EQ(list->ItemAt({200, 160}), 1);
    list->SetScrollOffset(100);
    EXPECT_EQ(list->ItemAt({200, 160}), 3);

    // Draw entries of the items carry the viewport as their clip rect.
    for (const auto& e : s.ui->Widgets()) {
        if (e.widget == buttons[0]) {
            EXPECT_EQ(e.clip, list->rect());
        }
    }
}

TEST_F(ScrollListTest, ScrollToBringsAnItemIntoView) {
    list->ScrollTo(7);  // 350..400 → offset 200 shows it at the bottom
    EXPECT_FLOAT_EQ(list->scrollOffset(), 200.0f);
    list->ScrollTo(2);  // 100..150 → scroll back up to its top
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100.0f);
    list->ScrollTo(3);  // already visible: stays
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100.0f);
}

}  // namespace
}  // namespace wk
