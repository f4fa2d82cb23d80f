// DemoScene: the procedural showcase world.
#include "engine/render/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/geometry/HeightField.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FloatingBar.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureRig.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/procgen/TerrainChunk.h"
#include "engine/procgen/TerrainMesher.h"
#include "engine/procgen/WaterMesher.h"
#include "engine/scene/Engine.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace wk {
namespace {

// Builds a showcase scene in one call to Build: render settings, sun and camera first, then the
// terrain field, then water, lava, plants, props, animals and widgets. The height field comes
// before whatever stands on it, because placement samples it for height and slope. Build gives
// each animal a CreatureRig and a DemoWanderer, and from then on the wanderer's Update picks the
// pose and moves the animal with no further help from Build. kWater ties the parts together:
// terrain style, water plane, placement tests and swimming depth all use it, so the water level
// changes here alone.
constexpr float kWater = 0.0f;

// Yields 0 to 0.99999 in steps of 0.00001, so a result of exactly 1 does not occur.
float Unit(Pcg32& r) { return static_cast<float>(r.Below(100000)) / 100000.0f; }
// Scales one draw linearly: with a = -26 and b = 34, a draw of 0.5 gives 4. Each call uses up one
// number of the generator, so adding or removing a call shifts all later placements.
float Between(Pcg32& r, float a, float b) { return a + (b - a) * Unit(r); }

// Cycles through the poses and wanders in a circle; only for the showcase.
class DemoWanderer final : public Behaviour {
public:
    // Pose names in playing order. Only "Walk", "Run", "Swim" and "Fly" move the animal; any other
    // name plays on the spot.
    std::vector<std::string> states;
    // Seconds per pose. Update divides by it, so it must stay above zero.
    float stateLength = 2.0f;
    float radius = 3.0f;
    float speed = 0.0f;
    // Seconds of play, never wrapped. Build starts it at a random value so that animals of one
    // kind do not move in step.
    float clock = 0.0f;
    Vec3 home{0.0f};
    // Not owned; it must outlive this component. When null, the animal keeps the height of home.
    const HeightField* ground = nullptr;
    bool swims = false;

protected:
    void Update() override {
        CreatureRig* rig = GetComponent<CreatureRig>();
        // An empty list has to leave here, since the pose index below is taken modulo its size.
        if (!rig || states.empty()) return;
        clock += Time::deltaTime();
        // With stateLength 2 and five states, a clock of 7 gives 3.5, cut to 3, so the fourth pose
        // plays; the next line but one puts it at 0.5, halfway through. At clock 10 the list
        // starts over.
        const int i = static_cast<int>(clock / stateLength) % static_cast<int>(states.size());
        rig->state = states[static_cast<std::size_t>(i)];
        rig->normalizedTime = std::fmod(clock, stateLength) / stateLength;
        const bool moving = rig->state == "Walk" || rig->state == "Run" || rig->state == "Swim" || rig->state == "Fly";
        rig->speedOverride = moving ? speed : 0.0f;
        // Comes after the pose is set, so a radius of zero still animates in place, and before the
        // division by radius.
        if (!moving || radius <= 0.0f) return;
        // Angle is distance over radius, so the animal covers speed units per second on a circle
        // of any size. Speed 2 on radius 4 turns 0.5 radians a second.
        const float a = clock * speed / radius;
        Vec3 p = home + Vec3(std::cos(a), 0, std::sin(a)) * radius;
        // Swimmers keep a fixed depth just under the surface, whatever the lake bed does; the
        // others follow the ground at their new x and z.
        p.y = swims ? kWater - 0.15f : (ground ? ground->Sample(p.x, p.z) : home.y);
        if (rig->flying) p.y += 3.0f;
        transform().SetPosition(p);
        // The derivative of the circle's position, so the animal faces along its path. At angle 0
        // it stands at home plus radius in x and faces +z.
        transform().SetForward(Vec3(-std::sin(a), 0, std::cos(a)));
    }
};

// Sums rolling waves, a lake and rising edges into one height per grid point. The seed only shifts
// the phases of the large wave; lake and mountains stay put, which lets Build use fixed
// coordinates for camera, water and lava.
HeightField MakeField(std::uint64_t seed) {
    HeightField f(129, 2.0f);
    Pcg32 r(seed);
    const float p1 = Between(r, 0, 6.28f), p2 = Between(r, 0, 6.28f);
    for (int z = 0; z < f.Resolution(); ++z) {
        for (int x = 0; x < f.Resolution(); ++x) {
            const float wx = f.XOf(x), wz = f.ZOf(z);
            float h = 4.0f + 3.0f * std::sin(wx * 0.045f + p1) * std::cos(wz * 0.05f + p2) +
                      1.5f * std::sin(wx * 0.13f + wz * 0.09f);
            // A lake to the right of the view, mountains at the back.
            const float lake = std::hypot(wx - 32.0f, wz - 30.0f);
            // Lowers the ground by 7 at the lake's centre and by about 2.6 at a distance of 22.4.
            // The centre (32, 30) is repeated for the water plane in Build; move both together.
            h -= 7.0f * std::exp(-lake * lake / 500.0f);
            // Each slope starts at zero on its threshold, so there is no step in the ground. At z
            // = 120 the back has gained 17.5, at x = 120 the side has gained 9.
            h += std::max(0.0f, wz - 70.0f) * 0.35f + std::max(0.0f, std::abs(wx) - 90.0f) * 0.3f;
            f.Set(x, z, h);
        }
    }
    return f;
}

MaterialPtr MakeMaterial(const std::string& name, const Vec4& color = Vec4(1.0f)) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    return m;
}

