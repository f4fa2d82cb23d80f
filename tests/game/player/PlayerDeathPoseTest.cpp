// The player's animal falls when it dies and lies on the ground, in view, until the
// game-over panel comes: each species with its own tuning and generated body.
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestScene.h"
#include "engine/procgen/CreatureBuilder.h"
#include "engine/procgen/CreatureRig.h"
#include "game/core/EnumNames.h"
#include "game/content/GameData.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/scenes/PlayerModelPoser.h"
#include "game/content/SpeciesCatalog.h"

namespace wk {
namespace {

using test::PlayerTestScene;

PlayerRigSpec SpecOf(const SpeciesInfo& s) {
    PlayerRigSpec spec;
    static_cast<PlayerTuning&>(spec) = s;
    spec.capsuleRadius = s.colliderRadius;
    spec.capsuleHeight = s.colliderHeight;
    spec.capsuleCenter = {0.0f, s.colliderHeight * 0.5f, 0.0f};
    return spec;
}

TEST(PlayerDeathPose, EverySpeciesFallsOnItsSideAndLiesOnTheGroundUntilGameOver) {
    ASSERT_TRUE(GameData::Load());
    for (const SpeciesInfo& species : SpeciesCatalog::All()) {
        SCOPED_TRACE(std::string(NameOf(species.skin)));
        PlayerTestScene s(SpecOf(species));
        GameObject* model = s.player->model.get();
        ASSERT_NE(model, nullptr);
        model->transform().SetLocalScale(Vec3(species.modelScale));
        CreatureRig* rig = CreatureRig::Attach(*model, CreatureBuilder::Build(species.shape));
        auto* poser = model->AddComponent<PlayerModelPoser>();
        poser->rig = rig;
        poser->player = s.player;
        poser->canFly = species.canFly;
        s.player->Move(Vec2{0.0f, 12.0f});
        s.Seconds(1.0f);

        s.player->Die(-1);
        s.Seconds(2.0f);  // the fall is over; the game-over panel follows a little later
        const Animator* animator = model->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->pose().stateName, PlayerAnimatorNames::kStateDeath);
        GameObject* body = rig->part(0);
        const Vec3 up = body->transform().rotation() * math::kUp;
        EXPECT_LT(std::abs(up.y), 0.2f) << "on its side";
        // The barrel rests on the ground: neither sunk into it nor floating above it.
        const float groundY = 0.0f, halfWidth = species.shape.bodyWidth * 0.5f * species.modelScale;
        const float bodyY = body->transform().position().y - groundY;
        EXPECT_GT(bodyY, halfWidth * 0.6f) << "sunk into the ground";
        EXPECT_LT(bodyY, halfWidth * 1.6f) << "floating";

        const Vec3 before = body->transform().position();
        s.Seconds(1.5f);
        EXPECT_NEAR(glm::length(body->transform().position() - before), 0.0f, 0.02f) << "it stays down";
    }
}

}  // namespace
}  // namespace wk
