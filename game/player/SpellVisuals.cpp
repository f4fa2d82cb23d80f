// SpellVisuals: spell templates, effects and sounds. Each spell reads apart at a glance:
// the fire ball is an orange glowing orb trailing flame, the frost ball a pale crystal
// shedding snow, lightning a white-blue zigzag bolt with sparks, poison a drifting green
// cloud, plasma a violet ringed orb, the super strike a gold spear, healing a rising
// green-gold sparkle and invincibility a golden shimmer around the body.
#include "game/player/SpellVisuals.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/player/EffectsHandler.h"
#include "game/player/FeetSmoke.h"
#include "game/player/MagicBall.h"
#include "game/player/Propeller.h"
#include "game/player/ShootParticleEffect.h"
#include "game/player/ZrPlayer.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

// ---- Sounds ----

SynthLayer Tone(Waveform w, float startHz, float endHz, float hold, float gain, float offset = 0.0f) {
    // A pitched layer that goes from startHz to endHz. The envelope is the same for each tone, so
    // voices differ by waveform, pitch, hold, gain and offset; a non-zero offset staggers a layer
    // against the others in its patch.
    SynthLayer l;
    l.wave = w;
    l.startHz = startHz;
    l.endHz = endHz;
    l.hold = hold;
    l.gain = gain;
    l.offset = offset;
    l.envelope = Envelope{0.01f, 0.08f, 0.7f, 0.15f};
    return l;
}

// An unpitched layer: the lowpass does the job that frequency does in Tone, from a dull 500 Hz for
// the poison cloud to a bright 6000 Hz for the ice burst. The seed is passed in so that each noise
// layer in the table can have its own.
SynthLayer Noise(float hold, float gain, float lowpass, std::uint32_t seed, float offset = 0.0f) {
    SynthLayer l;
    l.wave = Waveform::WhiteNoise;
    l.hold = hold;
    l.gain = gain;
    l.lowpassHz = lowpass;
    l.seed = seed;
    l.offset = offset;
    l.envelope = Envelope{0.005f, 0.1f, 0.5f, 0.2f};
    return l;
}

SynthPatch Patch(const char* name, std::initializer_list<SynthLayer> layers, float gain = 0.8f) {
    SynthPatch p;
    p.name = name;
    p.layers = layers;
    p.gain = gain;
    return p;
}

