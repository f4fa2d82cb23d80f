// ParticleSystem: a CPU-simulated particle effect (fire breath, smoke, sparks, magic
// glows). Emission, shape and the particles' course are plain data set by code; the
// system simulates once per frame (in its Update, game time unless told otherwise) with
// its own seeded random numbers, so a run replays the same. The GL renderer only draws
// camera-facing billboards from particles().
//
// Life of a play: Play() starts emitting; after `duration` seconds a looping system
// starts over, a one-shot one stops emitting and isPlaying() stays true until its last
// particle has died. Stop() stops emitting the same way (or clears at once).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace wk {

// A value picked uniformly between min and max for each particle (equal: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
    int cycles = 1;         // how many times it fires in one cycle of the system
    float interval = 0.0f;  // seconds between those
};

enum class ParticleShape {
    Point,   // from the origin, in all directions
    Sphere,  // from inside a sphere of shapeRadius, outwards
    Cone,    // from a disc of shapeRadius across the local X/Y plane, along local +Z,
             // spreading to shapeAngle degrees at the rim
};
enum class ParticleSpace {
    Local,  // particles move with the object (positions are in its local space)
    World,  // particles stay where they were emitted (positions are in world space)
};
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    Vec3 position{0.0f};  // in simulationSpace; see ParticleSystem::WorldPosition
    Vec3 velocity{0.0f};
    float startSize = 1.0f;
    float size = 1.0f;
    Vec4 color{1.0f};
    float age = 0.0f;       // seconds since emission
    float lifetime = 1.0f;  // dies when age reaches it
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    // Enabled systems on active objects (the renderer skips those with no particles).
    static const std::vector<ParticleSystem*>& allSystems();

    // --- main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the component is enabled
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f};             // colour reached at the end of each particle's life
    float endSizeMultiplier = 1.0f;  // size reached at the end of life, times startSize
    float gravityModifier = 0.0f;    // times 9.81 m/s² downwards (world down)
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;  // when it has finished
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 0;  // 0: drawn from the game's seeded random at first emission

    // --- emission
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // --- shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone, degrees
    float shapeRadius = 1.0f;

    // --- control
    void Play();  // starts, or resumes when paused
    void Stop(bool clearParticles = false);
    void Pause();
    void Clear();
    void Emit(int count);  // extra particles now, playing or not
    // Advances by dt seconds as a frame would (used by Update; handy to pre-warm).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    float time() const { return static_cast<float>(time_); }  // into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 WorldPosition(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Uniform();  // [0, 1)
    float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * Uniform(); }
    void EmitOne();
    void FireBursts(double from, double to);  // bursts due in [from, to) of the cycle
    void Finish();

    std::vector<Particle> particles_;
    Pcg32 rng_;
    bool rngSeeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    double emitCarry_ = 0.0;  // fraction of a particle owed by rateOverTime
    bool listed_ = false;
};

}  // namespace wk
