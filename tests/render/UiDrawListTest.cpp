// Widgets as the ImGui pass draws them: the pixel rects, colours and clips of the
// drawing commands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/UiDrawList.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {

// Compares with a tolerance of a thousandth of a pixel, because the rects come out of float layout
// and scaling.
void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// Every test gets its own engine holding one UI system and one canvas. The engine takes ownership
// of the system, and ui and canvas are plain pointers into it, valid as long as the fixture lives.
class UiDrawListTest : public ::testing::Test {
protected:
    UiDrawListTest() {
        ui = engine.AddSystem(std::make_unique<UISystem>());
        GameObject* c = engine.CreateObject("Canvas");
        canvas = c->AddComponent<Canvas>();
    }
    // With no parent given the node hangs directly under the canvas. The caller still has to place
    // it.
    RectTransform* Node(const char* name, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent ? parent : &canvas->gameObject().transform())
            ->AddComponent<RectTransform>();
    }
    // Steps one frame before building, so the list shows the objects and screen size as they stand
    // after an update. Tests that only change a widget's state or look afterwards call Build
    // directly, without another step.
    std::vector<UiDrawCommand> Commands() {
        engine.Step(0.02f);
        return UiDrawList::Build(*ui);
    }
    // Finds the nth command, counted from 0 in drawing order, of one kind from one widget. nth
    // goes down only when widget and kind both match, so other commands do not count: with nth 1
    // the first match lowers it to 0 and the second is returned. The result points into cs, which
    // must outlive it, and is null when there are too few matches.
    const UiDrawCommand* For(const std::vector<UiDrawCommand>& cs, const Widget* w, UiDrawCommand::Kind kind,
                             int nth = 0) {
        for (const auto& c : cs)
            if (c.widget == w && c.kind == kind && nth-- == 0) return &c;
        return nullptr;
    }
    Engine engine;
    UISystem* ui = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawListTest, BarAnchoredBottomRightIsDrawnAtItsPixelsAtTwoScreenSizes) {
    RectTransform* r = Node("Health");
    // Anchored at the bottom right corner, the offsets move the bar inwards: x = 1280 - 20 - 200 =
    // 1060 and y = 720 - 30 - 20 = 670.
    r->Place({1, 1}, {200, 20}, {-20, -30});
    auto* bar = r->gameObject().AddComponent<ProgressBar>();
    bar->SetValue(0.25f);
    bar->cornerRadius = 5;
    // The second screen is twice the first in both directions, so position, size and corner radius
    // must all double: 2 * 1060 = 2120 and 2 * 670 = 1340.
    const struct {
        Vec2 screen;
        float x, y, scale;
    } cases[] = {{{1280, 720}, 1060, 670, 1}, {{2560, 1440}, 2120, 1340, 2}};
    for (const auto& c : cases) {
        canvas->SetScreenSize(c.screen);
        const auto cs = Commands();
        // Both parts are plain rects of the same widget, so only their order tells them apart: the
        // background is drawn first and the fill over it.
        const UiDrawCommand* back = For(cs, bar, UiDrawCommand::Kind::Rect, 0);
        const UiDrawCommand* fill = For(cs, bar, UiDrawCommand::Kind::Rect, 1);
        ASSERT_TRUE(back && fill);
        ExpectRect(back->rect, c.x, c.y, 200 * c.scale, 20 * c.scale);
        ExpectRect(fill->rect, c.x, c.y, 50 * c.scale, 20 * c.scale);  // a quarter, from the left
        EXPECT_FLOAT_EQ(back->rounding, 5 * c.scale);
        EXPECT_EQ(fill->color, bar->fillColor);
    }
}

