// Creature behaviour on a small flat world with the player: the bite's strength and
// period, provocation by the sensing volume and by force, prey's flight, water
// creatures turning back at the shore, the patrol, the stuck rule and the lost creature.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/creatures/EnemyStuckRule.h"
#include "game/creatures/PhysicalIdleMovement.h"
#include "game/world/Water.h"
#include "CreatureTestScene.h"

namespace wk {
namespace {

using ES = Constants::EnemyState;

// Each test gets a scene of its own, and building it resets the creature census, so the counts
// checked below start from zero.
class EnemyBehaviourTest : public ::testing::Test {
protected:
    test::CreatureScene scene;
};

// Both steps use whole numbers. A template damage of 20 is raised by half to 30 and bites for 15;
// a damage of 1 stays 1, since half of it is 0, and then bites for 0.
struct BiteCase {
    int templateDamage;
    int perBite;
};

class EnemyBiteTest : public ::testing::TestWithParam<BiteCase> {
protected:
    test::CreatureScene scene;
};

// A predator next to the player bites once per attack animation, the first bite one
// animation length after the attack starts.
TEST_P(EnemyBiteTest, PredatorBitesHalfItsRaisedDamageOncePerAttackLength) {
    Enemy* wolf = scene.Spawn(test::TestSpecies("TestWolf", true, GetParam().templateDamage), {0.0f, 2.0f, 3.5f});
    EXPECT_EQ(wolf->damageValue, GetParam().templateDamage + GetParam().templateDamage / 2);
    const float start = scene.Health();
    // The sensing volume provokes it; it closes in and its attack starts.
    float waited = 0.0f;
    // The limit of 3 s keeps a creature that does not attack from hanging the test; the assertion
    // after the loop then reports it.
    while (wolf->state != ES::kEnemyAttacking && waited < 3.0f) {
        scene.Step();
        waited += test::kStep;
    }
    ASSERT_EQ(wolf->state, ES::kEnemyAttacking);
    EXPECT_FLOAT_EQ(scene.Health(), start);
    // The test species has an attack length of 1 s. Counted from the start of the attack, the
    // checks fall at 0.9, 1.1 and 2.1 s, where none, one and two bites are due.
    scene.Seconds(0.9f);
    EXPECT_FLOAT_EQ(scene.Health(), start);
    scene.Seconds(0.2f);
    EXPECT_FLOAT_EQ(scene.Health(), start - static_cast<float>(GetParam().perBite));
    scene.Seconds(1.0f);
    EXPECT_FLOAT_EQ(scene.Health(), start - 2.0f * static_cast<float>(GetParam().perBite));
}

INSTANTIATE_TEST_SUITE_P(Damage, EnemyBiteTest, ::testing::Values(BiteCase{20, 15}, BiteCase{1, 0}),
                         [](const auto& info) { return "Damage" + std::to_string(info.param.templateDamage); });

TEST_F(EnemyBehaviourTest, SensingVolumeProvokesIdleCreaturesButNeverAMate) {
    // The deer and the mate stand 10 from the centre on opposite sides and differ, apart from
    // their names, just in the extra type. The census must therefore count one provocation.
    Enemy* deer = scene.Spawn(test::TestSpecies("TestDeer", false), {10.0f, 2.0f, 0.0f});
    CreatureTemplate mate = test::TestSpecies("TestMate", false);
    mate.extra = Constants::ExtraType::kExtraMate;
    Enemy* friendly = scene.Spawn(mate, {-10.0f, 2.0f, 0.0f});
    scene.Seconds(0.5f);
    EXPECT_EQ(deer->state, ES::kEnemyRunning);
    EXPECT_FALSE(deer->isSafe);
    EXPECT_EQ(friendly->state, ES::kEnemyIdle);
    EXPECT_EQ(CreatureCensus::S().provoked, 1);
}

// Flight is measured as distance gained, at least 10 in three seconds. The deer then has four more
// seconds to leave the player's range, calm down and count as safe again.
TEST_F(EnemyBehaviourTest, PreyFleesAndBecomesSafeOnceThePlayerIsOutOfRange) {
    Enemy* deer = scene.Spawn(test::TestSpecies("TestDeer", false), {0.0f, 2.0f, 12.0f});
    scene.Seconds(0.3f);
    ASSERT_EQ(deer->state, ES::kEnemyRunning);
    const float before = math::Distance(deer->transform().position(), scene.player->transform().position());
    scene.Seconds(3.0f);
    const float after = math::Distance(deer->transform().position(), scene.player->transform().position());
    EXPECT_GT(after, before + 10.0f);
    scene.Seconds(4.0f);
    EXPECT_EQ(deer->state, ES::kEnemyIdle);
    EXPECT_TRUE(deer->isSafe);
}

struct ForcedCase {
    const char* name;
    ES from;
    ES expected;
};

class EnemyForcedProvocationTest : public ::testing::TestWithParam<ForcedCase> {
protected:
    test::CreatureScene scene;
};

TEST_P(EnemyForcedProvocationTest, ForcedProvocationReachesEveryStateButDeadAndEaten) {
    Enemy* e = scene.Spawn(test::TestSpecies("TestWolf", true), {60.0f, 2.0f, 60.0f});
    // The state is written directly instead of being played up to, and no frame runs before the
    // check, so the result comes from Provoked alone.
    e->state = GetParam().from;
    e->Provoked(scene.player, true);
    EXPECT_EQ(e->state, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(States, EnemyForcedProvocationTest,
                         ::testing::Values(ForcedCase{"Idle", ES::kEnemyIdle, ES::kEnemyRunning},
                                           ForcedCase{"Running", ES::kEnemyRunning, ES::kEnemyRunning},
                                           ForcedCase{"Attacking", ES::kEnemyAttacking, ES::kEnemyRunning},
                                           ForcedCase{"RunAway", ES::kEnemyRunAway, ES::kEnemyRunning},
                                           ForcedCase{"Dead", ES::kEnemyDead, ES::kEnemyDead},
                                           ForcedCase{"Eaten", ES::kEnemyEaten, ES::kEnemyEaten}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pond is 30 wide and centred at x = 100, so it ends at x = 115. The fish is sent against that
// edge and must finish its turn before it chases again.
TEST_F(EnemyBehaviourTest, WaterOnlyCreatureTurnsBackAtTheShoreBeforeSteeringAgain) {
    GameObject* pond = scene.MakeGround("Water", {100.0f, 0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    pond->AddComponent<Water>();
    CreatureTemplate fish = test::TestSpecies("TestFish", true);
    fish.type = Constants::EnemyType::kEnemyWater;
    fish.onWaterOnly = true;
    Enemy* e = scene.Spawn(fish, {100.0f, 5.0f, 0.0f});
    e->transform().SetForward({1.0f, 0.0f, 0.0f});
    scene.Seconds(0.1f);
    ASSERT_TRUE(e->isOnWater);
    // Chasing east, toward the shore at x = 115.
    e->Provoked(scene.player, true);
    // Swapped after Provoked, which was given the real player. The lure at x = 400 keeps the chase
    // heading east, straight over the shore.
    e->playerTransform = scene.MakeGround("Lure", {400.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    bool turned = false;
    for (int i = 0; i < 400 && !turned; ++i) {
        scene.Step();
        turned = e->state == ES::kEnemeyChangingForcedDirection;
    }
    ASSERT_TRUE(turned);
    // Copied while the turn is still under way. An x below -0.9 means almost due west, back into
    // the pond.
    const Vec3 reversed = e->targetForcedDir;
    EXPECT_LT(reversed.x, -0.9f);
    while (e->state == ES::kEnemeyChangingForcedDirection) scene.Step();
    EXPECT_EQ(e->state, ES::kEnemyRunning);
    // The lure is still to the east, so a fish that faces west at this moment has completed the
    // turn before steering towards its target again.
    EXPECT_LT(math::Distance(e->transform().forward(), reversed), 0.1f);
}

TEST_F(EnemyBehaviourTest, PatrolTurnsWithinTenMetresOfItsTurnPoint) {
    CreatureTemplate deer = test::TestSpecies("TestDeer", false);
    deer.patrolDistance = 20.0f;
    Enemy* e = scene.Spawn(deer, {-60.0f, 2.0f, -60.0f});
    auto* patrol = e->GetComponent<PhysicalIdleMovement>();
    ASSERT_NE(patrol, nullptr);
    ASSERT_TRUE(patrol->canMove);
    // Copied so that the loop can notice when the patrol changes its target. If the patrol did not
    // begin with this point, the loop would end at once and the distance check would fail on the
    // huge starting value.
    const Vec3 turnPoint = patrol->targetPos1;
    float closest = 1e9f;
    for (int i = 0; i < 300 && patrol->targetPos == turnPoint; ++i) {
        closest = std::min(closest, math::Distance(e->transform().position(), turnPoint));
        scene.Step();
    }
    EXPECT_EQ(patrol->targetPos, patrol->targetPos2);
    // The distance is taken before each step, which can leave it slightly off the point of
    // turning; the extra 0.5 allows for that. The lower bound shows that the creature turns early
    // instead of walking right up to the point.
    EXPECT_LT(closest, 10.0f + 0.5f);
    EXPECT_GT(closest, 9.0f);
}

// A chasing creature pressed against a wall straight between it and its target gets
// round it instead of running in place.
TEST_F(EnemyBehaviourTest, StuckRuleSteersACreaturePressedAgainstAWallRoundIt) {
    Enemy* wolf = scene.Spawn(test::TestSpecies("TestWolf", true), {0.0f, 2.0f, 60.0f});
    GameObject* wall = scene.MakeGround("Rock", {0.0f, 4.0f, 54.0f}, {10.0f, 8.0f, 1.0f});
    (void)wall;
    wolf->transform().SetForward({0.0f, 0.0f, -1.0f});
    wolf->Provoked(scene.player, true);
    float longest = 0.0f;
    bool passed = false;
    for (int i = 0; i < 600 && !passed; ++i) {
        scene.Step();
        longest = std::max(longest, wolf->StuckSeconds());
        // The wall is 1 thick and centred at z = 54, so its far face is at 53.5. Below 52 the wolf
        // is clearly past it.
        passed = wolf->transform().position().z < 52.0f;
    }
    EXPECT_TRUE(passed) << "still at " << wolf->transform().position().x << ", " << wolf->transform().position().z;
    // Together with the count of 0 below, this shows that the wolf got round by steering and was
    // not handed back to the pool.
    EXPECT_LT(longest, EnemyStuckRule::kGiveUpAfter);
    EXPECT_EQ(CreatureCensus::S().unstuck, 0);
}

// With nowhere to go (boxed in), the creature is given back to the pool after 5 s.
TEST_F(EnemyBehaviourTest, StuckRuleReturnsABoxedInCreatureToThePoolAfterFiveSeconds) {
    Enemy* wolf = scene.Spawn(test::TestSpecies("TestWolf", true), {0.0f, 2.0f, 60.0f});
    // A pen just larger than its body: it can neither get out nor get anywhere inside.
    scene.MakeGround("RockN", {0.0f, 4.0f, 62.0f}, {4.0f, 8.0f, 1.0f});
    scene.MakeGround("RockS", {0.0f, 4.0f, 58.0f}, {4.0f, 8.0f, 1.0f});
    // The side walls leave 1.2 between them, from -0.6 to 0.6, for a body 1.0 wide. The end walls
    // leave 3.0 for a length of 1.8.
    scene.MakeGround("RockE", {1.1f, 4.0f, 60.0f}, {1.0f, 8.0f, 4.0f});
    scene.MakeGround("RockW", {-1.1f, 4.0f, 60.0f}, {1.0f, 8.0f, 4.0f});
    wolf->Provoked(scene.player, true);
    // Still running after 4.5 s and gone by 6 s, which encloses the limit of 5 s. The allowance of
    // 0.05 on the longest time covers the step in which the limit is passed.
    scene.Seconds(4.5f);
    EXPECT_EQ(wolf->state, ES::kEnemyRunning);
    scene.Seconds(1.5f);
    EXPECT_EQ(wolf->state, ES::kEnemyFree);
    EXPECT_FALSE(wolf->gameObject().activeSelf());
    EXPECT_EQ(CreatureCensus::S().unstuck, 1);
    EXPECT_LE(CreatureCensus::S().longestStuckSeconds, EnemyStuckRule::kGiveUpAfter + 0.05f);
}

// A creature that went through the ground walks on the floor beneath it, out of every
// bite's reach and provoked for ever: it is taken out as lost; one on the ground stays.
TEST_F(EnemyBehaviourTest, ACreatureUnderTheGroundIsTakenOutAsLost) {
    scene.MakeGround("Floor", {0.0f, -6.0f, 60.0f}, {30.0f, 1.0f, 30.0f});
    Enemy* under = scene.Spawn(test::TestSpecies("TestWolf", true), {0.0f, 2.0f, 60.0f});
    Enemy* above = scene.Spawn(test::TestSpecies("TestDeer", false), {8.0f, 2.0f, 60.0f});
    // The wolf is spawned like the deer and then moved below the ground, as if it had fallen
    // through. Both are provoked, so being in a chase cannot be what sets them apart.
    under->transform().SetPosition({0.0f, -5.9f, 60.0f});
    // Hands the new position to physics before the next step, so that the body starts from below
    // and not from where it was spawned.
    Physics::SyncTransforms();
    under->Provoked(scene.player, true);
    above->Provoked(scene.player, true);
    scene.Seconds(2.0f);
    EXPECT_EQ(CreatureCensus::S().lost, 1);
    EXPECT_FALSE(under->gameObject().activeSelf());
    EXPECT_TRUE(above->gameObject().activeSelf());
    EXPECT_NE(above->state, ES::kEnemyEaten);
}

// The wolf starts at z = 20 and has to gain more than 5 in z within two seconds, which leads away
// from the player. Stop must then freeze its body completely, not just clear its speed.
TEST_F(EnemyBehaviourTest, RunAwayLeavesThePlayerAndStopHaltsOnce) {
    Enemy* wolf = scene.Spawn(test::TestSpecies("TestWolf", true), {0.0f, 2.0f, 20.0f});
    wolf->Provoked(scene.player, true);
    wolf->RunAway();
    EXPECT_EQ(wolf->state, ES::kEnemyRunAway);
    const float before = wolf->transform().position().z;
    scene.Seconds(2.0f);
    EXPECT_GT(wolf->transform().position().z, before + 5.0f);
    wolf->Stop();
    EXPECT_TRUE(wolf->shouldStop);
    EXPECT_EQ(wolf->myRigidbody->constraints(), RigidbodyConstraints::FreezeAll);
}

}  // namespace
}  // namespace wk
