// CreaturePoser: the locomotion layer and the built-in state poses.
#include "engine/procgen/CreaturePoser.h"

#include <cmath>

#include "engine/core/Log.h"

namespace wk {
namespace {

constexpr float kTau = 2.0f * math::kPi;

Quat Rx(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(1, 0, 0)); }
Quat Ry(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(0, 1, 0)); }
Quat Rz(float deg) { return glm::angleAxis(deg * math::kDeg2Rad, Vec3(0, 0, 1)); }

void Turn(Pose& p, int part, const Quat& q) {
    if (part >= 0) p.parts[static_cast<std::size_t>(part)].rotation = p.parts[static_cast<std::size_t>(part)].rotation * q;
}
void Shift(Pose& p, int part, const Vec3& d) {
    if (part >= 0) p.parts[static_cast<std::size_t>(part)].position += d;
}
float Smooth(float a, float b, float x) {
    const float t = math::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
// Rises to 1 by `in`, holds, falls back to 0 over the last `out` of the state.
float Envelope(float t, float in, float out) { return Smooth(0.0f, in, t) * (1.0f - Smooth(1.0f - out, 1.0f, t)); }

// The part that lowers or raises the head: the neck when there is one, else the head.
int HeadLifter(const CreatureModel& m) {
    const int neck = m.Find(PartRole::Neck);
    return neck >= 0 ? neck : m.Find(PartRole::Head);
}

void OpenJaw(const CreatureModel& m, Pose& p, float deg) { Turn(p, m.Find(PartRole::Jaw), Rx(deg)); }

void ForEach(const CreatureModel& m, PartRole role, const std::function<void(int, const CreaturePart&)>& f) {
    for (std::size_t i = 0; i < m.parts.size(); ++i)
        if (m.parts[i].role == role) f(static_cast<int>(i), m.parts[i]);
}

void Bite(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime;
    const float lunge = std::sin(math::kPi * math::Clamp01(t * 1.25f));
    Shift(p, 0, {0, 0, lunge * m.shape.bodyLength * 0.18f});
    Turn(p, 0, Rx(lunge * 6.0f));
    Turn(p, HeadLifter(m), Rx(t < 0.4f ? -lunge * 18.0f : lunge * 12.0f));
    OpenJaw(m, p, t < 0.45f ? Smooth(0.0f, 0.35f, t) * 40.0f : (1.0f - Smooth(0.45f, 0.6f, t)) * 40.0f);
}

void BiteSide(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime, side = in.variant % 2 == 0 ? 1.0f : -1.0f;
    const float snap = std::sin(math::kPi * math::Clamp01(t));
    Turn(p, 0, Ry(side * snap * 12.0f));
    Turn(p, HeadLifter(m), Ry(side * snap * 35.0f) * Rz(-side * snap * 15.0f));
    OpenJaw(m, p, snap * 35.0f);
}

void Jump(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime;
    const float crouch = Smooth(0.0f, 0.2f, t) * (1.0f - Smooth(0.2f, 0.3f, t));
    const float air = Smooth(0.2f, 0.35f, t) * (1.0f - Smooth(0.8f, 1.0f, t));
    Shift(p, 0, {0, -crouch * m.shape.bodyHeight * 0.3f, 0});
    Turn(p, 0, Rx(-air * 12.0f * (t < 0.55f ? 1.0f : -1.0f)));
    ForEach(m, PartRole::Leg, [&](int i, const CreaturePart& leg) {
        const bool front = leg.pair == 0 && m.Count(PartRole::Leg) > 2;
        Turn(p, i, Rx(front ? -air * 40.0f : air * 35.0f));
    });
    Turn(p, m.Find(PartRole::Tail), Rx(-air * 20.0f));
}

void Hit(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime;
    const float k = std::sin(math::kPi * math::Clamp01(t * 2.0f)) * (1.0f - t);
    Turn(p, 0, Rx(-k * 10.0f) * Rz(k * 8.0f));
    Shift(p, 0, {0, 0, -k * m.shape.bodyLength * 0.08f});
    Turn(p, HeadLifter(m), Rx(-k * 20.0f));
    OpenJaw(m, p, k * 20.0f);
}

void HeadDown(const CreatureModel& m, const PoseInput& in, Pose& p, float depth, float chew) {
    const float e = Envelope(in.normalizedTime, 0.15f, 0.12f);
    const int neck = m.Find(PartRole::Neck);
    Turn(p, neck >= 0 ? neck : m.Find(PartRole::Head), Rx(e * depth));
    if (neck >= 0) Turn(p, m.Find(PartRole::Head), Rx(e * 20.0f));
    Turn(p, 0, Rx(e * 8.0f));
    OpenJaw(m, p, e * (0.5f + 0.5f * std::sin(in.time * kTau * 2.5f)) * chew);
}

void Howl(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float e = Envelope(in.normalizedTime, 0.2f, 0.15f);
    Turn(p, 0, Rx(-e * 12.0f));
    Turn(p, HeadLifter(m), Rx(-e * 40.0f));
    if (m.Find(PartRole::Neck) >= 0) Turn(p, m.Find(PartRole::Head), Rx(-e * 20.0f));
    OpenJaw(m, p, e * 28.0f);
    Turn(p, m.Find(PartRole::Tail), Rx(e * 15.0f));
}

void FireBreath(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float e = Envelope(in.normalizedTime, 0.15f, 0.15f);
    Turn(p, 0, Rx(-e * 5.0f));
    Turn(p, HeadLifter(m), Rx(-e * 8.0f) * Ry(std::sin(in.time * kTau * 1.5f) * e * 12.0f));
    OpenJaw(m, p, e * 45.0f);
}

void Death(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = Smooth(0.0f, 0.6f, in.normalizedTime);
    PartPose& body = p.parts[0];
    body.rotation = Rz(90.0f * t);
    body.position.y = math::Lerp(m.standHeight, m.shape.bodyWidth * 0.5f, t);
    ForEach(m, PartRole::Leg, [&](int i, const CreaturePart&) { p.parts[static_cast<std::size_t>(i)].rotation = Rx(0.0f); });
    Turn(p, HeadLifter(m), Rx(t * 20.0f));
    ForEach(m, PartRole::Wing, [&](int i, const CreaturePart& w) {
        p.parts[static_cast<std::size_t>(i)].rotation = Rz(static_cast<float>(w.side) * -20.0f * t);
    });
    OpenJaw(m, p, t * 15.0f);
}

void Fall(const CreatureModel& m, const PoseInput& in, Pose& p) {
    // A limp tumble: the body rolls past the side and settles; limbs flop with damped swings.
    const float t = in.normalizedTime * 2.0f;
    const float settle = 1.0f - std::exp(-4.0f * t) * std::cos(7.0f * t);
    PartPose& body = p.parts[0];
    body.rotation = Rz(90.0f * settle) * Rx(std::exp(-3.0f * t) * std::sin(9.0f * t) * 15.0f);
    body.position.y = math::Lerp(m.standHeight, m.shape.bodyWidth * 0.5f, math::Clamp01(t));
    for (std::size_t i = 1; i < m.parts.size(); ++i) {
        const float flop = std::exp(-3.0f * t) * std::sin(8.0f * t + static_cast<float>(i) * 1.3f) * 35.0f;
        p.parts[i].rotation = Rx(flop) * Rz(flop * 0.4f * static_cast<float>(m.parts[i].side));
    }
    Turn(p, HeadLifter(m), Rx(25.0f * math::Clamp01(t)));
}

void Idle(const CreatureModel& m, const PoseInput& in, Pose& p) {
    Shift(p, 0, {0, std::sin(in.time * kTau * 0.3f) * m.shape.bodyHeight * 0.015f, 0});
    Turn(p, m.Find(PartRole::Head), Ry(std::sin(in.time * kTau * 0.07f) * 15.0f));
}

}  // namespace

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

