// CreatureShape: the parameters one generator turns into an animal model. The body plan
// picks the layout (four-legged walkers, fliers, fish-like swimmers, many-legged
// crawlers); the numbers size the parts. Lengths are metres; the model faces +Z and
// stands on y = 0.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace wk {

enum class BodyPlan { Quadruped, Flier, Swimmer, Crawler };

// Procedural surface patterns the renderer draws from uv/position (body texture and tattoo slots).
namespace pattern {
inline constexpr int kNone = -1;
inline constexpr int kPlain = 0;
inline constexpr int kStripes = 1;
inline constexpr int kSpots = 2;
inline constexpr int kMarks = 3;    // a few bold chevrons
inline constexpr int kPatches = 4;  // large blotches
inline constexpr int kCount = 5;
}  // namespace pattern

struct CreatureShape {
    BodyPlan plan = BodyPlan::Quadruped;
    float bodyLength = 1.4f;
    float bodyHeight = 0.6f;
    float bodyWidth = 0.5f;
    float neckLength = 0.35f;
    float neckAngle = 40.0f;  // degrees above the forward direction
    float headSize = 0.32f;
    float snoutLength = 0.5f;  // relative to the head size
    float jawSize = 0.5f;      // relative to the head size; 0 for none
    int legCount = 4;          // 0, 2, 4, 6 or 8
    float legLength = 0.7f;
    float legThickness = 0.1f;
    float tailLength = 0.6f;
    float tailThickness = 0.08f;
    float earSize = 0.12f;
    float hornLength = 0.0f;
    float wingSpan = 0.0f;       // fliers: tip to tip
    float stingerLength = 0.0f;  // a raised tail with a sting
    float antennaLength = 0.0f;
    float finSize = 0.0f;    // swimmers: side fins and tail fin
    bool hooves = false;     // hooves instead of paws
    float hump = 0.0f;       // height of a hump over the shoulders (bears)
    float ruff = 0.0f;       // size of a mane of fur round the neck (wolves)
    bool noseHorn = false;   // the horn (hornLength) stands on the snout, as a rhino's
    float bushyTail = 0.0f;  // 0 a thin tail; 1 a thick brush of fur
    bool flatTail = false;   // a broad, flat swimmer's tail (otters)
    // How a walker's tail rests: degrees below level where it leaves the body (negative
    // carries it raised), and how far it bends upward along its length toward the tip.
    float tailDroop = -20.0f;
    float tailCurl = 0.0f;
    Vec4 bodyColor{0.55f, 0.52f, 0.48f, 1.0f};
    Vec4 bellyColor{0.80f, 0.77f, 0.70f, 1.0f};
    Vec4 accentColor{0.35f, 0.32f, 0.30f, 1.0f};  // legs, feet, claws
    Vec4 hornColor{0.90f, 0.86f, 0.75f, 1.0f};
    Vec4 eyeColor{0.08f, 0.06f, 0.05f, 1.0f};

    // Starting points for each body plan; tweak the fields from there.
    static CreatureShape Quadruped();
    static CreatureShape Flier();
    static CreatureShape Swimmer();
    static CreatureShape Crawler(int legs = 8);
    // A seeded variation of this shape (proportions within ±amount, colours shifted).
    CreatureShape Varied(std::uint32_t seed, float amount = 0.15f) const;
};

}  // namespace wk
