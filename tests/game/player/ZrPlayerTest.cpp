// The player controller and its actions on a small built world: steering at the session's
// joystick scale, jumping, high flight and the glide, swimming height, lava, damage intake
// and death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/creatures/Enemy.h"
#include "game/player/EffectsHandler.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/world/Water.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using PS = Constants::PlayerState;
using test::PlayerTestScene;

// Height is dropped from the distance, so settling onto the ground or falling doesn't count as
// travel in the steering tests.
float HorizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(math::Flat(a - b)); }

// The stick's forward deflection of 1 reaches the player as 12 through the session's scale, and
// that figure is also the speed in units per second. Fifty frames make up the one second measured.
TEST(ZrPlayerSteering, FullForwardDeflectionRunsTwelveUnitsPerSecondOnFlatGround) {
    PlayerTestScene s;
    const Vec3 start = s.player->transform().position();
    s.session->On_JoystickMoveStart();
    for (int i = 0; i < 50; ++i) {
        // The deflection is sent again before each frame, as a held stick would do it.
        s.session->On_JoystickMove(Vec2{0.0f, 1.0f});
        s.Step();
    }
    EXPECT_EQ(s.player->state, PS::kPlayerRunning);
    EXPECT_FLOAT_EQ(s.player->movingVec.y, 12.0f);
    // The speed is read along z because the player starts out facing that way and nothing in this
    // test turns it. A frame at 12 units per second covers 0.24 units, so the distance tolerance
    // of 0.5 below allows for about two frames.
    EXPECT_NEAR(s.player->rigidbody()->velocity().z, 12.0f, 0.1f);
    // One second of running, less the first step the velocity is set in.
    EXPECT_NEAR(HorizontalDistance(s.player->transform().position(), start), 12.0f, 0.5f);
}

// A sideways deflection of 1 arrives as x = 40, and the animal turns by twice that number of
// degrees per second. It counts as running although it has no forward speed.
TEST(ZrPlayerSteering, SidewaysDeflectionTurnsEightyDegreesPerSecondInPlace) {
    PlayerTestScene s;
    s.session->On_JoystickMoveStart();
    const float yaw0 = s.player->transform().eulerAngles().y;
    for (int i = 0; i < 50; ++i) {
        s.session->On_JoystickMove(Vec2{1.0f, 0.0f});
        s.Step();
    }
    // y = 0 goes through Run(false); x = 40 is outside the idle window, so it keeps turning.
    EXPECT_EQ(s.player->state, PS::kPlayerRunning);
    // DeltaAngle gives the signed shortest turn, so a yaw that wraps at 360 degrees doesn't spoil
    // the result. The positive 80 also fixes the direction: pushing right raises the yaw.
    EXPECT_NEAR(math::DeltaAngle(yaw0, s.player->transform().eulerAngles().y), 80.0f, 1.0f);
}

// The walk or run choice is made on the speed after doubling. An input of 3 alone would walk, but
// doubled to 6 it runs. The limit itself belongs to running: 3.9 walks and 4.0 runs.
TEST(ZrPlayerSteering, ForwardInputBelowFourWalksAndDoubleRunDoublesWhileStaminaLasts) {
    struct Case {
        Vec2 input;
        bool doubleRun;
        float stamina;
        float speed;  // the forward speed that decides walking (below 4) or running
    };
    const Case cases[] = {
        {{0.0f, 3.9f}, false, 1.0f, 3.9f},  {{0.0f, 4.0f}, false, 1.0f, 4.0f},
        {{0.0f, 3.0f}, true, 1.0f, 6.0f},                                        // doubled before the test: runs
        {{0.0f, 12.0f}, true, 1.0f, 24.0f}, {{0.0f, 12.0f}, true, 0.0f, 12.0f},  // no stamina left: normal speed
    };
    for (const Case& c : cases) {
        PlayerTestScene s;
        // Stamina has to be set before the frame runs, because the step below is where the double
        // run is granted or refused. With stamina at 0, an input of 12 stays 12 even though the
        // double run was asked for.
        s.stamina->SetValue(c.stamina);
        if (c.doubleRun) s.player->StartDoubleRun();
        s.player->Move(c.input);
        s.Step();  // the double run is decided each frame, stamina and all
        EXPECT_FLOAT_EQ(s.player->ForwardSpeed(), c.speed) << c.input.y;
        const PS expected = c.speed > 0.0f && c.speed < 4.0f ? PS::kPlayerWalking : PS::kPlayerRunning;
        EXPECT_EQ(s.player->state, expected) << c.input.y;
    }
}

