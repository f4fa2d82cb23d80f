// ProgressionContent: the scene effects, the surprises and (with the creatures) the boss
// ladder.
#include "game/scenes/ProgressionContent.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Random.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/GameData.h"
#include "game/creatures/BossAndClanController.h"
#include "game/player/EffectsHandler.h"
#include "game/player/SpellVisuals.h"
#include "game/player/SurpriseObject.h"
#include "game/player/SurpriseObjectController.h"
#include "game/content/SurpriseTable.h"
#include "game/scenes/FamilyTemplates.h"
#include "game/core/WorldLayers.h"
#include "game/session/GameController.h"

namespace wk {
namespace {

// Shared key: BuildSurprises makes sure a clip exists under it before BuildSurprise loads it for
// each pickup.
constexpr const char* kPickupSound = "Sounds/Surprise-Pickup";

MaterialPtr Glowing(const std::string& name, Vec3 emission) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->emission = emission;
    return m;
}

// A crate banded in gold, or a speckled egg: both glow softly and shed sparkles.
MeshPtr SurpriseMesh(bool egg, std::uint32_t seed) {
    MeshBuilder mb(egg ? "Surprise Egg" : "Surprise Crate");
    if (egg) {
        mb.SetColor({0.95f, 0.88f, 0.70f, 1.0f});
        mb.SetColorJitter(0.06f, seed);
        mb.Ellipsoid(Vec3{0.0f, 0.55f, 0.0f}, Vec3{0.42f, 0.58f, 0.42f}, 6, 9);
        mb.SetColor({0.85f, 0.35f, 0.75f, 1.0f});
        // Six spots about 60 degrees apart. Their heights run 0.45, 0.57, 0.69 and then repeat, so
        // spots facing each other across the egg sit level.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 1.047f;
            mb.Ellipsoid(Vec3{0.38f * std::cos(a), 0.45f + 0.12f * static_cast<float>(i % 3), 0.38f * std::sin(a)},
                         Vec3{0.09f}, 2, 4);
        }
    } else {
        mb.SetColor({0.62f, 0.40f, 0.20f, 1.0f});
        mb.SetColorJitter(0.05f, seed);
        mb.Box(Vec3{0.0f, 0.45f, 0.0f}, Vec3{0.45f});
        mb.SetColor({1.0f, 0.82f, 0.28f, 1.0f});
        // The bands reach 0.47 where the crate's sides stop at 0.45, so the gold stands slightly
        // proud of the wood instead of sharing its surface and flickering.
        mb.Box(Vec3{0.0f, 0.45f, 0.0f}, Vec3{0.47f, 0.08f, 0.47f});
        mb.Box(Vec3{0.0f, 0.45f, 0.0f}, Vec3{0.08f, 0.47f, 0.47f});
        mb.SetColor({1.0f, 0.95f, 0.6f, 1.0f});
        mb.Octahedron(Vec3{0.0f, 0.92f, 0.0f}, 0.12f, 0.3f);  // a "?" gem on the lid
    }
    return mb.Build();
}

// One set of colours, two behaviours: a single burst for the pickup, or a slow endless shimmer for
// a waiting surprise. World space leaves sparkles where they were shed if the object moves.
ParticleSystem* Sparkles(GameObject* o, bool burst) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = burst ? 0.4f : 0.7f;
    ps->simulationSpace = ParticleSpace::World;
    ps->startColor = {1.0f, 0.9f, 0.45f, 1.0f};
    ps->endColor = {1.0f, 0.6f, 0.9f, 0.0f};
    ps->maxParticles = 120;
    if (burst) {
        ps->looping = false;
        ps->duration = 1.2f;
        ps->rateOverTime = 0.0f;
        // The steady rate is zero, so this burst is the only source of particles; its 70 fit under
        // the limit of 120.
        ps->bursts.push_back(ParticleBurst{0.0f, 70, 1, 0.0f});
        ps->startSpeed = FloatRange{3.0f, 8.0f};
        ps->startLifetime = FloatRange{0.6f, 1.1f};
        ps->startSize = FloatRange{0.2f, 0.4f};
        ps->gravityModifier = 0.3f;
    } else {
        // Ten a second living at most 1.6 seconds keeps about 16 alive, well under the limit.
        ps->rateOverTime = 10.0f;
        ps->startSpeed = FloatRange{0.2f, 0.8f};
        ps->startLifetime = FloatRange{0.8f, 1.6f};
        ps->startSize = FloatRange{0.12f, 0.25f};
        // Negative gravity lets the sparkles drift upwards.
        ps->gravityModifier = -0.05f;
    }
    return ps;
}

