// TaskPlacer: the markers' spots and their look.
#include "game/scenes/TaskPlacer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/content/GameData.h"
#include "game/content/Strings.h"
#include "game/content/TaskPlan.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/WorldLayers.h"
#include "game/creatures/BossAndClanController.h"
#include "game/creatures/OfflineBossItem.h"
#include "game/scenes/CollectibleSites.h"
#include "game/scenes/FamilyPlacer.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/GameController.h"
#include "game/world/Task.h"

namespace wk {
namespace {

// The gem over the plinth turns and bobs, which catches the eye more than a still light.
class TaskGemSpin : public Behaviour {
public:
    // Height the bob swings round; BuildMarker sets it right after adding the component.
    float baseHeight = 0.0f;

protected:
    // Both poses are worked out afresh from the elapsed time, so no error builds up over a long
    // session. A full turn takes 360 / 70 = 5.1 s and a bob about 2.9 s. The local position is
    // overwritten each time, so moving the gem means changing baseHeight or its parent.
    void Update() override {
        t_ += Time::deltaTime();
        transform().SetLocalEulerAngles(Vec3{0.0f, t_ * 70.0f, 0.0f});
        transform().SetLocalPosition(Vec3{0.0f, baseHeight + 0.3f * std::sin(t_ * 2.2f), 0.0f});
    }

private:
    float t_ = 0.0f;
};

// An alpha below 1 also switches on blending: the beam at 0.35 and its core at 0.9 are
// transparent, the gem at 1.0 is solid.
MaterialPtr Glowing(const std::string& name, const Vec3& color, float alpha) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = Vec4{color, alpha};
    m->emission = color;
    m->shading = ShadingMode::Unlit;
    m->transparent = alpha < 1.0f;
    m->castShadows = false;
    m->receiveShadows = false;
    return m;
}

// Where the lake meets the land on the way from the first clearing: the last dry step
// before the water, so the animal drinks standing beside the marker.
Vec3 DrinkShore(const WorldTerrain& t) {
    // Without spawn sites the walk starts at the world's origin.
    const Vec3 start = t.spawnSites().empty() ? Vec3{0.0f} : t.spawnSites().front();
    const Vec3 lake = t.lake().center;
    const Vec3 dir = math::Normalized(math::Flat(lake - start));
    const float far = glm::length(math::Flat(lake - start));
    Vec3 dry = t.Ground(start.x, start.z);
    // Walks towards the lake's centre in steps of one metre and remembers the last point that
    // passed.
    for (float d = 0.0f; d < far; d += 1.0f) {
        const Vec3 p = start + dir * d;
        // The 0.8 above the water is the same limit IsGoodGround uses; keep the two equal, or Spot
        // would push the marker away from the shore found here.
        if (t.IsUnderWater(p.x, p.z) || t.Height(p.x, p.z) < WorldTerrain::kWaterLevel + 0.8f) break;
        dry = t.Ground(p.x, p.z);
    }
    // Steps back three metres from the water's edge: if the walk stops at 41 m, the last dry step
    // is at 40 and the marker stands at 37.
    const Vec3 back = dry - dir * 3.0f;
    return t.Ground(back.x, back.z);
}

// A solid collider (a rock, a tree trunk, the den's stones) within reach of the spot.
bool Blocked(const Vec3& at) {
    // The sphere reaches from 0.4 below the spot to 3.2 above it, so it touches the ground as
    // well; that is why terrain and water are passed over below. Triggers are passed over too, so
    // the touch box of another marker does not count as an obstacle.
    for (Collider* c : Physics::OverlapSphere(at + Vec3{0.0f, 1.4f, 0.0f}, 1.8f)) {
        if (!c || c->isTrigger()) continue;
        const int layer = c->gameObject().layer();
        if (layer == WorldLayers::kTerrain || layer == WorldLayers::kWater) continue;
        return true;
    }
    return false;
}

// The boss's spawn point on the ladder: the landmark of its entry in its level.
std::optional<Vec3> BossSpot(const BossAndClanController* ladder, BossType boss) {
    // No ladder or no spawn points means no answer, and Place then keeps the first clearing.
    if (!ladder || !ladder->spawnPointsParent) return std::nullopt;
    const Transform& anchors = ladder->spawnPointsParent->transform();
    // The three levels share one set of anchors: entry 2 of the normal, clan and super lists all
    // stand at child 2. The order of a level's entries must therefore match the order of the
    // anchors. An entry beyond the last anchor is passed over.
    for (const auto* level : {&ladder->normalBossesData, &ladder->clanBossesData, &ladder->superBossesData})
        for (std::size_t i = 0; i < level->size(); ++i)
            if ((*level)[i].bossType == boss && static_cast<int>(i) < anchors.childCount())
                return anchors.GetChild(static_cast<int>(i))->position();
    return std::nullopt;
}

// Without a ladder the boss counts as an ordinary one; Place hands the answer to IsBossKilled.
bool IsSuperBoss(const BossAndClanController* ladder, BossType boss) {
    if (!ladder) return false;
    return std::any_of(ladder->superBossesData.begin(), ladder->superBossesData.end(),
                       [&](const BossEnemyData& d) { return d.bossType == boss; });
}

// The root carries what lasts: touch box, plinth, map dot and Task. All that shines hangs under
// the child "Glow", so it can be switched off as one object.
Task* BuildMarker(Engine& engine, Transform* parent, const TaskMarkerEntry& m, const Vec3& at) {
    // A marker for a whole task 3 is named "Task_3", and its mini task 2 "Task_3_2".
    const std::string name =
        "Task_" + std::to_string(m.task) + (m.mini == Task::kWholeTask ? "" : "_" + std::to_string(m.mini));
    GameObject* root = engine.CreateObject(name, parent);
    root->SetLayer(WorldLayers::kTriggers);
    root->transform().SetPosition(at);
    const float h = TaskPlacer::kTouchSize;
    // Four metres high and centred at 2, so the box stands on the ground and reaches up from
    // there.
    root->AddComponent<BoxCollider>(Vec3{h, 4.0f, h}, Vec3{0.0f, 2.0f, 0.0f})->SetIsTrigger(true);

    // The plinth: a low stone drum with a rim in the task's colour; it stays after the glow.
    MeshBuilder stone("TaskPlinth");
    // The jitter seed differs from marker to marker but stays the same between runs: task 3, mini
    // 2 gives 52.
    stone.SetColorJitter(0.06f, static_cast<std::uint32_t>(m.task * 10 + m.mini + 20));
    stone.SetColor({0.52f, 0.50f, 0.47f, 1.0f});
    // The drum begins 0.3 below the ground to hide gaps on a slope and ends at -0.3 + 0.7 = 0.4,
    // where the rim starts.
    stone.Prism({0.0f, -0.3f, 0.0f}, 1.3f, 1.1f, 0.7f, 8);
    stone.SetColor(Vec4{m.color * 0.8f, 1.0f});
    stone.Prism({0.0f, 0.4f, 0.0f}, 0.95f, 0.9f, 0.12f, 8);
    auto stoneMat = std::make_shared<Material>();
    stoneMat->name = "TaskPlinth";
    root->AddComponent<MeshRenderer>(stone.Build(), stoneMat);

    // The glow: everything that goes out when the marker is touched.
    GameObject* glow = engine.CreateObject("Glow", &root->transform());
    MeshBuilder pillar("TaskPillar");
    // White vertices leave the colour to the material, as with the core and the gem.
    pillar.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // A soft halo round a solid beam: wide enough to read across the valley through the fog.
    pillar.Prism({0.0f, 0.5f, 0.0f}, 1.6f, 1.1f, TaskPlacer::kPillarHeight, 12);
    GameObject* beam = engine.CreateObject("Pillar", &glow->transform());
    beam->AddComponent<MeshRenderer>(pillar.Build(), Glowing("TaskPillar", m.color, 0.35f));
    MeshBuilder core("TaskPillarCore");
    core.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    core.Prism({0.0f, 0.5f, 0.0f}, 0.75f, 0.5f, TaskPlacer::kPillarHeight, 10);
    GameObject* coreObject = engine.CreateObject("PillarCore", &glow->transform());
    coreObject->AddComponent<MeshRenderer>(core.Build(),
                                           Glowing("TaskPillarCore", glm::mix(m.color, Vec3{1.0f}, 0.35f), 0.9f));

    MeshBuilder gem("TaskGem");
    gem.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    gem.Octahedron({0.0f, 0.0f, 0.0f}, 0.55f, 1.5f);
    GameObject* gemObject = engine.CreateObject("Gem", &glow->transform());
    gemObject->AddComponent<MeshRenderer>(gem.Build(), Glowing("TaskGem", glm::mix(m.color, Vec3{1.0f}, 0.3f), 1.0f));
    // With the swing of 0.3 the gem moves between 2.3 and 2.9 above the ground.
    gemObject->AddComponent<TaskGemSpin>()->baseHeight = 2.6f;

    auto* sparks = glow->AddComponent<ParticleSystem>();
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 1.0f;
    sparks->simulationSpace = ParticleSpace::World;
    sparks->rateOverTime = 14.0f;
    sparks->startLifetime = FloatRange{1.5f, 2.5f};
    sparks->startSpeed = FloatRange{0.2f, 0.6f};
    sparks->startSize = FloatRange{0.25f, 0.45f};
    sparks->endSizeMultiplier = 0.2f;
    sparks->gravityModifier = -0.25f;  // they drift up the pillar
    sparks->startColor = Vec4{glm::mix(m.color, Vec3{1.0f}, 0.4f), 1.0f};
    sparks->endColor = Vec4{m.color, 0.0f};
    // Room to spare: 14 sparks a second living at most 2.5 s make about 35 at a time. Raise this
    // if the rate or the lifetime grows.
    sparks->maxParticles = 60;
    auto* light = glow->AddComponent<Light>(LightType::Point);
    light->color = Vec4{m.color, 1.0f};
    light->intensity = 1.6f;
    light->range = 9.0f;
    glow->transform().SetLocalPosition(Vec3{0.0f, 0.0f, 0.0f});

    // Sits on the root and not under the glow, so putting out the glow does not take the dot with
    // it.
    auto* dot = root->AddComponent<MiniMapMarker>();
    dot->color = Vec4{m.color, 1.0f};
    dot->size = 14.0f;
    dot->showAtBorder = true;  // a goal: pinned to the rim when it is out of range

    auto* task = root->AddComponent<Task>();
    // Points at the whole glow object, with beam, gem, sparks and light, and not just at the
    // sparks.
    task->particleEffect = glow;
    task->taskNumber = m.task;
    task->miniTaskNumber = m.mini;
    task->maxMiniTasks = m.maxMiniTasks;
    task->rewardValue = m.reward;
    task->taskText = Strings::Get(m.text);
    task->hideMarkerOnCompletion = true;
    return task;
}

}  // namespace