TEST_F(UiDrawListTest, ButtonImageTakesThePressedTintWhileHeld) {
    RectTransform* r = Node("Jump");
    r->Place({0.5f, 0.5f}, {100, 100});
    auto* img = r->gameObject().AddComponent<Image>(Vec4(0.2f, 0.4f, 0.8f, 1.0f));
    // Half the side of the 100 pixel square, which rounds it to a full circle. No screen size is
    // set here, so the expected 50 also relies on the canvas starting at scale 1.
    img->cornerRadius = 50;
    auto* button = r->gameObject().AddComponent<Button>();
    auto cs = Commands();
    ASSERT_TRUE(For(cs, img, UiDrawCommand::Kind::Rect));
    EXPECT_EQ(For(cs, img, UiDrawCommand::Kind::Rect)->color, img->color);
    EXPECT_FLOAT_EQ(For(cs, img, UiDrawCommand::Kind::Rect)->rounding, 50.0f);
    EXPECT_EQ(For(cs, button, UiDrawCommand::Kind::Rect), nullptr)
        << "a button with an image draws no plate of its own";
    button->Press();
    // Built again without a step: the tint has to follow the button's current state, not one
    // stored during the last frame.
    cs = UiDrawList::Build(*ui);
    EXPECT_EQ(For(cs, img, UiDrawCommand::Kind::Rect)->color, img->color * button->pressedColor);
    // The button has not been released, so this also checks that the disabled tint replaces the
    // pressed one instead of multiplying with it.
    button->SetInteractable(false);
    cs = UiDrawList::Build(*ui);
    EXPECT_EQ(For(cs, img, UiDrawCommand::Kind::Rect)->color, img->color * button->disabledColor);
}

TEST_F(UiDrawListTest, ATabToggleWithAnImageHighlightsWhenOnInsteadOfDrawingACheckBox) {
    RectTransform* r = Node("Tab");
    r->Place({0, 0}, {160, 60}, {10, 10});
    auto* img = r->gameObject().AddComponent<Image>(Vec4(1.0f, 1.0f, 1.0f, 0.1f));
    img->cornerRadius = 12;
    auto* tab = r->gameObject().AddComponent<Toggle>();
    // Set explicitly so that the test does not depend on the state a new toggle starts in.
    tab->SetIsOnWithoutNotify(false);
    auto cs = Commands();
    EXPECT_EQ(For(cs, tab, UiDrawCommand::Kind::Rect), nullptr) << "an off tab is just its image";
    tab->SetIsOnWithoutNotify(true);
    cs = UiDrawList::Build(*ui);
    const UiDrawCommand* glow = For(cs, tab, UiDrawCommand::Kind::Rect);
    ASSERT_NE(glow, nullptr);
    ExpectRect(glow->rect, 10, 10, 160, 60);  // the whole tab, not a square at its left
    // The radius was set on the image, not on the toggle, so the highlight must take its shape
    // from the image beside it.
    EXPECT_FLOAT_EQ(glow->rounding, 12.0f);
    // Exactly one rect: a second would mean that parts of a check box were drawn as well.
    EXPECT_EQ(For(cs, tab, UiDrawCommand::Kind::Rect, 1), nullptr);
}

TEST_F(UiDrawListTest, TextSizeFollowsTheCanvasScaleAndKeepsItsAlignment) {
    RectTransform* r = Node("Title");
    r->Place({0, 0}, {300, 40}, {10, 10});
    auto* t = r->gameObject().AddComponent<Text>("野生动物");
    t->fontSize = 30;
    t->alignment = TextAlignment::LowerRight;
    // Twice 1280 by 720, so the scale is 2: font size 30 becomes 60, and the rect 10, 10, 300, 40
    // becomes 20, 20, 600, 80.
    canvas->SetScreenSize({2560, 1440});
    const auto cs = Commands();
    const UiDrawCommand* c = For(cs, t, UiDrawCommand::Kind::Text);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text, "野生动物");
    EXPECT_FLOAT_EQ(c->fontSize, 60.0f);
    ExpectRect(c->rect, 20, 20, 600, 80);
    // The alignment is a fraction of the free space on each axis with y pointing down, so lower
    // right is 1, 1. It is not affected by the scale.
    EXPECT_EQ(c->align, Vec2(1.0f, 1.0f));
}

