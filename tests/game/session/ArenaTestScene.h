// ArenaTestScene: the game scene cut down to the arena — a main camera with its follow
// component, the session controller, the whole UI (menu with the level grid, HUD with
// the clock) and the arena built by ArenaBuilder (floor, ring, spawn point and the
// BattlesController with the shipped levels), with physics, animation and the real
// player and creature templates. Registered as a scene, so endings reload it.
#pragma once

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/ui/BattleItems.h"
#include "game/session/BattlesController.h"
#include "game/player/ZrCamera.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/core/WorldLayers.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameUIBuilder.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "support/TempPrefs.h"

namespace wk::test {

inline constexpr const char* kArenaSceneName = "ArenaTestScene";

inline void BuildArenaTestScene(Engine& engine) {
    WorldLayers::Register();
    WorldLayers::ApplyCollisionMatrix();
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    cam->AddComponent<ZrCamera>();
    GameObject* session = engine.CreateObject("GameController");
    auto* gc = session->AddComponent<GameController>();
    gc->SetCurrentSkin(ReskinGameType::Mossgrove);
    BuildGameUI(engine, gc);
    ArenaBuilder::Build(engine);
}

class ArenaTestScene {
public:
    static constexpr float kFrame = 0.05f;
    TempPrefs prefs;
    Engine engine{17};

    ArenaTestScene() {
        GameController::restartType = RestartType::kNone;
        BattlesController::lastLevelNumber = 1;
        Time::SetTimeScale(1.0f);
        GameSounds::Register();
        PlayerTemplates::Register();
        CreatureTemplates::Register();
        SceneManager::Register(kArenaSceneName, &BuildArenaTestScene);
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        PhysicsWorld::Of(engine);
        WorldLayers::ApplyCollisionMatrix();
        engine.AddSystem(std::make_unique<AnimationSystem>());
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null));
        TweenSystem::Of(engine);
        engine.LoadSceneNow(kArenaSceneName);
        Step();
    }
    ~ArenaTestScene() {
        GameController::restartType = RestartType::kNone;
        Time::SetTimeScale(1.0f);
    }

    void Step(float dt = kFrame) { engine.Step(dt); }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    GameController& gc() { return *GameController::SharedController(); }
    BattlesController& battles() { return *engine.FindObjectOfType<BattlesController>(true); }
    BattleItems& grid() { return *engine.FindObjectOfType<BattleItems>(true); }
    GameUI& hud() { return *engine.FindObjectOfType<UIController>()->uIHandler->gameUI; }
};

}  // namespace wk::test
