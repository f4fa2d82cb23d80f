// The shipped content: every file under data/ loads without a single error, every one of
// them is one the game loads, and the roster and pools hold what a game needs.
#include "game/content/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/creatures/Enemy.h"
#include "game/scenes/GameContent.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

TEST(GameDataTest, EveryShippedFileLoadsWithoutErrorsAndNoneIsLeftOut) {
    ASSERT_TRUE(GameData::Load());
    for (const std::string& e : GameData::Errors()) ADD_FAILURE() << e;

    // A file under data/ that the loader does not list would never be read.
    std::set<std::string> listed;
    for (const std::string& f : GameData::Files()) listed.insert(f);
    const std::filesystem::path root = DataPaths::Root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".toml") continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        EXPECT_TRUE(listed.count(relative)) << relative << " is shipped but GameData does not load it";
    }
}

TEST(GameDataTest, RosterHasTheSpeciesAndEverySkinAPoolOfThem) {
    const GameData& data = GameData::Get();
    EXPECT_GE(data.creatures.All().size(), 14u);
    std::set<BodyPlan> plans;
    int predators = 0, water = 0, fliers = 0;
    for (const CreatureTemplate& c : data.creatures.All()) {
        plans.insert(c.shape.plan);
        predators += c.canAttack;
        water += c.type == Constants::EnemyType::kEnemyWater;
        fliers += c.canFly;
    }
    EXPECT_EQ(plans.size(), 4u);
    EXPECT_GE(predators, 4);
    EXPECT_GE(water, 2);
    EXPECT_GE(fliers, 2);
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        const SkinPopulation& p = data.populations.For(skin);
        EXPECT_GE(p.PoolSize(), 200) << NameOf(skin);
        EXPECT_FALSE(p.groups.empty()) << NameOf(skin);
    }
}

TEST(GameDataTest, EverySpeciesInstantiatesAsACreatureByItsPath) {
    test::TempPrefs prefs;
    Engine engine{5};
    AddGameSystems(engine, true);
    RegisterGameContent();
    for (const CreatureTemplate& c : GameData::Get().creatures.All()) {
        GameObject* go = Resources::Instantiate(c.TemplatePath());
        ASSERT_NE(go, nullptr) << c.TemplatePath();
        auto* enemy = go->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr) << c.name;
        EXPECT_EQ(enemy->maxHealth, c.maxHealth);
        EXPECT_EQ(enemy->speed, c.speed);
        EXPECT_EQ(enemy->canAttack, c.canAttack);
        EXPECT_TRUE(enemy->attackClip && enemy->deathClip) << c.name;
    }
}

}  // namespace
}  // namespace wk
