// Particle emission, lifetime and the play / stop cycle, simulated on the CPU.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Engine.h"

namespace wk {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The engine keeps the object, so tests never free the returned pointer and must not use it
    // once the object is destroyed. The seed is set before the first step, so a run's random draws
    // repeat.
    ParticleSystem* Make(const Vec3& pos = Vec3{0.0f}) {
        GameObject* o = engine.CreateObject("effect");
        o->transform().SetPosition(pos);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->randomSeed = 7;
        return ps;
    }
    // Advances the whole engine in equal steps. Rounding matters because a float quotient such as
    // 0.3 / 0.1 can land just under 3, and truncation would lose a step. Use times that are
    // multiples of dt.
    void Seconds(float s, float dt = 0.1f) {
        const int n = static_cast<int>(std::lround(s / dt));
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // gtest builds a new fixture for each test, so every test starts with an engine of its own.
    Engine engine{42};
};

TEST_F(ParticleSystemTest, EmitsAtItsRate) {
    for (float rate : {5.0f, 20.0f, 33.0f}) {
        ParticleSystem* ps = Make();
        ps->rateOverTime = rate;
        // Longer than the run, so no particle dies and the count equals the number emitted. Other
        // tests below use 10 s for the same reason.
        ps->startLifetime = 10.0f;
        Seconds(1.0f);
        EXPECT_NEAR(ps->particleCount(), rate, 1.0) << "rate " << rate;
        Object::Destroy(&ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, RateHoldsWithUnevenFrames) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 50.0f;
    ps->startLifetime = 10.0f;
    // The fraction of a particle left over from a frame must carry into the next. Rounding each
    // frame down would emit 0 + 2 + 10 + 1 + 5 + 15 + 15 = 48, outside the tolerance.
    for (float dt : {0.013f, 0.05f, 0.2f, 0.031f, 0.106f, 0.3f, 0.3f}) engine.Step(dt);  // 1.0 s
    EXPECT_NEAR(ps->particleCount(), 50, 1);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndEndsWhenTheLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 0.5f;
    Seconds(1.0f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "particles still alive";
    const int left = ps->particleCount();
    EXPECT_GT(left, 0);
    // At 1.3 s the particles born before 0.8 s have died and later ones live on. By 1.6 s even one
    // born at the very end of emission is gone, and only then does playing end.
    Seconds(0.3f);
    EXPECT_LT(ps->particleCount(), left);
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingKeepsEmittingPastItsDuration) {
    ParticleSystem* ps = Make();
    ps->duration = 0.5f;
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 10.0f;
    // Four full cycles: 10 per second for 2 s gives 20, so wrapping round must neither lose nor
    // repeat emission.
    Seconds(2.0f);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_NEAR(ps->particleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndRespectTheCap) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 10.0f;
    ps->duration = 1.0f;
    // The fields are time, count, number of repeats and the interval between them. One cycle
    // yields 12 + 3 + 3 = 18, and the next opens with 12 more, making 30.
    ps->bursts = {{0.0f, 12, 1, 0.0f}, {0.5f, 3, 2, 0.2f}};  // 12 at 0; 3 at 0.5 and 0.7
    engine.Step(0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    Seconds(0.8f);  // t = 0.9
    EXPECT_EQ(ps->particleCount(), 18);
    Seconds(0.2f);  // the next cycle began at 1.0
    EXPECT_EQ(ps->particleCount(), 30);
    // Without the cap another second would add 18 more. Only two fit, and since none die in that
    // time the count stays at 32.
    ps->maxParticles = 32;
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 32);
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 10.0f;
    Seconds(0.5f);
    ps->Pause();
    // A copy, not a reference, so the later comparison would notice any movement during the pause.
    const auto before = ps->particles()[0].position;
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].position, before);
    ps->Play();  // resumes
    // The paused second is not made up afterwards: 5 from before plus 5 from now.
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 10) << "stopping ends emission but not the particles";
    EXPECT_TRUE(ps->isPlaying());
    // Playing means emitting or having live particles. Emission has already stopped, so removing
    // the particles ends it.
    ps->Clear();
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, GravityAndColourOverLifetime) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0.0f;
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->startLifetime = 2.0f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->shape = ParticleShape::Point;
    // Emit works at a rate of 0, which leaves exactly one particle to follow.
    ps->Emit(1);
    Seconds(1.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // The exact fall is 4.905 m, but steps of 0.1 s give about 4.4 or 5.4 depending on whether
    // position or velocity is updated first. The bound accepts either.
    EXPECT_LT(p.position.y, -4.0f);
    // At 1 s of a 2 s life the colour is halfway, so red, blue and alpha all read 0.5.
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongForwardWithinItsAngle) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 0.0f;
    ps->shapeAngle = 20.0f;
    // With no radius all particles start at one point, leaving the cone's angle as the only source
    // of spread.
    ps->shapeRadius = 0.0f;
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
        const float angle = math::Angle(p.velocity, math::kForward);
        ASSERT_LE(angle, 20.0f + 1e-3f);
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesMoveAlong) {
    ParticleSystem* world = Make({5, 0, 0});
    ParticleSystem* local = Make({5, 0, 0});
    world->simulationSpace = ParticleSpace::World;
    for (ParticleSystem* ps : {world, local}) {
        ps->rateOverTime = 0.0f;
        ps->startSpeed = 0.0f;
        ps->shape = ParticleShape::Point;
        // Emission must come before the move: both particles are born with their object at x = 5.
        // The world one keeps that place, while the local one stores an offset of 0 and follows
        // the object to 0.
        ps->Emit(1);
        ps->transform().SetPosition({0, 0, 0});
    }
    EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 5.0f, 1e-4f);
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedPlaysTheSame) {
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    Seconds(1.0f);
    // Both systems carry the seed from Make and run in the same engine, so each needs its own
    // random sequence; a shared one would give them different draws. Equal counts also keep the
    // indexing below in range.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[static_cast<std::size_t>(i)].position,
                  b->particles()[static_cast<std::size_t>(i)].position);
}

TEST_F(ParticleSystemTest, DestroyStopActionRemovesTheObjectWhenDone) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.3f;
    ps->stopAction = ParticleStopAction::Destroy;
    Seconds(1.0f);
    // Emission ends at 0.2 s and the last particle by about 0.5 s, well within the second
    // simulated. The object is looked up by name because ps no longer points to a live component.
    EXPECT_EQ(engine.Find("effect"), nullptr);
}

TEST_F(ParticleSystemTest, GameTimeByDefaultRealTimeOnRequest) {
    ParticleSystem* game = Make();
    ParticleSystem* real = Make();
    real->useUnscaledTime = true;
    // At scale 0 game time stands still while each step still passes 0.1 s of real time. Neither
    // system sets a rate, so the expected 10 is the component's default over one second.
    Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(game->particleCount(), 0);
    EXPECT_NEAR(real->particleCount(), 10, 1);
}

}  // namespace
}  // namespace wk