TEST_F(UiDrawListTest, SliderHandleSitsAtTheValueAndRadialFillsBecomePies) {
    RectTransform* r = Node("Volume");
    r->Place({0, 0}, {200, 20}, {100, 100});
    auto* s = r->gameObject().AddComponent<Slider>();
    s->SetValue(0.75f);
    RectTransform* d = Node("Cooldown");
    d->Place({0, 0}, {64, 64}, {400, 100});
    auto* dial = d->gameObject().AddComponent<Image>();
    // The fill method decides the kind of command: a radial fill comes out as a Pie, not as a
    // narrower Rect.
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->SetFillAmount(0.3f);
    const auto cs = Commands();
    const UiDrawCommand* handle = For(cs, s, UiDrawCommand::Kind::Circle);
    ASSERT_TRUE(handle);
    // Three quarters of the 200 pixel width is 150, counted from the slider's left edge at 100.
    // Vertically the handle sits in the middle, 100 + 20 / 2 = 110.
    EXPECT_NEAR(handle->rect.center().x, 100 + 150, 1e-3f);
    EXPECT_NEAR(handle->rect.center().y, 110, 1e-3f);
    // The second rect is the filled part, which ends where the handle's centre is.
    const UiDrawCommand* fill = For(cs, s, UiDrawCommand::Kind::Rect, 1);
    ASSERT_TRUE(fill);
    EXPECT_NEAR(fill->rect.width, 150, 1e-3f);
    const UiDrawCommand* pie = For(cs, dial, UiDrawCommand::Kind::Pie);
    ASSERT_TRUE(pie);
    EXPECT_FLOAT_EQ(pie->amount, 0.3f);
    // The pie keeps the whole rect of the widget; only amount carries the 0.3.
    ExpectRect(pie->rect, 400, 100, 64, 64);
}

TEST_F(UiDrawListTest, ItemsOfAScrollListAreClippedToItsViewport) {
    RectTransform* r = Node("List");
    r->Place({0, 0}, {300, 200}, {50, 50});
    auto* list = r->gameObject().AddComponent<ScrollList>();
    std::vector<Image*> items;
    // Five items of height 80 need at least 400 pixels in a viewport of 200, so some lie outside
    // it.
    for (int i = 0; i < 5; ++i) {
        GameObject* item = engine.CreateObject("Item");
        auto* rt = item->AddComponent<RectTransform>();
        rt->SetSizeDelta({300, 80});
        items.push_back(item->AddComponent<Image>());
        // The items are created without a parent under the canvas, so this call is what ties them
        // to the list.
        list->AddItem(*item);
    }
    const auto cs = Commands();
    for (Image* img : items) {
        const UiDrawCommand* c = For(cs, img, UiDrawCommand::Kind::Rect);
        // Items beyond the viewport must still have a command: the clip hides them, they are not
        // left out.
        ASSERT_TRUE(c);
        ExpectRect(c->clip, 50, 50, 300, 200);
    }
}

TEST_F(UiDrawListTest, JoystickDrawsItsBaseAndKnobAtTheStickPosition) {
    RectTransform* r = Node("Stick");
    // Anchored at the bottom left, so the centre is at x = 40 + 100 = 140 and y = 720 - 40 - 100 =
    // 580.
    r->Place({0, 1}, {200, 200}, {40, -40});
    auto* stick = r->gameObject().AddComponent<Joystick>();
    // Deflects the stick fully to the right without a pointer, so the knob's place depends on the
    // axes alone.
    stick->SetKeyboardAxes({1, 0});
    const auto cs = Commands();
    const UiDrawCommand* base = For(cs, stick, UiDrawCommand::Kind::Circle, 0);
    const UiDrawCommand* knob = For(cs, stick, UiDrawCommand::Kind::Circle, 1);
    ASSERT_TRUE(base && knob);
    EXPECT_NEAR(base->rect.center().x, 140, 1e-3f);
    EXPECT_NEAR(base->rect.center().y, 720 - 140, 1e-3f);
    EXPECT_NEAR(base->rect.width, 2 * stick->radiusPixels(), 1e-3f);
    // Full deflection moves the knob's centre by one whole radius, onto the edge of the base. The
    // radius is asked from the stick, so the test holds for whatever size it chooses.
    EXPECT_NEAR(knob->rect.center().x, 140 + stick->radiusPixels(), 1e-3f);  // pushed fully right
}

