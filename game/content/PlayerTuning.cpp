/*
 * Lays a species' table over the tuning already in the record and works out how fast a held key
 * turns the animal. Each field serves as its own fallback, so a key left out keeps the earlier
 * value. Refused numbers are reported against the table and replaced by a usable one, which lets
 * reading go on to the end. The check of weight against glide force comes last because it needs
 * the merged values.
 */
#include "game/content/PlayerTuning.h"

#include <algorithm>

#include "engine/data/DataFile.h"

namespace wk {
namespace {

// The bound is inclusive. Callers pass the field's current value as fallback, so a refused number
// leaves the field as it was.
float AtLeast(const DataTable& t, const char* key, float fallback, float least, const char* what) {
    const float v = t.GetFloat(key, fallback);
    if (v < least) {
        t.Error(key, what);
        return fallback;
    }
    return v;
}

}  // namespace

void PlayerTuning::Read(const DataTable& t) {
    canFly = t.GetBool("canFly", canFly);
    canHighFly = t.GetBool("canHighFly", canHighFly);
    canFlyOnWalk = t.GetBool("canFlyOnWalk", canFlyOnWalk);
    canSwim = t.GetBool("canSwim", canSwim);
    canChangeModelPosForSwim = t.GetBool("canChangeModelPosForSwim", canChangeModelPosForSwim);
    changeSwimPosForCub = t.GetBool("changeSwimPosForCub", changeSwimPosForCub);
    canChangeModelPosOnDeath = t.GetBool("canChangeModelPosOnDeath", canChangeModelPosOnDeath);

    groundedModelYPos = t.GetFloat("groundedModelYPos", groundedModelYPos);
    flyingModelYPos = t.GetFloat("flyingModelYPos", flyingModelYPos);
    attackModelYPos = t.GetFloat("attackModelYPos", attackModelYPos);
    highFlyingYAddPos = AtLeast(t, "highFlyingYAddPos", highFlyingYAddPos, 0.0f, "must not be negative");
    deathModelYPos = t.GetFloat("deathModelYPos", deathModelYPos);
    swimmingYPos = t.GetFloat("swimmingYPos", swimmingYPos);
    minYPos = t.GetFloat("minYPos", minYPos);

    sphereRadius = AtLeast(t, "sphereRadius", sphereRadius, 0.0f, "must not be negative");
    attackRadius = AtLeast(t, "attackRadius", attackRadius, 0.0f, "must not be negative");

    mass = AtLeast(t, "mass", mass, 0.1f, "must be at least 0.1 kg");
    // The two ends differ: -0.2 keeps the earlier volume, while 1.4 is cut to 1.
    runningVolume = AtLeast(t, "runningVolume", runningVolume, 0.0f, "must be 0..1");
    if (runningVolume > 1.0f) {
        t.Error("runningVolume", "must be 0..1");
        runningVolume = 1.0f;
    }

    jumpImpulse = AtLeast(t, "jumpImpulse", jumpImpulse, 0.0f, "must not be negative");
    // Compared with the weight at the end, for high fliers. With a force of 300, 30 kg is refused
    // (294.3 N) and 31 kg passes (304.1 N).
    glideForce = AtLeast(t, "glideForce", glideForce, 0.0f, "must not be negative");
    attackCap = t.GetInt("attackCap", attackCap);
    // A refused cap goes back to 200, not to the value held before the read.
    if (attackCap < 1) {
        t.Error("attackCap", "must be at least 1");
        attackCap = 200;
    }
    growthPerLevel = AtLeast(t, "growthPerLevel", growthPerLevel, 0.0f, "must not be negative");
    maxGrowth = AtLeast(t, "maxGrowth", maxGrowth, 0.1f, "must be at least 0.1");
    keyTurnSlowSeconds = AtLeast(t, "keyTurnSlowSeconds", keyTurnSlowSeconds, 0.0f, "must not be negative");
    keyTurnSlowShare = AtLeast(t, "keyTurnSlowShare", keyTurnSlowShare, 0.0f, "must be 0..1");
    if (keyTurnSlowShare > 1.0f) {
        t.Error("keyTurnSlowShare", "must be 0..1");
        keyTurnSlowShare = 1.0f;
    }
    keyTurnRampSeconds = AtLeast(t, "keyTurnRampSeconds", keyTurnRampSeconds, 0.0f, "must not be negative");
    viewAlignRate = AtLeast(t, "viewAlignRate", viewAlignRate, 0.0f, "must not be negative");
    // A glider lighter than its glide force can carry would never come down.
    if (canHighFly && mass * 9.81f <= glideForce)
        t.Error("mass", "a high flier must weigh more than glideForce / 9.81 kg, or its glide never comes down");
}

// With the defaults, a key held 0.1 s gives 0.3, 0.275 s is halfway up the ramp and gives 0.3 +
// 0.7 × 0.5 = 0.65, and from 0.4 s on the share is 1.
float PlayerTuning::KeyTurnShare(float heldSeconds) const {
    if (heldSeconds <= keyTurnSlowSeconds) return keyTurnSlowShare;
    // A ramp of 0 is allowed, so this jumps to the full rate and keeps the division below from
    // dividing by zero.
    if (keyTurnRampSeconds <= 0.0f) return 1.0f;
    const float along = std::min(1.0f, (heldSeconds - keyTurnSlowSeconds) / keyTurnRampSeconds);
    return keyTurnSlowShare + (1.0f - keyTurnSlowShare) * along;
}

}  // namespace wk
