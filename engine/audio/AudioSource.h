// AudioSource: plays clips at its object's position. 2D sources (spatialBlend 0: music,
// UI) are heard at full volume; 3D ones (spatialBlend 1) fade linearly from full at
// minDistance to silence at maxDistance from the listener, and pan on a real device.
//
// Timing follows real (unscaled) frame time, like real sound: slow motion or a paused game
// (time scale 0) doesn't stretch a sound; AudioListener::pause holds every source.
// `time` counts from Play, including the frame Play was called in, scaled by pitch; a
// non-looping clip stops (and rewinds) when it reaches its end. The same rules hold with
// no sound device, so game code that waits for a sound to end behaves the same headless.
// PlayOneShot layers extra voices that neither cut the main clip nor show in isPlaying;
// Stop ends them too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace wk {

class AudioSystem;

// The mix channel a source plays on; each has its own volume (AudioListener), so the
// game's effect and music settings reach every source without touching each one.
enum class AudioChannel { Effects, Music };

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);  // stops what was playing

    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    AudioChannel channel() const { return channel_; }
    void SetChannel(AudioChannel c) { channel_ = c; }
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p < 0.0f ? 0.0f : (p > 4.0f ? 4.0f : p); }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b) { spatialBlend_ = b < 0.0f ? 0.0f : (b > 1.0f ? 1.0f : b); }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d) { minDistance_ = d < 0.0f ? 0.0f : d; }
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d) { maxDistance_ = d < 0.0f ? 0.0f : d; }

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);

    // The gain the system applied last frame: volume x roll-off x channel volume x master volume (0 when
    // muted or when there is no listener).
    float currentGain() const { return gain_; }

    // Linear roll-off: 1 within `minDistance`, 0 at `maxDistance` and beyond.
    static float LinearRolloff(float distance, float minDistance, float maxDistance);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        double time = 0.0;
        std::uint32_t voice = 0;
    };

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    AudioChannel channel_ = AudioChannel::Effects;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::uint64_t serial_ = 0;       // bumped when playback restarts or jumps
    std::uint32_t voice_ = 0;        // the device's voice for the main clip
    std::uint64_t voiceSerial_ = 0;  // serial the voice was started for
    std::vector<OneShot> oneShots_;
    float gain_ = 0.0f;
    bool started_ = false;
    AudioSystem* system_ = nullptr;
};

}  // namespace wk
