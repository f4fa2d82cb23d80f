// Rigidbodies: forces, constraints, sleep, teleports, kinematic pushes, the layer matrix.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestKit.h"

namespace wk {
namespace {

using test::MakeBox;
using test::MakeGround;
using test::Steps;

// Builds a sphere at the origin with gravity and angular drag switched off, so a test's own pushes
// decide how it moves. The default mass of 2 kg rather than 1 lets a wrongly applied or forgotten
// mass show up in the numbers.
Rigidbody* FloatingBody(Engine& e, float mass = 2.0f) {
    GameObject* o = e.CreateObject("floater");
    o->AddComponent<SphereCollider>(0.5f);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    return rb;
}

TEST(PhysicsRigidbody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one 0.02 s step of a 2 kg body pushed with 10
    };
    // In table order the speeds are 0.1, 0.2, 5 and 10 m/s. Mass divides only Force and Impulse,
    // and the step length scales only Force and Acceleration, so no two modes can be mixed up
    // unnoticed.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& k : cases) {
        Engine engine;
        Rigidbody* rb = FloatingBody(engine);
        // A zero-length step advances no time, so the body is still at rest when the push arrives.
        engine.Step(0.0f);
        rb->AddForce({10, 0, 0}, k.mode);
        engine.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, k.expected, 1e-4f) << static_cast<int>(k.mode);
        // A force lasts one step only.
        engine.Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, k.expected, 1e-4f) << static_cast<int>(k.mode);
    }
}

TEST(PhysicsRigidbody, GravityAndDrag) {
    Engine engine;
    Rigidbody* rb = FloatingBody(engine);
    rb->SetUseGravity(true);
    Steps(engine, 50);
    // Fifty steps of 0.02 s make one second of free fall, hence 9.81 m/s.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    // With gravity gone and the fall speed overwritten, drag is the only thing left to change the
    // velocity.
    Physics::SetGravity({0, 0, 0});
    rb->SetVelocity({10, 0, 0});
    rb->SetDrag(1.0f);
    Steps(engine, 50);
    // Each step keeps (1 - drag*dt) of the speed: 10 * 0.98^50.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(0.98f, 50.0f), 0.02f);
}

