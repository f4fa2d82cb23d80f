// SettingsUI: volumes, their labels and the quality selector.
#include "game/ui/SettingsUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/ui/QualityButton.h"
#include "game/ui/SoundSettings.h"

namespace wk {

std::string SettingsUI::PercentText(float value) {
    // Truncation, not rounding: 0.999 reads 99.
    const int percent = static_cast<int>(std::trunc(value * 100.0f));
    return std::to_string(percent) + " %";
}

void SettingsUI::Awake() {
    if (Slider* s = sfxSlider.get()) Listen(s->onValueChanged, [this](float) { OnSFXValueChanged(); });
    if (Slider* s = musicSlider.get()) Listen(s->onValueChanged, [this](float) { OnMusicValueChanged(); });
}

void SettingsUI::OnEnable() { UpdateUI(); }

void SettingsUI::OnDisable() { SetValues(); }

void SettingsUI::LoadStoredValues() {
    if (loaded_) return;
    loaded_ = true;
    if (Slider* s = sfxSlider.get()) s->SetValue(Controller::GetSFXValue());
    if (Slider* s = musicSlider.get()) s->SetValue(Controller::GetMusicValue());
    OnSFXValueChanged();
    OnMusicValueChanged();
}

void SettingsUI::UpdateUI() {
    LoadStoredValues();
    if (QualityButton* q = qualityButton.get()) q->SetQualityLevel();
    if (restorePurchasesButton) restorePurchasesButton->SetActive(false);
}

void SettingsUI::SetValues() {
    // Until the sliders have shown the stored volumes they hold only their scene values;
    // storing those would forget the player's choice.
    LoadStoredValues();
    if (Slider* s = sfxSlider.get()) Controller::SetSFXValue(s->value());
    if (Slider* s = musicSlider.get()) Controller::SetMusicValue(s->value());
}

// The label follows the slider, and so does what the player hears (the stored value is
// written when the page closes, SetValues).
void SettingsUI::OnMusicValueChanged() {
    Slider* s = musicSlider.get();
    if (!s) return;
    if (musicSliderText) musicSliderText->SetText(PercentText(s->value()));
    SoundSettings::ApplyMusicVolume(s->value());
}

void SettingsUI::OnSFXValueChanged() {
    Slider* s = sfxSlider.get();
    if (!s) return;
    if (sfxSliderText) sfxSliderText->SetText(PercentText(s->value()));
    SoundSettings::ApplyEffectVolume(s->value());
}

void SettingsUI::OnLikeUsPressed() {
    PlayButtonClickSound();
    Log::Info("SettingsUI: the rating page is opened by the sharing service, which this build does not have");
}

void SettingsUI::OnSharePressed() {
    PlayButtonClickSound();
    Log::Info("SettingsUI: sharing is done by the sharing service, which this build does not have");
}

void SettingsUI::OnRestorePurchasesPressed() {
    PlayButtonClickSound();
    Log::Info("SettingsUI: purchases are restored by the store service, which this build does not have");
}

}  // namespace wk
