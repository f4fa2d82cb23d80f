// LavaBurn: plays and stops the lava's burn sound (on the effects channel, so at the
// effect volume like every other sound).
#include "game/world/LavaBurn.h"

#include "engine/audio/AudioSource.h"

namespace wk {

void LavaBurn::PlayBurnSound() {
    if (AudioSource* source = GetComponent<AudioSource>()) {
        source->Play();
    }
}

void LavaBurn::StopBurnSound() {
    if (AudioSource* source = GetComponent<AudioSource>()) source->Stop();
}

}  // namespace wk
