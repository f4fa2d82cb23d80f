/*
 * Draws the game's random numbers from one shared PCG32 generator, so a result depends on the seed
 * and on the calls made before it. The rejection loops use a varying number of draws, so one added
 * call shifts what later callers get.
 */
#include "engine/core/Random.h"

namespace wk {

void Pcg32::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed ^ 0x9E3779B97F4A7C15ULL;
    Next();
}

std::uint32_t Pcg32::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32 into 0 when rot is 0; shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound: for bound 10 it is 6, so draws 0 to 5 are rejected and the
    // 4,294,967,290 left divide evenly by 10.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

Pcg32& Random::Generator() {
    static Pcg32 generator;
    return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }

int Random::Range(int min, int max) {
    if (max == min) return min;
    if (max > min) {
        // Subtracting in 64 bits keeps a span as wide as INT_MIN to INT_MAX from overflowing.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Generator().Below(span)));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    // Range(5, 2) has span 3 and gives 3, 4 or 5.
    return static_cast<int>(max + 1 + static_cast<std::int64_t>(Generator().Below(span)));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Generator().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x is drawn before y whatever the compiler.
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float len = glm::length(p);
        if (len > 1e-3f) return p / len;
    }
}

}  // namespace wk
