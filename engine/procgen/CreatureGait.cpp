// CreatureGait: gait choice, stride timing, foot paths and the two-segment leg solve.
#include "engine/procgen/CreatureGait.h"

#include <algorithm>
#include <cmath>

namespace wk {
namespace {

constexpr float kTau = 2.0f * math::kPi;

float Smooth(float a, float b, float x) {
    const float t = math::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
float Frac(float x) { return x - std::floor(x); }
// The shortest way round the cycle from a to b, in (-0.5, 0.5].
float CycleDelta(float a, float b) {
    const float d = Frac(b - a + 0.5f) - 0.5f;
    return d <= -0.5f ? d + 1.0f : d;
}
Quat Rx(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(1, 0, 0)); }

// A leg's direction in its side plane, measured from straight down toward the front
// (radians). A turn of the leg about +X by θ changes it by -θ.
float DownAngle(float y, float z) { return std::atan2(z, -y); }

const CreaturePart* FirstJointedLeg(const CreatureModel& m) {
    for (std::size_t i = 0; i < m.parts.size(); ++i) {
        if (m.parts[i].role != PartRole::Leg) continue;
        const int lower = m.LowerOf(static_cast<int>(i));
        if (lower < 0) continue;
        return &m.parts[static_cast<std::size_t>(lower)];
    }
    return nullptr;
}

// Foot offsets within the cycle for the left fore, right fore, left hind and right hind.
// Walk: a lateral-sequence four-beat walk (LH, LF, RH, RF a quarter apart); trot: diagonal
// pairs together; gallop: a transverse gallop, hind feet then fore feet in quick pairs.
constexpr float kWalk[4] = {0.0f, 0.5f, 0.75f, 0.25f};
constexpr float kTrot[4] = {0.0f, 0.5f, 0.5f, 0.0f};
constexpr float kGallop[4] = {0.0f, 0.1f, 0.55f, 0.65f};

// How far a foot can slide back under the hip in one stance with the hips lowered by
// `crouch` (in leg heights), keeping the leg a little short of straight.
float StanceReach(const CreatureModel& m, float crouch) {
    float span = m.legSpan;
    if (span <= 0.0f) {
        const CreaturePart* low = FirstJointedLeg(m);
        if (!low) return 0.0f;
        span = glm::length(low->restPosition) + glm::length(low->sole);
    }
    const float h = CreatureGait::LegHeight(m) * (1.0f - crouch);
    const float len = 0.97f * span;
    return 2.0f * 0.9f * std::sqrt(std::max(0.0f, len * len - h * h));
}

}  // namespace

bool CreatureGait::Jointed(const CreatureModel& m) { return m.legHeight > 0.0f || FirstJointedLeg(m) != nullptr; }

float CreatureGait::LegHeight(const CreatureModel& m) {
    if (m.legHeight > 0.0f) return m.legHeight;
    const CreaturePart* low = FirstJointedLeg(m);
    if (!low) return std::max(m.shape.legLength, 0.1f);
    return std::max(-(low->restPosition.y + low->sole.y), 0.05f);
}

GaitMix CreatureGait::Mix(const CreatureModel& m, float speed) {
    const float v = std::max(speed, 0.0f), h = LegHeight(m);
    const float froude = v * v / (kGravity * h);
    GaitMix g;
    g.trot = Smooth(0.15f, 0.45f, froude);
    g.gallop = Smooth(1.5f, 2.6f, froude);
    g.duty = math::LerpUnclamped(math::LerpUnclamped(0.68f, 0.5f, g.trot), 0.34f, g.gallop);
    const float moving = Smooth(0.02f, 0.3f, v);
    g.lift = math::LerpUnclamped(math::LerpUnclamped(0.12f, 0.18f, g.trot), 0.24f, g.gallop) * moving;
    g.crouch = math::LerpUnclamped(math::LerpUnclamped(0.03f, 0.05f, g.trot), 0.09f, g.gallop) * moving;
    return g;
}

float CreatureGait::StrideFrequency(const CreatureModel& m, float speed) {
    const float v = std::max(speed, 0.0f), h = LegHeight(m);
    const float natural = std::sqrt(kGravity / h) / kTau;  // the leg's pendulum
    const float froude = v * v / (kGravity * h);
    const GaitMix g = Mix(m, v);
    float f = natural * (1.3f + 0.8f * std::sqrt(froude));
    // Faster still when a stance would have to slide the foot further than the leg reaches.
    // The gallop's rise and rocking lift the hips above their crouch in mid-stance.
    const float reach = StanceReach(m, g.crouch - 0.06f * g.gallop);
    if (reach > 1e-4f) f = std::max(f, v * g.duty / reach);
    return f;
}

float CreatureGait::LegOffset(const GaitMix& g, int pair, int side) {
    const int k = (pair % 2) * 2 + (side > 0 ? 1 : 0);
    const float o = kWalk[k] + g.trot * CycleDelta(kWalk[k], kTrot[k]) + g.gallop * CycleDelta(kTrot[k], kGallop[k]);
    return Frac(o);
}

void CreatureGait::Step(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float v = std::max(in.speed, 0.0f), h = LegHeight(m);
    const GaitMix g = Mix(m, v);
    const float f = StrideFrequency(m, v);
    const float cycle = in.gaitCycle >= 0.0f ? in.gaitCycle : in.time * f;
    const float moving = Smooth(0.02f, 0.3f, v);
    const float travel = f > 0.0f ? v * g.duty / f : 0.0f;  // the foot slides back as fast as the body goes
    const float a = cycle * kTau;

    // The body rides over the feet: a light double bob in the walk, a firmer one in the
    // trot, and in the gallop one big rise and a rocking pitch per stride.
    const float walk = g.Walk(), trot = g.trot * (1.0f - g.gallop), gallop = g.gallop;
    const float bob =
        (walk * -std::cos(2.0f * a) * 0.012f + trot * -std::cos(2.0f * a) * 0.03f + gallop * std::sin(a) * 0.035f) * h;
    const float pitch = gallop * std::sin(a + 0.5f * math::kPi) * 4.0f;
    PartPose& body = p.parts[0];
    body.position.y += bob * moving - g.crouch * h;
    body.rotation = body.rotation * Rx(pitch * moving) *
                    glm::angleAxis(std::sin(a) * 2.0f * walk * moving * math::kDeg2Rad, Vec3(0, 0, 1));
    if (const int head = m.Find(PartRole::Head); head >= 0)
        p.parts[static_cast<std::size_t>(head)].rotation *= Rx((-pitch * 0.6f + std::sin(2.0f * a) * 2.0f) * moving);
    if (const int tail = m.Find(PartRole::Tail); tail >= 0) {
        // The tail swings with the stride and bobs against the body's bob; at a gallop a
        // hanging tail streams out behind, nearer level.
        const float streams = gallop * moving * 0.5f * std::max(m.shape.tailDroop, 0.0f);
        p.parts[static_cast<std::size_t>(tail)].rotation *=
            glm::angleAxis((std::sin(a) * 12.0f * moving + std::sin(in.time * 1.7f) * 5.0f) * math::kDeg2Rad,
                           Vec3(0, 1, 0)) *
            Rx(streams + std::cos(2.0f * a) * 4.0f * moving + std::sin(in.time * 1.1f) * 2.0f);
    }

    for (LegGoal& goal : p.legs) {
        const CreaturePart& leg = m.parts[static_cast<std::size_t>(goal.upper)];
        const float phase = Frac(cycle + LegOffset(g, leg.pair, leg.side));
        float z, y = 0.0f;
        if (phase < g.duty) {
            z = travel * (0.5f - phase / g.duty);  // planted: slides back under the hip
        } else {
            const float u = (phase - g.duty) / (1.0f - g.duty);
            z = travel * (u * u * (3.0f - 2.0f * u) - 0.5f);
            y = g.lift * h * std::sin(math::kPi * u);
        }
        goal.foot.y = y;
        goal.foot.z += z;
        goal.plant = 1.0f;
    }
}

CreatureGait::GroundCounters& CreatureGait::Counters() {
    static GroundCounters counters;
    return counters;
}

void CreatureGait::StandOnGround(const CreatureModel& m, const PoseInput& in, Pose& p) {
    if (!in.ground || p.legs.empty()) return;
    const float h = LegHeight(m);
    float lift = 0.0f;
    // Under the body: far off the plane means a rock, a ledge or water under the animal, not
    // the terrain the probe knows.
    const Vec3 under(p.parts[0].position.x, 0.0f, p.parts[0].position.z);
    if (!in.ground(under, lift) || std::abs(lift) > 0.3f * h) return;
    const Mat4 body = CreaturePoser::PartToModel(m, p, 0);
    float lowest = 0.0f;
    for (LegGoal& goal : p.legs) {
        if (goal.plant <= 0.0f) continue;
        if (!in.ground(Vec3(goal.foot.x, 0.0f, goal.foot.z), lift)) continue;
        lift = std::clamp(lift, -0.4f * h, 0.4f * h);
        goal.foot.y += lift;
        GroundCounters& c = Counters();
        ++c.feet;
        c.gapSum += std::abs(lift) / h;
        c.gapMax = std::max(c.gapMax, std::abs(lift) / h);
        // How much further than the leg's stance the hip would have to reach.
        const Vec3 hip = Vec3(body * Vec4(m.parts[static_cast<std::size_t>(goal.upper)].restPosition, 1.0f));
        const float down = (hip.y - goal.foot.y) - h;
        lowest = std::max(lowest, down * goal.plant);
    }
    // A leg stands a little bent and can stretch only so far: beyond that the body comes down.
    const float sink = std::clamp(lowest - 0.04f * h, 0.0f, 0.3f * h);
    p.parts[0].position.y -= sink;
    if (sink > 0.0f) ++Counters().bodySank;
}

void CreatureGait::Reach(const CreatureModel& m, Pose& p) {
    int parentIndex = -2;
    glm::mat3 toParent(1.0f);  // the parent's frame is rigid: its inverse turns back and moves back
    Vec3 parentOrigin(0.0f);
    for (const LegGoal& goal : p.legs) {
        if (goal.plant <= 0.0f || goal.upper < 0 || goal.lower < 0) continue;
        const CreaturePart& upper = m.parts[static_cast<std::size_t>(goal.upper)];
        const CreaturePart& lower = m.parts[static_cast<std::size_t>(goal.lower)];
        if (upper.parent != parentIndex) {  // the legs share the body: one frame for all
            parentIndex = upper.parent;
            const Mat4 parent = parentIndex >= 0 ? CreaturePoser::PartToModel(m, p, parentIndex) : Mat4(1.0f);
            toParent = glm::transpose(glm::mat3(parent));
            parentOrigin = Vec3(parent[3]);
        }
        PartPose& up = p.parts[static_cast<std::size_t>(goal.upper)];
        PartPose& low = p.parts[static_cast<std::size_t>(goal.lower)];
        // The goal as seen from the hip, in the frame the leg turns in.
        const Vec3 t = toParent * (goal.foot - parentOrigin) - up.position;
        const Vec3 u0 = lower.restPosition, l0 = lower.sole, f0 = u0 + l0;
        const float a = std::hypot(u0.y, u0.z), b = std::hypot(l0.y, l0.z);
        if (a < 1e-5f || b < 1e-5f) continue;
        const float d = std::clamp(std::hypot(t.y, t.z), std::abs(a - b) + 1e-4f, (a + b) * 0.9995f);
        // The knee stays on the side of the hip-to-foot line it is on at rest.
        const float bend = DownAngle(u0.y, u0.z) >= DownAngle(f0.y, f0.z) ? 1.0f : -1.0f;
        const float alpha = std::acos(std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f));
        const float toFoot = DownAngle(t.y, t.z);
        const float upperAngle = toFoot + bend * alpha;
        const float hipTurn = DownAngle(u0.y, u0.z) - upperAngle;  // radians about +X
        const Vec3 knee(0.0f, -a * std::cos(upperAngle), a * std::sin(upperAngle));
        const Vec3 footFromKnee = Vec3(0.0f, t.y, t.z) * (d / std::max(std::hypot(t.y, t.z), 1e-6f)) - knee;
        const float kneeTurn =
            DownAngle(l0.y, l0.z) + (upperAngle - DownAngle(u0.y, u0.z)) - DownAngle(footFromKnee.y, footFromKnee.z);
        const Quat hip = Rx(hipTurn * math::kRad2Deg), kneeQ = Rx(kneeTurn * math::kRad2Deg);
        up.rotation = goal.plant >= 1.0f ? hip : glm::slerp(up.rotation, hip, goal.plant);
        low.rotation = goal.plant >= 1.0f ? kneeQ : glm::slerp(low.rotation, kneeQ, goal.plant);
    }
}

}  // namespace wk
