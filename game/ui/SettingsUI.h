// SettingsUI: the settings page: effect and music volume sliders with their "NN %"
// labels, the quality selector and the restore-purchases button. The sliders start from
// the stored volumes the first time the page is used, so a chosen volume outlives the
// launch; SetValues stores what the sliders show.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class GameObject;
class MenuUI;
class QualityButton;
class Slider;
class Text;

class SettingsUI : public BaseUIPanel {
public:
    Ref<MenuUI> menuUI;
    Ref<Slider> sfxSlider;
    Ref<Slider> musicSlider;
    Ref<Text> sfxSliderText;
    Ref<Text> musicSliderText;
    Ref<QualityButton> qualityButton;
    Ref<GameObject> restorePurchasesButton;

    void UpdateUI();
    void SetValues();
    void OnMusicValueChanged();
    void OnSFXValueChanged();
    void OnLikeUsPressed();
    void OnSharePressed();
    void OnRestorePurchasesPressed();

    // "75 %" for 0.75: the value times 100, truncated.
    static std::string PercentText(float value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadStoredValues();
    bool loaded_ = false;
};

}  // namespace wk