bool TaskPlacer::IsGoodGround(const WorldTerrain& t, float x, float z) {
    // The world is square, so the larger of the two distances counts: with a half size of 300,
    // nothing beyond 275 passes.
    if (std::max(std::abs(x), std::abs(z)) > t.HalfSize() - 25.0f) return false;
    if (t.IsUnderWater(x, z) || t.Height(x, z) < WorldTerrain::kWaterLevel + 0.8f) return false;
    const WorldTerrain::Circle& lava = t.lava();
    // Adds a strip of 5 m round the lava circle to the lava itself.
    if (t.InLava(x, z) || std::hypot(x - lava.center.x, z - lava.center.z) < lava.radius + 5.0f) return false;
    // Half the width reaches the bank and 2 m more keep clear of it: a river 10 wide rules out
    // everything within 7 m of its middle.
    if (t.RiverDistance(x, z) < t.riverWidth() * 0.5f + 2.0f) return false;
    return t.Flatness(x, z) > 0.75f;
}

// Turns a site name from the task table into a place. "boss" gives the first clearing here,
// because the real spot depends on the ladder and Place looks it up.
Vec3 TaskPlacer::Landmark(const WorldTerrain& t, const std::string& site) {
    const Vec3 start = t.spawnSites().empty() ? t.Ground(0.0f, 0.0f) : t.spawnSites().front();
    if (site == "spawn" || site == "boss") return start;
    if (site == "drinkShore") return DrinkShore(t);
    if (site == "den") return FamilyPlacer::DenSpot(t);
    if (site == "lakeMember") return FamilyPlacer::LakeMemberSpot(t);
    if (site == "riverMember") return FamilyPlacer::RiverMemberSpot(t);
    // Collectible sites are asked last, so a site sharing one of the names above would not be
    // reached. An unknown name ends at the first clearing.
    if (auto p = CollectibleSites::Find(t).Named(site)) return *p;
    return start;
}

