// Lifecycle and frame order of behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

namespace wk {
namespace {

// Steps an engine by hand and checks which callbacks its behaviours receive and in what order.
// Recorder appends a line to this shared log for each callback, and most tests compare the
// complete log, so an extra or missing call fails as surely as a wrong order. Tests clear the log
// midway to look at one phase alone. Many steps use a time of zero, which runs a frame without any
// FixedUpdate.
std::vector<std::string> gLog;

// The id goes in front of each entry, so calls on several objects can be told apart in one log.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void Awake() override { gLog.push_back(id_ + ".Awake"); }
    void OnEnable() override { gLog.push_back(id_ + ".OnEnable"); }
    void Start() override { gLog.push_back(id_ + ".Start"); }
    void Update() override { gLog.push_back(id_ + ".Update"); }
    void FixedUpdate() override { gLog.push_back(id_ + ".FixedUpdate"); }
    void LateUpdate() override { gLog.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(id_ + ".OnDestroy"); }

private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log is global and outlives a test, while the engine is a fixture member and is new for
    // each one.
    void SetUp() override { gLog.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, FirstFrameRunsStartThenFixedThenUpdateThenLate) {
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>();
    // On an active object AddComponent itself runs Awake and OnEnable; Start waits for the next
    // Step.
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gLog.clear();
    // 0.02 s is exactly one fixed step, hence the single FixedUpdate.
    engine.Step(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneAwakesEveryObjectBeforeAnyStart) {
    SceneManager::Register("Two", [](Engine& e) {
        e.CreateObject("a")->AddComponent<Recorder>("a");
        e.CreateObject("b")->AddComponent<Recorder>("b");
    });
    // Both objects wake during loading, each getting Awake and OnEnable before the next object's
    // turn. The frame then runs phase by phase, going through the objects in creation order.
    engine.LoadSceneNow("Two");
    engine.Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                              "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndTheCap) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = engine.CreateObject("c")->AddComponent<Counter>();
    struct Case {
        float dt;
        float scale;
        int steps;
    };
    // 0.05 s → 2 steps (0.01 carried); 0.05 more → 3 steps (carry used); a 1 s hitch is capped
    // at 1/3 s → 16 more; at time scale 0 nothing advances.
    const Case cases[] = {{0.05f, 1.0f, 2}, {0.05f, 1.0f, 3}, {1.0f, 1.0f, 16}, {0.5f, 0.0f, 0}};
    // The rows share one engine and depend on their order, since time left over from one row
    // counts in the next. The capped row yields 16 because 1/3 s holds 16 whole steps of 0.02 s,
    // or 0.32 s.
    for (const Case& k : cases) {
        Time::SetTimeScale(k.scale);
        // Reset so that the count belongs to this Step alone.
        c->fixed = 0;
        engine.Step(k.dt);
        EXPECT_EQ(c->fixed, k.steps) << "dt " << k.dt << " scale " << k.scale;
    }
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject* o = engine.CreateObject("o");
    // Must come before AddComponent, which would otherwise wake the behaviour at once.
    o->SetActive(false);
    o->AddComponent<Recorder>();
    engine.Step(0.02f);
    EXPECT_TRUE(gLog.empty());
    o->SetActive(true);
    engine.Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsWhenFirstEnabled) {
    auto* r = engine.CreateObject("o")->AddComponent<Recorder>();
    // Awake and OnEnable have already run inside AddComponent, so disabling adds an OnDisable, and
    // the frame that follows brings neither Start nor Update.
    r->SetEnabled(false);
    engine.Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    gLog.clear();
    // Enabling again repeats OnEnable but not Awake; Start, still owed, comes in the next frame.
    r->SetEnabled(true);
    engine.Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndReachesChildren) {
    GameObject* parent = engine.CreateObject("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = engine.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    // Watches the child, which is never destroyed directly, to show that destroying the parent
    // reaches it.
    Ref<GameObject> childRef(child);
    engine.Step(0.0f);
    gLog.clear();
    Object::Destroy(parent);
    EXPECT_FALSE(childRef);     // reads as gone at once
    EXPECT_TRUE(gLog.empty());  // callbacks come at the end of the frame
    // The doomed objects get no Update in this frame, only OnDisable and OnDestroy, the parent
    // before the child.
    engine.Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(engine.Find("c"), nullptr);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* o = engine.CreateObject("o");
    Object::Destroy(o, 1.0f);
    // Three steps make 0.75 s, short of the delay, and the fourth reaches 1.0 exactly, as quarters
    // add without rounding. A single step of 1 s would not do, because long frames are capped at
    // 1/3 s.
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    EXPECT_NE(engine.Find("o"), nullptr);
    engine.Step(0.25f);
    EXPECT_EQ(engine.Find("o"), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedInUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Limits the spawner to one object; otherwise the second frame would create another
            // and add to the log.
            if (done) return;
            done = true;
            gameObject().engine().CreateObject("n")->AddComponent<Recorder>("n");
        }
    };
    engine.CreateObject("s")->AddComponent<Spawner>();
    engine.Step(0.0f);
    // Waking is immediate even in the middle of Update, but the new behaviour gets no LateUpdate
    // in the frame that created it.
    EXPECT_EQ(gLog, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    gLog.clear();
    engine.Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchLetsATemplateSetFieldsBeforeAwake) {
    struct Tuned : Behaviour {
        int speed = 1;
        int seenInAwake = 0;
        void Awake() override { seenInAwake = speed; }
    };
    Tuned* t = nullptr;
    {
        // Holds back Awake until the batch goes out of scope at the closing brace. Without it
        // Awake would run inside AddComponent and see the speed of 1 instead of 12.
        Engine::SpawnBatch batch(engine);
        t = engine.CreateObject("t")->AddComponent<Tuned>();
        t->speed = 12;
    }
    EXPECT_EQ(t->seenInAwake, 12);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST_F(LifecycleTest, DestroyingAChildThenItsParentDeliversEachOnDestroyOnce) {
    GameObject* parent = engine.CreateObject("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = engine.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    engine.Step(0.0f);
    gLog.clear();
    // The child is now due twice, once by itself and once through its parent, yet must hear
    // OnDestroy once. Counting entries leaves the order of the two objects open.
    Object::Destroy(child);
    Object::Destroy(parent);
    engine.Step(0.0f);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "p.OnDestroy"), 1);
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(LifecycleTest, AChainOfDestroysFromOnDestroyIsDeliveredBeforeAnythingIsFreed) {
    // Each link destroys the next when it goes; the whole chain ends within one frame
    // and every link hears its OnDestroy (none is freed silently).
    struct Link : Behaviour {
        // A Ref reads as empty once its object is destroyed, so the test in OnDestroy skips a link
        // that is already gone.
        Ref<GameObject> next;
        int* destroyed = nullptr;
        void OnDestroy() override {
            ++*destroyed;
            if (next) Object::Destroy(next.get());
        }
    };
    int destroyed = 0;
    // Each link is marked only while the one before it is being destroyed, so a single pass over
    // the objects marked at the start would reach just the first of the 40.
    constexpr int kLinks = 40;
    std::vector<GameObject*> links;
    for (int i = 0; i < kLinks; ++i) links.push_back(engine.CreateObject("link"));
    // A second loop, because each link points to the following object, which must already exist.
    // The last one keeps an empty next and ends the chain.
    for (int i = 0; i < kLinks; ++i) {
        auto* l = links[i]->AddComponent<Link>();
        l->destroyed = &destroyed;
        if (i + 1 < kLinks) l->next = links[i + 1];
    }
    engine.Step(0.0f);
    Object::Destroy(links[0]);
    engine.Step(0.0f);
    // Exactly 40 means that no link was missed and none was told twice.
    EXPECT_EQ(destroyed, kLinks);
    EXPECT_TRUE(engine.objects().empty());
}

}  // namespace
}  // namespace wk