// One distinct voice per spell, launch and burst.
void RegisterSounds() {
    // Path and recipe for each clip. The paths must match the strings given to AddSound further
    // down, since that is how a template finds its voice. The three heal notes start 0.12 apart
    // but hold for 0.15, so each runs into the next as the pitch climbs from 523 to 784 Hz.
    const std::pair<const char*, SynthPatch> sounds[] = {
        {"Sounds/Magic-Fireball",
         Patch("fireball", {Noise(0.35f, 0.7f, 1800.0f, 11), Tone(Waveform::Saw, 180.0f, 90.0f, 0.3f, 0.4f)})},
        {"Sounds/Magic-Fireball-Burst",
         Patch("fireball burst", {Noise(0.5f, 1.0f, 900.0f, 12), Tone(Waveform::Sine, 90.0f, 40.0f, 0.45f, 0.8f)})},
        {"Sounds/Magic-IceBall", Patch("ice ball", {Tone(Waveform::Triangle, 1400.0f, 2200.0f, 0.25f, 0.5f),
                                                    Tone(Waveform::Sine, 2100.0f, 2800.0f, 0.2f, 0.3f, 0.05f)})},
        {"Sounds/Magic-IceBall-Burst",
         Patch("ice burst", {Noise(0.15f, 0.8f, 6000.0f, 13), Tone(Waveform::Triangle, 2600.0f, 900.0f, 0.3f, 0.5f)})},
        {"Sounds/Magic-Lightning",
         Patch("lightning", {Noise(0.6f, 1.0f, 5000.0f, 14), Tone(Waveform::Square, 60.0f, 45.0f, 0.5f, 0.5f),
                             Tone(Waveform::Saw, 3000.0f, 400.0f, 0.15f, 0.4f)})},
        {"Sounds/Magic-Poison",
         Patch("poison", {Tone(Waveform::Sine, 120.0f, 160.0f, 0.6f, 0.6f), Noise(0.6f, 0.3f, 500.0f, 15)})},
        {"Sounds/Magic-Poison-Hit",
         Patch("poison hit", {Noise(0.3f, 0.6f, 700.0f, 16), Tone(Waveform::Sine, 200.0f, 90.0f, 0.25f, 0.5f)})},
        {"Sounds/Magic-Plasma", Patch("plasma", {Tone(Waveform::Saw, 300.0f, 1200.0f, 0.3f, 0.5f),
                                                 Tone(Waveform::Square, 600.0f, 2400.0f, 0.25f, 0.25f)})},
        {"Sounds/Magic-Plasma-Hit",
         Patch("plasma hit", {Tone(Waveform::Saw, 1500.0f, 200.0f, 0.2f, 0.6f), Noise(0.1f, 0.4f, 3000.0f, 17)})},
        {"Sounds/Magic-Super",
         Patch("super strike", {Tone(Waveform::Saw, 80.0f, 240.0f, 0.5f, 0.6f),
                                Tone(Waveform::Square, 160.0f, 480.0f, 0.45f, 0.3f), Noise(0.5f, 0.4f, 2500.0f, 18)})},
        {"Sounds/Magic-Super-Hit",
         Patch("super hit", {Tone(Waveform::Sine, 70.0f, 35.0f, 0.6f, 0.9f), Noise(0.4f, 0.7f, 1500.0f, 19)})},
        {"Sounds/Magic-Heal", Patch("heal", {Tone(Waveform::Sine, 523.0f, 0.0f, 0.15f, 0.5f),
                                             Tone(Waveform::Sine, 659.0f, 0.0f, 0.15f, 0.5f, 0.12f),
                                             Tone(Waveform::Sine, 784.0f, 0.0f, 0.3f, 0.5f, 0.24f)})},
        {"Sounds/Magic-Invincible", Patch("invincible", {Tone(Waveform::Triangle, 880.0f, 1320.0f, 0.8f, 0.4f),
                                                         Tone(Waveform::Sine, 1760.0f, 1320.0f, 0.8f, 0.25f)})},
    };
    for (const auto& [path, patch] : sounds) {
        // The table is const, so the patch is copied before the vibrato is added.
        SynthPatch p = patch;
        // The path is a plain C string; wrapping it in a string_view compares the characters,
        // where == on two pointers would compare addresses.
        if (std::string_view(path) == "Sounds/Magic-Invincible")
            for (SynthLayer& l : p.layers) {
                l.vibratoHz = 9.0f;
                l.vibratoSemitones = 0.6f;
            }
        // A clip already stored under the path is kept and nothing is rendered, so repeated
        // registration costs no synthesis and a clip added earlier wins.
        if (!Resources::Load<AudioClip>(path)) Resources::Add<AudioClip>(path, Synth::Render(p));
    }
}

AudioSource* AddSound(GameObject* o, const char* clip, bool playOnAwake) {
    auto* s = o->AddComponent<AudioSource>();
    // The clip is looked up when the source is built, so RegisterSounds has to have run before any
    // object with a sound is made.
    s->SetClip(Resources::Load<AudioClip>(clip));
    // True suits effects that sound as soon as they appear. False leaves the start to other code,
    // as with shots, where ShootParticleEffect::Init sets the volume first and then calls Play.
    s->SetPlayOnAwake(playOnAwake);
    s->SetLoop(false);
    s->SetSpatialBlend(1.0f);
    s->SetMinDistance(6.0f);
    s->SetMaxDistance(90.0f);
    return s;
}

// ---- Looks ----

MaterialPtr Glow(const std::string& name, Vec4 color, Vec3 emission, bool transparent = false) {
    // A new material on each call, so changing one effect's glow leaves the others alone. It is
    // unlit and takes no part in shadows, which keeps its colour the same in dark and bright
    // places.
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->emission = emission;
    m->shading = ShadingMode::Unlit;
    // Opaque unless asked for: the alpha in color is meant to show through only where the caller
    // also passes true, as BuildShot does for the cloud shape.
    m->transparent = transparent;
    m->castShadows = false;
    m->receiveShadows = false;
    return m;
}

