// WorldMapBuilder: camera, picture and the lake's marker.
#include "game/scenes/WorldMapBuilder.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <memory>
#include <utility>

#include "engine/graphics/Camera.h"
#include "engine/procgen/TopDownMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/content/WorldLook.h"
#include "game/core/MiniMapItemPlacer.h"
#include "game/scenes/WorldTerrain.h"
#include "game/ui/FullScreenMap.h"

namespace wk {
namespace {

TopDownMapStyle StyleOf(const WorldLook& look) {
    TopDownMapStyle s;
    s.ground.waterLevel = WorldTerrain::kWaterLevel;
    s.ground.snowHeight = look.snowHeight;
    s.ground.sand = Vec4(look.sand, 1.0f);
    s.ground.grass = Vec4(look.grass, 1.0f);
    s.ground.grassHigh = Vec4(look.grassHigh, 1.0f);
    s.ground.rock = Vec4(look.rock, 1.0f);
    s.ground.snow = Vec4(look.snow, 1.0f);
    s.ground.seabed = Vec4(look.seabed, 1.0f);
    s.water.shallow = Vec4(look.waterShallow, 1.0f);
    s.water.deep = Vec4(look.waterDeep, 1.0f);
    s.water.foam = Vec4(glm::mix(look.waterShallow, Vec3(1.0f), 0.5f), 1.0f);
    s.outside = Vec4(look.fog * 0.35f, 1.0f);
    return s;
}

// A disc laid over the picture where the world point `c` with radius `r` metres lies.
void Disc(Bitmap& p, const Camera& cam, const Vec3& c, float r, const Vec4& colour) {
    const Vec3 v = cam.WorldToViewportPoint({c.x, 0.0f, c.z});
    const float metresPerPixel = cam.orthographicSize() * 2.0f / static_cast<float>(p.height);
    const float pr = r / metresPerPixel;
    const float cx = v.x * static_cast<float>(p.width), cy = (1.0f - v.y) * static_cast<float>(p.height);
    for (int y = static_cast<int>(cy - pr) - 1; y <= static_cast<int>(cy + pr) + 1; ++y)
        for (int x = static_cast<int>(cx - pr) - 1; x <= static_cast<int>(cx + pr) + 1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > pr + 0.5f) continue;
            Vec4 c2 = colour;
            c2.a *= math::Clamp01(pr + 0.5f - d);  // a soft edge
            p.Blend(x, y, c2);
        }
}

std::shared_ptr<const Bitmap> DrawPicture(const WorldBuilder::World& world, const WorldLook& look, const Camera& cam) {
    const WorldTerrain& t = *world.terrain;
    auto picture = std::make_shared<Bitmap>(
        TopDownMap::Draw(t.field(), StyleOf(look), cam, WorldMapBuilder::kPictureSide, WorldMapBuilder::kPictureSide));
    // Woods as dark green specks, so forests and clearings read from above.
    const Vec4 wood{look.foliage * 0.55f, 0.75f};
    if (world.root)
        if (Transform* trees = world.root->transform().Find("Scenery/Trees"))
            for (Transform* tree : trees->children()) Disc(*picture, cam, tree->position(), 2.6f, wood);
    // The lava field glows; the shelter's rock roof is a dark patch.
    const WorldTerrain::Circle& lava = t.lava();
    if (lava.radius > 0.0f) {
        Disc(*picture, cam, lava.center, lava.radius, Vec4{0.55f, 0.12f, 0.05f, 0.95f});
        Disc(*picture, cam, lava.center, lava.radius * 0.75f, Vec4{1.0f, 0.45f, 0.1f, 0.95f});
    }
    const WorldTerrain::Circle& shelter = t.shelter();
    if (shelter.radius > 0.0f) Disc(*picture, cam, shelter.center, shelter.radius, Vec4{0.18f, 0.16f, 0.15f, 0.8f});
    return picture;
}

// What the picture depends on: the world's seed and the colours it is painted in.
std::string KeyOf(std::uint64_t seed, const WorldLook& look) {
    std::ostringstream key;
    key << seed;
    for (const Vec3& c : {look.sand, look.grass, look.grassHigh, look.rock, look.snow, look.seabed, look.waterShallow,
                          look.waterDeep, look.foliage, look.fog})
        key << ' ' << c.r << ',' << c.g << ',' << c.b;
    key << ' ' << look.snowHeight;
    return key.str();
}

}  // namespace

void WorldMapBuilder::Build(Engine& engine, const WorldBuilder::World& world, const WorldLook& look,
                            FullScreenMap* map) {
    if (!world.terrain) return;
    const WorldTerrain& t = *world.terrain;
    Transform* parent = world.root ? &world.root->transform() : nullptr;

    // Straight down, north (+z) up and east (+x) right; it never draws, it only projects.
    GameObject* camObject = engine.CreateObject("FullScreenMapCamera", parent);
    camObject->transform().SetPosition({t.field().OriginX(), 600.0f, t.field().OriginZ()});
    camObject->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(t.HalfSize() + kMargin);
    cam->SetAspect(1.0f);
    cam->SetFarClipPlane(1200.0f);
    cam->SetDrawsImage(false);
    cam->SetEnabled(false);  // not counted by visibility either

    // The lake is a place to drink and swim: marked on both maps.
    const WorldTerrain::Circle& lake = t.lake();
    if (lake.radius > 0.0f) {
        GameObject* mark = engine.CreateObject("LakeMarker", parent);
        mark->transform().SetPosition(lake.center);
        MiniMapItemPlacer::Place(*mark, "map_water", Vec4(look.waterShallow, 1.0f), 14.0f);
    }

    if (!map) return;
    map->fullScreenMapCamera = cam;
    // One picture per world: scene reloads of the same world reuse it.
    static std::map<std::string, std::shared_ptr<const Bitmap>> drawn;
    auto& picture = drawn[KeyOf(t.seed(), look)];
    if (!picture) picture = DrawPicture(world, look, *cam);
    if (Image* image = map->mapPicture.get()) image->picture = picture;
}

}  // namespace wk
