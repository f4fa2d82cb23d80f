// WorldBuilder: the open world's objects.
#include "game/scenes/WorldBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"

#include "engine/audio/AudioListener.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/procgen/TerrainChunk.h"
#include "engine/procgen/TerrainMesher.h"
#include "engine/procgen/WaterMesher.h"
#include "game/core/WorldLayers.h"
#include "game/world/CloudDrift.h"
#include "game/world/FireFlicker.h"
#include "game/world/WeatherFollower.h"

namespace wk {
namespace {

// Gives a fresh material on each call, so a caller may change its emission or shadow flags without
// touching other objects. Objects share a look by being handed the same pointer, as the bonfires
// are.
MaterialPtr MakeMaterial(const std::string& name, ShadingMode shading = ShadingMode::Lit) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shading = shading;
    return m;
}

// The center is a world position even when a parent is given, and size is the full extent of the
// box, not half of it. Nothing is drawn: callers add a renderer, or a child with one, where the
// box should be seen.
GameObject* Solid(Engine& engine, const std::string& name, Transform* parent, const Vec3& center, const Vec3& size,
                  int layer, const std::string& tag = "Untagged") {
    GameObject* go = engine.CreateObject(name, parent);
    go->transform().SetPosition(center);
    go->SetLayer(layer);
    go->SetTag(tag);
    go->AddComponent<BoxCollider>(size);
    return go;
}

GameObject* Trigger(Engine& engine, const std::string& name, Transform* parent, const Vec3& center, const Vec3& size,
                    const std::string& tag) {
    GameObject* go = Solid(engine, name, parent, center, size, WorldLayers::kTriggers, tag);
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
}

// The shelter's inside: stalactites under the slab, a darker floor of packed earth and
// stone that follows the ground, and glowing mushrooms with a faint cold light.
void DressCave(Engine& engine, const WorldTerrain& t, Transform* parent, const WorldTerrain::Circle& c,
               float roofHeight, const Vec3& roofSize) {
    Pcg32 r(static_cast<std::uint32_t>(c.center.x * 13.0f + c.center.z * 7.0f) + 5u);
    // Draws in steps of one ten-thousandth of the range, both ends included. The results depend on
    // the order of the calls, so an extra draw in the middle shifts whatever is drawn after it.
    auto between = [&r](float a, float b) { return a + (b - a) * static_cast<float>(r.Below(10001)) / 10000.0f; };

    MeshBuilder drips("Stalactites");
    drips.SetColorJitter(0.07f, 9);
    drips.SetColor({0.40f, 0.37f, 0.35f, 1.0f});
    for (int i = 0; i < 28; ++i) {
        // Staying within 45% of the roof's size keeps the roots under the slab: on a roof 44 m
        // wide they reach 19.8 m from the middle, where the edge is at 22 m.
        const float x = between(-roofSize.x * 0.45f, roofSize.x * 0.45f),
                    z = between(-roofSize.z * 0.45f, roofSize.z * 0.45f);
        const float len = between(0.8f, 3.2f), rad = len * between(0.12f, 0.2f);
        // The base radius is zero and the top radius is rad, which makes the point. The extra 0.1
        // m sinks the root into the slab so no gap shows: a length of 2 m under a 16 m roof runs
        // from 14 m to 16.1 m.
        drips.Prism({x, roofHeight - len, z}, 0.0f, rad, len + 0.1f, 5);  // a cone hanging point down
    }
    GameObject* dripObject = engine.CreateObject("Stalactites", parent);
    // The cones were built around the shelter's centre as origin, so the object has to stand
    // there.
    dripObject->transform().SetPosition(c.center);
    dripObject->AddComponent<MeshRenderer>(drips.Build(), MakeMaterial("CaveStone"));

    MeshBuilder floor("CaveFloor");
    floor.SetColorJitter(0.05f, 4);
    const Vec4 earth{0.30f, 0.27f, 0.24f, 1.0f};
    // The floor reaches 2 m past the roof on each side. For a 44 by 32 m roof that is 48 by 36 m,
    // or 24 by 18 squares of 2 m.
    const float hx = roofSize.x * 0.5f + 2.0f, hz = roofSize.z * 0.5f + 2.0f, step = 2.0f;
    auto ground = [&](float x, float z) {
        // Terrain height is absolute, so the centre's height is taken off to make it local to the
        // object. The 0.06 m lift keeps the floor from flickering against the terrain it follows.
        return Vec3(x, t.Height(c.center.x + x, c.center.z + z) - c.center.y + 0.06f, z);
    };
    // The small margin in the loop bounds stops rounding in the running sum from adding one more
    // row past the edge.
    for (float z = -hz; z < hz - 1e-3f; z += step)
        for (float x = -hx; x < hx - 1e-3f; x += step) {
            // Lighter toward the open sides, where daylight reaches in.
            const float edge = std::max(std::abs(x) / hx, std::abs(z) / hz);
            // Squaring holds the middle dark for longer: halfway out the edge value is 0.5 and the
            // blend is just 0.25, while at the rim it is the full light colour.
            floor.SetColor(glm::mix(earth, Vec4(0.42f, 0.40f, 0.34f, 1.0f), edge * edge));
            // This corner order makes the quad face upward. Neighbouring quads sample the ground
            // at the same corner points, so the sheet has no cracks.
            floor.Quad(ground(x, z), ground(x, z + step), ground(x + step, z + step), ground(x + step, z));
        }
    GameObject* floorObject = engine.CreateObject("CaveFloor", parent);
    floorObject->transform().SetPosition(c.center);
    auto floorMat = MakeMaterial("CaveFloor");
    floorMat->castShadows = false;
    floorObject->AddComponent<MeshRenderer>(floor.Build(), floorMat);

    auto glow = MakeMaterial("GlowMushroom");
    glow->emission = {0.15f, 0.55f, 0.6f};
    glow->castShadows = false;
    const MeshPtr shroom = PropMeshes::Mushroom(3);
    for (int i = 0; i < 10; ++i) {
        // Sides alternate and the distance starts at a quarter of the roof's width, which leaves
        // the middle clear: for 44 m the mushrooms stand 11 to 19.8 m from the centre line.
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const float x = side * between(roofSize.x * 0.25f, roofSize.x * 0.45f),
                    z = between(-roofSize.z * 0.4f, roofSize.z * 0.4f);
        GameObject* m = engine.CreateObject("GlowMushroom", parent);
        // Unlike the floor mesh, these are placed one by one in world space, so the terrain height
        // is used as it is.
        m->transform().SetPosition(Vec3(c.center.x + x, t.Height(c.center.x + x, c.center.z + z), c.center.z + z));
        m->transform().SetLocalScale(Vec3(between(1.2f, 2.2f)));
        m->AddComponent<MeshRenderer>(shroom, glow);
    }
    GameObject* lightObject = engine.CreateObject("CaveGlow", parent);
    lightObject->transform().SetPosition(c.center + Vec3(0.0f, 3.0f, 0.0f));
    auto* light = lightObject->AddComponent<Light>(LightType::Point);
    light->color = {0.35f, 0.8f, 0.85f, 1.0f};
    light->range = 20.0f;
    light->intensity = 0.9f;
}

}  // namespace

