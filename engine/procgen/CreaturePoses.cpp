// CreaturePoses: the built-in state poses, swimming strokes and flight.
#include "engine/procgen/CreaturePoses.h"

#include <algorithm>

#include "engine/procgen/CreatureGait.h"

namespace wk::poses {

void Idle(const CreatureModel& m, const PoseInput& in, Pose& p) {
    Shift(p, 0, {0, std::sin(in.time * kTau * 0.3f) * m.shape.bodyHeight * 0.015f, 0});
    Turn(p, m.Find(PartRole::Head), Ry(std::sin(in.time * kTau * 0.07f) * 15.0f));
}

// A lunge: a short gather, then the body drives forward over planted feet with the head
// thrust forward and down, the jaw wide, snapping shut at the end of the reach.
void Bite(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime, h = CreatureGait::LegHeight(m);
    const float gather = Smooth(0.0f, 0.18f, t) * (1.0f - Smooth(0.18f, 0.32f, t));
    const float strike = Smooth(0.18f, 0.4f, t) * (1.0f - Smooth(0.6f, 0.95f, t));
    Shift(p, 0, {0, -(gather * 0.07f + strike * 0.05f) * h, (strike * 0.16f - gather * 0.04f) * m.shape.bodyLength});
    Turn(p, 0, Rx(strike * 7.0f - gather * 4.0f));
    Turn(p, HeadLifter(m), Rx(-gather * 14.0f + strike * 16.0f));
    const int head = m.Find(PartRole::Head);
    if (head >= 0 && m.Find(PartRole::Neck) >= 0) {
        Shift(p, head, m.parts[static_cast<std::size_t>(head)].restPosition * (0.3f * strike));  // the neck stretches
        Turn(p, head, Rx(strike * 4.0f));
    }
    OpenJaw(m, p, Smooth(0.1f, 0.32f, t) * (1.0f - Smooth(0.42f, 0.5f, t)) * 42.0f);
    Turn(p, m.Find(PartRole::Tail), Rx(-strike * 10.0f));
}

void BiteSide(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime, side = in.variant % 2 == 0 ? 1.0f : -1.0f;
    const float snap = std::sin(math::kPi * math::Clamp01(t));
    Turn(p, 0, Ry(side * snap * 12.0f));
    Turn(p, HeadLifter(m), Ry(side * snap * 35.0f) * Rz(-side * snap * 15.0f));
    OpenJaw(m, p, snap * 35.0f);
}

// Crouch, push off with the hind legs stretched back, fly with the fore legs folded back
// and the hind legs tucked under, reach forward with the fore legs to land.
void Jump(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime, h = CreatureGait::LegHeight(m);
    const float crouch = Smooth(0.0f, 0.18f, t) * (1.0f - Smooth(0.18f, 0.28f, t));
    const float push = Smooth(0.14f, 0.26f, t) * (1.0f - Smooth(0.32f, 0.48f, t));
    const float air = Smooth(0.22f, 0.4f, t) * (1.0f - Smooth(0.72f, 0.9f, t));
    const float land = Smooth(0.62f, 0.8f, t) * (1.0f - Smooth(0.9f, 1.0f, t));
    Shift(p, 0, {0, -crouch * h * 0.2f, 0});
    Turn(p, 0, Rx(-push * 12.0f + land * 8.0f));
    for (LegGoal& g : p.legs) {
        if (FrontLeg(m, g)) {
            const float free = Smooth(0.16f, 0.3f, t) * (1.0f - Smooth(0.88f, 1.0f, t));
            FreeLeg(p, g, free, math::LerpUnclamped(-70.0f, -28.0f, land), math::LerpUnclamped(160.0f, 8.0f, land));
        } else {
            const float free = Smooth(0.12f, 0.24f, t) * (1.0f - Smooth(0.85f, 1.0f, t));
            const float tuck = air * (1.0f - push);
            FreeLeg(p, g, free, 38.0f * push - 32.0f * tuck, 18.0f * push - 75.0f * tuck);
        }
    }
    if (p.legs.empty()) {  // one-piece legs fold as a whole
        ForEach(m, PartRole::Leg, [&](int i, const CreaturePart& leg) {
            const bool front = leg.pair == 0 && m.Count(PartRole::Leg) > 2;
            Turn(p, i, Rx(front ? -air * 40.0f : air * 35.0f));
        });
    }
    Turn(p, m.Find(PartRole::Tail),
         Rx(air * 0.4f * std::max(m.shape.tailDroop, 0.0f) + push * 12.0f));  // streams out behind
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

// The legs buckle over planted feet, the body rolls onto its side and drops, the limbs go
// slack. From 0.62 of the state on the pose no longer changes: it lies there.
void Death(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float t = in.normalizedTime, h = CreatureGait::LegHeight(m);
    const float buckle = Smooth(0.0f, 0.25f, t), roll = Smooth(0.18f, 0.62f, t);
    // Whatever the gait was doing fades out, so nothing moves once it lies still.
    const Pose rest = CreaturePoser::Rest(m);
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
        p.parts[i].rotation = glm::slerp(p.parts[i].rotation, rest.parts[i].rotation, roll);
        p.parts[i].position = glm::mix(p.parts[i].position, rest.parts[i].position, roll);
    }
    PartPose& body = p.parts[0];
    body.rotation = Rz(90.0f * roll) * Rx(buckle * 10.0f * (1.0f - roll));
    body.position.y = math::LerpUnclamped(m.standHeight - buckle * 0.3f * h, m.shape.bodyWidth * 0.5f, roll);
    for (LegGoal& g : p.legs) {
        const bool front = FrontLeg(m, g);
        FreeLeg(p, g, roll, front ? -12.0f : 18.0f, front ? 28.0f : -22.0f);
    }
    if (p.legs.empty())
        ForEach(m, PartRole::Leg,
                [&](int i, const CreaturePart&) { p.parts[static_cast<std::size_t>(i)].rotation = Rx(0.0f); });
    Turn(p, HeadLifter(m), Rx(roll * 20.0f));
    ForEach(m, PartRole::Wing, [&](int i, const CreaturePart& w) {  // folded along the back, as on the ground
        const float side = static_cast<float>(w.side);
        p.parts[static_cast<std::size_t>(i)].rotation =
            glm::slerp(p.parts[static_cast<std::size_t>(i)].rotation, Ry(side * 80.0f) * Rz(side * 10.0f), roll);
    });
    Turn(p, m.Find(PartRole::Tail), Rx(-15.0f * roll));
    OpenJaw(m, p, roll * 15.0f);
}

void Fall(const CreatureModel& m, const PoseInput& in, Pose& p) {
    // A limp tumble: the body rolls past the side and settles; limbs flop with damped swings.
    const float t = in.normalizedTime * 2.0f;
    const float settle = 1.0f - std::exp(-4.0f * t) * std::cos(7.0f * t);
    PartPose& body = p.parts[0];
    body.rotation = Rz(90.0f * settle) * Rx(std::exp(-3.0f * t) * std::sin(9.0f * t) * 15.0f);
    body.position.y = math::Lerp(m.standHeight, m.shape.bodyWidth * 0.5f, math::Clamp01(t));
    for (LegGoal& g : p.legs) g.plant = 0.0f;
    for (std::size_t i = 1; i < m.parts.size(); ++i) {
        const float flop = std::exp(-3.0f * t) * std::sin(8.0f * t + static_cast<float>(i) * 1.3f) * 35.0f;
        p.parts[i].rotation = Rx(flop) * Rz(flop * 0.4f * static_cast<float>(m.parts[i].side));
    }
    Turn(p, HeadLifter(m), Rx(25.0f * math::Clamp01(t)));
}

// A dog-paddle: sunk to the back, nose up, the fore legs reaching forward in turn and
// pulling down and back, folding the paw on the way forward; the hind legs kick behind.
void Paddle(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const CreatureShape& s = m.shape;
    const float f = in.time * kTau * (0.8f + std::min(in.speed, 6.0f) * 0.12f);
    Shift(p, 0, {0, -s.bodyHeight * 0.5f, 0});
    Turn(p, 0, Rx(-8.0f));
    Turn(p, HeadLifter(m), Rx(-16.0f));
    if (m.Find(PartRole::Neck) >= 0) Turn(p, m.Find(PartRole::Head), Rx(8.0f));
    // The tail trails level behind in the water, not hanging into it: the body's nose-up
    // tilt and the tail's mean droop (its rest angle less the curl's lift) taken back out.
    const float level = std::max(8.0f + s.tailDroop - 0.4f * s.tailCurl, 0.0f);
    Turn(p, m.Find(PartRole::Tail), Rx(level) * Ry(std::sin(f) * 10.0f));
    for (LegGoal& g : p.legs) {
        const float side = static_cast<float>(m.parts[static_cast<std::size_t>(g.upper)].side);
        const float a = f + (side > 0.0f ? math::kPi : 0.0f);
        if (FrontLeg(m, g)) {
            // Moving forward while cos(a) < 0: that is the recovery, with the paw folded.
            FreeLeg(p, g, 1.0f, -30.0f + 45.0f * std::sin(a), 10.0f + 70.0f * std::max(0.0f, -std::cos(a)));
        } else {
            FreeLeg(p, g, 1.0f, 30.0f + 18.0f * std::sin(a + 0.5f * math::kPi), -15.0f * std::max(0.0f, std::cos(a)));
        }
    }
    if (p.legs.empty()) {
        ForEach(m, PartRole::Leg, [&](int i, const CreaturePart& leg) {
            Turn(p, i, Rx(-std::sin(f * 1.5f + leg.phase * kTau) * 25.0f));
        });
    }
}

// Wings beat in bursts and glide between them, held out with a slight lift. The legs are
// tucked close so nothing hangs below the body: the fore legs drawn up with the paws folded
// back under the chest, the hind legs folded forward under the belly, feet tucked in. They
// give a little with each wing beat.
void Flight(const CreatureModel& m, const PoseInput& in, Pose& p) {
    const float beat = in.time * kTau * 2.5f;
    const float c = in.time / 3.4f - std::floor(in.time / 3.4f);
    const float glide = Smooth(0.4f, 0.5f, c) * (1.0f - Smooth(0.9f, 1.0f, c));
    ForEach(m, PartRole::Wing, [&](int i, const CreaturePart& w) {
        const float flap = std::sin(beat) * 40.0f, held = 8.0f + std::sin(in.time * 2.0f) * 3.0f;
        Turn(p, i, Rz(static_cast<float>(w.side) * math::LerpUnclamped(flap, held, glide)));
    });
    Shift(p, 0, {0, std::sin(beat) * 0.04f * (1.0f - glide), 0});
    const float give = std::sin(beat - 0.8f) * (1.0f - glide) * 6.0f;
    for (LegGoal& g : p.legs) {
        if (FrontLeg(m, g))
            FreeLeg(p, g, 1.0f, kFlightForeLeg[0] + give, kFlightForeLeg[1]);
        else
            FreeLeg(p, g, 1.0f, kFlightHindLeg[0] - give, kFlightHindLeg[1]);
    }
    if (p.legs.empty()) ForEach(m, PartRole::Leg, [&](int i, const CreaturePart&) { Turn(p, i, Rx(55.0f)); });
}

// Lifts a tail whose tip the pose has put into the ground (y = 0 in the model's space) by
// the least turn about its own cross axis that clears it; a pose that leaves no such turn
// (the animal lies on its side) keeps its tail as it is.
void KeepTailOffGround(const CreatureModel& m, Pose& p) {
    const int tail = m.Find(PartRole::Tail);
    if (tail < 0) return;
    const CreatureShape& s = m.shape;
    const Vec3 tip = m.parts[static_cast<std::size_t>(tail)].tip;
    if (glm::length(tip) < 1e-4f) return;
    const float clear = s.tailThickness * 0.5f * (1.0f + 1.4f * s.bushyTail);  // the tip's own radius
    const Mat4 frame = CreaturePoser::PartToModel(m, p, tail);
    auto height = [&](float deg) { return (frame * Vec4(Rx(deg) * tip, 1.0f)).y; };
    if (height(0.0f) >= clear) return;
    for (float deg = 5.0f; deg <= 100.0f; deg += 5.0f) {
        if (height(deg) < clear) continue;
        // Back off to where it just clears, to a degree.
        float lo = deg - 5.0f, hi = deg;
        for (int k = 0; k < 4; ++k) {
            const float mid = 0.5f * (lo + hi);
            if (height(mid) >= clear)
                hi = mid;
            else
                lo = mid;
        }
        Turn(p, tail, Rx(hi));
        return;
    }
}

}  // namespace wk::poses