// While the opening camera move is unfinished, half a second of full forward stick leaves the
// animal idle and in place. The flag is cleared by hand to put the scene back into that phase.
TEST(ZrPlayerSteering, InputIsIgnoredUntilTheCameraOpeningEnds) {
    PlayerTestScene s;
    s.player->isCameraRotationComplete = false;
    const Vec3 start = s.player->transform().position();
    for (int i = 0; i < 25; ++i) {
        s.session->On_JoystickMove(Vec2{0.0f, 1.0f});
        s.Step();
    }
    EXPECT_EQ(s.player->state, PS::kPlayerIdle);
    EXPECT_LT(HorizontalDistance(s.player->transform().position(), start), 0.01f);
}

// The stick is reported once, during the opening, and not again. The value must therefore be kept
// while it can't be acted on, or a player already holding the stick would stand still until moving
// a finger.
TEST(ZrPlayerSteering, AStickHeldThroughTheOpeningSteersAsSoonAsItEnds) {
    PlayerTestScene s;
    s.player->isCameraRotationComplete = false;
    s.session->On_JoystickMove(Vec2{0.0f, 1.0f});  // pushed once, then held still
    s.Step();
    s.player->CameraRotationComplete();
    const Vec3 start = s.player->transform().position();
    // No input is sent in this loop. The half second would cover about 6 units at full speed, so
    // the limit of 1 below leaves room for the start.
    for (int i = 0; i < 25; ++i) s.Step();
    EXPECT_EQ(s.player->state, PS::kPlayerRunning);
    EXPECT_GT(HorizontalDistance(s.player->transform().position(), start), 1.0f);
}

TEST(ZrPlayerSteering, ZeroForwardRunsForOneFrameThenIdles) {
    PlayerTestScene s;
    s.player->Move(Vec2{0.5f, 0.0f});
    EXPECT_EQ(s.player->state, PS::kPlayerRunning);
    s.Step();
    EXPECT_EQ(s.player->state, PS::kPlayerIdle);
}

// Both conditions must hold: a ground tag that allows jumping, and ground close enough below. The
// last case has the right tag but starts 6 units up, so the jump is refused.
TEST(ZrPlayerJump, JumpsOnlyWhenStandingOnTerrainOrWater) {
    struct Case {
        const char* groundTag;
        float startHeight;  // above the ground's top
        bool jumps;
    };
    const Case cases[] = {
        {"Terrain", 0.0f, true},
        {"Water", 0.0f, true},
        {"Untagged", 0.0f, false},
        {"Terrain", 6.0f, false},  // falling, the ground is out of reach of the ray
    };
    for (const Case& c : cases) {
        PlayerTestScene s(PlayerRigSpec{}, c.groundTag);
        s.player->transform().SetPosition(Vec3{0.0f, c.startHeight + 0.02f, 0.0f});
        // One frame runs before the jump so that the new position has taken effect when the ground
        // is looked for.
        s.Step();
        s.player->Jump();
        EXPECT_EQ(s.player->state == PS::kPlayerJumping, c.jumps) << c.groundTag << " " << c.startHeight;
        s.Step();
        // The upward speed shows only after a frame. Comparing it with the expected result also
        // proves that a refused jump gives no push, not just that the state stayed the same.
        EXPECT_EQ(s.player->rigidbody()->velocity().y > 3.0f, c.jumps) << c.groundTag << " " << c.startHeight;
    }
}

// Jumping in the middle of an attack gives the upward push but leaves the state at attacking. Code
// that asks whether the animal is off the ground can't rely on the jumping state alone.
TEST(ZrPlayerJump, LandingEndsTheJumpAndAJumpWhileAttackingKeepsAttacking) {
    PlayerTestScene s;
    s.player->Jump();
    ASSERT_EQ(s.player->state, PS::kPlayerJumping);
    // The time covers the whole jump: rise, fall and landing.
    s.Seconds(1.5f);
    EXPECT_EQ(s.player->state, PS::kPlayerIdle);

    s.player->Attack();
    ASSERT_EQ(s.player->state, PS::kPlayerAttacking);
    s.player->Jump();
    EXPECT_EQ(s.player->state, PS::kPlayerAttacking);
    s.Step();
    EXPECT_GT(s.player->rigidbody()->velocity().y, 3.0f);
}

