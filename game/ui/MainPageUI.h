// MainPageUI: the menu's first page: the open-world and arena submenus and their start
// buttons, the character editor, the player's name, the level and points read-outs and
// the buttons that jump to other pages. It always opens on its first level of buttons.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/content/Strings.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class GameObject;
class InputField;
class MenuUI;
class Text;
class Toggle;

class MainPageUI : public BaseUIPanel {
public:
    Ref<MenuUI> menuUI;
    Ref<GameObject> characterEditor;
    Ref<GameObject> getPointsObj;
    Ref<GameObject> moreGamesObj;
    Ref<GameObject> mainItemsObj;
    Ref<GameObject> offlineItemsObj;
    Ref<GameObject> battleItemsObj;
    Ref<Toggle> mainToggle;
    Ref<Toggle> getPointsToggle;
    Ref<Toggle> moreGamesToggle;
    Ref<Toggle> magicToggle;
    Ref<InputField> nameTextField;
    Ref<Text> gameTitleText;
    Ref<Text> levelText;
    Ref<Text> totalAdventurePointsText;
    bool shouldUpdateTime = false;  // the double-points popup counts down

    static constexpr const char* kDoublePointsCallbackName = "DoublePointsCallBack";
    static const std::string& DoublePointsActiveText() { return Strings::Get("doublePoints.Active"); }
    static const std::string& DoublePointsEnabledText() { return Strings::Get("doublePoints.Enabled"); }

    void ShowMainUI();
    void UpdateUI();

    void OnOfflineGamePressed();
    void OnStartOfflineGamePressed();
    void OnBattlePressed();
    void OnStartBattlesGamePressed();
    void OnOfflineBackPressed() { ShowMainUI(); }
    void OnBattlesBackPressed() { ShowMainUI(); }
    void OnOnlineGamePressed();
    void OnEditorPressed();
    void OnGetPointsPressed();
    void OnMoreGamesPressed();
    void OnMagicPressed();
    void OnRestartPressed();
    // Stores the name when it holds more than white space; anything else is refused with
    // a log line and the field shows the stored name again.
    void OnEndEditName(const std::string& name);

    // Double points: while a period runs the popup counts its time down; otherwise the
    // player is asked whether to watch an advert, and Yes asks the advert service for a
    // rewarded video whose completion starts a period.
    void On2XPressed();
    void RewardedVideoComplete();
    static std::string DoublePointsQuestion(int minutes);
    // "您正在获得双倍积分\n\nMM:SS".
    static std::string CountdownText(long long secondsLeft);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace wk
