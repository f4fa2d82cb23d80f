// Steering by hand: a turn key starts slow and ramps to the full rate (a tap nudges, a
// held key sweeps) while a finger on the stick turns at once; a held double run spends
// stamina by the second however long the stick stays still, at any frame rate.
#include <gtest/gtest.h>

#include "engine/data/DataFile.h"
#include "tests/game/player/PlayerTestScene.h"

namespace wk {
namespace {

using test::PlayerTestScene;

float Yaw(const ZrPlayer& p) { return p.transform().eulerAngles().y; }

// Degrees turned by holding full left (the relay's scaled -40) for `seconds`.
float TurnedBy(bool byKeys, float seconds) {
    PlayerTestScene s;
    const float before = Yaw(*s.player);
    s.player->steeredByKeys = byKeys;
    s.player->Move(Vec2{-40.0f, 0.0f});
    s.Seconds(seconds);
    s.player->Move(Vec2{0.0f});
    s.Step();
    return std::abs(math::DeltaAngle(before, Yaw(*s.player)));
}

TEST(HandSteering, ATurnKeyTapNudgesAHeldKeySweepsAndTheStickTurnsAtOnce) {
    struct Case {
        bool byKeys;
        float seconds;
        float least, most;  // degrees turned
    };
    // Full stick turns 80 degrees a second; keys start at 0.3 of it for 0.15 s and reach
    // the full rate 0.25 s later.
    const Case cases[] = {
        {true, 0.1f, 1.5f, 3.0f},      // a tap: a nudge of a few degrees
        {true, 0.3f, 6.0f, 12.0f},     // a short press: still well inside the view
        {true, 2.0f, 135.0f, 150.0f},  // held: a sweep at the full rate
        {false, 0.3f, 22.0f, 26.0f},   // a finger on the stick: the full rate at once
        {false, 2.0f, 155.0f, 165.0f},
    };
    for (const Case& c : cases) {
        const float turned = TurnedBy(c.byKeys, c.seconds);
        EXPECT_GE(turned, c.least) << (c.byKeys ? "keys " : "stick ") << c.seconds << " s";
        EXPECT_LE(turned, c.most) << (c.byKeys ? "keys " : "stick ") << c.seconds << " s";
    }
}

TEST(HandSteering, TheKeyRampStartsOverWhenTheTurnChangesSides) {
    PlayerTestScene s;
    s.player->steeredByKeys = true;
    s.player->Move(Vec2{-40.0f, 0.0f});
    s.Seconds(1.0f);  // full rate by now
    s.player->Move(Vec2{40.0f, 0.0f});
    const float before = Yaw(*s.player);
    s.Seconds(0.1f);
    EXPECT_LT(std::abs(math::DeltaAngle(before, Yaw(*s.player))), 3.0f) << "the other way starts slow again";
}

TEST(HandSteering, KeyTurnShareRampsFromTheSlowShareToFull) {
    PlayerTuning t;
    t.keyTurnSlowSeconds = 0.15f;
    t.keyTurnSlowShare = 0.3f;
    t.keyTurnRampSeconds = 0.25f;
    const std::pair<float, float> cases[] = {{0.0f, 0.3f}, {0.15f, 0.3f}, {0.275f, 0.65f}, {0.4f, 1.0f}, {9.0f, 1.0f}};
    for (const auto& [held, share] : cases) EXPECT_NEAR(t.KeyTurnShare(held), share, 1e-5f) << held << " s";
    t.keyTurnRampSeconds = 0.0f;
    EXPECT_EQ(t.KeyTurnShare(0.2f), 1.0f) << "no ramp: full once the slow start is over";
}

TEST(HandSteering, SteeringKeysOutOfRangeAreErrorsOfTheSpeciesFile) {
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {{"keyTurnSlowShare = 1.5", "keyTurnSlowShare"},
                          {"keyTurnSlowShare = -0.1", "keyTurnSlowShare"},
                          {"keyTurnSlowSeconds = -1.0", "keyTurnSlowSeconds"},
                          {"viewAlignRate = -5.0", "viewAlignRate"}};
    for (const Case& c : cases) {
        auto f = DataFile::Parse(c.text, "species.toml");
        PlayerTuning t;
        t.Read(f->Root());
        ASSERT_EQ(f->Errors().size(), 1u) << c.text;
        EXPECT_NE(f->Errors().front().find(c.key), std::string::npos) << f->Errors().front();
    }
}

// Stamina left after `seconds` of a held double run, stepped at `frame`.
struct SprintRun {
    float stamina;
    bool sprintingAtEnd;
};
SprintRun HoldDoubleRun(float seconds, float frame, float startStamina = 1.0f) {
    PlayerTestScene s;
    s.stamina->SetValue(startStamina);
    s.player->StartDoubleRun();
    s.player->Move(Vec2{0.0f, 12.0f});  // the stick reports once and then holds still
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) s.Step(frame);
    return {s.stamina->value(), s.player->IsSprinting()};
}

TEST(HandSprint, AHeldDoubleRunDrainsStaminaByTheSecondAtAnyFrameRate) {
    // The run costs 0.1 a second and the bar refills 0.05 a second: 0.05 net.
    const SprintRun at50 = HoldDoubleRun(4.0f, 0.02f);
    EXPECT_NEAR(at50.stamina, 1.0f - 4.0f * 0.05f, 0.02f);
    EXPECT_TRUE(at50.sprintingAtEnd);
    const SprintRun at100 = HoldDoubleRun(4.0f, 0.01f);
    EXPECT_NEAR(at100.stamina, at50.stamina, 0.005f) << "the same drain at twice the frame rate";
}

TEST(HandSprint, WithTheBarEmptyTheDoubleRunFallsBackToTheStickSpeed) {
    const SprintRun run = HoldDoubleRun(2.0f, 0.02f, 0.05f);
    EXPECT_LT(run.stamina, 0.01f);
    EXPECT_FALSE(run.sprintingAtEnd);
}

}  // namespace
}  // namespace wk
