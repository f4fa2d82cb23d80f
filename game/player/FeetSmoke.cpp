// FeetSmoke: grey puffs and a few sparks from a disc under the body, in world space so
// they trail behind a running animal.
#include "game/player/FeetSmoke.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace wk {
namespace {

// Seeded of their own: drawing on the game's random numbers, a puff of smoke would change
// how the rest of the run plays out.
ParticleSystem* Rising(GameObject* o, float radius, std::uint32_t seed) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->randomSeed = seed;
    ps->looping = true;
    ps->duration = 1.0f;
    ps->shape = ParticleShape::Cone;  // along the object's +Z, which is turned to point up
    ps->shapeRadius = radius;
    ps->simulationSpace = ParticleSpace::World;
    ps->maxParticles = 120;
    return ps;
}

}  // namespace

GameObject* FeetSmoke::Build(Engine& engine, GameObject& parent, int layer, float footprint) {
    GameObject* smoke = engine.CreateObject("FeetSmoke", &parent.transform());
    smoke->SetLayer(layer);
    smoke->transform().SetLocalPosition(Vec3{0.0f, 0.15f, 0.0f});
    smoke->transform().SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
    const float radius = std::max(footprint * 0.5f, 0.3f);

    ParticleSystem* puffs = Rising(smoke, radius, 0x5e0c7u);
    puffs->shapeAngle = 12.0f;
    puffs->rateOverTime = 32.0f;
    puffs->startLifetime = FloatRange{1.0f, 1.8f};
    puffs->startSpeed = FloatRange{0.8f, 1.6f};
    puffs->startSize = FloatRange{0.5f, 0.9f};
    puffs->endSizeMultiplier = 2.8f;
    // Dark against the glowing ground, paling as it thins.
    puffs->startColor = {0.20f, 0.19f, 0.18f, 0.85f};
    puffs->endColor = {0.55f, 0.53f, 0.50f, 0.0f};

    GameObject* sparks = engine.CreateObject("FeetEmbers", &smoke->transform());
    sparks->SetLayer(layer);
    ParticleSystem* embers = Rising(sparks, radius * 0.8f, 0xe3be5u);
    embers->shapeAngle = 25.0f;
    embers->rateOverTime = 20.0f;
    embers->startLifetime = FloatRange{0.4f, 0.9f};
    embers->startSpeed = FloatRange{1.5f, 3.0f};
    embers->startSize = FloatRange{0.1f, 0.2f};
    embers->endSizeMultiplier = 0.4f;
    embers->startColor = {1.0f, 0.75f, 0.3f, 1.0f};
    embers->endColor = {1.0f, 0.25f, 0.05f, 0.0f};

    smoke->SetActive(false);
    return smoke;
}

void FeetSmoke::Start(GameObject* effect) {
    if (!effect) return;
    if (!effect->activeSelf()) effect->SetActive(true);  // plays on enable
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>()) ps->Play();
}

void FeetSmoke::Stop(GameObject* effect) {
    if (!effect) return;
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>()) ps->Stop();
}

}  // namespace wk