TEST_F(UiDrawListTest, InactiveWidgetsDrawNothing) {
    RectTransform* r = Node("Hidden");
    auto* img = r->gameObject().AddComponent<Image>();
    // An active image with no picture yields a Rect, so finding none here is due to the object
    // being inactive.
    r->gameObject().SetActive(false);
    const auto cs = Commands();
    EXPECT_EQ(For(cs, img, UiDrawCommand::Kind::Rect), nullptr);
}

TEST_F(UiDrawListTest, TheGamepadFocusIsAFrameOverItsWidgetOnlyWhileThePadIsInUse) {
    canvas->SetScreenSize({1280, 720});
    RectTransform* r = Node("Play");
    r->Place({0, 0}, {200, 80}, {100, 100});
    auto* play = r->gameObject().AddComponent<Button>();
    RectTransform* cover = Node("Title");  // drawn after the button
    cover->Place({0, 0}, {50, 50}, {600, 100});
    // Gives the list something after the button, so that a frame drawn along with its button would
    // not be last.
    cover->gameObject().AddComponent<Image>();
    EXPECT_EQ(For(Commands(), play, UiDrawCommand::Kind::Frame), nullptr);

    // Play is the only button on the canvas, so the first move has just one place to land.
    ui->padNavigator().Move(PadNavigator::Direction::Down);
    const std::vector<UiDrawCommand> cs = Commands();
    const UiDrawCommand* frame = For(cs, play, UiDrawCommand::Kind::Frame);
    ASSERT_NE(frame, nullptr);
    // Compares addresses, which works because frame points into cs itself; a second call to
    // Commands would give another vector.
    EXPECT_EQ(frame, &cs.back()) << "over everything else";
    EXPECT_GT(frame->rect.width, 200.0f);  // around the button, not on it
    EXPECT_GT(frame->outlineWidth, 0.0f);

    // The point lies outside both widgets, so nothing is clicked: the use of a pointer alone must
    // take the frame away.
    ui->PointerDown(0, {900, 600});
    ui->PointerUp(0, {900, 600});
    EXPECT_EQ(For(Commands(), play, UiDrawCommand::Kind::Frame), nullptr);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST_F(UiDrawListTest, AnImageWithAPictureDrawsThePictureTurnedWithItsObject) {
    RectTransform* r = Node("Arrow");
    r->Place({0.0f, 0.0f}, {30, 30}, {100, 100});
    auto* img = r->gameObject().AddComponent<Image>();
    img->picture = std::make_shared<const Bitmap>(4, 4, Vec4{1.0f});
    r->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    auto cs = Commands();
    const UiDrawCommand* c = For(cs, img, UiDrawCommand::Kind::Picture);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(For(cs, img, UiDrawCommand::Kind::Rect), nullptr) << "the picture replaces the plain rect";
    EXPECT_EQ(c->picture, img->picture);
    // The rect stays the unturned one from the layout. The rotation travels separately in angle.
    ExpectRect(c->rect, 100, 100, 30, 30);
    // Folds the angle into -180 to 180, so that 270 and -90 count as the same turn.
    EXPECT_NEAR(std::remainder(c->angle, 360.0f), -90.0f, 1e-3f);

    img->picture.reset();  // without a picture it is a plain rect again
    // Replaces the list c points into, so c must not be used from here on.
    cs = UiDrawList::Build(*ui);
    EXPECT_EQ(For(cs, img, UiDrawCommand::Kind::Picture), nullptr);
    EXPECT_NE(For(cs, img, UiDrawCommand::Kind::Rect), nullptr);
}

}  // namespace
}  // namespace wk