Vec3 TaskPlacer::Spot(const WorldTerrain& t, const TaskMarkerEntry& m, const Vec3& bossSpot) {
    const Vec3 base = m.site == "boss" ? bossSpot : Landmark(t, m.site);
    // The offset is flat, so its y counts along the world's z. The height stays 0 because Ground
    // supplies it at the end.
    const Vec3 wanted{base.x + m.offset.x, 0.0f, base.z + m.offset.y};
    // Rings outward from the wanted spot; the first good ground wins.
    for (float r = 0.0f; r <= 40.0f; r += 2.0f) {
        // At radius 0 all directions meet in one point, so one test is enough. The whole search
        // tests at most 1 + 20 * 16 = 321 points.
        const int steps = r == 0.0f ? 1 : 16;
        for (int k = 0; k < steps; ++k) {
            const float a = static_cast<float>(k) * 2.0f * math::kPi / static_cast<float>(steps);
            const float x = wanted.x + std::cos(a) * r, z = wanted.z + std::sin(a) * r;
            if (!IsGoodGround(t, x, z)) continue;
            if (r > 0.0f)
                Log::Info(Str() << "task " << m.task << " (mini " << m.mini << ") at " << m.site << ": moved " << r
                                << " m to dry, open ground");
            return t.Ground(x, z);
        }
    }
    Log::Warning(Str() << "task " << m.task << " (mini " << m.mini << ") at " << m.site
                       << ": no good ground within 40 m; it stands at its landmark");
    // The last resort is the landmark itself without the offset, and it need not pass
    // IsGoodGround.
    return t.Ground(base.x, base.z);
}

