// What the player's body touches beyond the ground and water: a roof that stops a high
// flight's climb, and a creature's special-effect hit.
#include <gtest/gtest.h>

#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using PS = Constants::PlayerState;
using test::PlayerTestScene;

PlayerRigSpec HighFlier() {
    PlayerRigSpec flier;
    flier.canFly = true;
    flier.canHighFly = true;
    return flier;
}

void SteerFor(PlayerTestScene& s, float seconds, Vec2 stick) {
    for (int i = 0, n = static_cast<int>(seconds / test::kStep + 0.5f); i < n; ++i) {
        s.player->Move(stick);
        s.Step();
    }
}

TEST(ZrPlayerRoof, ARoofStopsTheClimbOfAHighFlightAndBeyondItsEdgeTheClimbGoesOn) {
    PlayerTestScene s(HighFlier());
    // A cave ceiling 8 m up, reaching 6 m ahead of the animal.
    s.MakeGround("Roof", Vec3{0.0f, 9.0f, 3.0f}, Vec3{20.0f, 1.0f, 6.0f});
    const Vec2 turnInPlace{-1.0f, 0.0f};  // keeps the running state without going anywhere
    s.player->Move(turnInPlace);
    s.player->StartHighFly();
    ASSERT_TRUE(s.player->isHighFlying);
    SteerFor(s, 3.0f, turnInPlace);
    ASSERT_EQ(s.player->state, PS::kPlayerRunning);
    EXPECT_TRUE(s.player->isStoppedByRoof);
    EXPECT_GT(s.player->highFlyingRoofPosY, 4.0f);
    EXPECT_LT(s.player->transform().position().y, 7.0f) << "held under the roof";
    const float underRoof = s.player->transform().position().y;
    SteerFor(s, 2.0f, turnInPlace);
    EXPECT_NEAR(s.player->transform().position().y, underRoof, 0.2f);

    // Carried out from under it (sideways, past its edge).
    Vec3 p = s.player->transform().position();
    s.player->transform().SetPosition(Vec3{p.x + 15.0f, p.y, p.z});
    SteerFor(s, 3.0f, turnInPlace);
    EXPECT_FALSE(s.player->isStoppedByRoof);
    EXPECT_FLOAT_EQ(s.player->highFlyingRoofPosY, -1.0f);
    EXPECT_GT(s.player->transform().position().y, underRoof + 5.0f) << "climbing again";
}

TEST(ZrPlayerSpecialEffect, ASpecialEffectHitCostsTenHealthAndAnIdleAnimalFlinches) {
    struct Case {
        bool invincible;
        float health;
        bool flinches;
    };
    const Case cases[] = {
        {false, 690.0f, true},
        {true, 700.0f, false},
    };
    for (const Case& c : cases) {
        PlayerTestScene s;
        s.MakeGround("SpecialEffect", Vec3{0.0f, 50.0f, 0.0f}, Vec3{10.0f, 1.0f, 10.0f});
        s.player->isInvincible = c.invincible;
        s.player->transform().SetPosition(Vec3{0.0f, 50.3f, 0.0f});
        bool flinched = false;  // the hit reaction's return to idle is pending
        for (int i = 0; i < 50; ++i) {
            s.Step();
            flinched = flinched || s.player->IsGoToIdleForcedPending();
        }
        EXPECT_FLOAT_EQ(s.health->CurrentValue(), c.health) << "invincible " << c.invincible;
        EXPECT_EQ(flinched, c.flinches) << "invincible " << c.invincible;
    }
}

}  // namespace
}  // namespace wk
