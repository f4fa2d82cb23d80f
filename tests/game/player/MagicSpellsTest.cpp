// The eight spells cast the way a player casts them (the HUD's spell buttons): the stock
// each cast spends, the damage each spell deals to the creatures it reaches, and the
// effects on the animal itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/player/MagicBall.h"
#include "game/player/ShootParticleEffect.h"
#include "game/core/WorldLayers.h"
#include "game/core/MagicSpellStock.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

// Casts spells through the HUD buttons and checks what comes out at the far end. SpellScene builds
// a player whose layers match the game's, Press turns a spell into its button call, and the
// player's own event tells that a cast went through. Damage is read from the events on the scene's
// actions, which carry the colliders reached and the amount. Stock has to be purchased before a
// press, and bite and stamina set before it too, since the expected damage is worked out from
// them.
PlayerRigSpec CasterSpec() {
    PlayerRigSpec spec;
    spec.layer = WorldLayers::kPlayer;
    spec.onlineEnemyLayer = WorldLayers::BiteMask();
    return spec;
}

// A player on flat ground with creatures' colliders to aim at.
struct SpellScene : PlayerTestScene {
    // Runs after the base has built the rig and before a test adds creatures or casts, so
    // collisions follow the game's layer matrix from the first creature on.
    SpellScene() : PlayerTestScene(CasterSpec()) {
        WorldLayers::Register();
        WorldLayers::ApplyCollisionMatrix();
    }
    // Returns the collider, because that is what the damage events report and the tests compare.
    // The default 2 m cube placed at height 1 stands on the ground.
    Collider* Creature(const Vec3& at, const Vec3& size = Vec3{2.0f}) {
        GameObject* o = engine.CreateObject("Creature");
        o->SetLayer(WorldLayers::kEnemy);
        o->transform().SetPosition(at);
        o->AddComponent<Enemy>();  // what a spell looks for on what it touches
        return o->AddComponent<BoxCollider>(size);
    }
    // There is no default case, so a compiler that checks enum switches can point out a spell
    // added without a button.
    void Press(MagicType type) {
        switch (type) {
            case MagicType::kFireball: hud->OnFireballPressed(); break;
            case MagicType::kLightening: hud->OnLighteningPressed(); break;
            case MagicType::kIceBall: hud->OnIceBallPressed(); break;
            case MagicType::kInvincibility: hud->OnInvincibilityPressed(); break;
            case MagicType::kHealth: hud->OnHealthPressed(); break;
            case MagicType::kPlasma: hud->OnPlasmaPressed(); break;
            case MagicType::kPoison: hud->OnPoisonPressed(); break;
            case MagicType::kSuper: hud->OnSuperPressed(); break;
        }
    }
    // The player's event names differ from the enum in places: kIceBall raises onMagicFrostBall.
    Event<>& EventOf(MagicType type) {
        switch (type) {
            case MagicType::kFireball: return player->onMagicFireball;
            case MagicType::kLightening: return player->onMagicLightening;
            case MagicType::kIceBall: return player->onMagicFrostBall;
            case MagicType::kInvincibility: return player->onMagicInvincible;
            case MagicType::kHealth: return player->onMagicHealth;
            case MagicType::kPlasma: return player->onMagicPlasma;
            case MagicType::kPoison: return player->onMagicPoison;
            case MagicType::kSuper: return player->onMagicSuper;
        }
        // Reached only by a value outside the eight listed; it gives the function a return on
        // every path.
        return player->onMagicSuper;
    }
};

// One report of an area spell: every collider reached comes in a single event with one shared
// damage. Projectile spells report one collider at a time and don't use this.
struct Hit {
    std::vector<Collider*> colliders;
    int damage = 0;
};

