// FamilyPlacer: the family's and the food's places in the world.
#include "game/scenes/FamilyPlacer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/scene/Resources.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyMember.h"
#include "game/content/FamilyTuning.h"
#include "game/family/HomeMarker.h"
#include "game/core/MiniMapItemPlacer.h"
#include "game/core/MiniMapMarker.h"
#include "game/family/Parent.h"
#include "game/scenes/FamilyTemplates.h"
#include "game/content/SpeciesInfo.h"
#include "game/core/WorldLayers.h"
#include "game/world/Respawner.h"

namespace wk {

namespace {

// Works out where the family and the food belong in one world, then creates them there. The spot
// methods turn clearings, lake and river into a wished-for point and pass it through DryLand,
// which moves it to usable ground. Place registers the templates first, since its objects are
// instantiated by path, then builds den, members, parents and food and records them in Placed. The
// spot methods read the terrain alone, so they can be called without placing anything; they need
// at least one spawn site.
Vec3 Flat2(const Vec3& from, const Vec3& to) { return math::Normalized(math::Flat(to - from)); }

// The nearest spot to `p` on dry, walkable land, searching outward in rings.
Vec3 DryLand(const WorldTerrain& t, Vec3 p) {
    // Radius 0 tests p itself once; after it come rings from 4 to 76 units out, each with twelve
    // points 30 degrees apart. The first point that passes wins, so "nearest" is only as fine as
    // the 4-unit ring step.
    for (float r = 0.0f; r < 80.0f; r += 4.0f)
        for (int k = 0; k < (r == 0.0f ? 1 : 12); ++k) {
            const float a = static_cast<float>(k) * math::kPi / 6.0f;
            const float x = p.x + std::cos(a) * r, z = p.z + std::sin(a) * r;
            // The larger of |x| and |z| measures distance to a square border, keeping 30 units
            // free along the world's edge.
            if (std::max(std::abs(x), std::abs(z)) > t.HalfSize() - 30.0f) continue;
            if (t.IsUnderWater(x, z) || t.InLava(x, z) || t.Height(x, z) < WorldTerrain::kWaterLevel + 1.0f) continue;
            if (t.RiverDistance(x, z) < t.riverWidth()) continue;
            if (t.Flatness(x, z) < 0.8f) continue;
            return t.Ground(x, z);
        }
    // When every candidate fails, the caller still gets a point: p set on the ground, without the
    // checks above.
    return t.Ground(p.x, p.z);
}

// Takes yaw in degrees. The result can be null, and Place skips such an object.
GameObject* PlaceTemplate(const std::string& path, const Vec3& at, float yaw) {
    return Resources::Instantiate(path, at + Vec3{0.0f, 0.05f, 0.0f}, math::Euler(0.0f, yaw, 0.0f));
}

// Degrees with 0 along +z, the way the animals face: a target straight along +x gives atan2(1, 0),
// which is 90.
float YawTowards(const Vec3& from, const Vec3& to) {
    const Vec3 d = math::Flat(to - from);
    return std::atan2(d.x, d.z) * math::kRad2Deg;
}

// Trees standing round a clearing: the trunk nearest to each of `count` points on a ring
// just outside it, and a spot between that trunk and the clearing.
void ForestEdge(const WorldTerrain& t, const std::vector<Vec3>& trees, Vec3 centre, float radius, int count,
                std::vector<Vec3>& out) {
    for (int i = 0; i < count; ++i) {
        // The half step centres each point in its share of the circle: a count of 4 gives 45, 135,
        // 225 and 315 degrees.
        const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2.0f * math::kPi;
        const Vec3 probe = centre + Vec3{std::cos(a), 0.0f, std::sin(a)} * (radius + 10.0f);
        const Vec3* best = nullptr;
        // Trees 25 units or more from the probe don't count; the probe itself then serves as the
        // spot.
        float bestD = 25.0f;
        for (const Vec3& tree : trees) {
            const float d = math::Distance(math::Flat(tree), math::Flat(probe));
            if (d < bestD) {
                bestD = d;
                best = &tree;
            }
        }
        // Steps 2.5 units from the trunk towards the clearing. Two probes with the same nearest
        // trunk give the same spot twice.
        const Vec3 base = best ? *best + Flat2(*best, centre) * 2.5f : probe;
        // Rejected spots are dropped, not moved, so a ring can yield fewer than `count`.
        if (t.IsUnderWater(base.x, base.z) || t.InLava(base.x, base.z)) continue;
        if (t.RiverDistance(base.x, base.z) < t.riverWidth() * 0.5f + 2.0f) continue;
        out.push_back(t.Ground(base.x, base.z));
    }
}

// The Respawner sits on a separate holder, not on the mushroom, so it doesn't depend on the
// mushroom's own object. The first mushroom is created here and handed over as the target.
void AddFoodSpot(Engine& engine, Transform* parent, const char* path, const Vec3& at, float regrow) {
    GameObject* spot = engine.CreateObject(std::string(path) + " Spot", parent);
    spot->transform().SetPosition(at);
    auto* respawner = spot->AddComponent<Respawner>();
    respawner->replace = path;
    respawner->delay = regrow;
    respawner->replaceHidden = true;
    respawner->target = Resources::Instantiate(path, at, math::kIdentity);
}

}  // namespace

Vec3 FamilyPlacer::DenSpot(const WorldTerrain& t) {
    const Vec3 start = t.spawnSites().front();
    // Between the start and the middle of the world, a short walk away.
    Vec3 dir = Flat2(start, Vec3{0.0f});
    // A unit direction has squared length 1, so this catches only a start at the world's middle,
    // where there is no direction to take.
    if (math::SqrMagnitude(dir) < 0.5f) dir = Vec3{1.0f, 0.0f, 0.0f};
    // Goes 30 units inward and 12 sideways: a start at (100, 0, 0) has dir (-1, 0, 0) and asks
    // DryLand for (70, 0, 12).
    return DryLand(t, start + dir * 30.0f + Vec3{dir.z, 0.0f, -dir.x} * 12.0f);
}

Vec3 FamilyPlacer::LakeMemberSpot(const WorldTerrain& t) {
    const Vec3 c = t.lake().center;
    Vec3 dir = Flat2(c, t.spawnSites().front());
    if (math::SqrMagnitude(dir) < 0.5f) dir = Vec3{0.0f, 0.0f, 1.0f};
    // On the shore a quarter turn round from the side facing the start.
    const Vec3 side = Vec3{dir.z, 0.0f, -dir.x};
    // dir and side are perpendicular unit vectors, so their normalised sum points 45 degrees away
    // from the start's direction, 8 units outside the lake's radius.
    return DryLand(t, c + math::Normalized(dir + side) * (t.lake().radius + 8.0f));
}

Vec3 FamilyPlacer::RiverMemberSpot(const WorldTerrain& t) {
    const auto& river = t.river();
    // One river point gives no direction, so the spot falls back to 60 units beyond the lake's +z
    // edge.
    if (river.size() < 2) return DryLand(t, t.lake().center + Vec3{0.0f, 0.0f, t.lake().radius + 60.0f});
    const std::size_t i = river.size() / 2;
    const Vec3 p = river[i];
    // With at least two points i is 1 or more, so i - 1 is valid; i + 1 is clamped because a
    // two-point river has i = 1 as its last index.
    const Vec3 along = Flat2(river[i - 1], river[std::min(i + 1, river.size() - 1)]);
    Vec3 across{along.z, 0.0f, -along.x};
    // The far bank: the side away from the start.
    if (glm::dot(across, t.spawnSites().front() - p) > 0.0f) across = -across;
    return DryLand(t, p + across * (t.riverWidth() + 20.0f));
}

Vec3 FamilyPlacer::ParentSpot(const WorldTerrain& t, int parentIndex) {
    const Vec3 site = t.spawnSites().size() > 1 ? t.spawnSites()[1] : t.spawnSites().front();
    // The angles are in radians; half a radian apart at 26 units puts the parents about 13 units
    // from each other before DryLand moves them.
    const float a = parentIndex == 0 ? 0.6f : 1.1f;
    return DryLand(t, site + Vec3{std::cos(a), 0.0f, std::sin(a)} * 26.0f);
}

FamilyPlacer::Placed FamilyPlacer::Place(Engine& engine, const WorldBuilder::World& world, const SpeciesInfo& species) {
    FamilyTemplates::Register();
    Placed out;
    const WorldTerrain& t = *world.terrain;
    const FamilyTuning& tuning = FamilyTuning::Get();
    // Without a world root the family object is created with a null parent.
    Transform* root = world.root ? &world.root->transform() : nullptr;
    GameObject* family = engine.CreateObject("Family", root);

    auto* controller = family->AddComponent<FamilyController>();
    controller->familyPrefab = FamilyTemplates::MemberPath(species.skin);
    controller->cubPrefab = FamilyTemplates::CubPath(species.skin);
    controller->createFollowingCubWhenBorn = true;
    out.controller = controller;

    // The den: a ring of stones round the home marker.
    const Vec3 den = DenSpot(t);
    GameObject* home = engine.CreateObject("Den", &family->transform());
    home->SetLayer(WorldLayers::kTriggers);
    home->transform().SetPosition(den);
    // The home trigger's radius of 4 ends inside the stones, which stand at 5.
    home->AddComponent<SphereCollider>(4.0f, Vec3{0.0f, 1.0f, 0.0f})->SetIsTrigger(true);
    home->AddComponent<HomeMarker>();
    // The den stays on the corner map's rim when far away, so the way home is never lost.
    MiniMapItemPlacer* homePlacer = MiniMapItemPlacer::Place(*home, "map_home", Vec4{1.0f, 0.85f, 0.3f, 1.0f}, 14.0f);
    if (MiniMapMarker* homeMarker = homePlacer->mapItem.get()) homeMarker->showAtBorder = true;
    static const MeshPtr stone = PropMeshes::Rock(211u, 0.8f);
    auto stoneMat = std::make_shared<Material>();
    stoneMat->name = "Den Stone";
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) / 7.0f * 2.0f * math::kPi;
        GameObject* s = engine.CreateObject("DenStone", &home->transform());
        s->SetLayer(WorldLayers::kProps);
        const Vec3 at = den + Vec3{std::cos(a), 0.0f, std::sin(a)} * 5.0f;
        // Each stone takes its own ground height, so the ring follows a slope, and is sunk by 0.1.
        s->transform().SetPosition(t.Ground(at.x, at.z) - Vec3{0.0f, 0.1f, 0.0f});
        s->AddComponent<MeshRenderer>(stone, stoneMat);
    }
    out.den = home;

    // The members: the mate waits at the den, one comes to meet the player by the lake,
    // one waits beyond the river.
    struct Spot {
        int number;
        Vec3 at;
        bool meets;
    };
    // The mate's offset is about 4.2 units from the den's centre, between trigger and stones. It
    // doesn't go through DryLand; only its height is corrected below.
    const Spot spots[] = {
        {1, den + Vec3{3.0f, 0.0f, 3.0f}, false},
        {2, LakeMemberSpot(t), true},
        {3, RiverMemberSpot(t), false},
    };
    for (const Spot& s : spots) {
        const Vec3 at = t.Ground(s.at.x, s.at.z);
        GameObject* o = PlaceTemplate(
            s.meets ? FamilyTemplates::MeetingMemberPath(species.skin) : FamilyTemplates::MemberPath(species.skin), at,
            YawTowards(at, t.spawnSites().front()));
        // A skipped member leaves no gap in the list, so identify members by familyNumber rather
        // than by index.
        if (!o) continue;
        o->SetName("FamilyMember_" + std::to_string(s.number));
        if (auto* m = o->GetComponent<FamilyMember>()) m->familyNumber = s.number;
        out.members.push_back(o);
    }
    for (int i = 0; i < 2; ++i) {
        const Vec3 at = ParentSpot(t, i);
        GameObject* o = PlaceTemplate(FamilyTemplates::ParentPath(species.skin), at, YawTowards(at, den));
        if (!o) continue;
        o->SetName("Parent_" + std::to_string(i));
        if (auto* p = o->GetComponent<Parent>()) p->parentIndex = i;
        out.parents.push_back(o);
    }

    // Food at the forest edges round the clearings and the lake, and in the cave.
    std::vector<Vec3> trees;
    if (world.root)
        if (Transform* treeRoot = world.root->transform().Find("Trees"))
            for (Transform* c : treeRoot->children()) trees.push_back(c->position());
    for (const Vec3& site : t.spawnSites())
        ForestEdge(t, trees, site, 18.0f, tuning.mushroomsPerForestEdge, out.foodSpots);
    // ForestEdge adds another 10, so the lake's ring lies 20 units beyond the shore.
    ForestEdge(t, trees, t.lake().center, t.lake().radius + 10.0f, tuning.mushroomsPerForestEdge, out.foodSpots);
    // Seeded from the world, so the same world gets the same food. The bonus mushrooms draw from
    // this generator too, so changing mushroomsInCave also shifts them.
    Pcg32 r(t.seed() * 7919u + 5u);
    for (int i = 0; i < tuning.mushroomsInCave; ++i) {
        // Thousandths of a radian: a full turn is just over 6283 of them.
        const float a = static_cast<float>(r.Below(6283)) / 1000.0f;
        const float d = t.shelter().radius * 0.45f * static_cast<float>(r.Below(1000)) / 1000.0f;
        const Vec3 c = t.shelter().center + Vec3{std::cos(a), 0.0f, std::sin(a)} * d;
        out.foodSpots.push_back(t.Ground(c.x, c.z));
    }
    // Bonus mushrooms along the way between the landmarks.
    const Vec3 marks[] = {t.spawnSites().front(), t.lake().center, t.shelter().center, RiverMemberSpot(t)};
    for (int i = 0; i < tuning.bonusMushrooms; ++i) {
        // The legs form a loop: i = 3 runs from the river spot back to the start, and i = 4
        // repeats the first leg.
        const Vec3 a = marks[static_cast<std::size_t>(i) % 4], b = marks[static_cast<std::size_t>(i + 1) % 4];
        out.bonusSpots.push_back(
            DryLand(t, math::Lerp(a, b, 0.3f + 0.4f * static_cast<float>(r.Below(1000)) / 1000.0f)));
    }
    GameObject* food = engine.CreateObject("Food", &family->transform());
    // Food mushrooms have a rigid body, so they start 0.3 above the spot and drop; foodSpots keeps
    // the ground points.
    for (const Vec3& at : out.foodSpots)
        AddFoodSpot(engine, &food->transform(), FamilyTemplates::kMushroom, at + Vec3{0.0f, 0.3f, 0.0f},
                    tuning.regrowSeconds);
    for (const Vec3& at : out.bonusSpots)
        AddFoodSpot(engine, &food->transform(), FamilyTemplates::kBonusMushroom, at, tuning.regrowSeconds);
    return out;
}

}  // namespace wk