TEST(PhysicsRigidbody, ConstraintsFreezeTheChosenAxes) {
    Engine engine;
    Rigidbody* rb = FloatingBody(engine);
    rb->SetUseGravity(true);
    // Gravity and the upward 5 m/s below both act on the frozen Y axis, so the height stays at 0
    // only if the constraint cancels each of them.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationZ);
    rb->SetVelocity({1, 5, 0});
    engine.Step(0.0f);
    // The torque asks for 3 rad/s about all three axes. VelocityChange leaves inertia out of it,
    // so the one free axis should read 3 while the frozen two read 0.
    rb->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    Steps(engine, 25);
    const Vec3 w = rb->angularVelocity();
    EXPECT_FLOAT_EQ(w.x, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    EXPECT_NEAR(w.y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 0.0f);
    // 25 steps are 0.5 s, which at 1 m/s gives 0.5 m along the free X axis.
    EXPECT_NEAR(rb->transform().position().x, 0.5f, 1e-3f);
    // Only yaw: up stays up.
    EXPECT_NEAR(rb->transform().up().y, 1.0f, 1e-5f);
}

TEST(PhysicsRigidbody, SleepUntilWokenOrPushed) {
    Engine engine;
    Rigidbody* rb = FloatingBody(engine);
    rb->SetUseGravity(true);
    // One step under gravity gives the body a downward speed first, so sleeping has to halt a body
    // that is already moving.
    engine.Step(0.02f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    const float y = rb->transform().position().y;
    Steps(engine, 10);
    EXPECT_FLOAT_EQ(rb->transform().position().y, y) << "asleep in mid-air";
    // An impulse of 1 on 2 kg adds only 0.5 m/s upwards, while ten steps of gravity take away
    // about 1.96 m/s. The body therefore ends up below its sleeping height although it was pushed
    // up.
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    // Checked before any step: the push itself must wake the body.
    EXPECT_FALSE(rb->IsSleeping());
    Steps(engine, 10);
    EXPECT_LT(rb->transform().position().y, y);
}

TEST(PhysicsRigidbody, TeleportingADynamicBodyMovesItThere) {
    Engine engine;
    MakeGround(engine);
    GameObject* box = MakeBox(engine, "box", {0, 0.5f, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    Steps(engine, 200);
    // Sleep is the precondition here, since the teleport must also wake a body that has stopped
    // simulating.
    ASSERT_TRUE(rb->IsSleeping());
    box->transform().SetPosition({5, 10, -3});
    engine.Step(0.02f);
    EXPECT_NEAR(rb->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->position().z, -3.0f, 1e-4f);
    EXPECT_LT(rb->position().y, 10.0f) << "woken and falling from the new place";
    // Falling 9.5 m takes about 1.4 s, and 150 steps give 3 s, which leaves time to settle at the
    // half-height of 0.5.
    Steps(engine, 150);
    EXPECT_NEAR(box->transform().position().x, 5.0f, 0.01f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsRigidbody, KinematicBodyPushesADynamicOneAndIsNotPushedBack) {
    Engine engine;
    MakeGround(engine);
    GameObject* crate = MakeBox(engine, "crate", {0, 0.5f, 0});
    // Starts 0.1 m above the height at which such a box rests, so an unchanged y later shows that
    // neither gravity nor contact moved it.
    GameObject* pusher = MakeBox(engine, "pusher", {-2, 0.6f, 0});
    auto* kin = pusher->GetComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    Steps(engine, 10);
    for (int i = 0; i < 100; ++i) {  // 3 m at 1.5 m/s
        // The target is taken from the current transform each time, so 100 moves of 0.03 m add up
        // to 3 m, from -2 to 1.
        kin->MovePosition(pusher->transform().position() + Vec3{0.03f, 0, 0});
        engine.Step(0.02f);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f) << "moved exactly as told";
    EXPECT_NEAR(pusher->transform().position().y, 0.6f, 1e-5f);
    EXPECT_NEAR(kin->velocity().x, 1.5f, 0.01f);
    // With the pusher's centre at 1 and half a metre for each box, the crate's centre belongs near
    // 2. The upper bound catches a crate that was flung rather than pushed.
    EXPECT_GT(crate->transform().position().x, 1.9f) << "shoved ahead of the pusher";
    EXPECT_LT(crate->transform().position().x, 2.5f);
}

TEST(PhysicsRigidbody, MovingAKinematicTransformCarriesItsCollider) {
    Engine engine;
    GameObject* lift = MakeBox(engine, "lift", {0, 0, 0});
    lift->GetComponent<Rigidbody>()->SetIsKinematic(true);
    engine.Step(0.02f);
    lift->transform().SetPosition({0, 3, 0});
    RaycastHit hit;
    // No step runs between the move and this ray, so the query itself must see the new place. The
    // top face is at 3 + 0.5.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST(PhysicsRigidbody, LayerMatrixDecidesWhoCollides) {
    struct Case {
        bool ignore;
        bool rests;
    };
    for (const Case k : {Case{false, true}, Case{true, false}}) {
        Engine engine;
        GameObject* ground = MakeGround(engine);
        ground->SetLayer(9);
        GameObject* box = MakeBox(engine, "box", {0, 1.0f, 0});
        box->SetLayer(8);
        Physics::IgnoreLayerCollision(8, 9, k.ignore);
        // Asked with the layers swapped, because the matrix must answer the same in either order.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), k.ignore);
        Steps(engine, 60);
        // A box that collides rests at 0.5, while one that ignores the ground falls about 7 m in
        // 1.2 s, so 0.4 separates the two clearly.
        EXPECT_EQ(box->transform().position().y > 0.4f, k.rests) << "ignore " << k.ignore;
    }
}

TEST(PhysicsRigidbody, ChangingLayerAtRunTimeTakesEffect) {
    Engine engine;
    MakeGround(engine);
    GameObject* box = MakeBox(engine, "box", {0, 0.5f, 0});
    auto* log = box->AddComponent<test::ContactLog>();
    // The box is not on layer 12 yet, so it still rests on the ground and has a contact to lose
    // later.
    Physics::IgnoreLayerCollision(0, 12);
    Steps(engine, 20);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    box->SetLayer(12);
    // Woken explicitly so that a resting body starts to fall under the new layer.
    box->GetComponent<Rigidbody>()->WakeUp();
    Steps(engine, 30);
    EXPECT_LT(box->transform().position().y, 0.0f) << "fell through the ground it now ignores";
    EXPECT_EQ(log->Count("Exit:ground"), 1);
    // And back again, when the matrix allows it.
    Physics::IgnoreLayerCollision(0, 12, false);
    box->transform().SetPosition({0, 0.6f, 0});
    Steps(engine, 20);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->Count("Enter:ground"), 2);
}

TEST(PhysicsRigidbody, CompoundBodyRotatesAboutItsCentreOfMass) {
    Engine engine;
    GameObject* o = engine.CreateObject("dumbbell");
    o->AddComponent<SphereCollider>(0.5f, Vec3{-1, 0, 0});
    o->AddComponent<SphereCollider>(0.5f, Vec3{3, 0, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    engine.Step(0.02f);
    // Two equal spheres at -1 and 3 balance at their midpoint, 1. Local and world values agree
    // because the object is at the origin.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    rb->SetAngularVelocity({0, 1, 0});
    Steps(engine, 50);
    // The centre of mass stays put while the object's origin swings around it.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(o->transform().position() - Vec3{1, 0, 0}), 1.0f, 1e-3f);
    // About one radian of turn carries the origin nearly 1 m along its circle, so this rules out a
    // body that never turned.
    EXPECT_GT(glm::length(o->transform().position()), 0.3f);
}

TEST(PhysicsRigidbody, ValuesSetBeforeJoiningAreKept) {
    Engine engine;
    GameObject* o = engine.CreateObject("late");
    // Kept inactive while it is set up, so the velocity is given to a body outside the world and
    // must carry over on activation: 3 m/s for one second is 3 m.
    o->SetActive(false);
    o->AddComponent<SphereCollider>(0.5f);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 3});
    EXPECT_FALSE(rb->inWorld());
    o->SetActive(true);
    Steps(engine, 50);
    EXPECT_NEAR(o->transform().position().z, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace wk