TEST(ZrPlayerAttack, RepeatedBitesAlternateAndTheAnimationEndReturnsToIdle) {
    PlayerTestScene s;
    s.player->Attack();
    EXPECT_EQ(s.player->state, PS::kPlayerAttacking);
    // The flag is read before a frame runs, since the animator may take it up on the next step.
    // After that step the test looks at the animator state instead.
    EXPECT_TRUE(s.animator()->GetBool(PlayerAnimatorNames::kAttack));
    s.Step();
    EXPECT_EQ(s.animator()->currentStateName(), PlayerAnimatorNames::kStateBite);
    // This second call comes while the first bite is still playing, which is what selects the
    // other bite's flag. The state stays attacking across both, and idle returns once the
    // animation has run out.
    s.player->Attack();
    EXPECT_TRUE(s.animator()->GetBool(PlayerAnimatorNames::kAttack2));
    EXPECT_EQ(s.player->state, PS::kPlayerAttacking);
    s.Seconds(1.0f);
    EXPECT_EQ(s.player->state, PS::kPlayerIdle);
}

// A howl (the family call) or a playtime takes over the animation in the middle of a bite,
// a cast or a jump, or a bite or jump starts in the middle of a howl: whichever animation is cut
// short never reports its end, and afterwards the animal must still walk.
TEST(ZrPlayerAttack, ABiteJumpHowlOrPlaytimeCutShortLeavesTheAnimalFreeToMove) {
    enum class Act { kBite, kJump, kHowl, kPlaytime, kCast };
    // Maps each action to the call that starts it, so the table below can pair them freely. The
    // howl is started with true, the family call form.
    auto act = [](PlayerTestScene& s, Act a) {
        switch (a) {
            case Act::kBite: s.player->Attack(); break;
            case Act::kCast: s.actions->MagicFireBall(10); break;
            case Act::kJump: s.player->Jump(); break;
            case Act::kHowl: s.player->Howl(true); break;
            case Act::kPlaytime: s.player->JumpAndPlay(); break;
        }
    };
    struct Case {
        const char* name;
        Act first, then;
        // Ten frames are 0.2 s, enough for the first action to be under way when the second one
        // cuts in. Cases with 0 start both before the animator has advanced at all.
        int framesBetween = 10;
    };
    for (const Case& c :
         {Case{"bite, howl", Act::kBite, Act::kHowl}, Case{"bite, playtime", Act::kBite, Act::kPlaytime},
          Case{"jump, howl", Act::kJump, Act::kHowl}, Case{"jump, playtime", Act::kJump, Act::kPlaytime},
          Case{"howl, bite", Act::kHowl, Act::kBite}, Case{"howl, jump", Act::kHowl, Act::kJump},
          Case{"howl and bite in one frame", Act::kHowl, Act::kBite, 0}, Case{"cast, howl", Act::kCast, Act::kHowl},
          Case{"cast, playtime", Act::kCast, Act::kPlaytime},
          Case{"cast and howl in one frame", Act::kCast, Act::kHowl, 0}}) {
        PlayerTestScene s;
        act(s, c.first);
        s.Steps(c.framesBetween);
        act(s, c.then);
        s.Seconds(3.0f);
        // The playtime goes on until it is stopped, so it has to be ended here before walking can
        // be tested.
        if (c.first == Act::kPlaytime || c.then == Act::kPlaytime) s.player->StopJumpAndPlay();
        s.Seconds(0.5f);
        // Neither state may linger. Both are normally left when their animation ends, and a clip
        // that was replaced doesn't report that, so another way out must have worked by now.
        EXPECT_NE(s.player->state, PS::kPlayerAttacking) << c.name;
        EXPECT_NE(s.player->state, PS::kPlayerJumping) << c.name;
        const Vec3 start = s.player->transform().position();
        s.session->On_JoystickMoveStart();
        for (int i = 0; i < 50; ++i) {
            s.session->On_JoystickMove(Vec2{0.0f, 1.0f});
            s.Step();
        }
        // A free animal covers about 12 units in this second. The limit of 5 leaves room for a
        // slow start and still tells it clearly from one that is stuck.
        EXPECT_GT(HorizontalDistance(s.player->transform().position(), start), 5.0f) << c.name;
    }
}

