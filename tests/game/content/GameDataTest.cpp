// The shipped content: every file under data/ loads without a single error, every one of
// them is one the game loads, and the roster and pools hold what a game needs.
#include "game/content/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/creatures/Enemy.h"
#include "game/scenes/GameContent.h"
#include "support/TempDir.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// The check runs both ways: loading reports what is wrong inside the files, and the walk over the
// folder finds files that loading never touches. Each error becomes its own failure, so one run
// shows the whole list.
TEST(GameDataTest, EveryShippedFileLoadsWithoutErrorsAndNoneIsLeftOut) {
    ASSERT_TRUE(GameData::Load());
    for (const std::string& e : GameData::Errors()) ADD_FAILURE() << e;

    // A file under data/ that the loader does not list would never be read.
    std::set<std::string> listed;
    // Kept as a set because the walk below asks once per file on disk whether its name is in it.
    for (const std::string& f : GameData::Files()) listed.insert(f);
    const std::filesystem::path root = DataPaths::Root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".toml") continue;
        // Names are compared as text, so the path is cut down to the part below the root and
        // written with forward slashes on every platform: arena/waves.toml, not an absolute path
        // or one with backslashes.
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        EXPECT_TRUE(listed.count(relative)) << relative << " is shipped but GameData does not load it";
    }
}

TEST(GameDataTest, RosterHasTheSpeciesAndEverySkinAPoolOfThem) {
    const GameData& data = GameData::Get();
    EXPECT_GE(data.creatures.All().size(), 14u);
    // A set, so species sharing a body plan count once and its size is the number of different
    // plans in use.
    std::set<BodyPlan> plans;
    int predators = 0, water = 0, fliers = 0;
    for (const CreatureTemplate& c : data.creatures.All()) {
        plans.insert(c.shape.plan);
        // A bool adds 1 or 0, so these three sums count the species for which the condition holds.
        predators += c.canAttack;
        water += c.type == Constants::EnemyType::kEnemyWater;
        fliers += c.canFly;
    }
    // Exact, unlike the lower bounds around it: a roster that starts using a fifth body plan fails
    // here until this number is changed too.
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
    // The systems and the game content are set up before the first Instantiate, because the loop
    // asks for creatures by path and expects an Enemy component on each.
    AddGameSystems(engine, true);
    RegisterGameContent();
    for (const CreatureTemplate& c : GameData::Get().creatures.All()) {
        GameObject* go = Resources::Instantiate(c.TemplatePath());
        // The pointer is used on the next line, so a failure here has to end the test instead of
        // moving on to the next species.
        ASSERT_NE(go, nullptr) << c.TemplatePath();
        auto* enemy = go->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr) << c.name;
        // Compared exactly, not within a tolerance: the numbers of the template have to reach the
        // component unchanged.
        EXPECT_EQ(enemy->maxHealth, c.maxHealth);
        EXPECT_EQ(enemy->speed, c.speed);
        EXPECT_EQ(enemy->canAttack, c.canAttack);
        EXPECT_TRUE(enemy->attackClip && enemy->deathClip) << c.name;
    }
}

