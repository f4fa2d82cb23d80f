// GamePlayScene: the game scene's assembly.
#include "game/scenes/GamePlayScene.h"

#include <cctype>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/content/GameData.h"
#include "game/core/PointsMultiplayerController.h"
#include "game/content/Strings.h"
#include "game/player/PlayerRig.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/CollectiblesBuilder.h"
#include "game/scenes/CreatureWorldBuilder.h"
#include "game/scenes/FamilyPlacer.h"
#include "game/scenes/FollowCameraRig.h"
#include "game/scenes/HelpersBuilder.h"
#include "game/scenes/MenuStageBuilder.h"
#include "game/scenes/ProgressionContent.h"
#include "game/scenes/TaskPlacer.h"
#include "game/content/SpeciesCatalog.h"
#include "game/content/WorldLook.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldMapBuilder.h"
#include "game/session/GameController.h"
#include "game/scenes/TutorialPlacer.h"
#include "game/scenes/GameSounds.h"
#include "game/session/GameMusic.h"
#include "game/session/GameScene.h"
#include "game/session/SessionStats.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameUIBuilder.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuStage.h"
#include "game/ui/FullScreenMap.h"
#include "game/ui/MiniMap.h"
#include "game/world/LavaBurn.h"
#include "game/world/Water.h"

