// The battles arena: the level grid's unlock rule and popup, stars in the store, the
// clock, the starting message, winning and losing, and where waves land.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/content/GameData.h"
#include "game/session/ArenaTestScene.h"
#include "game/ui/BattleButton.h"
#include "game/creatures/CreatureCensus.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Popup.h"
#include "support/LogCapture.h"

namespace wk {
namespace {

using State = Constants::GameState;

// Builds a wave group from nested braces: the outer list holds one entry per wave, and each entry
// lists species and count pairs. Group({{{"Wolf", 2}}, {{"Hyena", 2}}}) gives two waves with one
// species each. The group's other fields, such as healthScale, keep their defaults.
WaveGroup Group(std::initializer_list<std::initializer_list<std::pair<const char*, int>>> waves) {
    WaveGroup g;
    for (const auto& w : waves) {
        WaveData data;
        for (const auto& [species, count] : w) data.enemyDatas.push_back({species, count});
        g.waves.push_back(data);
    }
    return g;
}

// Each test gets its own arena scene, already loaded and stepped once, so it starts from the menu
// with no level running. The scene's destructor puts the static restart type and the time scale
// back for the next test.
class BattlesTest : public ::testing::Test {
protected:
    test::ArenaTestScene scene;

    // Opens the grid through the menu's own button handler, then steps a frame so the grid is up
    // before a test looks at it.
    void OpenGrid() {
        scene.engine.FindObjectOfType<UIController>()->uIHandler->menuUI->mainPageUI->OnBattlePressed();
        scene.Step();
    }
    std::vector<Enemy*> Creatures() { return scene.engine.FindObjectsOfType<Enemy>(); }
    // Starts `level` and plays the camera's opening turn.
    void StartLevel(int level) {
        // Init must come first. The turn is then reported as complete by hand, because the clock
        // only runs after that call; a test that needs the level before its opening turn calls
        // Init directly.
        scene.battles().Init(level);
        scene.Step();
        scene.battles().CameraRotationComplete();
        scene.Step();
    }
};

// ---- The grid ----

struct UnlockCase {
    std::map<int, int> stars;  // level -> stored stars
    // The highest level cleared, not the highest one that can be played: the level after it is
    // open too.
    int maxUnlocked;
};

class GridUnlockTest : public BattlesTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(GridUnlockTest, MaximumUnlockedLevelFollowsTheStoredStars) {
    for (const auto& [level, stars] : GetParam().stars) BattleButton::SetStars(level, stars);
    OpenGrid();
    EXPECT_EQ(scene.grid().GetMaximumUnlockedLevel(), GetParam().maxUnlocked);
}

// One star does not clear a level and two do, so stars of 3 and 1 on levels 1 and 2 give 1. Three
// stars on level 7 alone give 7: the highest cleared level counts, even with gaps below it.
INSTANTIATE_TEST_SUITE_P(Stars, GridUnlockTest,
                         ::testing::Values(UnlockCase{{}, 0}, UnlockCase{{{1, 1}}, 0}, UnlockCase{{{1, 2}}, 1},
                                           UnlockCase{{{1, 3}, {2, 3}, {3, 3}}, 3}, UnlockCase{{{1, 3}, {2, 1}}, 1},
                                           UnlockCase{{{7, 3}}, 7}));

TEST_F(BattlesTest, GridBuildsTwelveButtonsWithStarsFromTheStoreOnce) {
    // Only level 2 has stars, and it has all three, so in the loop below every star of button 2
    // must be filled and every star of the other eleven empty.
    BattleButton::SetStars(2, 3);
    OpenGrid();
    auto buttons = scene.engine.FindObjectsOfType<BattleButton>();
    ASSERT_EQ(buttons.size(), 12u);
    for (BattleButton* b : buttons) {
        EXPECT_EQ(b->levelText->text(), std::to_string(b->LevelNumber()));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(b->stars[i].filledStar->activeSelf(), b->LevelNumber() == 2) << b->LevelNumber();
    }
    // Shown again: the same buttons, stars refreshed.
    BattleButton::SetStars(5, 1);
    // Hiding and showing the grid runs its show path a second time. A grid that built its buttons
    // on every showing would now hold more than twelve.
    scene.grid().gameObject().SetActive(false);
    scene.grid().gameObject().SetActive(true);
    EXPECT_EQ(scene.engine.FindObjectsOfType<BattleButton>().size(), 12u);
    for (BattleButton* b : scene.engine.FindObjectsOfType<BattleButton>())
        if (b->LevelNumber() == 5) {
            // One stored star fills the first slot only. It was stored after the buttons were
            // built, so seeing it proves they read the store again.
            EXPECT_TRUE(b->stars[0].filledStar->activeSelf());
            EXPECT_FALSE(b->stars[1].filledStar->activeSelf());
        }
}

TEST_F(BattlesTest, StarsLiveInThePlainStoreUnderBattleModeKeyAndLevel) {
    BattleButton::SetStars(4, 3);
    // Reads the raw key rather than going through GetStars, which pins the stored format: the
    // prefix followed directly by the level number. With another key, stars that players have
    // already saved would no longer be found.
    EXPECT_EQ(PreferenceStore::Current().GetInt("battleModeKey4", 0), 3);
    // A level that was never stored reads as zero stars.
    EXPECT_EQ(BattleButton::GetStars(5), 0);
}

TEST_F(BattlesTest, LockedLevelShowsThePopupAndTheNextOneStarts) {
    // With levels 1 to 3 cleared, level 4 is the next one and open, while 5 is the first locked
    // one. The colours and both clicks below rest on that border.
    for (int level = 1; level <= 3; ++level) BattleButton::SetStars(level, 3);
    OpenGrid();
    for (BattleButton* b : scene.engine.FindObjectsOfType<BattleButton>()) {
        const Vec4 colour = b->GetComponent<Image>()->color;
        EXPECT_EQ(colour, b->LevelNumber() <= 4 ? b->openColor : b->lockedColor) << b->LevelNumber();
    }
    scene.grid().OnClickBattleButton(5);
    Popup& popup = *scene.engine.FindObjectOfType<UIController>()->uIHandler->menuUI->popup;
    ASSERT_TRUE(popup.IsPopupActive());
    EXPECT_EQ(popup.messageLabel->text(), "Clear previous level to unlock this one.");
    EXPECT_FALSE(scene.battles().IsRunning());
    popup.button->Click();
    EXPECT_FALSE(popup.IsPopupActive());

    scene.grid().OnClickBattleButton(4);
    EXPECT_TRUE(scene.battles().IsRunning());
    EXPECT_EQ(BattlesController::lastLevelNumber, 4);
    ZrPlayer* player = scene.gc().player.get();
    // Init on a running level must be ignored as a whole: no second player, and lastLevelNumber
    // stays 4 instead of becoming 2.
    scene.battles().Init(2);  // a second start while the level runs
    EXPECT_EQ(scene.gc().player.get(), player) << "one player";
    EXPECT_EQ(scene.engine.FindObjectsOfType<ZrPlayer>().size(), 1u);
    EXPECT_EQ(BattlesController::lastLevelNumber, 4);
    EXPECT_TRUE(Controller::isBattlesMode);
    EXPECT_NE(scene.gc().player.get(), nullptr) << "the arena game starts with the player";
}

// ---- The clock ----

struct TimerCase {
    int seconds;
    const char* text;
};

class TimerTextTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTextTest, ShowsMinutesAndSecondsAsTwoDigits) {
    EXPECT_EQ(BattlesController::TimerText(GetParam().seconds), GetParam().text);
}

// 150 seconds is 2 * 60 + 30, hence 02:30. Below zero the text stays at 00:00 rather than showing
// a minus sign.
INSTANTIATE_TEST_SUITE_P(Clock, TimerTextTest,
                         ::testing::Values(TimerCase{150, "02:30"}, TimerCase{61, "01:01"}, TimerCase{9, "00:09"},
                                           TimerCase{0, "00:00"}, TimerCase{-3, "00:00"}));

TEST_F(BattlesTest, LevelStartShowsTheFullClockAndItOnlyRunsAfterTheOpeningTurn) {
    scene.battles().Init(1);
    scene.Step();
    EXPECT_TRUE(scene.hud().timeText->gameObject().activeSelf());
    EXPECT_EQ(scene.hud().timeText->text(), "02:30");
    // Three seconds pass without the opening turn being completed, so the full 150 must still be
    // there.
    scene.Run(3.0f);
    EXPECT_EQ(scene.battles().maxTimerDuration, 150);
    scene.battles().CameraRotationComplete();
    // One tick per second: three ticks take 150 to 147, which is 2 * 60 + 27.
    scene.Run(3.0f);
    EXPECT_EQ(scene.battles().maxTimerDuration, 147);
    EXPECT_EQ(scene.hud().timeText->text(), "02:27");
}

TEST_F(BattlesTest, CountdownReachesZeroAndEndsTheGameOnce) {
    StartLevel(1);
    // Shortens the clock so that two ticks finish the level.
    scene.battles().maxTimerDuration = 2;
    // 21 frames of 0.05 s, one frame past the first tick. The extra frame keeps both checks clear
    // of the exact second, where rounding could put the tick on either side.
    scene.Run(1.05f);
    EXPECT_EQ(scene.hud().timeText->text(), "00:01");
    EXPECT_FALSE(scene.gc().isSliderEmptyCalled);
    scene.Run(1.0f);
    EXPECT_EQ(scene.hud().timeText->text(), "00:00");
    EXPECT_TRUE(scene.gc().isSliderEmptyCalled);
    EXPECT_TRUE(scene.battles().HasLost());
    EXPECT_FALSE(scene.battles().IsInvoking()) << "timer and waves stop";
    EXPECT_EQ(scene.battles().maxTimerDuration, 0);
    // More ticks by hand change nothing: the ending ran once.
    scene.battles().DecreaseTimer();
    EXPECT_EQ(scene.battles().maxTimerDuration, 0);
    EXPECT_EQ(BattleButton::GetStars(1), 0);
}

// ---- The starting message ----

struct MessageCase {
    WaveGroup group;
    const char* message;
    int total;
};

class StartingMessageTest : public BattlesTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(StartingMessageTest, GroupsCountsByCreatureName) {
    BattlesController& b = scene.battles();
    b.currentWaveGroup = GetParam().group;
    // GetStartingMessage also fills in totalEnemiesToKill, so it is more than a text getter.
    // Starting from zero makes the expected total the plain sum of the group's counts.
    b.totalEnemiesToKill = 0;
    EXPECT_EQ(b.GetStartingMessage(), GetParam().message);
    EXPECT_EQ(b.totalEnemiesToKill, GetParam().total);
}

// Counts are added up across waves by displayed name, in order of first appearance: 2 and 3 wolves
// in separate waves give "5 Wolfs". Different species can share a name, so 2 BossScorpius and 1
// SuperScorpius become "3 Scorpiuses". A count of one stays singular.
INSTANTIATE_TEST_SUITE_P(
    Messages, StartingMessageTest,
    ::testing::Values(MessageCase{Group({{{"GiantSpider", 3}}, {{"Bear", 1}}}), "Kill\n3 Spiders\n1 Bear", 4},
                      MessageCase{Group({{{"Wolf", 2}, {"BigCat", 1}}, {{"Wolf", 3}}}), "Kill\n5 Wolfs\n1 Big Cat", 6},
                      MessageCase{Group({{{"BossScorpius", 2}}, {{"SuperScorpius", 1}}}), "Kill\n3 Scorpiuses", 3},
                      MessageCase{Group({{{"Hyena", 1}}}), "Kill\n1 Hyena", 1}));

TEST(BattlesControllerTextTest, ToSentenceSpacesBeforeEveryCapitalButTheFirst) {
    EXPECT_EQ(BattlesController::ToSentence("BigCat"), "Big Cat");
    EXPECT_EQ(BattlesController::ToSentence("Wolf"), "Wolf");
    // Each capital is split off on its own, so a run of capitals does not stay together as one
    // word.
    EXPECT_EQ(BattlesController::ToSentence("ABC"), "A B C");
}

// ---- Winning and losing ----

TEST_F(BattlesTest, WonLevelPaysStoresThreeStarsAndUnlocksTheNext) {
    // The balance is noted first so that the check measures the reward alone, whatever the store
    // started with.
    const int before = Controller::GetCurrency();
    StartLevel(1);
    BattlesController& b = scene.battles();
    // With a single creature the loop below would not run, and the "not yet won" check would say
    // nothing about kills.
    ASSERT_GT(b.totalEnemiesToKill, 1);
    // Reports every kill but one: for a target of 5, i runs from 0 to 3. Kills are counted without
    // looking at the creature, so nullptr is enough here.
    for (int i = 0; i + 1 < b.totalEnemiesToKill; ++i) b.OnEnemyDeath(nullptr);
    EXPECT_FALSE(b.HasWon()) << "creatures of later waves count from the start";
    b.OnEnemyDeath(nullptr);
    EXPECT_TRUE(b.HasWon());
    EXPECT_EQ(BattleButton::GetStars(1), 3);
    EXPECT_EQ(Controller::GetCurrency(), before + GameData::Get().arena.winPoints);
    EXPECT_EQ(scene.gc().state, State::kGameStateEnded);
    EXPECT_FALSE(b.IsInvoking());

    // The ending reloads the scene, so the reference b belongs to the scene being left. The code
    // after this asks the fixture for the controller again.
    scene.Run(3.2f);  // back to the menu
    scene.Step();
    OpenGrid();
    EXPECT_EQ(scene.grid().GetMaximumUnlockedLevel(), 1);
    scene.grid().OnClickBattleButton(2);
    EXPECT_TRUE(scene.battles().IsRunning());
}

TEST_F(BattlesTest, ALostLevelIsNotWonByTheKillsThatFollow) {
    StartLevel(1);
    BattlesController& b = scene.battles();
    // Ends the level by the same route the clock uses at zero. The kills reported afterwards would
    // be enough to win, so only the earlier loss can stop the victory.
    scene.gc().SliderEmpty();  // knocked out
    EXPECT_TRUE(b.HasLost());
    for (int i = 0; i < b.totalEnemiesToKill; ++i) b.OnEnemyDeath(nullptr);
    EXPECT_FALSE(b.HasWon());
    EXPECT_EQ(BattleButton::GetStars(1), 0);
}

TEST_F(BattlesTest, ArenaRestartStartsTheLastLevelAgain) {
    StartLevel(3);
    // The restart type is static and so outlives the reload, as does lastLevelNumber; together
    // they tell the new scene to start level 3. The type must be back at kNone afterwards, or a
    // later load would start the arena again.
    GameController::restartType = RestartType::kBattles;
    scene.gc().RestartPressed();
    scene.Step();
    scene.Step();
    EXPECT_TRUE(scene.battles().IsRunning());
    EXPECT_EQ(BattlesController::lastLevelNumber, 3);
    EXPECT_NE(scene.gc().player.get(), nullptr);
    EXPECT_EQ(GameController::restartType, RestartType::kNone);
}

// ---- Waves ----

TEST_F(BattlesTest, ACreatureThatFindsNoGroundLeavesTheTargetAndTheLevelStaysWinnable) {
    StartLevel(1);
    BattlesController& b = scene.battles();
    const int total = b.totalEnemiesToKill;
    std::vector<Enemy*> first = Creatures();
    // Two creatures are needed: one that fails to land and one that only leaves the view.
    ASSERT_GE(first.size(), 2u);
    first[0]->Die(false);  // what a failed landing does
    first[0]->Remove(true);
    first[0]->Remove(true);  // reported again: still one
    EXPECT_EQ(b.totalEnemiesToKill, total - 1);
    first[1]->Remove(false);  // a living creature leaving the view stays a target
    EXPECT_EQ(b.totalEnemiesToKill, total - 1);
    // One kill fewer than the original target must now win. If the lost creature still counted,
    // the level could never be finished.
    for (int i = 0; i < total - 1; ++i) b.OnEnemyDeath(nullptr);
    EXPECT_TRUE(b.HasWon());
}

TEST(BattlesDirectionsTest, SixDirectionsInAShuffledOrder) {
    std::set<float> xs;
    // Collecting x in a set drops the order, so any shuffle passes, while a repeated direction
    // would leave fewer than six values.
    const auto dirs = BattlesController::ShuffledDirections();
    ASSERT_EQ(dirs.size(), 6u);
    for (const Vec3& d : dirs) {
        xs.insert(d.x);
        EXPECT_FLOAT_EQ(d.z, -1.0f);
    }
    // Steps of 0.2 to both sides without 0, so no direction runs straight down the middle. The
    // floats are compared exactly.
    EXPECT_EQ(xs, (std::set<float>{-0.6f, -0.4f, -0.2f, 0.2f, 0.4f, 0.6f}));
}

struct WaveCase {
    int listed;   // creatures the wave lists
    int dropped;  // creatures that land
};

class WavePlacementTest : public BattlesTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WavePlacementTest, AtMostSixCreaturesOnePerDirection) {
    test::LogCapture log;
    // The opening turn is left incomplete on purpose: no wave has come by itself, and the only
    // creatures found are those from the StartWave call below.
    scene.battles().Init(1);
    scene.Step();
    BattlesController& b = scene.battles();
    b.currentWaveGroup = Group({{{"Wolf", GetParam().listed}}});
    b.currentWaveIndex = 0;
    ZrPlayer& p = *scene.gc().player;
    // The census is a shared tally, so it is cleared right before the wave to count this wave
    // alone.
    CreatureCensus::Reset();
    b.StartWave();
    scene.Step();
    std::vector<Enemy*> dropped = Creatures();
    EXPECT_EQ(CreatureCensus::S().placementFailed, 0);
    EXPECT_EQ(CreatureCensus::S().placed, GetParam().dropped);
    ASSERT_EQ(static_cast<int>(dropped.size()), GetParam().dropped);
    std::set<int> directions;
    for (Enemy* e : dropped) {
        const Vec3 local = p.transform().InverseTransformPoint(e->transform().position());
        // Recovers the direction's x from where the creature landed. A creature sent along (0.4,
        // -1) might stand at local x = 8, z = -20: 8 / 20 = 0.4, times 5 gives 2. The six
        // directions become -3, -2, -1, 1, 2 and 3, and rounding absorbs small shifts.
        directions.insert(static_cast<int>(std::lround(local.x / -local.z * 5.0f)));  // 0.2 steps
        // Divides out the length of the unnormalised direction to get the drop distance. For x =
        // 8, z = -20 that is 21.54 / 1.077 = 20. The range is 15 to 25, with 0.1 of slack at each
        // end.
        const float d =
            glm::length(Vec2{local.x, local.z}) / std::sqrt(1.0f + (local.x / local.z) * (local.x / local.z));
        EXPECT_GE(d, 14.9f);
        EXPECT_LT(d, 25.1f);
        EXPECT_LT(local.z, 0.0f) << "they come from behind the camera's side";
        EXPECT_TRUE(e->IsProvoked() || e->state == Constants::EnemyState::kEnemyIdle);
    }
    EXPECT_EQ(static_cast<int>(directions.size()), GetParam().dropped);
    if (GetParam().listed > 6) {
        EXPECT_EQ(log.CountContaining("more creatures than the 6 places"), 1u);
    }
}

