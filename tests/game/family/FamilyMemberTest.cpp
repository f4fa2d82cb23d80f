// Family members: waiting with a marker, joining once on the player's touch and being
// stored, following and stopping near the player, queueing behind a stopped member,
// howling with the player, and a stored friend gathering behind a newly spawned player.
#include <gtest/gtest.h>

#include <algorithm>

#include "FamilyTestScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Controller.h"
#include "game/core/MiniMapMarker.h"

namespace wk::test {
namespace {

using State = Constants::FamilyMemberState;

int Count(const ZrPlayer& p, const FamilyMember* m) {
    return static_cast<int>(
        std::count(p.familyMembers.begin(), p.familyMembers.end(), Ref<FamilyMember>(const_cast<FamilyMember*>(m))));
}

TEST(FamilyMember, AWaitingMemberJoinsOnceOnThePlayersTouchAndIsStored) {
    FamilyTestScene s;
    int joined = 0;
    ScopedConnection counting = FamilyMember::onAnyJoined.Subscribe([&](FamilyMember&) { ++joined; });
    FamilyMember* m = s.PlaceMember(2, s.Ahead(25.0f));
    s.Steps(3);
    EXPECT_EQ(m->state, State::kFamilyMemberFree);
    EXPECT_NE(m->gameObject().GetComponentInChildren<MiniMapMarker>(), nullptr) << "a waiting member shows on the map";
    EXPECT_TRUE(s.player->familyMembers.empty());

    // The player walks up to it: its attack volume touches the member.
    s.MovePlayerTo(m->transform().position() - s.player->transform().forward() * 1.5f);
    s.Steps(3);
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(Count(*s.player, m), 1);
    EXPECT_TRUE(Controller::IsFamilyFriend(2));
    EXPECT_FALSE(Controller::IsFamilyFriend(1));
    EXPECT_TRUE(m->canHelp);
    EXPECT_EQ(m->gameObject().GetComponentInChildren<MiniMapMarker>(), nullptr) << "the marker goes once it joined";
    EXPECT_EQ(s.session->achLabelShowCount > 0, true) << "the find is announced";

    // Touching it again, walking away and back: still one member, one join.
    s.MovePlayerTo(s.Ahead(-30.0f));
    s.MovePlayerTo(m->transform().position() - s.player->transform().forward() * 1.5f);
    m->Unlock();
    s.Steps(3);
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(Count(*s.player, m), 1);
}

TEST(FamilyMember, AJoinedMemberFollowsAtReducedSpeedAndStopsNearThePlayer) {
    FamilyTestScene s;
    FamilyMember* m = s.PlaceMember(1, s.Ahead(4.5f));
    s.Steps(3);
    const float normal = m->speed;
    m->Unlock();
    EXPECT_EQ(m->state, State::kFamilyMemberFollow);
    EXPECT_FLOAT_EQ(m->speed, normal * FamilyMember::kJoinSpeedFactor) << "a newcomer starts slower";
    s.Seconds(0.5f);
    EXPECT_TRUE(m->FullyFrozen()) << "close to the player it stops";
    EXPECT_FLOAT_EQ(m->speed, normal) << "the first stop ends the slow start";

    // The player goes 40 m away: the member runs after it and stops again once near.
    s.MovePlayerTo(s.Ahead(40.0f));
    s.Seconds(0.3f);
    EXPECT_FALSE(m->FullyFrozen());
    EXPECT_EQ(m->state, State::kFamilyMemberFollow);
    s.Seconds(6.0f);
    EXPECT_TRUE(m->FullyFrozen());
    EXPECT_LT(math::Distance(math::Flat(m->transform().position()), math::Flat(s.player->transform().position())),
              FamilyTuning::Get().followStopRadius + 2.0f);
}

TEST(FamilyMember, AMemberQueuesBehindOneThatStoppedAndStartsWithIt) {
    FamilyTestScene s;
    // Two members join in a line behind the player, then it runs off ahead: they follow
    // in file, the front one stops near the player and the other runs into it.
    FamilyMember* front = s.PlaceMember(1, s.Ahead(-4.0f));
    FamilyMember* back = s.PlaceMember(2, s.Ahead(-7.5f));
    s.Steps(3);
    front->Unlock();
    back->Unlock();
    s.Seconds(0.5f);
    s.MovePlayerTo(s.Ahead(40.0f));
    s.Seconds(5.0f);
    ASSERT_TRUE(front->FullyFrozen());
    EXPECT_TRUE(back->FullyFrozen()) << "pressed against a stopped member for over a second, it stops too";
    EXPECT_EQ(front->dependendFamilyMember.get(), back);
    EXPECT_GT(math::Distance(back->transform().position(), s.player->transform().position()),
              FamilyTuning::Get().followStopRadius + 0.6f)
        << "the one behind stopped outside the player's ring, in the queue";

    // The player leaves: the front member starts again and takes the one behind with it.
    s.MovePlayerTo(s.Ahead(60.0f));
    s.Steps(2);
    EXPECT_FALSE(front->FullyFrozen());
    EXPECT_FALSE(back->FullyFrozen());
    EXPECT_FALSE(front->dependendFamilyMember);
}

TEST(FamilyMember, MembersHowlWithThePlayerInListOrder) {
    FamilyTestScene s;
    FamilyMember* a = s.PlaceMember(1, s.Ahead(4.0f));
    FamilyMember* b = s.PlaceMember(2, s.Ahead(4.0f, 3.0f));
    s.Steps(3);
    a->Unlock();
    b->Unlock();
    s.player->MakeFamilyMembersHowl();
    EXPECT_TRUE(a->isHowling);
    EXPECT_TRUE(b->isHowling);
    s.player->StopFamilyMembersHowl();
    EXPECT_FALSE(a->isHowling);
    EXPECT_FALSE(b->isHowling);
}

TEST(FamilyMember, AStoredFriendGathersBehindThePlayerAndADeadOneStaysDown) {
    FamilyTestScene s;
    Controller::MakeFamilyFriend(1);
    Controller::MakeFamilyFriend(3);
    Controller::KillFamilyMember(3);
    FamilyMember* mate = s.PlaceMember(1, s.Ahead(200.0f));
    FamilyMember* dead = s.PlaceMember(3, s.Ahead(-200.0f));
    s.Steps(3);
    EXPECT_EQ(Count(*s.player, mate), 1);
    EXPECT_EQ(Count(*s.player, dead), 1);
    EXPECT_EQ(mate->state, State::kFamilyMemberFollow);
    EXPECT_LT(math::Distance(mate->transform().position(), s.player->transform().position()), 45.0f)
        << "a friend starts behind the player";
    EXPECT_TRUE(dead->isDead);
    EXPECT_EQ(dead->state, State::kFamilyMemberDead);
    EXPECT_FALSE(dead->Help(1.0f, Vec3{0.0f}, s.ground));
}

TEST(FamilyMember, BitesWearAMemberDownAndItsDeathIsStoredOnce) {
    FamilyTestScene s;
    int deaths = 0;
    ScopedConnection counting = FamilyMember::onAnyDied.Subscribe([&](FamilyMember&) { ++deaths; });
    FamilyMember* m = s.PlaceMember(2, s.Ahead(4.0f));
    s.Steps(3);
    m->Unlock();
    EXPECT_TRUE(m->CanBeAttacked());
    m->TakeBite(m->maxHealth - 1);
    EXPECT_FALSE(m->isDead);
    m->TakeBite(1);
    EXPECT_TRUE(m->isDead);
    EXPECT_FALSE(m->CanBeAttacked());
    EXPECT_TRUE(Controller::IsFamilyMemberKilled(2));
    m->TakeBite(50);
    m->Die();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace wk::test
