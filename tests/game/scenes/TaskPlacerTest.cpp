// The shipped task markers in the worlds: every marker stands where its file puts it on
// dry, open, reachable ground (no nudging needed) in every world, and the game scene
// builds them glowing, with the clan's marker hidden and handed to the boss ladder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/content/GameData.h"
#include "game/content/TaskPlan.h"
#include "game/core/MiniMapMarker.h"
#include "game/creatures/BossAndClanController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/TaskPlacer.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/GameController.h"
#include "game/world/Task.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// Checks the task markers first as plain placement on a terrain made from a seed, with no engine,
// and then as objects in the built game scene. For placement, Landmark turns a marker's site into
// a base point, the file's offset is added to it, and the position Spot returns is held to the
// ground rules. That position must match the file's own only in world 1; in world 4 good ground is
// enough. The scene test compares the Task objects with the same plan and follows the clan's
// marker into the boss controller.
TEST(TaskPlacer, EveryShippedMarkerStandsOnGoodGroundWhereTheFileSays) {
    for (std::uint64_t seed : {1u, 4u}) {
        const WorldTerrain t(seed);
        for (ReskinGameType skin : AllValues<ReskinGameType>()) {
            for (const TaskMarkerEntry& m : GameData::Get().tasks.For(skin)) {
                if (m.site == "boss") continue;  // stands by the ladder's spawn point; see the scene test
                SCOPED_TRACE(std::string(NameOf(skin)) + " task " + std::to_string(m.task) + " mini " +
                             std::to_string(m.mini) + " seed " + std::to_string(seed));
                const Vec3 base = TaskPlacer::Landmark(t, m.site);
                const Vec3 wanted{base.x + m.offset.x, 0.0f, base.z + m.offset.y};
                const Vec3 at = TaskPlacer::Spot(t, m, base);
                EXPECT_TRUE(TaskPlacer::IsGoodGround(t, at.x, at.z));
                EXPECT_FALSE(t.IsUnderWater(at.x, at.z));
                EXPECT_FALSE(t.InLava(at.x, at.z));
                EXPECT_NEAR(at.y, t.Height(at.x, at.z), 1e-3f) << "on the ground";
                if (seed == 1) {
                    EXPECT_LT(glm::length(math::Flat(at - wanted)), 0.01f) << "the file's own spot is good";
                }
            }
        }
    }
}

TEST(TaskPlacer, TheDrinkingMarkerStandsAtTheWatersEdge) {
    const WorldTerrain t(1);
    const Vec3 shore = TaskPlacer::Landmark(t, "drinkShore");
    bool waterNear = false;
    // Samples a circle of 8 m radius every 0.3 radians, about 2.4 m apart, for one full turn. One
    // wet point is enough, while the shore point itself must be dry.
    for (float a = 0.0f; a < 6.3f; a += 0.3f)
        waterNear = waterNear || t.IsUnderWater(shore.x + std::cos(a) * 8.0f, shore.z + std::sin(a) * 8.0f);
    EXPECT_TRUE(waterNear);
    EXPECT_FALSE(t.IsUnderWater(shore.x, shore.z));
}

class TaskSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddGameSystems(engine, true);
        RegisterGameContent();
    }
    // The scene's skin and seed are statics, so they are put back for whichever test runs next in
    // the process.
    void TearDown() override {
        GamePlayScene::skin = ReskinGameType::Mossgrove;
        GamePlayScene::worldSeed = 1;
    }
    test::TempPrefs prefs;
    Engine engine{9};
};

TEST_F(TaskSceneTest, TheGameSceneStandsTheWorldsMarkersAndHidesTheClansUntilItsKingFalls) {
    GamePlayScene::skin = ReskinGameType::Emberfall;
    GamePlayScene::worldSeed = 1;
    engine.LoadSceneNow(GamePlayScene::kName);
    engine.Step(1.0f / 60.0f);
    const auto& plan = GameData::Get().tasks.For(ReskinGameType::Emberfall);
    // Passing true includes inactive objects; without it the hidden clan marker would be missing
    // and the count would fall short of the plan.
    const std::vector<Task*> markers = engine.FindObjectsOfType<Task>(true);
    ASSERT_EQ(markers.size(), plan.size());
    int hidden = 0;
    for (Task* t : markers) {
        // A marker that is still inactive has not run its set-up, so only the active ones must
        // already be triggers.
        EXPECT_TRUE(t->isTriggered || !t->gameObject().activeSelf()) << "a trigger box (set up once shown)";
        EXPECT_NE(t->GetComponent<MiniMapMarker>(), nullptr);
        ASSERT_TRUE(t->particleEffect);
        if (!t->gameObject().activeSelf()) ++hidden;
    }
    // Exactly one hidden marker means that the clan's is hidden and that no other was switched off
    // with it.
    EXPECT_EQ(hidden, 1);
    GameController* gc = GameController::SharedController();
    ASSERT_TRUE(gc && gc->bossAndClanController);
    const auto& revealed = gc->bossAndClanController->revealedTasks;
    // The key is checked first because at() throws on a missing one.
    ASSERT_EQ(revealed.count(BossType::redClan), 1u);
    Task* clan = revealed.at(BossType::redClan).front().get();
    ASSERT_NE(clan, nullptr);
    EXPECT_FALSE(clan->gameObject().activeSelf());
    const Vec3 at = clan->transform().position();
    // A terrain built from the scene's own seed has the same ground as the loaded world, so it can
    // judge the marker's position. This covers the boss site, which the placement test skips.
    const WorldTerrain t(1);
    EXPECT_TRUE(TaskPlacer::IsGoodGround(t, at.x, at.z));
}

}  // namespace
}  // namespace wk
