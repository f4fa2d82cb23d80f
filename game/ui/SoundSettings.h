// SoundSettings: the effect and music volumes of the settings page, applied to the sound
// mix. Every sound source plays on the effects channel unless it is music, so one call
// reaches them all, those made later included; the settings sliders call these live.
#pragma once

namespace wk {

class SoundSettings {
public:
    static void ApplyEffectVolume(float volume);
    static void ApplyMusicVolume(float volume);
    // The stored volumes (Controller::GetSFXValue / GetMusicValue).
    static void ApplyStored();
    static float effectVolume();
    static float musicVolume();
};

}  // namespace wk