// The order matters at the start: layers are registered before an object is put on one, and the
// terrain and root exist before the steps that read or parent to them. Without buildMeshes the
// colliders, lights, spawns and cameras are still made, so the world can be played on without its
// full looks.
WorldBuilder::World WorldBuilder::Build(Engine& engine) const {
    WorldLayers::Register();
    WorldLayers::ApplyCollisionMatrix();
    World w;
    w.terrain = std::make_shared<const WorldTerrain>(seed);
    w.root = engine.CreateObject("World");
    BuildSky(w, engine);
    BuildGround(w, engine);
    BuildWater(w, engine);
    BuildLava(w, engine);
    BuildShelter(w, engine);
    BuildBoundary(w, engine);
    BuildSpawns(w, engine);
    BuildCameras(w, engine);
    // BuildClouds also makes the weather, so leaving out the meshes leaves out the weather too.
    if (buildMeshes) {
        BuildClouds(w, engine);
        if (look.iceEdge) BuildIceEdge(w, engine);
    }
    GameObject* sceneryRoot = engine.CreateObject("Scenery", &w.root->transform());
    w.scenery = scenery.Build(engine, *w.terrain, &sceneryRoot->transform(), look);
    return w;
}

void WorldBuilder::BuildSky(World& w, Engine& engine) const {
    auto rgba = [](const Vec3& c) { return Vec4(c, 1.0f); };
    // The settings are shared by the whole program, so they are cleared first; a value from the
    // world before would otherwise linger in a field not set below.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = look.fogStart;
    RenderSettings::fogEndDistance = look.fogEnd;
    RenderSettings::fogColor = rgba(look.fog);
    RenderSettings::ambientLight = rgba(look.ambient);
    RenderSettings::skyTopColor = rgba(look.skyTop);
    RenderSettings::skyHorizonColor = rgba(look.skyHorizon);
    RenderSettings::skyBottomColor = rgba(look.skyBottom);
    RenderSettings::sunColor = rgba(look.sun);
    RenderSettings::sunIntensity = look.sunIntensity;
    RenderSettings::underwaterColor = rgba(look.waterDeep);

    GameObject* sunObject = engine.CreateObject("Directional Light", &w.root->transform());
    // The light points down from the sun: pitch = its elevation, yaw = its bearing.
    sunObject->transform().SetEulerAngles({look.sunElevation, look.sunAzimuth, 0.0f});
    w.sun = sunObject->AddComponent<Light>(LightType::Directional);
    w.sun->shadows = LightShadows::Soft;
    // The light is a little stronger than the figure given to the render settings: a look with sun
    // intensity 1.0 gives 1.05 here.
    w.sun->intensity = 1.05f * look.sunIntensity;
    w.sun->color = rgba(look.sun);
    RenderSettings::sun = w.sun;
}

