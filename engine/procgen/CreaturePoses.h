// CreaturePoses: the built-in state poses of CreaturePoser and the small helpers they
// share. Internal to the procedural animation; the game reaches poses by name.
#pragma once

#include <cmath>
#include <functional>

#include "engine/procgen/CreaturePoser.h"

namespace wk::poses {

inline constexpr float kTau = 2.0f * math::kPi;

inline Quat Rx(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(1, 0, 0)); }
inline Quat Ry(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(0, 1, 0)); }
inline Quat Rz(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(0, 0, 1)); }

inline void Turn(Pose& p, int part, const Quat& q) {
    if (part >= 0)
        p.parts[static_cast<std::size_t>(part)].rotation = p.parts[static_cast<std::size_t>(part)].rotation * q;
}
inline void Shift(Pose& p, int part, const Vec3& d) {
    if (part >= 0) p.parts[static_cast<std::size_t>(part)].position += d;
}
inline float Smooth(float a, float b, float x) {
    const float t = math::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
// Rises to 1 by `in`, holds, falls back to 0 over the last `out` of the state.
inline float Envelope(float t, float in, float out) {
    return Smooth(0.0f, in, t) * (1.0f - Smooth(1.0f - out, 1.0f, t));
}

// The part that lowers or raises the head: the neck when there is one, else the head.
inline int HeadLifter(const CreatureModel& m) {
    const int neck = m.Find(PartRole::Neck);
    return neck >= 0 ? neck : m.Find(PartRole::Head);
}
inline void OpenJaw(const CreatureModel& m, Pose& p, float deg) { Turn(p, m.Find(PartRole::Jaw), Rx(deg)); }

inline void ForEach(const CreatureModel& m, PartRole role, const std::function<void(int, const CreaturePart&)>& f) {
    for (std::size_t i = 0; i < m.parts.size(); ++i)
        if (m.parts[i].role == role) f(static_cast<int>(i), m.parts[i]);
}

// Lets a jointed leg go by `weight` (0 stays planted) and sets its free angles: the upper
// segment's turn at the hip (positive swings the foot back) and the lower's at the knee.
inline void FreeLeg(Pose& p, LegGoal& goal, float weight, float upperDeg, float lowerDeg) {
    goal.plant = std::min(goal.plant, 1.0f - math::Clamp01(weight));
    p.parts[static_cast<std::size_t>(goal.upper)].rotation = Rx(upperDeg);
    p.parts[static_cast<std::size_t>(goal.lower)].rotation = Rx(lowerDeg);
}
inline bool FrontLeg(const CreatureModel& m, const LegGoal& goal) {
    return m.parts[static_cast<std::size_t>(goal.upper)].pair == 0;
}

void Idle(const CreatureModel& m, const PoseInput& in, Pose& p);
void Bite(const CreatureModel& m, const PoseInput& in, Pose& p);
void BiteSide(const CreatureModel& m, const PoseInput& in, Pose& p);
void Jump(const CreatureModel& m, const PoseInput& in, Pose& p);
void Hit(const CreatureModel& m, const PoseInput& in, Pose& p);
void HeadDown(const CreatureModel& m, const PoseInput& in, Pose& p, float depth, float chew);
void Howl(const CreatureModel& m, const PoseInput& in, Pose& p);
void FireBreath(const CreatureModel& m, const PoseInput& in, Pose& p);
void Death(const CreatureModel& m, const PoseInput& in, Pose& p);
void Fall(const CreatureModel& m, const PoseInput& in, Pose& p);

// Flight's leg tuck: the upper and lower segments' free turns (degrees, see FreeLeg).
inline constexpr float kFlightForeLeg[2] = {-50.0f, 150.0f};
inline constexpr float kFlightHindLeg[2] = {-90.0f, -105.0f};

// After the state's pose, on the ground: a tail dipping into the ground is lifted out.
void KeepTailOffGround(const CreatureModel& m, Pose& p);

// Locomotion layers other than walking.
void Paddle(const CreatureModel& m, const PoseInput& in, Pose& p);  // a land animal swimming
void Flight(const CreatureModel& m, const PoseInput& in, Pose& p);  // wings in the air, legs tucked

}  // namespace wk::poses
