// AudioListener: the ears of the scene, usually on the main camera. The AudioSystem hears
// through the first enabled listener. The master volume, the channel volumes and the
// global pause are process-wide, as on the familiar engines (the game's settings set them).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class AudioSystem;

class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    ~AudioListener() override;

    // Master volume, 0..1, applied to every source.
    static float volume() { return volume_; }
    static void SetVolume(float v) { volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    // Volume of one mix channel, 0..1, applied to every source on it (on top of master).
    static float ChannelVolume(AudioChannel c) { return channelVolumes_[Index(c)]; }
    static void SetChannelVolume(AudioChannel c, float v) {
        channelVolumes_[Index(c)] = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
    // While true, every source holds still (time stops too) and resumes when cleared.
    static bool pause() { return pause_; }
    static void SetPause(bool p) { pause_ = p; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    static int Index(AudioChannel c) { return c == AudioChannel::Music ? 1 : 0; }
    static inline float volume_ = 1.0f;
    static inline float channelVolumes_[2] = {1.0f, 1.0f};
    static inline bool pause_ = false;
    AudioSystem* system_ = nullptr;
};

}  // namespace wk
