// The family's staged scenes: a member met in the world walks up and is welcomed, a
// parent plays once; both hide the HUD and switch the follow camera off for 4 s and always
// give them back, also when the episode's object goes mid-way.
#include <gtest/gtest.h>

#include <algorithm>

#include "FamilyTestScene.h"
#include "engine/tween/PathFollower.h"
#include "engine/tween/WaypointPath.h"
#include "game/core/Controller.h"
#include "game/family/FamilyInteraction.h"
#include "game/family/Parent.h"
#include "game/player/CameraLookAt.h"
#include "game/player/ZrCamera.h"

namespace wk::test {
namespace {

using FIS = FamilyInteractionState;

// The test world with the camera's flight rig (path, mover, look-at) as the game has it.
class EpisodeScene : public FamilyTestScene {
public:
    CameraLookAt* lookAt = nullptr;
    WaypointPath* path = nullptr;

    EpisodeScene() {
        GameObject* pathObject = engine.CreateObject("CameraPath", &player->transform());
        path = pathObject->AddComponent<WaypointPath>(std::vector<Vec3>{{6.0f, 3.0f, 0.0f}, {0.0f, 5.0f, -10.0f}});
        pathObject->SetActive(false);
        auto* mover = camera->gameObject().AddComponent<PathFollower>();
        mover->path = path;
        lookAt = camera->gameObject().AddComponent<CameraLookAt>();
        lookAt->pathFollower = mover;
        lookAt->pathContainer = path;
        Step();
        lookAt->SetEnabled(false);
        zrCamera->SetEnabled(true);
    }

    bool HudShown() const { return hud->gameObject().activeSelf(); }
    bool InEpisode() const { return !HudShown() && !zrCamera->enabled() && lookAt->enabled(); }
    bool BackToPlay() const { return HudShown() && zrCamera->enabled() && !lookAt->enabled(); }
};

TEST(FamilyEpisodes, AMemberMetInTheWorldWalksUpIsWelcomedAndJoins) {
    EpisodeScene s;
    GameObject* o = Resources::Instantiate("Mossgrove/MeetingMember", s.Ahead(30.0f), math::kIdentity);
    auto* member = o->GetComponent<FamilyMember>();
    member->familyNumber = 2;
    auto* meet = o->GetComponent<FamilyInteraction>();
    s.Seconds(0.5f);
    EXPECT_EQ(meet->state, FIS::kSitting);
    EXPECT_FALSE(member->enabled()) << "sitting, the member waits for its welcome";

    // The player comes near: it walks up, touches the player's attack volume, is welcomed.
    s.MovePlayerTo(o->transform().position() - s.player->transform().forward() * 7.0f);
    bool sawEpisode = false;
    for (int i = 0; i < 400 && !sawEpisode; ++i) {
        s.Step();
        sawEpisode = s.InEpisode();
    }
    ASSERT_TRUE(sawEpisode) << "the welcome is a camera episode";
    EXPECT_EQ(meet->state, FIS::kBecomingFamily);
    EXPECT_TRUE(s.player->isHowling) << "the player howls the welcome";
    s.Seconds(CameraEpisode::kSeconds + 0.2f);
    EXPECT_TRUE(s.BackToPlay());
    EXPECT_EQ(o->GetComponent<FamilyInteraction>(), nullptr) << "its part is done";
    EXPECT_TRUE(member->enabled());
    EXPECT_EQ(std::count(s.player->familyMembers.begin(), s.player->familyMembers.end(), Ref<FamilyMember>(member)), 1);
    EXPECT_TRUE(Controller::IsFamilyFriend(2));
}

TEST(FamilyEpisodes, TheAttackVolumeTouchingASeatedMemberDoesNothing) {
    EpisodeScene s;
    GameObject* o = Resources::Instantiate("Mossgrove/MeetingMember", s.Ahead(60.0f), math::kIdentity);
    auto* meet = o->GetComponent<FamilyInteraction>();
    s.Seconds(0.5f);
    meet->BecomeFamily();
    EXPECT_EQ(meet->state, FIS::kSitting);
    EXPECT_TRUE(s.HudShown());
    EXPECT_TRUE(s.player->familyMembers.empty());
}

TEST(FamilyEpisodes, LeavingMidEpisodeGivesTheHudAndTheFollowCameraBack) {
    EpisodeScene s;
    GameObject* o = Resources::Instantiate("Mossgrove/MeetingMember", s.Ahead(30.0f), math::kIdentity);
    auto* meet = o->GetComponent<FamilyInteraction>();
    s.Seconds(0.5f);
    meet->MoveTowardsPlayer();
    meet->BecomeFamily();
    s.Seconds(1.0f);
    ASSERT_TRUE(s.InEpisode());
    Object::Destroy(o);  // the object goes (scene left, member removed) before the 4 s are up
    s.Steps(2);
    EXPECT_TRUE(s.BackToPlay());
    s.Seconds(CameraEpisode::kSeconds);
    EXPECT_TRUE(s.BackToPlay()) << "and nothing takes them away again later";
}

TEST(FamilyEpisodes, AParentPlaysOncePerInstallation) {
    EpisodeScene s;
    GameObject* first = Resources::Instantiate("Mossgrove/Parent", s.Ahead(40.0f), math::kIdentity);
    auto* parent = first->GetComponent<Parent>();
    parent->parentIndex = 1;
    s.Seconds(0.5f);
    EXPECT_EQ(parent->state, FIS::kSitting);
    s.MovePlayerTo(first->transform().position() - s.player->transform().forward() * 5.0f);
    EXPECT_EQ(parent->state, FIS::kBecomingFamily);
    EXPECT_TRUE(s.InEpisode());
    EXPECT_TRUE(Controller::HasParentPlayed(1));
    EXPECT_FALSE(Controller::HasParentPlayed(0));
    s.Seconds(CameraEpisode::kSeconds + 0.2f);
    EXPECT_EQ(parent->state, FIS::kBecameFamily);
    EXPECT_TRUE(s.BackToPlay());
    parent->Play();
    EXPECT_EQ(parent->state, FIS::kBecameFamily) << "no second playtime";
    EXPECT_TRUE(s.HudShown());

    // The same parent in a later scene of this installation does not sit again.
    Ref<GameObject> again = Resources::Instantiate("Mossgrove/Parent", s.Ahead(-40.0f), math::kIdentity);
    again->GetComponent<Parent>()->parentIndex = 1;
    s.Steps(3);
    EXPECT_FALSE(again) << "it played already";
    // The other parent still waits for its playtime.
    GameObject* other = Resources::Instantiate("Mossgrove/Parent", s.Ahead(-80.0f), math::kIdentity);
    s.Steps(3);
    EXPECT_TRUE(other->IsAlive());
    EXPECT_EQ(other->GetComponent<Parent>()->state, FIS::kSitting);
}

}  // namespace
}  // namespace wk::test
