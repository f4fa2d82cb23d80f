/*
 * Registers the listener with the engine's AudioSystem on enable and unregisters it on disable,
 * which must come before destruction because the destructor asserts a null system_.
 */
#include "engine/audio/AudioListener.h"

#include <cassert>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

namespace wk {

AudioListener::~AudioListener() { assert(system_ == nullptr && "a listener is freed only after OnDisable"); }

void AudioListener::OnEnable() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>())
        s->Register(this);
    else
        AudioSystem::ReportMissing();
}

void AudioListener::OnDisable() {
    if (system_) system_->Unregister(this);
}

}  // namespace wk