TEST(MagicSpells, EachCastSpendsOneFromTheStockAndACastWithNoneLeftIsRefused) {
    for (MagicType type : AllValues<MagicType>()) {
        SCOPED_TRACE(EnumText(type));
        SpellScene s;
        int casts = 0;
        ScopedConnection c = s.EventOf(type).Subscribe([&] { ++casts; });
        MagicSpellStock::PurchaseMagicSpell(type, 2);
        s.Press(type);
        EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(type), 1);
        EXPECT_EQ(casts, 1);
        // Invincibility ignores a new press while it is active, so the wait must outlast it; 12 s
        // is longer even than the 9 s of stamina step ten.
        s.Seconds(type == MagicType::kInvincibility ? 12.0f : 1.0f);  // let the first one finish
        s.Press(type);
        EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(type), 0);
        EXPECT_EQ(casts, 2);
        s.Seconds(type == MagicType::kInvincibility ? 12.0f : 1.0f);
        // The third press finds an empty stock: the count stays at 0 instead of going negative,
        // and no cast event is raised.
        s.Press(type);
        EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(type), 0);
        EXPECT_EQ(casts, 2);
    }
}

TEST(MagicSpells, ABallBurstsAtItsFirstBounceAndDealsTheBiteTimesTheStaminaPoints) {
    struct Case {
        MagicType type;
        int bite;
        int stamina;  // stored value; 10 is step 1, 28 step 10
        int damage;
    };
    // Two stored points make one step, so 12 is step 2. The damage is bite times step: 44 × 1 =
    // 44, 30 × 10 = 300 and 44 × 2 = 88.
    const Case cases[] = {
        {MagicType::kFireball, 44, 10, 44},
        {MagicType::kFireball, 30, 28, 300},
        {MagicType::kIceBall, 44, 12, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumText(c.type));
        SpellScene s;
        Controller::SetStamina(c.stamina);
        s.player->damageValue = c.bite;
        // Set where the ball comes down, its near face 13 m ahead, so that the burst at the first
        // bounce reaches it.
        Collider* target = s.Creature(Vec3{0.0f, 1.0f, 14.0f});
        std::vector<Hit> hits;
        auto& event =
            c.type == MagicType::kFireball ? s.actions->onApplyFireBallEffect : s.actions->onApplyFrostBallEffect;
        ScopedConnection conn = event.Subscribe([&](std::vector<Collider*> cs, int d) { hits.push_back({cs, d}); });
        MagicSpellStock::PurchaseMagicSpell(c.type, 1);
        s.Press(c.type);
        s.Seconds(0.5f);
        auto balls = s.engine.FindObjectsOfType<MagicBall>();
        ASSERT_EQ(balls.size(), 1u);
        EXPECT_FALSE(balls[0]->hasExploded);  // in the air
        s.Seconds(4.0f);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, c.damage);
        // The burst may gather other colliders too, so the target only has to be among them.
        EXPECT_NE(std::find(hits[0].colliders.begin(), hits[0].colliders.end(), target), hits[0].colliders.end());
    }
}

TEST(MagicSpells, LightningHitsEveryCreatureAroundForTwiceAQuarterOfBiteTimesStamina) {
    SpellScene s;
    // The bite of 10 makes the rounding visible: cutting 2.5 to 2 before doubling gives 4, while
    // doubling first would give 5.
    s.player->damageValue = 10;  // stamina points 1: 2 × trunc(2.5) = 4
    // One creature to the side and one behind show that no aiming is needed; the third, at 40 m,
    // shows that the reach ends somewhere beyond 10 m.
    Collider* near = s.Creature(Vec3{6.0f, 1.0f, 0.0f});
    Collider* behind = s.Creature(Vec3{0.0f, 1.0f, -10.0f});
    Collider* far = s.Creature(Vec3{0.0f, 1.0f, 40.0f});
    std::vector<Hit> hits;
    ScopedConnection conn = s.actions->onApplyThunderEffect.Subscribe([&](std::vector<Collider*> cs, int d) {
        hits.push_back({cs, d});
    });
    MagicSpellStock::PurchaseMagicSpell(MagicType::kLightening, 1);
    s.Press(MagicType::kLightening);
    s.Seconds(1.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 4);
    // Reads hits[0], so it may only be called once the size check above has passed.
    auto has = [&](Collider* c) {
        return std::find(hits[0].colliders.begin(), hits[0].colliders.end(), c) != hits[0].colliders.end();
    };
    EXPECT_TRUE(has(near));
    EXPECT_TRUE(has(behind));
    EXPECT_FALSE(has(far));
}