void WorldBuilder::BuildGround(World& w, Engine& engine) const {
    const WorldTerrain& t = *w.terrain;
    w.ground = engine.CreateObject("Terrain", &w.root->transform());
    w.ground->SetTag("Terrain");
    w.ground->SetLayer(WorldLayers::kTerrain);
    // The animals' planted feet stand on this ground (not on the plane under each body).
    const Ref<TerrainCollider> terrain = w.ground->AddComponent<TerrainCollider>(t.field());
    // This callback is held outside the world and may be called after the world is gone. It
    // therefore captures a reference it can test, not a bare pointer, and answers false when the
    // collider no longer exists.
    CreatureRig::SetGround([terrain](float x, float z, float& height) {
        const TerrainCollider* c = terrain.get();
        if (!c) return false;
        const HeightField& f = c->heightField();
        // Points on the border count as inside. Outside the field the height is left untouched, so
        // a caller must look at the result before using it.
        if (x < f.MinX() || z < f.MinZ() || x > f.MinX() + f.Size() || z > f.MinZ() + f.Size()) return false;
        height = f.Sample(x, z);
        return true;
    });
    // The collider and the ground callback are already in place here, so physics and foot
    // placement do not depend on the drawn chunks.
    if (!buildMeshes) return;
    TerrainStyle style;
    style.waterLevel = WorldTerrain::kWaterLevel;
    style.snowHeight = look.snowHeight;
    style.seed = static_cast<std::uint32_t>(seed);
    style.sand = Vec4(look.sand, 1.0f);
    style.grass = Vec4(look.grass, 1.0f);
    style.grassHigh = Vec4(look.grassHigh, 1.0f);
    style.rock = Vec4(look.rock, 1.0f);
    style.snow = Vec4(look.snow, 1.0f);
    style.seabed = Vec4(look.seabed, 1.0f);
    TerrainChunk::BuildObjects(engine, t.field(), style, &w.ground->transform());
    // The chunks were just parented to the ground object, so walking its children reaches them.
    // Setting the layer on the ground object does not carry over to them, hence the loop.
    for (Transform* chunk : w.ground->transform().children()) {
        chunk->gameObject().SetLayer(WorldLayers::kTerrain);
        if (auto* r = chunk->gameObject().GetComponent<MeshRenderer>()) r->castShadows = false;
    }
}

void WorldBuilder::BuildWater(World& w, Engine& engine) const {
    const WorldTerrain& t = *w.terrain;
    // One surface under the whole world: dry land stands above it everywhere, so the
    // animal meets it only in the lake and the river, and crossing from one to the other
    // never ends the swim.
    const float top = WorldTerrain::kWaterLevel - WorldTerrain::kWaterColliderDepth;
    // The box is 2 m deep and centred 1 m under its top, so its upper face lies
    // kWaterColliderDepth below the drawn surface. The extra 64 m carries it 32 m past each edge
    // of the terrain.
    w.water = Solid(engine, "Water", &w.root->transform(), {0.0f, top - 1.0f, 0.0f},
                    {t.Size() + 64.0f, 2.0f, t.Size() + 64.0f}, WorldLayers::kWater, "Water");

    if (!buildMeshes) return;
    auto mat = MakeMaterial("Water", ShadingMode::Water);
    mat->transparent = true;
    mat->castShadows = false;
    // One sheet over the lake and the river together, coloured by the depth under it.
    WaterColors colors;
    // The fourth number is opacity: shallow water lets the bed show through at 0.62, deep water
    // hides most of it at 0.9.
    colors.shallow = Vec4(look.waterShallow, 0.62f);
    colors.deep = Vec4(look.waterDeep, 0.9f);
    colors.foam = Vec4(glm::mix(look.waterShallow, Vec3(1.0f), 0.75f), 0.9f);
    int n = 0;
    // Squares as large as the terrain's cells (finer ones cost more than they show) in
    // 64 m tiles the renderer culls.
    for (const MeshPtr& tile :
         WaterMesher::Surface(t.field(), WorldTerrain::kWaterLevel, WorldTerrain::kSpacing, 16, colors)) {
        GameObject* sheet = engine.CreateObject("WaterSurface " + std::to_string(n++), &w.water->transform());
        sheet->SetTag("Water");
        sheet->SetLayer(WorldLayers::kWater);
        // The tile meshes are laid out in world coordinates, while their parent sits at the
        // collider's depth. Setting the world position to zero cancels that offset; a local zero
        // would sink the sheet.
        sheet->transform().SetPosition({0.0f, 0.0f, 0.0f});
        auto* r = sheet->AddComponent<MeshRenderer>(tile, mat);
        r->castShadows = false;
    }
}

