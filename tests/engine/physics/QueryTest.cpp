// Ray casts, sphere casts and overlaps: layer masks, triggers and what is in the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsTestKit.h"

namespace wk {
namespace {

// Builds small scenes of colliders at known places and compares what the static Physics queries
// return with distances worked out by hand. Most queries run before any engine.Step, so colliders
// have to be findable as soon as they are created, moved or switched. Each test makes its own
// Engine, and the queries find the colliders without being handed it. The helper's box is a unit
// cube without a rigidbody, so its faces lie 0.5 from the position given.
GameObject* StaticBox(Engine& e, const std::string& name, const Vec3& pos, int layer = 0) {
    GameObject* o = e.CreateObject(name);
    o->transform().SetPosition(pos);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider>();
    return o;
}

TEST(PhysicsQuery, RaycastReturnsTheNearestHitWithItsData) {
    Engine engine;
    // The farther box is created first, so a cast that just returned the first collider made would
    // fail.
    StaticBox(engine, "far", {0, 0, 10});
    GameObject* near = StaticBox(engine, "near", {0, 0, 5});
    RaycastHit hit;
    // The direction has length 2, yet the distance comes back as 4.5, the near face at 5 - 0.5. It
    // is measured in world units, not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), &near->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // The face at 4.5 lies beyond the limit of 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit)) << "behind the origin";
}

TEST(PhysicsQuery, LayerMasksChooseWhatARayCanHit) {
    Engine engine;
    StaticBox(engine, "l8", {0, 0, 3}, 8);
    StaticBox(engine, "l9", {0, 0, 6}, 9);
    // This box is nearest, so any mask that includes layer 2 returns it. That is how kAll gives
    // "ignored" while the default mask passes through to "l8".
    StaticBox(engine, "ignored", {0, 0, 1}, 2);  // "Ignore Raycast"
    struct Case {
        LayerMask mask;
        const char* expect;  // nullptr: no hit
    };
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, "l8"},
        {Layers::Bit(9), "l9"},
        {Layers::Bit(8) | Layers::Bit(9), "l8"},
        {Layers::kAll, "ignored"},
        {Layers::Bit(3), nullptr},
        {0u, nullptr},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, k.mask);
        // A null name means the ray must miss. The loop moves on here because hit holds nothing
        // worth comparing after a miss.
        if (!k.expect) {
            EXPECT_FALSE(got) << "mask " << k.mask;
            continue;
        }
        ASSERT_TRUE(got) << "mask " << k.mask;
        EXPECT_EQ(hit.gameObject()->name(), k.expect) << "mask " << k.mask;
    }
    // The distance-first overload agrees.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Layers::Bit(9), hit));
    EXPECT_EQ(hit.gameObject()->name(), "l9");
}

TEST(PhysicsQuery, RaycastAllIsSortedAndFiltered) {
    Engine engine;
    // Created from far to near, at z = 9, 6 and 3, so the expected order can only come from
    // sorting by distance. The middle box alone is on layer 9, so masking that layer out leaves b1
    // and b3.
    for (int i = 3; i >= 1; --i) StaticBox(engine, "b" + std::to_string(i), {0, 0, 3.0f * i}, i == 2 ? 9 : 0);
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "b1");
    EXPECT_EQ(hits[1].gameObject()->name(), "b2");
    EXPECT_EQ(hits[2].gameObject()->name(), "b3");
    hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, ~Layers::Bit(9));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject()->name(), "b3");
}

TEST(PhysicsQuery, TriggersAreSkippedUnlessAskedFor) {
    Engine engine;
    GameObject* t = StaticBox(engine, "trigger", {0, 0, 2});
    // Made a trigger after it was created, and the cast below must already respect that by passing
    // through to the wall.
    t->GetComponent<BoxCollider>()->SetIsTrigger(true);
    StaticBox(engine, "wall", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::kAll, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "trigger");
    // The sphere lies around the trigger's centre and the wall is far outside it, so an empty
    // result means the trigger was skipped.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, 0.5f).empty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.5f, Layers::kAll, QueryTriggers::Collide).size(), 1u);
}