// Walking isn't enough to take off, although it is also a moving state. The animator's air flag
// must agree with isHighFlying in each case, including the refused ones.
TEST(ZrPlayerHighFlight, StartsOnlyFromRunningOrAttacking) {
    PlayerRigSpec flier;
    flier.canFly = true;
    flier.canHighFly = true;
    const std::pair<PS, bool> cases[] = {
        {PS::kPlayerIdle, false},
        {PS::kPlayerWalking, false},
        {PS::kPlayerRunning, true},
        {PS::kPlayerAttacking, true},
    };
    for (const auto& [from, flies] : cases) {
        PlayerTestScene s(flier);
        // The state is written directly, so the result depends on the check inside StartHighFly
        // and not on how Move would have chosen the state.
        s.player->state = from;
        s.player->StartHighFly();
        EXPECT_EQ(s.player->isHighFlying, flies) << static_cast<int>(from);
        EXPECT_EQ(s.animator()->GetBool(PlayerAnimatorNames::kIsInAir), flies);
    }
}

// Follows one flight through its phases: a climb toward a height fixed at take-off, a slow glide
// after the flight is ended, and the landing that clears the air flags.
TEST(ZrPlayerHighFlight, RisesWhileRunningThenGlidesDownUntilTouchingTerrain) {
    PlayerRigSpec flier;
    flier.canFly = true;
    flier.canHighFly = true;
    PlayerTestScene s(flier);
    // Moving comes first because the flight starts from the running state; from idle StartHighFly
    // would do nothing.
    s.player->Move(Vec2{0.0f, 12.0f});
    s.player->StartHighFly();
    ASSERT_TRUE(s.player->isHighFlying);
    // The target is relative to where the animal took off, 45 units above its height at that
    // moment, not a fixed height in the world.
    EXPECT_NEAR(s.player->highFlyingYPos, s.player->transform().localPosition().y + 45.0f, 1e-3f);
    // These 250 frames are 5 seconds of climbing with the stick held forward. More than 30 of the
    // 45 units must be gained by then.
    for (int i = 0; i < 250; ++i) {
        s.player->Move(Vec2{0.0f, 12.0f});
        s.Step();
    }
    const float top = s.player->transform().position().y;
    EXPECT_GT(top, 30.0f);

    s.player->EndHighFly();
    // Input and velocity are cleared so that the fall speed measured one second later comes from
    // gravity and the glide force alone, with nothing left over from the climb.
    s.player->movingVec = Vec2{0.0f};
    s.player->rigidbody()->SetVelocity(Vec3{0.0f});
    EXPECT_FALSE(s.player->isHighFlying);
    // Ending the high flight doesn't end being in the air. The two flags differ for the whole
    // glide, and isInAir is cleared by touching the terrain.
    EXPECT_TRUE(s.player->isInAir);
    s.Seconds(1.0f);
    // The glide force of 300 against a mass of 40 leaves about 2.3 m/s² of fall.
    const float fall = s.player->rigidbody()->velocity().y;
    // The glide force gives 300 / 40 = 7.5 m/s² upward against gravity of about 9.8, so the speed
    // after one second is near -2.3. The window excludes both hovering and a free fall at about
    // -9.8.
    EXPECT_LT(fall, -1.0f);
    EXPECT_GT(fall, -4.0f);
    // Falling at 2.3 m/s² for 11 seconds in all would cover some 140 units, far more than the
    // climb, so the landing lies well inside this time.
    s.Seconds(10.0f);
    EXPECT_FALSE(s.player->isInAir);
    EXPECT_FALSE(s.animator()->GetBool(PlayerAnimatorNames::kIsInAir));
    EXPECT_LT(s.player->transform().position().y, 0.5f);
}

TEST(ZrPlayerWater, SwimmerHoldsItsSwimHeightAndShowsTheDrinkButtonOnWater) {
    PlayerRigSpec swimmer;
    swimmer.canSwim = true;
    swimmer.canChangeModelPosForSwim = true;
    swimmer.swimmingYPos = -0.6f;
    PlayerTestScene s(swimmer, "Water");
    // The tag alone gives the player no Water object to hold on to, so the component is added
    // before the animal touches down.
    s.ground->AddComponent<Water>();
    s.player->transform().SetPosition(Vec3{0.0f, 0.5f, 0.0f});  // drop onto the water for a fresh contact
    s.Seconds(1.0f);
    EXPECT_TRUE(s.player->isOnWater);
    EXPECT_NE(s.player->water.get(), nullptr);
    // The target height and the model's actual height are separate. The target is set exactly,
    // while the model moves toward it and is allowed 0.01 of difference. The model sinks below its
    // root; the root isn't what is lowered to -0.6.
    EXPECT_FLOAT_EQ(s.player->targetModelYPos, -0.6f);
    EXPECT_NEAR(s.player->model->transform().localPosition().y, -0.6f, 0.01f);
    EXPECT_TRUE(s.animator()->GetBool(PlayerAnimatorNames::kIsInWater));
    // Swimming is walking, at any forward speed.
    s.player->Move(Vec2{0.0f, 12.0f});
    // The same input of 12 makes an animal on land run.
    EXPECT_EQ(s.player->state, PS::kPlayerWalking);
}

