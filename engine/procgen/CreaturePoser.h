// CreaturePoser: procedural animation for generated creatures. Given the animator's state
// name, its normalized time, the ground speed and a few flags, it gives every part of a
// CreatureModel its local position and rotation. Locomotion (gait scaled by speed,
// swimming, flapping) is always the base layer; a state's pose function then adds its
// motion on top. States are looked up by name in a table the game may extend or alias
// (the names are the game's; the poses are general).
//
// After the state's pose, jointed legs reach for their feet's goals (CreatureGait), so
// feet stay on the ground while the body moves above them.
//
// Built-in poses: "Idle", "Walk", "Run", "Swim", "Fly" (locomotion only), "Bite" and
// "BiteSide" (a lunge and a sideways snap), "Jump" (legs tucked in the air), "Hit", "Eat",
// "Drink", "Howl", "FireBreath", "Death" (legs buckle, it falls on its side and stays)
// and "Fall" (a limp tumble).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/procgen/CreatureModel.h"

namespace wk {

struct PoseInput {
    std::string state;            // the animator's current state name
    float normalizedTime = 0.0f;  // progress through that state, 0..1
    float speed = 0.0f;           // metres per second over the ground
    float time = 0.0f;            // seconds; drives the cycles (flapping, breathing, swimming)
    float gaitCycle = -1.0f;      // stride cycles walked so far (CreatureRig counts them at the
                                  // speed's stride frequency); below 0: time x that frequency
    bool grounded = true;
    bool swimming = false;
    bool flying = false;
    int variant = 0;  // picks between variants of a pose (e.g. which side a snap goes)
    // Optional: how far the ground under a point of the model's space lies above the model's
    // own plane (y = 0) there, along the model's up, in the model's units; false where it is
    // not known. Planted feet then stand on that ground instead of on the plane.
    std::function<bool(const Vec3& modelPoint, float& lift)> ground;
};

struct PartPose {
    Vec3 position{0.0f};  // local to the parent part
    Quat rotation{math::kIdentity};
};

// Where a jointed leg wants its foot: the goal of the sole in the model's space (the model
// stands on y = 0) and how much the leg follows it (1 planted, 0 free: the pose's own
// turns of the leg's parts stand).
struct LegGoal {
    int upper = -1;  // the Leg part
    int lower = -1;  // its LowerLeg
    Vec3 foot{0.0f};
    float plant = 0.0f;
};

struct Pose {
    std::vector<PartPose> parts;  // one per model part
    std::vector<LegGoal> legs;    // one per jointed leg, front pair first
};

class CreaturePoser {
public:
    using PoseFunction = std::function<void(const CreatureModel&, const PoseInput&, Pose&)>;

    CreaturePoser();  // with the built-in poses
    // The table creature rigs use unless given another; the game adds its aliases here.
    static CreaturePoser& Shared();

    void Register(std::string state, PoseFunction pose);
    // Makes `state` pose like the already known `existing`.
    void Alias(std::string state, std::string_view existing);
    bool Has(std::string_view state) const;

    // Unknown states get the locomotion layer alone.
    Pose Evaluate(const CreatureModel& model, const PoseInput& input) const;

    // The rest pose; every jointed leg planted where it stands.
    static Pose Rest(const CreatureModel& model);
    // Part by part from `a` (t = 0) to `b` (t = 1): a crossfade between two states' poses.
    static Pose Blend(const Pose& a, const Pose& b, float t);
    // A part's frame in the model's space under a pose.
    static Mat4 PartToModel(const CreatureModel& model, const Pose& pose, int part);
    static void Locomotion(const CreatureModel& model, const PoseInput& input, Pose& pose);

private:
    std::unordered_map<std::string, PoseFunction> poses_;
};

}  // namespace wk
