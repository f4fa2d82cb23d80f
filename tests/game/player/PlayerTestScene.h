// PlayerTestScene: a small world for the player tests — flat ground, a session controller
// in the started state, a HUD with the four vital bars behind the UI facade, and a player
// built by the rig — stepped with fixed frames.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UISystem.h"
#include "game/core/Controller.h"
#include "game/player/PlayerActions.h"
#include "game/player/PlayerRig.h"
#include "game/player/ZrCamera.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "support/TempPrefs.h"

namespace wk::test {

// Builds a running game in its constructor and then lets a test drive it frame by frame. The
// engine's systems come first, then ground, session, UI and player, joined by plain pointers.
// After one frame the session is set to started, the health bar is filled from the Controller's
// strength and the player is told that the camera rotation is complete. Tests then act on the
// player or the session, advance time with Step, Steps or Seconds, and read the outcome from the
// public fields.
inline constexpr float kStep = 0.02f;

class PlayerTestScene {
public:
    // Declared before the engine, so it is constructed first and destroyed last: the engine's
    // whole life falls within that of the preferences. Keep this order.
    TempPrefs prefs;
    Engine engine{7};
    // These pointers only observe objects made through the engine. A scene that destroys the
    // ground, as the slope tests do, must not use `ground` afterwards.
    GameController* session = nullptr;
    UIController* ui = nullptr;
    GameUI* hud = nullptr;
    ZrSlider* health = nullptr;
    ZrSlider* hunger = nullptr;
    ZrSlider* thirst = nullptr;
    ProgressBar* stamina = nullptr;
    GameObject* ground = nullptr;
    ZrPlayer* player = nullptr;
    PlayerActions* actions = nullptr;

    // Both stay null unless the scene was built with withCamera.
    Camera* camera = nullptr;
    ZrCamera* zrCamera = nullptr;

    // withCamera: a main camera with ZrCamera under the player's root, as the session
    // sets it up.
    explicit PlayerTestScene(const PlayerRigSpec& spec = PlayerRigSpec{}, const std::string& groundTag = "Terrain",
                             bool withCamera = false) {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<UISystem>());
        engine.AddSystem(std::make_unique<AnimationSystem>());
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Device::Null));
        {
            // The batch's scope closes before the first Step, so all the objects are created and
            // the session knows its UI and player by then.
            Engine::SpawnBatch batch(engine);
            ground = MakeGround(groundTag, Vec3{0.0f});
            BuildSession();
            GameObject* root = BuildPlayerRig(engine, spec);
            root->transform().SetPosition(Vec3{0.0f, 0.02f, 0.0f});
            player = root->GetComponent<ZrPlayer>();
            actions = root->GetComponent<PlayerActions>();
            session->player = player;
            if (withCamera) {
                GameObject* cam = engine.CreateObject("Main Camera", &root->transform());
                cam->SetTag("MainCamera");
                camera = cam->AddComponent<Camera>();
                zrCamera = cam->AddComponent<ZrCamera>();
            }
        }
        // One frame runs with everything wired but the session not yet started; the state, the
        // health and the camera signal follow it.
        Step();
        session->state = Constants::GameState::kGameStateStarted;
        ui->InitializeHealth(static_cast<float>(Controller::GetStrength()));
        player->CameraRotationComplete();
        Steps(5);  // settle on the ground
    }

    // topCentre is the middle of the upper face, so the box's centre goes half its height lower.
    // With a top at y 9 and a height of 1, the centre is at 8.5 and the underside at 8, which lets
    // the same helper make a roof.
    GameObject* MakeGround(const std::string& tag, const Vec3& topCentre,
                           const Vec3& size = Vec3{200.0f, 1.0f, 200.0f}) {
        GameObject* g = engine.CreateObject(tag + "Ground");
        g->SetTag(tag);
        g->transform().SetPosition(topCentre - Vec3{0.0f, size.y * 0.5f, 0.0f});
        g->AddComponent<BoxCollider>(size);
        return g;
    }

    void Step(float dt = kStep) { engine.Step(dt); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses
    // none: 0.2 s gives 10 frames, 1 s gives 50.
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    Animator* animator() const { return player->animator(); }

private:
    ZrSlider* MakeBar(const std::string& name) {
        GameObject* o = engine.CreateObject(name);
        o->AddComponent<ProgressBar>();
        return o->AddComponent<ZrSlider>();
    }

    // The links run from session to UIController to UIHandler to GameUI to the bars. Stamina is a
    // bare ProgressBar, while the other three also carry a ZrSlider.
    void BuildSession() {
        GameObject* s = engine.CreateObject("GameController");
        session = s->AddComponent<GameController>();
        GameObject* u = engine.CreateObject("UI");
        GameObject* hudObj = engine.CreateObject("HUD", &u->transform());
        hud = hudObj->AddComponent<GameUI>();
        health = MakeBar("Health");
        hunger = MakeBar("Hunger");
        thirst = MakeBar("Thirst");
        stamina = engine.CreateObject("Stamina")->AddComponent<ProgressBar>();
        hud->healthSlider = health;
        hud->hungerSlider = hunger;
        hud->thirstSlider = thirst;
        hud->staminaSlider = stamina;
        auto* handler = u->AddComponent<UIHandler>();
        handler->gameUI = hud;
        ui = u->AddComponent<UIController>();
        ui->uIHandler = handler;
        session->uiController = ui;
    }
};

}  // namespace wk::test
