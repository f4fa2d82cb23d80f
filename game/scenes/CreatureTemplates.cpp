// CreatureTemplates: building a creature of a roster species.
#include "game/scenes/CreatureTemplates.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/Synth.h"
#include "engine/graphics/FloatingBar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreaturePoser.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/content/GameData.h"
#include "game/content/CreatureTemplate.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/creatures/PhysicalIdleMovement.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

// The patch is taken by value, so the caller's stays as it was. Start, end and the y of each glide
// point are scaled together, which keeps the shape of the sweep: a factor of 2 turns 200 Hz into
// 400 Hz. The glide's x is left alone.
SynthPatch Pitched(SynthPatch p, float factor) {
    for (SynthLayer& l : p.layers) {
        l.startHz *= factor;
        l.endHz *= factor;
        for (Vec2& g : l.glide) g.y *= factor;
    }
    return p;
}

// Any other name, an empty one included, falls through to the roar. Thud and Splash take no pitch,
// so deathPitch has no effect on them.
SynthPatch DeathPatch(const CreatureTemplate& s) {
    if (s.deathSound == "Howl") return Synth::Howl(s.deathPitch);
    if (s.deathSound == "Thud") return Synth::Thud();
    if (s.deathSound == "Chime") return Synth::Chime(s.deathPitch);
    if (s.deathSound == "Splash") return Synth::Splash();
    return Synth::Roar(s.deathPitch);
}

// These two paths are the link between RegisterSounds, which stores the clips, and Build, which
// loads them again. They contain the species' name, so names must be unique.
std::string AttackSoundPath(const CreatureTemplate& s) { return "Sounds/Creature-" + s.name + "-Attack"; }
std::string DeathSoundPath(const CreatureTemplate& s) { return "Sounds/Creature-" + s.name + "-Death"; }

// Build calls this for each creature, but a clip is rendered only while none is stored under its
// path, so the synthesis runs for the first creature of a species and a clip added earlier is
// kept.
void RegisterSounds(const CreatureTemplate& s) {
    if (!Resources::Load<AudioClip>(AttackSoundPath(s)))
        Resources::Add<AudioClip>(AttackSoundPath(s), Synth::Render(Pitched(Synth::Snap(), s.attackPitch)));
    if (!Resources::Load<AudioClip>(DeathSoundPath(s)))
        Resources::Add<AudioClip>(DeathSoundPath(s), Synth::Render(DeathPatch(s)));
}

// The creature states pose like the generator's own: a bite lunge and lying dead.
void RegisterPoses() {
    // The poser is shared by all creatures, so the aliases are needed once. Poses already known
    // under these names are left as they are.
    CreaturePoser& poser = CreaturePoser::Shared();
    if (!poser.Has(Enemy::kAttack)) poser.Alias(Enemy::kAttack, "Bite");
    if (!poser.Has(Enemy::kDead)) poser.Alias(Enemy::kDead, "Death");
}

}  // namespace

// States and triggers share their names, and each state is entered from any state by its own
// trigger. Callers therefore set one trigger and need not know what is playing.
std::shared_ptr<AnimatorController> CreatureTemplates::BuildAnimatorController(const CreatureTemplate& s) {
    auto c = std::make_shared<AnimatorController>("Creature-" + s.name);
    for (const char* t : {Enemy::kIdle, Enemy::kRun, Enemy::kSwim, Enemy::kAttack, Enemy::kDead}) c->AddTrigger(t);
    c->AddState(Enemy::kIdle, s.idleLength, true);
    c->AddState(Enemy::kRun, s.runLength, true);
    // Swimming has no length of its own: a run cycle of 0.8 s gives a swim cycle of 1.2 s.
    c->AddState(Enemy::kSwim, s.runLength * 1.5f, true);
    c->AddState(Enemy::kAttack, s.attackLength, true);
    // Death is the one state that does not loop, so the creature stays down.
    c->AddState(Enemy::kDead, s.deathLength, false);
    c->SetDefaultState(Enemy::kIdle);
    c->AddAnyStateTransition(Enemy::kDead).If(Enemy::kDead).Duration(0.1f);
    for (const char* t : {Enemy::kIdle, Enemy::kRun, Enemy::kSwim, Enemy::kAttack})
        c->AddAnyStateTransition(t).If(t).Duration(0.15f);
    return c;
}

