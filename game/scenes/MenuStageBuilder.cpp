// MenuStageBuilder: placing the menu's animal and framing it.
#include "game/scenes/MenuStageBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/CreaturePoser.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/PlayerTemplates.h"
#include "game/content/SpeciesInfo.h"
#include "game/core/WorldLayers.h"
#include "game/scenes/WorldTerrain.h"

namespace wk {
namespace {

// The clearing the stage looks out from: the one by the lake shore when there is one.
Vec3 Clearing(const WorldTerrain& t) {
    const auto& sites = t.spawnSites();
    if (sites.empty()) return t.Ground(0.0f, 0.0f);
    return sites.size() > 1 ? sites[1] : sites[0];
}

Vec3 TowardLake(const WorldTerrain& t, const Vec3& from) {
    const Vec3 d = math::Flat(t.lake().center - from);
    return glm::length(d) > 0.01f ? math::Normalized(d) : Vec3{0.0f, 0.0f, 1.0f};
}

bool GoodFooting(const WorldTerrain& t, const Vec3& at) {
    constexpr float kMargin = 2.5f;  // an animal's length around the spot stays dry and clear
    for (const Vec2 d :
         {Vec2{0.0f}, Vec2{kMargin, 0.0f}, Vec2{-kMargin, 0.0f}, Vec2{0.0f, kMargin}, Vec2{0.0f, -kMargin}}) {
        const float x = at.x + d.x, z = at.z + d.y;
        if (t.Height(x, z) < WorldTerrain::kWaterLevel + 0.3f || t.InLava(x, z) || !t.IsClearing(x, z)) return false;
    }
    return t.Flatness(at.x, at.z) > 0.9f;
}

// The corners of the animal's parts, standing in its resting pose, at the two ends of its
// slow turn and in between: what the stage camera has to keep in its frame.
std::vector<Vec3> Outline(const MenuStageBuilder::Stage& stage) {
    CreatureRig& rig = *stage.rig;
    PoseInput idle;
    idle.state = "Idle";
    rig.ApplyPose(CreaturePoser::Shared().Evaluate(rig.model(), idle));
    Transform& animal = stage.animal->transform();
    const Quat resting = animal.localRotation();
    std::vector<Vec3> corners;
    for (const float turn : {-MenuStageBuilder::kTurnDegrees, 0.0f, MenuStageBuilder::kTurnDegrees}) {
        animal.SetLocalRotation(resting * math::AngleAxis(turn, math::kUp));
        for (int i = 0; i < rig.partCount(); ++i) {
            const auto* r = rig.part(i) ? rig.part(i)->GetComponent<MeshRenderer>() : nullptr;
            if (!r) continue;
            const Bounds b = r->bounds();
            for (int c = 0; c < 8; ++c)
                corners.push_back(
                    {c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y, c & 4 ? b.max().z : b.min().z});
        }
    }
    animal.SetLocalRotation(resting);
    return corners;
}

}  // namespace

bool MenuStageBuilder::SeesFeet(const WorldTerrain& t, const Vec3& eye, const Vec3& spot) {
    const Vec3 feet = spot + math::kUp * 0.1f;
    for (int i = 1; i < 32; ++i) {
        const Vec3 p = glm::mix(eye, feet, static_cast<float>(i) / 32.0f);
        if (p.y < t.Height(p.x, p.z) + 0.05f) return false;
    }
    return true;
}

// Places the stage camera (already turned to its view) so the animal's outline fills
// kWidthShare of the screen's width or kHeightShare of its height, whichever comes first,
// centred on (kScreenX, kScreenY). The projection is close to linear in the distance, so
// a few rounds of measuring and correcting settle it.
void MenuStageBuilder::Frame(Stage& stage, const WorldTerrain& t) {
    Transform& cam = stage.camera->transform();
    const std::vector<Vec3> corners = Outline(stage);
    if (corners.empty()) return;
    Vec3 centre{0.0f};
    for (const Vec3& c : corners) centre += c;
    centre /= static_cast<float>(corners.size());

    const float tanY = std::tan(kFieldOfView * 0.5f * math::kDeg2Rad);
    const float tanX = tanY * kFramedAspect;
    const Vec3 right = cam.right(), up = cam.up(), forward = cam.forward();
    const Vec2 target{kScreenX * 2.0f - 1.0f, 1.0f - kScreenY * 2.0f};  // normalised device coordinates
    float distance = 6.0f;
    Vec2 aim = target;  // where the outline's middle is put; corrected each round
    Vec3 at{0.0f};
    for (int round = 0; round < 4; ++round) {
        at = centre - right * (aim.x * distance * tanX) - up * (aim.y * distance * tanY) - forward * distance;
        Vec2 lo{1e9f}, hi{-1e9f};
        for (const Vec3& c : corners) {
            const Vec3 q = c - at;
            const float z = std::max(glm::dot(q, forward), 0.05f);
            const Vec2 n{glm::dot(q, right) / (z * tanX), glm::dot(q, up) / (z * tanY)};
            lo = glm::min(lo, n);
            hi = glm::max(hi, n);
        }
        // Sizes in screen shares (a device-coordinate span of 2 is the whole screen).
        const float grow = std::max((hi.x - lo.x) * 0.5f / kWidthShare, (hi.y - lo.y) * 0.5f / kHeightShare);
        aim += target - (lo + hi) * 0.5f;
        distance *= std::max(grow, 0.2f);
    }
    at = centre - right * (aim.x * distance * tanX) - up * (aim.y * distance * tanY) - forward * distance;
    const float ground = t.Height(at.x, at.z);
    if (at.y < ground + 0.8f) at.y = ground + 0.8f;
    cam.SetPosition(at);
}

Vec3 MenuStageBuilder::ChooseSpot(const WorldTerrain& t) {
    const Vec3 site = Clearing(t);
    const Vec3 lake = TowardLake(t, site);
    // As near the water as the footing allows: the lake fills the view behind the animal.
    for (float d = 18.0f; d >= 6.0f; d -= 1.0f) {
        const Vec3 at = site + lake * d;
        if (GoodFooting(t, at)) return t.Ground(at.x, at.z);
    }
    return t.Ground(site.x, site.z);
}

MenuStageBuilder::Stage MenuStageBuilder::Build(Engine& engine, const WorldTerrain& t, const SpeciesInfo& species,
                                                Transform* parent) {
    Stage stage;
    stage.spot = ChooseSpot(t);
    const Vec3 view = TowardLake(t, Clearing(t));

    stage.set = engine.CreateObject("MenuStage", parent);
    stage.set->transform().SetPosition(stage.spot);

    // Three-quarter view: the animal faces back past the camera's left, so its head, flank
    // and the way it looks all show.
    stage.animal = engine.CreateObject("StageAnimal", &stage.set->transform());
    stage.animal->transform().SetForward(math::AngleAxis(-40.0f, math::kUp) * -view);
    stage.rig = PlayerTemplates::DressModel(*stage.animal, species);
    stage.rig->farDistance = 0.0f;  // always the full model: it is the picture's subject

    GameObject* camObject = engine.CreateObject("StageCamera", &stage.set->transform());
    camObject->SetTag("MainCamera");  // weather and level of detail follow the camera that draws
    stage.camera = camObject->AddComponent<Camera>();
    stage.camera->SetFieldOfView(kFieldOfView);
    stage.camera->SetNearClipPlane(0.2f);
    // A calm picture: the creatures roaming the shore (and their health bars) are not drawn,
    // nor the player's own animal of a game in progress, should it stand nearby.
    stage.camera->SetCullingMask(
        Layers::kAll &
        ~(Layers::Bit(WorldLayers::kEnemy) | Layers::Bit(WorldLayers::kEnemyDead) | Layers::Bit(WorldLayers::kPlayer)));
    // Looking a little down on the animal, out over the water; further down (and so from
    // higher up) where a bank of the shore would hide its feet.
    for (float pitch = 8.0f; pitch <= 40.0f; pitch += 4.0f) {
        const float p = pitch * math::kDeg2Rad;
        camObject->transform().SetForward(math::Normalized(view * std::cos(p) - math::kUp * std::sin(p)));
        Frame(stage, t);
        if (SeesFeet(t, camObject->transform().position(), stage.spot)) break;
    }
    stage.camera->SetEnabled(false);

    stage.set->SetActive(false);
    return stage;
}

}  // namespace wk
