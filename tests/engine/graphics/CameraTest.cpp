// Camera projection, screen mapping, frustum culling and the main-camera lookup.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static and shared by all cameras, so it is set again before each test,
    // whatever an earlier one left behind.
    void SetUp() override { Camera::SetScreenSize(1280, 720); }
    // Tests keep plain pointers to the cameras; the objects belong to the fixture's engine. The 60
    // degree field of view is vertical, which gives the 30 degree half angle used in the numbers
    // below.
    Camera* MakeCamera(const Vec3& pos = Vec3{0.0f}, const Vec3& euler = Vec3{0.0f}) {
        GameObject* o = engine.CreateObject("cam");
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->SetFieldOfView(60.0f);
        c->SetNearClipPlane(0.3f);
        c->SetFarClipPlane(100.0f);
        return c;
    }
    Engine engine;
};

// The extents are half sizes. A box centred at x = 20 with an extent of 12 reaches in to x = 8,
// inside the 10.26 m half width of the view at 10 m.
struct CullCase {
    const char* what;
    Vec3 center;
    Vec3 extents;
    bool visible;
};

TEST_F(CameraTest, FrustumKeepsWhatIsInViewAndDropsTheRest) {
    Camera* cam = MakeCamera();
    // At 10 m the view is tan(30°) * 10 = 5.77 m high above the axis, 10.26 m to the side.
    const CullCase cases[] = {
        {"in front", {0, 0, 10}, {0.5f, 0.5f, 0.5f}, true},
        {"behind", {0, 0, -10}, {0.5f, 0.5f, 0.5f}, false},
        {"off to the right", {30, 0, 10}, {0.5f, 0.5f, 0.5f}, false},
        {"off to the left", {-30, 0, 10}, {0.5f, 0.5f, 0.5f}, false},
        {"above the view", {0, 7, 10}, {0.5f, 0.5f, 0.5f}, false},
        {"just inside the top edge", {0, 6, 10}, {0.5f, 0.5f, 0.5f}, true},
        {"beyond the far plane", {0, 0, 150}, {0.5f, 0.5f, 0.5f}, false},
        {"straddling the far plane", {0, 0, 100}, {1, 1, 1}, true},
        {"around the camera", {0, 0, 0}, {1, 1, 1}, true},
        {"big box reaching into view from the side", {20, 0, 10}, {12, 1, 1}, true},
    };
    // The two boxes near the top edge show how tight the test is. At its far face, z = 10.5, the
    // view reaches 6.06 m up; a box centred at 6 starts at 5.5 and is kept, while one centred at 7
    // starts at 6.5 and is dropped.
    for (const CullCase& c : cases)
        EXPECT_EQ(cam->frustum().Intersects(Bounds{c.center, c.extents}), c.visible) << c.what;
}

TEST_F(CameraTest, FrustumFollowsTheCameraWhenItTurnsAndMoves) {
    Camera* cam = MakeCamera();
    const Bounds ahead{{0, 0, 10}, Vec3{0.5f}};
    const Bounds behind{{0, 0, -10}, Vec3{0.5f}};
    // Reading the frustum before anything moves fills the cache, so the later checks fail if a
    // change does not refresh it.
    ASSERT_TRUE(cam->frustum().Intersects(ahead));
    cam->transform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(cam->frustum().Intersects(ahead));
    EXPECT_TRUE(cam->frustum().Intersects(behind));
    cam->transform().SetPosition({0, 0, -30});  // still facing -Z: both boxes are behind it now
    EXPECT_FALSE(cam->frustum().Intersects(behind));
    cam->SetFarClipPlane(5.0f);
    cam->transform().SetPosition({0, 0, 0});
    // Back at the origin and facing -Z, the camera has this box in front of it again, its near
    // face 9.5 m away, so only the new 5 m far plane can reject it.
    EXPECT_FALSE(cam->frustum().Intersects(behind)) << "a far-plane change must refresh the cached frustum";
}

