// GameUIBuilder: the UI tree of the game scene, its look and its wiring. Each screen has
// its own builder under game/ui/build/, over the shared UiKit.
//
// Layout: canvas units of a 1280×720 landscape phone screen, origin top-left, y down.
// The HUD keeps the thumbs' corners free for the joystick (bottom-left) and the action
// cluster (bottom-right); the vital bars sit top-left, points and level top-right, the
// spell row along the bottom centre and the message label in the middle.
#include "game/ui/GameUIBuilder.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/session/FadeInFadeOut.h"
#include "game/session/GameController.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIMessagesPanel.h"
#include "engine/ui/Joystick.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameUIParts BuildGameUI(Engine& engine, GameController* controller) {
    UiKit kit(engine);
    GameUIParts parts;

    GameObject* canvasObj = engine.CreateObject("UI");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->SetReferenceResolution(Vec2{1280.0f, 720.0f});
    canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetMatchWidthOrHeight(0.5f);
    canvasObj->AddComponent<RectTransform>();
    parts.root = canvasObj;
    parts.canvas = canvas;

    // The facade and its holder live on the canvas root.
    auto* handler = canvasObj->AddComponent<UIHandler>();
    parts.uiHandler = handler;

    BuildHud(kit, canvasObj, parts, handler);
    BuildMenu(kit, canvasObj, parts, handler, controller);
    BuildGameOver(kit, canvasObj, parts, controller);
    parts.menuUI->gameOverUI = parts.gameOverUI;

    // The screen fader covers everything.
    GameObject* faderObj = kit.Stretch(kit.Node("Fader", canvasObj));
    auto* faderImage = faderObj->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 0.0f});
    faderImage->SetRaycastTarget(false);
    auto* fader = faderObj->AddComponent<FadeInFadeOut>();
    faderObj->SetActive(false);
    parts.fader = fader;

    handler->messagesPanel = parts.messagesPanel;
    handler->gameUI = parts.gameUI;
    handler->gameOverUI = parts.gameOverUI;
    handler->fadeUI = fader;

    // The back key steps back through popups and pages (it never quits unasked).
    canvasObj->AddComponent<BackNavigation>()->uiHandler = handler;

    // Created last so that its creation step finds every panel wired.
    auto* ui = canvasObj->AddComponent<UIController>();
    ui->uIHandler = handler;
    ui->mapUIObj = parts.gameUI->inGameMiniMapCanvasObj.get();
    parts.uiController = ui;

    if (controller) {
        controller->uiController = ui;
        controller->joystick = parts.joystick;
        controller->gameUI = &parts.gameUI->gameObject();
        controller->defaultUI = &parts.gameUI->gameObject();
        controller->miniMap = parts.gameUI->inGameMiniMapCanvasObj.get();
        controller->fadeInfadeOut = fader;
    }
    return parts;
}

}  // namespace wk
