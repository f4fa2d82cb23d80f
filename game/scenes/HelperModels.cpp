// HelperModels: meshes, materials, colliders and animation of the helpers.
#include "game/scenes/SceneMaterials.h"
#include "game/scenes/HelperModels.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/characters/HelperPose.h"
#include "game/characters/Nymph.h"
#include "game/characters/WiseObject.h"
#include "game/characters/Wizard.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

using scenes::Glow;
using scenes::Lit;

// Assembles the nymph, the wizard and the wise object from procedural meshes. Each build function
// makes a root with the tag, layer, collider and behaviour component, hangs a scaled Model under
// it, and gives that Model a HelperPose pointing at the parts it works on. The mesh functions
// colour their vertices and share one convention: the figure stands on y = 0 and faces +z. Parts
// such as wings, orb and eyes are placed by numbers that match the body meshes, so a change to a
// body usually needs the same change in its build function.
constexpr float kPi = 3.14159265f;

// The position is local to the parent, so it is scaled with it: petals at z 0.34 under the nymph's
// Model, scaled by 1.5, come out 0.51 in front of her.
GameObject* Part(Engine& engine, const char* name, Transform* parent, const Vec3& at = Vec3{0.0f}) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    return o;
}

void AddLight(GameObject& o, const Vec4& color, float range, float intensity) {
    auto* light = o.AddComponent<Light>(LightType::Point);
    light->color = color;
    light->range = range;
    light->intensity = intensity;
}

// ---- The nymph ----

const Vec4 kPotionColors[] = {
    {0.95f, 0.15f, 0.18f, 1}, {0.15f, 0.12f, 0.2f, 1}, {0.2f, 0.45f, 1.0f, 1}, {0.25f, 0.9f, 0.35f, 1}};
// HeldItemMesh picks a row with the low two bits of the type, so the table needs four entries.
// BuildNymph casts the same number to KeyType, so reordering rows changes which colour a key type
// shows.
const Vec4 kKeyColors[] = {
    {1.0f, 0.8f, 0.2f, 1}, {0.85f, 0.87f, 0.92f, 1}, {0.3f, 0.55f, 1.0f, 1}, {0.3f, 0.85f, 0.4f, 1}};