// Builds one surprise, switched off. Even indices give crates and odd ones eggs, while names count
// from one: index 0 is the crate "Surprise_1", index 1 the egg "Surprise_2".
GameObject* BuildSurprise(Engine& engine, GameObject* parent, const Vec3& at, int index) {
    const bool egg = index % 2 == 1;
    GameObject* root = engine.CreateObject("Surprise_" + std::to_string(index + 1), &parent->transform());
    root->SetTag(SurpriseObject::kTag);
    root->SetLayer(WorldLayers::kTriggers);
    root->transform().SetPosition(at);
    // Centred on the root, the trigger reaches from 0.9 below it to 0.9 above.
    auto* box = root->AddComponent<BoxCollider>(Vec3{1.4f, 1.8f, 1.4f}, Vec3{0.0f, 0.0f, 0.0f});
    box->SetIsTrigger(true);
    auto* surprise = root->AddComponent<SurpriseObject>();

    GameObject* model = engine.CreateObject("Model", &root->transform());
    GameObject* mesh = engine.CreateObject("Mesh", &model->transform());
    // The mesh is modelled from its foot upwards, so lowering it by 0.9 sets that foot at the
    // bottom of the trigger box. Change one height and the other must follow.
    mesh->transform().SetLocalPosition(Vec3{0.0f, -0.9f, 0.0f});
    mesh->AddComponent<MeshRenderer>(SurpriseMesh(egg, static_cast<std::uint32_t>(index + 1)),
                                     Glowing(egg ? "Surprise Egg" : "Surprise Crate", {0.35f, 0.28f, 0.08f}));
    surprise->model = model;

    GameObject* glow = engine.CreateObject("Glow", &root->transform());
    Sparkles(glow, false);
    surprise->glowEffect = glow;

    GameObject* pickup = engine.CreateObject("PickupBurst", &root->transform());
    Sparkles(pickup, true);
    auto* chime = pickup->AddComponent<AudioSource>();
    chime->SetClip(Resources::Load<AudioClip>(kPickupSound));
    chime->SetPlayOnAwake(true);
    chime->SetSpatialBlend(1.0f);
    chime->SetMaxDistance(60.0f);
    // Off until the pickup: the burst and the play-on-awake chime both wait for this object to be
    // switched on.
    pickup->SetActive(false);
    surprise->pickupEffect = pickup;

    root->SetActive(false);
    return root;
}

void BuildSurprises(Engine& engine, const WorldBuilder::World& world, GameController& controller) {
    // A clip already stored under the key wins; the chime is synthesised only when none is found.
    // This must run before any surprise is built.
    if (!Resources::Load<AudioClip>(kPickupSound)) {
        SynthPatch p = Synth::Chime(988.0f);
        p.name = "surprise pickup";
        Resources::Add<AudioClip>(kPickupSound, Synth::Render(p));
    }
    const SurpriseTable& table = SurpriseTable::Shipped();
    GameObject* root = engine.CreateObject("SurpriseObjects", world.root ? &world.root->transform() : nullptr);
    auto* placer = root->AddComponent<SurpriseObjectController>();
    placer->surprisesData = table.surprises;
    // Without terrain there is nowhere to put surprises, and the game controller's pointer is left
    // as it was.
    if (!world.terrain) return;
    int i = 0;
    // The list may be shorter than the table asks for. Each root starts 40 above its spot, so
    // ground at height 12 puts it at 52.
    for (const Vec3& spot : ProgressionContent::SurpriseSpots(*world.terrain, table.spots))
        BuildSurprise(engine, root, spot + Vec3{0.0f, 40.0f, 0.0f}, i++);
    controller.surpriseObjectController = placer;
}

