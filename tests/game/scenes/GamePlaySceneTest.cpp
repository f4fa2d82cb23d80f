// The game scene as a whole: the world, the session controller and its references, the
// menu showing at start, the skin's identity, and an offline game started from the menu's
// start button putting the skin's animal on the ground at a spawn point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/ui/Joystick.h"
#include "game/ui/UIController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"
#include "game/core/Controller.h"
#include "game/player/CameraLookAt.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/content/SpeciesCatalog.h"
#include "game/core/WorldLayers.h"
#include "game/session/GameController.h"
#include "game/world/LavaBurn.h"
#include "game/world/Water.h"
#include "support/SeenHints.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// Loads the whole game scene into a real engine, steps it at 60 frames a second and checks both
// what was built and how an offline game unfolds from the menu. A test loads a skin, runs some
// frames, clicks buttons found by name, runs again, and then reads the session controller and its
// player. The controller comes from the loaded scene, so it is fetched after the load. Skin, seed
// and restart type are static and shared by all the tests here.
class GamePlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::MarkEveryHintSeen();  // a returning player: no hint stops these flows
        AddGameSystems(engine, true);
        RegisterGameContent();
    }
    // Statics outlive the fixture's engine, so without this reset one test's skin, seed or restart
    // type would carry over into the next test in the same process.
    void TearDown() override {
        GamePlayScene::skin = ReskinGameType::Mossgrove;
        GamePlayScene::worldSeed = 1;
        GameController::restartType = RestartType::kNone;
    }
    void Load(ReskinGameType skin) {
        // Skin and seed go in before the load because the scene is built from them. The fixed seed
        // gives each test that comes through here the same world.
        GamePlayScene::skin = skin;
        GamePlayScene::worldSeed = 4;
        engine.LoadSceneNow(GamePlayScene::kName);
    }
    void Run(float seconds) {
        // Rounding to whole frames keeps a float product that lands just under an integer from
        // losing a step: 0.1 s gives 6 steps, 0.6 s gives 36 and 2 s gives 120.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    Button* ButtonNamed(const char* name) {
        // Dead objects and those inactive in the hierarchy are passed over, so a non-null result
        // also means the button is showing. A namesake without a Button does not end the search.
        for (const auto& o : engine.objects())
            if (o->IsAlive() && o->activeInHierarchy() && o->name() == name)
                if (auto* b = o->GetComponent<Button>()) return b;
        return nullptr;
    }

    // Members are built in declaration order and destroyed in reverse, so prefs exists before the
    // engine and outlives it.
    test::TempPrefs prefs;
    Engine engine{9};
};

TEST_F(GamePlaySceneTest, TheSceneHoldsTheWorldTheSessionAndTheMenu) {
    Load(ReskinGameType::Frostvale);
    engine.Step(1.0f / 60.0f);
    GameController* gc = GameController::SharedController();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->spawnPoints.size(), 5u);
    for (const auto& p : gc->spawnPoints) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->fireObj);
    }
    EXPECT_TRUE(gc->shadowsLight);
    EXPECT_TRUE(gc->uiController);
    EXPECT_TRUE(gc->joystick);
    ASSERT_TRUE(gc->menuUITransform);
    EXPECT_TRUE(gc->menuUITransform->activeInHierarchy()) << "the game starts in the menu";
    EXPECT_EQ(gc->CurrentSkin(), ReskinGameType::Frostvale);
    EXPECT_EQ(Controller::mainCharacter, SpeciesCatalog::Get(ReskinGameType::Frostvale).mainCharacterName);

    GameObject* water = engine.FindWithTag("Water");
    ASSERT_NE(water, nullptr);
    // The tag or name need not sit on the object with the behaviour: Water is searched for upwards
    // from the tagged object, LavaBurn downwards from LavaField.
    EXPECT_NE(water->GetComponentInParent<Water>(), nullptr);
    GameObject* lava = engine.Find("LavaField");
    ASSERT_NE(lava, nullptr);
    EXPECT_NE(lava->GetComponentInChildren<LavaBurn>(), nullptr);
    // The follow camera waits behind the menu; the menu's stage camera draws meanwhile.
    GameObject* follow = engine.Find("Main Camera");
    ASSERT_NE(follow, nullptr);
    Camera* cam = follow->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    // Only the existence of a main camera is checked, not that it is the follow camera.
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_NE(cam->gameObject().GetComponent<ZrCamera>(), nullptr);
    EXPECT_NE(cam->gameObject().GetComponent<CameraLookAt>(), nullptr);
    EXPECT_NE(cam->gameObject().GetComponent<AudioListener>(), nullptr);

    // The pause is checked only after 36 more frames, so it need not be in force on the first one.
    Run(0.6f);
    EXPECT_EQ(gc->state, Constants::GameState::kGameStatePaused) << "paused behind the menu";
}

