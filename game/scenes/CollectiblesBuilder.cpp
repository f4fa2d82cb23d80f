// CollectiblesBuilder: models, triggers, glints, guards and placers of the quest items.
#include "game/scenes/SceneMaterials.h"
#include "game/scenes/CollectiblesBuilder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEnums.h"
#include "game/creatures/Enemy.h"
#include "game/core/WorldLayers.h"
#include "game/scenes/WorldTerrain.h"
#include "game/world/Book.h"
#include "game/world/Chest.h"
#include "game/world/Gem.h"
#include "game/world/ItemPlacer.h"
#include "game/world/OtherMagicItem.h"
#include "game/world/ShowItems.h"

namespace wk {
namespace {

using scenes::Glow;
using scenes::Lit;

using Kind = CollectibleEntry::Kind;

// Four rows per table, one for each value of an item's low two type bits. MakeItem picks the row
// by the type's number, so the order of the rows is tied to the values of the item enumerations.
const Vec4 kChestColors[] = {
    {0.75f, 0.16f, 0.14f, 1}, {0.18f, 0.36f, 0.80f, 1}, {0.55f, 0.34f, 0.15f, 1}, {0.20f, 0.58f, 0.26f, 1}};
const Vec4 kGemColors[] = {
    {0.95f, 0.15f, 0.2f, 1}, {0.2f, 0.5f, 1.0f, 1}, {0.8f, 0.35f, 0.95f, 1}, {0.2f, 0.9f, 0.4f, 1}};
const Vec4 kBookColors[] = {
    {0.95f, 0.5f, 0.1f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.2f, 0.65f, 0.25f, 1}};
const Vec4 kOtherColors[] = {
    {0.85f, 0.15f, 0.12f, 1}, {0.6f, 0.3f, 0.8f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.25f, 0.75f, 0.3f, 1}};

// Colour is a state of the builder: each SetColor holds for the boxes after it, so moving a Box
// call past a SetColor repaints it.
MeshPtr ChestMesh(const Vec4& color) {
    MeshBuilder b("Chest");
    b.SetColor(color);
    b.Box({0, 0.25f, 0}, Vec3(0.45f, 0.25f, 0.3f));
    b.SetColor(MeshBuilder::Shade(color, 1.15f));
    // The lid is a little wider and deeper than the body (0.47 against 0.45, 0.32 against 0.3), so
    // it overhangs on all sides.
    b.Box({0, 0.6f, 0}, Vec3(0.47f, 0.1f, 0.32f));
    b.SetColor({0.95f, 0.78f, 0.2f, 1});
    b.Box({0, 0.45f, 0.33f}, Vec3(0.07f, 0.09f, 0.03f));
    // The two bands are deeper than body and lid (0.33 against 0.3 and 0.32). They stand proud of
    // both instead of sharing a face with them, which would flicker.
    b.Box({-0.3f, 0.4f, 0}, Vec3(0.03f, 0.3f, 0.33f));
    b.Box({0.3f, 0.4f, 0}, Vec3(0.03f, 0.3f, 0.33f));
    return b.Build();
}

// One shape per type, built around the item's own origin. There is no default case: a type outside
// the four adds no shape at all, so a new type needs a case here.
MeshPtr OtherMesh(OtherMagicItemType type, const Vec4& color) {
    MeshBuilder b(std::string(NameOf(type)));
    b.SetColor(color);
    switch (type) {
        case OtherMagicItemType::kClawRed:
            // i runs over -1, 0 and 1. The roots stand at x = -0.15, 0 and 0.15 and the tips at
            // -0.22, 0 and 0.22, so the claws fan out as they rise and lean forward.
            for (int i = -1; i <= 1; ++i) b.Limb({0.15f * i, 0.1f, 0}, {0.22f * i, 0.7f, 0.18f}, 0.09f, 0.01f, 6);
            b.SetColor(MeshBuilder::Shade(color, 0.7f));
            b.Box({0, 0.08f, 0}, Vec3(0.28f, 0.08f, 0.12f));
            break;
        case OtherMagicItemType::kSeedsPurple:
            // Steps of 1.26 radians are close to a fifth of a full turn (1.257), so five seeds
            // close the ring evenly. Odd seeds sit 0.05 higher, which breaks up the row.
            for (int i = 0; i < 5; ++i)
                b.Ellipsoid({0.16f * std::cos(i * 1.26f), 0.12f + 0.05f * (i % 2), 0.16f * std::sin(i * 1.26f)},
                            Vec3(0.09f, 0.12f, 0.09f), 4, 6);
            break;
        case OtherMagicItemType::kCauldronBlue:
            // The pot starts at 0.05 and is 0.45 high, so its rim is at 0.5, where the bright disc
            // of the contents begins. The disc's radius of 0.36 keeps it inside the rim's 0.4.
            b.Prism({0, 0.05f, 0}, 0.25f, 0.4f, 0.45f, 10);
            b.SetColor({0.4f, 0.9f, 1.0f, 1});
            b.Prism({0, 0.5f, 0}, 0.36f, 0.36f, 0.03f, 10);
            break;
        case OtherMagicItemType::kFeatherGreen:
            b.Ellipsoid({0, 0.45f, 0}, Vec3(0.12f, 0.45f, 0.03f), 5, 8);
            b.SetColor(MeshBuilder::Shade(color, 0.6f));
            b.Limb({0, 0.0f, 0}, {0, 0.9f, 0}, 0.015f, 0.01f, 4);
            break;
    }
    return b.Build();
}

// The glint: a bright star bobbing over the item, a thin beam of light and sparkles. The
// star and beam draw unlit, so they read against the landscape from 30 m and more.
void AddGlint(Engine& engine, GameObject& item, const Vec4& color) {
    const Vec3 tint{color};
    // The glint hangs under the item and not under its model, so the model's scale does not
    // stretch its height of 2.2.
    GameObject* glint = engine.CreateObject("Glint", &item.transform());
    glint->transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    MeshBuilder star("GlintStar");
    star.SetColor({1, 1, 1, 1});
    star.Octahedron({0, 0, 0}, 0.35f, 0.9f);
    // Mixing 60 % white into the tint keeps the star bright while the hue still shows: a red of
    // (0.95, 0.15, 0.2) becomes (0.98, 0.66, 0.68).
    glint->AddComponent<MeshRenderer>(star.Build(), Glow("Glint", glm::mix(tint, Vec3(1.0f), 0.6f)))->castShadows =
        false;
    // With -1 loops and Yoyo the star swells to 1.35 and shrinks back without end.
    Tween::Scale(glint->transform(), 1.35f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);

    // The beam is a child of the item, beside the star: it starts at the item's foot and does not
    // pulse with the star's scale.
    GameObject* beam = engine.CreateObject("Beam", &item.transform());
    MeshBuilder column("GlintBeam");
    column.SetColor({1, 1, 1, 1});
    column.Prism({0, 0, 0}, 0.22f, 0.06f, 10.0f, 6);
    beam->AddComponent<MeshRenderer>(column.Build(), Glow("GlintBeam", glm::mix(tint, Vec3(1.0f), 0.4f), 0.6f))
        ->castShadows = false;

    auto* light = glint->AddComponent<Light>(LightType::Point);
    light->color = glm::mix(color, Vec4(1.0f), 0.5f);
    light->range = 6.0f;
    light->intensity = 1.2f;

    GameObject* sparkles = engine.CreateObject("Sparkles", &glint->transform());
    sparkles->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* ps = sparkles->AddComponent<ParticleSystem>();
    ps->startLifetime = {0.6f, 1.2f};
    ps->startSpeed = {0.3f, 0.8f};
    ps->startSize = {0.12f, 0.25f};
    ps->startColor = {1.0f, 0.95f, 0.7f, 1.0f};
    // The end colour has an alpha of 0, so a spark turns from pale yellow to the item's colour
    // while it fades out and does not vanish abruptly.
    ps->endColor = {color.r, color.g, color.b, 0.0f};
    // At 8 sparks a second, living 0.6 to 1.2 s, about seven are in the air at a time.
    ps->rateOverTime = 8.0f;
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.6f;
    ps->randomSeed = 23;
}

// The player reacts to these exact strings, so a changed tag here must change there too. The last
// return is reached only by a value outside the enumeration.
const char* TagOf(Kind kind) {
    switch (kind) {
        case Kind::kChest: return "Chest";
        case Kind::kGem: return "Gem";
        case Kind::kBook: return "Book";
        case Kind::kOther: return "OtherMagicItem";
    }
    return "Untagged";
}

// The map icon of each kind: the things to collect are all drawn over the other icons.
const char* MapIconOf(Kind kind) {
    switch (kind) {
        case Kind::kChest: return "map_yellow";
        case Kind::kGem: return "map_blue";
        case Kind::kBook: return "book";
        case Kind::kOther: return "map_green";
    }
    return "map_yellow";
}

// The type is a bare number whose meaning depends on the kind: 1 names one thing for a chest and
// another for a gem. The name also labels the item's site group and the error about a missing
// guard.
std::string ItemName(const CollectibleEntry& e) {
    switch (e.kind) {
        case Kind::kChest: return "Chest " + EnumText(static_cast<ChestType>(e.type));
        case Kind::kGem: return "Gem " + EnumText(static_cast<GemType>(e.type));
        case Kind::kBook: return "Book " + EnumText(static_cast<BookType>(e.type));
        case Kind::kOther: return "OtherMagicItem " + EnumText(static_cast<OtherMagicItemType>(e.type));
    }
    return "Item";
}

// The item's object: trigger, model, glint and the kind's component.
QuestItem* MakeItem(Engine& engine, const CollectibleEntry& e, Transform* parent, const Vec3& at) {
    GameObject* o = engine.CreateObject(ItemName(e), parent);
    o->transform().SetPosition(at);
    o->SetTag(TagOf(e.kind));
    o->SetLayer(WorldLayers::kTriggers);
    // The trigger sits on the item's root, outside the scaled model, so its radius stays 2.2 m.
    // Centred 0.8 above the item, it spans heights from -1.4 to 3.0.
    o->AddComponent<SphereCollider>(CollectiblesBuilder::kTriggerRadius, Vec3{0.0f, 0.8f, 0.0f})->SetIsTrigger(true);

    GameObject* model = engine.CreateObject("Model", &o->transform());
    model->transform().SetLocalScale(Vec3{CollectiblesBuilder::kModelScale});
    // Keeping the low two bits holds the index within the four-row colour tables: type 2 gives row
    // 2, type 5 gives row 1. Only the colour wraps; the component below receives the full type.
    const int i = e.type & 3;
    QuestItem* item = nullptr;
    Vec4 color{1.0f};
    switch (e.kind) {
        case Kind::kChest: {
            color = kChestColors[i];
            model->AddComponent<MeshRenderer>(ChestMesh(color), Lit("Chest"));
            auto* c = o->AddComponent<Chest>();
            c->type = static_cast<ChestType>(e.type);
            c->showAtStart = e.showAtStart;
            item = c;
            break;
        }
        case Kind::kGem: {
            color = kGemColors[i];
            model->transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
            model->AddComponent<MeshRenderer>(PropMeshes::Gem(color), Lit("Gem"));
            auto* g = o->AddComponent<Gem>();
            g->type = static_cast<GemType>(e.type);
            item = g;
            break;
        }
        case Kind::kBook: {
            color = kBookColors[i];
            model->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
            model->transform().SetLocalEulerAngles({-20.0f, 0.0f, 0.0f});
            model->AddComponent<MeshRenderer>(PropMeshes::Book(color), Lit("Book"));
            auto* b = o->AddComponent<Book>();
            b->type = static_cast<BookType>(e.type);
            item = b;
            break;
        }
        case Kind::kOther: {
            color = kOtherColors[i];
            const auto type = static_cast<OtherMagicItemType>(e.type);
            model->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
            model->AddComponent<MeshRenderer>(OtherMesh(type, color), Lit("MagicItem"));
            auto* m = o->AddComponent<OtherMagicItem>();
            m->type = type;
            item = m;
            break;
        }
    }
    // Each of the four cases has set item by now, and it is used without a check, so a new kind
    // must create its component in the switch.
    item->markerColor = color;
    item->markerGraphic = MapIconOf(e.kind);
    AddGlint(engine, *o, color);
    return item;
}

// Guards stand in a ring around the item, placed by hand (they place and wake themselves).
std::vector<Ref<Enemy>> MakeGuards(const CollectibleEntry& e, Transform* parent, const Vec3& at,
                                   const WorldTerrain& terrain) {
    std::vector<Ref<Enemy>> guards;
    const int n = static_cast<int>(e.guards.size());
    for (int k = 0; k < n; ++k) {
        const std::string path = "Creatures/" + e.guards[static_cast<std::size_t>(k)];
        // A guard without a template is logged and skipped, while the others keep their places in
        // the ring, because the angle depends on k and the planned count, not on how many were
        // made.
        if (!Resources::HasTemplate(path)) {
            Log::Error(Str() << "CollectiblesBuilder: no creature template '" << path << "' to guard " << ItemName(e));
            continue;
        }
        GameObject* o = Resources::Instantiate(path);
        if (!o) continue;
        o->transform().SetParent(parent, true);
        // The quarter step turns the ring off the axes: three guards stand at 30, 150 and 270
        // degrees, a single one at 90, due north of the item.
        const float angle = 6.2831853f * (static_cast<float>(k) + 0.25f) / static_cast<float>(std::max(n, 1));
        const Vec3 p = at + Vec3{std::cos(angle), 0.0f, std::sin(angle)} * CollectiblesBuilder::kGuardDistance;
        // The height is taken at the guard's own spot, which on a slope differs from the item's.
        // The extra metre lets it settle from above instead of starting inside the ground.
        o->transform().SetPosition(terrain.Ground(p.x, p.z) + Vec3{0.0f, 1.0f, 0.0f});
        if (auto* enemy = o->GetComponent<Enemy>()) {
            enemy->isColliderTriggerEnemy = true;
            enemy->canColliderTriggerEnemyBeAttacked = true;
            guards.emplace_back(enemy);
        }
    }
    return guards;
}

}  // namespace

GameObject* CollectiblesBuilder::BuildIsland(Engine& engine, const CollectibleSites& sites, Transform* parent) {
    GameObject* island = engine.CreateObject("Island", parent);
    // The centre lies at water level, not at sites.island.y, which already includes the island's
    // top; the terrace heights below are added to this point and would otherwise count it twice.
    const Vec3 c{sites.island.x, WorldTerrain::kWaterLevel, sites.island.z};
    island->transform().SetPosition(c);
    // Three terraces a paw can climb out of the water: tops 0.4 m apart.
    const float tops[] = {sites.islandTop - 0.8f, sites.islandTop - 0.4f, sites.islandTop};
    // With the default radius of 9 and top of 1.2, the terraces have radii of 9, 6.75 and 4.5 and
    // tops 0.4, 0.8 and 1.2 over the water.
    const float radii[] = {sites.islandRadius, sites.islandRadius * 0.75f, sites.islandRadius * 0.5f};
    const float bottom = -8.0f;
    for (int i = 0; i < 3; ++i) {
        GameObject* step = engine.CreateObject("IslandTerrace " + std::to_string(i), &island->transform());
        step->SetTag("Terrain");
        step->SetLayer(WorldLayers::kTerrain);
        // Each terrace is a full column from the common bottom up to its own top. The lowest is
        // 0.4 + 8 = 8.4 high and centred at -3.8, so it spans -8 to 0.4.
        const float h = tops[i] - bottom;
        step->transform().SetPosition(c + Vec3{0.0f, bottom + h * 0.5f, 0.0f});
        // A square box stands in for the nine-sided rock, with sides of 1.6 radii: 14.4 m for the
        // lowest terrace.
        step->AddComponent<BoxCollider>(Vec3{radii[i] * 1.6f, h, radii[i] * 1.6f});
        MeshBuilder b("IslandTerrace");
        b.SetColor(i == 2 ? Vec4{0.42f, 0.62f, 0.28f, 1} : Vec4{0.55f, 0.52f, 0.45f, 1});
        b.SetColorJitter(0.06f, 31u + static_cast<std::uint32_t>(i));
        // The object's origin is the column's middle, so the mesh starts half a height below it
        // and lines up with the box.
        b.Prism({0, -h * 0.5f, 0}, radii[i] * 1.05f, radii[i], h, 9);
        step->AddComponent<MeshRenderer>(b.Build(), Lit("IslandRock"));
    }
    return island;
}

// The sites come first, as the island and the place of each item are derived from them. Each entry
// then gets a group of its own holding the item, its guards and, where needed, the placer that
// links them.
CollectiblesBuilder::Built CollectiblesBuilder::Build(Engine& engine, const WorldTerrain& terrain, Transform* parent,
                                                      const CollectiblePlan& plan) {
    Built built;
    built.sites = CollectibleSites::Find(terrain);
    built.island = BuildIsland(engine, built.sites, parent);
    built.root = engine.CreateObject("MagicItems", parent);
    built.root->AddComponent<ShowItems>();

    for (const CollectibleEntry& e : plan.items) {
        // Named gives nothing for an unknown site, and the result is used unchecked. This relies
        // on the plan holding only known names, which its reader sees to.
        const Vec3 site = *built.sites.Named(e.site);
        const Vec3 flat = site + Vec3{e.offset.x, 0.0f, e.offset.y};
        Vec3 at = terrain.Ground(flat.x, flat.z);
        // The island is made of separate objects that the terrain's height does not include, so
        // the height is set to the top terrace. An offset that leaves this terrace would hang the
        // item in the air over a lower one.
        if (e.site == "island") at.y = WorldTerrain::kWaterLevel + built.sites.islandTop;

        GameObject* group = engine.CreateObject("Site " + ItemName(e), &built.root->transform());
        QuestItem* item = MakeItem(engine, e, &group->transform(), at + Vec3{0.0f, 0.05f, 0.0f});
        std::vector<Ref<Enemy>> guards = MakeGuards(e, &group->transform(), at, terrain);
        switch (e.kind) {
            case Kind::kChest:
                // Only a chest that starts hidden needs a placer to reveal it. The casts in this
                // switch hold because MakeItem chose the component by the same kind.
                if (!e.showAtStart) {
                    auto* placer = group->AddComponent<ChestPlacer>();
                    placer->chest = static_cast<Chest*>(item);
                    placer->enemies = guards;
                }
                break;
            case Kind::kGem: {
                auto* placer = group->AddComponent<GemPlacer>();
                placer->gem = static_cast<Gem*>(item);
                placer->enemies = guards;
                break;
            }
            // Books and other magic items get no placer; they hold their guards themselves.
            case Kind::kBook: static_cast<Book*>(item)->enemies = guards; break;
            case Kind::kOther: static_cast<OtherMagicItem*>(item)->guardingEnemies = guards; break;
        }
        // The group is switched off last, once item, guards and placer are linked. The root stays
        // active, with ShowItems on it.
        group->SetActive(false);
        built.items.push_back(item);
    }
    return built;
}

}  // namespace wk
