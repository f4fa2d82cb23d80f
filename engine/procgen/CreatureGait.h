// CreatureGait: how a jointed walker moves its legs at a given ground speed. The gait is
// chosen by the speed relative to the leg's length (the Froude number v^2 / (g h)): a
// four-beat walk when slow, a trot on diagonal pairs, a gallop at running speed, blended
// across the changes. Each leg's foot follows a stance and a swing: in the stance it stays
// on the ground and slides back under the body exactly as fast as the animal moves, so it
// does not skate; in the swing it lifts and comes forward. The legs then reach their feet
// with a two-segment solve (hip and knee or hock), which also keeps planted feet on the
// ground while a pose moves the body (a lunge, a crouch, sitting down).
#pragma once

#include "engine/procgen/CreaturePoser.h"

namespace wk {

struct GaitMix {
    float trot = 0.0f;    // 0 walk .. 1 trot
    float gallop = 0.0f;  // 0 trot .. 1 gallop
    float duty = 0.7f;    // part of the cycle a foot is on the ground
    float lift = 0.0f;    // swing height of a foot, in leg heights
    float crouch = 0.0f;  // how far the hips sink while moving, in leg heights
    float Walk() const { return (1.0f - trot) * (1.0f - gallop); }
};

class CreatureGait {
public:
    static constexpr float kGravity = 9.81f;

    // True when the model's legs have a knee the solve can bend.
    static bool Jointed(const CreatureModel& model);
    // Height of the hips above the ground at rest (the first jointed leg's).
    static float LegHeight(const CreatureModel& model);
    static GaitMix Mix(const CreatureModel& model, float speed);
    // Stride cycles per second at this speed; callers integrate it into PoseInput::gaitCycle.
    static float StrideFrequency(const CreatureModel& model, float speed);
    // Where in its cycle a leg is at cycle 0 (pair 0 is the front pair).
    static float LegOffset(const GaitMix& mix, int pair, int side);

    // The walking layer for a jointed walker on the ground: body bob and sway, and the
    // foot goal of every leg.
    static void Step(const CreatureModel& model, const PoseInput& input, Pose& pose);
    // Sets the planted feet's goals on the ground the input reports (PoseInput::ground):
    // uphill feet rise, downhill ones reach down, and when a foot could not reach that far
    // the body sinks a little over it. Nothing changes where the ground is not known or
    // lies far from the model's plane under the body (it stands on something else).
    static void StandOnGround(const CreatureModel& model, const PoseInput& input, Pose& pose);
    // What StandOnGround has done since the start, for the headless report: how far planted
    // feet were off the ground before it set them on it, in leg heights.
    struct GroundCounters {
        long long feet = 0;   // planted feet set on the ground
        double gapSum = 0.0;  // sum of |gap|
        float gapMax = 0.0f;
        long long bodySank = 0;  // poses in which the body came down to let a foot reach
    };
    static GroundCounters& Counters();
    // Turns each planted leg (by its goal's plant weight) so its sole meets its goal.
    static void Reach(const CreatureModel& model, Pose& pose);
};

}  // namespace wk
