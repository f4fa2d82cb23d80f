// TutorialPlacer: wiring the tutorial and putting its checks on the screen's widgets.
#include "game/scenes/TutorialPlacer.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/content/GameData.h"
#include "game/player/ZrSlider.h"
#include "game/core/TutorialCheck.h"
#include "game/scenes/TutorialCues.h"
#include "game/session/GameController.h"
#include "game/session/TutorialController.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameUIBuilder.h"
#include "game/ui/TutorialView.h"
#include "game/ui/build/ScreenBuilders.h"

namespace wk {
namespace {

struct WidgetCheck {
    const char* name;
    bool pause;
};

// The widgets that explain themselves, by their names in the UI tree. The stick and the
// bars come first in every game and hold it until read; the buttons that appear in play
// (eat, drink, carry, call, the spells) leave it running: they show in the thick of it.
constexpr WidgetCheck kWidgets[] = {
    {"Vitals", true},           {"Joystick", true},        {"AttackButton", false},     {"JumpButton", false},
    {"DoubleRunButton", false}, {"EatButton", false},      {"DrinkButton", false},      {"PickUpButton", false},
    {"DropButton", false},      {"CallButton", false},     {"FlyButton", false},        {"InvincibilityButton", false},
    {"IceBallButton", false},   {"FireballButton", false}, {"LighteningButton", false}, {"HealthButton", false},
    {"PoisonButton", false},    {"PlasmaButton", false},   {"SuperButton", false},      {"page_upgrades", false},
    {"page_points", false},     {"page_crafting", false},  {"page_map", false},         {"BattleItems", false},
    {"CharacterEditor", false},
};

GameObject* FindByName(Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t.gameObject();
    for (Transform* c : t.children())
        if (GameObject* found = FindByName(*c, name)) return found;
    return nullptr;
}

}  // namespace

TutorialController* TutorialPlacer::Place(Engine& engine, GameController& controller, const GameUIParts& ui) {
    RegisterTutorialView();
    auto* tutorial = controller.gameObject().AddComponent<TutorialController>();
    tutorial->tutorialData = GameData::Get().tutorial.rows;
    tutorial->tutorialViewPrefab = TutorialView::kTemplate;
    tutorial->mainCanvasTransform = ui.root;
    controller.tutorialController = tutorial;

    if (ui.root) {
        for (const WidgetCheck& w : kWidgets) {
            GameObject* o = FindByName(ui.root->transform(), w.name);
            // The fly button exists only for species that fly.
            if (!o) {
                if (std::string_view(w.name) != "FlyButton")
                    Log::Warning(Str() << "tutorial: no widget '" << w.name
                                       << "' in the game UI; its hint never shows");
                continue;
            }
            o->AddComponent<TutorialCheck>()->shouldPauseGame = w.pause;
        }
    }

    auto* cues = engine.CreateObject("TutorialCues")->AddComponent<TutorialCues>();
    cues->Build();
    if (GameUI* hud = ui.gameUI)
        cues->WatchBars(hud->hungerSlider.get(), hud->thirstSlider.get(), hud->healthSlider.get());
    return tutorial;
}

}  // namespace wk