// The animal starts at 0.3, below its lowest allowed height of 0.5, so on water it has to be
// lifted, not merely kept from sinking.
TEST(ZrPlayerWater, IsHeldAtTheLowestHeightAllowedOnWater) {
    PlayerRigSpec swimmer;
    swimmer.minYPos = 0.5f;
    PlayerTestScene s(swimmer, "Water");
    s.player->transform().SetPosition(Vec3{0.0f, 0.3f, 0.0f});
    int framesOnWater = 0;
    for (int i = 0; i < 50; ++i) {
        s.Step();
        // The limit applies on water only, so frames before contact are skipped. The count checked
        // at the end keeps the test from passing without having compared anything.
        if (!s.player->isOnWater) continue;
        ++framesOnWater;
        EXPECT_GE(s.player->transform().position().y, 0.5f - 1e-4f);
    }
    EXPECT_GT(framesOnWater, 0);
}

// The first bite comes after two full seconds of contact and the next two seconds later. The
// checks at about 1.8, 2.3 and 4.3 seconds after contact lie between the bites, so small shifts in
// frame timing don't matter.
TEST(ZrPlayerLava, StandingOnLavaTicksAQuarterBiteAtTwoAndFourSeconds) {
    PlayerTestScene s(PlayerRigSpec{}, "Lava");
    s.player->transform().SetPosition(Vec3{0.0f, 0.3f, 0.0f});
    // The contact begins on landing; count from there.
    bool burning = false;
    auto watch = s.player->onStartFeetBurn.Subscribe([&] { burning = true; });
    // Waits at most 100 frames, or 2 seconds, and stops in the frame where the burn begins, so the
    // times below count from the contact and not from the drop.
    for (int i = 0; i < 100 && !burning; ++i) s.Step();
    ASSERT_TRUE(burning);
    const float full = 700.0f;
    // A quarter of 44 is 11, so health goes from 700 to 689 and then to 678. The rounding is
    // downward, which matters for attack values that don't divide by four.
    const float tick = std::floor(44.0f * 0.25f);  // the stored attack of a new game is 44
    ASSERT_EQ(s.player->damageValue, 44);
    s.Seconds(1.8f);
    EXPECT_FLOAT_EQ(s.health->CurrentValue(), full);
    s.Seconds(0.5f);
    EXPECT_FLOAT_EQ(s.health->CurrentValue(), full - tick);
    s.Seconds(2.0f);
    EXPECT_FLOAT_EQ(s.health->CurrentValue(), full - 2.0f * tick);
    EXPECT_EQ(s.player->state, PS::kPlayerIdle) << "burning plays no hit reaction";
}

TEST(ZrPlayerLava, LeavingTheLavaBeforeTwoSecondsCostsNothing) {
    PlayerTestScene s(PlayerRigSpec{}, "Lava");
    s.player->transform().SetPosition(Vec3{0.0f, 0.3f, 0.0f});
    // The drop onto the lava is part of these 1.5 seconds, so the contact itself is shorter still
    // and the first bite isn't due yet.
    s.Seconds(1.5f);
    s.MakeGround("Terrain", Vec3{0.0f, 50.0f, 0.0f}, Vec3{10.0f, 1.0f, 10.0f});
    s.player->transform().SetPosition(Vec3{0.0f, 50.1f, 0.0f});
    // A bite left pending after the animal had gone would fall within these 5 seconds, so
    // unchanged health shows that leaving cancels it.
    s.Seconds(5.0f);
    EXPECT_FLOAT_EQ(s.health->CurrentValue(), 700.0f);
}

