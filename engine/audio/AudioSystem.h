// AudioSystem: owns the sound device and drives every enabled AudioSource once per frame
// after LateUpdate (so sources and the listener are heard where they ended the frame).
// Add one to the engine: engine.AddSystem(std::make_unique<AudioSystem>()).
//
// Device: Auto opens the default OpenAL device unless the environment has WK_AUDIO=null;
// when none opens (CI, a server) it falls back to a silent null device with one log line.
// Source state and timing are kept here either way, so headless runs behave the same.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/EngineSystem.h"

namespace wk {

class AudioBackend;
class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    enum class Device { Auto, Null };

    // A new system starts at master volume 1, unpaused.
    explicit AudioSystem(Device device = Device::Auto);
    ~AudioSystem() override;

    void AfterLateUpdate() override;

    bool isNullDevice() const;
    const char* deviceName() const;
    AudioListener* listener() const;  // the first enabled one, or nullptr

    // Gain of `source` heard at `listenerPosition`: volume x roll-off (blended by
    // spatialBlend) x the source's channel volume x master volume; 0 when muted.
    static float GainAt(const AudioSource& source, const Vec3& listenerPosition);

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);
    void ReleaseOneShots(AudioSource& source);

    static void ReportMissing();

private:
    void AdoptExisting();
    void UpdateSource(AudioSource& s, double dt, bool paused, const AudioListener* listener);
    void StopVoices(AudioSource& s);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;  // slots nulled on unregister, compacted after the pass
    std::vector<AudioListener*> listeners_;
    bool adopted_ = false;
    bool dirty_ = false;
    bool reportedNoListener_ = false;
};

}  // namespace wk
