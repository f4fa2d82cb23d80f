// The population: the count-weighted habitat draw, the batch size, placement around the
// player from the pool, a landmark group's trigger firing once, and a creature that
// sleeps while no camera sees it and wakes when one does.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/VisibilitySystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Resources.h"
#include "game/creatures/EnemyCreatorPlace.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/creatures/EnemyTrigger.h"
#include "game/creatures/PhysicalIdleMovement.h"
#include "CreatureTestScene.h"

namespace wk {
namespace {

using ES = Constants::EnemyState;
using ET = Constants::EnemyType;

// A generator whose random draws come from a script.
struct ScriptedGenerator {
    // The callback holds a pointer to this object, so the script must stay where it was built and
    // outlive every draw the generator makes.
    explicit ScriptedGenerator(Engine& engine) {
        generator = engine.CreateObject("EnemyGenerator")->AddComponent<EnemyGenerator>();
        generator->randomRange = [this](int min, int max) {
            // An empty script answers with the lower bound, so a case that needs no particular
            // roll can leave its list empty. A draw too many therefore goes on quietly instead of
            // failing here.
            if (rolls.empty()) return min;
            const int r = rolls.front();
            rolls.pop_front();
            // A scripted roll must be one the real draw could give: the lower bound is included,
            // the upper bound is not.
            EXPECT_GE(r, min);
            EXPECT_LT(r, max);
            return r;
        };
    }
    EnemyGenerator* generator = nullptr;
    std::deque<int> rolls;
};

struct DrawCase {
    const char* name;
    // The type the draw must avoid; kEnemyNone avoids nothing.
    ET oldType;
    std::deque<int> rolls;
    ET expected;
};

class EnemyTypeDrawTest : public ::testing::TestWithParam<DrawCase> {
protected:
    test::CreatureScene scene;
};

// Counts 4 (land) and 2 (water): r 0-2 land, 3-4 water, 5 none — a none, or the type to
// avoid, draws again, at most four times.
TEST_P(EnemyTypeDrawTest, DrawIsWeightedByCountsAndAvoidsTheOldType) {
    ScriptedGenerator g(scene.engine);
    g.generator->enemiesData = {{"Creatures/A", 4, ET::kEnemyLand}, {"Creatures/B", 2, ET::kEnemyWater}};
    // The total is worked out from enemiesData, so this has to follow the assignment above: 4 + 2
    // = 6, which the draw depends on.
    g.generator->CalculateMaxEnemies();
    ASSERT_EQ(g.generator->maxEnemies, 6);
    g.rolls = GetParam().rolls;
    EXPECT_EQ(g.generator->GetEnemyTypeToAdd(GetParam().oldType), GetParam().expected);
    // Leftover rolls mean the generator stopped drawing sooner than the case expects, which the
    // returned type alone might not show.
    EXPECT_TRUE(g.rolls.empty()) << "draws left over";
}

// In AvoidsLand the 0 falls on land, the type to avoid, so the 3 is drawn and gives water. In the
// last case the refused 1 and three 5s use up all four draws, so the answer is none.
INSTANTIATE_TEST_SUITE_P(
    Draws, EnemyTypeDrawTest,
    ::testing::Values(DrawCase{"R0Land", ET::kEnemyNone, {0}, ET::kEnemyLand},
                      DrawCase{"R2Land", ET::kEnemyNone, {2}, ET::kEnemyLand},
                      DrawCase{"R3Water", ET::kEnemyNone, {3}, ET::kEnemyWater},
                      DrawCase{"R4Water", ET::kEnemyNone, {4}, ET::kEnemyWater},
                      DrawCase{"R5DrawsAgain", ET::kEnemyNone, {5, 1}, ET::kEnemyLand},
                      DrawCase{"FourNonesGiveNone", ET::kEnemyNone, {5, 5, 5, 5}, ET::kEnemyNone},
                      DrawCase{"AvoidsLand", ET::kEnemyLand, {0, 3}, ET::kEnemyWater},
                      DrawCase{
                          "NoneAfterLandFallsBackToLandAndDrawsAgain", ET::kEnemyLand, {1, 5, 5, 5}, ET::kEnemyNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The places still free are poolSize less alreadyPlaced, and that difference decides the size of
// the batch.
struct BatchCase {
    int poolSize;
    int alreadyPlaced;
    std::deque<int> rolls;
    int expectedBatch;
};

class EnemyBatchTest : public ::testing::TestWithParam<BatchCase> {
protected:
    test::CreatureScene scene;
};

// With no free creature to find the world stays as it was, but the batch still counts.
TEST_P(EnemyBatchTest, BatchIsThreeToFiveWhileMoreThanFivePlacesAreFreeAndOneOtherwise) {
    ScriptedGenerator g(scene.engine);
    g.generator->enemiesData = {{"Creatures/A", GetParam().poolSize, ET::kEnemyLand}};
    // Init is not run in this test, so placing is switched on by hand.
    g.generator->canPlaceEnemies = true;
    // Only the counter is preset; no creatures stand behind it. The batch is then read as the
    // growth of this counter.
    g.generator->totalEnemies = GetParam().alreadyPlaced;
    g.rolls = GetParam().rolls;
    g.generator->PlaceEnemies(false, -1);
    EXPECT_EQ(g.generator->totalEnemies - GetParam().alreadyPlaced, GetParam().expectedBatch);
}

// With 5 places free (5 - 0 or 10 - 5) the batch is one and no roll is scripted. With 6 free a
// roll of 2 gives 3, and with 10 free a roll of 4 gives 5, so the batch is the roll plus one. A
// full pool, 10 of 10, adds nothing.
INSTANTIATE_TEST_SUITE_P(Batches, EnemyBatchTest,
                         ::testing::Values(BatchCase{5, 0, {}, 1}, BatchCase{10, 5, {}, 1}, BatchCase{10, 4, {2}, 3},
                                           BatchCase{10, 0, {4}, 5}, BatchCase{10, 10, {}, 0}));

class EnemyPopulationTest : public ::testing::Test {
protected:
    test::CreatureScene scene;

    // The template is captured by value because the factory runs later, when a temporary passed in
    // here is already gone.
    void RegisterSpecies(const CreatureTemplate& t) {
        Resources::RegisterTemplate(t.TemplatePath(), [t](Engine& e) { return CreatureTemplates::Build(e, t); });
    }
};

TEST_F(EnemyPopulationTest, InitBuildsThePoolAndBatchesLandBehindAndBesideThePlayer) {
    RegisterSpecies(test::TestSpecies("PoolDeer", false));
    auto* generator = scene.engine.CreateObject("EnemyGenerator")->AddComponent<EnemyGenerator>();
    generator->enemyPool = scene.engine.CreateObject("EnemyPool");
    // The path must match the one the species was registered under, and eight places leave more
    // than five free, so the first batch is three to five.
    generator->enemiesData = {{"Creatures/PoolDeer", 8, ET::kEnemyLand}};
    generator->placementDifference = 10.0f;
    scene.session->enemyGenerator = generator;
    generator->Init();
    ASSERT_EQ(generator->enemyList.size(), 8u);
    for (const auto& e : generator->enemyList) {
        EXPECT_EQ(e->state, ES::kEnemyFree);
        EXPECT_FALSE(e->gameObject().activeSelf());
    }
    // The first batch comes half an interval after the start.
    scene.Seconds(7.4f);
    // Nothing at 7.4 s and a batch by 7.6 s puts the first one at about 7.5 s, which makes a full
    // interval about 15 s.
    EXPECT_EQ(generator->totalEnemies, 0);
    scene.Seconds(0.2f);
    const int placed = generator->totalEnemies;
    EXPECT_GE(placed, 3);
    EXPECT_LE(placed, 5);
    const Vec3 p = scene.player->transform().position();
    const Vec3 back = -scene.player->transform().forward();
    int behind = 0;
    for (const auto& e : generator->enemyList) {
        if (e->state == ES::kEnemyFree) continue;
        const Vec3 d = e->transform().position() - p;
        const float distance = glm::length(math::Flat(d));
        // The expected distance is (10 + 5) x 2.5 = 37.5 m, where 10 is the placementDifference
        // set above; one metre is allowed for movement since placing.
        EXPECT_GT(distance, (10.0f + 5.0f) * 2.5f - 1.0f);
        // A dot product above 0.9 means within about 26 degrees of straight behind the player.
        // Exactly one creature of the batch may lie there.
        behind += glm::dot(math::Normalized(math::Flat(d)), back) > 0.9f;
    }
    EXPECT_EQ(behind, 1);
    generator->StopGeneration();
    // Sixteen seconds is longer than a full interval, so a generator still running would have
    // added another batch.
    scene.Seconds(16.0f);
    EXPECT_EQ(generator->totalEnemies, placed);
}

TEST_F(EnemyPopulationTest, GroupTriggerProvokesItsCreaturesOnce) {
    CreatureTemplate t = test::TestSpecies("GroupWolf", true);
    GameObject* placeObject = scene.engine.CreateObject("Group");
    auto* place = placeObject->AddComponent<EnemyCreatorPlace>();
    for (int i = 0; i < 2; ++i) {
        GameObject* go = nullptr;
        {
            Engine::SpawnBatch batch(scene.engine);
            go = CreatureTemplates::Build(scene.engine, t);
        }
        go->transform().SetParent(&placeObject->transform());
        go->transform().SetPosition({80.0f + 4.0f * static_cast<float>(i), 20.0f, 80.0f});
        auto* e = go->GetComponent<Enemy>();
        e->isColliderTriggerEnemy = true;
        // Each creature starts switched off, so finding it idle later shows that the group woke
        // it.
        go->SetActive(false);
        place->smallEnemies.emplace_back(e);
    }
    GameObject* triggerObject = scene.engine.CreateObject("Trigger");
    triggerObject->transform().SetPosition({80.0f, 0.0f, 80.0f});
    triggerObject->AddComponent<SphereCollider>(10.0f)->SetIsTrigger(true);
    auto* trigger = triggerObject->AddComponent<EnemyTrigger>();
    trigger->creatorPlace = place;
    scene.Steps(2);  // the group wakes its creatures; they place themselves
    for (const auto& e : place->smallEnemies) ASSERT_EQ(e->state, ES::kEnemyIdle);

    Collider* body = scene.player->collider();
    // The handler is called directly with the player's collider, so the player need not walk to
    // the trigger.
    trigger->OnTriggerEnter(*body);
    for (const auto& e : place->smallEnemies) EXPECT_EQ(e->state, ES::kEnemyRunning);
    EXPECT_FALSE(triggerObject->GetComponent<SphereCollider>()->enabled());
    const int provoked = CreatureCensus::S().provoked;
    // Back to idle, so that a second provocation would show as a change of state.
    for (const auto& e : place->smallEnemies) e->state = ES::kEnemyIdle;
    // A direct call gets past the disabled collider, so this checks that the trigger itself
    // refuses to fire twice.
    trigger->OnTriggerEnter(*body);
    for (const auto& e : place->smallEnemies) EXPECT_EQ(e->state, ES::kEnemyIdle);
    EXPECT_EQ(CreatureCensus::S().provoked, provoked);
}

TEST_F(EnemyPopulationTest, CreatureSleepsWhileUnseenAndWakesWhenSeen) {
    scene.engine.AddSystem(std::make_unique<VisibilitySystem>());
    GameObject* camObject = scene.engine.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    camObject->transform().SetPosition({0.0f, 3.0f, -90.0f});
    // The creature is at z = -55 and the camera at z = -90, so facing -z puts the creature behind
    // the camera.
    camObject->transform().SetForward({0.0f, 0.0f, -1.0f});  // looking away
    CreatureTemplate deer = test::TestSpecies("SleepyDeer", false);
    deer.patrolDistance = 16.0f;  // to and fro within 6 m: well out of the player's sensing range
    Enemy* e = scene.Spawn(deer, {0.0f, 2.0f, -55.0f}, false);
    scene.Steps(3);
    // Asleep means a kinematic body and a disabled box collider; both must be undone on waking.
    EXPECT_TRUE(e->myRigidbody->isKinematic());
    EXPECT_FALSE(e->boxCollider()->enabled());
    const Vec3 asleepAt = e->transform().position();
    scene.Seconds(1.0f);
    // The comparison is exact on purpose: a sleeping creature must not drift at all, not even by
    // settling under gravity.
    EXPECT_EQ(e->transform().position(), asleepAt);

    camObject->transform().SetForward({0.0f, 0.0f, 1.0f});  // the creature comes into view
    scene.Steps(3);
    EXPECT_FALSE(e->myRigidbody->isKinematic());
    EXPECT_TRUE(e->boxCollider()->enabled());
    scene.Seconds(1.0f);
    EXPECT_GT(math::Distance(e->transform().position(), asleepAt), 2.0f);  // patrolling again

    camObject->transform().SetForward({0.0f, 0.0f, -1.0f});
    scene.Steps(3);
    EXPECT_TRUE(e->myRigidbody->isKinematic());
}

}  // namespace
}  // namespace wk