// Settings for one particle emitter. Left as they are, the defaults give an endless stream of 30
// particles a second that fade to transparent; Burst and Cloud start from these and change what
// they need.
struct Sparks {
    Vec4 start{1.0f};
    Vec4 end{1.0f, 1.0f, 1.0f, 0.0f};
    FloatRange lifetime{0.5f};
    FloatRange speed{1.0f};
    FloatRange size{0.3f};
    // A multiplier on the starting size, not a size: 0.1 shrinks a 0.6 particle to 0.06, while
    // values above 1 make it swell.
    float endSize = 0.3f;
    float rate = 30.0f;
    // Zero means no burst; AddSparks then adds no burst entry and the emitter relies on rate
    // alone.
    int burst = 0;
    bool looping = true;
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0.4f;
    float gravity = 0.0f;
    // World space leaves particles behind when the emitter moves, which is what draws a trail
    // after a flying ball. Local space carries them along.
    ParticleSpace space = ParticleSpace::World;
    ParticleStopAction stop = ParticleStopAction::None;
    float duration = 1.0f;
};

ParticleSystem* AddSparks(GameObject* o, const Sparks& s) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->duration = s.duration;
    ps->looping = s.looping;
    ps->startLifetime = s.lifetime;
    ps->startSpeed = s.speed;
    ps->startSize = s.size;
    ps->startColor = s.start;
    ps->endColor = s.end;
    ps->endSizeMultiplier = s.endSize;
    ps->rateOverTime = s.rate;
    if (s.burst > 0) ps->bursts.push_back(ParticleBurst{0.0f, s.burst, 1, 0.0f});
    ps->shape = s.shape;
    ps->shapeRadius = s.radius;
    ps->gravityModifier = s.gravity;
    ps->simulationSpace = s.space;
    ps->stopAction = s.stop;
    // The looks here stay far below this cap: the largest burst is 90 particles, and the fire
    // trail holds at most 70 * 0.6 = 42 at once.
    ps->maxParticles = 300;
    return ps;
}

// A single puff: all particles come from the burst, with rate 0 and no looping. The speed, size
// and lifetime given are upper limits. The fire ball's 11, 1.4 and 0.9 become speeds of 5.5 to 11,
// sizes of 0.84 to 1.4 and lifetimes of 0.54 to 0.9. Gravity, radius and stop action keep their
// defaults, so callers set those on the result.
Sparks Burst(Vec4 start, Vec4 end, int count, float speed, float size, float lifetime) {
    Sparks s;
    s.start = start;
    s.end = end;
    s.burst = count;
    s.rate = 0.0f;
    s.looping = false;
    s.speed = FloatRange{speed * 0.5f, speed};
    s.size = FloatRange{size * 0.6f, size};
    s.endSize = 0.2f;
    s.lifetime = FloatRange{lifetime * 0.6f, lifetime};
    s.duration = lifetime;
    return s;
}

// The layer is set by hand on every child, so that effects sit on the layer the caller chose for
// them.
GameObject* Child(Engine& e, const char* name, GameObject* parent, int layer) {
    GameObject* o = e.CreateObject(name, &parent->transform());
    o->SetLayer(layer);
    return o;
}

