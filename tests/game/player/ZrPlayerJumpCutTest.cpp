// A jump whose animation was cut short (another trigger in the same frame) never reports
// its end; the animal, standing on the ground, still lands instead of staying in the jump
// and never moving again.
#include <gtest/gtest.h>

#include "game/player/PlayerTestScene.h"

namespace wk {
namespace {

TEST(ZrPlayerJumpCutTest, JumpingOnTheGroundWithoutTheJumpAnimationLands) {
    test::PlayerTestScene scene;
    // The state of a jump whose animation idle replaced at once.
    scene.player->SetState(Constants::PlayerState::kPlayerJumping, true);
    scene.Seconds(0.1f);
    EXPECT_EQ(scene.player->state, Constants::PlayerState::kPlayerJumping);  // not at once
    scene.Seconds(0.5f);
    EXPECT_NE(scene.player->state, Constants::PlayerState::kPlayerJumping);
    scene.player->Move({0.0f, 8.0f});
    scene.Seconds(0.5f);
    EXPECT_GT(glm::length(math::Flat(scene.player->transform().position())), 1.0f);
}

}  // namespace
}  // namespace wk
