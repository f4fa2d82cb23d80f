// FamilyTestScene: the player test world with what meals and the family need — the game's
// layers and collision matrix, the player's sensing volumes on the trigger layer, the
// HUD's eat, pick-up, drop and call buttons with the eat bar, and the family and food
// templates — plus helpers that place food and members around the player.
#pragma once

#include <string>

#include "../player/PlayerTestScene.h"
#include "engine/graphics/VisibilitySystem.h"
#include "engine/scene/Resources.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/scenes/CreatureTemplates.h"
#include "engine/ui/Button.h"
#include "game/family/FamilyMember.h"
#include "game/content/FamilyTuning.h"
#include "game/scenes/FamilyTemplates.h"
#include "game/core/WorldLayers.h"

namespace wk::test {

inline PlayerRigSpec FamilyRigSpec() {
    WorldLayers::Register();
    PlayerRigSpec spec;
    spec.layer = WorldLayers::kPlayer;
    spec.sensorLayer = WorldLayers::kTriggers;
    spec.enemyLayer = Layers::Bit(WorldLayers::kEnemy);
    spec.onlineEnemyLayer = WorldLayers::BiteMask();
    spec.terrainLayer = WorldLayers::GroundMask();
    spec.followStopRadius = FamilyTuning::Get().followStopRadius;
    return spec;
}

class FamilyTestScene : public PlayerTestScene {
public:
    Button* eat = nullptr;
    Button* pickUp = nullptr;
    Button* drop = nullptr;
    Button* call = nullptr;
    ProgressBar* eatBar = nullptr;

    EnemyGenerator* generator = nullptr;

    FamilyTestScene() : PlayerTestScene(FamilyRigSpec(), "Terrain", true) {
        if (!engine.GetSystem<VisibilitySystem>()) engine.AddSystem(std::make_unique<VisibilitySystem>());
        WorldLayers::ApplyCollisionMatrix();
        ground->SetLayer(WorldLayers::kTerrain);
        CreatureTemplates::Register();
        generator = engine.CreateObject("EnemyGenerator")->AddComponent<EnemyGenerator>();
        generator->enemyPlacementLayer = WorldLayers::GroundMask();
        session->enemyGenerator = generator;
        FamilyTemplates::Register();
        eat = MakeButton("EatButton");
        pickUp = MakeButton("PickUpButton");
        drop = MakeButton("DropButton");
        call = MakeButton("CallButton");
        eatBar = engine.CreateObject("EatBar")->AddComponent<ProgressBar>();
        hud->eatButton = eat;
        hud->pickUpButton = pickUp;
        hud->dropButton = drop;
        hud->callButton = call;
        hud->eatProgressBar = eatBar;
        Step();
    }

    static bool Shown(const Button* b) { return b && b->gameObject().activeSelf(); }

    // A point `ahead` metres in front of the player on the ground.
    Vec3 Ahead(float ahead, float right = 0.0f) const {
        const Transform& t = player->transform();
        Vec3 p = t.position() + t.forward() * ahead + t.right() * right;
        p.y = 0.0f;
        return p;
    }

    GameObject* Place(const std::string& path, const Vec3& at) {
        GameObject* o = Resources::Instantiate(path, at, math::kIdentity);
        Step();
        return o;
    }

    FamilyMember* PlaceMember(int number, const Vec3& at, const std::string& path = "Mossgrove/FamilyMember") {
        GameObject* o = Resources::Instantiate(path, at, math::kIdentity);
        auto* m = o->GetComponent<FamilyMember>();
        m->familyNumber = number;
        return m;
    }

    // A creature of the roster placed on the ground at `at` and listed with the population.
    Enemy* Creature(const std::string& species, const Vec3& at) {
        GameObject* o = Resources::Instantiate("Creatures/" + species);
        auto* e = o->GetComponent<Enemy>();
        e->Reset();
        o->transform().SetPosition(at + Vec3{0.0f, 1.0f, 0.0f});
        o->SetActive(true);
        e->Init(nullptr);
        generator->AddEnemy(e);
        Step();
        return e;
    }

    // Kills a creature as the player's bite would.
    void Kill(Enemy* e) {
        while (!e->IsDead()) e->ApplyDamage(1000, -1);
        Step();
    }

    // Holds the eat button for `seconds` of game time, then lets go.
    void HoldEat(float seconds) {
        hud->OnEatPressed();
        Seconds(seconds);
        if (hud->isEatButtonPressed) hud->OnEatReleased();
    }

    // Walks the player `metres` straight ahead (teleport; the contacts follow next step).
    void MovePlayerTo(const Vec3& at) {
        player->transform().SetPosition(at + Vec3{0.0f, 0.02f, 0.0f});
        Steps(3);
    }

private:
    Button* MakeButton(const std::string& name) {
        GameObject* o = engine.CreateObject(name);
        o->SetActive(false);
        return o->AddComponent<Button>();
    }
};

}  // namespace wk::test