// Everything is laid out in one space before the Model's scale. BuildNymph hangs the wings at the
// shoulder height used here, 0.8, and the petals at palm height, 0.74; move those together with
// the arms.
MeshPtr NymphBodyMesh() {
    MeshBuilder b("Nymph Body");
    const Vec4 skin{0.98f, 0.86f, 0.78f, 1};
    const Vec4 dress{0.96f, 0.62f, 0.86f, 1};
    // A petal skirt: a bell with four leaf points at its hem.
    b.SetColor(dress);
    // The skirt narrows from 0.34 at the hem to 0.1 at y 0.62. The bodice reaches down to 0.72 -
    // 0.17 = 0.55, so the two overlap and leave no gap at the waist.
    b.Prism({0, 0.0f, 0}, 0.34f, 0.1f, 0.62f, 10);
    b.SetColor(MeshBuilder::Shade(dress, 1.12f));
    // Five lobes, 72 degrees apart on a circle of radius 0.3. Sine drives x and cosine drives z,
    // so the first lobe points straight ahead along +z.
    for (int i = 0; i < 5; ++i) {
        const float a = i * 2.0f * kPi / 5.0f;
        b.Ellipsoid({0.3f * std::sin(a), 0.08f, 0.3f * std::cos(a)}, Vec3(0.13f, 0.08f, 0.13f), 3, 6);
    }
    b.SetColor(dress);
    b.Ellipsoid({0, 0.72f, 0}, Vec3(0.13f, 0.17f, 0.1f), 4, 8);  // bodice
    b.SetColor(skin);
    b.Limb({0, 0.84f, 0}, {0, 0.96f, 0}, 0.045f, 0.045f, 6);           // neck
    b.Ellipsoid({0, 1.08f, 0.01f}, Vec3(0.13f, 0.15f, 0.13f), 5, 10);  // head
    // Arms held forward, cupped as if to blow across the palms.
    b.Limb({0.13f, 0.8f, 0}, {0.2f, 0.66f, 0.16f}, 0.04f, 0.032f, 5);
    b.Limb({-0.13f, 0.8f, 0}, {-0.2f, 0.66f, 0.16f}, 0.04f, 0.032f, 5);
    // The forearms begin at the points and with the radius where the upper arms end, which keeps
    // the elbows closed.
    b.Limb({0.2f, 0.66f, 0.16f}, {0.08f, 0.74f, 0.3f}, 0.032f, 0.028f, 5);
    b.Limb({-0.2f, 0.66f, 0.16f}, {-0.08f, 0.74f, 0.3f}, 0.032f, 0.028f, 5);
    // Golden hair falling down her back, a flower crown on it.
    b.SetColor({0.98f, 0.82f, 0.35f, 1});
    // The hair is larger than the head but set further back: its front is at -0.04 + 0.14 = 0.10,
    // the face's at 0.01 + 0.13 = 0.14, so the face stays uncovered.
    b.Ellipsoid({0, 1.12f, -0.04f}, Vec3(0.15f, 0.15f, 0.14f), 5, 10);
    b.Ellipsoid({0, 0.92f, -0.1f}, Vec3(0.12f, 0.22f, 0.07f), 4, 8);
    b.SetColor({0.1f, 0.1f, 0.16f, 1});
    b.Box({0.045f, 1.09f, 0.125f}, Vec3(0.018f, 0.022f, 0.01f));  // eyes
    b.Box({-0.045f, 1.09f, 0.125f}, Vec3(0.018f, 0.022f, 0.01f));
    const Vec4 flowers[] = {{1.0f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, {0.7f, 0.5f, 1.0f, 1}};
    for (int i = 0; i < 7; ++i) {
        const float a = i * 2.0f * kPi / 7.0f;
        // Seven flowers share three colours in turn, so the first and the last, which are
        // neighbours on the ring, are both pink.
        b.SetColor(flowers[i % 3]);
        b.Octahedron({0.15f * std::sin(a), 1.22f, 0.15f * std::cos(a) - 0.01f}, 0.04f, 0.06f);
    }
    return b.Build();
}

// One wing: a large upper and a smaller lower lobe, flat, reaching out from the shoulder.
MeshPtr WingMesh(float side) {
    MeshBuilder b("Nymph Wing");
    b.SetColor({0.8f, 0.95f, 1.0f, 1});  // drawn unlit: this is the colour seen
    // The side moves only the centre of a lobe; its radii stay positive, so the mirrored wing
    // isn't turned inside out. The inner edge lies at 0.32 - 0.34 = -0.02, next to the part's
    // origin, so rotating the wing object swings it about the shoulder.
    b.Ellipsoid({side * 0.32f, 0.18f, -0.02f}, Vec3(0.34f, 0.26f, 0.012f), 3, 12);
    b.Ellipsoid({side * 0.22f, -0.14f, -0.02f}, Vec3(0.22f, 0.16f, 0.012f), 3, 10);
    return b.Build();
}

// Potions and keys take their colour from the type; every other pickup kind becomes the same coin
// and ignores it. The items are modelled upward from about y = 0, so the origin is at the foot,
// not the middle.
MeshPtr HeldItemMesh(PickUpType gives, int type) {
    MeshBuilder b("Nymph Item");
    // Masking keeps the index within the four colours for whatever number comes in: 5 gives 1, and
    // -1 gives 3.
    const int i = type & 3;
    switch (gives) {
        case PickUpType::kPotion:
            b.SetColor(kPotionColors[i]);
            b.Ellipsoid({0, 0.14f, 0}, Vec3(0.13f, 0.14f, 0.13f), 5, 10);
            b.SetColor({0.85f, 0.92f, 0.95f, 1});
            b.Prism({0, 0.25f, 0}, 0.05f, 0.045f, 0.1f, 8);
            b.SetColor({0.6f, 0.42f, 0.25f, 1});
            b.Prism({0, 0.35f, 0}, 0.05f, 0.04f, 0.05f, 8);
            break;
        case PickUpType::kKey: {
            b.SetColor(kKeyColors[i]);
            // The bow: a ring of short bars; then the shaft and two teeth.
            for (int k = 0; k < 8; ++k) {
                // Each bar ends at the angle where the next one starts, and the eighth ends at a
                // full turn, so the ring closes.
                const float a0 = k * 2.0f * kPi / 8.0f, a1 = (k + 1) * 2.0f * kPi / 8.0f;
                b.Limb({0.1f * std::sin(a0), 0.42f + 0.1f * std::cos(a0), 0},
                       {0.1f * std::sin(a1), 0.42f + 0.1f * std::cos(a1), 0}, 0.025f, 0.025f, 5);
            }
            // The shaft starts at the lowest point of the ring, 0.42 - 0.1 = 0.32.
            b.Limb({0, 0.32f, 0}, {0, 0.0f, 0}, 0.028f, 0.028f, 6);
            b.Box({0.05f, 0.04f, 0}, Vec3(0.05f, 0.022f, 0.018f));
            b.Box({0.04f, 0.11f, 0}, Vec3(0.04f, 0.02f, 0.018f));
            break;
        }
        default:
            // A gold coin with a star in its face.
            b.SetColor({1.0f, 0.8f, 0.2f, 1});
            // The rightmost matrix acts first: the coin is tipped a quarter turn about x so that
            // its faces look along z, then lifted by 0.2. With a radius of 0.18 its rim ends 0.02
            // above the origin. In the other order the lift would be rotated too and push the coin
            // sideways.
            b.SetTransform(glm::translate(Mat4(1.0f), Vec3(0, 0.2f, 0)) *
                           glm::rotate(Mat4(1.0f), kPi * 0.5f, Vec3(1, 0, 0)));
            // Starting at -0.025 centres the 0.05 thickness on the origin, so the star set there
            // shows equally on both faces.
            b.Prism({0, -0.025f, 0}, 0.18f, 0.18f, 0.05f, 14);
            b.SetColor({1.0f, 0.95f, 0.6f, 1});
            b.Octahedron({0, 0.0f, 0}, 0.09f, 0.08f);
            break;
    }
    return b.Build();
}

// Shared by the nymph and the wizard, who differ only in position and tint. The emitter doesn't
// play by itself; the callers hand it to HelperPose through its petals field. The colour runs from
// the tint to an end colour with zero alpha, so petals fade out instead of vanishing.
GameObject* AddPetals(Engine& engine, Transform* parent, const Vec3& at, const Vec4& tint) {
    GameObject* o = Part(engine, "Petals", parent, at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->simulationSpace = ParticleSpace::World;  // blown petals stay where they drifted
    ps->startLifetime = {1.6f, 2.8f};
    ps->startSpeed = {1.2f, 2.6f};
    ps->startSize = {0.09f, 0.18f};
    ps->startColor = tint;
    ps->endColor = {1.0f, 0.95f, 0.98f, 0.0f};
    ps->endSizeMultiplier = 0.6f;
    ps->gravityModifier = 0.04f;
    ps->rateOverTime = 45.0f;
    ps->shape = ParticleShape::Cone;
    ps->shapeAngle = 35.0f;
    ps->shapeRadius = 0.12f;
    ps->randomSeed = 41;
    return o;
}

}  // namespace

// The root marks the ground point, and the touch sphere, the model and the item are each raised by
// kNymphHover. The meaning of the type depends on the pickup kind: potion type, key type, or
// nothing for the rest.
Nymph* HelperModels::BuildNymph(Engine& engine, Transform* parent, PickUpType gives, int type) {
    // Declared before the first object so that the batch spans the whole assembly, including the
    // fields set after each AddComponent, and ends when the function returns.
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("Nymph", parent);
    root->SetTag(Nymph::kTag);
    root->SetLayer(WorldLayers::kProps);
    // The sphere belongs to the root, so its radius and centre are in the root's units and the
    // Model's 1.5 scale doesn't apply to them.
    root->AddComponent<SphereCollider>(kNymphTouchRadius, Vec3{0.0f, kNymphHover + 0.5f, 0.0f});

    GameObject* model = Part(engine, "Model", &root->transform(), {0.0f, kNymphHover, 0.0f});
    model->transform().SetLocalScale(Vec3(1.5f));
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(HelperPose::Controller());
    GameObject* body = Part(engine, "Body", &model->transform());
    // The body first: it is the renderer whose visibility tells when she is out of sight.
    body->AddComponent<MeshRenderer>(NymphBodyMesh(), Lit("Nymph"));
    const Vec3 wingGlow{0.75f, 0.95f, 1.0f};
    // Both wings hang from the body, so they follow it when it moves. The +x wing takes side 1 and
    // the other -1, matching their offsets of 0.04 from the spine; a swapped sign would make them
    // cross behind her back.
    GameObject* left = Part(engine, "LeftWing", &body->transform(), {0.04f, 0.8f, -0.1f});
    left->AddComponent<MeshRenderer>(WingMesh(1.0f), Glow("NymphWing", wingGlow, 0.55f))->castShadows = false;
    GameObject* right = Part(engine, "RightWing", &body->transform(), {-0.04f, 0.8f, -0.1f});
    right->AddComponent<MeshRenderer>(WingMesh(-1.0f), Glow("NymphWing", wingGlow, 0.55f))->castShadows = false;
    GameObject* glow = Part(engine, "Glow", &body->transform(), {0.0f, 0.8f, 0.0f});
    AddLight(*glow, {1.0f, 0.75f, 0.95f, 1.0f}, 7.0f, 1.4f);
    // A trail of sparkles always about her: she is magic, not a doll.
    GameObject* dust = Part(engine, "Sparkles", &body->transform(), {0.0f, 0.5f, 0.0f});
    auto* sparkles = dust->AddComponent<ParticleSystem>();
    sparkles->startLifetime = {0.8f, 1.5f};
    sparkles->startSpeed = {0.1f, 0.35f};
    sparkles->startSize = {0.05f, 0.1f};
    sparkles->startColor = {1.0f, 0.95f, 0.75f, 1.0f};
    sparkles->endColor = {1.0f, 0.6f, 0.9f, 0.0f};
    sparkles->gravityModifier = 0.03f;
    sparkles->rateOverTime = 10.0f;
    sparkles->shape = ParticleShape::Sphere;
    sparkles->shapeRadius = 0.5f;
    // Sparkles already emitted stay where they are when she moves, which is what makes them a
    // trail.
    sparkles->simulationSpace = ParticleSpace::World;
    sparkles->randomSeed = 17;
    // The emitter sits just beyond the palms, which end at z 0.3, so the petals seem to leave her
    // hands.
    GameObject* petals = AddPetals(engine, &body->transform(), {0.0f, 0.74f, 0.34f}, {1.0f, 0.55f, 0.78f, 1.0f});

    auto* pose = model->AddComponent<HelperPose>();
    pose->animator = animator;
    pose->body = body;
    pose->leftWing = left;
    pose->rightWing = right;
    pose->petals = petals->GetComponent<ParticleSystem>();

    // The item, spinning beside her at hand height, with a little glow of its own.
    GameObject* item = Part(engine, "PickingObj", &root->transform(), {0.75f, kNymphHover + 0.75f, 0.35f});
    item->AddComponent<MeshRenderer>(HeldItemMesh(gives, type), Lit("NymphItem"));
    AddLight(*item, {1.0f, 0.95f, 0.8f, 1.0f}, 3.0f, 0.9f);

    auto* nymph = root->AddComponent<Nymph>();
    nymph->pickUpType = gives;
    // The number is cast as it is, while the mesh colour uses only its low two bits. Types from 0
    // to 3 keep what she shows and what she gives in step.
    if (gives == PickUpType::kPotion) nymph->potionType = static_cast<PotionType>(type);
    if (gives == PickUpType::kKey) nymph->keyType = static_cast<KeyType>(type);
    nymph->pickingObj = item;
    return nymph;
}

// ---- The wizard ----

namespace {

MeshPtr WizardBodyMesh() {
    MeshBuilder b("Wizard Body");
    const Vec4 robe{0.22f, 0.2f, 0.55f, 1};
    const Vec4 skin{0.93f, 0.78f, 0.66f, 1};
    b.SetColorJitter(0.04f, 7u);
    b.SetColor(robe);
    b.Prism({0, 0, 0}, 0.6f, 0.24f, 1.55f, 10);  // robe
    b.SetColor(MeshBuilder::Shade(robe, 0.8f));
    // The hem is 0.03 wider than the robe at the ground, so its sides stand clear of the robe's.
    b.Prism({0, 0.0f, 0}, 0.63f, 0.6f, 0.12f, 10);  // hem
    b.SetColor({0.85f, 0.7f, 0.25f, 1});
    b.Prism({0, 0.95f, 0}, 0.37f, 0.35f, 0.08f, 10);  // belt
    b.SetColor(robe);
    b.Ellipsoid({0, 1.5f, 0}, Vec3(0.3f, 0.22f, 0.24f), 4, 8);  // shoulders
    // Wide sleeves: the right one reaches for the staff, the left rests.
    b.Limb({0.28f, 1.5f, 0}, {0.48f, 1.12f, 0.18f}, 0.1f, 0.16f, 6);
    b.Limb({-0.28f, 1.5f, 0}, {-0.38f, 1.0f, 0.1f}, 0.1f, 0.16f, 6);
    b.SetColor(skin);
    b.Ellipsoid({0.5f, 1.08f, 0.22f}, Vec3(0.07f), 3, 6);
    b.Ellipsoid({-0.4f, 0.94f, 0.12f}, Vec3(0.07f), 3, 6);
    b.Ellipsoid({0, 1.78f, 0.02f}, Vec3(0.17f, 0.19f, 0.17f), 5, 10);  // head
    b.Ellipsoid({0, 1.76f, 0.18f}, Vec3(0.04f, 0.05f, 0.05f), 3, 6);   // nose
    b.SetColor({0.1f, 0.1f, 0.12f, 1});
    b.Box({0.065f, 1.83f, 0.155f}, Vec3(0.02f, 0.015f, 0.01f));
    b.Box({-0.065f, 1.83f, 0.155f}, Vec3(0.02f, 0.015f, 0.01f));
    // A long white beard down to the belt, and white brows.
    b.SetColor({0.95f, 0.95f, 0.93f, 1});
    // Read from the right: a slight tilt, a half turn about x, then the move to the chin. The
    // prism grows upward from its base, so the half turn makes the beard hang with its wide end at
    // the top; the tip ends near y = 1.72 - 0.72 * cos(0.18), about 1.01.
    b.SetTransform(glm::translate(Mat4(1.0f), Vec3(0, 1.72f, 0.12f)) * glm::rotate(Mat4(1.0f), kPi, Vec3(1, 0, 0)) *
                   glm::rotate(Mat4(1.0f), 0.18f, Vec3(1, 0, 0)));
    b.Prism({0, 0, 0}, 0.17f, 0.02f, 0.72f, 8);
    // The transform stays on the builder until replaced. Without this reset the brows, the hat and
    // the stars would be turned upside down with the beard.
    b.SetTransform(Mat4(1.0f));
    b.Box({0.065f, 1.87f, 0.15f}, Vec3(0.045f, 0.015f, 0.02f));
    b.Box({-0.065f, 1.87f, 0.15f}, Vec3(0.045f, 0.015f, 0.02f));
    // The pointed hat: a wide brim, a tall cone bent back at its tip, gold stars.
    const Vec4 hat{0.18f, 0.16f, 0.48f, 1};
    b.SetColor(hat);
    b.Prism({0, 1.9f, 0}, 0.42f, 0.4f, 0.05f, 12);
    // The hat's pieces overlap by 0.01: the cone starts at 1.94 inside a brim that ends at 1.95,
    // and the bent tip starts at 2.48 where the cone ends at 2.49, with the same radius of 0.1.
    b.Prism({0, 1.94f, 0}, 0.24f, 0.1f, 0.55f, 10);
    b.Limb({0, 2.48f, 0}, {0.0f, 2.7f, -0.16f}, 0.1f, 0.01f, 6);
    b.SetColor({1.0f, 0.85f, 0.25f, 1});
    b.Octahedron({0.12f, 2.15f, 0.17f}, 0.05f, 0.08f);
    b.Octahedron({-0.1f, 2.3f, 0.12f}, 0.04f, 0.07f);
    // The last two stars belong to the robe and must lie outside its slope. At y 0.6 the robe's
    // radius is about 0.46, and this star's centre is about 0.49 from the axis.
    b.Octahedron({0.2f, 0.6f, 0.45f}, 0.05f, 0.08f);
    b.Octahedron({-0.25f, 0.35f, 0.5f}, 0.05f, 0.08f);
    return b.Build();
}

// Modelled in the body's space instead of around its own origin, so BuildWizard attaches it
// without an offset. The two prongs end at x 0.46 and 0.62, and the orb sits midway at 0.54.
MeshPtr StaffMesh() {
    MeshBuilder b("Wizard Staff");
    b.SetColor({0.45f, 0.3f, 0.16f, 1});
    b.SetColorJitter(0.06f, 3u);
    b.Limb({0.56f, 0.0f, 0.24f}, {0.54f, 2.15f, 0.24f}, 0.045f, 0.035f, 6);
    b.Limb({0.54f, 2.15f, 0.24f}, {0.62f, 2.3f, 0.24f}, 0.035f, 0.03f, 5);
    b.Limb({0.54f, 2.15f, 0.24f}, {0.46f, 2.3f, 0.24f}, 0.035f, 0.03f, 5);
    return b.Build();
}

}  // namespace

Wizard* HelperModels::BuildWizard(Engine& engine, Transform* parent) {
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("Wizard", parent);
    root->SetTag(Wizard::kTag);
    root->SetLayer(WorldLayers::kProps);
    // The centre is half the height, so the capsule stands on the ground. It is sized in the
    // root's units and ends below the hat, whose tip reaches 2.7 * 1.3 = 3.51.
    root->AddComponent<CapsuleCollider>(0.75f, 2.8f, Vec3{0.0f, 1.4f, 0.0f});
    // His sparkles rise in a ring at his feet until he has greeted.
    auto* sparkles = root->AddComponent<ParticleSystem>();
    sparkles->startLifetime = {1.2f, 2.2f};
    sparkles->startSpeed = {0.4f, 0.9f};
    sparkles->startSize = {0.07f, 0.14f};
    sparkles->startColor = {0.75f, 0.85f, 1.0f, 1.0f};
    sparkles->endColor = {0.7f, 0.4f, 1.0f, 0.0f};
    // A negative modifier turns gravity upward, so these sparkles rise instead of settling.
    sparkles->gravityModifier = -0.05f;
    sparkles->rateOverTime = 18.0f;
    sparkles->shape = ParticleShape::Sphere;
    sparkles->shapeRadius = 1.2f;
    sparkles->randomSeed = 29;

    GameObject* model = Part(engine, "Model", &root->transform());
    model->transform().SetLocalScale(Vec3(1.3f));
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(HelperPose::Controller());
    GameObject* body = Part(engine, "Body", &model->transform());
    body->AddComponent<MeshRenderer>(WizardBodyMesh(), Lit("Wizard"));
    Part(engine, "Staff", &body->transform())->AddComponent<MeshRenderer>(StaffMesh(), Lit("WizardStaff"));
    // Unlike the staff, the gem is modelled around its own origin and placed by the object, so the
    // light added to the same object shines from its centre.
    GameObject* orb = Part(engine, "Orb", &body->transform(), {0.54f, 2.34f, 0.24f});
    MeshBuilder gem("Wizard Orb");
    gem.SetColor({0.6f, 0.85f, 1.0f, 1});
    gem.Ellipsoid({0, 0, 0}, Vec3(0.11f), 4, 8);
    orb->AddComponent<MeshRenderer>(gem.Build(), Glow("WizardOrb", {0.55f, 0.8f, 1.0f}))->castShadows = false;
    AddLight(*orb, {0.6f, 0.8f, 1.0f, 1.0f}, 8.0f, 1.5f);
    GameObject* petals = AddPetals(engine, &body->transform(), {0.0f, 1.7f, 0.35f}, {0.85f, 0.75f, 1.0f, 1.0f});

    // The wing fields stay unset, as he has none. The bob and sway values replace HelperPose's
    // defaults, which the nymph keeps.
    auto* pose = model->AddComponent<HelperPose>();
    pose->animator = animator;
    pose->body = body;
    pose->petals = petals->GetComponent<ParticleSystem>();
    pose->bobHeight = 0.0f;  // he stands on the ground; he only sways
    pose->swayDegrees = 2.5f;
    pose->bobRate = 0.4f;
    pose->blowLean = 12.0f;
    return root->AddComponent<Wizard>();
}

// ---- The wise object ----

namespace {

// BuildWiseObject lays glowing eyes and runes over this shape as a second mesh with its own
// material. Their depths are chosen from the head and chest here, so change both together.
MeshPtr WiseStoneMesh() {
    MeshBuilder b("Wise Stone");
    const Vec4 stone{0.56f, 0.55f, 0.5f, 1};
    b.SetColorJitter(0.07f, 13u);
    b.SetColor({0.36f, 0.5f, 0.3f, 1});  // a mossy plinth
    b.Prism({0, 0, 0}, 0.95f, 0.85f, 0.3f, 8);
    b.SetColor(stone);
    b.Prism({0, 0.3f, 0}, 0.62f, 0.55f, 0.9f, 6);  // the sitting body
    b.SetColor(MeshBuilder::Shade(stone, 0.85f));
    b.Ellipsoid({0.42f, 0.42f, 0.42f}, Vec3(0.18f, 0.14f, 0.22f), 3, 6);  // front paws
    b.Ellipsoid({-0.42f, 0.42f, 0.42f}, Vec3(0.18f, 0.14f, 0.22f), 3, 6);
    b.Limb({-0.5f, 0.45f, -0.4f}, {-0.7f, 1.3f, -0.5f}, 0.1f, 0.06f, 6);  // the tail up its back
    b.SetColor(stone);
    // The box takes half sizes: the head spans y 1.17 to 1.93, sinking slightly into the body that
    // ends at 1.2. Its front is at 0.02 + 0.45 = 0.47, which is why the carved details sit at z
    // 0.48.
    b.Box({0, 1.55f, 0.02f}, Vec3(0.5f, 0.38f, 0.45f));  // the square carved head
    // Pointed ears.
    b.Prism({0.3f, 1.9f, 0}, 0.16f, 0.0f, 0.42f, 4);
    b.Prism({-0.3f, 1.9f, 0}, 0.16f, 0.0f, 0.42f, 4);
    // Carved whiskers and brow lines, in darker stone.
    b.SetColor(MeshBuilder::Shade(stone, 0.55f));
    b.Box({0, 1.42f, 0.48f}, Vec3(0.07f, 0.05f, 0.02f));  // nose
    for (float s : {-1.0f, 1.0f}) {
        b.Box({s * 0.32f, 1.4f, 0.48f}, Vec3(0.14f, 0.012f, 0.01f));
        b.Box({s * 0.32f, 1.34f, 0.48f}, Vec3(0.13f, 0.012f, 0.01f));
        b.Box({s * 0.2f, 1.78f, 0.48f}, Vec3(0.12f, 0.02f, 0.01f));
    }
    // Carved runes down the chest.
    for (int i = 0; i < 3; ++i) b.Box({0, 0.55f + 0.22f * i, 0.57f - 0.02f * i}, Vec3(0.12f - 0.02f * i, 0.03f, 0.02f));
    return b.Build();
}

}  // namespace

// Two colliders do separate jobs: a trigger sphere on the root notices who comes near, and a box
// on the model gives the stone its body. A layer applies to a whole object, so they need one
// object each.
WiseObject* HelperModels::BuildWiseObject(Engine& engine, Transform* parent) {
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("WiseObject", parent);
    root->SetTag(WiseObject::kTag);
    root->SetLayer(WorldLayers::kTriggers);
    root->AddComponent<SphereCollider>(kWiseTriggerRadius, Vec3{0.0f, 1.0f, 0.0f})->SetIsTrigger(true);

    GameObject* model = Part(engine, "Model", &root->transform());
    model->transform().SetLocalScale(Vec3(1.4f));
    model->SetLayer(WorldLayers::kProps);
    model->AddComponent<MeshRenderer>(WiseStoneMesh(), Lit("WiseStone"));
    // Centred at half its height, so the box starts at the foot of the stone.
    model->AddComponent<BoxCollider>(Vec3{1.3f, 2.2f, 1.3f}, Vec3{0.0f, 1.1f, 0.0f});
    // Glowing eyes and runes: the stone is awake.
    MeshBuilder eyes("Wise Eyes");
    const Vec3 glowTint{0.45f, 1.0f, 0.8f};
    // Drawn unlit, flat: the vertex colour is the glow's colour.
    eyes.SetColor(Vec4(glowTint, 1.0f));
    // At z 0.48 the eyes are centred just in front of the head's face at 0.47; any deeper and the
    // stone would hide them.
    for (float s : {-1.0f, 1.0f}) eyes.Octahedron({s * 0.2f, 1.6f, 0.48f}, 0.08f, 0.06f);
    // These repeat the steps of the carved runes, 0.02 further forward and narrower (0.08 against
    // 0.12 for the lowest), so the glow shows with dark stone around it.
    for (int i = 0; i < 3; ++i)
        eyes.Box({0, 0.55f + 0.22f * i, 0.59f - 0.02f * i}, Vec3(0.08f - 0.015f * i, 0.012f, 0.01f));
    Part(engine, "Eyes", &model->transform())
        ->AddComponent<MeshRenderer>(eyes.Build(), Glow("WiseEyes", glowTint))
        ->castShadows = false;
    // A soft light floating over its head, bobbing slowly.
    GameObject* halo = Part(engine, "Halo", &model->transform(), {0.0f, 2.55f, 0.0f});
    MeshBuilder orb("Wise Light");
    orb.SetColor(Vec4(glowTint, 1.0f));
    orb.Octahedron({0, 0, 0}, 0.16f, 0.26f);
    halo->AddComponent<MeshRenderer>(orb.Build(), Glow("WiseLight", glowTint))->castShadows = false;
    AddLight(*halo, {0.5f, 1.0f, 0.85f, 1.0f}, 9.0f, 1.3f);
    auto* motes = halo->AddComponent<ParticleSystem>();
    motes->startLifetime = {1.0f, 2.0f};
    motes->startSpeed = {0.1f, 0.3f};
    motes->startSize = {0.05f, 0.1f};
    motes->startColor = {0.7f, 1.0f, 0.9f, 1.0f};
    motes->endColor = {0.5f, 1.0f, 0.8f, 0.0f};
    motes->rateOverTime = 8.0f;
    motes->shape = ParticleShape::Sphere;
    motes->shapeRadius = 0.5f;
    motes->randomSeed = 53;
    auto* pose = model->AddComponent<HelperPose>();
    // The pose component is on the model but gets the light as its body, so the bob and turn are
    // meant for the light while the stone stays still. Animator, wings and petals are left unset.
    pose->body = halo;
    pose->bobHeight = 0.12f;
    pose->bobRate = 0.5f;
    pose->swayDegrees = 20.0f;  // the light turns as it floats

    auto* wise = root->AddComponent<WiseObject>();
    // Goes on the object that has the stone's MeshRenderer and points back to the root's
    // component, so the WiseObject has to be created first.
    model->AddComponent<WiseRenderer>()->parentObject = wise;
    return wise;
}

}  // namespace wk