TEST_F(GamePlaySceneTest, TheStartButtonPutsTheSkinsAnimalOnTheGroundAtASpawnPoint) {
    Load(ReskinGameType::Skyreach);
    Run(1.0f);
    Button* offline = ButtonNamed("OfflineButton");
    ASSERT_NE(offline, nullptr);
    offline->Click();
    // Six frames let the offline page open; ButtonNamed cannot find the start button until it is
    // active.
    Run(0.1f);
    Button* start = ButtonNamed("StartOfflineButton");
    ASSERT_NE(start, nullptr);
    start->Click();
    Run(2.0f);

    GameController* gc = GameController::SharedController();
    ASSERT_NE(gc, nullptr);
    ZrPlayer* player = gc->player.get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->canHighFly) << "the Skyreach griffin";
    EXPECT_EQ(gc->state, Constants::GameState::kGameStateStarted);
    const Vec3 at = player->transform().position();
    // The distance is taken flat, so a height difference between the spawn point and the animal
    // does not count against the 2 m limit.
    float nearest = 1e9f;
    for (const auto& p : gc->spawnPoints)
        nearest = std::min(nearest, glm::length(math::Flat(p->transform().position() - at)));
    EXPECT_LT(nearest, 2.0f);
    RaycastHit hit;
    // The ray starts 20 m above the animal and is 60 m long, so it reaches 40 m below it and finds
    // the ground even if the animal sank or hangs in the air. The mask keeps the hit to the ground
    // layers.
    ASSERT_TRUE(
        Physics::Raycast(at + Vec3(0.0f, 20.0f, 0.0f), {0.0f, -1.0f, 0.0f}, hit, 60.0f, WorldLayers::GroundMask()));
    EXPECT_NEAR(at.y, hit.point.y, 1.0f) << "standing on the ground";
    EXPECT_NE(ButtonNamed("FlyButton"), nullptr) << "fliers get the flight button";
}

TEST_F(GamePlaySceneTest, KeyboardActionsWorkTheHudButtonsOnlyWhileTheHudShows) {
    Load(ReskinGameType::Mossgrove);
    Run(1.0f);
    EXPECT_FALSE(ActionBindings::Trigger("Jump")) << "the HUD is hidden behind the menu";
    ButtonNamed("OfflineButton")->Click();
    Run(0.1f);
    ButtonNamed("StartOfflineButton")->Click();
    Run(2.0f);
    ZrPlayer* player = GameController::SharedController()->player.get();
    ASSERT_NE(player, nullptr);
    int jumps = 0, bites = 0;
    // The connections are declared after the counters they capture by reference, so they are
    // destroyed before them.
    ScopedConnection j = player->onJump.Subscribe([&] { ++jumps; });
    ScopedConnection a = player->onAttack.Subscribe([&] { ++bites; });
    // As the window's key table does: the key going down holds the button, coming up clicks it.
    ASSERT_TRUE(ActionBindings::Press("Jump"));
    // Jump stays held for three frames; the count of exactly one below shows that neither holding
    // nor the later release adds a second jump.
    Run(0.05f);
    EXPECT_TRUE(ActionBindings::Release("Jump"));
    EXPECT_TRUE(ActionBindings::Trigger("Attack"));
    Run(0.05f);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(bites, 1);
    ASSERT_NE(ActionBindings::Target("Map"), nullptr);
    EXPECT_EQ(ActionBindings::Target("Map")->gameObject().name(), "MapButton");
}

TEST_F(GamePlaySceneTest, AfterTheOpeningFlightTheJoystickMovesTheAnimal) {
    Load(ReskinGameType::Mossgrove);
    Run(1.0f);
    ButtonNamed("OfflineButton")->Click();
    Run(0.1f);
    ButtonNamed("StartOfflineButton")->Click();
    // Only six frames pass here, so the opening flight is still under way when the stick is pushed
    // below.
    Run(0.1f);
    GameController* gc = GameController::SharedController();
    ZrPlayer* player = gc->player.get();
    ASSERT_NE(player, nullptr);
    auto* lookAt = Camera::main()->gameObject().GetComponent<CameraLookAt>();
    // The expected speed is four times the animal's scale: a scale of 1 gives 4, a scale of 0.5
    // gives 2.
    EXPECT_NEAR(lookAt->speed, player->myScale * 4.0f, 1e-5f) << "the flight goes at the animal's size";

    Joystick& stick = *gc->joystick;
    stick.SetKeyboardAxes(Vec2{0.0f, 1.0f});
    const Vec3 start = player->transform().position();
    float t = 0.0f;
    // The stick stays pushed fully forward throughout. The 30 s cap, about 1800 frames, turns an
    // opening that never ends into a failed assertion instead of a hang.
    for (; t < 30.0f && !player->IsCameraRotationComplete(); t += 1.0f / 60.0f) engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(player->IsCameraRotationComplete()) << "the opening never ended";
    EXPECT_GT(t, 1.5f);
    EXPECT_LT(glm::length(math::Flat(player->transform().position() - start)), 0.5f) << "held during the opening";
    // The stick reports changes only: the player lets go and pushes again.
    stick.SetKeyboardAxes(Vec2{0.0f});
    // The centred stick gets six frames of its own, so the push that follows arrives as a change.
    Run(0.1f);
    stick.SetKeyboardAxes(Vec2{0.0f, 1.0f});
    Run(1.0f);
    // The distance still counts from before the flight. At the 12 m/s that PlayerTemplatesTest
    // expects of a full stick, one second leaves ample room above 5 m for getting up to speed.
    EXPECT_GT(glm::length(math::Flat(player->transform().position() - start)), 5.0f) << "running once it is over";
    stick.SetKeyboardAxes(Vec2{0.0f});
}

TEST_F(GamePlaySceneTest, RunnersHaveNoFlightButton) {
    Load(ReskinGameType::Stonewake);
    engine.Step(1.0f / 60.0f);
    // This goes over every object, inactive ones included, unlike ButtonNamed, so a flight button
    // that was merely hidden would fail too.
    for (const auto& o : engine.objects()) EXPECT_NE(o->name(), "FlyButton");
}

TEST_F(GamePlaySceneTest, HomeIsTheSameWorldWithTheMenu) {
    GamePlayScene::skin = ReskinGameType::Mossgrove;
    // The scene is loaded by its menu name directly, since Load goes to the other name.
    engine.LoadSceneNow(GamePlayScene::kMenuSceneName);
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(GameController::SharedController(), nullptr);
    EXPECT_NE(engine.FindWithTag("Terrain"), nullptr);
}

}  // namespace
}  // namespace wk