// Names the object after its mesh, so the mesh must not be null. Mesh and material can be shared
// between calls; the returned object lets the caller adjust what differs.
GameObject* Prop(Engine& e, const MeshPtr& mesh, const MaterialPtr& mat, const Vec3& at, float yaw,
                 float scale = 1.0f) {
    GameObject* go = e.CreateObject(mesh->name);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles({0, yaw, 0});
    go->transform().SetLocalScale(Vec3(scale));
    go->AddComponent<MeshRenderer>(mesh, mat);
    return go;
}

RectTransform* UiNode(Engine& e, const char* name, Transform* parent) {
    return e.CreateObject(name, parent)->AddComponent<RectTransform>();
}

// Lays out a panel, two action buttons and a joystick under one Canvas. Place takes the anchor
// corner, the size and the offset from that corner, hence the negative offsets at the far edges.
// Labels start at x = 20, and the bars and the slider all end at x = 370 inside the 400 wide
// panel.
void BuildUi(Engine& e) {
    GameObject* root = e.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    Transform* c = &root->transform();

    RectTransform* panel = UiNode(e, "Panel", c);
    panel->Place({0, 0}, {400, 210}, {20, 20});
    auto* bg = panel->gameObject().AddComponent<Image>(Vec4(0.05f, 0.08f, 0.1f, 0.6f));
    bg->cornerRadius = 16;
    Transform* p = &panel->gameObject().transform();
    RectTransform* title = UiNode(e, "Title", p);
    title->Place({0, 0}, {360, 44}, {20, 12});
    auto* t = title->gameObject().AddComponent<Text>("野生动物世界 · 森林");
    t->fontSize = 30;
    t->alignment = TextAlignment::MiddleLeft;
    RectTransform* hpLabel = UiNode(e, "HealthLabel", p);
    hpLabel->Place({0, 0}, {80, 30}, {20, 66});
    auto* hl = hpLabel->gameObject().AddComponent<Text>("生命");
    hl->alignment = TextAlignment::MiddleLeft;
    RectTransform* hp = UiNode(e, "Health", p);
    hp->Place({0, 0}, {270, 22}, {100, 70});
    auto* bar = hp->gameObject().AddComponent<ProgressBar>();
    bar->SetValue(0.72f);
    bar->fillColor = {0.85f, 0.2f, 0.2f, 1};
    // Half the bar's height of 22, which makes the ends round.
    bar->cornerRadius = 11;
    RectTransform* hungerLabel = UiNode(e, "HungerLabel", p);
    hungerLabel->Place({0, 0}, {80, 30}, {20, 104});
    auto* gl = hungerLabel->gameObject().AddComponent<Text>("饥饿");
    gl->alignment = TextAlignment::MiddleLeft;
    RectTransform* hunger = UiNode(e, "Hunger", p);
    hunger->Place({0, 0}, {270, 22}, {100, 108});
    auto* hb = hunger->gameObject().AddComponent<ProgressBar>();
    hb->SetValue(0.45f);
    hb->fillColor = {0.95f, 0.7f, 0.2f, 1};
    hb->cornerRadius = 11;
    RectTransform* music = UiNode(e, "Music", p);
    music->Place({0, 0}, {34, 34}, {20, 150});
    music->gameObject().AddComponent<Toggle>()->SetIsOn(true);
    RectTransform* musicLabel = UiNode(e, "MusicLabel", p);
    musicLabel->Place({0, 0}, {90, 34}, {62, 150});
    musicLabel->gameObject().AddComponent<Text>("音乐")->alignment = TextAlignment::MiddleLeft;
    RectTransform* volume = UiNode(e, "Volume", p);
    volume->Place({0, 0}, {200, 30}, {170, 152});
    volume->gameObject().AddComponent<Slider>()->SetValue(0.6f);

    // The name serves both as object name and as the action the button is bound to, so renaming a
    // button also changes its binding. The radius of 65 is half the side of 130, which gives a
    // circle.
    auto button = [&](const char* name, const char* label, const Vec2& offset, const Vec4& color) {
        RectTransform* r = UiNode(e, name, c);
        r->Place({1, 1}, {130, 130}, offset);
        auto* img = r->gameObject().AddComponent<Image>(color);
        img->cornerRadius = 65;
        ActionBindings::Bind(name, r->gameObject().AddComponent<Button>());
        RectTransform* lr = UiNode(e, "Label", &r->gameObject().transform());
        lr->Stretch();
        auto* l = lr->gameObject().AddComponent<Text>(label);
        l->fontSize = 32;
        l->bold = true;
    };
    button("Jump", "跳跃", {-40, -40}, {0.2f, 0.55f, 0.9f, 0.85f});
    // Offset 190 is Jump's 40 plus its width of 130 plus a gap of 20.
    button("Attack", "攻击", {-190, -40}, {0.9f, 0.3f, 0.25f, 0.85f});
    RectTransform* stick = UiNode(e, "Joystick", c);
    stick->Place({0, 1}, {220, 220}, {40, -40});
    stick->gameObject().AddComponent<Joystick>();
}

