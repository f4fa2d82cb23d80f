// AudioListener: the ears of the scene, usually on the main camera. The AudioSystem hears
// through the first enabled listener. The master volume and the global pause are
// process-wide, as on the familiar engines (the game's settings set them once).
#pragma once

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
    // While true, every source holds still (time stops too) and resumes when cleared.
    static bool pause() { return pause_; }
    static void SetPause(bool p) { pause_ = p; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
    AudioSystem* system_ = nullptr;
};

}  // namespace wk