TEST(ZrPlayerLava, TheFeetSmokeWhileOnLavaAndTheLastPuffsDriftOffAfter) {
    PlayerTestScene s(PlayerRigSpec{}, "Lava");
    auto* fx = s.player->gameObject().GetComponentInChildren<EffectsHandler>(true);
    ASSERT_NE(fx, nullptr);
    GameObject* smoke = fx->smokeEffect.get();
    ASSERT_NE(smoke, nullptr);
    // Counts the live particles of all systems under the smoke object. It is kept apart from
    // emitting() because stopping the smoke ends the supply of new puffs while the old ones live
    // on.
    auto particles = [&] {
        int n = 0;
        for (const ParticleSystem* ps : smoke->GetComponentsInChildren<ParticleSystem>(true)) n += ps->particleCount();
        return n;
    };
    // A system counts as emitting only if it is also active and enabled, and one such system is
    // enough.
    auto emitting = [&] {
        for (const ParticleSystem* ps : smoke->GetComponentsInChildren<ParticleSystem>(true))
            if (ps->isEmitting() && ps->isActiveAndEnabled()) return true;
        return false;
    };
    s.player->transform().SetPosition(Vec3{0.0f, 0.3f, 0.0f});
    s.Seconds(1.0f);
    EXPECT_TRUE(emitting());
    EXPECT_GT(particles(), 10);

    s.MakeGround("Terrain", Vec3{0.0f, 50.0f, 0.0f}, Vec3{10.0f, 1.0f, 10.0f});
    s.player->transform().SetPosition(Vec3{0.0f, 50.1f, 0.0f});
    // This is long enough for the contact to end and the emission to stop, yet short enough that
    // puffs are still alive. Three seconds later the last one must have expired.
    s.Seconds(0.3f);
    EXPECT_FALSE(emitting()) << "off the lava the smoke stops";
    EXPECT_GT(particles(), 0) << "the puffs already out fade rather than vanish";
    s.Seconds(3.0f);
    EXPECT_EQ(particles(), 0);
}

// Damage costs health in any of the three states, 700 - 50 = 650, but the hit reaction interrupts
// only an idle animal. A moving one keeps its state, so a bite can't stop it in its tracks.
TEST(ZrPlayerDamage, HitReactionOnlyWhenIdleAndNothingWhileInvincible) {
    struct Case {
        PS state;
        bool invincible;
        float healthAfter;
        PS stateAfter;
    };
    const Case cases[] = {
        {PS::kPlayerIdle, false, 650.0f, PS::kPlayerTakingDamage},
        {PS::kPlayerWalking, false, 650.0f, PS::kPlayerWalking},
        {PS::kPlayerRunning, false, 650.0f, PS::kPlayerRunning},
        {PS::kPlayerIdle, true, 700.0f, PS::kPlayerIdle},
    };
    for (const Case& c : cases) {
        PlayerTestScene s;
        s.player->state = c.state;
        s.player->movingVec = Vec2{0.0f, 2.0f};
        s.player->isInvincible = c.invincible;
        // The result is false because the hit doesn't kill; a fatal one returns true. No frame
        // runs before the checks, so they see what ApplyDamage itself did and not what the next
        // update makes of it.
        EXPECT_FALSE(s.player->ApplyDamage(50, false, true));
        EXPECT_FLOAT_EQ(s.health->CurrentValue(), c.healthAfter);
        EXPECT_EQ(s.player->state, c.stateAfter);
        EXPECT_EQ(s.animator()->GetBool(PlayerAnimatorNames::kGotHit), c.stateAfter == PS::kPlayerTakingDamage);
    }
}

TEST(ZrPlayerDamage, TheHitReactionEndsAfterTheAnimationLength) {
    PlayerTestScene s;
    // The clip playing when the hit lands (idle) sets how long the reaction lasts.
    const float length = s.animator()->currentStateLength();
    // The checks below are placed a few hundredths of a second either side of the end of the clip,
    // which makes sense only if the clip is much longer than that.
    ASSERT_GT(length, 0.5f);
    s.player->ApplyDamage(10, false, true);
    ASSERT_EQ(s.player->state, PS::kPlayerTakingDamage);
    ASSERT_TRUE(s.player->IsGoToIdleForcedPending());
    // With the stick at rest the state itself is idle again after one frame; the
    // reaction's forced return to idle is what waits for the clip.
    s.Seconds(length + 0.05f - 0.06f);
    EXPECT_TRUE(s.player->IsGoToIdleForcedPending()) << "still reacting";
    // The first check was 0.01 s before the clip's end and this one is 0.11 s after it, so the
    // forced return has to happen between the two.
    s.Seconds(0.12f);
    EXPECT_FALSE(s.player->IsGoToIdleForcedPending());
    EXPECT_EQ(s.player->state, PS::kPlayerIdle);
}