// One row of the animal table: the body to build and how DemoWanderer drives it.
struct Kind {
    const char* name;
    CreatureShape shape;
    std::vector<std::string> states;
    float speed;
    bool swims, flies;
};

// Each shape starts from a body plan and overrides only what sets it apart. Build walks the rows
// in order and wraps around, so with eight rows the 60 animals give the first four kinds eight
// each and the others seven.
std::vector<Kind> Kinds() {
    CreatureShape grey = CreatureShape::Quadruped();
    grey.bodyColor = {0.55f, 0.55f, 0.58f, 1};
    grey.earSize = 0.16f;
    CreatureShape deer = CreatureShape::Quadruped();
    deer.bodyColor = {0.65f, 0.42f, 0.22f, 1};
    deer.hornLength = 0.45f;
    deer.legLength = 0.95f;
    deer.neckLength = 0.55f;
    deer.neckAngle = 55;
    deer.tailLength = 0.15f;
    CreatureShape bear = CreatureShape::Quadruped();
    bear.bodyColor = {0.35f, 0.24f, 0.16f, 1};
    bear.bodyLength = 1.9f;
    bear.bodyHeight = 1.0f;
    bear.bodyWidth = 0.9f;
    bear.legThickness = 0.2f;
    bear.legLength = 0.6f;
    bear.neckLength = 0.2f;
    bear.headSize = 0.5f;
    bear.tailLength = 0.1f;
    CreatureShape bird = CreatureShape::Flier();
    CreatureShape fish = CreatureShape::Swimmer();
    CreatureShape spider = CreatureShape::Crawler(8);
    CreatureShape scorpion = CreatureShape::Crawler(8);
    scorpion.stingerLength = 1.0f;
    scorpion.bodyColor = {0.55f, 0.32f, 0.12f, 1};
    scorpion.bellyColor = {0.6f, 0.4f, 0.2f, 1};
    scorpion.accentColor = {0.45f, 0.26f, 0.1f, 1};
    CreatureShape beetle = CreatureShape::Crawler(6);
    beetle.bodyColor = {0.15f, 0.35f, 0.2f, 1};
    beetle.bellyColor = {0.1f, 0.45f, 0.3f, 1};
    return {
        {"Walker", grey, {"Walk", "Howl", "Run", "Bite", "Idle"}, 2.0f, false, false},
        {"Antlered", deer, {"Eat", "Walk", "Drink", "Jump"}, 1.6f, false, false},
        {"Heavy", bear, {"Idle", "Walk", "BiteSide", "Hit", "FireBreath"}, 1.2f, false, false},
        {"Flier", bird, {"Fly"}, 4.0f, false, true},
        {"Swimmer", fish, {"Swim"}, 1.5f, true, false},
        {"Spider", spider, {"Walk", "Bite", "Idle"}, 1.4f, false, false},
        {"Stinger", scorpion, {"Walk", "Bite", "Idle", "Death"}, 1.0f, false, false},
        {"Beetle", beetle, {"Walk", "Fall", "Idle"}, 1.2f, false, false},
    };
}

}  // namespace