namespace wk {
namespace {

std::string BundleId(ReskinGameType skin) {
    std::string id = "com.wildkin.";
    for (char c : NameOf(skin)) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

// What the skin selector hands over at creation: the build's identity strings, the
// session's skin values and the double-points period.
void ApplySkin(const SpeciesInfo& s, GameController& controller) {
    const std::string bundle = BundleId(s.skin);
    Controller::SetIds(s.mainCharacterName, s.gameTitleMenu, bundle, bundle, bundle, "0", s.sharingMessage);
    controller.SetCurrentSkin(s.skin);
    controller.SetNewEffectYAddValue(s.newMagicYAddValue);
    controller.SetExtraLightIntensity(s.extraLightIntensity);
    PointsMultiplayerController::SetReskinDetails(s.bonus2XTimeInMinutes);
}

// The HUD's flight button for species that fly high: the first press takes off (while
// running), the next one ends the climb and the animal glides down.
void AddFlyButton(Engine& engine, GameUI& hud) {
    GameObject* go = engine.CreateObject("FlyButton", &hud.gameObject().transform());
    auto* rect = go->AddComponent<RectTransform>();
    // Above the dash button, under the same thumb.
    rect->Place({1.0f, 1.0f}, {100.0f, 100.0f}, {-58.0f, -316.0f});
    auto* image = go->AddComponent<Image>(Vec4{0.35f, 0.7f, 0.95f, 0.85f});
    image->cornerRadius = 50.0f;
    auto* button = go->AddComponent<Button>();
    button->padNavigable = false;  // a play button, like the rest of the HUD
    GameObject* labelObject = engine.CreateObject("Label", &go->transform());
    labelObject->AddComponent<RectTransform>()->Stretch();
    auto* label = labelObject->AddComponent<Text>(Strings::Get("hud.FlyButton"));
    label->fontSize = 30.0f;
    label->bold = true;
    button->onClick.Subscribe([] {
        GameController* gc = GameController::SharedController();
        if (!gc || !gc->CanInteract() || !gc->player) return;
        if (gc->player->isHighFlying)
            gc->EndFly();
        else
            gc->StartFly();
    });
}

}  // namespace

void GamePlayScene::Build(Engine& engine) {
    const SpeciesInfo& species = SpeciesCatalog::Get(skin);

    WorldBuilder builder;
    builder.seed = worldSeed;
    builder.look = WorldLook::For(skin);
    const WorldBuilder::World world = builder.Build(engine);

    world.water->AddComponent<Water>();
    GameObject* burn = engine.CreateObject("LavaBurn", &world.lava->transform());
    burn->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto* sizzle = burn->AddComponent<AudioSource>();
    sizzle->SetClip(Resources::Load<AudioClip>("Sounds/Lava-Burn"));
    sizzle->SetLoop(true);
    sizzle->SetPlayOnAwake(false);
    sizzle->SetSpatialBlend(1.0f);
    sizzle->SetMaxDistance(60.0f);
    burn->AddComponent<LavaBurn>();

    if (world.mainCamera) FollowCameraRig::Add(engine, *world.mainCamera);

    GameObject* session = engine.CreateObject("GameController");
    auto* controller = session->AddComponent<GameController>();
    for (const WorldBuilder::SpawnSite& s : world.spawns) {
        auto* point = s.marker->AddComponent<PlayerSpawnPoint>();
        point->spawnPointNumber = s.number;
        point->fireObj = s.fire;
        controller->spawnPoints.push_back(point);
    }
    // The quest items of the open world (woken by the menu when a game starts) and the
    // arena beside it.
    const CollectiblesBuilder::Built items =
        CollectiblesBuilder::Build(engine, *world.terrain, &world.root->transform(), GameData::Get().collectibles);
    controller->magicItemsParent = items.root;
    HelpersBuilder::Build(engine, *world.terrain, *items.root, GameData::Get().helpers.For(skin));
    ArenaBuilder::Build(engine);

    controller->shadowsLight = world.sun;
    controller->cutSceneCamera = world.cutSceneCamera;
    ApplySkin(species, *controller);
    controller->enemyGenerator = CreatureWorldBuilder::Build(engine, world, skin).generator;
    session->AddComponent<GameScene>();
    session->AddComponent<SessionStats>();
    auto* music = engine.CreateObject("Music")->AddComponent<GameMusic>();
    music->clipPath =
        GameSounds::RegisterMusic(std::string(NameOf(species.skin)), species.musicSeed, species.musicTempo);

    FamilyPlacer::Place(engine, world, species);
    ProgressionContent::Build(engine, world, *controller, species.skin);
    TaskPlacer::Place(engine, world, *controller, species.skin);

    const GameUIParts ui = BuildGameUI(engine, controller);
    if (species.canHighFly && ui.gameUI) AddFlyButton(engine, *ui.gameUI);
    // The round map in the HUD's corner: the animal in the middle, creatures as dots.
    if (ui.gameUI && ui.gameUI->inGameMiniMapCanvasObj) ui.gameUI->inGameMiniMapCanvasObj->AddComponent<MiniMap>();
    WorldMapBuilder::Build(engine, world, builder.look,
                           ui.fullMiniMap ? ui.fullMiniMap->GetComponent<FullScreenMap>() : nullptr);
    TutorialPlacer::Place(engine, *controller, ui);

    // The menu's backdrop: the animal of this skin in its world, shown with the main page.
    if (ui.mainPageUI) {
        const MenuStageBuilder::Stage set =
            MenuStageBuilder::Build(engine, *world.terrain, species, &world.root->transform());
        auto* stage = ui.mainPageUI->gameObject().AddComponent<MenuStage>();
        stage->set = set.set;
        stage->stageCamera = set.camera;
        stage->worldCamera = world.mainCamera;
        stage->animal = set.animal;
        stage->turnDegrees = MenuStageBuilder::kTurnDegrees;  // the framing allows for this much
        if (Image* veil = ui.menuRoot ? ui.menuRoot->GetComponent<Image>() : nullptr) {
            stage->veil = veil;
            stage->plainVeil = veil->color;  // the menu's own dark veil, for its other pages
        }
    }
}

void GamePlayScene::Register() {
    SceneManager::Register(kName, &GamePlayScene::Build);
    // Home: the same world with the menu showing (the menu is an overlay of the game scene).
    SceneManager::Register(kMenuSceneName, &GamePlayScene::Build);
}

}  // namespace wk
