// Nymphs: a key or potion is handed over once, stored, and not offered again after a
// reload (her guards leave with her); a points nymph, placed or made by a surprise, pays
// through the one reward path exactly once; the petals, the flight and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/Resources.h"
#include "game/content/SurpriseData.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/player/PlayerContacts.h"
#include "game/player/SurpriseObject.h"
#include "game/player/ZrPlayer.h"
#include "HelpersTestScene.h"

namespace wk {
namespace {

// Every test gets its own scene, built and stepped once by the scene's constructor, but the game
// is not yet running. Tests call StartGame themselves, so they can change the stored progress
// first; it runs long enough for the nymphs to have checked that store. There is no cut-scene
// camera here, so a nymph leaves without petals or flight.
class NymphTest : public ::testing::Test, public test::HelpersTestScene {};

// One nymph of the test plan and what her hand-over must cause. The stored check is a function
// because it has to ask after the hand-over, not when the cases are listed. The guard count must
// match the plan.
struct ItemCase {
    const char* name;
    PickUpType gives;
    std::function<bool()> stored;
    int reward;
    const char* message;
    int guards;
};

// Takes the parameter through the bare interface, because NymphTest already brings in
// testing::Test and TestWithParam would add it a second time.
class NymphItemTest : public NymphTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(NymphItemTest, HandsHerItemOverOnceAndIsNotThereAfterAReload) {
    const ItemCase& c = GetParam();
    StartGame();
    Nymph* nymph = FindNymph(c.gives);
    ASSERT_NE(nymph, nullptr);
    ASSERT_TRUE(nymph->gameObject().activeInHierarchy()) << "woken with the game";
    ASSERT_EQ(static_cast<int>(nymph->guardingEnemies.size()), c.guards);
    std::vector<GameObject*> guards;
    for (const Ref<GameObject>& g : nymph->guardingEnemies) guards.push_back(g.get());
    // Taken before the touch, so the later checks measure only what this nymph pays. The same
    // value serves after the reload, when the total must not have grown again.
    const int before = Controller::GetCurrency();

    // The animal's body bumps into hers: the player's contact table hands over.
    ASSERT_TRUE(PlayerContacts::Shared().React(ContactKind::kCollisionEnter, *scene.gc().player, nymph->gameObject()));
    nymph->PickUp();  // a second touch in the same frame gives nothing more
    EXPECT_TRUE(c.stored());
    EXPECT_EQ(Controller::GetCurrency(), before + c.reward) << "paid once";
    EXPECT_EQ(Met("nymph"), 1);
    scene.Run(0.5f);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(FindNymph(c.gives), nullptr) << "no cut-scene camera: gone at once";

