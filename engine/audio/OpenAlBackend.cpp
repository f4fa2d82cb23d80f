// OpenAlBackend: the sound device on OpenAL Soft. Clips are uploaded once into OpenAL
// buffers (16-bit mono) and cached for the life of the device; sources come from a pool.
// Distance attenuation is computed by the AudioSystem (linear roll-off, same numbers
// headless), so OpenAL's own distance model is off and it only pans.
#include "engine/audio/AudioBackend.h"

#if __has_include(<AL/al.h>) && __has_include(<AL/alc.h>)
#define WK_HAVE_OPENAL 1
#include <AL/al.h>
#include <AL/alc.h>
#endif

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace wk {

#if WK_HAVE_OPENAL
namespace {

// OpenAL is right-handed with +X to the right of a listener facing -Z; our world has +X
// to the right of +Z. Mirroring X maps one onto the other.
Vec3 ToAl(const Vec3& v) { return {-v.x, v.y, v.z}; }

// Maps voice ids to OpenAL sources. Start takes a source from the free list or generates one,
// Update changes its parameters, and Stop returns it to the list for reuse. Buffers are shared
// between voices and keyed by the clip's address. The object takes over the device and context it
// is given, and the context must already be current, since the constructor calls OpenAL.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alDistanceModel(AL_NONE);
    }
    ~OpenAlBackend() override {
        // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
        // source, and the context goes after both because those calls need it.
        for (auto& [id, v] : voices_) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            free_.push_back(v.source);
        }
        if (!free_.empty()) alDeleteSources(static_cast<ALsizei>(free_.size()), free_.data());
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "OpenAL"; }
    bool isNull() const override { return false; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float offset, const VoiceParams& p) override {
        // Returning 0 tells the caller that no voice was started.
        if (!clip || clip->samples() == 0) return 0;
        const ALuint buffer = BufferFor(clip);
        if (buffer == 0) return 0;
        ALuint source = 0;
        if (!free_.empty()) {
            source = free_.back();
            free_.pop_back();
        } else {
            // Clears any earlier error so that the check below reflects only this alGenSources
            // call.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) return 0;  // out of voices: this sound stays silent
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // Skips 0 when the counter wraps, since 0 means no voice.
        if (++next_ == 0) ++next_;
        Voice& v = voices_[next_];
        v.source = source;
        // Parameters and offset are set before playback begins, so the first samples already have
        // the right gain and position. A voice that starts on hold is left unplayed until an
        // Update releases it.
        Apply(v, p, true);
        alSourcef(source, AL_SEC_OFFSET, std::clamp(offset, 0.0f, clip->length()));
        if (!v.paused) alSourcePlay(source);
        return next_;
    }

    void Update(VoiceId id, const VoiceParams& p) override {
        auto it = voices_.find(id);
        if (it != voices_.end()) Apply(it->second, p, false);
    }

    void Stop(VoiceId id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        alSourceStop(it->second.source);
        // Detaching the buffer leaves a pooled source with no tie to the clip it last played.
        alSourcei(it->second.source, AL_BUFFER, 0);
        free_.push_back(it->second.source);
        voices_.erase(it);
    }

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
        const Vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        // OpenAL expects the forward vector first, then up.
        const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, 1.0f);
    }

private:
    struct Voice {
        ALuint source = 0;
        bool paused = false;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        ALuint buffer = 0;
    };

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.buffer;
        const std::vector<std::int16_t> pcm = clip->ToPcm16();
        ALuint b = 0;
        alGetError();
        alGenBuffers(1, &b);
        // OpenAL copies the samples, so the temporary 16-bit vector can go when this method
        // returns.
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->frequency());
        // A failed upload isn't cached, so a later Start with this clip tries again.
        if (alGetError() != AL_NO_ERROR) {
            if (b) alDeleteBuffers(1, &b);
            return 0;
        }
        buffers_[clip.get()] = {clip, b};
        return b;
    }

    void Apply(Voice& v, const VoiceParams& p, bool fresh) {
        // A pitch near zero counts as a pause, because the floor of 0.01 set below would otherwise
        // let the sound creep on.
        const bool hold = p.paused || p.pitch <= 0.001f;
        alSourcef(v.source, AL_GAIN, std::max(0.0f, p.gain));
        alSourcef(v.source, AL_PITCH, std::max(0.01f, p.pitch));
        alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // A non-positional voice sits at the origin relative to the listener, so it stays centred
        // wherever the listener goes.
        alSourcei(v.source, AL_SOURCE_RELATIVE, p.positional ? AL_FALSE : AL_TRUE);
        const Vec3 at = p.positional ? ToAl(p.position) : Vec3{0.0f};
        alSource3f(v.source, AL_POSITION, at.x, at.y, at.z);
        // A fresh voice only records its hold state; Start decides whether to play it.
        if (fresh) {
            v.paused = hold;
            return;
        }
        // Acts only when the hold state changes, because alSourcePlay on a source that is already
        // playing restarts it from the beginning.
        if (hold && !v.paused) alSourcePause(v.source);
        if (!hold && v.paused) alSourcePlay(v.source);
        v.paused = hold;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<ALuint> free_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId next_ = 0;
};

}  // namespace

// Opens the default device and makes its context current before building the backend. Each failure
// path releases what was acquired so far, in reverse order, and leaves the reason in error.
std::unique_ptr<AudioBackend> AudioBackend::CreateOpenAl(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device refused a context";
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

#else

std::unique_ptr<AudioBackend> AudioBackend::CreateOpenAl(std::string& error) {
    error = "this build has no OpenAL";
    return nullptr;
}

#endif

}  // namespace wk
