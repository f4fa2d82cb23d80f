// The family call: against the nearest provoked creature, each member to its own side of
// it, the creature halted and bitten until it dies, giving up after 30 s, and the answer
// the call gives (no enemy, help coming, nobody to help).
#include <gtest/gtest.h>

#include <vector>

#include "FamilyTestScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Controller.h"

namespace wk::test {
namespace {

using State = Constants::FamilyMemberState;
using HS = Constants::HelpState;

// `n` members joined and standing near the player.
std::vector<FamilyMember*> Family(FamilyTestScene& s, int n) {
    std::vector<FamilyMember*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(s.PlaceMember(i + 1, s.Ahead(-4.0f, -6.0f + 3.0f * static_cast<float>(i))));
    s.Steps(3);
    for (FamilyMember* m : out) m->Unlock();
    s.Seconds(0.5f);
    return out;
}

// A wolf a little way ahead, after the player.
Enemy* Predator(FamilyTestScene& s, float ahead = 12.0f) {
    Enemy* wolf = s.Creature("Wolf", s.Ahead(ahead));
    wolf->Provoked(s.player, true);
    s.Steps(3);
    return wolf;
}

TEST(FamilyCall, WithNoProvokedCreatureTheCallAnswersNoEnemy) {
    FamilyTestScene s;
    Family(s, 2);
    EXPECT_EQ(s.player->CallFamilyMembers(), static_cast<int>(HS::kHelpNoEnemy)) << "nothing around";
    // A deer within call range but beyond the distance at which creatures notice the player.
    s.player->sphereRadius = 60.0f;
    Enemy* deer = s.Creature("Deer", s.Ahead(45.0f));
    s.Steps(3);
    ASSERT_FALSE(deer->IsProvoked());
    EXPECT_EQ(s.player->CallFamilyMembers(), static_cast<int>(HS::kHelpNoEnemy)) << "a grazing deer is no enemy";
    for (const auto& m : s.player->familyMembers) EXPECT_FALSE(m->IsHelping());
    s.player->state = Constants::PlayerState::kPlayerDead;
    Predator(s);
    EXPECT_EQ(s.player->CallFamilyMembers(), static_cast<int>(HS::kHelpNoEnemy)) << "a dead animal calls nobody";
}

struct CallCase {
    int members;
    int unableToHelp;  // of them, not helpful
    HS answer;
    friend void PrintTo(const CallCase& c, std::ostream* os) {
        *os << c.members << " members, " << c.unableToHelp << " unable";
    }
};

class CallAnswers : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallAnswers, TheAnswerFollowsWhoCanCome) {
    const CallCase& c = GetParam();
    FamilyTestScene s;
    std::vector<FamilyMember*> family = Family(s, c.members);
    for (int i = 0; i < c.unableToHelp; ++i) family[static_cast<std::size_t>(i)]->isHelpful = false;
    Predator(s);
    EXPECT_EQ(s.player->CallFamilyMembers(), static_cast<int>(c.answer));
}

INSTANTIATE_TEST_SUITE_P(FamilyCall, CallAnswers,
                         ::testing::Values(CallCase{1, 1, HS::kHelpOn}, CallCase{3, 3, HS::kHelpOn},
                                           CallCase{4, 4, HS::kHelpNoFamily}, CallCase{4, 3, HS::kHelpOn},
                                           CallCase{2, 0, HS::kHelpOn}));

TEST(FamilyCall, EachMemberRunsToItsOwnSideAndAFifthComesStraight) {
    FamilyTestScene s;
    std::vector<FamilyMember*> family = Family(s, 4);
    FamilyMember* fifth = s.PlaceMember(5, s.Ahead(-4.0f, 6.0f));
    s.Steps(3);
    fifth->Unlock();
    s.Steps(3);
    Enemy* wolf = Predator(s, 16.0f);
    ASSERT_EQ(s.player->CallFamilyMembers(), static_cast<int>(HS::kHelpOn));
    const Vec3 sides[] = {-math::kRight, math::kForward, math::kRight, -math::kForward};
    for (int i = 0; i < 4; ++i) {
        FamilyMember* m = family[static_cast<std::size_t>(i)];
        EXPECT_EQ(m->state, State::kFamilyMemberRunning) << i;
        EXPECT_EQ(m->targetTransform.get(), &wolf->gameObject());
        EXPECT_EQ(m->targetDirection, sides[i]) << "member " << i + 1;
    }
    EXPECT_EQ(fifth->targetDirection, Vec3{0.0f});
    EXPECT_EQ(fifth->state, State::kFamilyMemberRunning);

    // A member already running refuses a second call and keeps its side.
    EXPECT_FALSE(family[0]->Help(1.0f, math::kForward, &wolf->gameObject()));
    EXPECT_EQ(family[0]->targetDirection, sides[0]);
}

TEST(FamilyCall, MembersHaltTheCreatureAndBiteItToDeath) {
    FamilyTestScene s;
    Controller::SetAttack(60);  // bites of trunc(60 x 0.05) = 3 per step
    s.player->UpdateDamageValue();
    int kills = 0;
    ScopedConnection counting = FamilyMember::onAnyKill.Subscribe([&](FamilyMember&) { ++kills; });
    std::vector<FamilyMember*> family = Family(s, 2);
    Enemy* wolf = Predator(s, 20.0f);
    ASSERT_EQ(s.player->CallFamilyMembers(), static_cast<int>(HS::kHelpOn));
    float waited = 0.0f;
    while (!wolf->IsDead() && waited < 20.0f) {
        s.Seconds(0.2f);
        waited += 0.2f;
        if (family[0]->state == State::kFamilyMemberAttacking) {
            EXPECT_TRUE(wolf->shouldStop) << "held, it stops";
        }
    }
    EXPECT_TRUE(wolf->IsDead()) << "two members bring a wolf down";
    EXPECT_EQ(kills, 1);
    s.Steps(3);
    for (FamilyMember* m : family) {
        EXPECT_FALSE(m->IsHelping());
        EXPECT_EQ(m->state, State::kFamilyMemberFollow) << "back to following";
    }
}

TEST(FamilyCall, AMemberThatCannotBringTheCreatureDownGivesUpAfterThirtySeconds) {
    FamilyTestScene s;
    Controller::SetAttack(10);  // trunc(10 x 0.05) = 0: the member's bites do nothing
    s.player->UpdateDamageValue();
    std::vector<FamilyMember*> family = Family(s, 1);
    FamilyMember* m = family[0];
    m->maxHealth = m->health = 100000;  // survives the wolf's bites for the whole fight
    Enemy* wolf = Predator(s, 15.0f);
    ASSERT_EQ(s.player->CallFamilyMembers(), static_cast<int>(HS::kHelpOn));
    float t = 0.0f;
    while (m->state != State::kFamilyMemberAttacking && t < 10.0f) {
        s.Steps(1);
        t += kStep;
    }
    ASSERT_EQ(m->state, State::kFamilyMemberAttacking);
    s.Seconds(29.0f);
    EXPECT_EQ(m->state, State::kFamilyMemberAttacking) << "still at it after 29 s";
    EXPECT_TRUE(m->IsHelping());
    s.Seconds(1.5f);
    EXPECT_FALSE(m->IsHelping()) << "gave up after 30 s";
    EXPECT_EQ(m->state, State::kFamilyMemberFollow);
    EXPECT_FALSE(wolf->IsDead());
    EXPECT_LT(m->health, m->maxHealth) << "the held wolf bit back";
}

}  // namespace
}  // namespace wk::test
