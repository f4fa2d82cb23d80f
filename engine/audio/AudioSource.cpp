/*
 * Keeps the playback state of one source: a main clip with its time and flags, plus a list of
 * one-shots that run beside it. Play, Stop and SetTime bump serial_, while pausing leaves it
 * alone.
 */
#include "engine/audio/AudioSource.h"

#include <cassert>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace wk {

AudioSource::~AudioSource() { assert(system_ == nullptr && "a source is freed only after OnDisable"); }

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnEnable() {
    if (AudioSystem* s = engine().GetSystem<AudioSystem>())
        s->Register(this);
    else
        AudioSystem::ReportMissing();
    // Re-enabling replays, as the first enable does through Start.
    if (started_ && playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    if (system_) system_->Unregister(this);  // releases the device voices
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShots_.clear();
}

// Setting the same clip again doesn't interrupt it; a different one stops playback, one-shots
// included, and does not start by itself.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (playing_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("AudioSource.Play(): no clip; set one with SetClip (e.g. Resources::Load<AudioClip>(path))");
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    ++serial_;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot(): the clip is null; check its resource path");
        return;
    }
    // Negative scales become 0, but values above 1 are kept.
    oneShots_.push_back({std::move(clip), volumeScale < 0.0f ? 0.0f : volumeScale, 0.0, 0});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    ++serial_;
    // Runs before the clear, while the entries are still in the list.
    if (system_) system_->ReleaseOneShots(*this);
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Ignored when nothing plays, so paused_ is never set on a stopped source.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    const double len = clip_->length();
    time_ = seconds < 0.0f ? 0.0 : std::min(static_cast<double>(seconds), len);
    ++serial_;
}

float AudioSource::LinearRolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    // Reached only with minDistance < distance < maxDistance, so the divisor is positive. With 2
    // and 10, a distance of 4 gives 6 / 8 = 0.75.
    return (maxDistance - distance) / (maxDistance - minDistance);
}

}  // namespace wk