TEST_F(CameraTest, WorldToScreenPointMapsTheViewAxisToTheScreenCentre) {
    Camera* cam = MakeCamera({3, 2, -5}, {0, 90, 0});  // looking along +X
    // The third component is the distance along the view axis in world units, here 13 - 3 = 10,
    // not a normalised depth. Screen y grows upwards, so the top edge below maps to 720.
    ExpectNear(cam->WorldToScreenPoint({13, 2, -5}), {640, 360, 10});
    // The top edge of the view at 10 m: tan(30°) * 10 above the axis.
    const float top = std::tan(30.0f * math::kDeg2Rad) * 10.0f;
    ExpectNear(cam->WorldToScreenPoint({13, 2 + top, -5}), {640, 720, 10});
    // Right of the camera (+X when facing +Z) turns to -Z when facing +X.
    EXPECT_GT(cam->WorldToScreenPoint({13, 2, -8}).x, 640.0f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = MakeCamera({1, 5, -3}, {20, 35, 0});
    for (const Vec3& p : {Vec3{4, 3, 6}, Vec3{-2, 6, 10}, Vec3{8, 0, 20}}) {
        const Vec3 s = cam->WorldToScreenPoint(p);
        // The round trip needs a point in front of the camera; a depth of zero or less has no
        // meaningful screen position.
        ASSERT_GT(s.z, 0.0f);
        // The tolerance is wider than the default because the error of two conversions adds up.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayGoesThroughThePointSeen) {
    Camera* cam = MakeCamera({0, 4, 0}, {30, 0, 0});
    const Ray centre = cam->ScreenPointToRay({640, 360});
    ExpectNear(centre.direction, cam->transform().forward());
    const Vec3 target{2, 1, 9};
    const Vec3 s = cam->WorldToScreenPoint(target);
    const Ray r = cam->ScreenPointToRay({s.x, s.y});
    // The direction is taken from the ray's own origin rather than from the camera's position, so
    // the check holds wherever along the line of sight the ray starts.
    const Vec3 toTarget = glm::normalize(target - r.origin);
    ExpectNear(r.direction, toTarget, 1e-3f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera* cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    Camera::SetScreenSize(600, 800);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    // From here the aspect is fixed, so the screen change on the next line must not affect it
    // until ResetAspect.
    cam->SetAspect(2.0f);
    Camera::SetScreenSize(1280, 720);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->SetAspect(-1.0f);  // refused with a log line
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* plain = MakeCamera();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera();
    a->gameObject().SetTag("MainCamera");
    Camera* b = MakeCamera();
    b->gameObject().SetTag("MainCamera");
    // Both cameras qualify, and the one created first wins.
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    plain->gameObject().SetTag("MainCamera");
    // The tag is read at the time of the call: this camera was made first but tagged last, and it
    // wins now because a is disabled and b's object is inactive.
    EXPECT_EQ(Camera::main(), plain);
    Object::Destroy(&plain->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is never main, even before it is freed";
    // The step frees the destroyed object, so plain must not be used after it.
    engine.Step(0.02f);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);
}

TEST_F(CameraTest, ACameraThatOnlySeesIsNeverMainButStillCounts) {
    Camera* follow = MakeCamera();
    follow->gameObject().SetTag("MainCamera");
    Camera* stage = MakeCamera();
    stage->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), follow);
    follow->SetDrawsImage(false);
    EXPECT_EQ(Camera::main(), stage) << "the main camera is the one whose picture shows";
    // The full list includes cameras that draw no image, whereas main() passes over them.
    const auto& all = Camera::allCameras();
    EXPECT_NE(std::find(all.begin(), all.end(), follow), all.end()) << "it still sees for the visibility pass";
    follow->SetDrawsImage(true);
    // Disabling the other camera leaves follow as the only candidate, which shows that turning its
    // image back on restores it.
    stage->SetEnabled(false);
    EXPECT_EQ(Camera::main(), follow);
}

}  // namespace
}  // namespace wk