void WorldBuilder::BuildLava(World& w, Engine& engine) const {
    const WorldTerrain::Circle& c = w.terrain->lava();
    // The burning crust the paws touch: a slab just above the plateau, square inside the pool.
    const float side = c.radius * 1.45f;
    // The slab is 0.4 m thick and centred 0.1 m under the pool's height, so its top stands 0.1 m
    // above it.
    w.lava = Solid(engine, "LavaField", &w.root->transform(), {c.center.x, c.center.y - 0.1f, c.center.z},
                   {side, 0.4f, side}, WorldLayers::kLava, "Lava");
    auto mat = MakeMaterial("Lava", ShadingMode::Lava);
    mat->emission = {0.9f, 0.3f, 0.05f};
    mat->castShadows = false;
    GameObject* patch = engine.CreateObject("LavaSurface", &w.lava->transform());
    patch->SetTag("Lava");
    patch->SetLayer(WorldLayers::kLava);
    // Measured from the slab's centre, this puts the drawn lava 0.06 m above the pool's height and
    // 0.04 m below the collider's top, so an animal on the slab stands just clear of the picture.
    patch->transform().SetLocalPosition({0.0f, 0.16f, 0.0f});
    patch->AddComponent<MeshRenderer>(
        WaterMesher::LavaPatch({0.0f, 0.0f, 0.0f}, c.radius, static_cast<std::uint32_t>(seed) + 5u), mat);
    GameObject* glow = engine.CreateObject("LavaGlow", &w.lava->transform());
    glow->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto* light = glow->AddComponent<Light>(LightType::Point);
    light->color = {1.0f, 0.45f, 0.15f, 1.0f};
    light->range = c.radius * 1.5f;
    // The look's lavaGlow scales both this light and the ember rate below: at 0.5 the light has
    // intensity 0.8 and the embers come at 7 a second.
    light->intensity = 1.6f * look.lavaGlow;
    auto* smoke = glow->AddComponent<ParticleSystem>();
    smoke->startLifetime = {2.0f, 3.5f};
    smoke->startSpeed = {0.8f, 1.6f};
    smoke->startSize = {1.0f, 2.2f};
    smoke->startColor = {0.45f, 0.38f, 0.34f, 0.45f};
    smoke->endColor = {0.5f, 0.48f, 0.46f, 0.0f};
    smoke->endSizeMultiplier = 2.5f;
    smoke->rateOverTime = 6.0f;
    smoke->shape = ParticleShape::Sphere;
    smoke->shapeRadius = c.radius * 0.6f;
    smoke->randomSeed = 11;
    glow->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});

    // Embers rising off the crust, more of them where the world burns.
    GameObject* embersObject = engine.CreateObject("LavaEmbers", &w.lava->transform());
    embersObject->transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    // A positive pitch aims an object down, as the sun's does, so -90 degrees turns the cone
    // straight up.
    embersObject->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* embers = embersObject->AddComponent<ParticleSystem>();
    embers->startLifetime = {1.2f, 2.6f};
    embers->startSpeed = {1.5f, 3.5f};
    embers->startSize = {0.12f, 0.28f};
    embers->startColor = {1.0f, 0.62f, 0.18f, 1.0f};
    embers->endColor = {1.0f, 0.2f, 0.05f, 0.0f};
    embers->endSizeMultiplier = 0.4f;
    embers->rateOverTime = 14.0f * look.lavaGlow;
    embers->shape = ParticleShape::Cone;
    embers->shapeAngle = 20.0f;
    embers->shapeRadius = c.radius * 0.7f;
    embers->simulationSpace = ParticleSpace::World;
    embers->randomSeed = 23;
}