TEST(PhysicsQuery, OverlapSphereSeesOnlyEnabledCollidersOnActiveObjects) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    a->AddComponent<SphereCollider>(0.5f);
    GameObject* disabled = engine.CreateObject("disabled");
    disabled->transform().SetPosition({0.8f, 0, 0});
    disabled->AddComponent<SphereCollider>(0.5f)->SetEnabled(false);
    GameObject* inactive = engine.CreateObject("inactive");
    inactive->transform().SetPosition({-0.8f, 0, 0});
    inactive->AddComponent<SphereCollider>(0.5f);
    inactive->SetActive(false);
    // Its surface comes no closer than 4.5 to the origin, out of reach of the 1.5 sphere. The
    // other four are all within reach and differ only in being switched on or off.
    GameObject* far = engine.CreateObject("far");
    far->transform().SetPosition({0, 5, 0});
    far->AddComponent<SphereCollider>(0.5f);
    test::MakeBox(engine, "body", {0, 0, 0.9f});  // dynamic, within reach

    // Turning colliders into names lets the checks compare the order as well as the content.
    // Results come in the order of creation, so those switched on later return to their old places
    // and not to the end.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->gameObject().name());
        return n;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f)), (std::vector<std::string>{"a", "body"}));
    // Switching them back on brings them into the world.
    disabled->GetComponent<SphereCollider>()->SetEnabled(true);
    inactive->SetActive(true);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f)),
              (std::vector<std::string>{"a", "disabled", "inactive", "body"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f, ~Layers::Bit(5))).size(), 4u);
    // A change of layer counts from the very next query, with no step between.
    a->SetLayer(5);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.5f, ~Layers::Bit(5))),
              (std::vector<std::string>{"disabled", "inactive", "body"}));
    // The far sphere spans y = 4.5 to 5.5. The first probe starts inside it, and the second
    // reaches up only to 3.2.
    EXPECT_TRUE(Physics::CheckSphere({0, 5.4f, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({0, 3.0f, 0}, 0.2f));
}

TEST(PhysicsQuery, QueriesSeeTransformsMovedThisFrame) {
    Engine engine;
    GameObject* wall = StaticBox(engine, "wall", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // No step follows, so the query itself has to pick up the new position: the near face is now
    // at 8 - 0.5 = 7.5.
    wall->transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Three times the depth gives a half depth of 1.5, which brings the near face to 8 - 1.5 =
    // 6.5.
    wall->transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f) << "scale changes rebuild the shape";
}

TEST(PhysicsQuery, SphereCastStopsWhereTheSphereTouches) {
    Engine engine;
    StaticBox(engine, "wall", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    // The distance is how far the sphere's centre travels: the face at 4.5 less the radius of 0.5.
    // The hit point is on the wall's face itself, at 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A ray would pass beside the wall where the sphere still grazes it.
    EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, {0, 0, 1}, hit));
    // The wall ends at x = 0.5, leaving a gap of 0.3 to the path of the centre, less than the
    // radius of 0.5.
    EXPECT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, hit));
}

TEST(PhysicsQuery, BoundsFollowTheTransform) {
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    o->transform().SetPosition({1, 2, 3});
    o->transform().SetLocalScale({2, 1, 1});
    // The size is (1, 2, 3) and the centre is offset by 0.5 in local space, and both are scaled.
    // On x the centre is 1 + 0.5 * 2 = 2 and the half width is 1 * 2 / 2 = 1.
    auto* box = o->AddComponent<BoxCollider>(Vec3{1, 2, 3}, Vec3{0.5f, 0, 0});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.5f, 1e-5f);
    // A quarter turn about y swaps the x and z extents, 1 and 1.5. The bounds must be read again
    // because b is a copy.
    o->transform().SetRotation(math::Euler(0, 90, 0));
    b = box->bounds();
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
    box->SetEnabled(false);
    // A disabled collider reports empty bounds and not the last ones it had.
    EXPECT_EQ(box->bounds().extents, Vec3{0.0f});
}

}  // namespace
}  // namespace wk
