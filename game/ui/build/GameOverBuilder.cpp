// The game-over panel.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/GameController.h"
#include "game/ui/GameOverUI.h"

namespace wk {

using namespace uikit;

void BuildGameOver(UiKit& kit, GameObject* canvas, GameUIParts& parts, GameController* controller) {
    GameObject* root = kit.Stretch(kit.Node("GameOver", canvas));
    // A light veil, and the box in the upper half: the follow camera keeps the fallen
    // animal low in the middle of the screen, and the player should still see it lie there.
    root->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 0.4f});
    auto* over = root->AddComponent<GameOverUI>();
    parts.gameOverUI = over;
    Image* box = kit.Panel("Box", root, kTopCenter, Vec2{600.0f, 350.0f}, Vec2{0.0f, 80.0f}, kPanelSolid, 28.0f);
    GameObject* b = &box->gameObject();
    Text* title =
        kit.Label("Title", b, Tr("gameOver.Title"), 50.0f, kRed, kTopCenter, Vec2{560.0f, 72.0f}, Vec2{0.0f, 18.0f});
    title->bold = true;
    Bind(kit.MakeButton("RestartButton", b, Tr("gameOver.RestartButton"), kTopCenter, Vec2{400.0f, 76.0f},
                        Vec2{0.0f, 100.0f}, kGreen, 32.0f),
         over, &GameOverUI::OnRestartPressed);
    Bind(kit.MakeButton("MoreGamesButton", b, Tr("gameOver.MoreGamesButton"), kTopLeft, Vec2{240.0f, 60.0f},
                        Vec2{50.0f, 194.0f}, kBlue),
         over, &GameOverUI::OnShowMoreGamesPressed);
    Bind(kit.MakeButton("ExitButton", b, Tr("gameOver.ExitButton"), kTopRight, Vec2{240.0f, 60.0f},
                        Vec2{-50.0f, 194.0f}, kGrey),
         over, &GameOverUI::OnExitPressed);
    // This game's achievements, one read-out each, under the buttons.
    Image* row = kit.Panel("Achievements", b, kTopCenter, Vec2{540.0f, 60.0f}, Vec2{0.0f, 272.0f}, kPanel, 16.0f);
    row->SetRaycastTarget(false);
    GameObject* r = &row->gameObject();
    over->timeSurvivedText =
        kit.Label("TimeSurvived", r, "", 22.0f, kSoftWhite, kTopLeft, Vec2{200.0f, 60.0f}, Vec2{10.0f, 0.0f});
    over->pointsEarnedText =
        kit.Label("PointsEarned", r, "", 22.0f, kGold, kTopCenter, Vec2{190.0f, 60.0f}, Vec2{10.0f, 0.0f});
    over->killsText = kit.Label("Kills", r, "", 22.0f, kSoftWhite, kTopRight, Vec2{140.0f, 60.0f}, Vec2{-10.0f, 0.0f});
    // Offered only once every giant is beaten: it hangs under the box.
    Button* reset = kit.MakeButton("ResetBossesButton", b, Tr("gameOver.ResetBossesButton"), kBottomCenter,
                                   Vec2{250.0f, 56.0f}, Vec2{0.0f, 72.0f}, kPurple, 22.0f);
    reset->onClick.Subscribe([ref = Ref<GameOverUI>(over), btn = Ref<GameObject>(&reset->gameObject())] {
        if (GameOverUI* o = ref.get()) o->OnResetBossesPressed(btn.get());
    });
    reset->gameObject().SetActive(false);
    root->SetActive(false);
    if (controller) controller->resetBossesRectTransform = &reset->gameObject();
}

}  // namespace wk