void WorldBuilder::BuildShelter(World& w, Engine& engine) const {
    const WorldTerrain::Circle& c = w.terrain->shelter();
    GameObject* root = engine.CreateObject("Shelter", &w.root->transform());
    root->transform().SetPosition(c.center);
    Transform* p = &root->transform();
    const float roofHeight = 16.0f;
    const Vec3 roofSize{44.0f, 3.0f, 32.0f};

    // A slab of rock on four pillars: a high flight under it is stopped by the roof.
    w.shelterRoof = Solid(engine, "ShelterRoof", p, c.center + Vec3(0.0f, roofHeight + roofSize.y * 0.5f, 0.0f),
                          roofSize, WorldLayers::kRoof, "Roof");
    MeshBuilder slab("ShelterRoof");
    slab.SetColor({0.47f, 0.44f, 0.41f, 1.0f});
    slab.SetColorJitter(0.06f, static_cast<std::uint32_t>(seed));
    // The mesh is given half sizes where the collider took the full size; both describe the same
    // box.
    slab.Box(Vec3(0.0f), roofSize * 0.5f);
    w.shelterRoof->AddComponent<MeshRenderer>(slab.Build(), MakeMaterial("Stone"));

    const MeshPtr pillarMesh = PropMeshes::Rock(static_cast<std::uint32_t>(seed) + 41u, 1.0f);
    // Each pillar reaches from a little under the ground into the slab, so the roof rests on it.
    const float pillarTall = roofHeight + 2.5f;
    // Stretches the rock until its highest point is pillarTall above its foot: a mesh 1.25 m tall
    // is scaled by 18.5 / 1.25 = 14.8. The lower limit of 0.1 avoids dividing by zero on a flat
    // mesh.
    const float pillarScaleY = pillarTall / std::max(pillarMesh->bounds.max().y, 0.1f);
    const float px = roofSize.x * 0.5f - 3.0f, pz = roofSize.z * 0.5f - 3.0f;
    int n = 0;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            // Half the roof's height is the middle of the pillar. Its collider is 18 m tall around
            // 8 m, so it runs from 1 m below the shelter's centre height to 17 m, inside the slab.
            const Vec3 at = c.center + Vec3(sx * px, roofHeight * 0.5f, sz * pz);
            GameObject* pillar = Solid(engine, "ShelterPillar " + std::to_string(n++), p, at,
                                       {5.0f, roofHeight + 2.0f, 5.0f}, WorldLayers::kProps);
            // The rock is a child of its own so that its stretch does not scale the collider as
            // well. Its foot is placed 1 m under the centre height, level with the collider's, and
            // its top ends at 17.5 m.
            GameObject* rock = engine.CreateObject("Rock", &pillar->transform());
            rock->transform().SetLocalPosition({0.0f, -roofHeight * 0.5f - 1.0f, 0.0f});
            rock->transform().SetLocalScale({3.2f, pillarScaleY, 3.2f});
            rock->AddComponent<MeshRenderer>(pillarMesh, MakeMaterial("Stone"));
        }
    }
    if (buildMeshes) DressCave(engine, *w.terrain, p, c, roofHeight, roofSize);
    // Inside the shelter counts as a cave; stepping out on any side leaves it.
    Trigger(engine, "CaveEnter", p, c.center + Vec3(0.0f, 6.0f, 0.0f), {roofSize.x - 8.0f, 12.0f, roofSize.z - 8.0f},
            "CaveEnter");
    // The exits stand clear of the entrance box so that an animal at the edge does not flip
    // between the two states. Along x the entrance ends at 18 m and the exit wall covers 25 to 29
    // m, a gap of 7 m; along z the gap is the same.
    const float ex = roofSize.x * 0.5f + 5.0f, ez = roofSize.z * 0.5f + 5.0f;
    // The extra 14 m closes the corners. This wall reaches 23 m along z, just as far as the outer
    // face of the north and south walls, so leaving diagonally still crosses an exit. Keep these
    // lengths in step with ex and ez.
    Trigger(engine, "CaveExit East", p, c.center + Vec3(ex, 6.0f, 0.0f), {4.0f, 12.0f, roofSize.z + 14.0f}, "CaveExit");
    Trigger(engine, "CaveExit West", p, c.center + Vec3(-ex, 6.0f, 0.0f), {4.0f, 12.0f, roofSize.z + 14.0f},
            "CaveExit");
    Trigger(engine, "CaveExit North", p, c.center + Vec3(0.0f, 6.0f, ez), {roofSize.x + 14.0f, 12.0f, 4.0f},
            "CaveExit");
    Trigger(engine, "CaveExit South", p, c.center + Vec3(0.0f, 6.0f, -ez), {roofSize.x + 14.0f, 12.0f, 4.0f},
            "CaveExit");
}

void WorldBuilder::BuildBoundary(World& w, Engine& engine) const {
    const float half = w.terrain->HalfSize();
    // The walls are 8 m thick and centred 6 m inside the edge, so their inner faces stand 10 m in
    // from the rim. With their centre at 150 m they span from -50 m to 350 m, which stops
    // burrowing under and high flight over.
    const float height = 400.0f, thick = 8.0f, inset = 6.0f;
    GameObject* root = engine.CreateObject("Boundary", &w.root->transform());
    const struct {
        const char* name;
        Vec3 center;
        Vec3 size;
    } walls[] = {
        {"Boundary North", {0.0f, height * 0.5f - 50.0f, half - inset}, {half * 2.0f, height, thick}},
        {"Boundary South", {0.0f, height * 0.5f - 50.0f, -half + inset}, {half * 2.0f, height, thick}},
        {"Boundary East", {half - inset, height * 0.5f - 50.0f, 0.0f}, {thick, height, half * 2.0f}},
        {"Boundary West", {-half + inset, height * 0.5f - 50.0f, 0.0f}, {thick, height, half * 2.0f}},
    };
    for (const auto& wall : walls)
        w.boundaries.push_back(Solid(engine, wall.name, &root->transform(), wall.center, wall.size,
                                     WorldLayers::kBoundary, "BoundaryCollider"));
}

