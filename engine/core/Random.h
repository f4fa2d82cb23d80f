// Random: the game's seeded random numbers. One process-wide generator (PCG32) so a run
// with the same seed and the same inputs plays out the same. Range follows the familiar
// semantics: the int upper bound is exclusive, the float upper bound inclusive.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace wk {

class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // [0, bound) without modulo bias; bound 0 gives 0.
    std::uint32_t Below(std::uint32_t bound);

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

class Random {
public:
    static void InitState(std::uint64_t seed);
    // [min, max) for max > min; min when equal; (max, min] when max < min.
    static int Range(int min, int max);
    // [min, max], either order.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vec2 insideUnitCircle();
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();

    static Pcg32& Generator();
};

}  // namespace wk
