// CreatureShape: the body-plan presets and seeded variations.
#include "engine/procgen/CreatureShape.h"

#include "engine/core/Random.h"

namespace wk {

// Fills in the parameters for each body plan and derives seeded variants from them. Every preset
// starts from a default-constructed shape, so the header's defaults are the quadruped itself and
// also reach the other plans wherever a preset leaves a field alone. Varied works on a copy and
// leaves its source unchanged.
CreatureShape CreatureShape::Quadruped() { return {}; }

CreatureShape CreatureShape::Flier() {
    CreatureShape s;
    s.plan = BodyPlan::Flier;
    s.bodyLength = 0.7f;
    s.bodyHeight = 0.45f;
    s.bodyWidth = 0.4f;
    s.neckLength = 0.12f;
    s.neckAngle = 60.0f;
    s.headSize = 0.22f;
    s.snoutLength = 0.7f;
    s.jawSize = 0.4f;
    s.legCount = 2;
    s.legLength = 0.35f;
    s.legThickness = 0.04f;
    s.tailLength = 0.35f;
    s.earSize = 0.0f;
    s.wingSpan = 1.8f;
    s.bodyColor = {0.45f, 0.35f, 0.25f, 1};
    s.accentColor = {0.85f, 0.65f, 0.2f, 1};
    s.hornColor = {0.95f, 0.75f, 0.2f, 1};
    return s;
}

CreatureShape CreatureShape::Swimmer() {
    CreatureShape s;
    s.plan = BodyPlan::Swimmer;
    s.bodyLength = 1.6f;
    s.bodyHeight = 0.55f;
    s.bodyWidth = 0.35f;
    s.neckLength = 0.0f;
    s.headSize = 0.3f;
    s.snoutLength = 0.6f;
    s.jawSize = 0.5f;
    s.legCount = 0;
    s.tailLength = 0.5f;
    s.earSize = 0.0f;
    s.finSize = 0.35f;
    s.bodyColor = {0.35f, 0.5f, 0.62f, 1};
    s.bellyColor = {0.85f, 0.88f, 0.9f, 1};
    s.accentColor = {0.3f, 0.42f, 0.55f, 1};
    return s;
}

CreatureShape CreatureShape::Crawler(int legs) {
    CreatureShape s;
    s.plan = BodyPlan::Crawler;
    s.bodyLength = 1.2f;
    s.bodyHeight = 0.45f;
    s.bodyWidth = 0.7f;
    s.neckLength = 0.0f;
    s.headSize = 0.28f;
    s.snoutLength = 0.2f;
    s.jawSize = 0.5f;
    s.legCount = legs;
    s.legLength = 0.9f;
    s.legThickness = 0.06f;
    s.tailLength = 0.0f;
    s.earSize = 0.0f;
    // Antennae depend on the leg count: Crawler(6) gets 0.6 m, the default of 8 legs gets none.
    s.antennaLength = legs == 6 ? 0.6f : 0.0f;
    s.bodyColor = {0.25f, 0.22f, 0.2f, 1};
    s.bellyColor = {0.4f, 0.3f, 0.2f, 1};
    s.accentColor = {0.2f, 0.17f, 0.15f, 1};
    s.hornColor = {0.7f, 0.2f, 0.15f, 1};
    return s;
}

CreatureShape CreatureShape::Varied(std::uint32_t seed, float amount) const {
    Pcg32 r(seed * 2246822519u + 77u);
    // Each call draws one number, so the order of calls below decides which field gets which draw;
    // a call added in the middle changes the later results for the same seed. With amount 0.15 the
    // factor runs from 0.85 to 1.15. A length of 0 stays 0 but still uses up its draw.
    auto f = [&](float v) { return v * (1.0f + amount * (static_cast<float>(r.Below(2001)) / 1000.0f - 1.0f)); };
    CreatureShape s = *this;
    s.bodyLength = f(s.bodyLength);
    s.bodyHeight = f(s.bodyHeight);
    s.bodyWidth = f(s.bodyWidth);
    s.neckLength = f(s.neckLength);
    s.headSize = f(s.headSize);
    s.legLength = f(s.legLength);
    s.tailLength = f(s.tailLength);
    // One factor for all three channels, so the body gets lighter or darker without shifting its
    // hue until the clamp cuts a channel off at 1.
    const float shade = f(1.0f);
    s.bodyColor = glm::clamp(Vec4(Vec3(s.bodyColor) * shade, 1.0f), Vec4(0.0f), Vec4(1.0f));
    return s;
}

}  // namespace wk