    // The reload builds the scene anew from the same plan, so only the stored item can keep the
    // nymph away.
    Reload();
    EXPECT_EQ(FindNymph(c.gives), nullptr) << c.name << " is not offered again";
    EXPECT_EQ(Controller::GetCurrency(), before + c.reward);
    // A fresh scene: her guards of this game went with her at the check.
    for (Nymph* n : scene.engine.FindObjectsOfType<Nymph>()) EXPECT_NE(n->pickUpType, c.gives);
    // Only the potion nymph has a guard. In the key case the wolf still belongs to the potion
    // nymph, whose item is not stored, so its absence is not expected there.
    if (c.guards > 0) {
        int wolves = 0;
        // Adds 1 for each enemy with "Wolf" in its name; the comparison yields 0 or 1.
        for (Enemy* e : scene.engine.FindObjectsOfType<Enemy>())
            wolves += e->gameObject().name().find("Wolf") != std::string::npos;
        EXPECT_EQ(wolves, 0) << "the guards leave with the nymph whose item is stored";
    }
}

// The types must be those of the plan, a green key and a red potion, since FindNymph searches by
// kind alone and the stored checks ask for these exact items.
INSTANTIATE_TEST_SUITE_P(Items, NymphItemTest,
                         ::testing::Values(ItemCase{"Key", PickUpType::kKey,
                                                    [] { return Controller::IsKeyUnlocked(KeyType::kGreen); },
                                                    Nymph::kKeyPoints, "绿色 钥匙 收集!", 0},
                                           ItemCase{"Potion", PickUpType::kPotion,
                                                    [] { return Controller::IsPotionUnlocked(PotionType::kRed); },
                                                    Nymph::kPotionPoints, "Red Potion 收集!", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NymphTest, APointsNymphStaysAndPaysAgainInEveryGame) {
    StartGame();
    // Each round ends with a reload, so the second one meets a newly built nymph. The balance is
    // read again in each round: both must add 300, and the double pick-up must not make it 600.
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        Nymph* nymph = FindNymph(PickUpType::kPoints);
        ASSERT_NE(nymph, nullptr) << "a points nymph is always there";
        const int before = Controller::GetCurrency();
        nymph->PickUp();
        nymph->PickUp();
        EXPECT_EQ(Controller::GetCurrency(), before + 300);
        scene.Run(0.5f);
        EXPECT_EQ(Message(), "300 点 收集!");
        Reload();
    }
}

TEST_F(NymphTest, AFreePointsSurpriseMakesANymphThatPaysThroughRewardsOnce) {
    StartGame();
    ASSERT_TRUE(Resources::HasTemplate(Nymph::kTemplate)) << "the surprise finds its template";
    GameObject* crate = scene.engine.CreateObject("Surprise");
    // Away from the animal, which would bump into the nymph at once.
    crate->transform().SetPosition(scene.gc().player->transform().position() + Vec3{30.0f, 0.0f, 30.0f});
    auto* surprise = crate->AddComponent<SurpriseObject>();
    SurpriseData data;
    data.type = SurpriseItemType::kFreePoints;
    data.val = 500;
    data.nymph = Nymph::kTemplate;
    surprise->Init(data);
    const int before = Controller::GetCurrency();
    ASSERT_TRUE(surprise->Collect());
    EXPECT_EQ(Controller::GetCurrency(), before) << "the nymph hands the points over, not the crate";

    // FindNymph will not do here: the plan's own points nymph is of the same kind and could come
    // first. Her 300 points and the surprise's 500 tell them apart.
    Nymph* nymph = nullptr;
    for (Nymph* n : scene.engine.FindObjectsOfType<Nymph>())
        if (n->freePoints == 500) nymph = n;
    ASSERT_NE(nymph, nullptr);
    EXPECT_EQ(nymph->pickUpType, PickUpType::kPoints);
    scene.Step();
    ASSERT_TRUE(PlayerContacts::Shared().React(ContactKind::kCollisionEnter, *scene.gc().player, nymph->gameObject()));
    ASSERT_TRUE(PlayerContacts::Shared().React(ContactKind::kCollisionEnter, *scene.gc().player, nymph->gameObject()));
    // Both contacts are handled, yet the second pays nothing: the sum is 500, not 1000.
    const int paid = Controller::GetCurrency() - before;
    EXPECT_EQ(paid, 500) << "one payment";
    scene.Run(0.5f);
    EXPECT_EQ(Message(), "500 点 收集!");
}

TEST_F(NymphTest, TheLastMagicIngredientTellsThatEveryMagicCanBeCrafted) {
    // Everything but the red potion is unlocked, and that is the one the plan's potion nymph
    // carries. Were red unlocked too, she would be gone after the store check in StartGame and
    // there would be nobody to pick up from. Keys stay locked, which shows that they are not
    // needed for the message.
    for (PotionType p : {PotionType::kBlack, PotionType::kBlue, PotionType::kGreen}) Controller::UnlockPotion(p);
    for (BookType b : AllValues<BookType>()) Controller::UnlockBook(b);
    for (OtherMagicItemType o : AllValues<OtherMagicItemType>()) Controller::UnlockOtherMagicItem(o);
    StartGame();
    const int before = Controller::GetCurrency();
    FindNymph(PickUpType::kPotion)->PickUp();
    EXPECT_EQ(Controller::GetCurrency(), before + Nymph::kPotionPoints) << "paid all the same";
    scene.Run(0.5f);
    EXPECT_EQ(Message(), "所有的物品已经收集，现在你可以制作你的魔法");
}

// ---- Petals, flight and the cut-scene camera ----

class NymphFlightTest : public NymphTest {
protected:
    // The scene already exists when this runs, so the controller can be given its camera before
    // any nymph is touched. It starts disabled so that the tests can see the hand-over switch it
    // on. With a camera set, a pick-up plays the petals and the flight instead of removing the
    // nymph at once.
    void SetUp() override {
        GameObject* cut = scene.engine.CreateObject("CutSceneCamera");
        scene.gc().cutSceneCamera = cut->AddComponent<Camera>();
        scene.gc().cutSceneCamera->SetEnabled(false);
    }
};

TEST_F(NymphFlightTest, BlowsPetalsThenFliesUpWatchedByTheCameraAndIsGoneAfterTwoSeconds) {
    StartGame();
    Nymph* nymph = FindNymph(PickUpType::kPoints);
    ASSERT_NE(nymph, nullptr);
    Camera* cam = scene.gc().cutSceneCamera.get();
    ASSERT_NE(cam, nullptr);
    // Turns false once the nymph is destroyed, which the raw pointer cannot show. It is asserted
    // after each longer run, before the pointer is used again.
    const Ref<Nymph> ref(nymph);
    const float startY = nymph->transform().position().y;
    nymph->PickUp();
    EXPECT_EQ(nymph->state, NymphState::kBlowPetals);
    EXPECT_TRUE(cam->enabled()) << "the camera watches her";
    EXPECT_NEAR(glm::distance(cam->transform().position(), nymph->transform().position()), 4.0f * std::sqrt(2.0f),
                0.05f);
    scene.Run(1.0f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(nymph->state, NymphState::kBlowPetals) << "still blowing";
    EXPECT_NEAR(nymph->transform().position().y, startY, 1e-3f);
    // Now 1.75 s after the hand-over: about 0.15 s of flight at 15 m/s is some 2 m, well over the
    // half metre asked for below.
    scene.Run(0.75f);  // the blow ends at 1.6 s
    ASSERT_TRUE(ref);
    EXPECT_EQ(nymph->state, NymphState::kFly);
    EXPECT_GT(nymph->transform().position().y, startY + 0.5f) << "15 m/s straight up";
    const Vec3 look = glm::normalize(nymph->transform().position() - cam->transform().position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // above 0.99 means she is within about 8 degrees of the centre of the view.
    EXPECT_GT(glm::dot(cam->transform().forward(), look), 0.99f) << "the camera follows her up";
    // Brings the total to 2.05 s, just past the end of her flight.
    scene.Run(0.3f);
    EXPECT_FALSE(ref) << "gone 2 s after the hand-over";
    EXPECT_FALSE(cam->enabled());
}

TEST_F(NymphFlightTest, GoingOutOfSightEndsHerOnlyInFlight) {
    StartGame();
    Nymph* nymph = FindNymph(PickUpType::kPoints);
    const Ref<Nymph> ref(nymph);
    auto* relay = nymph->GetComponentInChildren<NymphRenderer>();
    ASSERT_NE(relay, nullptr) << "the relay sits on her first renderer";
    // The callback is called by hand, so the test depends on no real rendering. The same call is
    // made in all three states, and only the state decides what it does.
    relay->OnBecameInvisible();
    EXPECT_TRUE(ref) << "idle: unseen is nothing";
    nymph->PickUp();
    relay->OnBecameInvisible();
    EXPECT_TRUE(ref) << "blowing petals: unseen is nothing";
    // Sets the state directly instead of waiting out the 1.6 s blow. The 2 s limit is then still
    // far off, so only going out of sight can have ended her.
    nymph->state = NymphState::kFly;
    relay->OnBecameInvisible();
    // A frame passes before the check, so a removal that waits for the end of the frame is carried
    // out.
    scene.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(scene.gc().cutSceneCamera->enabled());
}

}  // namespace
}  // namespace wk
