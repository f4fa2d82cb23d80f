/*
 * Holds mono float samples with their rate and converts them to and from 16-bit PCM. Both
 * factories end in the constructor, which replaces a rate of 0 or less, so length() can divide by
 * it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace wk {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), data_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0) {
        Log::Warning(Str() << "audio clip '" << name_ << "' has sample rate " << sampleRate_ << "; using 22050");
        sampleRate_ = 22050;
    }
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<std::int16_t>& samples,
                                                int sampleRate) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), std::move(f), sampleRate);
}

float AudioClip::length() const { return static_cast<float>(data_.size()) / static_cast<float>(sampleRate_); }

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> out(data_.size());
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const float v = std::clamp(data_[i], -1.0f, 1.0f);
        // The scale is 32767 because 1.0 * 32768 would not fit an int16. The round trip is
        // therefore not exact: -32768 comes back as -32767.
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

float AudioClip::Peak() const {
    float p = 0.0f;
    for (float v : data_) p = std::max(p, std::abs(v));
    return p;
}

// Times are cut to whole sample indices and clamped to the clip, with the end excluded: at 22050
// Hz, 0.5 to 1.0 covers samples 11025 to 22049. An empty or reversed span gives 0, which also
// avoids dividing by zero.
float AudioClip::Rms(float fromSeconds, float toSeconds) const {
    const auto n = static_cast<long>(data_.size());
    const long a = std::clamp(static_cast<long>(fromSeconds * static_cast<float>(sampleRate_)), 0L, n);
    const long b = std::clamp(static_cast<long>(toSeconds * static_cast<float>(sampleRate_)), 0L, n);
    if (b <= a) return 0.0f;
    double sum = 0.0;
    for (long i = a; i < b; ++i)
        sum += static_cast<double>(data_[static_cast<std::size_t>(i)]) * data_[static_cast<std::size_t>(i)];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

}  // namespace wk