// An anchor at a landmark, facing `facing`: the ladder fans its creatures out behind it.
GameObject* Anchor(Engine& engine, GameObject* parent, const std::string& name, const Vec3& at, const Vec3& facing) {
    GameObject* o = engine.CreateObject(name, &parent->transform());
    o->transform().SetPosition(at);
    const Vec3 flat = math::Flat(facing);
    // A facing with no horizontal length has no heading to turn to, so the anchor keeps its
    // default rotation.
    if (glm::length(flat) > 1e-3f) o->transform().SetRotation(math::LookRotation(math::Normalized(flat)));
    return o;
}

// Copies the boss data into the ladder's own lists, then resolves the named landmarks into anchors
// it can spawn at. Without terrain no ladder is made.
void BuildBossLadder(Engine& engine, const WorldBuilder::World& world, GameController& controller,
                     ReskinGameType skin) {
    if (!world.terrain) return;
    const WorldTerrain& t = *world.terrain;
    const BossLadderData& data = GameData::Get().bosses;
    GameObject* root = engine.CreateObject("BossLadder", world.root ? &world.root->transform() : nullptr);
    GameObject* holder = engine.CreateObject("BossAndClanController", &root->transform());
    auto* ladder = holder->AddComponent<BossAndClanController>();

    auto convert = [](const std::vector<BossLadderEntry>& in) {
        std::vector<BossEnemyData> out;
        out.reserve(in.size());
        for (const BossLadderEntry& e : in)
            out.push_back(BossEnemyData{e.creature, e.helper, e.maxHelpers, e.bossType});
        return out;
    };
    ladder->normalBossesData = convert(data.normal);
    ladder->clanBossesData = convert(data.clans);
    ladder->superBossesData = convert(data.super);
    for (const WaterPackEntry& w : data.water)
        ladder->waterEnemiesData.push_back(WaterEnemyData{w.creature, w.maxCount});
    for (const ClanFamilyEntry& f : data.family)
        ladder->myClanData.push_back(MyClanData{f.familyNumber, Vec4{f.tint, 1.0f}, f.shouldBeNear});
    ladder->familyMemberPrefab = FamilyTemplates::MemberPath(skin);

    // Serves both as the point the lava and cave anchors are pushed towards and as the height the
    // ridge search has to beat.
    const Vec3 centre = t.Ground(0.0f, 0.0f);
    // Turns a landmark's name into a place and a facing. A name that matches none of the cases
    // falls through to the ridge.
    auto landmark = [&](const std::string& name) -> std::pair<Vec3, Vec3> {
        if (name == "lava") {
            const Vec3 out = math::Normalized(math::Flat(centre - t.lava().center));
            // Past the rim on the side of the world's centre. Lava of radius 20 centred at x = 100
            // puts the anchor at x = 66, which is 34 from its middle.
            const Vec3 at = t.lava().center + out * (t.lava().radius + 14.0f);
            return {t.Ground(at.x, at.z), -out};  // facing the lava: its creatures stand clear of it
        }
        if (name == "cave") {
            const Vec3 out = math::Normalized(math::Flat(centre - t.shelter().center));
            const Vec3 at = t.shelter().center + out * (t.shelter().radius + 8.0f);
            return {t.Ground(at.x, at.z), -out};
        }
        // Takes the lake's own centre without going through Ground, which would give the height of
        // the bed.
        if (name == "lake") return {t.lake().center, Vec3{0.0f, 0.0f, 1.0f}};
        if (name == "river") {
            const auto& river = t.river();
            // The middle point of the course, index 2 of five; a world without a river uses the
            // lake instead.
            const Vec3 mid = river.empty() ? t.lake().center : river[river.size() / 2];
            return {mid, Vec3{0.0f, 0.0f, 1.0f}};
        }
        // The ridge: the highest open ground, away from the rim.
        Vec3 best = centre;
        // Only the inner three quarters are searched, in steps of 16. A half size of 200 gives 19
        // samples along each axis, from -150 to 138. If none is higher than the centre, flat
        // enough and free of lava, the centre itself is used.
        const float half = t.HalfSize() * 0.75f;
        for (float x = -half; x <= half; x += 16.0f)
            for (float z = -half; z <= half; z += 16.0f)
                if (t.Height(x, z) > best.y && t.Flatness(x, z) > 0.8f && !t.InLava(x, z)) best = t.Ground(x, z);
        return {best, math::Flat(best - centre)};  // facing outwards: its creatures come down towards the middle
    };

    // Land anchors get a parent of their own because the ladder is handed that parent; water
    // anchors hang elsewhere and are listed one by one, which keeps the two kinds apart.
    GameObject* spawns = engine.CreateObject("BossSpawnPoints", &root->transform());
    for (const std::string& name : data.spawnPoints) {
        const auto [at, facing] = landmark(name);
        Anchor(engine, spawns, "Spawn_" + name, at, facing);
    }
    ladder->spawnPointsParent = spawns;
    for (const std::string& name : data.waterPoints) {
        const auto [at, facing] = landmark(name);
        ladder->waterPoints.emplace_back(Anchor(engine, root, "WaterPoint_" + name, at, facing));
    }
    controller.bossAndClanController = ladder;
}

}  // namespace