void WorldBuilder::BuildSpawns(World& w, Engine& engine) const {
    const WorldTerrain& t = *w.terrain;
    GameObject* root = engine.CreateObject("SpawnPoints", &w.root->transform());
    // Both materials are shared by all the bonfires, so a change made through one of them shows on
    // the others.
    auto logs = MakeMaterial("Bonfire");
    auto flame = MakeMaterial("Flame", ShadingMode::Unlit);
    flame->emission = {1.0f, 0.55f, 0.15f};
    flame->castShadows = false;
    const MeshPtr logMesh = PropMeshes::Bonfire();
    const MeshPtr flameMesh = PropMeshes::Flame();
    const Vec3 lake{t.lake().center.x, 0.0f, t.lake().center.z};
    for (std::size_t i = 0; i < t.spawnSites().size(); ++i) {
        const Vec3 site = t.spawnSites()[i];
        SpawnSite s;
        s.number = static_cast<int>(i);
        s.marker = engine.CreateObject("PlayerSpawnPoint " + std::to_string(i), &root->transform());
        s.marker->transform().SetPosition(site);
        // Wake up facing the lake: water is the first thing an animal looks for.
        s.marker->transform().SetForward(math::Flat(lake - site));

        GameObject* bonfire = engine.CreateObject("Bonfire", &s.marker->transform());
        bonfire->SetLayer(WorldLayers::kProps);
        // The offset is in the marker's own axes, so this has to follow the turn toward the lake;
        // the fire then keeps the same place relative to the waking animal. The next line drops it
        // onto the terrain, which may be higher or lower there than at the marker.
        const Vec3 at = s.marker->transform().TransformPoint({4.0f, 0.0f, 2.0f});
        bonfire->transform().SetPosition(t.Ground(at.x, at.z));
        bonfire->AddComponent<MeshRenderer>(logMesh, logs);

        // Light, flame, sparks and smoke hang on this one object, apart from the logs, so
        // switching it off puts the fire out and leaves the logs lying.
        s.fire = engine.CreateObject("Fire", &bonfire->transform());
        s.fire->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
        s.fire->AddComponent<MeshRenderer>(flameMesh, flame);
        auto* light = s.fire->AddComponent<Light>(LightType::Point);
        light->color = {1.0f, 0.6f, 0.25f, 1.0f};
        light->range = 10.0f;
        light->intensity = 1.4f;
        GameObject* sparks = engine.CreateObject("Sparks", &s.fire->transform());
        sparks->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->startLifetime = {0.6f, 1.1f};
        ps->startSpeed = {1.0f, 2.0f};
        ps->startSize = {0.3f, 0.6f};
        ps->startColor = {1.0f, 0.7f, 0.2f, 0.9f};
        ps->endColor = {0.6f, 0.1f, 0.05f, 0.0f};
        ps->rateOverTime = 24.0f;
        ps->shapeRadius = 0.3f;
        // Adding the index gives each fire its own particle pattern; with one seed the sparks
        // would rise alike everywhere.
        ps->randomSeed = 7u + static_cast<std::uint32_t>(i);
        // The phase step keeps the fires from flickering together: fire 0 starts at 0, fire 1 at
        // 1.7, fire 2 at 3.4.
        s.fire->AddComponent<FireFlicker>()->phase = 1.7f * static_cast<float>(i);
        // Smoke rising off the fire in soft puffs that widen and fade.
        GameObject* smokeObject = engine.CreateObject("Smoke", &s.fire->transform());  // shown with the flame
        smokeObject->transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
        smokeObject->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto* smoke = smokeObject->AddComponent<ParticleSystem>();
        smoke->startLifetime = {2.5f, 4.0f};
        smoke->startSpeed = {0.7f, 1.2f};
        smoke->startSize = {0.5f, 0.9f};
        smoke->startColor = {0.55f, 0.52f, 0.5f, 0.35f};
        smoke->endColor = {0.7f, 0.7f, 0.7f, 0.0f};
        smoke->endSizeMultiplier = 4.0f;
        smoke->rateOverTime = 5.0f;
        smoke->shapeAngle = 8.0f;
        smoke->shapeRadius = 0.2f;
        smoke->simulationSpace = ParticleSpace::World;
        smoke->randomSeed = 51u + static_cast<std::uint32_t>(i);
        w.spawns.push_back(s);
    }
}