TEST(MagicSpells, ProjectilesHitTheFirstCreatureTheyTouchAndTheSuperStrikeSendsThree) {
    struct Case {
        MagicType type;
        int multiple;
        int projectiles;
    };
    // Stamina is left at its starting step, so only the multiple counts: 2 × 44 = 88, 4 × 44 =
    // 176, and 6 × 44 = 264 for each of the three super projectiles.
    const Case cases[] = {{MagicType::kPlasma, 2, 1}, {MagicType::kPoison, 4, 1}, {MagicType::kSuper, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumText(c.type));
        SpellScene s;
        s.player->damageValue = 44;
        // A wall 6 m wide, 3 m high and 1 m thick, its near face 5.5 m ahead; the width lets it
        // catch all three projectiles of the super strike.
        Collider* wide = s.Creature(Vec3{0.0f, 1.5f, 6.0f}, Vec3{6.0f, 3.0f, 1.0f});
        std::vector<std::pair<Collider*, int>> hits;
        auto& event = c.type == MagicType::kPlasma   ? s.actions->onApplyPlasmaMagicEffect
                      : c.type == MagicType::kPoison ? s.actions->onApplyPoisonMagicEffect
                                                     : s.actions->onApplySuperMagicEffect;
        ScopedConnection conn = event.Subscribe([&](Collider* h, int d) { hits.emplace_back(h, d); });
        MagicSpellStock::PurchaseMagicSpell(c.type, 1);
        s.Press(c.type);
        // Late enough for every projectile to have been launched, early enough for them all still
        // to exist.
        s.Seconds(0.35f);
        EXPECT_EQ(s.engine.FindObjectsOfType<ShootParticleEffect>().size(), static_cast<std::size_t>(c.projectiles));
        s.Seconds(1.5f);
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(c.projectiles));
        for (const auto& [h, d] : hits) {
            EXPECT_EQ(h, wide);
            EXPECT_EQ(d, c.multiple * 44);
        }
        // Time for the spent effects to remove themselves; none may stay in the scene.
        s.Seconds(2.0f);
        EXPECT_TRUE(s.engine.FindObjectsOfType<ShootParticleEffect>().empty());
    }
}

TEST(MagicSpells, InvincibilityLastsFourSecondsAtStaminaStepOneAndNineAtStepTen) {
    struct Case {
        int stamina;
        float seconds;
    };
    for (const Case& c : {Case{10, 4.0f}, Case{28, 9.0f}}) {
        SCOPED_TRACE(c.seconds);
        SpellScene s;
        Controller::SetStamina(c.stamina);
        // Two are bought so that a refused press shows: the count must stay at 1, where a spent
        // spell would bring it to 0.
        MagicSpellStock::PurchaseMagicSpell(MagicType::kInvincibility, 2);
        s.Press(MagicType::kInvincibility);
        EXPECT_TRUE(s.player->isInvincible);
        s.Press(MagicType::kInvincibility);  // ignored while invincible: nothing spent
        EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kInvincibility), 1);
        const float health = s.health->CurrentValue();
        s.player->ApplyDamage(50, false, true);
        EXPECT_FLOAT_EQ(s.health->CurrentValue(), health);
        // The two checks close in on the end from both sides: for 4 s they fall at 3.9 s and 4.1
        // s.
        s.Seconds(c.seconds - 0.1f);
        EXPECT_TRUE(s.player->isInvincible);
        s.Seconds(0.2f);
        EXPECT_FALSE(s.player->isInvincible);
    }
}

TEST(MagicSpells, HealthFillsTheHealthBarAndADeadCasterSpendsTheSpellForNothing) {
    SpellScene s;
    s.health->DecrementSliderValue(300.0f);
    MagicSpellStock::PurchaseMagicSpell(MagicType::kHealth, 1);
    s.Press(MagicType::kHealth);
    EXPECT_FLOAT_EQ(s.health->CurrentValue(), s.health->maxValue);

    // After death the press still takes the fireball from the stock, 1 to 0, but no ball appears.
    // A living caster's ball is already in the air after half a second, so one second is long
    // enough to look.
    s.actions->PlayerDeath();
    MagicSpellStock::PurchaseMagicSpell(MagicType::kFireball, 1);
    s.Press(MagicType::kFireball);
    EXPECT_EQ(MagicSpellStock::GetMagicSpellCount(MagicType::kFireball), 0);
    s.Seconds(1.0f);
    EXPECT_TRUE(s.engine.FindObjectsOfType<MagicBall>().empty());
}

}  // namespace
}  // namespace wk
