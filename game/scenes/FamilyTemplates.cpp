// FamilyTemplates: the family's and the food's templates.
#include "game/scenes/FamilyTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/family/Cub.h"
#include "game/family/FamilyAnimator.h"
#include "game/family/FamilyInteraction.h"
#include "game/family/FamilyMember.h"
#include "game/content/FamilyTuning.h"
#include "game/family/Parent.h"
#include "game/player/Food.h"
#include "game/content/SpeciesCatalog.h"
#include "game/core/WorldLayers.h"
#include "game/world/Mushroom.h"

namespace wk {

namespace {

// Builds the family's and the food's objects and registers each builder as a template under a
// path. Register is the entry point: it adds poses and the speaking sound first, then hands
// Resources one builder per path, which looks up its species when it runs. Member, parent and cub
// share AddBody for the animal itself, and the meeting member is an ordinary member changed
// afterwards. The two mushrooms don't depend on a species and keep their mesh and material in
// statics shared by every build.
constexpr const char* kSpeakSound = "Sounds/Family-Speak";

// The skin's name as prefix keeps the species' templates apart under the same template name.
std::string PathOf(ReskinGameType skin, const char* what) { return std::string(NameOf(skin)) + "/" + what; }

// The animal's body under `root`: a "Model" child with the family's animator and the
// species' generated parts. Returns the rig.
CreatureRig* AddBody(Engine& engine, GameObject& root, const SpeciesInfo& s) {
    GameObject* model = engine.CreateObject("Model", &root.transform());
    // The layer is copied from the root at this moment, so callers set the root's layer before
    // calling AddBody.
    model->SetLayer(root.layer());
    // The species' scale goes on the child, so colliders on the root keep the sizes given to them.
    model->transform().SetLocalScale(Vec3(s.modelScale));
    model->AddComponent<Animator>()->SetController(BuildFamilyAnimatorController());
    // Made anew on each call, since the pattern and tint belong to one species.
    auto body = std::make_shared<Material>();
    body->name = std::string(NameOf(s.skin)) + " Family";
    body->bodyTexture.patternId = s.bodyPattern;
    body->bodyTexture.tint = s.shape.accentColor;
    return CreatureRig::Attach(*model, CreatureBuilder::Build(s.shape), body);
}

// A child volume serves here because the member's root has a Rigidbody; a parent, having none,
// carries its volume on the root instead.
void AddNoticeVolume(Engine& engine, GameObject& root) {
    GameObject* volume = engine.CreateObject("NoticeVolume", &root.transform());
    volume->SetLayer(WorldLayers::kTriggers);
    volume->AddComponent<SphereCollider>(FamilyTemplates::kNoticeRadius)->SetIsTrigger(true);
}

GameObject* BuildMember(Engine& engine, const SpeciesInfo& s) {
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("FamilyMember");
    root->SetTag("Family");
    root->SetLayer(WorldLayers::kFamily);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(s.mass);
    // Nothing in the simulation can push or turn a member; it moves only when code moves it.
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    // Centring the capsule at half its height puts its foot at the root's origin: a height of 2
    // spans y 0 to 2.
    auto* capsule = root->AddComponent<CapsuleCollider>(s.colliderRadius, s.colliderHeight,
                                                        Vec3{0.0f, s.colliderHeight * 0.5f, 0.0f});
    capsule->SetMaterial(PhysicsMaterial{0.0f, 0.0f});
    AddBody(engine, *root, s);
    auto* speak = root->AddComponent<AudioSource>();
    // Register adds this clip before any builder is registered, so it is there to load when a
    // member is built.
    speak->SetClip(Resources::Load<AudioClip>(kSpeakSound));
    speak->SetPlayOnAwake(false);
    speak->SetSpatialBlend(1.0f);
    speak->SetMaxDistance(80.0f);

    auto* member = root->AddComponent<FamilyMember>();
    // Must follow AddBody, which creates the "Model" child.
    member->model = root->transform().Find("Model") ? &root->transform().Find("Model")->gameObject() : nullptr;
    member->canFly = s.canFly;
    member->flyingModelYPos = s.flyingModelYPos;
    member->normalModelYPos = 0.0f;
    member->speakSource = speak;
    member->miniMapIcon = Vec4{0.35f, 0.85f, 1.0f, 1.0f};  // family shows blue among the red creatures
    return root;
}

GameObject* BuildMeetingMember(Engine& engine, const SpeciesInfo& s) {
    // Builds the complete member first; its own batch has already ended when the one below opens.
    GameObject* root = BuildMember(engine, s);
    Engine::SpawnBatch batch(engine);
    // Met as a stranger: solid against the player until it is welcomed.
    root->SetLayer(WorldLayers::kDefault);
    // AddBody has already copied the family layer to the model, so changing the root alone would
    // leave the body parts behind. The notice volume is added later and keeps its trigger layer.
    if (Transform* m = root->transform().Find("Model")) m->gameObject().SetLayerRecursively(WorldLayers::kDefault);
    root->AddComponent<FamilyInteraction>();
    AddNoticeVolume(engine, *root);
    return root;
}

GameObject* BuildParent(Engine& engine, const SpeciesInfo& s) {
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("Parent");
    root->SetLayer(WorldLayers::kDefault);
    CreatureRig* rig = AddBody(engine, *root, s);
    // Parents are grown: a little larger than the player's kind at its start.
    root->transform().SetLocalScale(Vec3{1.15f});
    // A parent has no body of its own, so its volume sits on its root (a child's would
    // report only to the child).
    root->AddComponent<SphereCollider>(FamilyTemplates::kNoticeRadius)->SetIsTrigger(true);
    // Parent gets the rig's object as its model and the renderers of its parts. Null parts and
    // parts without a MeshRenderer are skipped, so the list can be shorter than partCount.
    auto* parent = root->AddComponent<Parent>();
    parent->model = &rig->gameObject();
    for (int i = 0; i < rig->partCount(); ++i)
        if (GameObject* part = rig->part(i))
            if (auto* r = part->GetComponent<MeshRenderer>()) parent->myRenderer.emplace_back(r);
    return root;
}

// Body, scale and behaviour only: unlike a member, a cub gets no collider, rigid body or voice
// here.
GameObject* BuildCub(Engine& engine, const SpeciesInfo& s) {
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("Cub");
    root->SetLayer(WorldLayers::kDefault);
    CreatureRig* rig = AddBody(engine, *root, s);
    // Read when the template is built, so the tuning must be loaded by then. It scales the whole
    // root, on top of the model's own scale.
    root->transform().SetLocalScale(Vec3{FamilyTuning::Get().cubScale});
    auto* cub = root->AddComponent<Cub>();
    for (int i = 0; i < rig->partCount(); ++i)
        if (GameObject* part = rig->part(i))
            if (auto* r = part->GetComponent<MeshRenderer>()) cub->meshRenderers.emplace_back(r);
    return root;
}

MaterialPtr MushroomMaterial(const char* name, Vec4 color) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    return m;
}

// Food to eat where it grows or to carry home: a solid cap that falls and rests, and a
// wider volume ("Mushroom") the animal walks into.
GameObject* BuildFoodMushroom(Engine& engine) {
    // Static, so every food mushroom shares one mesh and one material; a change to the material
    // would show on all of them.
    static const MeshPtr mesh = PropMeshes::Mushroom(7u);
    static const MaterialPtr mat = MushroomMaterial("Food Mushroom", Vec4{1.0f, 0.92f, 0.8f, 1.0f});
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("FoodMushroom");
    root->SetTag("Mushroom");
    root->SetLayer(WorldLayers::kProps);
    root->transform().SetLocalScale(Vec3{1.6f});
    root->AddComponent<MeshRenderer>(mesh, mat);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    // Lets the mushroom fall and slide but keeps it upright.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    root->AddComponent<BoxCollider>(Vec3{0.35f, 0.4f, 0.35f}, Vec3{0.0f, 0.2f, 0.0f});
    // The trigger is much wider than the solid box, so an animal reaches the food before bumping
    // into it.
    root->AddComponent<SphereCollider>(1.4f, Vec3{0.0f, 0.4f, 0.0f})->SetIsTrigger(true);
    root->AddComponent<Food>();
    return root;
}

// Has only a trigger and no Rigidbody, so it neither falls nor blocks: it stays exactly where it
// is placed.
GameObject* BuildBonusMushroom(Engine& engine) {
    static const MeshPtr mesh = PropMeshes::Mushroom(11u);
    static const MaterialPtr mat = MushroomMaterial("Bonus Mushroom", Vec4{1.0f, 0.55f, 1.0f, 1.0f});
    Engine::SpawnBatch batch(engine);
    GameObject* root = engine.CreateObject("BonusMushroom");
    root->SetLayer(WorldLayers::kTriggers);
    root->transform().SetLocalScale(Vec3{2.2f});
    root->AddComponent<MeshRenderer>(mesh, mat);
    root->AddComponent<SphereCollider>(1.0f, Vec3{0.0f, 0.4f, 0.0f})->SetIsTrigger(true);
    root->AddComponent<Mushroom>();
    return root;
}

}  // namespace