void WorldBuilder::BuildClouds(World& w, Engine& engine) const {
    // Clouds and weather are independent: a look with no clouds skips this block and still gets
    // its weather below.
    if (look.clouds > 0) {
        GameObject* root = engine.CreateObject("Clouds", &w.root->transform());
        auto mat = MakeMaterial("Cloud");
        mat->castShadows = false;
        mat->receiveShadows = false;
        Pcg32 r(seed * 7919u + 29u);
        auto between = [&r](float a, float b) { return a + (b - a) * static_cast<float>(r.Below(10001)) / 10000.0f; };
        const Vec4 colour(look.cloudColor, 1.0f);
        std::vector<MeshPtr> shapes;
        // Four meshes serve all the clouds, which differ by turn and scale. The shape seeds are
        // fixed, so these four are the same whatever the world's seed.
        for (std::uint32_t i = 0; i < 4; ++i) shapes.push_back(PropMeshes::Cloud(500u + i, 1.0f, colour));
        const float half = w.terrain->HalfSize();
        // Clouds below the land lie round it as a sea of cloud; others drift over it.
        const bool below = look.cloudHeight < 10.0f;
        for (int i = 0; i < look.clouds; ++i) {
            Vec3 at;
            float size;
            if (below) {
                // Picks a bearing and a distance, which keeps the middle free: with a half size of
                // 500 m the clouds lie 510 to 750 m out.
                const float a = between(0.0f, 2.0f * math::kPi), d = half * between(1.02f, 1.5f);
                at = {std::cos(a) * d, look.cloudHeight + between(-6.0f, 6.0f), std::sin(a) * d};
                size = between(90.0f, 160.0f);
            } else {
                at = {between(-half, half), look.cloudHeight + between(-12.0f, 18.0f), between(-half, half)};
                size = between(40.0f, 80.0f);
            }
            GameObject* cloud = engine.CreateObject("Cloud " + std::to_string(i), &root->transform());
            cloud->transform().SetPosition(at);
            cloud->transform().SetEulerAngles({0.0f, between(0.0f, 360.0f), 0.0f});
            cloud->transform().SetLocalScale(Vec3(size, size * between(0.7f, 1.0f), size));
            cloud->AddComponent<MeshRenderer>(shapes[r.Below(static_cast<std::uint32_t>(shapes.size()))], mat);
            // The wrap distance is wider than the land, 600 m for a half size of 500 m. The sea of
            // cloud gets no drift and stays in its ring.
            if (!below) cloud->AddComponent<CloudDrift>()->wrapHalfSize = half * 1.2f;
        }
    }
    // This leaves the whole method, so a step that does not concern the weather belongs above it.
    if (look.weather == WorldWeather::kNone) return;
    GameObject* weather = engine.CreateObject("Weather", &w.root->transform());
    weather->AddComponent<WeatherFollower>();
    auto* ps = weather->AddComponent<ParticleSystem>();
    // In world space, particles already in the air do not move along when the emitter does.
    ps->simulationSpace = ParticleSpace::World;
    ps->shape = ParticleShape::Sphere;
    ps->randomSeed = 31;
    // Enough for the densest case: snow makes 50 a second that live up to 8 seconds, which is 400
    // at once. Raising the snow's rate or lifetime needs a higher cap.
    ps->maxParticles = 400;
    switch (look.weather) {
        case WorldWeather::kSnow:
            ps->shapeRadius = 28.0f;
            ps->startLifetime = {5.0f, 8.0f};
            ps->startSpeed = {0.1f, 0.4f};
            ps->startSize = {0.12f, 0.22f};
            ps->startColor = {1.0f, 1.0f, 1.0f, 0.95f};
            ps->endColor = {1.0f, 1.0f, 1.0f, 0.6f};
            ps->gravityModifier = 0.025f;
            ps->rateOverTime = 50.0f;
            break;
        case WorldWeather::kEmbers:
            ps->shapeRadius = 26.0f;
            ps->startLifetime = {2.5f, 4.5f};
            ps->startSpeed = {0.2f, 0.6f};
            ps->startSize = {0.08f, 0.16f};
            ps->startColor = {1.0f, 0.55f, 0.15f, 1.0f};
            ps->endColor = {0.9f, 0.2f, 0.05f, 0.0f};
            // Negative gravity makes the embers float upward, where the snow's small positive
            // value lets it sink slowly.
            ps->gravityModifier = -0.03f;
            ps->rateOverTime = 30.0f;
            break;
        case WorldWeather::kFireflies:
            ps->shapeRadius = 22.0f;
            ps->startLifetime = {3.0f, 6.0f};
            ps->startSpeed = {0.1f, 0.3f};
            ps->startSize = {0.12f, 0.2f};
            ps->startColor = {1.0f, 0.92f, 0.45f, 1.0f};
            ps->endColor = {0.7f, 1.0f, 0.4f, 0.0f};
            ps->rateOverTime = 12.0f;
            break;
        default:  // pollen
            ps->shapeRadius = 20.0f;
            ps->startLifetime = {4.0f, 7.0f};
            ps->startSpeed = {0.05f, 0.2f};
            ps->startSize = {0.06f, 0.1f};
            ps->startColor = {1.0f, 1.0f, 0.9f, 0.8f};
            ps->endColor = {1.0f, 1.0f, 0.9f, 0.0f};
            ps->rateOverTime = 8.0f;
            break;
    }
}

