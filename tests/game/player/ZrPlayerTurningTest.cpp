// How the player's root turns by itself: it leans onto a sloped terrain, stands upright at
// once where the ground ray finds no terrain, and eases toward a creature that attacks it.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "support/SlopedGround.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using PS = Constants::PlayerState;
using test::PlayerTestScene;
using test::SlopedGround;

// Any behaviour with a position will do as an attacker to face.
class Attacker : public Behaviour {};

// The flat test ground swapped for a 20 degree slope under the player.
struct SlopeScene : PlayerTestScene {
    SlopedGround hill;
    explicit SlopeScene(const std::string& tag = "Terrain") {
        Object::Destroy(ground);
        hill = SlopedGround::Make(engine, tag, 20.0f);
        player->transform().SetPosition(Vec3{0.0f, hill.HeightAt(0.0f, 0.0f) + 0.05f, 0.0f});
        Step();
    }
    float Lean() const { return math::Angle(player->transform().up(), math::kUp); }
    float AngleToSlope() const { return math::Angle(player->transform().up(), hill.normal); }
};

TEST(ZrPlayerSlope, OnASlopedTerrainTheAnimalLeansOntoTheGroundWithinASecond) {
    SlopeScene s;
    ASSERT_LT(s.Lean(), 1.0f) << "starts upright";
    s.Seconds(0.1f);
    EXPECT_GT(s.Lean(), 1.0f) << "leaning starts at once";
    EXPECT_LT(s.Lean(), 10.0f) << "and eases in";
    s.Seconds(2.0f);
    EXPECT_LT(s.AngleToSlope(), 1.0f);
    EXPECT_NEAR(s.Lean(), 20.0f, 1.0f);
}

TEST(ZrPlayerSlope, WithoutTerrainUnderTheRayTheAnimalStandsUprightAtOnceKeepingItsHeading) {
    struct Case {
        const char* what;
        const char* groundTag;
        float lift;  // above the slope
    };
    const Case cases[] = {
        {"slope that is not terrain", "Untagged", 0.05f},
        {"in the air above terrain", "Terrain", 8.0f},
    };
    for (const Case& c : cases) {
        SlopeScene s(c.groundTag);
        s.player->transform().SetEulerAngles(Vec3{15.0f, 30.0f, -10.0f});
        s.player->transform().SetPosition(Vec3{0.0f, s.hill.HeightAt(0.0f, 0.0f) + c.lift, 0.0f});
        s.Step();
        EXPECT_LT(s.Lean(), 0.01f) << c.what;
        EXPECT_NEAR(s.player->transform().eulerAngles().y, 30.0f, 0.01f) << c.what;
    }
}

TEST(ZrPlayerLook, AnIdleAnimalEasesItsHeadingTowardANearAttacker) {
    struct Case {
        float distance;  // straight to the animal's right
        PS state;
        float turnAfterOneFrame;  // degrees of the 90 to face it
    };
    // Spherical easing with factor frame time x 5: a tenth of the way per 0.02 s frame.
    const Case cases[] = {
        {10.0f, PS::kPlayerIdle, 9.0f},      {19.5f, PS::kPlayerIdle, 9.0f},
        {20.5f, PS::kPlayerIdle, 0.0f},  // too far to care
        {10.0f, PS::kPlayerAttacking, 9.0f}, {10.0f, PS::kPlayerTakingDamage, 9.0f},
        {10.0f, PS::kPlayerJumping, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerTestScene s;
        const Vec3 me = s.player->transform().position();
        GameObject* enemy = s.engine.CreateObject("Enemy");
        enemy->transform().SetPosition(me + Vec3{c.distance, 0.0f, 0.0f});
        auto* attacker = enemy->AddComponent<Attacker>();
        EXPECT_TRUE(s.player->MakeLookAt(attacker));
        s.player->state = c.state;
        s.player->movingVec = Vec2{0.0f};
        const float yaw0 = s.player->transform().eulerAngles().y;
        s.engine.Step(0.02f);
        const float turned = math::DeltaAngle(yaw0, s.player->transform().eulerAngles().y);
        EXPECT_NEAR(turned, c.turnAfterOneFrame, 0.3f) << c.distance << " state " << static_cast<int>(c.state);
    }
}

TEST(ZrPlayerLook, TheAnimalEndsUpFacingItsAttackerAndASecondOneNeverTakesOver) {
    PlayerTestScene s;
    const Vec3 me = s.player->transform().position();
    GameObject* first = s.engine.CreateObject("First");
    first->transform().SetPosition(me + Vec3{-8.0f, 0.0f, 0.0f});
    GameObject* second = s.engine.CreateObject("Second");
    second->transform().SetPosition(me + Vec3{8.0f, 0.0f, 0.0f});
    auto* a = first->AddComponent<Attacker>();
    auto* b = second->AddComponent<Attacker>();
    ASSERT_TRUE(s.player->MakeLookAt(a));
    EXPECT_FALSE(s.player->MakeLookAt(b));
    s.Seconds(2.0f);
    const Vec3 f = s.player->transform().forward();
    EXPECT_LT(math::Angle(math::Flat(f), Vec3{-1.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_LT(math::Angle(s.player->transform().up(), math::kUp), 0.01f) << "only the heading turns";

    s.player->StopLookAt(a);
    EXPECT_TRUE(s.player->MakeLookAt(b));
    s.Seconds(2.0f);
    EXPECT_LT(math::Angle(math::Flat(s.player->transform().forward()), Vec3{1.0f, 0.0f, 0.0f}), 1.0f);
}

}  // namespace
}  // namespace wk
