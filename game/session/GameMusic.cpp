/*
 * Loads the clip at clipPath once at start and plays it through an audio source added to the
 * component's own object. Without a clip no source is added and source() stays null.
 */
#include "game/session/GameMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace wk {

void GameMusic::Start() {
    auto clip = Resources::Load<AudioClip>(clipPath);
    if (!clip) {
        Log::Info(Str() << "GameMusic: no music clip at '" << clipPath << "'; the scene stays without music");
        return;
    }
    auto* s = gameObject().AddComponent<AudioSource>();
    s->SetChannel(AudioChannel::Music);
    s->SetClip(std::move(clip));
    s->SetLoop(true);
    s->SetVolume(volume);
    // Zero blend makes the sound fully 2D, so its level does not depend on the listener's
    // position.
    s->SetSpatialBlend(0.0f);
    s->SetPlayOnAwake(true);
    source_ = s;
}

}  // namespace wk
