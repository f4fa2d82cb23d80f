// HelpersTestScene: the session's test scene with a few helpers of each kind placed by
// the helpers builder on the real world's ground (seed 1): a green-key nymph, a red-potion
// nymph guarded by a wolf, a points nymph, a wizard and a wise object with three tips.
// Stepped with fixed frames; the animator system runs, so the petal blow plays.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/data/DataFile.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/characters/Nymph.h"
#include "game/characters/WiseObject.h"
#include "game/characters/Wizard.h"
#include "game/content/HelperPlan.h"
#include "game/core/GuidanceCensus.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/scenes/HelpersBuilder.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIMessagesPanel.h"
#include "game/world/ShowItems.h"

namespace wk::test {

inline constexpr const char* kHelpersSceneName = "HelpersTestScene";

inline constexpr const char* kHelpersPlan = R"(
[Mossgrove]
[[Mossgrove.nymph]]
gives = "key"
type = "kGreen"
at = [40.0, 40.0]
facing = 0.0
guards = []
[[Mossgrove.nymph]]
gives = "potion"
type = "kRed"
at = [60.0, 40.0]
facing = 90.0
guards = ["Wolf"]
[[Mossgrove.nymph]]
gives = "points"
points = 300
at = [80.0, 40.0]
facing = 0.0
guards = []
[[Mossgrove.wizard]]
at = [40.0, 60.0]
facing = 180.0
[[Mossgrove.wiseObject]]
at = [60.0, 60.0]
tips = ["helpers.TipEat", "helpers.TipWater", "helpers.TipFamily"]
disappearSeconds = 5.0
reappearSeconds = 10.0
[Emberfall]
[Duskhollow]
[Stonewake]
[Skyreach]
[Frostvale]
)";

inline const HelperPlan& HelpersTestPlan() {
    static const HelperPlans plans = [] {
        auto file = DataFile::Parse(kHelpersPlan, "helpers.toml");
        return HelperPlans::Read(file->Root());
    }();
    return plans.For(ReskinGameType::Mossgrove);
}

inline void BuildHelpersTestScene(Engine& engine) {
    BuildSessionTestScene(engine);
    static const WorldTerrain terrain(1);
    GameObject* items = engine.CreateObject("MagicItems");
    items->AddComponent<ShowItems>();
    HelpersBuilder::Build(engine, terrain, *items, HelpersTestPlan());
    GameController* gc = engine.FindObjectOfType<GameController>();
    gc->magicItemsParent = items;
}

class HelpersTestScene {
public:
    SessionTestScene scene;

    HelpersTestScene() {
        GuidanceCensus::Reset();
        CreatureTemplates::Register();
        scene.engine.AddSystem(std::make_unique<AnimationSystem>());
        SceneManager::Register(kHelpersSceneName, &BuildHelpersTestScene);
        scene.engine.LoadSceneNow(kHelpersSceneName);
        scene.Step();
    }

    template <typename T>
    T* Find() {
        return scene.engine.FindObjectOfType<T>();
    }
    // The placed nymph handing over `gives`, or null.
    Nymph* FindNymph(PickUpType gives) {
        for (Nymph* n : scene.engine.FindObjectsOfType<Nymph>())
            if (n->pickUpType == gives) return n;
        return nullptr;
    }
    void StartGame() {
        scene.handler().menuUI->mainPageUI->OnStartOfflineGamePressed();
        scene.Step();
        scene.Run(0.5f);  // nymphs check the store after 0.3 s
    }
    void Reload() {
        scene.gc().RestartPressed();
        scene.Step();
        scene.Step();
        StartGame();
    }
    std::string Message() { return scene.handler().messagesPanel->messageText->text(); }
    int Met(const std::string& kind) const {
        int n = 0;
        for (const std::string& k : GuidanceCensus::S().helpersMet) n += k == kind ? 1 : 0;
        return n;
    }
};

}  // namespace wk::test
