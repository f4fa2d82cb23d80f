// SessionTestScene: the game scene reduced to what the session needs — a main camera, the
// session controller and the whole UI tree from BuildGameUI — registered as a scene so
// that reloads rebuild it, with the real player templates. Stepped with fixed frames.
#pragma once

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/session/GameController.h"
#include "game/services/AdvertRequestLog.h"
#include "game/ui/GameUIBuilder.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "support/TempPrefs.h"

namespace wk::test {

inline constexpr float kFrame = 0.05f;
inline constexpr const char* kSessionSceneName = "SessionTestScene";

inline void BuildSessionTestScene(Engine& engine) {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->AddComponent<AudioListener>();
    GameObject* session = engine.CreateObject("GameController");
    auto* gc = session->AddComponent<GameController>();
    gc->SetCurrentSkin(ReskinGameType::Mossgrove);
    BuildGameUI(engine, gc);
}

class SessionTestScene {
public:
    TempPrefs prefs;
    Engine engine{11};

    SessionTestScene() {
        GameController::restartType = RestartType::kNone;
        AdvertRequestLog::Reset();
        Time::SetTimeScale(1.0f);
        PlayerTemplates::Register();
        SceneManager::Register(kSessionSceneName, &BuildSessionTestScene);
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        TweenSystem::Of(engine);
        engine.LoadSceneNow(kSessionSceneName);
        Step();  // Start runs
    }
    ~SessionTestScene() {
        GameController::restartType = RestartType::kNone;
        Time::SetTimeScale(1.0f);
    }

    void Step(float dt = kFrame) { engine.Step(dt); }
    // Steps until `seconds` of frame time have passed (whole frames).
    void Run(float seconds, float dt = kFrame) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    GameController& gc() { return *GameController::SharedController(); }
    UIController& ui() { return *engine.FindObjectOfType<UIController>(); }
    UIHandler& handler() { return *ui().uIHandler; }
};

}  // namespace wk::test