// One creature, exactly the limit, and two above it. With 8 listed, six land and the log must
// mention it once.
INSTANTIATE_TEST_SUITE_P(Counts, WavePlacementTest, ::testing::Values(WaveCase{1, 1}, WaveCase{6, 6}, WaveCase{8, 6}));

TEST_F(BattlesTest, WavesArriveTenSecondsApart) {
    CreatureCensus::Reset();
    scene.battles().Init(1);
    scene.Step();
    // The group is swapped after Init, which prepared the shipped level, and before the opening
    // turn ends, which brings the first wave. The target is set by hand to match: 2 + 2 + 2 = 6.
    scene.battles().currentWaveGroup = Group({{{"Wolf", 2}}, {{"Hyena", 2}}, {{"Spider", 2}}});
    scene.battles().totalEnemiesToKill = 6;
    scene.gc().player->isInvincible = true;  // six predators bite a player who stands still
    scene.battles().CameraRotationComplete();
    scene.Step();
    auto landed = [] { return CreatureCensus::S().placed; };
    EXPECT_EQ(landed(), 2);
    // With the frame already stepped this reaches 9.95 s, just short of the second wave; the next
    // 0.2 s carries it past ten.
    scene.Run(9.9f);
    EXPECT_EQ(landed(), 2);
    scene.Run(0.2f);
    EXPECT_EQ(landed(), 4);
    scene.Run(10.0f);
    // Creatures stand still in this scene (none is ever seen), so one may land on an
    // earlier one: it then dies unseen and leaves the target.
    const int failed = CreatureCensus::S().placementFailed;
    EXPECT_EQ(landed() + failed, 6);
    EXPECT_EQ(scene.battles().totalEnemiesToKill, 6 - failed);
    scene.Run(10.0f);
    EXPECT_EQ(landed() + CreatureCensus::S().placementFailed, 6) << "no waves after the last";
}

