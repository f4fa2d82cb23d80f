// PlayerTemplates: the player template of each skin.
#include "game/scenes/PlayerTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Resources.h"
#include "game/content/FamilyTuning.h"
#include "game/player/PlayerRig.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/PlayerModelPoser.h"
#include "game/content/SpeciesCatalog.h"
#include "game/core/WorldLayers.h"

namespace wk {
namespace {

// Turns a species into the rig's build settings: the tuning is copied whole, the layers are filled
// in, and the collider sizes are derived from the species' measurements.
PlayerRigSpec SpecFor(const SpeciesInfo& s) {
    PlayerRigSpec spec;
    spec.name = "Player";
    spec.layer = WorldLayers::kPlayer;
    // Copied before the other tuning-related settings, so that any field set below which also
    // belongs to the tuning keeps the value given here.
    static_cast<PlayerTuning&>(spec) = s;  // the species' tuning, whole
    spec.groundedModelYPos = 0.0f;         // the model is built standing on the root
    spec.terrainLayer = WorldLayers::GroundMask();
    spec.enemyLayer = Layers::Bit(WorldLayers::kEnemy);
    spec.onlineEnemyLayer = WorldLayers::BiteMask();
    spec.sensingLayer = WorldLayers::kTriggers;
    spec.capsuleRadius = s.colliderRadius;
    spec.capsuleHeight = s.colliderHeight;
    // Half the height up, so the capsule's foot rests on the root's origin, where the model stands
    // as well.
    spec.capsuleCenter = {0.0f, s.colliderHeight * 0.5f, 0.0f};
    spec.headHeight = s.colliderHeight * 0.85f;
    spec.sensorLayer = WorldLayers::kTriggers;
    spec.followStopRadius = FamilyTuning::Get().followStopRadius;
    // Where the generated head sits: the neck leaves the front of the body and the head
    // with its muzzle continues along it.
    const CreatureShape& b = s.shape;
    const float neckA = b.neckAngle * math::kDeg2Rad;
    // Forward reach of the muzzle. Body 1.0, neck 0.4 at 60 degrees, head 0.3, snout 0.4 and scale
    // 1 give 0.38 + 0.2 + 0.21 = 0.79.
    const float headZ =
        (b.bodyLength * 0.38f + b.neckLength * std::cos(neckA) + b.headSize * (0.5f + b.snoutLength * 0.5f)) *
        s.modelScale;
    // Never under 0.25: a head of 0.3 at scale 1 would give 0.24. The centre below is drawn back
    // by this radius, so with a reach of 0.79 it lies at 0.54 and the sphere's front ends at the
    // muzzle.
    spec.headColliderRadius = std::max(0.25f, b.headSize * 0.8f * s.modelScale);
    // High enough that the sphere clears a walkable bank ahead before the body tilts to it.
    spec.headColliderCenter = {0.0f, std::max(s.colliderHeight * 0.7f, headZ * 0.9f + spec.headColliderRadius),
                               std::max(0.0f, headZ - spec.headColliderRadius)};
    spec.obstacleLayer = WorldLayers::SolidMask();
    return spec;
}

}  // namespace

CreatureRig* PlayerTemplates::DressModel(GameObject& model, const SpeciesInfo& species) {
    model.transform().SetLocalScale(Vec3(species.modelScale));
    auto body = std::make_shared<Material>();
    body->name = std::string(NameOf(species.skin)) + " Body";
    body->bodyTexture.patternId = species.bodyPattern;
    body->bodyTexture.tint = species.shape.accentColor;
    // Handed over second, after the body material, which is the place tatooMatIndex = 1 in Build
    // refers to.
    auto tattoo = std::make_shared<Material>();
    tattoo->name = std::string(NameOf(species.skin)) + " Tattoo";
    tattoo->transparent = true;
    return CreatureRig::Attach(model, CreatureBuilder::Build(species.shape), body, tattoo);
}

// Returns null only when the rig itself can't be built; a rig without a "Model" child is returned
// undressed, with an error logged.
GameObject* PlayerTemplates::Build(Engine& engine, const SpeciesInfo& species) {
    GameObject* root = BuildPlayerRig(engine, SpecFor(species));
    if (!root) return nullptr;
    Transform* modelTransform = root->transform().Find("Model");
    if (!modelTransform) {
        Log::Error(Str() << "player template of " << NameOf(species.skin)
                         << " has no \"Model\" child; it stays invisible");
        return root;
    }
    GameObject& model = modelTransform->gameObject();
    CreatureRig* rig = DressModel(model, species);

    // Rig and player are set directly here, which spares the poser its own search at start.
    auto* poser = model.AddComponent<PlayerModelPoser>();
    poser->rig = rig;
    poser->canFly = species.canFly;

    if (auto* player = root->GetComponent<ZrPlayer>()) {
        // Emptied first so the list holds just this animal's parts; parts without a renderer are
        // passed over.
        player->myRenderer.clear();
        for (int i = 0; i < rig->partCount(); ++i)
            if (GameObject* part = rig->part(i))
                if (auto* r = part->GetComponent<MeshRenderer>()) player->myRenderer.emplace_back(r);
        player->tatooMatIndex = 1;
        poser->player = player;
    }
    return root;
}

void PlayerTemplates::Register() {
    for (const SpeciesInfo& species : SpeciesCatalog::All()) {
        const std::string path = SpeciesCatalog::TemplatePath(species.skin);
        if (Resources::HasTemplate(path)) continue;
        // The template keeps the skin's value, not a reference to the loop's species, and asks the
        // catalog again whenever it runs.
        const ReskinGameType skin = species.skin;
        Resources::RegisterTemplate(path, [skin](Engine& engine) { return Build(engine, SpeciesCatalog::Get(skin)); });
    }
}

}  // namespace wk
