// The strings table: texts by key from data/strings/zh.toml, a missing key shown as itself
// with one log line, and the game's screens asking only for keys the table has.
#include <gtest/gtest.h>

#include "engine/data/DataFile.h"
#include "engine/scene/Engine.h"
#include "game/content/Strings.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "support/LogCapture.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

TEST(StringsTest, TextsAreFoundBySectionAndNameAndAGapShowsAsItsKeyOnce) {
    auto file = DataFile::Parse("[hud]\nJumpButton = \"跳\"\n[quit]\nQuestion = \"确定要退出吗？\"\n", "zh.toml");
    const StringTable t = StringTable::Read(file->Root());
    ASSERT_NE(t.Find("hud.JumpButton"), nullptr);
    EXPECT_EQ(*t.Find("hud.JumpButton"), "跳");
    EXPECT_EQ(*t.Find("quit.Question"), "确定要退出吗？");
    EXPECT_EQ(t.Find("hud.Jump"), nullptr);

    EXPECT_EQ(Strings::Get("quit.Question"), "确定要退出吗？") << "the shipped table";
    test::LogCapture log;
    EXPECT_EQ(Strings::Get("nowhere.Nothing"), "nowhere.Nothing");
    EXPECT_EQ(Strings::Get("nowhere.Nothing"), "nowhere.Nothing");
    EXPECT_EQ(log.CountContaining("nowhere.Nothing"), 1u);
}

TEST(StringsTest, TheGameSceneAsksOnlyForTextsTheTableHas) {
    test::TempPrefs prefs;
    Engine engine{3};
    AddGameSystems(engine, true);
    RegisterGameContent();
    test::LogCapture log;
    engine.LoadSceneNow(GamePlayScene::kName);
    engine.Step(1.0f / 30.0f);
    EXPECT_EQ(log.CountContaining("no text"), 0u);
}

}  // namespace
}  // namespace wk
