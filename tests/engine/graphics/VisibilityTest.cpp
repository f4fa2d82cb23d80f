// Which renderers the cameras see, and the callbacks when that changes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VisibilitySystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"

namespace wk {
namespace {

// Drives a real Engine with a VisibilitySystem through whole frames and compares each renderer's
// isVisible() with how often its Watcher was told of a change. The fixture puts one camera at the
// origin facing +z, so a thing at z = 10 is in view and one at z = -10 is behind it. Visibility is
// worked out during engine.Step, so tests place or turn things first and step before they look.
// Switching a renderer off is the exception, as it reports inside the call itself. The last test
// needs no frames, since it reads bounds straight from the transform.
MeshPtr UnitCube() {
    auto m = std::make_shared<Mesh>();
    // The low three bits of i pick the sign on x, y and z, which yields all eight corners: i = 5
    // is binary 101 and gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // The corners went straight into the positions array, so the bounds have to be computed after
    // the last one is in.
    m->RecalculateBounds();
    return m;
}

void ExpectBounds(const Bounds& b, const Vec3& center, const Vec3& extents) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-4f) << "centre " << i;
        EXPECT_NEAR(b.extents[i], extents[i], 1e-4f) << "extent " << i;
    }
}

class Watcher : public Behaviour {
public:
    int seen = 0;
    int unseen = 0;
    // Off by default, so only the test that sets it has the object destroyed from within its own
    // callback.
    bool destroyWhenUnseen = false;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override {
        ++unseen;
        if (destroyWhenUnseen) Object::Destroy(&gameObject());
    }
};

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static state shared between tests, so it is set afresh for each one
        // to keep the camera's view the same shape.
        Camera::SetScreenSize(1280, 720);
        engine.AddSystem(std::make_unique<VisibilitySystem>());
        GameObject* c = engine.CreateObject("camera");
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
    }
    struct Thing {
        MeshRenderer* renderer;
        Watcher* watcher;
    };
    // The engine owns what these pointers refer to, so they must not be followed once the object
    // or component has been destroyed and the frame has ended.
    Thing MakeThing(const Vec3& pos) {
        GameObject* o = engine.CreateObject("thing");
        o->transform().SetPosition(pos);
        return {o->AddComponent<MeshRenderer>(UnitCube()), o->AddComponent<Watcher>()};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(VisibilityTest, ARendererStartsUnseenAndIsSeenOnceAfterTheFirstPass) {
    Thing t = MakeThing({0, 0, 10});
    EXPECT_FALSE(t.renderer->isVisible());
    Frames(1);
    EXPECT_TRUE(t.renderer->isVisible());
    Frames(5);
    // Six frames in view still give one call: the callback marks a change and is not repeated
    // while the renderer stays visible.
    EXPECT_EQ(t.watcher->seen, 1);
    EXPECT_EQ(t.watcher->unseen, 0);
}

TEST_F(VisibilityTest, TurningTheCameraAwayAndBackFlipsExactlyOnceEachWay) {
    Thing t = MakeThing({0, 0, 10});
    Frames(2);
    camera->transform().SetEulerAngles({0, 180, 0});
    Frames(3);
    EXPECT_FALSE(t.renderer->isVisible());
    EXPECT_EQ(t.watcher->unseen, 1);
    camera->transform().SetEulerAngles({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(t.renderer->isVisible());
    // The first sighting and the return make two, with the single loss of sight between them.
    EXPECT_EQ(t.watcher->seen, 2);
    EXPECT_EQ(t.watcher->unseen, 1);
}

TEST_F(VisibilityTest, MovingTheRendererOutOfViewIsNoticed) {
    Thing t = MakeThing({0, 0, 10});
    Frames(1);
    t.renderer->transform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_EQ(t.watcher->unseen, 1);
}

TEST_F(VisibilityTest, SwitchingOffAVisibleRendererRaisesInvisibleAtOnce) {
    Thing disabled = MakeThing({0, 0, 10});
    Thing deactivated = MakeThing({1, 0, 10});
    Thing removed = MakeThing({-1, 0, 10});
    Frames(1);
    // Three ways to switch off. The first two are checked before another Step, so their callbacks
    // must have run inside SetEnabled and SetActive.
    disabled.renderer->SetEnabled(false);
    deactivated.renderer->gameObject().SetActive(false);
    Object::Destroy(removed.renderer);
    EXPECT_EQ(disabled.watcher->unseen, 1);
    EXPECT_EQ(deactivated.watcher->unseen, 1);
    Frames(1);  // a destroyed component goes at the end of the frame
    EXPECT_EQ(removed.watcher->unseen, 1);
    // Extra frames show that the visibility pass does not report the same loss a second time.
    Frames(3);
    EXPECT_EQ(disabled.watcher->unseen, 1);
    EXPECT_EQ(deactivated.watcher->unseen, 1);
    EXPECT_EQ(removed.watcher->unseen, 1);
    // Switching on is not immediate like switching off: the renderer counts as seen again after
    // the next pass.
    disabled.renderer->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(disabled.watcher->seen, 2);
}

TEST_F(VisibilityTest, SwitchingOffAnUnseenRendererSaysNothing) {
    Thing t = MakeThing({0, 0, -10});
    Frames(2);
    t.renderer->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(t.watcher->seen + t.watcher->unseen, 0);
}

TEST_F(VisibilityTest, AnyEnabledCameraCounts) {
    Thing t = MakeThing({0, 0, -10});
    Frames(1);
    EXPECT_FALSE(t.renderer->isVisible());
    // The second camera looks along -z and sees the thing that the first one cannot, so a single
    // camera is enough to make it visible.
    GameObject* back = engine.CreateObject("rear view");
    back->transform().SetEulerAngles({0, 180, 0});
    Camera* rear = back->AddComponent<Camera>();
    Frames(1);
    EXPECT_TRUE(t.renderer->isVisible());
    rear->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(t.renderer->isVisible());
    EXPECT_EQ(t.watcher->seen, 1);
    EXPECT_EQ(t.watcher->unseen, 1);
}

TEST_F(VisibilityTest, CullingMaskAndMaximumDistanceHideRenderers) {
    Thing masked = MakeThing({0, 0, 10});
    masked.renderer->gameObject().SetLayer(5);
    camera->SetCullingMask(Layers::kAll & ~Layers::Bit(5));
    Thing far = MakeThing({0, 0, 80});
    engine.GetSystem<VisibilitySystem>()->SetMaxDistance(50.0f);
    // All three things lie straight ahead, so each result has one cause: layer 5 is masked out, 80
    // is beyond the limit of 50, and 40 is within it.
    Thing near = MakeThing({0, 0, 40});
    Frames(1);
    EXPECT_FALSE(masked.renderer->isVisible());
    EXPECT_FALSE(far.renderer->isVisible());
    EXPECT_TRUE(near.renderer->isVisible());
}

TEST_F(VisibilityTest, AnObjectMayDestroyItselfWhenItGoesOutOfSight) {
    Thing leaving = MakeThing({0, 0, 10});
    leaving.renderer->gameObject().SetName("leaving");
    leaving.watcher->destroyWhenUnseen = true;
    // A second object that loses sight in the same pass shows that the pass carries on after a
    // callback has destroyed something.
    Thing staying = MakeThing({0, 0, 12});
    Frames(1);
    camera->transform().SetEulerAngles({0, 180, 0});
    Frames(1);  // the callback destroys its object, which is freed at the end of the frame
    // Looked up by name because the pointers in leaving are dangling by now.
    EXPECT_EQ(engine.Find("leaving"), nullptr);
    EXPECT_EQ(staying.watcher->unseen, 1);
    camera->transform().SetEulerAngles({0, 0, 0});
    Frames(2);
    EXPECT_EQ(staying.watcher->seen, 2);
}

TEST_F(VisibilityTest, WorldBoundsFollowTheObjectsScaleAndRotation) {
    Thing t = MakeThing({2, 0, 0});
    t.renderer->transform().SetLocalScale({4, 1, 1});
    // Scaling x by 4 turns the half width of 0.5 into 2. The 90 degree turn about y below then
    // swaps the x and z extents, while the centre stays put because the mesh is centred on its
    // object.
    ExpectBounds(t.renderer->bounds(), {2, 0, 0}, {2, 0.5f, 0.5f});
    t.renderer->transform().SetEulerAngles({0, 90, 0});
    ExpectBounds(t.renderer->bounds(), {2, 0, 0}, {0.5f, 0.5f, 2});
}

}  // namespace
}  // namespace wk
