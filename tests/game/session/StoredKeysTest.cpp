// The progress store's register of keys stays true: a session played through the menu and
// the HUD leaves no key in the store that the register does not list.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "game/core/Controller.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/session/GameController.h"
#include "game/core/MagicSpellStock.h"
#include "support/ClickHarness.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// Checks that Controller::IsRegisteredKey covers what the game writes to its store. The first test
// writes a few keys of different kinds and tries names that must be refused. The second plays a
// session through clicks and typing in the real scene, then checks each stored entry. Both use a
// temporary store and read the keys back as stored, so encoded names are tested in their encoded
// form.
TEST(StoredKeysTest, TheRegisterKnowsEncodedAndPlainKeysAndFamiliesOfKeys) {
    test::TempPrefs prefs;
    ZrPlayerPrefs::SetInt("Sqwedas", 700);                            // encoded: its hash in front
    ZrPlayerPrefs::SetInt("TKldkaskdlskeowqpop-0-3", 1234);           // a task: one of a family
    MagicSpellStock::UpdateMagicSpellCount(MagicType::kFireball, 2);  // plain
    for (const auto& e : prefs.Store().Entries()) EXPECT_TRUE(Controller::IsRegisteredKey(e.key)) << e.key;
    // Digits in front of a name, as an encoded key has, are not enough to pass.
    EXPECT_FALSE(Controller::IsRegisteredKey("12345NotAKeyOfTheGame"));
    EXPECT_FALSE(Controller::IsRegisteredKey("Music2"));
}

TEST(StoredKeysTest, APlayedSessionWritesOnlyRegisteredKeys) {
    // Declared before the engine and so destroyed after it: the temporary store is still there
    // while the scene is torn down.
    test::TempPrefs prefs;
    Engine engine{9};
    test::ClickHarness ui{engine, Vec2{1280.0f, 720.0f}, 1.0f / 30.0f};
    AddGameSystems(engine, true);
    RegisterGameContent();
    GamePlayScene::worldSeed = 4;
    engine.LoadSceneNow(GamePlayScene::kName);
    ui.Seconds(6.0f);
    ASSERT_TRUE(ui.Click("NameField"));
    ui.Type("Lupa");
    ui.Key(Key::Enter);
    ASSERT_TRUE(ui.Click("Tab_6"));
    ASSERT_TRUE(ui.Click("LowToggle"));
    ASSERT_TRUE(ui.Slide("SFXSlider", 0.5f));
    ASSERT_TRUE(ui.Click("Tab_0"));
    ASSERT_TRUE(ui.Click("OfflineButton"));
    ASSERT_TRUE(ui.Click("StartOfflineButton"));
    ui.Seconds(2.0f);
    ASSERT_TRUE(ui.Click("MapButton"));
    ASSERT_TRUE(ui.Click("CloseButton"));
    ASSERT_TRUE(ui.Click("MenuButton"));
    ASSERT_TRUE(ui.Click("CloseButton"));
    ui.Seconds(1.0f);
    // Points and an empty bar are fed in directly, so the session reaches its ending without being
    // played to one.
    GameController::SharedController()->UpdateData(500, 0, 0);
    Controller::UpdateCurrency(500);
    GameController::SharedController()->SliderEmpty();
    // Longer than the three-second delay of the game over panel, so keys written at the ending are
    // in the store too.
    ui.Seconds(4.0f);
    const auto entries = prefs.Store().Entries();
    // Keeps the loop below from passing on a store that is nearly empty.
    EXPECT_GT(entries.size(), 15u);
    for (const auto& e : entries) EXPECT_TRUE(Controller::IsRegisteredKey(e.key)) << e.key << " is not in the register";
    // The seed is static and would otherwise carry over into later tests.
    GamePlayScene::worldSeed = 1;
}

}  // namespace
}  // namespace wk
