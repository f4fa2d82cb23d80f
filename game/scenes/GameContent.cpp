// GameContent: start-up registrations and the engine systems of the game.
#include "game/scenes/GameContent.h"

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/VisibilitySystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/GameData.h"
#include "engine/ui/UISystem.h"
#include "game/player/PlayerRig.h"
#include "game/scenes/BossTemplates.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GameSounds.h"
#include "game/content/SpeciesCatalog.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/core/WorldLayers.h"
#include "game/session/BootScene.h"

namespace wk {

// Prepares the game before a scene runs: registers layers, sounds, templates and scenes, loads the
// data, stores the chosen skin and seed in GamePlayScene's statics, and gives an engine its
// systems.
void RegisterGameContent() {
    WorldLayers::Register();
    GameSounds::Register();
    RegisterPlayerSounds();
    PlayerTemplates::Register();
    CreatureTemplates::Register();
    BossTemplates::Register();
    RegisterBootScene();
    GamePlayScene::Register();
}

// Data already loaded isn't read again; the answer then is whether that load left errors.
bool LoadGameData() { return GameData::IsLoaded() ? GameData::Errors().empty() : GameData::Load(); }

// An empty name keeps the current skin. An unknown one returns false before anything is stored, so
// the seed stays unchanged too.
bool ConfigureGame(std::string_view skinName, std::uint64_t worldSeed) {
    if (!skinName.empty()) {
        const auto skin = SpeciesCatalog::SkinNamed(skinName);
        if (!skin) return false;
        GamePlayScene::skin = *skin;
    }
    GamePlayScene::worldSeed = worldSeed;
    return true;
}

// Each system added here is first looked up, so an engine that already has one keeps it.
void AddGameSystems(Engine& engine, bool headless) {
    // Input first: the UI reads this frame's pointers from it.
    if (!engine.GetSystem<InputSystem>()) engine.AddSystem(std::make_unique<InputSystem>());
    if (!engine.GetSystem<UISystem>()) engine.AddSystem(std::make_unique<UISystem>());
    PhysicsWorld::Of(engine);
    // Comes after PhysicsWorld::Of, so the physics world exists when the layers' collision rules
    // are applied.
    WorldLayers::ApplyCollisionMatrix();
    if (!engine.GetSystem<AnimationSystem>()) engine.AddSystem(std::make_unique<AnimationSystem>());
    TweenSystem::Of(engine);
    // A headless run takes the null device and needs no sound hardware.
    if (!engine.GetSystem<AudioSystem>())
        engine.AddSystem(
            std::make_unique<AudioSystem>(headless ? AudioSystem::Device::Null : AudioSystem::Device::Auto));
    if (!engine.GetSystem<VisibilitySystem>()) engine.AddSystem(std::make_unique<VisibilitySystem>());
}

}  // namespace wk
