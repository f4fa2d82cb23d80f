// BootScene: three procedural splash pictures (dawn, day, dusk over the hills, with the
// game's name), cycled by a SceneSwitcher that then loads the game scene.
#include "game/session/BootScene.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Strings.h"
#include "game/session/QuitOnEscapeOrBack.h"
#include "game/session/SceneSwitcher.h"
#include "game/session/Splash.h"

namespace wk {

namespace {

// The title's box hugs "WILDKIN" at its size, so the sun's corner of the sky stays clear
// of it on wide phone screens too.
constexpr float kTitleWidth = 700.0f;

struct SplashLook {
    const char* name;
    Vec4 sky;
    Vec4 sun;
    Vec4 farHills;
    Vec4 nearHills;
};

GameObject* Node(Engine& engine, const std::string& name, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, &parent->transform());
    o->AddComponent<RectTransform>();
    return o;
}

Image* Shape(Engine& engine, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset,
             Vec4 color, float radius) {
    GameObject* o = Node(engine, name, parent);
    o->GetComponent<RectTransform>()->Place(anchor, size, offset);
    auto* img = o->AddComponent<Image>(color);
    img->cornerRadius = radius;
    img->SetRaycastTarget(false);
    return img;
}

GameObject* Picture(Engine& engine, GameObject* parent, const SplashLook& look) {
    GameObject* pic = Node(engine, look.name, parent);
    pic->GetComponent<RectTransform>()->Stretch();
    pic->AddComponent<Image>(look.sky)->SetRaycastTarget(false);
    // The sun stands clear of the title, up in the corner of the sky.
    Shape(engine, "Sun", pic, Vec2{0.86f, 0.17f}, Vec2{130.0f}, Vec2{0.0f}, look.sun, 65.0f);
    // Overlapping wide rounded shapes read as rolling hills.
    Shape(engine, "FarHillA", pic, Vec2{0.2f, 1.0f}, Vec2{900.0f, 420.0f}, Vec2{0.0f, 150.0f}, look.farHills, 210.0f);
    Shape(engine, "FarHillB", pic, Vec2{0.85f, 1.0f}, Vec2{1000.0f, 380.0f}, Vec2{0.0f, 160.0f}, look.farHills, 190.0f);
    Shape(engine, "NearHill", pic, Vec2{0.5f, 1.0f}, Vec2{1700.0f, 300.0f}, Vec2{0.0f, 170.0f}, look.nearHills, 150.0f);
    // A soft shadow under the title lifts it off the sky (drawn first, so it lies beneath).
    GameObject* shadow = Node(engine, "TitleShadow", pic);
    shadow->GetComponent<RectTransform>()->Place(Vec2{0.5f, 0.4f}, Vec2{kTitleWidth, 140.0f}, Vec2{5.0f, 7.0f});
    auto* ts = shadow->AddComponent<Text>("WILDKIN");
    ts->fontSize = 110.0f;
    ts->bold = true;
    ts->color = Vec4{0.0f, 0.0f, 0.0f, 0.35f};
    GameObject* title = Node(engine, "Title", pic);
    title->GetComponent<RectTransform>()->Place(Vec2{0.5f, 0.4f}, Vec2{kTitleWidth, 140.0f});
    auto* t = title->AddComponent<Text>("WILDKIN");
    t->fontSize = 110.0f;
    t->bold = true;
    t->outline = true;
    t->outlineWidth = 3.0f;
    t->outlineColor = Vec4{0.05f, 0.08f, 0.05f, 0.8f};
    GameObject* sub = Node(engine, "Subtitle", pic);
    sub->GetComponent<RectTransform>()->Place(Vec2{0.5f, 0.55f}, Vec2{900.0f, 60.0f});
    auto* s = sub->AddComponent<Text>(Strings::Get("session.SplashSubtitle"));
    s->fontSize = 46.0f;
    s->bold = true;
    s->outline = true;
    s->outlineWidth = 2.0f;
    s->outlineColor = Vec4{0.05f, 0.08f, 0.05f, 0.7f};
    return pic;
}

}  // namespace

void BuildBootScene(Engine& engine) {
    GameObject* canvasObj = engine.CreateObject("SplashCanvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<QuitOnEscapeOrBack>();

    GameObject* splash = Node(engine, "Splash", canvasObj);
    splash->GetComponent<RectTransform>()->Stretch();
    splash->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 1.0f})->SetRaycastTarget(false);
    auto* switcher = splash->AddComponent<SceneSwitcher>();
    switcher->targetSceneName = Splash::kGameSceneName;

    const SplashLook looks[] = {
        {"SplashDawn",
         {0.96f, 0.70f, 0.52f, 1.0f},
         {1.0f, 0.88f, 0.55f, 1.0f},
         {0.45f, 0.42f, 0.50f, 1.0f},
         {0.22f, 0.30f, 0.24f, 1.0f}},
        {"SplashDay",
         {0.48f, 0.74f, 0.95f, 1.0f},
         {1.0f, 0.96f, 0.70f, 1.0f},
         {0.40f, 0.62f, 0.42f, 1.0f},
         {0.22f, 0.46f, 0.24f, 1.0f}},
        {"SplashDusk",
         {0.26f, 0.18f, 0.40f, 1.0f},
         {0.95f, 0.45f, 0.30f, 1.0f},
         {0.20f, 0.16f, 0.30f, 1.0f},
         {0.10f, 0.10f, 0.16f, 1.0f}},
    };
    for (const SplashLook& look : looks) switcher->sprites.emplace_back(Picture(engine, splash, look));
}

void RegisterBootScene() { SceneManager::Register(kBootSceneName, &BuildBootScene); }

}  // namespace wk
