// AudioClip: a mono sound in memory — float samples in [-1, 1] at a sample rate, with a
// name. Clips are synthesized at start-up (see Synth) and registered under resource paths
// such as "Sounds/Jump" with Resources::Add<AudioClip>; sources share them. A clip is not
// changed once a source has played it (the audio device keeps its own copy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wk {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int sampleRate);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int sampleRate);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }  // samples per second
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const;  // seconds
    const std::vector<float>& data() const { return data_; }
    std::vector<std::int16_t> ToPcm16() const;

    float Peak() const;                                   // largest |sample|
    float Rms(float fromSeconds, float toSeconds) const;  // loudness over a span

private:
    std::string name_;
    std::vector<float> data_;
    int sampleRate_ = 22050;
};

}  // namespace wk
