/*
 * Advances the clock of every registered source once per frame and mirrors the result onto backend
 * voices. AfterLateUpdate adopts objects that were enabled earlier, places the listener, then
 * hands one shared time step to UpdateSource, which moves the clocks, works out the gain and
 * starts, updates or stops voices. Positions and endings are decided here from clip lengths and
 * never asked of the backend, so the null device keeps the same timing. Voice id 0 stands for no
 * voice throughout.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {
// Float frame deltas summed in double land a hair short of a clip's end; a clip this
// close to its end has ended.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioSystem::AudioSystem(Device device) {
    // Volume and pause are static, so values left behind by an earlier system would otherwise
    // carry over into this one.
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    std::string why;
    const char* env = std::getenv("WK_AUDIO");
    if (device == Device::Null) {
        why = "silent device requested";
    } else if (env && std::strcmp(env, "null") == 0) {
        why = "WK_AUDIO=null";
    } else {
        // A null result falls through to the block below, which logs `why` and takes the silent
        // device.
        backend_ = AudioBackend::CreateOpenAl(why);
    }
    if (!backend_) {
        backend_ = AudioBackend::CreateNull();
        Log::Info(Str() << "audio: " << why << "; using the silent null device (sounds keep their timing)");
    }
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_)
        if (s) {
            // Voices are stopped while backend_ still exists; clearing system_ then keeps a source
            // that outlives the system from holding a dangling pointer.
            StopVoices(*s);
            s->system_ = nullptr;
        }
    for (AudioListener* l : listeners_)
        if (l) l->system_ = nullptr;
}

void AudioSystem::ReportMissing() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    Log::Warning(
        "an AudioSource or AudioListener was enabled but the engine has no AudioSystem; add one with "
        "engine.AddSystem(std::make_unique<wk::AudioSystem>())");
}

bool AudioSystem::isNullDevice() const { return backend_->isNull(); }
const char* AudioSystem::deviceName() const { return backend_->name(); }

AudioListener* AudioSystem::listener() const {
    // Registration order decides, so a second listener takes over only once the first has
    // unregistered.
    for (AudioListener* l : listeners_)
        if (l) return l;
    return nullptr;
}

void AudioSystem::Register(AudioSource* s) {
    if (s->system_ == this) return;
    s->system_ = this;
    sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
    if (s->system_ != this) return;
    StopVoices(*s);
    s->system_ = nullptr;
    // The slot is nulled rather than erased, because erasing while AfterLateUpdate walks the list
    // by index would shift a later source into a slot already passed.
    std::replace(sources_.begin(), sources_.end(), s, static_cast<AudioSource*>(nullptr));
    dirty_ = true;
}

void AudioSystem::Register(AudioListener* l) {
    if (l->system_ == this) return;
    l->system_ = this;
    listeners_.push_back(l);
}

void AudioSystem::Unregister(AudioListener* l) {
    if (l->system_ != this) return;
    l->system_ = nullptr;
    std::erase(listeners_, l);
}

void AudioSystem::ReleaseOneShots(AudioSource& s) {
    for (auto& o : s.oneShots_)
        if (o.voice) backend_->Stop(o.voice);
    s.oneShots_.clear();
}

void AudioSystem::StopVoices(AudioSource& s) {
    if (s.voice_) backend_->Stop(s.voice_);
    s.voice_ = 0;
    ReleaseOneShots(s);
}

float AudioSystem::GainAt(const AudioSource& s, const Vec3& listenerPosition) {
    if (s.mute()) return 0.0f;
    float rolloff = 1.0f;
    if (s.spatialBlend() > 0.0f) {
        const float d = math::Distance(s.transform().position(), listenerPosition);
        // With spatialBlend 0.5 and a roll-off of 0.2 the factor is 1 + (0.2 - 1) x 0.5 = 0.6;
        // beyond maxDistance it is still 0.5.
        rolloff = math::LerpUnclamped(1.0f, AudioSource::LinearRolloff(d, s.minDistance(), s.maxDistance()),
                                      s.spatialBlend());
    }
    return s.volume() * rolloff * AudioListener::ChannelVolume(s.channel()) * AudioListener::volume();
}

void AudioSystem::AdoptExisting() {
    // Set before the engine check, so adoption is tried once only. Register ignores objects this
    // system already holds, so nothing is listed twice.
    adopted_ = true;
    if (!engine_) return;
    for (AudioListener* l : engine_->FindObjectsOfType<AudioListener>())
        if (l->isActiveAndEnabled()) Register(l);
    for (AudioSource* s : engine_->FindObjectsOfType<AudioSource>())
        if (s->isActiveAndEnabled()) Register(s);
}

void AudioSystem::UpdateSource(AudioSource& s, double dt, bool pausedAll, const AudioListener* listener) {
    const double pitch = s.pitch_;
    // Main clip.
    if (s.playing_ && s.clip_) {
        if (!s.paused_) {
            const double len = s.clip_->length();
            s.time_ += dt * pitch;
            if (s.time_ >= len - kEndSlack) {
                if (s.loop_ && len > 0.0) {
                    // One long step can pass the end several times: with a length of 2, a time of
                    // 5.5 wraps to 1.5.
                    s.time_ = std::fmod(s.time_, len);
                    // A time just short of the end passes through fmod unchanged and would count
                    // as ended again, so it becomes 0.
                    if (s.time_ >= len - kEndSlack) s.time_ = 0.0;
                } else {
                    s.playing_ = false;
                    s.time_ = 0.0;
                }
            }
        }
    } else {
        s.playing_ = false;
    }
    // One-shots: a finished one leaves, the rest keep going.
    for (auto& o : s.oneShots_) o.time += dt * pitch;
    std::erase_if(s.oneShots_, [&](AudioSource::OneShot& o) {
        if (o.time < o.clip->length() - kEndSlack) return false;
        if (o.voice) backend_->Stop(o.voice);
        return true;
    });

    s.gain_ = listener ? GainAt(s, listener->transform().position()) : 0.0f;

    VoiceParams p;
    p.gain = s.gain_;
    p.pitch = s.pitch_;
    p.loop = s.loop_;
    p.paused = s.paused_ || pausedAll;
    // A voice is either positional or not, so the blend switches at 0.5; the gain already carries
    // the blended roll-off.
    p.positional = s.spatialBlend_ >= 0.5f;
    if (p.positional) p.position = s.transform().position();

    if (s.playing_) {
        // A different serial means playback restarted or jumped since this voice began, so it is
        // replaced by one that starts at the current time_.
        if (s.voice_ && s.voiceSerial_ != s.serial_) {
            backend_->Stop(s.voice_);
            s.voice_ = 0;
        }
        if (!s.voice_) {
            s.voice_ = backend_->Start(s.clip_, static_cast<float>(s.time_), p);
            s.voiceSerial_ = s.serial_;
        } else {
            backend_->Update(s.voice_, p);
        }
    } else if (s.voice_) {
        backend_->Stop(s.voice_);
        s.voice_ = 0;
    }
    // One-shots share the source's pitch, pause and position but must not loop with the main clip.
    // Their gain is scaled per shot: 0.5 with a volumeScale of 0.4 gives 0.2.
    VoiceParams once = p;
    once.loop = false;
    for (auto& o : s.oneShots_) {
        once.gain = s.gain_ * o.volumeScale;
        if (!o.voice)
            o.voice = backend_->Start(o.clip, static_cast<float>(o.time), once);
        else
            backend_->Update(o.voice, once);
    }
}

void AudioSystem::AfterLateUpdate() {
    if (!adopted_) AdoptExisting();
    const AudioListener* l = listener();
    if (l) {
        const Transform& t = l->transform();
        backend_->SetListener(t.position(), t.forward(), t.up());
    } else if (!sources_.empty() && !reportedNoListener_) {
        reportedNoListener_ = true;
        Log::Warning("audio: no enabled AudioListener; sources play silently. Add one (usually on the camera)");
    }
    const bool pausedAll = AudioListener::pause();
    // A zero step holds all clocks still, while UpdateSource still runs to pass the pause on to
    // the voices.
    const double dt = pausedAll ? 0.0 : static_cast<double>(Time::unscaledDeltaTime());
    // The count is fixed up front, so a source registered during the pass waits for the next
    // frame; indexing also survives the vector growing.
    const std::size_t n = sources_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (AudioSource* s = sources_[i]) UpdateSource(*s, dt, pausedAll, l);
    if (dirty_) {
        std::erase(sources_, nullptr);
        dirty_ = false;
    }
}

}  // namespace wk