TEST(ArenaLevelsTest, ShippedLevelsAreTwelveAndRiseInDifficulty) {
    const GameData& data = GameData::Get();
    const auto file = DataFile::Load(DataPaths::File(ArenaLevels::kFile));
    const ArenaLevels levels = ArenaLevels::Read(file->Root(), &data.creatures);
    file->ReportUnread();
    ASSERT_TRUE(file->Ok()) << file->Errors().front();
    ASSERT_EQ(levels.waveGroups.size(), 12u);
    // The health to bite through (and so the time the creatures have to bite back) grows
    // from each level to the next; every level after the first lasts long enough that a
    // quick player keeps at most about 90 s of the clock.
    float last = 0.0f;
    for (std::size_t i = 0; i < levels.waveGroups.size(); ++i) {
        const WaveGroup& g = levels.waveGroups[i];
        float health = 0.0f;
        for (const WaveData& w : g.waves) {
            EXPECT_LE(w.CreatureCount(), WaveData::kMaxCreatures);
            // A level's weight is each species' health times its count, scaled by the level. Three
            // creatures of 100 health at a scale of 1.5 would add 450.
            for (const WaveEnemy& e : w.enemyDatas)
                health += static_cast<float>(data.creatures.Find(e.species)->maxHealth * e.maxCount) * g.healthScale;
        }
        // Strictly greater, so two equal levels in a row fail too. For the first level it only
        // asks for some health at all.
        EXPECT_GT(health, last) << "level " << i + 1;
        last = health;
        if (i > 0) {
            EXPECT_GE(g.waves.size(), 7u) << "level " << i + 1;
        }
    }
}

TEST(ArenaLevelsTest, AWaveAboveSixCreaturesIsRefused) {
    // Each entry is within the limit by itself; only the sum, 4 + 3 = 7, breaks it.
    const auto file = DataFile::Parse(
        "winPoints = 4000\n[[level]]\nhealth = 1.0\ndamage = 1.0\n[[level.wave]]\nWolf = 4\nBear = 3\n", "waves.toml");
    const ArenaLevels levels = ArenaLevels::Read(file->Root());
    ASSERT_FALSE(file->Errors().empty());
    // rfind with position 0 tests for a prefix: the message must open with the file name, then
    // give the zero-based path of the level and wave.
    EXPECT_EQ(file->Errors().front().rfind("waves.toml:", 0), 0u) << file->Errors().front();
    EXPECT_NE(file->Errors().front().find("level[0].wave[0]."), std::string::npos) << file->Errors().front();
    EXPECT_NE(file->Errors().front().find("the wave holds 7 creatures; at most 6"), std::string::npos)
        << file->Errors().front();
    // The refused wave is left out while its level stays in the list, so front() is still valid
    // here.
    EXPECT_TRUE(levels.waveGroups.front().waves.empty());
}

}  // namespace
}  // namespace wk