// Draws random points and keeps those on good ground and far enough from earlier ones, relaxing
// the distance rule near the end. It can return fewer than `count`, and nothing for zero.
std::vector<Vec3> ProgressionContent::SurpriseSpots(const WorldTerrain& terrain, int count) {
    // A seeded walk over a jittered grid, so the spots spread out instead of clumping.
    std::vector<Vec3> spots;
    // Seeded from the terrain alone, so the same world always gets the same spots. Adding or
    // reordering draws would move them all.
    Pcg32 rng(terrain.seed() * 7919u + 17u);
    const float half = terrain.HalfSize() * 0.82f;
    // For ten spots there are at most 400 tries; the first 300 insist on spacing and the last 100
    // accept crowded places.
    for (int attempt = 0; attempt < count * 40 && static_cast<int>(spots.size()) < count; ++attempt) {
        // Maps 0..9999 onto -1 up to just under 1, then scales it to the area.
        const float x = (static_cast<float>(rng.Below(10000)) / 10000.0f * 2.0f - 1.0f) * half;
        const float z = (static_cast<float>(rng.Below(10000)) / 10000.0f * 2.0f - 1.0f) * half;
        // Wet, burning or steep ground is refused on every try; only the spacing rule is ever
        // relaxed.
        if (terrain.IsUnderWater(x, z) || terrain.InLava(x, z) || terrain.Flatness(x, z) < 0.85f) continue;
        bool crowded = false;
        for (const Vec3& s : spots)
            if (glm::length(math::Flat(s - Vec3{x, 0.0f, z})) < half * 0.3f) crowded = true;
        if (crowded && attempt < count * 30) continue;
        spots.push_back(terrain.Ground(x, z));
    }
    return spots;
}

// The controller receives its surprise placer and boss ladder from the two builders called here;
// the effects handler is simply placed in the scene.
void ProgressionContent::Build(Engine& engine, const WorldBuilder::World& world, GameController& controller,
                               ReskinGameType skin) {
    SpellVisuals::Register();
    GameObject* effects = engine.CreateObject("SceneEffects");
    effects->AddComponent<EffectsHandler>();
    BuildSurprises(engine, world, controller);
    BuildBossLadder(engine, world, controller, skin);
}

}  // namespace wk