TaskPlacer::Placed TaskPlacer::Place(Engine& engine, const WorldBuilder::World& world, GameController& controller,
                                     ReskinGameType skin) {
    return Place(engine, world, &controller, GameData::Get().tasks.For(skin));
}

// Takes the markers directly and accepts a null controller; bosses then have no known spot and
// nothing is registered with a ladder. Without terrain it returns before creating anything.
TaskPlacer::Placed TaskPlacer::Place(Engine& engine, const WorldBuilder::World& world, GameController* controller,
                                     const std::vector<TaskMarkerEntry>& markers) {
    Placed placed;
    if (!world.terrain) return placed;
    const WorldTerrain& t = *world.terrain;
    // The ladder's levels and spawn points must be filled by now, since BossSpot reads them once
    // for each boss marker.
    BossAndClanController* ladder = controller ? controller->bossAndClanController.get() : nullptr;
    placed.root = engine.CreateObject("Tasks", world.root ? &world.root->transform() : nullptr);
    Physics::SyncTransforms();  // the scenery's colliders, for the rock test below

    for (const TaskMarkerEntry& m : markers) {
        // Starts with the first clearing, which stays in use when the boss has no anchor.
        Vec3 bossSpot = Landmark(t, "boss");
        if (m.revealedBy) {
            if (auto at = BossSpot(ladder, *m.revealedBy)) bossSpot = *at;
        }
        Vec3 at = Spot(t, m, bossSpot);
        // Step aside from a rock or a trunk standing on the spot.
        for (int i = 0; i < 12 && Blocked(at); ++i) {
            // The directions turn by 30 degrees, and each step of 3 m starts from the spot reached
            // so far, so the moves add up. A step onto bad ground is dropped and the next
            // direction tried. After twelve tries the marker stays where it is.
            const float a = static_cast<float>(i) * math::kPi / 6.0f;
            const Vec3 p = at + Vec3{std::cos(a), 0.0f, std::sin(a)} * 3.0f;
            if (IsGoodGround(t, p.x, p.z)) at = t.Ground(p.x, p.z);
        }
        Task* task = BuildMarker(engine, &placed.root->transform(), m, at);
        // Hidden markers are listed too, in the order of the table.
        placed.markers.push_back(task);
        if (!m.revealedBy) continue;
        // Hidden until its boss falls; a boss beaten in an earlier session has revealed it already.
        if (!OfflineBossItem::IsBossKilled(*m.revealedBy, IsSuperBoss(ladder, *m.revealedBy)))
            task->gameObject().SetActive(false);
        // Filed under the boss, which may have several markers. This also happens when the boss
        // has already fallen and the marker is showing.
        if (ladder) ladder->revealedTasks[*m.revealedBy].emplace_back(task);
    }
    return placed;
}

}  // namespace wk
