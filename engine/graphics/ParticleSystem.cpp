/*
 * Advances the particles on the CPU and decides when a play begins and ends. Enabling can start a
 * play, and Update hands the frame's time to Simulate, which moves the living particles first,
 * then emits new ones, and calls Finish once emission has ended and the last particle is gone. The
 * flags playing_, emitting_ and paused_ carry the state between these calls: a play can outlast
 * its emission, and pausing leaves the other two untouched.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace wk {
namespace {
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> list;
    return list;
}
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::~ParticleSystem() {
    if (listed_) std::erase(Enabled(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return Enabled(); }

void ParticleSystem::OnEnable() {
    if (!listed_) {
        Enabled().push_back(this);
        listed_ = true;
    }
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
    if (listed_) {
        std::erase(Enabled(), this);
        listed_ = false;
    }
    // A switched-off effect shows nothing when it comes back.
    Stop(true);
}

void ParticleSystem::Play() {
    // Resuming leaves emitting_ alone, so a system paused while its last particles fade goes on
    // fading instead of emitting again.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (!playing_) {
        time_ = 0.0;
        emitCarry_ = 0.0;
    }
    playing_ = true;
    emitting_ = true;
}

// When no particles are left the play ends right here, without Finish, so stopAction does not run.
void ParticleSystem::Stop(bool clearParticles) {
    emitting_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

float ParticleSystem::Uniform() {
    if (!rngSeeded_) {
        // Seeded once per component: a second play continues the random sequence rather than
        // repeating the first.
        rng_.Seed(randomSeed != 0 ? randomSeed : Random::Generator().Next());
        rngSeeded_ = true;
    }
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
    // 1.
    return static_cast<float>(rng_.Next() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the particle is dropped, not owed for later.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vec3 pos{0.0f}, dir{0.0f, 0.0f, 1.0f};
    auto onSphere = [this] {
        // Uniform on the sphere from a uniform z and angle.
        const float z = Uniform() * 2.0f - 1.0f, a = Uniform() * 2.0f * math::kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vec3{r * std::cos(a), r * std::sin(a), z};
    };
    switch (shape) {
        case ParticleShape::Point: dir = onSphere(); break;
        case ParticleShape::Sphere: {
            dir = onSphere();
            // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
            // half the radius, which encloses an eighth of the sphere.
            pos = dir * (shapeRadius * std::cbrt(Uniform()));
            break;
        }
        case ParticleShape::Cone: {
            // A point on the disc; its direction leans out with its distance from the axis.
            const float r = std::sqrt(Uniform()), a = Uniform() * 2.0f * math::kPi;
            const Vec2 d{r * std::cos(a), r * std::sin(a)};
            pos = Vec3{d * shapeRadius, 0.0f};
            // The clamp keeps the tangent finite. At 25 degrees it is about 0.466, so a rim
            // particle leans 25 degrees and one halfway out about 13.
            const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
            dir = glm::normalize(Vec3{d * spread, 1.0f});
            break;
        }
    }
    Particle p;
    // The order of these picks is part of what a seed produces; reordering them changes every
    // seeded effect.
    p.lifetime = std::max(Pick(startLifetime), 1e-4f);
    p.velocity = dir * Pick(startSpeed);
    p.startSize = p.size = Pick(startSize);
    p.color = startColor;
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.rotation() * p.velocity;
    } else {
        p.position = pos;
    }
    particles_.push_back(p);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::FireBursts(double from, double to) {
    for (const ParticleBurst& b : bursts) {
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const double at = b.time + static_cast<double>(c) * b.interval;
            // Half-open, so a burst on the border of two steps fires once, in the later one. A
            // burst timed exactly at the cycle's end does not fire.
            if (at >= from && at < to) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || paused_ || dt <= 0.0f) return;

    // Gravity pulls down in the world; for local particles that is the object's down.
    Vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.0f)
        gravity = glm::inverse(transform().rotation()) * gravity;
    const Vec4 dColor = endColor - startColor;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so it is still advanced this step.
            // Particle order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.color = startColor + dColor * t;
        // With startSize 2 and a multiplier of 0.5, the size at half life is 1.5.
        p.size = p.startSize * (1.0f + (endSizeMultiplier - 1.0f) * t);
        ++i;
    }

    if (emitting_) {
        const double cycle = std::max(1e-4, static_cast<double>(duration));
        double left = dt;
        while (left > 0.0 && emitting_) {
            // Steps are cut at the cycle's end: with duration 1, time_ 0.9 and dt 0.25, a looping
            // system runs 0.1, wraps, then runs 0.15.
            const double step = std::min(left, cycle - time_);
            emitCarry_ += static_cast<double>(rateOverTime) * step;
            const double from = time_;
            time_ += step;
            left -= step;
            FireBursts(from, time_);
            // At 10 per second and 0.016 s steps, 0.16 is owed each time; the seventh step reaches
            // 1.12, emits one and keeps 0.12. The small term absorbs rounding just below a whole
            // number.
            const int n = static_cast<int>(std::floor(emitCarry_ + 1e-9));
            emitCarry_ -= n;
            Emit(n);
            if (time_ >= cycle - 1e-9) {
                if (looping) {
                    time_ = 0.0;
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the stop action, which may switch off or destroy this system's own object.
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleStopAction::Destroy: Object::Destroy(&gameObject()); break;
    }
}

}  // namespace wk