void WorldBuilder::BuildIceEdge(World& w, Engine& engine) const {
    const WorldTerrain::Circle& lake = w.terrain->lake();
    GameObject* ice = engine.CreateObject("IceEdge", &w.root->transform());
    ice->SetLayer(WorldLayers::kWater);
    // A ring of ice round the shore with a ragged inner rim; the land hides its outer part.
    MeshBuilder b("Ice");
    b.SetColorJitter(0.04f, static_cast<std::uint32_t>(seed));
    Pcg32 r(seed * 131u + 3u);
    const int n = 48;
    std::vector<float> inner(n);
    // The inner radii, 0.86 to 0.96 of the lake's radius, are drawn before any triangle is made
    // because two neighbouring segments share each of them. Drawing inside the loop below would
    // leave steps between the segments.
    for (int i = 0; i < n; ++i) inner[i] = lake.radius * (0.86f + 0.1f * static_cast<float>(r.Below(1001)) / 1000.0f);
    // The ice lies 0.06 m above the water so the two surfaces do not flicker through each other.
    const float y = WorldTerrain::kWaterLevel + 0.06f, outer = lake.radius * 1.4f;
    const Vec4 colour{0.86f, 0.93f, 0.98f, 1.0f};
    for (int i = 0; i < n; ++i) {
        // The last segment wraps round: for i = 47, j is 0, so it reuses the first radius and
        // angle and the ring closes without a seam.
        const int j = (i + 1) % n;
        const float a0 = 2.0f * math::kPi * static_cast<float>(i) / n,
                    a1 = 2.0f * math::kPi * static_cast<float>(j) / n;
        const Vec3 c{lake.center.x, y, lake.center.z};
        const Vec3 i0 = c + Vec3(std::cos(a0), 0, std::sin(a0)) * inner[i],
                   i1 = c + Vec3(std::cos(a1), 0, std::sin(a1)) * inner[j];
        const Vec3 o0 = c + Vec3(std::cos(a0), 0, std::sin(a0)) * outer,
                   o1 = c + Vec3(std::cos(a1), 0, std::sin(a1)) * outer;
        // Both triangles are wound to face upward; swapping two corners would turn the ice away
        // from a viewer above it.
        b.Triangle(i0, o1, o0, colour);
        b.Triangle(i0, i1, o1, colour);
    }
    auto mat = MakeMaterial("Ice");
    mat->castShadows = false;
    ice->AddComponent<MeshRenderer>(b.Build(), mat);
}

void WorldBuilder::BuildCameras(World& w, Engine& engine) const {
    const WorldTerrain& t = *w.terrain;
    GameObject* cam = engine.CreateObject("Main Camera", &w.root->transform());
    cam->SetTag("MainCamera");
    w.mainCamera = cam->AddComponent<Camera>();
    w.mainCamera->SetFarClipPlane(700.0f);
    w.mainCamera->SetNearClipPlane(0.3f);
    cam->AddComponent<AudioListener>();
    // Behind the menu: a view from the first clearing over the lake.
    const Vec3 site = t.spawnSites().front();
    // The camera stands 20 m behind the clearing as seen from the lake, and 14 m up. Flattening
    // the direction before it is normalised keeps the full 20 m level, whatever the difference in
    // height.
    cam->transform().SetPosition(site + Vec3(0.0f, 14.0f, 0.0f) -
                                 math::Normalized(math::Flat(t.lake().center - site)) * 20.0f);
    cam->transform().LookAt({t.lake().center.x, 2.0f, t.lake().center.z});

    GameObject* cut = engine.CreateObject("CutSceneCamera", &w.root->transform());
    // This camera gets no audio listener, so sound is still heard from the main camera. It starts
    // disabled and draws nothing until it is enabled.
    w.cutSceneCamera = cut->AddComponent<Camera>();
    w.cutSceneCamera->SetFarClipPlane(700.0f);
    w.cutSceneCamera->SetDepth(1.0f);
    w.cutSceneCamera->SetEnabled(false);
}

}  // namespace wk
