/*
 * Passes the effect and music volumes straight to the audio listener's channels and reads them
 * back from there, so it holds no state of its own; stored volumes are read through Controller,
 * never written here.
 */
#include "game/ui/SoundSettings.h"

#include "engine/audio/AudioListener.h"
#include "game/core/Controller.h"

namespace wk {

void SoundSettings::ApplyEffectVolume(float volume) { AudioListener::SetChannelVolume(AudioChannel::Effects, volume); }

void SoundSettings::ApplyMusicVolume(float volume) { AudioListener::SetChannelVolume(AudioChannel::Music, volume); }

void SoundSettings::ApplyStored() {
    ApplyEffectVolume(Controller::GetSFXValue());
    ApplyMusicVolume(Controller::GetMusicValue());
}

float SoundSettings::effectVolume() { return AudioListener::ChannelVolume(AudioChannel::Effects); }

float SoundSettings::musicVolume() { return AudioListener::ChannelVolume(AudioChannel::Music); }

}  // namespace wk
