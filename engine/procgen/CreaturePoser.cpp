// CreaturePoser: the pose table, the rest pose and the locomotion layer.
#include "engine/procgen/CreaturePoser.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/procgen/CreatureGait.h"
#include "engine/procgen/CreaturePoses.h"

namespace wk {

using namespace poses;

// Builds a creature's pose in layers over one Pose object that each step changes in place.
// Evaluate starts from Rest, lets Locomotion add the movement, runs the table's function for the
// state on top, then settles feet and tail against the ground and finally solves the jointed legs.
// Each step works on what the earlier ones left, so their order matters. The table maps state
// names to functions; the four pure locomotion names hold one that does nothing, so Has knows them
// and their pose is the locomotion layer alone.
CreaturePoser::CreaturePoser() {
    auto none = [](const CreatureModel&, const PoseInput&, Pose&) {};
    for (const char* s : {"Walk", "Run", "Swim", "Fly"}) poses_[s] = none;
    poses_["Idle"] = Idle;
    poses_["Bite"] = Bite;
    poses_["BiteSide"] = BiteSide;
    poses_["Jump"] = Jump;
    poses_["Hit"] = Hit;
    poses_["Eat"] = [](const CreatureModel& m, const PoseInput& in, Pose& p) { HeadDown(m, in, p, 50.0f, 18.0f); };
    poses_["Drink"] = [](const CreatureModel& m, const PoseInput& in, Pose& p) { HeadDown(m, in, p, 65.0f, 6.0f); };
    poses_["Howl"] = Howl;
    poses_["FireBreath"] = FireBreath;
    poses_["Death"] = Death;
    poses_["Fall"] = Fall;
}

CreaturePoser& CreaturePoser::Shared() {
    static CreaturePoser shared;
    return shared;
}

void CreaturePoser::Register(std::string state, PoseFunction pose) { poses_[std::move(state)] = std::move(pose); }

// The function is copied, so registering `existing` again later does not change the alias.
void CreaturePoser::Alias(std::string state, std::string_view existing) {
    auto it = poses_.find(std::string(existing));
    if (it == poses_.end()) {
        Log::Warning(Str() << "CreaturePoser::Alias: no pose named \"" << existing << "\" to copy for \"" << state
                           << "\"; register that pose first");
        return;
    }
    // Copied out before the insertion below, which may rehash the table and invalidate `it`.
    PoseFunction f = it->second;
    poses_[std::move(state)] = std::move(f);
}

bool CreaturePoser::Has(std::string_view state) const { return poses_.count(std::string(state)) != 0; }

Pose CreaturePoser::Rest(const CreatureModel& m) {
    Pose p;
    p.parts.reserve(m.parts.size());
    for (const CreaturePart& part : m.parts) p.parts.push_back({part.restPosition, math::kIdentity});
    for (std::size_t i = 0; i < m.parts.size(); ++i) {
        if (m.parts[i].role != PartRole::Leg) continue;
        const int lower = m.LowerOf(static_cast<int>(i));
        if (lower < 0) continue;
        // At rest nothing is turned: the sole is the sum of the offsets down the chain.
        Vec3 sole = m.parts[static_cast<std::size_t>(lower)].sole;
        // The walk starts at the lower leg itself and ends past the root, whose parent is -1. With
        // the body at 1.0, hip offset -0.1, knee offset -0.4 and sole -0.5, the foot's height
        // comes to 0.
        for (int k = lower; k >= 0; k = m.parts[static_cast<std::size_t>(k)].parent)
            sole += m.parts[static_cast<std::size_t>(k)].restPosition;
        p.legs.push_back({static_cast<int>(i), lower, sole, 1.0f});
    }
    return p;
}

// Only the parts are mixed: leg goals come from `b` whatever `t` is, and poses with different part
// counts give `b` unchanged.
Pose CreaturePoser::Blend(const Pose& a, const Pose& b, float t) {
    Pose out = b;
    if (a.parts.size() != b.parts.size()) return out;
    const float k = math::Clamp01(t);
    for (std::size_t i = 0; i < out.parts.size(); ++i) {
        out.parts[i].position = glm::mix(a.parts[i].position, b.parts[i].position, k);
        out.parts[i].rotation = glm::slerp(a.parts[i].rotation, b.parts[i].rotation, k);
    }
    return out;
}

Mat4 CreaturePoser::PartToModel(const CreatureModel& m, const Pose& p, int part) {
    Mat4 out(1.0f);
    for (int i = part; i >= 0; i = m.parts[static_cast<std::size_t>(i)].parent) {
        const PartPose& pp = p.parts[static_cast<std::size_t>(i)];
        // Each ancestor's frame multiplies from the left, so a point is turned about its own pivot
        // first and then carried up to the root.
        out = glm::translate(Mat4(1.0f), pp.position) * glm::mat4_cast(pp.rotation) * out;
    }
    return out;
}

void CreaturePoser::Locomotion(const CreatureModel& m, const PoseInput& in, Pose& p) {
    if (m.parts.empty()) return;
    const CreatureShape& s = m.shape;
    if (in.swimming || s.plan == BodyPlan::Swimmer) {
        const float f = in.time * kTau * (0.8f + in.speed * 0.4f);
        // The strokes keep 30% of their size at rest and reach full size at speed 3.
        const float wave = 0.3f + 0.7f * math::Clamp01(in.speed / 3.0f);
        if (s.plan == BodyPlan::Swimmer) {
            Turn(p, 0, Ry(std::sin(f) * 7.0f * wave));
            Turn(p, m.Find(PartRole::Tail), Ry(std::sin(f - 1.2f) * 28.0f * wave));
        }
        ForEach(m, PartRole::Fin, [&](int i, const CreaturePart& fin) {
            Turn(p, i, Rz(static_cast<float>(fin.side) * std::sin(f * 0.8f) * 20.0f));
        });
        if (s.plan != BodyPlan::Swimmer) Paddle(m, in, p);
        return;
    }

    if (s.wingSpan > 0.0f) {
        // Off the ground but not flying, the wings still beat, and control goes on to the leg code
        // below.
        if (in.flying || !in.grounded) {
            Flight(m, in, p);
            if (in.flying) return;
        } else {
            ForEach(m, PartRole::Wing, [&](int i, const CreaturePart& w) {
                const float side = static_cast<float>(w.side);
                Turn(p, i, Ry(side * 80.0f) * Rz(side * 10.0f));  // folded along the back
            });
        }
    }

    if (CreatureGait::Jointed(m)) {
        if (in.grounded)
            CreatureGait::Step(m, in, p);
        else
            for (LegGoal& g : p.legs) g.plant = 0.0f;  // in the air the legs hang
        return;
    }

    // One-piece legs (birds, many-legged crawlers) swing from the hip.
    const float stride = std::max(0.2f, s.legLength * 1.8f);
    // With legLength 0.5 the stride is 0.9, so speed 1.8 gives two cycles per second. The stride's
    // lower bound keeps this division finite for tiny legs.
    const float cycle = in.time * std::max(in.speed, 0.0f) / stride;
    const float amount = math::Clamp01(in.speed / std::max(0.5f, s.legLength * 4.0f));
    ForEach(m, PartRole::Leg, [&](int i, const CreaturePart& leg) {
        const float a = (cycle + leg.phase) * kTau;
        if (s.plan == BodyPlan::Crawler) {
            Turn(p, i,
                 Ry(std::sin(a) * 22.0f * amount) *
                     Rz(static_cast<float>(leg.side) * std::max(0.0f, std::cos(a)) * 12.0f * amount));
        } else {
            Turn(p, i, Rx(-std::sin(a) * 32.0f * amount));
        }
    });
    // The absolute sine peaks twice per cycle, so the body bobs twice per stride and never dips
    // below its height.
    Shift(p, 0, {0, std::abs(std::sin(cycle * kTau)) * s.bodyHeight * 0.05f * amount, 0});
    // The second term ignores `amount`, so the tail keeps swaying while the animal stands.
    Turn(p, m.Find(PartRole::Tail), Ry(std::sin(cycle * kTau) * 12.0f * amount + std::sin(in.time * 1.7f) * 5.0f));
    Turn(p, m.Find(PartRole::Head), Rx(std::sin(cycle * kTau * 2.0f) * 3.0f * amount));
}

Pose CreaturePoser::Evaluate(const CreatureModel& m, const PoseInput& in) const {
    Pose p = Rest(m);
    if (m.parts.empty()) return p;
    Locomotion(m, in, p);
    if (auto it = poses_.find(in.state); it != poses_.end()) it->second(m, in, p);
    if (!in.swimming && !in.flying && m.shape.plan != BodyPlan::Swimmer) {
        // Must come before the tail check, since it can lower the body, and before Reach, which
        // uses the goals it adjusts.
        if (in.grounded) CreatureGait::StandOnGround(m, in, p);
        KeepTailOffGround(m, p);
    }
    // Last, because any later body movement would carry the planted feet off their goals.
    CreatureGait::Reach(m, p);
    return p;
}

}  // namespace wk
