/*
 * Checks scene loading and reloading, building object trees from named templates, and the bounds
 * and repeatability of random numbers. Scenes and templates are registered under a name as
 * functions that create objects, which run when that name is loaded or instantiated. LoadSceneNow
 * builds at once, while a reload waits for the end of the frame, so those tests call Step before
 * looking at the result. Destroyed components are counted in a global that the reload test resets
 * first.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace wk {
namespace {

int gDestroyed = 0;
struct Counted : Behaviour {
    void OnDestroy() override { ++gDestroyed; }
};

TEST(SceneTest, ReloadDestroysEverythingButSurvivorsAtFrameEnd) {
    Engine engine;
    gDestroyed = 0;
    int builds = 0;
    SceneManager::Register("World", [&](Engine& e) {
        ++builds;
        e.CreateObject("tree")->AddComponent<Counted>();
        // The cliff has no counter of its own, so each build adds two counted components: tree and
        // rock.
        e.CreateObject("rock", &e.CreateObject("cliff")->transform())->AddComponent<Counted>();
    });
    engine.LoadSceneNow("World");
    GameObject* keeper = engine.CreateObject("music");
    keeper->AddComponent<Counted>();
    engine.DontDestroyOnLoad(keeper);
    engine.Step(0.02f);

    SceneManager::ReloadActiveScene();
    EXPECT_NE(engine.Find("tree"), nullptr);  // nothing happens before the frame ends
    engine.Step(0.02f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(gDestroyed, 2);
    EXPECT_EQ(engine.Find("music"), keeper);
    // A new tree, a new rock and the surviving music object: 2 + 1 = 3. The old tree and rock
    // account for the two destroys.
    EXPECT_EQ(engine.FindObjectsOfType<Counted>().size(), 3u);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "World");
}

TEST(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    Engine engine;
    SceneManager::Register("Here", [](Engine& e) { e.CreateObject("x"); });
    engine.LoadSceneNow("Here");
    // An unregistered name leaves the current scene and its objects in place, even after the frame
    // has ended.
    SceneManager::LoadScene("Nowhere");
    engine.Step(0.02f);
    EXPECT_EQ(engine.activeScene(), "Here");
    EXPECT_NE(engine.Find("x"), nullptr);
}

TEST(SceneTest, TemplatesBuildFreshTreesAtAPose) {
    Engine engine;
    struct Tail : Behaviour {};
    Resources::RegisterTemplate("Test/Animal", [](Engine& e) {
        GameObject* root = e.CreateObject("Animal");
        e.CreateObject("Tail", &root->transform())->AddComponent<Tail>();
        return root;
    });
    GameObject* a = Resources::Instantiate("Test/Animal", Vec3{1, 2, 3}, math::kIdentity);
    GameObject* b = Resources::Instantiate("Test/Animal");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The pose is applied to the root. The tail has no offset of its own, so its world position
    // equals the root's.
    EXPECT_EQ(a->transform().Find("Tail")->position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(engine.FindObjectsOfType<Tail>().size(), 2u);
    EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
}

TEST(RandomTest, RangeBoundsAndSeededRepeatability) {
    Random::InitState(7);
    bool sawMin = false;
    // With three possible values, 2000 draws make it practically impossible to miss 0 by chance.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // int upper bound is exclusive
        sawMin |= v == 0;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(10, 5);  // reversed: (5, 10]
        ASSERT_GT(v, 5);
        ASSERT_LE(v, 10);
    }
    Random::InitState(42);
    const int a = Random::Range(0, 1000000);
    // Seeding again with the same number restarts the sequence, so the first draw repeats.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace wk