void DemoScene::Build(Engine& e, std::uint64_t seed) {
    // A generator separate from the one in MakeField, so a change to the terrain's draws does not
    // shift the placements here.
    Pcg32 rng(seed * 7919u + 17u);
    // The settings are global; resetting first keeps values of an earlier scene out, and must stay
    // ahead of the assignments below.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 70.0f;
    RenderSettings::fogEndDistance = 240.0f;
    RenderSettings::fogColor = {0.72f, 0.82f, 0.9f, 1};
    RenderSettings::ambientLight = {0.45f, 0.48f, 0.55f, 1};

    GameObject* sunObject = e.CreateObject("Sun");
    sunObject->transform().SetEulerAngles({48, -35, 0});
    auto* sun = sunObject->AddComponent<Light>(LightType::Directional);
    sun->shadows = LightShadows::Soft;
    sun->intensity = 1.05f;
    RenderSettings::sun = sun;

    GameObject* camObject = e.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    // Beyond the fog's end at 240, so distant ground has faded out before the far plane cuts it.
    cam->SetFarClipPlane(400.0f);
    camObject->transform().SetPosition({0, 10, -24});
    camObject->transform().LookAt({4, 2, 14});

    // Ground and water. The field lives as long as the wanderers that sample it.
    static HeightField field;
    // Assigning in place keeps the address given to the wanderers the same on a second Build;
    // wanderers still alive from the first then follow the new terrain.
    field = MakeField(seed);
    TerrainStyle style;
    style.waterLevel = kWater;
    style.seed = static_cast<std::uint32_t>(seed);
    style.snowHeight = 24.0f;
    TerrainChunk::BuildObjects(e, field, style);
    // Must follow BuildObjects, which creates the chunks found here by tag.
    for (GameObject* t : e.FindObjectsWithTag("Terrain")) t->GetComponent<MeshRenderer>()->castShadows = false;
    auto water = MakeMaterial("Water");
    water->shading = ShadingMode::Water;
    water->transparent = true;
    water->castShadows = false;
    // Only over the lake: a plane under the whole map would be rasterized (and depth-rejected) everywhere.
    Prop(e, WaterMesher::Plane({32, kWater, 30}, 64.0f, 8), water, {0, 0, 0}, 0);
    auto lava = MakeMaterial("Lava");
    lava->shading = ShadingMode::Lava;
    lava->emission = {0.9f, 0.3f, 0.05f};
    lava->castShadows = false;
    // Raised by 0.05 so the patch does not share a surface with the ground at its centre.
    const Vec3 lavaAt(-26, field.Sample(-26, 34) + 0.05f, 34);
    // This mesh is built around the origin and moved by its object, while the water plane carries
    // its position in the mesh and its object stays at zero.
    Prop(e, WaterMesher::LavaPatch({0, 0, 0}, 4.0f, 5), lava, lavaAt, 0);
    GameObject* glow = e.CreateObject("Lava Glow");
    glow->transform().SetPosition(lavaAt + Vec3(0, 1.5f, 0));
    auto* glowLight = glow->AddComponent<Light>(LightType::Point);
    glowLight->color = {1.0f, 0.45f, 0.15f, 1};
    glowLight->range = 12.0f;
    glowLight->intensity = 1.5f;

    // Vegetation: a few shared meshes, many renderers (drawn instanced).
    auto plain = MakeMaterial("Plant");
    // Nine meshes from fixed arguments: the scene's seed decides which tree stands where, not how
    // the trees look.
    std::vector<MeshPtr> trees;
    for (int i = 0; i < 3; ++i) {
        trees.push_back(PropMeshes::Tree(TreeKind::Pine, 10 + i, 7.0f));
        trees.push_back(PropMeshes::Tree(TreeKind::Broadleaf, 20 + i, 6.0f));
        trees.push_back(PropMeshes::Tree(TreeKind::Birch, 30 + i, 6.5f));
    }
    const MeshPtr grass = PropMeshes::GrassTuft(3);
    const MeshPtr rocks[] = {PropMeshes::Rock(1, 1.2f), PropMeshes::Rock(2, 0.8f)};
    // Accepts ground that is high enough above the water and not too steep; a normal with y above
    // 0.8 means a slope under about 37 degrees. Trees ask for 1.5 above water, grass 0.8 and rocks
    // 0.3, so trees keep furthest from the shore.
    auto onLand = [&](float x, float z, float minAbove) {
        const float h = field.Sample(x, z);
        float nx, ny, nz;
        field.Normal(x, z, nx, ny, nz);
        return h > kWater + minAbove && ny > 0.8f;
    };
    // Draws spots until 260 trees stand; the limit of 2000 tries ends the loop when the terrain
    // refuses too many.
    for (int i = 0, placed = 0; i < 2000 && placed < 260; ++i) {
        const float x = Between(rng, -120, 120), z = Between(rng, -60, 120);
        // The rectangle stays free of trees because the camera at z = -24 looks through it at the
        // props and animals.
        if (!onLand(x, z, 1.5f) || (std::abs(x) < 16 && z > -10 && z < 30)) continue;
        // Sunk by 0.1 so the foot of the trunk does not hang in the air on a slope.
        Prop(e, trees[rng.Below(static_cast<std::uint32_t>(trees.size()))], plain, {x, field.Sample(x, z) - 0.1f, z},
             Between(rng, 0, 360), Between(rng, 0.8f, 1.25f));
        ++placed;
    }
    for (int i = 0, placed = 0; i < 2000 && placed < 300; ++i) {
        const float x = Between(rng, -50, 50), z = Between(rng, -25, 60);
        if (!onLand(x, z, 0.8f)) continue;
        Prop(e, grass, plain, {x, field.Sample(x, z), z}, Between(rng, 0, 360), Between(rng, 0.8f, 1.4f))
            ->GetComponent<MeshRenderer>()
            ->castShadows = false;  // too small to show, not worth the shadow pass
        ++placed;
    }
    // Forty tries, not forty rocks: a refused spot is not replaced.
    for (int i = 0; i < 40; ++i) {
        const float x = Between(rng, -80, 80), z = Between(rng, -30, 100);
        if (!onLand(x, z, 0.3f)) continue;
        Prop(e, rocks[i % 2], plain, {x, field.Sample(x, z), z}, Between(rng, 0, 360), Between(rng, 0.6f, 1.6f));
    }
    // Props near the view.
    auto at = [&](float x, float z) { return Vec3(x, field.Sample(x, z), z); };
    GameObject* fire = Prop(e, PropMeshes::Bonfire(), plain, at(-6, 2), 0);
    auto* flame = fire->AddComponent<ParticleSystem>();
    flame->startLifetime = {0.6f, 1.1f};
    flame->startSpeed = {1.0f, 2.0f};
    flame->startSize = {0.3f, 0.6f};
    flame->startColor = {1.0f, 0.7f, 0.2f, 0.9f};
    // Alpha falls to zero, so particles fade out instead of vanishing at full strength.
    flame->endColor = {0.6f, 0.1f, 0.05f, 0.0f};
    flame->rateOverTime = 30;
    flame->shapeRadius = 0.3f;
    flame->randomSeed = 7;
    fire->transform().SetEulerAngles({-90, 0, 0});
    auto* fireLight = fire->AddComponent<Light>(LightType::Point);
    fireLight->color = {1.0f, 0.6f, 0.25f, 1};
    fireLight->range = 9.0f;
    fireLight->intensity = 1.4f;
    Prop(e, PropMeshes::Chest(), plain, at(-2, 4), 20);
    // The gem gets its own material instead of the shared plain one, so the emission set here
    // belongs to it alone.
    Prop(e, PropMeshes::Gem(), MakeMaterial("Gem"), at(1, 3), 0)->GetComponent<MeshRenderer>()->material()->emission = {
        0.05f, 0.2f, 0.25f};
    Prop(e, PropMeshes::Book(), plain, at(3, 2), 30);
    for (int i = 0; i < 5; ++i)
        Prop(e, PropMeshes::Mushroom(static_cast<std::uint32_t>(i)), plain, at(-9.0f + i * 0.7f, 5.0f + (i % 2)),
             i * 40.0f);

    // Animals: every body plan, spread over the view.
    const std::vector<Kind> kinds = Kinds();
    for (int i = 0; i < kAnimals; ++i) {
        const Kind& k = kinds[static_cast<std::size_t>(i) % kinds.size()];
        Vec3 home;
        // Looks for water deeper than 1 for swimmers and ground at least 0.5 above water for the
        // rest. After 200 misses the last spot drawn is used.
        for (int tries = 0; tries < 200; ++tries) {
            home = {Between(rng, -26, 34), 0, Between(rng, -6, 40)};
            const float h = field.Sample(home.x, home.z);
            if (k.swims ? h < kWater - 1.0f : h > kWater + 0.5f) break;
        }
        home.y = k.swims ? kWater - 0.15f : field.Sample(home.x, home.z);
        GameObject* go = e.CreateObject(std::string(k.name) + " " + std::to_string(i));
        go->transform().SetPosition(home);
        go->transform().SetEulerAngles({0, Between(rng, 0, 360), 0});
        // Body and tattoo materials are made per animal, since pattern, tint and scale are drawn
        // for each.
        auto body = MakeMaterial("Body");
        body->bodyTexture.patternId = static_cast<int>(rng.Below(3)) == 0 ? pattern::kPatches : pattern::kPlain;
        auto tattoo = MakeMaterial("Tattoo");
        tattoo->tattoo.patternId = static_cast<int>(rng.Below(pattern::kCount));
        tattoo->tattoo.tint = rng.Below(2) ? Vec4(0.1f, 0.08f, 0.06f, 1) : Vec4(0.95f, 0.9f, 0.85f, 1);
        tattoo->tattoo.scale = Between(rng, 0.8f, 1.6f);
        // Varied by index rather than by rng, so animal number i has the same shape for every
        // seed.
        CreatureShape shape = k.shape.Varied(static_cast<std::uint32_t>(i) + 1u);
        // The first eight, one of each kind, are enlarged to between 1.28 and 2.24; the rest stay
        // between 0.8 and 1.4.
        const float size = Between(rng, 0.8f, 1.4f) * (i < 8 ? 1.6f : 1.0f);
        go->transform().SetLocalScale(Vec3(size));
        CreatureRig* rig = CreatureRig::Attach(*go, CreatureBuilder::Build(shape), body, tattoo);
        rig->flying = k.flies;
        rig->swimming = k.swims;
        rig->variant = i;
        auto* w = go->AddComponent<DemoWanderer>();
        w->states = k.states;
        w->stateLength = Between(rng, 1.6f, 2.6f);
        w->clock = Between(rng, 0, 10);
        w->speed = k.speed;
        w->radius = Between(rng, 2, 5);
        w->home = home;
        w->ground = &field;
        w->swims = k.swims;
        // Animals 0, 3, 6 and so on up to 57 carry a bar, twenty in all. Its offset grows with the
        // animal: 2.2 at size 1, 4.4 at size 2.
        if (i % 3 == 0) {
            auto* bar = go->AddComponent<FloatingBar>();
            bar->SetValue(Between(rng, 0.2f, 1.0f));
            bar->offset = {0, 2.2f * size, 0};
        }
    }
    BuildUi(e);
}

}  // namespace wk