// A copy of the shipped data folder with one file spoiled, and what the load must say.
struct SpoiltData {
    // Shown by PrintTo and turned into the test's name, so it must be unique among the cases and
    // hold only letters, digits and spaces.
    const char* what;
    const char* file;  // relative to the data folder
    // Receives the full path of the file inside the temporary copy and may rewrite it, cut it or
    // put something else in its place.
    std::function<void(const std::filesystem::path&)> spoil;
    const char* expected;  // part of one of the errors
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpoiltData. Without it a failing case would be printed as raw bytes.
void PrintTo(const SpoiltData& c, std::ostream* os) { *os << c.what; }

// A file that cannot be opened reads as empty text; Replace then fails because it does not find
// `old`.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's first `old` replaced by `with`.
std::function<void(const std::filesystem::path&)> Replace(std::string old, std::string with) {
    // The strings are captured by value, because the function runs long after Replace has
    // returned: the cases are built before any test starts.
    return [old, with](const std::filesystem::path& p) {
        std::string text = ReadText(p);
        const auto at = text.find(old);
        // Catches shipped data that has changed since the case was written. The assertion leaves
        // only this lambda, so the test carries on with an unspoilt file and fails at the load as
        // well.
        ASSERT_NE(at, std::string::npos) << old;
        text.replace(at, old.size(), with);
        // The temporary stream empties the file on opening and closes it at the end of the
        // statement, so the text is on disk before the load reads it.
        std::ofstream(p) << text;
    };
}

// The file cut after half of its lines, as a copy that stopped half-way would leave it.
void CutInHalf(const std::filesystem::path& p) {
    std::istringstream in(ReadText(p));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Opening for output empties the file, so its lines must already be in memory by now.
    std::ofstream out(p);
    // The division rounds down: of 7 lines the first 3 stay.
    for (std::size_t i = 0; i < lines.size() / 2; ++i) out << lines[i] << "\n";
}

class GameDataRefusalTest : public ::testing::TestWithParam<SpoiltData> {
protected:
    // The root and the loaded data are static and outlive a test. Left as they are, the next case
    // would take this one's spoilt copy for the shipped folder.
    void TearDown() override {
        DataPaths::SetRoot({});
        GameData::Reset();
    }
};

TEST_P(GameDataRefusalTest, ASpoiltFileStopsTheLoadWithItsLineAndKey) {
    test::TempDir dir;
    // Read before SetRoot below changes the answer.
    const std::filesystem::path shipped = DataPaths::Root();
    std::filesystem::copy(shipped, dir.Path(), std::filesystem::copy_options::recursive);
    // The order matters from here: copy everything, spoil one file, point the root at the copy,
    // then load. Only the one file differs from the shipped data, so the expected error can come
    // from nothing else.
    GetParam().spoil(dir / GetParam().file);
    DataPaths::SetRoot(dir.Path());
    EXPECT_FALSE(GameData::Load());
    // The errors are joined so that the expected text may stand in whichever of them; the line
    // break keeps a match from running across two.
    std::string all;
    for (const std::string& e : GameData::Errors()) all += e + "\n";
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// Line numbers in the expected texts are those of the shipped files, so adding a line above such a
// key means changing the case. The last case turns LowHealth = "text" into LowHealth = "" followed
// by a line # "text": the old text ends up in a comment and the file still parses.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataRefusalTest,
    ::testing::Values(
        SpoiltData{"one bad value", "arena/waves.toml", Replace("winPoints = 4000", "winPoints = -4000"),
                   "waves.toml:16: winPoints: must not be negative"},
        SpoiltData{"missing key", "family/family.toml", Replace("biteBackSeconds = 1.5", ""),
                   "family.toml:3: member.biteBackSeconds: is missing"},
        SpoiltData{"empty file", "family/family.toml", [](const auto& p) { std::ofstream(p) << ""; },
                   "family.toml: holds no values"},
        SpoiltData{"folder for a file", "world/surprises.toml",
                   [](const auto& p) {
                       // The file has to go first, since a folder cannot be created under a name
                       // that a file already holds.
                       std::filesystem::remove(p);
                       std::filesystem::create_directory(p);
                   },
                   "surprises.toml: is a folder"},
        SpoiltData{"family cut in half", "family/family.toml", CutInHalf, "food: the table is missing"},
        SpoiltData{"surprises cut in half", "world/surprises.toml", CutInHalf, "surprise: no surprise of type"},
        SpoiltData{"nan", "creatures/pools.toml", Replace("placementDifference = 30.0", "placementDifference = nan"),
                   "Mossgrove.placementDifference: must be a finite number"},
        SpoiltData{"inf", "world/looks.toml", Replace("fog_start = 80.0", "fog_start = inf"),
                   "Mossgrove.fog_start: must be a finite number"},
        SpoiltData{"beyond a float", "family/family.toml", Replace("speed = 650.0", "speed = 1e308"),
                   "family.toml:4: member.speed: must be a finite number"},
        SpoiltData{"empty colour", "world/looks.toml", Replace("sky_top = [0.24, 0.48, 0.86]", "sky_top = []"),
                   "Mossgrove.sky_top: expected three numbers"},
        SpoiltData{"empty name", "creatures/species.toml", Replace("displayName = \"鹿\"", "displayName = \"\""),
                   "Deer.displayName: must not be empty"},
        SpoiltData{"empty text", "strings/zh.toml", Replace("LowHealth = \"", "LowHealth = \"\"\n# \""),
                   ": must not be empty"}),
    [](const auto& info) {
        // Test names may not contain spaces, so "one bad value" becomes one_bad_value.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace wk
