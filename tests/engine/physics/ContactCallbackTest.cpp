// Contact and trigger callbacks: who hears them, how often, and how contacts end.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestKit.h"

namespace wk {
namespace {

using test::ContactLog;
using test::MakeBox;
using test::MakeGround;
using test::Steps;

class PhysicsContact : public ::testing::Test {
protected:
    // The order of these members matters: the ground is created in the engine, and its log is
    // added to the ground.
    Engine engine;
    GameObject* ground = MakeGround(engine);
    ContactLog* groundLog = ground->AddComponent<ContactLog>();
};

TEST_F(PhysicsContact, LandingBoxHearsEnterThenStaysWithUpwardNormal) {
    GameObject* box = MakeBox(engine, "box", {0, 2, 0});
    auto* log = box->AddComponent<ContactLog>();
    // The box falls 1.5 m, to rest with its centre at 0.5. That takes about 28 of the 60 steps, so
    // the log ends in stays.
    Steps(engine, 60);
    ASSERT_GE(log->events.size(), 2u);
    EXPECT_EQ(log->events.front(), "Enter:ground");
    EXPECT_EQ(log->Count("Enter:ground"), 1);
    EXPECT_EQ(log->Count("Exit:ground"), 0);
    EXPECT_EQ(log->events.back(), "Stay:ground");
    // The ground hears the mirror image, with the box's rigidbody as the other side.
    EXPECT_EQ(groundLog->events.front(), "Enter:box");
    EXPECT_EQ(groundLog->last.rigidbody, box->GetComponent<Rigidbody>());
    // The ground has no Rigidbody, so the box can identify what it hit only by the collider.
    EXPECT_EQ(log->last.rigidbody, nullptr);
    EXPECT_EQ(log->last.collider, ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(log->lastNormal.y, 1.0f, 1e-3f);  // from the ground towards the box
    EXPECT_NEAR(groundLog->lastNormal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsContact, EnterCarriesTheImpactVelocity) {
    GameObject* box = MakeBox(engine, "box", {0, 3, 0});
    // Copies the values inside the callback, since by the end of the run the box is at rest and
    // its speed is gone. The override does not call the base, so this log holds no Enter entry.
    struct FirstHit : ContactLog {
        Vec3 relative{0.0f};
        int points = 0;
        void OnCollisionEnter(const Collision& c) override {
            relative = c.relativeVelocity;
            points = static_cast<int>(c.contactCount());
        }
    };
    auto* hit = box->AddComponent<FirstHit>();
    // The fall takes about 0.71 s, or 36 steps. Gravity adds about 0.2 m/s per step, so the speed
    // at impact depends a little on where in a step the contact falls; the tolerance below leaves
    // room for that.
    Steps(engine, 60);
    // Dropped from 2.5 m above the contact: about sqrt(2 g h) = 7 m/s downwards, so the
    // ground moves up at that speed relative to the box.
    EXPECT_NEAR(hit->relative.y, 7.0f, 0.5f);
    EXPECT_GE(hit->points, 1);
}

TEST_F(PhysicsContact, DisablingAColliderMidContactGivesOneExitToBothSides) {
    GameObject* box = MakeBox(engine, "box", {0, 0.5f, 0});
    auto* log = box->AddComponent<ContactLog>();
    Steps(engine, 10);
    ASSERT_EQ(log->Count("Enter:ground"), 1);
    // The exit is delivered from within this call. The counts are checked before another step
    // runs, and again after 20 more to show that stepping does not report the same ending twice.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(log->Count("Exit:ground"), 1) << "exit comes at once";
    EXPECT_EQ(groundLog->Count("Exit:box"), 1);
    Steps(engine, 20);
    EXPECT_EQ(log->Count("Exit:ground"), 1);
    EXPECT_EQ(groundLog->Count("Exit:box"), 1);
    EXPECT_EQ(log->Count("Enter:ground"), 1);
    // Without a collider the body falls through the ground.
    EXPECT_LT(box->transform().position().y, 0.0f);
}

TEST_F(PhysicsContact, EndingTheContactOtherwiseAlsoGivesExactlyOneExit) {
    enum class How { DisableGround, DeactivateBox, DestroyBox, DestroyCollider };
    for (How how : {How::DisableGround, How::DeactivateBox, How::DestroyBox, How::DestroyCollider}) {
        // A new engine for each way of ending, so that counts and leftover contacts do not carry
        // over.
        Engine e;
        GameObject* g = MakeGround(e);
        // Only the ground's log is read, because the box and a log on it would not outlive
        // DestroyBox.
        auto* gLog = g->AddComponent<ContactLog>();
        GameObject* box = MakeBox(e, "box", {0, 0.5f, 0});
        Steps(e, 10);
        ASSERT_EQ(gLog->Count("Enter:box"), 1);
        switch (how) {
            case How::DisableGround: g->GetComponent<BoxCollider>()->SetEnabled(false); break;
            case How::DeactivateBox: box->SetActive(false); break;
            case How::DestroyBox: e.Destroy(box); break;
            case How::DestroyCollider: e.Destroy(box->GetComponent<BoxCollider>()); break;
        }
        // Unlike the test above, this one does not ask when the exit comes, only that there is
        // exactly one after 20 steps.
        Steps(e, 20);
        EXPECT_EQ(gLog->Count("Exit:box"), 1) << static_cast<int>(how);
        EXPECT_EQ(gLog->Count("Enter:box"), 1) << static_cast<int>(how);
    }
}

TEST_F(PhysicsContact, ReactivatedBoxTouchesAgain) {
    GameObject* box = MakeBox(engine, "box", {0, 0.5f, 0});
    Steps(engine, 10);
    // Deactivating ends the first contact and reactivating starts a second, hence two enters and
    // one exit. The height check shows that the box did not fall while inactive.
    box->SetActive(false);
    Steps(engine, 5);
    box->SetActive(true);
    Steps(engine, 5);
    EXPECT_EQ(groundLog->Count("Enter:box"), 2);
    EXPECT_EQ(groundLog->Count("Exit:box"), 1);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsContact, ChildColliderReportsToItsOwnAndTheBodysBehaviours) {
    GameObject* body = engine.CreateObject("body");
    body->transform().SetPosition({0, 2, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    auto* bodyLog = body->AddComponent<ContactLog>();
    GameObject* foot = engine.CreateObject("foot", &body->transform());
    foot->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    // The only collider is on the child, yet it belongs to the parent's Rigidbody. Its bottom is
    // 0.5 + 0.25 = 0.75 m below the body's origin.
    auto* footBox = foot->AddComponent<BoxCollider>(Vec3{0.5f});
    auto* footLog = foot->AddComponent<ContactLog>();
    Steps(engine, 80);

    EXPECT_EQ(footBox->attachedRigidbody(), rb);
    // One contact is told both to the object with the collider and to the object with the body.
    // Where these are the same object, as with a plain box, it is heard once.
    EXPECT_EQ(bodyLog->Count("Enter:ground"), 1);
    EXPECT_EQ(footLog->Count("Enter:ground"), 1);
    // Tells the body which of its colliders was touched.
    EXPECT_EQ(bodyLog->lastThisCollider, footBox);
    // The ground hears the foot, with the parent's rigidbody and transform.
    EXPECT_EQ(groundLog->Count("Enter:foot"), 1);
    EXPECT_EQ(groundLog->last.rigidbody, rb);
    EXPECT_EQ(groundLog->last.transform, &body->transform());
    // The body rests on its foot: foot bottom at 0, so the body is 0.75 m up.
    EXPECT_NEAR(body->transform().position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsContact, CallbacksComeInInstanceIdOrder) {
    // Three boxes land in the same step; the ground hears them in creation order
    // whatever order Bullet found them in.
    std::vector<GameObject*> boxes;
    // Created from right to left, at x = 2, 0 and -2, so that creation order differs from order
    // along x. Each box falls 0.1 m, about 7 steps.
    for (int i = 0; i < 3; ++i) boxes.push_back(MakeBox(engine, "b" + std::to_string(i), {2.0f - 2.0f * i, 0.6f, 0}));
    Steps(engine, 10);
    std::vector<std::string> enters;
    for (auto& e : groundLog->events)
        if (e.rfind("Enter:", 0) == 0) enters.push_back(e);
    EXPECT_EQ(enters, (std::vector<std::string>{"Enter:b0", "Enter:b1", "Enter:b2"}));
}

TEST_F(PhysicsContact, ExitCallbackMayDestroyOrDisableSafely) {
    // A handler that reacts to its exit by disabling another collider that is also in
    // contact; every contact still ends once.
    GameObject* a = MakeBox(engine, "a", {-2, 0.5f, 0});
    GameObject* b = MakeBox(engine, "b", {2, 0.5f, 0});
    struct Chain : ContactLog {
        Collider* other = nullptr;
        void OnCollisionExit(const Collision& c) override {
            // Logs the exit first, then disables the other collider, so that b's contact ends
            // while a's exit is still being delivered.
            ContactLog::OnCollisionExit(c);
            if (other) other->SetEnabled(false);
        }
    };
    auto* chain = a->AddComponent<Chain>();
    chain->other = b->GetComponent<BoxCollider>();
    Steps(engine, 5);
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(engine, 5);
    EXPECT_EQ(groundLog->Count("Exit:a"), 1);
    EXPECT_EQ(groundLog->Count("Exit:b"), 1);
}

// ---- triggers ----

class PhysicsTrigger : public ::testing::Test {
protected:
    // No ground is needed: the bodies here are kinematic or have gravity off, so they move only as
    // each test tells them.
    Engine engine;
};

TEST_F(PhysicsTrigger, SpherePassingThroughEntersAndExitsOnce) {
    GameObject* zone = engine.CreateObject("zone");
    // The box spans -1 to 1, so a ball of radius 0.5 overlaps it from x = -1.5 to 1.5: 3 m at 5
    // m/s, about 30 steps. More than 5 stays is therefore a loose bound.
    auto* box = zone->AddComponent<BoxCollider>(Vec3{2.0f});
    box->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();

    GameObject* ball = engine.CreateObject("ball");
    ball->transform().SetPosition({-5, 0, 0});
    ball->AddComponent<SphereCollider>(0.5f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({5, 0, 0});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(engine, 100);  // 10 m: from -5 to +5, through the 2 m box

    EXPECT_GT(ball->transform().position().x, 4.5f);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f) << "triggers don't push";
    for (ContactLog* log : {zoneLog, ballLog}) {
        const std::string other = log == zoneLog ? "ball" : "zone";
        EXPECT_EQ(log->Count("TEnter:" + other), 1);
        EXPECT_EQ(log->Count("TExit:" + other), 1);
        EXPECT_GT(log->Count("TStay:" + other), 5);
        // The match is on the start of an entry, so "TEnter:" does not count as "Enter".
        EXPECT_EQ(log->CountPrefix("Enter"), 0) << "no collision callbacks for triggers";
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front(), "TEnter:" + other);
        EXPECT_EQ(log->events.back(), "TExit:" + other);
    }
}

TEST_F(PhysicsTrigger, TriggerPairsNeedARigidbodyOnOneSide) {
    struct Case {
        bool kinematicMover;  // else the mover has no rigidbody at all
        int enters;
    };
    // The mover crosses the zone from -4 to 4 in 40 steps of 0.2 m both times. Without a Rigidbody
    // on either side the shapes overlap just the same, but no enter or exit is reported.
    for (const Case k : {Case{true, 1}, Case{false, 0}}) {
        Engine e;
        GameObject* zone = e.CreateObject("zone");
        zone->AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
        auto* log = zone->AddComponent<ContactLog>();
        GameObject* mover = e.CreateObject("mover");
        mover->transform().SetPosition({-4, 0, 0});
        mover->AddComponent<BoxCollider>();
        Rigidbody* rb = nullptr;
        if (k.kinematicMover) {
            rb = mover->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
        }
        for (int i = 0; i < 40; ++i) {
            // Starts from where the last step left the mover, so a MovePosition that was not
            // carried out would leave it short of the zone.
            const Vec3 next = mover->transform().position() + Vec3{0.2f, 0, 0};
            if (rb)
                rb->MovePosition(next);
            else
                mover->transform().SetPosition(next);
            e.Step(0.02f);
        }
        EXPECT_EQ(log->Count("TEnter:mover"), k.enters) << "kinematic " << k.kinematicMover;
        EXPECT_EQ(log->Count("TExit:mover"), k.enters) << "kinematic " << k.kinematicMover;
    }
}

TEST_F(PhysicsTrigger, TriggerOnAMovingBodyFollowsIt) {
    GameObject* target = engine.CreateObject("target");
    target->transform().SetPosition({6, 0, 0});
    target->AddComponent<BoxCollider>();
    GameObject* runner = engine.CreateObject("runner");
    auto* rb = runner->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    runner->AddComponent<SphereCollider>(0.5f);
    GameObject* sense = engine.CreateObject("sense", &runner->transform());
    // The trigger hangs on a child and has to move with the runner's body. Left at the origin it
    // would reach only x = 1.5 and miss the target.
    sense->AddComponent<SphereCollider>(1.5f)->SetIsTrigger(true);
    // The log is on the runner, not on the child with the trigger, so this also checks that the
    // body's object hears its children's triggers.
    auto* runnerLog = runner->AddComponent<ContactLog>();
    rb->SetVelocity({2, 0, 0});
    Steps(engine, 50);  // at x = 2 the sense sphere reaches 3.5; the target starts at 5.5
    EXPECT_EQ(runnerLog->Count("TEnter:target"), 0);
    Steps(engine, 60);  // at x = 4.4 it reaches 5.9, the body itself only 4.9
    EXPECT_EQ(runnerLog->Count("TEnter:target"), 1);
    // The solid sphere stops 0.6 m short of the target, so the enter above can only have come from
    // the trigger.
    EXPECT_EQ(runnerLog->CountPrefix("Enter:"), 0);
}

}  // namespace
}  // namespace wk