TEST(ZrPlayerDrink, TheDrinkButtonStartsADrinkOnceAndSteeringEndsIt) {
    PlayerTestScene s;
    int starts = 0, ends = 0;
    auto started = s.player->onStartDrink.Subscribe([&](bool) { ++starts; });
    auto ended = s.player->onEndDrink.Subscribe([&] { ++ends; });
    s.hud->DrinkButtonPressed();
    EXPECT_TRUE(s.player->isDrinking);
    EXPECT_TRUE(s.animator()->GetBool(PlayerAnimatorNames::kEat));
    // The frame lets the animator take up the flag. With it cleared, a second start would be
    // visible as the flag being set again.
    s.Step();
    ASSERT_FALSE(s.animator()->GetBool(PlayerAnimatorNames::kEat)) << "the pose has begun";
    s.player->StartDrink(false);
    EXPECT_FALSE(s.animator()->GetBool(PlayerAnimatorNames::kEat)) << "already drinking: no second start";
    EXPECT_TRUE(s.player->isDrinking);

    // Steering has priority over drinking. Move ends the drink and sets the running state in the
    // same call, without waiting for a frame.
    s.player->Move(Vec2{0.0f, 12.0f});
    EXPECT_FALSE(s.player->isDrinking) << "steering ends the drink";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.player->state, PS::kPlayerRunning);
    s.hud->DrinkButtonReleased();  // the finger lifts later: nothing left to end
    EXPECT_FALSE(s.player->isDrinking);
    // The start event was raised twice although just one drinking pose began, so a listener can't
    // take one event as one new drink.
    EXPECT_EQ(starts, 2);
    // The callbacks hold the counters by reference, and the counters are destroyed before the
    // scene. They are disconnected here so that nothing raised while the scene is torn down can
    // reach them.
    started.Disconnect();
    ended.Disconnect();
}

TEST(ZrPlayerDeath, ABiteBeyondTheRemainingHealthKillsOnceThroughTheSession) {
    PlayerTestScene s;
    int deaths = 0;
    auto counter = s.player->onDeath.Subscribe([&](int) { ++deaths; });
    // The bite of 800 exceeds the 700 health. The result is true for a fatal hit, and health stops
    // at 0 instead of going to -100.
    EXPECT_TRUE(s.player->ApplyDamage(800, false, false));
    EXPECT_EQ(s.player->state, PS::kPlayerDead);
    EXPECT_FLOAT_EQ(s.health->CurrentValue(), 0.0f);
    // A second bar running empty in the same frame.
    s.hunger->DecrementSliderValue(5.0f);
    // The session can be told about an empty bar more than once, for example when health and
    // hunger run out together. The death event must still be raised a single time.
    s.session->SliderEmpty();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(s.player->collider()->enabled());
    EXPECT_TRUE(s.animator()->GetBool(PlayerAnimatorNames::kIsDead));
    counter.Disconnect();
}

TEST(ZrPlayerDeath, DyingTwiceRunsTheDeathSequenceOnce) {
    PlayerTestScene s;
    // The later count of 0 means something only if there was exactly one listener to begin with.
    ASSERT_EQ(s.player->onDeath.Count(), 1u);  // the bridge
    s.player->Die(-1);
    EXPECT_EQ(s.player->state, PS::kPlayerDead);
    // The listener is gone as soon as the first Die returns, so a second call finds nobody to run
    // the sequence again.
    EXPECT_EQ(s.player->onDeath.Count(), 0u) << "the bridge answers the first death only";
    EXPECT_TRUE(s.player->IsInvoking("SendBackFamilyMembers"));
    s.player->Die(-1);
    s.Seconds(2.0f);
    EXPECT_EQ(s.player->state, PS::kPlayerDead);
    // Nothing moves a dead animal.
    s.player->Move(Vec2{0.0f, 12.0f});
    s.player->Jump();
    // An attack asked of a dead animal gives back an empty result, so callers must expect that.
    EXPECT_TRUE(s.actions->Attack().empty());
    EXPECT_EQ(s.player->state, PS::kPlayerDead);
}

