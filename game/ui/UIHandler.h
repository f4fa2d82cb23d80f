// UIHandler: the holder of the UI panels that the facade forwards to, and the HUD's map
// button, which pauses an offline session and opens the menu on its map page.
#pragma once

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class FadeInFadeOut;
class GameObject;
class GameOverUI;
class GameUI;
class MenuUI;
class Toggle;
class UIMessagesPanel;

class UIHandler : public BaseUIPanel {
public:
    static constexpr const char* kMapPressCountKey = "MapPressCount";

    Ref<UIMessagesPanel> messagesPanel;
    Ref<GameUI> gameUI;
    Ref<MenuUI> menuUI;
    Ref<GameOverUI> gameOverUI;
    Ref<FadeInFadeOut> fadeUI;
    Ref<GameObject> characterEditor;
    Ref<GameObject> closeButtonObj;
    Ref<GameObject> togglesMenuObj;
    Ref<Toggle> mainPageToggle;

    void OnMiniMapPressed();
};

}  // namespace wk