void AddMesh(GameObject* o, MeshPtr mesh, MaterialPtr mat) {
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

// ---- Balls ----

struct BallLook {
    const char* name;
    Vec4 core;
    Vec3 emission;
    Sparks trail;
    Sparks burst;
    const char* launchSound;
    const char* burstSound;
    // Chooses the core mesh: true for two octahedra, false for two ellipsoids.
    bool crystal;
};

// Builds a ball at rest: collider off, body kinematic, launch sound silent and burst hidden. The
// four references given to MagicBall at the end are its handles for changing that state, so a new
// part that must be switched in flight needs a handle there too.
GameObject* BuildBall(Engine& e, const BallLook& look) {
    GameObject* root = e.CreateObject(look.name);
    root->SetLayer(WorldLayers::kMagic);
    // The radius of 0.45 closely wraps the visible core, whose main orb is 0.42 across its half
    // width.
    auto* col = root->AddComponent<SphereCollider>(0.45f);
    col->SetMaterial(PhysicsMaterial{0.4f, 0.55f});
    col->SetEnabled(false);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->SetIsKinematic(true);
    // Contacts can push the ball but not spin it, so the glow and its trail keep their
    // orientation.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* ball = root->AddComponent<MagicBall>();
    AddSound(root, look.launchSound, false);

    GameObject* glow = Child(e, "Glow", root, WorldLayers::kMagic);
    MeshBuilder mb(std::string(look.name) + " Core");
    mb.SetColor(look.core);
    if (look.crystal) {
        // The start of -0.45 is half of 0.9, which centres the crystal on the glow's origin; the
        // second one does the same with -0.3 and 0.6. The colour set before each shape is the one
        // it gets.
        mb.Octahedron(Vec3{0.0f, -0.45f, 0.0f}, 0.42f, 0.9f);
        mb.SetColor(MeshBuilder::Shade(look.core, 1.2f));
        mb.Octahedron(Vec3{0.0f, -0.3f, 0.0f}, 0.25f, 0.6f);
    } else {
        mb.Ellipsoid(Vec3{0.0f}, Vec3{0.42f}, 5, 8);
        mb.SetColor(MeshBuilder::Shade(look.core, 1.3f));
        // Narrower than the orb but taller, 0.5 against 0.42, so its lighter tips stand out above
        // and below.
        mb.Ellipsoid(Vec3{0.0f}, Vec3{0.28f, 0.5f, 0.28f}, 4, 6);
    }
    AddMesh(glow, mb.Build(), Glow(std::string(look.name) + " Glow", look.core, look.emission));
    AddSparks(glow, look.trail);

    GameObject* burst = Child(e, "Explosion", root, WorldLayers::kMagic);
    AddSparks(burst, look.burst);
    // This sound plays on awake and the object is switched off just below, so activating
    // "Explosion" is enough to start both the particles and the bang.
    AddSound(burst, look.burstSound, true);
    burst->SetActive(false);

    ball->fireballEffect = glow;
    ball->explosionEffect = burst;
    ball->myCollider = col;
    ball->myRigidbody = rb;
    return root;
}

GameObject* BuildFireball(Engine& e) {
    Sparks trail;
    trail.start = {1.0f, 0.75f, 0.2f, 1.0f};
    trail.end = {0.9f, 0.15f, 0.05f, 0.0f};
    trail.rate = 70.0f;
    trail.lifetime = FloatRange{0.3f, 0.6f};
    trail.speed = FloatRange{0.2f, 0.8f};
    trail.size = FloatRange{0.35f, 0.6f};
    // Flames shrink to a tenth of their size while they redden, so the trail tapers behind the
    // ball.
    trail.endSize = 0.1f;
    Sparks burst = Burst({1.0f, 0.8f, 0.3f, 1.0f}, {0.6f, 0.1f, 0.02f, 0.0f}, 90, 11.0f, 1.4f, 0.9f);
    return BuildBall(e, BallLook{"Fireball",
                                 {1.0f, 0.55f, 0.12f, 1.0f},
                                 {1.6f, 0.7f, 0.15f},
                                 trail,
                                 burst,
                                 "Sounds/Magic-Fireball",
                                 "Sounds/Magic-Fireball-Burst",
                                 false});
}

GameObject* BuildIceBall(Engine& e) {
    Sparks trail;
    trail.start = {0.9f, 0.97f, 1.0f, 1.0f};
    trail.end = {0.5f, 0.8f, 1.0f, 0.0f};
    trail.rate = 45.0f;
    trail.lifetime = FloatRange{0.5f, 0.9f};
    trail.speed = FloatRange{0.1f, 0.4f};
    trail.size = FloatRange{0.12f, 0.25f};
    trail.endSize = 0.6f;
    // A light pull makes the flakes sink behind the ball, and the slow speeds keep them close to
    // its path. They keep 0.6 of their size, unlike the fire trail's 0.1.
    trail.gravity = 0.15f;
    Sparks burst = Burst({0.85f, 0.95f, 1.0f, 1.0f}, {0.3f, 0.6f, 1.0f, 0.0f}, 70, 8.0f, 0.6f, 1.1f);
    burst.gravity = 0.4f;
    return BuildBall(e, BallLook{"IceBall",
                                 {0.6f, 0.85f, 1.0f, 1.0f},
                                 {0.35f, 0.7f, 1.1f},
                                 trail,
                                 burst,
                                 "Sounds/Magic-IceBall",
                                 "Sounds/Magic-IceBall-Burst",
                                 true});
}

// ---- Projectiles ----

struct ShotLook {
    const char* name;
    // Path of the hit template, not an object: ShootParticleEffect instantiates it by this name at
    // the moment of contact, so it has to be registered as well.
    const char* hit;
    const char* sound;
    Vec4 color;
    Vec3 emission;
    Sparks sparks;
    int shape;  // 0 ringed orb, 1 cloud, 2 spear
};

// Builds a projectile with no collider or body, since ShootParticleEffect moves it and looks for
// targets with its own sphere query. The mesh and sparks sit on a child, so the visible part can
// be turned without turning the root that flies.
GameObject* BuildShot(Engine& e, const ShotLook& look) {
    GameObject* root = e.CreateObject(look.name);
    root->SetLayer(WorldLayers::kMagic);
    auto* shot = root->AddComponent<ShootParticleEffect>();
    shot->explosionEffect = look.hit;
    // Init replaces this mask with the caster's only when it is zero, so a mask set here is the
    // one used for the search.
    shot->targetLayers = WorldLayers::BiteMask();
    AddSound(root, look.sound, false);
    GameObject* fx = Child(e, "Effect", root, WorldLayers::kMagic);
    MeshBuilder mb(std::string(look.name) + " Core");
    mb.SetColor(look.color);
    switch (look.shape) {
        case 0:
            mb.Ellipsoid(Vec3{0.0f}, Vec3{0.35f}, 5, 8);
            mb.SetColor(MeshBuilder::Shade(look.color, 0.8f));
            // The ring is twice as wide as the 0.35 orb, and starting at -0.04 with a height of
            // 0.08 puts it round the orb's middle.
            mb.Prism(Vec3{0.0f, -0.04f, 0.0f}, 0.7f, 0.7f, 0.08f, 10);
            break;
        case 1:
            mb.Ellipsoid(Vec3{0.0f}, Vec3{0.5f, 0.4f, 0.5f}, 4, 7);
            // Two smaller lobes, off centre in different directions, break up the outline so it
            // doesn't read as a ball.
            mb.Ellipsoid(Vec3{0.35f, 0.15f, -0.2f}, Vec3{0.35f}, 3, 6);
            mb.Ellipsoid(Vec3{-0.3f, 0.1f, 0.25f}, Vec3{0.3f}, 3, 6);
            break;
        default:
            // The quarter turn about x takes +y to +z, so shapes built upright end up lying along
            // the flight axis. The spear body then runs from z = -0.9 to 0.9, and the small prism
            // starts behind it at -1.2. The turn must be set before the shapes are added.
            mb.SetTransform(glm::rotate(Mat4{1.0f}, glm::radians(90.0f), Vec3{1.0f, 0.0f, 0.0f}));
            mb.Octahedron(Vec3{0.0f, -0.9f, 0.0f}, 0.25f, 1.8f);
            mb.SetColor(MeshBuilder::Shade(look.color, 1.2f));
            mb.Prism(Vec3{0.0f, -1.2f, 0.0f}, 0.12f, 0.0f, 0.5f, 5);
            break;
    }
    // The cloud is the one shape drawn transparent, which lets the poison colour's alpha of 0.75
    // take effect.
    AddMesh(fx, mb.Build(), Glow(std::string(look.name) + " Glow", look.color, look.emission, look.shape == 1));
    AddSparks(fx, look.sparks);
    shot->effectChildTransform = fx;
    return root;
}

GameObject* BuildHit(Engine& e, const char* name, const Sparks& burst, const char* sound) {
    GameObject* root = e.CreateObject(name);
    root->SetLayer(WorldLayers::kMagic);
    Sparks s = burst;
    // The projectile starts this effect and then forgets it, so the effect has to remove itself
    // once its particles end. That needs a burst that doesn't loop; a looping one would stay on
    // the creature it was attached to.
    s.stop = ParticleStopAction::Destroy;
    AddSparks(root, s);
    AddSound(root, sound, true);
    return root;
}

// A steady stream for shots in flight; looping keeps its default of true. Size and lifetime are
// upper limits with half as the lower one, so the poison cloud's 0.9 and 0.9 give 0.45 to 0.9 for
// both. Puffs grow to 1.8 times their size as they fade.
Sparks Cloud(Vec4 start, Vec4 end, float rate, float size, float lifetime) {
    Sparks s;
    s.start = start;
    s.end = end;
    s.rate = rate;
    s.size = FloatRange{size * 0.5f, size};
    s.endSize = 1.8f;
    s.lifetime = FloatRange{lifetime * 0.5f, lifetime};
    s.speed = FloatRange{0.2f, 0.9f};
    return s;
}

// ---- Lightning ----

GameObject* BuildPropeller(Engine& e) {
    GameObject* root = e.CreateObject("ElectricPropeller");
    root->SetLayer(WorldLayers::kMagic);
    root->AddComponent<Propeller>();
    MeshBuilder mb("Lightning Bolt");
    mb.SetColor({0.85f, 0.92f, 1.0f, 1.0f});
    // A zigzag of thin bars from the sky down to the ground ahead, and a crackling ring.
    Vec3 a{0.0f, 9.0f, 0.0f};
    // Each point is the end of one bar and the start of the next, giving four joined bars from
    // height 9 down to -0.5. The sideways offsets switch sign to make the zigzag, and the last
    // point returns to the axis, at the centre of the ring.
    const Vec3 kinks[] = {{0.8f, 6.5f, 0.4f}, {-0.6f, 4.2f, -0.3f}, {0.7f, 2.0f, 0.3f}, {0.0f, -0.5f, 0.0f}};
    for (const Vec3& b : kinks) {
        mb.Limb(a, b, 0.16f, 0.12f, 4);
        a = b;
    }
    mb.SetColor({0.5f, 0.7f, 1.0f, 1.0f});
    mb.Prism(Vec3{0.0f, -0.5f, 0.0f}, 1.6f, 1.3f, 0.1f, 12);
    AddMesh(root, mb.Build(), Glow("Lightning Glow", {0.9f, 0.95f, 1.0f, 1.0f}, {1.2f, 1.4f, 2.0f}));
    Sparks sparks;
    sparks.start = {1.0f, 1.0f, 1.0f, 1.0f};
    sparks.end = {0.3f, 0.5f, 1.0f, 0.0f};
    sparks.rate = 120.0f;
    sparks.lifetime = FloatRange{0.1f, 0.3f};
    sparks.speed = FloatRange{4.0f, 9.0f};
    sparks.size = FloatRange{0.1f, 0.25f};
    // Sparks start within 1.2 of the root, and lifetimes of at most 0.3 s with fast speeds make
    // them crackle rather than drift.
    sparks.radius = 1.2f;
    AddSparks(root, sparks);
    // Plays on awake because Propeller::Init, unlike ShootParticleEffect::Init, doesn't start a
    // sound.
    AddSound(root, "Sounds/Magic-Lightning", true);
    return root;
}

// ---- Registration ----

void RegisterTemplates() {
    auto reg = [](const char* path, Resources::TemplateBuilder b) {
        // A path that already has a template keeps it, so registering again for another player
        // changes nothing and a template put there earlier takes precedence.
        if (!Resources::HasTemplate(path)) Resources::RegisterTemplate(path, std::move(b));
    };
    reg(SpellVisuals::kFireball, &BuildFireball);
    reg(SpellVisuals::kIceBall, &BuildIceBall);
    reg(SpellVisuals::kElectricPropeller, &BuildPropeller);
    reg(SpellVisuals::kPlasma, [](Engine& e) {
        return BuildShot(e, ShotLook{"PlasmaShot",
                                     SpellVisuals::kPlasmaHit,
                                     "Sounds/Magic-Plasma",
                                     {0.75f, 0.35f, 1.0f, 1.0f},
                                     {1.1f, 0.4f, 1.6f},
                                     Cloud({0.9f, 0.6f, 1.0f, 1.0f}, {0.5f, 0.1f, 0.9f, 0.0f}, 60.0f, 0.3f, 0.35f),
                                     0});
    });
    reg(SpellVisuals::kPoison, [](Engine& e) {
        return BuildShot(e, ShotLook{"PoisonCloud",
                                     SpellVisuals::kPoisonHit,
                                     "Sounds/Magic-Poison",
                                     {0.35f, 0.85f, 0.25f, 0.75f},
                                     {0.25f, 0.7f, 0.1f},
                                     Cloud({0.5f, 0.95f, 0.3f, 0.8f}, {0.2f, 0.45f, 0.1f, 0.0f}, 50.0f, 0.9f, 0.9f),
                                     1});
    });
    reg(SpellVisuals::kSuper, [](Engine& e) {
        return BuildShot(e, ShotLook{"SuperStrike",
                                     SpellVisuals::kSuperHit,
                                     "Sounds/Magic-Super",
                                     {1.0f, 0.8f, 0.25f, 1.0f},
                                     {1.6f, 1.0f, 0.2f},
                                     Cloud({1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.25f, 0.1f, 0.0f}, 80.0f, 0.35f, 0.4f),
                                     2});
    });
    reg(SpellVisuals::kPlasmaHit, [](Engine& e) {
        return BuildHit(e, "PlasmaHit", Burst({1.0f, 0.7f, 1.0f, 1.0f}, {0.5f, 0.1f, 1.0f, 0.0f}, 50, 7.0f, 0.5f, 0.6f),
                        "Sounds/Magic-Plasma-Hit");
    });
    reg(SpellVisuals::kPoisonHit, [](Engine& e) {
        Sparks s = Burst({0.5f, 1.0f, 0.3f, 0.9f}, {0.2f, 0.4f, 0.1f, 0.0f}, 40, 2.5f, 1.4f, 1.5f);
        // Overrides the 0.2 that Burst sets: poison puffs double in size as they fade instead of
        // shrinking, up to 1.4 * 2 = 2.8.
        s.endSize = 2.0f;
        return BuildHit(e, "PoisonHit", s, "Sounds/Magic-Poison-Hit");
    });
    reg(SpellVisuals::kSuperHit, [](Engine& e) {
        return BuildHit(e, "SuperHit",
                        Burst({1.0f, 0.95f, 0.5f, 1.0f}, {1.0f, 0.3f, 0.05f, 0.0f}, 80, 12.0f, 0.9f, 0.8f),
                        "Sounds/Magic-Super-Hit");
    });
}

}  // namespace

