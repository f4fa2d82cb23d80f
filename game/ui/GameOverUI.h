// GameOverUI: the game-over panel. Its buttons choose what the reloaded scene does
// (retry, more games, back to the menu) and offer to reset the boss ladder once every
// boss, super boss and clan is beaten. Showing it asks for an interstitial and a box
// advert; the game goes on whatever the advert service does. Its lower part shows what
// the player achieved this game: time survived, points earned, kills.
#pragma once

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class GameObject;
class Text;

class GameOverUI : public BaseUIPanel {
public:
    // What the player achieved this game, filled each time the panel shows.
    Ref<Text> timeSurvivedText;
    Ref<Text> pointsEarnedText;
    Ref<Text> killsText;

    void ShowAchievements();

    void OnRestartPressed();
    void OnShowMoreGamesPressed();
    void OnExitPressed();
    void OnResetBossesPressed(GameObject* button);
    void OnRemoveAdsPressed() {}

protected:
    void OnEnable() override;
};

}  // namespace wk
