// BossTemplates: building and dressing the giants.
#include "game/scenes/BossTemplates.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Time.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/procgen/MeshBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/GameData.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyBoss.h"
#include "game/scenes/CreatureTemplates.h"

namespace wk {
namespace {

// The crown turns slowly and bobs: a beacon over the boss's head.
class BossCrownSpin : public Behaviour {
public:
    // Local height the crown bobs around. Whoever adds the component must set it before the first
    // Update, or the crown drops to the root's origin.
    float baseHeight = 0.0f;

protected:
    void Update() override {
        // Angle and height are both worked out from the total time, so no error builds up from
        // frame to frame. A full turn takes 360 / 50 = 7.2 s and one bob about 3.1 s.
        t_ += Time::deltaTime();
        transform().SetLocalEulerAngles(Vec3{0.0f, t_ * 50.0f, 0.0f});
        Vec3 p = transform().localPosition();
        p.y = baseHeight + 0.25f * std::sin(t_ * 2.0f);
        transform().SetLocalPosition(p);
    }

private:
    float t_ = 0.0f;
};

MeshPtr CrownMesh(const Vec3& color, float radius) {
    MeshBuilder mb("Boss Crown");
    const Vec4 c{color, 1.0f};
    mb.SetColor(MeshBuilder::Shade(c, 0.8f));
    mb.Prism(Vec3{0.0f}, radius, radius, radius * 0.25f, 10);
    mb.SetColor(c);
    for (int i = 0; i < 6; ++i) {
        // 1.0472 radians is 60 degrees, so the six spikes close the circle. They start at radius *
        // 0.25, the band's height, and taper to a point.
        const float a = static_cast<float>(i) * 1.0472f;
        mb.Prism(Vec3{radius * 0.9f * std::cos(a), radius * 0.25f, radius * 0.9f * std::sin(a)}, radius * 0.2f, 0.0f,
                 radius * 0.8f, 5);
    }
    mb.SetColor(MeshBuilder::Shade(c, 1.3f));
    mb.Octahedron(Vec3{0.0f, radius * 0.3f, 0.0f}, radius * 0.3f, radius * 0.9f);
    return mb.Build();
}

std::string RoarPath(const std::string& name) { return "Sounds/Boss-Roar-" + name; }

}  // namespace

// Without a look the plain creature is returned: no glow, crown, aura, EnemyBoss or roar. A null
// root from CreatureTemplates is passed on, so callers must check for it.
GameObject* BossTemplates::Build(Engine& engine, const CreatureTemplate& giant, const BossLook* look) {
    GameObject* root = CreatureTemplates::Build(engine, giant);
    if (!root || !look) return root;

    // The body glows in the boss's colour.
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
        if (MaterialPtr m = r->material()) {
            // Each renderer gets its own copy, since setting emission on the original would light
            // up everything else that uses it. The loop runs before the crown exists, so the crown
            // keeps its own material.
            auto glowing = std::make_shared<Material>(*m);
            glowing->emission = look->glow;
            r->SetMaterial(glowing);
        }

    // Used when the root has no BoxCollider. Otherwise the height is the top of the box: centre
    // 1.5 and size 3 give 3.0, and the crown then hovers around 4.5.
    float height = 2.0f;
    float width = 1.0f;
    if (auto* box = root->GetComponent<BoxCollider>()) {
        height = box->center().y + box->size().y * 0.5f;
        width = std::max(box->size().x, box->size().z);
    }

    GameObject* crown = engine.CreateObject("BossCrown", &root->transform());
    // Scales with the body but never below 0.6: a width of 4 gives 1.2, while a width of 1 would
    // give 0.3 and is raised to 0.6.
    const float crownRadius = std::max(0.6f, width * 0.3f);
    auto crownMat = std::make_shared<Material>();
    crownMat->name = "Boss Crown";
    crownMat->emission = look->crown;
    crownMat->shading = ShadingMode::Unlit;
    crownMat->castShadows = false;
    crown->AddComponent<MeshRenderer>(CrownMesh(look->crown, crownRadius), crownMat);
    auto* spin = crown->AddComponent<BossCrownSpin>();
    spin->baseHeight = height + 1.5f;
    crown->transform().SetLocalPosition(Vec3{0.0f, spin->baseHeight, 0.0f});

    GameObject* aura = engine.CreateObject("BossAura", &root->transform());
    aura->transform().SetLocalPosition(Vec3{0.0f, height * 0.5f, 0.0f});
    auto* sparks = aura->AddComponent<ParticleSystem>();
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = width * 0.7f;
    // Sparks already released stay where they are in the world, so a moving boss leaves a trail.
    sparks->simulationSpace = ParticleSpace::World;
    sparks->rateOverTime = 18.0f;
    sparks->startLifetime = FloatRange{0.8f, 1.6f};
    sparks->startSpeed = FloatRange{0.3f, 1.2f};
    sparks->startSize = FloatRange{0.25f, 0.5f};
    sparks->endSizeMultiplier = 0.2f;
    sparks->gravityModifier = -0.12f;
    // Glow and crown colours may exceed 1 as emission, so they are capped at 1 here. The end
    // colour's zero alpha fades each spark out.
    sparks->startColor = Vec4{glm::min(look->crown, Vec3{1.0f}), 1.0f};
    sparks->endColor = Vec4{glm::min(look->glow * 2.0f, Vec3{1.0f}), 0.0f};
    // At 18 sparks a second living at most 1.6 s, about 29 are alive at once, so this cap is only
    // reached if the rate or lifetime is raised.
    sparks->maxParticles = 80;

    auto* boss = root->AddComponent<EnemyBoss>();
    if (auto* enemy = root->GetComponent<Enemy>()) enemy->miniMapIcon = "map_red";
    const std::string roarPath = RoarPath(giant.name);
    // The roar is synthesized only if no clip is found under this path. It is then stored there,
    // so later bosses of the same name reuse it.
    if (!Resources::Load<AudioClip>(roarPath)) {
        SynthPatch p = Synth::Roar(look->roarPitch);
        p.name = giant.name + " roar";
        Resources::Add<AudioClip>(roarPath, Synth::Render(p));
    }
    auto* roar = root->AddComponent<AudioSource>();
    roar->SetClip(Resources::Load<AudioClip>(roarPath));
    roar->SetPlayOnAwake(false);
    roar->SetSpatialBlend(1.0f);
    roar->SetMinDistance(15.0f);
    roar->SetMaxDistance(200.0f);
    // The source does not play on awake; it is handed to EnemyBoss, which holds it as its attack
    // sound.
    boss->bossAttackSource = roar;
    return root;
}

void BossTemplates::Register() {
    for (const CreatureTemplate& giant : GameData::Get().bosses.giants.All()) {
        const std::string path = BossLadderData::GiantPath(giant.name);
        // A path that already has a template keeps it, so calling Register again adds nothing
        // twice.
        if (Resources::HasTemplate(path)) continue;
        const std::string name = giant.name;
        // The lambda keeps a copy of the name, not a pointer to the giant, and looks up the data
        // at each build. A giant no longer found gives null; one without a look is built
        // undressed.
        Resources::RegisterTemplate(path, [name](Engine& engine) -> GameObject* {
            const BossLadderData& ladder = GameData::Get().bosses;
            const CreatureTemplate* g = ladder.giants.Find(name);
            if (!g) return nullptr;
            auto look = ladder.looks.find(name);
            return Build(engine, *g, look == ladder.looks.end() ? nullptr : &look->second);
        });
    }
}

}  // namespace wk
