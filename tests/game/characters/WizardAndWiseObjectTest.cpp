// The wizard greets once and leaves the next time he is out of sight; the wise object
// tells its tips in order, wrapping, vanishes after a tip and comes back with its marker.
#include <gtest/gtest.h>

#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "game/content/Strings.h"
#include "game/core/Controller.h"
#include "game/core/MiniMapMarker.h"
#include "game/player/PlayerContacts.h"
#include "game/player/ZrPlayer.h"
#include "HelpersTestScene.h"

namespace wk {
namespace {

// Plays the two helpers in a running game scene and checks their effects on greetings, messages
// and the object itself. The wizard is driven by calling his collision and visibility callbacks
// directly, the wise object by passing a trigger contact to the shared player contacts. The game
// has to be started before a helper is looked up: the wizard tests do so in their bodies, the wise
// object tests in SetUp. Effects that take time are read after the scene has been stepped or run.
class HelperTest : public ::testing::Test, public test::HelpersTestScene {};

// ---- The wizard ----

TEST_F(HelperTest, TheWizardGreetsOnceAndIsGoneWhenNextOutOfSight) {
    StartGame();
    Wizard* wizard = Find<Wizard>();
    ASSERT_NE(wizard, nullptr);
    const Ref<Wizard> ref(wizard);
    auto* relay = wizard->GetComponentInChildren<WizardRenderer>();
    ASSERT_NE(relay, nullptr);
    ASSERT_NE(wizard->GetComponent<ParticleSystem>(), nullptr);
    // The same out-of-sight call comes before and after the meeting, so the greeting alone decides
    // whether he leaves. The step after it gives a removal the chance to show in ref.
    relay->OnBecameInvisible();
    scene.Step();
    ASSERT_TRUE(ref) << "never met, he stays";

    Collision bump;
    bump.gameObject = &scene.gc().player->gameObject();
    wizard->OnCollisionEnter(bump);
    wizard->OnCollisionEnter(bump);
    EXPECT_TRUE(wizard->hasMet);
    EXPECT_EQ(Met("wizard"), 1) << "one greeting";
    scene.Step();
    EXPECT_EQ(wizard->GetComponent<ParticleSystem>(), nullptr) << "his sparkles go out";
    ASSERT_TRUE(ref) << "he stays while seen";
    relay->OnBecameInvisible();
    scene.Step();
    EXPECT_FALSE(ref);
}

TEST_F(HelperTest, TheWizardIgnoresWhatIsNotTheAnimal) {
    StartGame();
    Wizard* wizard = Find<Wizard>();
    GameObject* rock = scene.engine.CreateObject("Rock");
    Collision bump;
    bump.gameObject = rock;
    wizard->OnCollisionEnter(bump);
    EXPECT_FALSE(wizard->hasMet);
}

// ---- The wise object ----

class WiseObjectTest : public HelperTest {
protected:
    WiseObject* wise = nullptr;
    void SetUp() override {
        StartGame();
        wise = Find<WiseObject>();
        ASSERT_NE(wise, nullptr);
    }
    // True means that the contact was handled, not that a tip was told: a second entry while a tip
    // shows also returns true, so tests check Met as well.
    bool Enter() {
        return PlayerContacts::Shared().React(ContactKind::kTriggerEnter, *scene.gc().player, wise->gameObject());
    }
    // Uses up half a second of scene time, which every later timing in a test has to count.
    std::string Tip() {
        scene.Run(0.5f);
        return Message();
    }
};

TEST_F(WiseObjectTest, TellsItsTipsInOrderAndWrapsAroundAcrossReturnsAndGames) {
    const std::string tips[] = {Strings::Get("helpers.TipEat"), Strings::Get("helpers.TipWater"),
                                Strings::Get("helpers.TipFamily")};
    // Visit 3 wraps to tip 0. Visit 4 follows the reload and expects tip 1, where an index lost
    // with the scene would give tip 0.
    const int expected[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i == 4) {
            Reload();  // the index lives in the store
            wise = Find<WiseObject>();
            ASSERT_NE(wise, nullptr);
        }
        ASSERT_TRUE(Enter());
        EXPECT_EQ(Tip(), tips[expected[i]]);
        scene.Run(10.0f);  // back again
    }
    EXPECT_EQ(Met("wiseObject"), 5);
}

TEST_F(WiseObjectTest, VanishesAfterATipAndReturnsWithANewMarker) {
    ASSERT_TRUE(wise->HasMiniMapItem());
    ASSERT_TRUE(Enter());
    EXPECT_FALSE(wise->HasMiniMapItem()) << "the marker goes with the tip";
    const std::string first = Tip();
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Met("wiseObject"), 1) << "entered again while its tip shows: nothing";
    scene.Run(4.0f);  // 4.5 s after the tip
    EXPECT_TRUE(wise->gameObject().activeSelf());
    // With the half second inside Tip the checks fall at 4.5, 5.5, 9.5 and 10.5 s, half a second
    // either side of both limits.
    scene.Run(1.0f);
    EXPECT_FALSE(wise->gameObject().activeSelf()) << "gone 5 s after the tip";
    scene.Run(4.0f);
    EXPECT_FALSE(wise->gameObject().activeSelf());
    scene.Run(1.0f);
    EXPECT_TRUE(wise->gameObject().activeSelf()) << "back 10 s after the tip";
    EXPECT_TRUE(wise->HasMiniMapItem());
    ASSERT_TRUE(Enter());
    EXPECT_NE(Tip(), first) << "the next tip";
}

TEST_F(WiseObjectTest, AReturnSoonerThanTheVanishingLeavesItStanding) {
    wise->disappearTimeInSeconds = 6.0f;
    wise->reappearTimeInSeconds = 3.0f;
    ASSERT_TRUE(Enter());
    // Seven seconds pass both the return at 3 s and the vanishing at 6 s, so a vanishing left
    // pending would show here.
    scene.Run(7.0f);
    EXPECT_TRUE(wise->gameObject().activeSelf());
    EXPECT_FALSE(wise->hasPresentedTip);
    EXPECT_TRUE(wise->HasMiniMapItem());
}

TEST_F(WiseObjectTest, WithoutTipsItPresentsNothing) {
    wise->messages.clear();
    Enter();
    EXPECT_FALSE(wise->hasPresentedTip);
    EXPECT_EQ(Met("wiseObject"), 0);
}

}  // namespace
}  // namespace wk