// The sounds must be registered before the clips are loaded near the end, and the poses before the
// animator first asks for them.
GameObject* CreatureTemplates::Build(Engine& engine, const CreatureTemplate& s) {
    RegisterSounds(s);
    RegisterPoses();
    // The batch lives until the method returns, so it spans all objects and components created
    // below.
    Engine::SpawnBatch batch(engine);

    GameObject* root = engine.CreateObject(s.name);
    root->SetLayer(WorldLayers::kEnemy);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(s.mass);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Fliers and swimmers hold their height: the model's height is animated, the body stays.
    const Vec3 size = s.colliderSize;
    // The box is raised by half its height, which puts the root's origin at the creature's feet: a
    // height of 1.2 spans 0 to 1.2.
    auto* box = root->AddComponent<BoxCollider>(size, Vec3(0.0f, size.y * 0.5f, 0.0f));
    // Driven by its velocity: a gripping box would brake it on every slope.
    box->SetMaterial(PhysicsMaterial{0.0f, 0.0f});

    GameObject* model = engine.CreateObject("Model", &root->transform());
    model->SetLayer(WorldLayers::kEnemy);
    model->transform().SetLocalPosition({0.0f, s.normalModelYPos, 0.0f});
    model->transform().SetLocalScale(Vec3(s.modelScale));
    model->AddComponent<Animator>(BuildAnimatorController(s));
    // Each creature gets a material of its own, so changing one body's look leaves the others of
    // its species alone.
    auto material = std::make_shared<Material>();
    material->name = s.name + " Body";
    material->bodyTexture.patternId = s.bodyPattern;
    material->bodyTexture.tint = s.shape.accentColor;
    CreatureRig* rig = CreatureRig::Attach(*model, CreatureBuilder::Build(s.shape), material);
    rig->flying = s.canFly;
    rig->swimming = s.onWaterOnly;

    // The point lies half a metre in front of the box at mid-height: for a box 2 long, at z = 1.5.
    GameObject* ahead = engine.CreateObject("LineCastEnd", &root->transform());
    ahead->transform().SetLocalPosition({0.0f, size.y * 0.5f, size.z * 0.5f + 0.5f});
    GameObject* mouth = engine.CreateObject("PickUpRefPoint", &root->transform());
    mouth->transform().SetLocalPosition({0.0f, size.y * 0.6f, size.z * 0.5f});

    auto* bar = root->AddComponent<FloatingBar>();
    // A flier's model is drawn above its body, so the bar adds that height: a body 1 high with its
    // model at 3 has the bar at 4.6.
    bar->offset = {0.0f, size.y + (s.canFly ? s.flyingModelYPos : 0.0f) + 0.6f, 0.0f};
    bar->size = {s.isSmall ? 40.0f : 60.0f, 6.0f};

    auto* enemy = root->AddComponent<Enemy>();
    // This assignment replaces the whole EnemyTuning part, so a tuning value set on the enemy
    // before it would be lost.
    static_cast<EnemyTuning&>(*enemy) = s;  // the species' whole tuning
    enemy->speciesName = s.name;
    enemy->model = model;
    enemy->lineCastEnd = ahead;
    enemy->energyBar = bar;
    enemy->icon = s.markerColor;
    enemy->attackClip = Resources::Load<AudioClip>(AttackSoundPath(s));
    enemy->deathClip = Resources::Load<AudioClip>(DeathSoundPath(s));

    // A distance of zero or less means no patrol component at all.
    if (s.patrolDistance > 0.0f) root->AddComponent<PhysicalIdleMovement>()->moveDistance = s.patrolDistance;
    auto* eat = root->AddComponent<EnemyEatTransform>();
    eat->pickUpRefPoint = mouth;
    eat->canBeEaten = s.canBeEaten;
    return root;
}

void CreatureTemplates::Register() {
    for (const CreatureTemplate& species : GameData::Get().creatures.All()) {
        const std::string path = species.TemplatePath();
        if (Resources::HasTemplate(path)) continue;
        // The template keeps the name, not a reference to the table, and looks the species up at
        // each build. It thus uses the current roster, and yields null if the species is gone.
        const std::string name = species.name;
        Resources::RegisterTemplate(path, [name](Engine& engine) -> GameObject* {
            const CreatureTemplate* s = GameData::Get().creatures.Find(name);
            return s ? Build(engine, *s) : nullptr;
        });
    }
}

}  // namespace wk
