// Floating bars sit on the world picture in the window, which the renderer may show a
// frame or two after it drew it: placed from where things are now, they would run ahead of
// the world whenever the camera turns or a creature moves.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/FloatingBar.h"
#include "engine/graphics/WorldImage.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class WorldImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(1280, 720);
        WorldImage::Reset();
        GameObject* camObject = engine.CreateObject("cam");
        camObject->transform().SetPosition({0.0f, 2.0f, -10.0f});
        cam = camObject->AddComponent<Camera>();
        cam->SetRect({0.25f, 0.0f, 0.75f, 1.0f});  // a viewport off the screen's corner
        GameObject* deer = engine.CreateObject("deer");
        deer->transform().SetPosition({1.0f, 0.0f, 5.0f});
        bar = deer->AddComponent<FloatingBar>();
    }
    void TearDown() override { WorldImage::Reset(); }
    Engine engine;
    Camera* cam = nullptr;
    FloatingBar* bar = nullptr;
};

TEST_F(WorldImageTest, ABarIsPlacedAsThePictureInTheWindowWasDrawn) {
    EXPECT_FALSE(WorldImage::ScreenPoint(*bar)) << "no picture shown yet: the caller places the bar as it is now";
    const Vec3 asDrawn = cam->WorldToScreenPoint(bar->worldAnchor());
    WorldImage::Drawn(*cam);
    EXPECT_FALSE(WorldImage::ScreenPoint(*bar)) << "drawn is not shown";
    WorldImage::Shown();
    // The deer walks on and the camera turns before the next picture reaches the window.
    bar->transform().SetPosition({4.0f, 0.0f, 9.0f});
    cam->transform().SetEulerAngles({0.0f, 20.0f, 0.0f});
    WorldImage::Drawn(*cam);
    const auto shown = WorldImage::ScreenPoint(*bar);
    ASSERT_TRUE(shown);
    ExpectNear(*shown, asDrawn);
    WorldImage::Shown();
    ExpectNear(*WorldImage::ScreenPoint(*bar), cam->WorldToScreenPoint(bar->worldAnchor()));
}

TEST_F(WorldImageTest, ABarNotInThePictureAndAResetPictureGiveNoPlace) {
    WorldImage::Drawn(*cam);
    WorldImage::Shown();
    GameObject* wolf = engine.CreateObject("wolf");
    auto* late = wolf->AddComponent<FloatingBar>();
    EXPECT_FALSE(WorldImage::ScreenPoint(*late)) << "a bar new since the picture was drawn";
    EXPECT_TRUE(WorldImage::ScreenPoint(*bar));
    WorldImage::Reset();
    EXPECT_FALSE(WorldImage::ScreenPoint(*bar));
}

}  // namespace
}  // namespace wk
