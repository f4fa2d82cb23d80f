// A creature's life: reset and health scaling, ground placement and its failures, damage
// with the bar's colours, the kill and its reward, death by distance, drowning.
#include <gtest/gtest.h>

#include "engine/graphics/FloatingBar.h"
#include "game/core/Controller.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/creatures/EnemyActions.h"
#include "game/player/Food.h"
#include "game/world/Water.h"
#include "CreatureTestScene.h"

namespace wk {
namespace {

using ES = Constants::EnemyState;

// The scene's constructor resets the creature census, so the counts in each test start from zero.
// The second argument of TestSpecies chooses a predator when true and prey when false.
class EnemyLifeTest : public ::testing::Test {
protected:
    test::CreatureScene scene;
    CreatureTemplate deer = test::TestSpecies("TestDeer", false);
};

// Spawn has already called Reset once, so the call below is the second. Boosting again would give
// 144 × 1.8 = 259. Reset leaves the creature free, and Init is what places it and makes it idle.
TEST_F(EnemyLifeTest, FirstResetRaisesMaximumHealthOnceAndPlacementPutsItOnTheGround) {
    Enemy* e = scene.Spawn(deer, {20.0f, 10.0f, 0.0f});
    EXPECT_EQ(e->maxHealth, 144);  // 80 × 1.8
    EXPECT_EQ(e->health, 144);
    e->Reset();
    EXPECT_EQ(e->maxHealth, 144);
    EXPECT_EQ(e->state, ES::kEnemyFree);
    e->Init(nullptr);
    EXPECT_EQ(e->state, ES::kEnemyIdle);
    EXPECT_TRUE(e->isPlaced);
    EXPECT_NEAR(e->transform().position().y, 0.0f, 0.05f);
    EXPECT_TRUE(e->isSafe);
}

// The boost truncates: 56 × 1.8 = 100.8 is 100, where rounding would give 101.
TEST_F(EnemyLifeTest, TheFirstResetsHealthBoostTruncates) {
    CreatureTemplate odd = deer;
    odd.maxHealth = 56;
    Enemy* e = scene.Spawn(odd, {20.0f, 10.0f, 0.0f});
    EXPECT_EQ(e->maxHealth, 100);
    EXPECT_EQ(e->health, 100);
}

// Init places the creature during Spawn, so both have failed by the time Spawn returns. A failure
// ends in the same eaten, inactive state as a finished body, and only the census tells them apart:
// it counts under placementFailed and not under killed. The OnRendererVisible call that follows
// Init in Spawn does not bring it back.
TEST_F(EnemyLifeTest, PlacementOverGroundThatDoesNotSuitFailsAndTakesTheCreatureOut) {
    // Water without a water component, and a water-only creature over land.
    scene.MakeGround("Water", {80.0f, 0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    Enemy* e = scene.Spawn(deer, {80.0f, 10.0f, 0.0f});
    EXPECT_EQ(e->state, ES::kEnemyEaten);
    EXPECT_FALSE(e->gameObject().activeSelf());

    // The opposite mismatch: a water-only species over the scene's dry ground.
    CreatureTemplate fish = test::TestSpecies("TestFish", false);
    fish.type = Constants::EnemyType::kEnemyWater;
    fish.onWaterOnly = true;
    Enemy* f = scene.Spawn(fish, {20.0f, 10.0f, 20.0f});
    EXPECT_EQ(f->state, ES::kEnemyEaten);
    EXPECT_EQ(CreatureCensus::S().placementFailed, 2);
    EXPECT_EQ(CreatureCensus::S().killed, 0);
}

// The bar after one hit on a creature at full health.
struct BarCase {
    int damage;  // from 144
    Vec4 expected;
};

// The cases sit on both sides of the yellow limit: 45 / 144 is 31.25 % and stays green, while 44 /
// 144 is 30.6 % and already counts as thirty. Likewise 15 / 144 is 10.4 % and counts as ten.
TEST_F(EnemyLifeTest, HealthBarTurnsYellowAtThirtyAndRedAtTenPercent) {
    // Taken from an unhurt creature, so the first case checks that the colour has not changed
    // without fixing its exact value.
    const Vec4 green = scene.Spawn(deer, {20.0f, 5.0f, 0.0f})->energyBar->color;
    const BarCase cases[] = {
        {99, green},                         // 45 left: 31 %
        {100, {0.95f, 0.85f, 0.15f, 1.0f}},  // 44 left: 30 % → yellow
        {129, {0.9f, 0.15f, 0.1f, 1.0f}},    // 15 left: 10 % → red
    };
    float z = 10.0f;
    for (const BarCase& c : cases) {
        // A new creature for every case, since damage adds up on one. Moving z by 6 each time
        // keeps them from standing in one another.
        Enemy* e = scene.Spawn(deer, {20.0f, 5.0f, z += 6.0f});
        EXPECT_FALSE(e->ApplyDamage(c.damage, -1));
        EXPECT_EQ(e->energyBar->color, c.expected) << c.damage;
        EXPECT_NEAR(e->energyBar->value(), static_cast<float>(144 - c.damage) / 144.0f, 1e-4f);
    }
}

TEST_F(EnemyLifeTest, KillPaysTheRewardOnceWithTheMultiplierAndLeavesAnEdibleBody) {
    PointsMultiplayerController::maxDuration = 600.0f;
    PointsMultiplayerController::SetMultiplayer(2);
    Enemy* e = scene.Spawn(deer, {20.0f, 5.0f, 0.0f});
    int deaths = 0;
    e->onDeath.Subscribe([&](Enemy*) { ++deaths; });
    // Balances are compared as differences, so the test does not depend on what the player already
    // owns.
    const int balance = Controller::GetCurrency();
    const int points = scene.session->collectedCurrency;
    EXPECT_FALSE(e->ApplyDamage(100, -1));
    EXPECT_TRUE(e->ApplyDamage(44, -1));  // exactly 0 kills
    // The return value says whether the creature is dead, not whether this hit killed it, so a
    // caller must not count kills by it. The counts below show the hit has no further effect: a
    // second payment would make 240.
    EXPECT_TRUE(e->ApplyDamage(44, -1));  // already dead: nothing changes
    EXPECT_EQ(e->state, ES::kEnemyDead);
    EXPECT_EQ(e->health, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Controller::GetCurrency() - balance, 120);
    EXPECT_EQ(scene.session->collectedCurrency - points, 120);
    EXPECT_EQ(CreatureCensus::S().killed, 1);
    // The tag, the Food component, the trigger collider and the dead layer together turn the
    // creature into something that can be eaten.
    EXPECT_EQ(e->gameObject().tag(), "EatEnemy");
    EXPECT_NE(e->GetComponent<Food>(), nullptr);
    EXPECT_TRUE(e->boxCollider()->isTrigger());
    EXPECT_EQ(e->gameObject().layer(), WorldLayers::kEnemyDead);
}

// The limit itself still counts as near: 300 stays and 301 goes. The creature dies without onDeath
// and without a reward, so distance cannot be used to earn currency.
TEST_F(EnemyLifeTest, SilentDeathByDistanceGivesNothingAndExactlyThreeHundredStays) {
    // Ground first: both are placed on it and alive before the distance check.
    scene.MakeGround("Terrain", {300.0f, 0.0f, 0.0f});
    Enemy* near = scene.Spawn(deer, {300.0f, 5.0f, 0.0f});
    // Placement can leave a small height above the ground, so the exact position is set again to
    // keep the distance on the limit.
    near->transform().SetPosition({300.0f, 0.0f, 0.0f});
    Enemy* far = scene.Spawn(deer, {301.0f, 5.0f, 0.0f});
    ASSERT_EQ(near->state, ES::kEnemyIdle);
    ASSERT_EQ(far->state, ES::kEnemyIdle);
    int deaths = 0;
    far->onDeath.Subscribe([&](Enemy*) { ++deaths; });
    const int balance = Controller::GetCurrency();
    near->CheckForRemoval();
    far->CheckForRemoval();
    EXPECT_NE(near->state, ES::kEnemyDead);
    EXPECT_EQ(far->state, ES::kEnemyDead);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(Controller::GetCurrency(), balance);
}

// A kill the player walked away from is still a meal when it comes back.
TEST_F(EnemyLifeTest, AKillLeftFarBehindStaysAnEdibleBody) {
    scene.MakeGround("Terrain", {400.0f, 0.0f, 0.0f});
    Enemy* e = scene.Spawn(deer, {400.0f, 5.0f, 0.0f});
    int deaths = 0;
    e->onDeath.Subscribe([&](Enemy*) { ++deaths; });
    ASSERT_TRUE(e->ApplyDamage(e->health, -1));
    // Six seconds is longer than both intervals, five for prey and two for predators. The direct
    // call afterwards makes sure a check happens on the dead body.
    scene.Seconds(6.0f);  // past the distance checks of prey and predators
    e->CheckForRemoval();
    EXPECT_EQ(e->state, ES::kEnemyDead);
    // Still one: the distance check neither reports the death again nor clears away the body.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(e->gameObject().tag(), "EatEnemy");
    EXPECT_TRUE(e->boxCollider()->isTrigger());
    EXPECT_NE(e->GetComponent<Food>(), nullptr);
}

TEST_F(EnemyLifeTest, PreyChecksItsDistanceEveryFiveSecondsAndPredatorsEveryTwo) {
    scene.MakeGround("Terrain", {400.0f, 0.0f, 0.0f});
    // The last argument leaves both creatures asleep, so the checks must run even for one whose
    // renderer was never seen.
    Enemy* prey = scene.Spawn(deer, {400.0f, 5.0f, 0.0f}, false);
    Enemy* predator = scene.Spawn(test::TestSpecies("TestWolf", true), {400.0f, 5.0f, 10.0f}, false);
    // A tenth of a second past the predator's first check and well before the prey's. The 3.0
    // seconds further down bring the total to 5.1, just past five.
    scene.Seconds(2.1f);
    EXPECT_EQ(predator->state, ES::kEnemyDead);
    EXPECT_NE(prey->state, ES::kEnemyDead);
    scene.Seconds(3.0f);
    EXPECT_EQ(prey->state, ES::kEnemyDead);
}

TEST_F(EnemyLifeTest, DrowningBodySinksAwayTwoSecondsAfterDeathWithoutAReport) {
    GameObject* pond = scene.MakeGround("Water", {60.0f, 0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    // The Water component is what lets the placement succeed here; over water without one it
    // fails.
    pond->AddComponent<Water>();
    CreatureTemplate fish = test::TestSpecies("TestFish", false);
    fish.type = Constants::EnemyType::kEnemyWater;
    fish.onWaterOnly = true;
    fish.canDrown = true;
    fish.patrolDistance = 12.0f;  // it swims about, so it touches the water
    Enemy* e = scene.Spawn(fish, {60.0f, 5.0f, 0.0f});
    scene.Seconds(0.2f);
    // Stops here if the fish has not touched the water, since the drowning checked below depends
    // on it.
    ASSERT_TRUE(e->isOnWater);
    int removedFromScene = 0;
    e->onRemoveFromScene.Subscribe([&](Enemy*) { ++removedFromScene; });
    e->ApplyDamage(1000, -1);
    // The two waits bracket the limit: the body is still there at 1.9 seconds and gone at 2.1.
    scene.Seconds(1.9f);
    EXPECT_TRUE(e->gameObject().activeSelf());
    scene.Seconds(0.2f);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(e->state, ES::kEnemyEaten);
    // Listeners still hear once that the body has left the scene. The census files it under
    // drowned and not under removed, although the state is the same as for an eaten body.
    EXPECT_EQ(removedFromScene, 1);
    EXPECT_EQ(CreatureCensus::S().drowned, 1);
    EXPECT_EQ(CreatureCensus::S().removed, 0);
}

TEST_F(EnemyLifeTest, EatenBodyLeavesTheSceneAndIsReported) {
    Enemy* e = scene.Spawn(deer, {20.0f, 5.0f, 0.0f});
    // Remove works only on a dead creature, so calling it too early does no harm and returns
    // false.
    EXPECT_FALSE(e->Remove(true));  // alive: nothing happens
    EXPECT_TRUE(e->gameObject().activeSelf());
    e->ApplyDamage(1000, -1);
    e->Remove(true);
    EXPECT_EQ(e->state, ES::kEnemyEaten);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(CreatureCensus::S().eaten, 1);
}

// Runs the whole path from kill to meal: the dead body's trigger sets the player's eatingEnemy,
// and EatComplete then removes the body, fills the hunger bar and clears the reference.
TEST_F(EnemyLifeTest, AKillWithinReachIsOfferedAsAMealAndTheFullEatRingEatsIt) {
    Enemy* e = scene.Spawn(deer, {0.0f, 2.0f, 4.0f});
    scene.Seconds(0.2f);
    EXPECT_FALSE(scene.player->eatingEnemy);  // alive: no meal
    e->ApplyDamage(1000, -1);
    // The animal steps up to the body: its trigger offers the meal.
    scene.player->transform().SetPosition(e->transform().position() - Vec3{0.0f, 0.0f, 2.0f});
    // The meal is offered by physics contact, so the simulation has to run after the player has
    // been moved.
    scene.Seconds(0.2f);
    ASSERT_EQ(scene.player->eatingEnemy.get(), e);
    // Lowered first so that there is room for a gain; the meal could not be seen on a full bar.
    scene.hunger->DecrementSliderValue(0.5f);
    const float hungry = scene.hunger->CurrentValue();
    scene.player->EatComplete(true, nullptr, nullptr);  // what the full eat ring does
    EXPECT_EQ(e->state, ES::kEnemyEaten);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_FALSE(scene.player->eatingEnemy);
    EXPECT_GT(scene.hunger->CurrentValue(), hungry);
    EXPECT_EQ(CreatureCensus::S().eaten, 1);
}

// The mode is online only while the creature is spawned. The damage is ignored although the mode
// is offline again by then, so what decides it is settled during Spawn. Setting it back also
// matters because gameModeType is static and would carry over into later tests.
TEST_F(EnemyLifeTest, WithoutTheOfflineRelayDamageIsIgnored) {
    Controller::gameModeType = GameModeType::kOnline;
    Enemy* e = scene.Spawn(deer, {20.0f, 5.0f, 0.0f});
    Controller::gameModeType = GameModeType::kOffline;
    EXPECT_FALSE(e->ApplyDamage(1000, -1));
    EXPECT_EQ(e->health, 144);
}

}  // namespace
}  // namespace wk
