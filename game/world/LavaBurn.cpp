// LavaBurn: plays and stops the lava's burn sound.
#include "game/world/LavaBurn.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Controller.h"

namespace wk {

void LavaBurn::PlayBurnSound() {
    if (AudioSource* source = GetComponent<AudioSource>()) {
        source->SetVolume(Controller::GetSFXValue());
        source->Play();
    }
}

void LavaBurn::StopBurnSound() {
    if (AudioSource* source = GetComponent<AudioSource>()) source->Stop();
}

}  // namespace wk
