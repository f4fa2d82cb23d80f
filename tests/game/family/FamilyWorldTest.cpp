// The family in the game scene: every skin's world holds the den, the three members and
// the two parents with food round the clearings; bringing the mate home brings the cub,
// once, and after the start-over the cub follows the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/Controller.h"
#include "game/family/Cub.h"
#include "game/family/FamilyBirth.h"
#include "game/family/FamilyMember.h"
#include "game/family/HomeMarker.h"
#include "game/family/Parent.h"
#include "game/player/Food.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GamePlayScene.h"
#include "game/session/GameController.h"
#include "game/world/Mushroom.h"
#include "support/TempPrefs.h"

namespace wk {
namespace {

// Checks the family's part of the game through real scene loads. Load picks a skin, a seed and
// optionally a restart, then brings up the play scene; Run advances the engine in sixtieths of a
// second, and the lookups fetch objects from whatever scene is current. The first test loads each
// skin's world in turn, while the second follows one story from a stored mate, through the birth,
// to the scene that replaces the first. Skin, seed and restart type are statics that outlive the
// engine, so TearDown puts them back for the next test.
class FamilyWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddGameSystems(engine, true);
        RegisterGameContent();
    }
    void TearDown() override {
        GamePlayScene::skin = ReskinGameType::Mossgrove;
        GamePlayScene::worldSeed = 1;
        GameController::restartType = RestartType::kNone;
    }
    // The statics have to be set before LoadSceneNow, since the half second that follows already
    // runs the new scene. With play false the restart type is left as it was.
    void Load(ReskinGameType skin, bool play) {
        GamePlayScene::skin = skin;
        GamePlayScene::worldSeed = 4;
        if (play) GameController::restartType = RestartType::kOffline;
        engine.LoadSceneNow(GamePlayScene::kName);
        Run(0.5f);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // a step: 0.5 s gives 30.5, cut to 30 frames.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    ZrPlayer* Player() {
        GameController* gc = GameController::SharedController();
        return gc ? gc->player.get() : nullptr;
    }
    // Dead members are skipped, so null means that no living member has the number.
    FamilyMember* MemberNumbered(int n) {
        for (FamilyMember* m : engine.FindObjectsOfType<FamilyMember>(true))
            if (m->familyNumber == n && m->IsAlive()) return m;
        return nullptr;
    }

    // Declared before the engine, so it is constructed first and destroyed last, and the engine
    // lives entirely within the temporary prefs.
    test::TempPrefs prefs;
    Engine engine{13};
};

TEST_F(FamilyWorldTest, EverySkinsWorldHoldsTheDenTheFamilyAndFood) {
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        Load(skin, false);
        SCOPED_TRACE(NameOf(skin));
        EXPECT_NE(engine.FindObjectOfType<HomeMarker>(), nullptr);
        for (int n : {1, 2, 3}) EXPECT_NE(MemberNumbered(n), nullptr) << "member " << n;
        EXPECT_EQ(MemberNumbered(4), nullptr) << "no cub before it is born";
        // An exact count: parents left over from the previous skin's world would push it above
        // two.
        EXPECT_EQ(engine.FindObjectsOfType<Parent>().size(), 2u);
        EXPECT_GE(engine.FindObjectsOfType<Food>().size(), 20u);
        EXPECT_GE(engine.FindObjectsOfType<Mushroom>().size(), 3u);
    }
}

TEST_F(FamilyWorldTest, TheMateBroughtHomeGivesBirthOnceAndTheCubFollowsAfterTheStartOver) {
    // Stored before the load, because the player gathers its stored friends when the game starts.
    Controller::MakeFamilyFriend(HomeMarker::kMateNumber);
    Load(ReskinGameType::Mossgrove, true);
    Run(2.0f);
    ZrPlayer* player = Player();
    ASSERT_NE(player, nullptr) << "the retry started a game";
    FamilyMember* mate = MemberNumbered(1);
    ASSERT_NE(mate, nullptr);
    // A count of exactly one catches a mate gathered twice as well as one not gathered.
    ASSERT_EQ(std::count(player->familyMembers.begin(), player->familyMembers.end(), Ref<FamilyMember>(mate)), 1)
        << "a stored mate gathers with the player";
    ASSERT_TRUE(HomeMarker::WouldBringHome());

    // Walking into the den's marker brings the family home.
    HomeMarker* den = engine.FindObjectOfType<HomeMarker>();
    player->transform().SetPosition(den->transform().position() + Vec3{0.0f, 0.5f, 0.0f});
    Run(0.5f);
    FamilyBirth* birth = mate->GetComponent<FamilyBirth>();
    ASSERT_NE(birth, nullptr) << "the mate lies down to give birth";
    EXPECT_TRUE(mate->isGivingBirth);
    EXPECT_LT(math::Distance(player->transform().position(), player->startingPos), 1.0f) << "moved home";
    EXPECT_FALSE(HomeMarker::WouldBringHome()) << "one birth at a time";
    EXPECT_FALSE(Controller::IsCubBorned());

    Run(FamilyBirth::kTiredSeconds + 0.5f);
    EXPECT_TRUE(birth->born());
    EXPECT_NE(engine.FindObjectOfType<Cub>(), nullptr) << "the cub is shown beside the player";
    // The id is kept instead of the pointer, as this controller goes away with its scene and must
    // not be read after the reload.
    const std::uint64_t before = GameController::SharedController()->InstanceId();

    // The fade covers the screen, the cub is stored, the scene starts over.
    Run(FamilyBirth::kFadeAfterSeconds + 2.0f);
    EXPECT_TRUE(Controller::IsCubBorned());
    EXPECT_TRUE(Controller::IsFamilyFriend(Cub::familyNumber));
    ASSERT_NE(GameController::SharedController(), nullptr);
    EXPECT_NE(GameController::SharedController()->InstanceId(), before) << "a fresh scene";
    Run(3.0f);
    // Player, cub and mate are looked up afresh; the earlier pointers belong to the replaced
    // scene.
    player = Player();
    ASSERT_NE(player, nullptr) << "the game goes on after the start-over";
    FamilyMember* cub = MemberNumbered(Cub::familyNumber);
    ASSERT_NE(cub, nullptr) << "the cub is in the new scene";
    EXPECT_EQ(std::count(player->familyMembers.begin(), player->familyMembers.end(), Ref<FamilyMember>(cub)), 1);
    EXPECT_EQ(cub->state, Constants::FamilyMemberState::kFamilyMemberFollow);
    FamilyMember* newMate = MemberNumbered(1);
    ASSERT_NE(newMate, nullptr);
    // Compared with the mate rather than a fixed size: beside a mate of scale 1.0 the cub must be
    // under 0.75.
    EXPECT_LT(cub->transform().localScale().x, newMate->transform().localScale().x * 0.75f) << "visibly small";

    // Home again with the mate: no second birth.
    EXPECT_FALSE(HomeMarker::WouldBringHome());
    player->transform().SetPosition(engine.FindObjectOfType<HomeMarker>()->transform().position() +
                                    Vec3{0.0f, 0.5f, 0.0f});
    Run(1.0f);
    EXPECT_EQ(newMate->GetComponent<FamilyBirth>(), nullptr);
}

}  // namespace
}  // namespace wk