// Every action a dead animal might still be asked for (a key, a family episode, the
// autopilot) changes nothing: no flag, no animator trigger, no state.
TEST(ZrPlayerDeath, ADeadAnimalsActionsSetNothingAndFireNoTrigger) {
    struct Case {
        const char* what;
        // A plain function pointer is enough here because the lambdas capture nothing; the player
        // is passed in.
        void (*act)(ZrPlayer&);
    };
    const Case cases[] = {
        {"howl", [](ZrPlayer& p) { p.Howl(false); }},
        {"family call howl", [](ZrPlayer& p) { p.Howl(true); }},
        {"playtime", [](ZrPlayer& p) { p.JumpAndPlay(); }},
        {"jump", [](ZrPlayer& p) { p.Jump(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerTestScene s;
        s.player->Die(-1);
        // Dying may leave flags of its own behind. They are given a second to settle and are then
        // reset, so that a flag found set afterwards must come from the action under test.
        s.Seconds(1.0f);
        for (const char* trigger : {PlayerAnimatorNames::kHowl, PlayerAnimatorNames::kJumpAndPlay,
                                    PlayerAnimatorNames::kIdle, PlayerAnimatorNames::kJump}) {
            // The animator may not have all of these parameters, so each is looked up before it is
            // touched.
            if (s.animator()->HasParameter(trigger)) s.animator()->ResetTrigger(trigger);
        }
        c.act(*s.player);
        EXPECT_FALSE(s.player->isHowling);
        for (const char* trigger : {PlayerAnimatorNames::kHowl, PlayerAnimatorNames::kJumpAndPlay,
                                    PlayerAnimatorNames::kIdle, PlayerAnimatorNames::kJump}) {
            if (s.animator()->HasParameter(trigger)) {
                EXPECT_FALSE(s.animator()->GetBool(trigger)) << trigger;
            }
        }
        EXPECT_EQ(s.player->state, PS::kPlayerDead);
    }
}

// The full eat ring refills hunger whatever it found to eat; with nothing in reach the
// meal still counts (the bar is what the player was told to fill).
TEST(ZrPlayerEat, ACompletedEatWithNoCandidateStillRefillsHunger) {
    PlayerTestScene s;
    // The bar is lowered first because a refill of a nearly full one could go unnoticed.
    s.hunger->DecrementSliderValue(0.5f);
    const float hungry = s.hunger->CurrentValue();
    // Both flags must be clear for the case meant here, a meal with nothing within reach.
    ASSERT_FALSE(s.player->eatingEnemy);
    ASSERT_FALSE(s.player->eatingObject);
    s.player->EatComplete(true, nullptr, nullptr);
    EXPECT_GT(s.hunger->CurrentValue(), hungry);
    // An eat that was let go of early refills nothing.
    s.hunger->DecrementSliderValue(0.5f);
    const float stillHungry = s.hunger->CurrentValue();
    s.player->EatComplete(false, nullptr, nullptr);
    EXPECT_FLOAT_EQ(s.hunger->CurrentValue(), stillHungry);
}

// Each level adds 0.0125 to a size of 1 at level 1: level 10 gives 1 + 9 x 0.0125 = 1.1125. Level
// 21 reaches exactly 1.25, and level 30 would give 1.3625 but is held there.
TEST(ZrPlayerScale, SizeGrowsWithLevelAndStopsAtOneAndAQuarter) {
    PlayerTestScene s;
    EXPECT_FLOAT_EQ(s.player->myScale, std::min(1.0f + (Controller::GetLevel() - 1) * 0.0125f, 1.25f));
    EXPECT_FLOAT_EQ(s.player->transform().localScale().x, s.player->myScale);

    // A player arriving at each level: 1.25 is reached at level 21 and never passed.
    const std::pair<int, float> cases[] = {{0, 0.9875f},  {1, 1.0f},   {10, 1.1125f},
                                           {20, 1.2375f}, {21, 1.25f}, {30, 1.25f}};
    for (const auto& [level, scale] : cases) {
        // Stored points are cleared for each case, so the level comes from this case's points
        // alone.
        ZrPlayerPrefs::Reset();
        // Lifetime points half way into the level.
        Controller::UpdateCurrency(static_cast<int>(std::pow(level + 0.5f, Controller::exponent) * 1000.0f));
        // Aiming at the middle of the level keeps rounding of the power from tipping the result
        // into a neighbouring level. This check stops the test if it does so anyway.
        ASSERT_EQ(Controller::GetLevel(), level);
        GameObject* root = nullptr;
        {
            // The rig is built and placed within one batch, which ends with the braces before the
            // frame runs. It stands 20 units aside, clear of the scene's own player.
            Engine::SpawnBatch batch(s.engine);
            root = BuildPlayerRig(s.engine, PlayerRigSpec{});
            root->transform().SetPosition(Vec3{20.0f, 0.02f, 0.0f});
        }
        s.Step();
        const ZrPlayer* p = root->GetComponent<ZrPlayer>();
        EXPECT_NEAR(p->myScale, scale, 1e-5f) << "level " << level;
        // All three axes must carry the same scale, so the animal isn't stretched.
        EXPECT_EQ(root->transform().localScale(), Vec3{p->myScale}) << "level " << level;
        Object::Destroy(root);
        // A frame runs after the rig is destroyed, so the next case doesn't put its rig on top of
        // the old one.
        s.Step();
    }
}

}  // namespace
}  // namespace wk
