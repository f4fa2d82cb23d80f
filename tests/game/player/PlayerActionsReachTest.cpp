// How far the player's strikes reach: a bite takes the creatures within the bite radius,
// a fire breath those within three times it, and the breath's damage grows with the
// stamina upgrades.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerModel.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

constexpr int kCreatureLayer = 9;

struct ReachScene : PlayerTestScene {
    ReachScene() : PlayerTestScene(Rig()) {}
    static PlayerRigSpec Rig() {
        PlayerRigSpec spec;
        spec.onlineEnemyLayer = Layers::Bit(kCreatureLayer);
        return spec;  // bite radius 5
    }
    // A small creature body `distance` to the right of the player's collider centre.
    Collider* CreatureAt(float distance, int layer = kCreatureLayer) {
        GameObject* o = engine.CreateObject("Creature");
        o->SetLayer(layer);
        o->transform().SetPosition(player->ColliderCenter() + Vec3{distance, 0.0f, 0.0f});
        return o->AddComponent<BoxCollider>(Vec3{0.2f});
    }
    static bool Has(const std::vector<Collider*>& hit, const Collider* c) {
        return std::find(hit.begin(), hit.end(), c) != hit.end();
    }
};

TEST(PlayerActionsReach, ABiteTakesTheCreaturesWithinFiveAndTheBreathThoseWithinFifteen) {
    ReachScene s;
    struct Case {
        float distance;
        bool bitten;
        bool burnt;
    };
    // Box half size 0.1: each body's near face is 0.1 closer than its distance.
    const Case cases[] = {
        {3.0f, true, true}, {4.8f, true, true}, {5.5f, false, true}, {14.5f, false, true}, {15.5f, false, false}};
    std::vector<std::pair<Collider*, Case>> bodies;
    for (const Case& c : cases) bodies.emplace_back(s.CreatureAt(c.distance), c);
    Collider* otherLayer = s.CreatureAt(2.0f, 0);
    s.Step();

    const std::vector<Collider*> bitten = s.actions->Attack();
    std::vector<Collider*> burnt;
    auto fire = s.actions->onApplyFireBallEffect.Subscribe([&](std::vector<Collider*> hit, int) { burnt = hit; });
    s.Seconds(1.0f);  // the bite ends
    s.actions->BreathFire(nullptr, 10);
    s.player->playerModel()->FireBreathComplete();
    for (const auto& [body, c] : bodies) {
        EXPECT_EQ(ReachScene::Has(bitten, body), c.bitten) << "bite at " << c.distance;
        EXPECT_EQ(ReachScene::Has(burnt, body), c.burnt) << "breath at " << c.distance;
    }
    EXPECT_FALSE(ReachScene::Has(bitten, otherLayer)) << "only the creature layers";
    EXPECT_FALSE(ReachScene::Has(burnt, otherLayer));
    fire.Disconnect();
}

TEST(PlayerActionsReach, FireBreathDamageIsMultipliedByTheStaminaUpgradeStep) {
    struct Case {
        int stamina;
        int damage;  // of a breath of 10
    };
    // Step = (stamina - 10) / 2 + 1, at most 10.
    const Case cases[] = {{10, 10}, {14, 30}, {29, 100}, {60, 100}};
    for (const Case& c : cases) {
        ReachScene s;
        Controller::SetStamina(c.stamina);
        int damage = -1;
        auto fire = s.actions->onApplyFireBallEffect.Subscribe([&](std::vector<Collider*>, int d) { damage = d; });
        s.actions->BreathFire(nullptr, 10);
        EXPECT_EQ(s.player->state, Constants::PlayerState::kBreathFire);
        s.player->playerModel()->FireBreathComplete();
        EXPECT_EQ(damage, c.damage) << "stamina " << c.stamina;
        fire.Disconnect();
    }
}

}  // namespace
}  // namespace wk
