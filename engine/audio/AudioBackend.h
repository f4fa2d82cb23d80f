// AudioBackend: the sound device behind the AudioSystem (private to engine/audio). The
// system keeps every source's state and timing itself; a backend only makes it audible.
// The null backend does nothing, so headless runs behave exactly like ones with sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace wk {

class AudioClip;

struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    bool positional = false;  // false: heard at the listener, unpanned
    Vec3 position{0.0f};
};

class AudioBackend {
public:
    using VoiceId = std::uint32_t;  // 0: no voice

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool isNull() const = 0;
    // Starts `clip` `offset` seconds in; 0 when the device has no voice to spare.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float offset, const VoiceParams& p) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& p) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;

    static std::unique_ptr<AudioBackend> CreateNull();
    // The default OpenAL device, or nullptr with the reason in `error`.
    static std::unique_ptr<AudioBackend> CreateOpenAl(std::string& error);
};

}  // namespace wk
