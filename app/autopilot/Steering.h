// Steering: the stick a scripted player holds to bring its animal round to a point on
// the ground, shared by the open-world autopilot and the arena pilot. Each pilot keeps
// its own walking pace for sharp turns (their seeded runs were tuned with it).
#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace wk {

// The stick (x: turn, y: ahead) for an animal at `from` facing `forward`, heading for
// `target` at `speed`; the turn is full at 25 degrees off. More than 70 degrees off it
// walks at `sharpTurnSpeed` instead, as a player slows for a sharp turn. Nothing when
// the animal is within half a metre of the target or has no heading on the ground: the
// pilot then lets go of the stick.
std::optional<Vec2> StickTowards(const Vec3& from, const Vec3& forward, const Vec3& target, float speed,
                                 float sharpTurnSpeed);

}  // namespace wk