std::string FamilyTemplates::MemberPath(ReskinGameType skin) { return PathOf(skin, "FamilyMember"); }
std::string FamilyTemplates::MeetingMemberPath(ReskinGameType skin) { return PathOf(skin, "MeetingMember"); }
std::string FamilyTemplates::ParentPath(ReskinGameType skin) { return PathOf(skin, "Parent"); }
std::string FamilyTemplates::CubPath(ReskinGameType skin) { return PathOf(skin, "Cub"); }

// Can be called repeatedly, as FamilyPlacer does on each placement: the sound and the templates
// are added only where they are absent, so a second call restores cleared ones and leaves the rest
// alone.
void FamilyTemplates::Register() {
    RegisterFamilyPoses();
    if (!Resources::Load<AudioClip>(kSpeakSound))
        Resources::Add<AudioClip>(kSpeakSound, Synth::Render(Synth::Howl(420.0f)));
    auto add = [](const std::string& path, GameObject* (*build)(Engine&, const SpeciesInfo&), ReskinGameType skin) {
        if (Resources::HasTemplate(path)) return;
        // Captures the builder and the skin by value and fetches the species on use, so the
        // template holds no reference to the loop's entry.
        Resources::RegisterTemplate(path, [build, skin](Engine& e) { return build(e, SpeciesCatalog::Get(skin)); });
    };
    for (const SpeciesInfo& s : SpeciesCatalog::All()) {
        add(MemberPath(s.skin), &BuildMember, s.skin);
        add(MeetingMemberPath(s.skin), &BuildMeetingMember, s.skin);
        add(ParentPath(s.skin), &BuildParent, s.skin);
        add(CubPath(s.skin), &BuildCub, s.skin);
    }
    // These builders need no species, so they are registered directly without the lambda.
    if (!Resources::HasTemplate(kMushroom)) Resources::RegisterTemplate(kMushroom, &BuildFoodMushroom);
    if (!Resources::HasTemplate(kBonusMushroom)) Resources::RegisterTemplate(kBonusMushroom, &BuildBonusMushroom);
}

}  // namespace wk