void SpellVisuals::Register() {
    // Sounds go first because the template builders look their clips up by path. Both steps skip
    // what exists, so this can be called any number of times.
    RegisterSounds();
    RegisterTemplates();
}

void SpellVisuals::AttachToPlayer(Engine& engine, GameObject& root, float headHeight) {
    // The clips must exist before the shimmer and heal sources below look them up. Registration
    // happens even when the root has no ZrPlayer; in that case nothing is added to the root.
    Register();
    auto* player = root.GetComponent<ZrPlayer>();
    if (!player) return;
    const int layer = root.layer();
    player->fireballPrefab = kFireball;
    player->iceballPrefab = kIceBall;
    player->plasmaEffectPrefab = kPlasma;
    player->poisonEffectPrefab = kPoison;
    player->superEffectPrefab = kSuper;

    // The paw a spell leaves from: low and ahead of the chest.
    GameObject* hand = Child(engine, "ThrowHand", &root, layer);
    // Scales with the animal: a head height of 1.8 puts the hand at 1.08. The forward distance is
    // a fixed 1.0.
    hand->transform().SetLocalPosition(Vec3{0.0f, headHeight * 0.6f, 1.0f});
    player->throwHandTransform = hand;

    GameObject* holder = Child(engine, "Effects", &root, layer);
    auto* fx = holder->AddComponent<EffectsHandler>();
    // The paws stand about the body's width apart, a little more than the capsule's.
    const auto* capsule = root.GetComponent<CapsuleCollider>();
    // A capsule radius of 0.6 gives a width of 2 * 0.6 + 0.6 = 1.8. Without a capsule the radius
    // counts as 0.5, giving 1.6.
    fx->smokeEffect = FeetSmoke::Build(engine, *holder, layer, 2.0f * (capsule ? capsule->radius() : 0.5f) + 0.6f);
    // Each effect is built once and left inactive under the player, for EffectsHandler to hold by
    // reference. The stop action stays None, so the object outlives its burst and can be shown
    // again; Destroy would leave the handler's reference empty after one cast.
    auto flash = [&](const char* name, const Sparks& s, GameObject* parent) {
        GameObject* o = Child(engine, name, parent, layer);
        AddSparks(o, s);
        o->SetActive(false);
        return o;
    };
    fx->plasmaLaunchEffect =
        flash("PlasmaLaunch", Burst({1.0f, 0.7f, 1.0f, 1.0f}, {0.6f, 0.2f, 1.0f, 0.0f}, 30, 4.0f, 0.4f, 0.4f), hand);
    fx->poisonLaunchEffect =
        flash("PoisonLaunch", Burst({0.5f, 1.0f, 0.3f, 0.9f}, {0.2f, 0.5f, 0.1f, 0.0f}, 25, 2.0f, 0.8f, 0.6f), hand);
    fx->superLaunchEffect =
        flash("SuperLaunch", Burst({1.0f, 0.95f, 0.5f, 1.0f}, {1.0f, 0.4f, 0.1f, 0.0f}, 40, 6.0f, 0.5f, 0.5f), hand);

    // Unlike the launch flashes this one loops, so it lasts for as long as its object is active
    // and must be switched off to end.
    Sparks shimmer;
    shimmer.start = {1.0f, 0.9f, 0.45f, 0.9f};
    shimmer.end = {1.0f, 1.0f, 0.8f, 0.0f};
    shimmer.rate = 40.0f;
    shimmer.lifetime = FloatRange{0.4f, 0.8f};
    shimmer.speed = FloatRange{0.3f, 1.0f};
    shimmer.size = FloatRange{0.15f, 0.3f};
    shimmer.radius = 1.4f;
    // Local space keeps the shimmer round the body while the animal runs; in world space it would
    // trail behind.
    shimmer.space = ParticleSpace::Local;
    GameObject* shimmerObj = flash("InvincibleShimmer", shimmer, holder);
    // Half the head height puts the emitter at mid-body, and its radius of 1.4 spreads the glints
    // round the animal.
    shimmerObj->transform().SetLocalPosition(Vec3{0.0f, headHeight * 0.5f, 0.0f});
    AddSound(shimmerObj, "Sounds/Magic-Invincible", true);
    fx->invincibleEffect = shimmerObj;

    Sparks heal = Burst({0.6f, 1.0f, 0.5f, 1.0f}, {1.0f, 0.95f, 0.5f, 0.0f}, 60, 2.5f, 0.35f, 1.2f);
    // Set after Burst, which leaves gravity at 0.
    heal.gravity = -0.3f;  // the sparkles rise
    heal.radius = 1.2f;
    GameObject* healObj = flash("HealGlow", heal, holder);
    // Starts near the ground so that the sparkles have the height of the body to climb.
    healObj->transform().SetLocalPosition(Vec3{0.0f, 0.3f, 0.0f});
    AddSound(healObj, "Sounds/Magic-Heal", true);
    fx->healEffect = healObj;

    // Made directly rather than through Glow, so it keeps Material's own shading and shadow
    // settings. The player holds it by shared pointer, and each call makes a separate one.
    auto gold = std::make_shared<Material>();
    gold->name = "Invincible";
    gold->color = {1.0f, 0.85f, 0.35f, 1.0f};
    gold->emission = {0.6f, 0.45f, 0.1f};
    player->invincibilityMat = gold;
}

}  // namespace wk
