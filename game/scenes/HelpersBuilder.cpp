// HelpersBuilder: placing the helpers of one world.
#include "game/scenes/HelpersBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/characters/Nymph.h"
#include "game/characters/WiseObject.h"
#include "game/characters/Wizard.h"
#include "game/content/Strings.h"
#include "game/creatures/Enemy.h"
#include "game/scenes/HelperModels.h"
#include "game/scenes/WorldTerrain.h"

namespace wk {
namespace {

// Gives one helper a parent object that carries its place and heading, so whatever is built
// beneath it can sit at local zero. A spot in water or lava only draws a warning; the helper is
// still placed there.
GameObject* Group(Engine& engine, GameObject& parent, const std::string& name, const WorldTerrain& terrain,
                  const Vec2& at, float facing) {
    GameObject* group = engine.CreateObject(name, &parent.transform());
    // The plan's `at` is flat: its y is the world's z, and the height comes from the terrain.
    group->transform().SetPosition(terrain.Ground(at.x, at.y));
    group->transform().SetEulerAngles({0.0f, facing, 0.0f});
    if (terrain.IsUnderWater(at.x, at.y) || terrain.InLava(at.x, at.y))
        Log::Warning(Str() << "HelpersBuilder: " << name << " at " << at.x << ", " << at.y
                           << " stands in water or lava; move it in " << HelperPlans::kFile);
    return group;
}

// Guards stand in a ring around the nymph, facing out, placed by hand like the quest
// items' guards.
void AddGuards(Nymph& nymph, const NymphPlacement& n, Transform* parent, const WorldTerrain& terrain) {
    // Counts every listed guard, so a name skipped below leaves a gap in the ring instead of
    // shifting the others.
    const int count = static_cast<int>(n.guards.size());
    const Vec3 at = nymph.transform().position();
    for (int k = 0; k < count; ++k) {
        const std::string path = "Creatures/" + n.guards[static_cast<std::size_t>(k)];
        if (!Resources::HasTemplate(path)) {
            Log::Error(Str() << "HelpersBuilder: no creature template '" << path << "' to guard a nymph");
            continue;
        }
        GameObject* o = Resources::Instantiate(path);
        if (!o) continue;
        o->transform().SetParent(parent, true);
        // The half step keeps guards off the ring's zero angle: four stand at 45, 135, 225 and 315
        // degrees.
        const float angle = 6.2831853f * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        const Vec3 p = at + Vec3{std::cos(angle), 0.0f, std::sin(angle)} * HelpersBuilder::kGuardDistance;
        // The ground is sampled again under each guard, since on a slope it differs from the
        // nymph's own height; the guard starts one metre above it.
        o->transform().SetPosition(terrain.Ground(p.x, p.z) + Vec3{0.0f, 1.0f, 0.0f});
        if (auto* enemy = o->GetComponent<Enemy>()) {
            enemy->isColliderTriggerEnemy = true;
            enemy->canColliderTriggerEnemyBeAttacked = true;
        }
        // A creature without an Enemy component still joins the list; one that failed to
        // instantiate never does.
        nymph.guardingEnemies.emplace_back(o);
    }
}

}  // namespace

void HelpersBuilder::RegisterTemplates() {
    // Build calls this each time it runs, so a template that is already there is left alone.
    if (Resources::HasTemplate(Nymph::kTemplate)) return;
    Resources::RegisterTemplate(Nymph::kTemplate, [](Engine& engine) -> GameObject* {
        Nymph* nymph = HelperModels::BuildNymph(engine, nullptr, PickUpType::kPoints, 0);
        return &nymph->gameObject();
    });
}

HelpersBuilder::Built HelpersBuilder::Build(Engine& engine, const WorldTerrain& terrain, GameObject& itemsParent,
                                            const HelperPlan& plan) {
    RegisterTemplates();
    Built built;
    int i = 0;
    for (const NymphPlacement& n : plan.nymphs) {
        GameObject* group = Group(engine, itemsParent, "Helper Nymph " + std::to_string(++i), terrain, n.at, n.facing);
        Nymph* nymph = HelperModels::BuildNymph(engine, &group->transform(), n.gives, n.type);
        // Zeroed so the group alone decides place and heading. This has to come before AddGuards,
        // which centres its ring on the nymph's world position.
        nymph->transform().SetLocalPosition(Vec3{0.0f});
        nymph->transform().SetLocalEulerAngles(Vec3{0.0f});
        nymph->freePoints = n.points;
        nymph->markerColor.a = 1.0f;  // placed nymphs show on the map
        AddGuards(*nymph, n, &group->transform(), terrain);
        // The guards hang under the group too, so this one switch covers them along with the
        // nymph.
        group->SetActive(false);
        built.nymphs.push_back(nymph);
    }
    // Numbering restarts for each kind, so the first wizard is "Helper Wizard 1" however many
    // nymphs came before.
    i = 0;
    for (const WizardPlacement& w : plan.wizards) {
        GameObject* group = Group(engine, itemsParent, "Helper Wizard " + std::to_string(++i), terrain, w.at, w.facing);
        built.wizards.push_back(HelperModels::BuildWizard(engine, &group->transform()));
        group->SetActive(false);
    }
    i = 0;
    for (const WiseObjectPlacement& w : plan.wiseObjects) {
        // The group keeps heading zero because the wise object itself is turned below, from its
        // place in the plan.
        GameObject* group = Group(engine, itemsParent, "Helper WiseObject " + std::to_string(++i), terrain, w.at, 0.0f);
        WiseObject* wise = HelperModels::BuildWiseObject(engine, &group->transform());
        // The plan holds text keys; what is stored here is the text looked up at build time.
        for (const std::string& key : w.tips) wise->messages.push_back(Strings::Get(key));
        wise->disappearTimeInSeconds = w.disappearSeconds;
        wise->reappearTimeInSeconds = w.reappearSeconds;
        // Turned towards the world's centre, where most walks begin.
        wise->transform().SetEulerAngles({0.0f, std::atan2(-w.at.x, -w.at.y) * 57.29578f, 0.0f});
        group->SetActive(false);
        built.wiseObjects.push_back(wise);
    }
    return built;
}

}  // namespace wk