void CreaturePoser::Alias(std::string state, std::string_view existing) {
    auto it = poses_.find(std::string(existing));
    if (it == poses_.end()) {
        Log::Warning(Str() << "CreaturePoser::Alias: no pose named \"" << existing << "\" to copy for \"" << state
                           << "\"; register that pose first");
        return;
    }
    PoseFunction f = it->second;
    poses_[std::move(state)] = std::move(f);
}

bool CreaturePoser::Has(std::string_view state) const { return poses_.count(std::string(state)) != 0; }

Pose CreaturePoser::Rest(const CreatureModel& m) {
    Pose p;
    p.parts.reserve(m.parts.size());
    for (const CreaturePart& part : m.parts) p.parts.push_back({part.restPosition, math::kIdentity});
    return p;
}

void CreaturePoser::Locomotion(const CreatureModel& m, const PoseInput& in, Pose& p) {
    if (m.parts.empty()) return;
    const CreatureShape& s = m.shape;
    const bool swims = in.swimming || s.plan == BodyPlan::Swimmer;
    const float stride = std::max(0.2f, s.legLength * 1.8f);
    const float cycle = in.time * std::max(in.speed, 0.0f) / stride;
    const float amount = math::Clamp01(in.speed / std::max(0.5f, s.legLength * 4.0f));

    if (swims) {
        const float f = in.time * kTau * (0.8f + in.speed * 0.4f);
        const float wave = 0.3f + 0.7f * math::Clamp01(in.speed / 3.0f);
        Turn(p, 0, Ry(std::sin(f) * 7.0f * wave));
        Turn(p, m.Find(PartRole::Tail), Ry(std::sin(f - 1.2f) * 28.0f * wave));
        ForEach(m, PartRole::Fin, [&](int i, const CreaturePart& fin) {
            Turn(p, i, Rz(static_cast<float>(fin.side) * std::sin(f * 0.8f) * 20.0f));
        });
        if (s.plan != BodyPlan::Swimmer) {  // a walker paddling: sunk, legs cycling fast and short
            Shift(p, 0, {0, -s.bodyHeight * 0.5f, 0});
            ForEach(m, PartRole::Leg, [&](int i, const CreaturePart& leg) {
                Turn(p, i, Rx(-std::sin(f * 1.5f + leg.phase * kTau) * 25.0f));
            });
        }
        return;
    }

    if (s.wingSpan > 0.0f) {
        ForEach(m, PartRole::Wing, [&](int i, const CreaturePart& w) {
            const float side = static_cast<float>(w.side);
            if (in.flying || !in.grounded) {
                Turn(p, i, Rz(side * std::sin(in.time * kTau * 2.5f) * 40.0f));
            } else {
                Turn(p, i, Ry(side * 80.0f) * Rz(side * 10.0f));  // folded along the back
            }
        });
        if (in.flying) {
            ForEach(m, PartRole::Leg, [&](int i, const CreaturePart&) { Turn(p, i, Rx(55.0f)); });  // tucked
            Shift(p, 0, {0, std::sin(in.time * kTau * 2.5f) * 0.04f, 0});
            return;
        }
    }

    ForEach(m, PartRole::Leg, [&](int i, const CreaturePart& leg) {
        const float a = (cycle + leg.phase) * kTau;
        if (s.plan == BodyPlan::Crawler) {
            Turn(p, i, Ry(std::sin(a) * 22.0f * amount) * Rz(static_cast<float>(leg.side) * std::max(0.0f, std::cos(a)) * 12.0f * amount));
        } else {
            Turn(p, i, Rx(-std::sin(a) * 32.0f * amount));
        }
    });
    const float bob = std::abs(std::sin(cycle * kTau)) * s.bodyHeight * 0.05f * amount;
    Shift(p, 0, {0, bob, 0});
    const float run = math::Clamp01((in.speed - s.legLength * 4.0f) / (s.legLength * 4.0f));
    Turn(p, 0, Rx(std::sin(cycle * kTau * 2.0f) * 3.0f * run));
    Turn(p, m.Find(PartRole::Tail), Ry(std::sin(cycle * kTau) * 12.0f * amount + std::sin(in.time * 1.7f) * 5.0f));
    Turn(p, m.Find(PartRole::Head), Rx(std::sin(cycle * kTau * 2.0f) * 3.0f * amount));
}

Pose CreaturePoser::Evaluate(const CreatureModel& m, const PoseInput& in) const {
    Pose p = Rest(m);
    if (m.parts.empty()) return p;
    Locomotion(m, in, p);
    if (auto it = poses_.find(in.state); it != poses_.end()) it->second(m, in, p);
    return p;
}

}  // namespace wk
