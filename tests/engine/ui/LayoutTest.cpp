// Rect layout: anchors, pivot, offsets and canvas scaling down to pixels.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/Image.h"

namespace wk {
namespace {

// Compares the four fields separately, so a failure names the one that is off. The tolerance of a
// thousandth of a pixel absorbs float rounding from the scaling.
void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(LayoutTest, BottomRightWidgetLandsOnTheRightPixelsAtEveryScreenSize) {
    test::UiScene s;
    // Parented to the canvas itself, so the anchor {1, 1} is the screen's bottom-right corner.
    // Size and offsets are in canvas units and are both multiplied by the scale.
    auto* rt = s.engine.CreateObject("Corner", &s.canvas->gameObject().transform())->AddComponent<RectTransform>();
    // 200x100 pinned to the bottom-right corner, 20 in from the right and 30 up (y down).
    rt->Place({1.0f, 1.0f}, {200.0f, 100.0f}, {-20.0f, -30.0f});

    struct Case {
        Vec2 screen;
        float match;
        float x, y, w, h;
    };
    // In the third row the scale is 1920 / 1280 = 1.5: the right edge is 1920 - 30 = 1890 and the
    // bottom edge 720 - 45 = 675, so the 300x150 rect starts at 1590, 525.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1060, 590, 200, 100},    // reference size: canvas units are pixels
        {{2560, 1440}, 0.5f, 2120, 1180, 400, 200},  // twice the size: everything doubles
        {{1920, 720}, 0.0f, 1590, 525, 300, 150},    // follow the width: scale 1.5
        {{1920, 720}, 1.0f, 1700, 590, 200, 100},    // follow the height: scale 1
    };
    // One widget goes through all the cases, so a rect kept from the previous screen size or match
    // would fail the next row.
    for (const Case& c : cases) {
        s.canvas->SetScreenSize(c.screen);
        s.canvas->SetMatchWidthOrHeight(c.match);
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        ExpectRect(rt->rect(), c.x, c.y, c.w, c.h);
    }
}

TEST(LayoutTest, MatchBlendsWidthAndHeightInLogSpace) {
    test::UiScene s;
    s.canvas->SetScreenSize({2560, 720});  // 2x wider, same height
    s.canvas->SetMatchWidthOrHeight(0.5f);
    // The width ratio is 2 and the height ratio 1. Halfway between their logarithms lies 2^0.5,
    // about 1.414; a plain average would give 1.5.
    EXPECT_NEAR(s.canvas->scaleFactor(), std::sqrt(2.0f), 1e-5f);
    // The screen is still 2560x720 with match 0.5, yet in this mode neither counts: the scale is
    // exactly the constant.
    s.canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    s.canvas->SetConstantScaleFactor(3.0f);
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 3.0f);
}

TEST(LayoutTest, StretchedChildFollowsItsParentAndPivotCentresOffsets) {
    test::UiScene s;
    auto* panel = s.engine.CreateObject("Panel", &s.canvas->gameObject().transform())->AddComponent<RectTransform>();
    panel->Place({0.5f, 0.5f}, {400.0f, 200.0f});  // centred
    auto* inner = s.engine.CreateObject("Inner", &panel->transform())->AddComponent<RectTransform>();
    inner->Stretch(10.0f);
    auto* dot = s.engine.CreateObject("Dot", &panel->transform())->AddComponent<RectTransform>();
    dot->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});  // bottom-left corner of the panel
    dot->SetPivot({0.5f, 0.5f});
    dot->SetSizeDelta({20.0f, 20.0f});
    dot->SetAnchoredPosition({5.0f, -5.0f});

    ExpectRect(panel->rect(), 440, 260, 400, 200);
    ExpectRect(inner->rect(), 450, 270, 380, 180);
    // The panel's bottom-left corner is 440, 460. The offset puts the dot's centre at 445, 455,
    // and the central pivot takes off half the size, 10, on both axes.
    ExpectRect(dot->rect(), 435, 445, 20, 20);

    s.canvas->SetScreenSize({2560, 1440});
    ExpectRect(inner->rect(), 900, 540, 760, 360);  // insets scale with the canvas
    ExpectRect(dot->rect(), 870, 890, 40, 40);
}

TEST(LayoutTest, RectsRecomputeWhenAnAncestorMovesOrTheParentChanges) {
    test::UiScene s;
    auto* a = s.Add<Image>("A", {100, 100}, {300, 300});
    auto* b = s.Add<Image>("B", {600, 100}, {300, 300});
    auto* child = s.Add<Image>("Child", {10, 20}, {50, 50}, &a->gameObject());
    ExpectRect(child->rect(), 110, 120, 50, 50);

    a->rectTransform().SetAnchoredPosition({200, 100});
    ExpectRect(child->rect(), 210, 120, 50, 50);

    // With false the child keeps its offset of 10, 20 rather than its place on screen, so it lands
    // at B's 600, 100 plus that offset.
    child->transform().SetParent(&b->transform(), false);
    ExpectRect(child->rect(), 610, 120, 50, 50);
}

TEST(LayoutTest, UiSystemScreenSizeReachesCanvasesWithoutTheirOwn) {
    test::UiScene s;
    auto* img = s.Add<Image>("Img", {0, 0}, {100, 100});
    s.ui->SetScreenSize({2560, 1440});
    ExpectRect(img->rect(), 0, 0, 200, 200);
    s.canvas->SetScreenSize({1280, 720});  // a canvas's own size wins
    ExpectRect(img->rect(), 0, 0, 100, 100);
}

TEST(LayoutTest, ImageFillAndAspectRects) {
    test::UiScene s;
    auto* img = s.Add<Image>("Bar", {0, 0}, {200, 100});
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.25f);
    ExpectRect(img->filledRect(), 0, 0, 50, 100);
    img->fillReversed = true;
    // Reversed, the filled quarter sits at the far end: 200 - 50 = 150.
    ExpectRect(img->filledRect(), 150, 0, 50, 100);
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillReversed = false;
    ExpectRect(img->filledRect(), 0, 75, 200, 25);  // fills from the bottom up
    img->SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);

    img->fillMethod = Image::FillMethod::None;
    img->preserveAspect = true;
    // The sprite grows by the smaller of 200 / 50 and 100 / 50, so it becomes 100x100 with 50 left
    // over on each side.
    img->SetSpriteSize({50, 50});
    ExpectRect(img->drawRect(), 50, 0, 100, 100);  // a square sprite centred in a wide rect
}

}  // namespace
}  // namespace wk
