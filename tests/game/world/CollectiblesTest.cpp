// Quest items: each kind is collected once, pays and says what the rules give it, is
// stored, and is gone after a reload (guards with it); placers reveal their item when
// the guards are dead; the layout file's checks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/player/PlayerContacts.h"
#include "game/player/ZrPlayer.h"
#include "game/content/CollectiblePlan.h"
#include "game/scenes/CollectiblesBuilder.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UIMessagesPanel.h"
#include "game/world/Book.h"
#include "game/world/Chest.h"
#include "game/world/Gem.h"
#include "game/world/ItemPlacer.h"
#include "game/world/OtherMagicItem.h"
#include "game/world/ShowItems.h"

namespace wk {
namespace {

// Plays the quest items through a small scene built from a four-entry plan written as text below.
// The fixture registers the scene builder, loads the scene, and offers StartGame and Reload, so a
// test can look at an item, touch it and look again after a restart. What an item does is read
// from three places: the Controller's store, its currency and the messages panel. Guarded items
// are reached either by asking the placer directly or by raising a guard's death event.
constexpr const char* kSceneName = "CollectiblesTestScene";

// One item of each kind; the gem and the book have a guard each.
constexpr const char* kPlan = R"(
[[item]]
kind = "chest"
type = "kWood"
site = "ridge"
showAtStart = true
[[item]]
kind = "gem"
type = "kPink"
site = "cave"
guards = ["Wolf"]
[[item]]
kind = "book"
type = "kOrange"
site = "lavaEdge"
guards = ["Wolf"]
[[item]]
kind = "other"
type = "kFeatherGreen"
site = "island"
)";

// Parsed on the first call and kept for the whole run, so each scene build, reloads included, gets
// the same plan.
const CollectiblePlan& Plan() {
    static const CollectiblePlan plan = [] {
        auto file = DataFile::Parse(kPlan, "collectibles.toml");
        return CollectiblePlan::Read(file->Root());
    }();
    return plan;
}

// BuildScene reads this while it runs, so a change counts from the next scene build. It outlives a
// single test, which is why the fixture's destructor sets it back.
bool withCutSceneCamera = false;

void BuildScene(Engine& engine) {
    test::BuildSessionTestScene(engine);
    // Static, so the terrain is built once and outlives the scenes that are built on it.
    static const WorldTerrain terrain(1);
    GameObject* world = engine.CreateObject("World");
    auto built = CollectiblesBuilder::Build(engine, terrain, &world->transform(), Plan());
    // The shared controller may not be set yet while the scene is still being built; the engine is
    // searched in that case.
    GameController* gc = GameController::SharedController();
    if (!gc) gc = engine.FindObjectOfType<GameController>();
    gc->magicItemsParent = built.root;
    if (withCutSceneCamera) {
        GameObject* cut = engine.CreateObject("CutSceneCamera");
        gc->cutSceneCamera = cut->AddComponent<Camera>();
        gc->cutSceneCamera->SetEnabled(false);
    }
}

class CollectiblesTest : public ::testing::Test {
public:
    // Public, because the lambdas of the kind table call it from outside the class. A null result
    // stands for "gone" and for "hidden" alike: the guard test relies on a gem that is not yet
    // revealed not being found.
    template <typename T>
    T* Find() {
        return scene.engine.FindObjectOfType<T>();
    }

protected:
    // LoadSceneNow finds the builder by the scene's name, so the registration has to come first.
    // The creature templates are registered before the build as well, since the plan asks for
    // wolves as guards.
    CollectiblesTest() {
        CreatureTemplates::Register();
        SceneManager::Register(kSceneName, &BuildScene);
        scene.engine.LoadSceneNow(kSceneName);
        scene.Step();
    }
    ~CollectiblesTest() override { withCutSceneCamera = false; }

    test::SessionTestScene scene;

    void StartGame() {
        scene.engine.FindObjectOfType<UIController>()->uIHandler->menuUI->mainPageUI->OnStartOfflineGamePressed();
        scene.Step();
        scene.Run(0.5f);  // books and magic items check the store after 0.3 s
    }
    // The new scene comes up before the game is started, so StartGame has to be repeated. Items
    // found before this call belong to the old scene; find them again afterwards instead of
    // keeping the pointer.
    void Reload() {
        scene.gc().RestartPressed();
        scene.Step();
        scene.Step();
        StartGame();
    }
    std::string Message() {
        return scene.engine.FindObjectOfType<UIController>()->uIHandler->messagesPanel->messageText->text();
    }
};

// ---- Each kind, once, and gone after a reload ----

struct KindCase {
    const char* name;
    std::function<QuestItem*(CollectiblesTest&)> find;
    std::function<bool()> stored;
    // Points expected on top of the currency held before the touch; 0 for an item that pays
    // nothing.
    int reward;
    // An empty text skips the check of the label.
    const char* message;
};

class CollectKindTest : public CollectiblesTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CollectKindTest, IsCollectedOnceAndStaysCollectedAfterAReload) {
    StartGame();
    if (auto* placer = Find<GemPlacer>()) placer->PlaceGem();  // as if its guard had died
    QuestItem* item = GetParam().find(*this);
    ASSERT_NE(item, nullptr) << GetParam().name;
    ASSERT_TRUE(item->gameObject().activeInHierarchy());
    // Read before the first touch. For the book the two pick-ups must end at before + 2000; paying
    // for both would give before + 4000.
    const int before = Controller::GetCurrency();

    // Walking into its trigger: the player's contact table picks it up.
    ASSERT_TRUE(PlayerContacts::Shared().React(ContactKind::kTriggerEnter, *scene.gc().player, item->gameObject()));
    item->PickUp();  // a second touch in the same frame
    EXPECT_TRUE(GetParam().stored()) << "no cut-scene camera: stored at once";
    EXPECT_EQ(Controller::GetCurrency(), before + GetParam().reward) << "paid once";
    scene.Run(0.5f);  // the label swaps its text with a short fade
    if (*GetParam().message) {
        EXPECT_EQ(Message(), GetParam().message);
    }
    EXPECT_EQ(GetParam().find(*this), nullptr) << "the picked item is gone";

    Reload();
    // The collected gem's placer may be gone too, hence the null check. If there is one, asking it
    // again must not bring the gem back.
    if (auto* placer = Find<GemPlacer>()) placer->PlaceGem();
    scene.Step();
    EXPECT_EQ(GetParam().find(*this), nullptr) << GetParam().name << " is not placed again";
    EXPECT_TRUE(GetParam().stored());
}

// Each row looks for the type that kPlan places, so a changed type in the plan needs the same
// change here. The last lambda turns the row's name into the end of the test's name, where gtest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectKindTest,
    ::testing::Values(KindCase{"Chest", [](CollectiblesTest& t) -> QuestItem* { return t.Find<Chest>(); },
                               [] { return Controller::IsChestUnlocked(ChestType::kWood); }, 0,
                               "Wood Chest Collected!"},
                      KindCase{"Gem", [](CollectiblesTest& t) -> QuestItem* { return t.Find<Gem>(); },
                               [] { return Controller::IsGemUnlocked(GemType::kPink); }, 0, "紫色 宝石 收集!"},
                      KindCase{"Book", [](CollectiblesTest& t) -> QuestItem* { return t.Find<Book>(); },
                               [] { return Controller::IsBookUnlocked(BookType::kOrange); }, 2000, "橙色 书籍收集!"},
                      KindCase{"Other", [](CollectiblesTest& t) -> QuestItem* { return t.Find<OtherMagicItem>(); },
                               [] { return Controller::IsOtherMagicItemUnlocked(OtherMagicItemType::kFeatherGreen); },
                               2000, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Words ----

TEST(CollectibleWordsTest, PiecesJoinWithoutAddedSpaces) {
    EXPECT_EQ(Chest::CollectedText(ChestType::kWood), "Wood Chest Collected!");
    // A value without a word gives an empty word, and the space that belongs to the rest of the
    // text stays in front.
    EXPECT_EQ(Chest::CollectedText(static_cast<ChestType>(7)), " Chest Collected!");
    EXPECT_EQ(Gem::CollectedText(GemType::kPink), "紫色 宝石 收集!");
    EXPECT_EQ(Book::CollectedText(BookType::kOrange), "橙色 书籍收集!");
    EXPECT_EQ(Book::ColorWord(static_cast<BookType>(-1)), "");
}

// ---- The show with a cut-scene camera ----

class CollectiblesShowTest : public CollectiblesTest {
protected:
    static bool Set() {
        withCutSceneCamera = true;
        return true;
    }
    bool set_ = Set();
};

// The plan's book is the orange one. With the other three books, the potions and the other magic
// items already stored, picking it up completes the set, and the closing message stands in place
// of the book's own text. The test unlocks no chest and no gem, so the message does not wait for
// them.
TEST_F(CollectiblesTest, TheLastMagicIngredientTellsThatEveryMagicCanBeCrafted) {
    for (PotionType p : AllValues<PotionType>()) Controller::UnlockPotion(p);
    for (BookType b : {BookType::kBlack, BookType::kBlue, BookType::kGreen}) Controller::UnlockBook(b);
    for (OtherMagicItemType o : AllValues<OtherMagicItemType>()) Controller::UnlockOtherMagicItem(o);
    StartGame();
    Find<Book>()->PickUp();
    scene.Run(0.5f);
    EXPECT_EQ(Message(), "所有的物品已经收集，现在你可以制作你的魔法");
}

// ---- Guards ----

TEST_F(CollectiblesTest, GemAppearsWhenItsGuardsAreDeadAndNotBefore) {
    StartGame();
    GemPlacer* placer = Find<GemPlacer>();
    ASSERT_NE(placer, nullptr);
    EXPECT_EQ(Find<Gem>(), nullptr) << "hidden while guarded";
    ASSERT_EQ(placer->enemies.size(), 1u);
    Enemy* guard = placer->enemies.front().get();
    ASSERT_NE(guard, nullptr);
    // Raises the event by hand instead of fighting the wolf. It is the only guard on the list, so
    // one event is enough, and the gem must be there at once: no step runs before it is looked up.
    guard->onDeath.Raise(guard);
    ASSERT_NE(Find<Gem>(), nullptr);
    EXPECT_TRUE(Find<Gem>()->HasMarker());
}

// An empty list does not count as "all guards dead". The placer needs a death to act on, which is
// also why the layout reader refuses a gem without guards.
TEST_F(CollectiblesTest, APlacerWithoutGuardsNeverRevealsByItself) {
    StartGame();
    GemPlacer* placer = Find<GemPlacer>();
    placer->enemies.clear();
    scene.Run(2.0f);
    EXPECT_EQ(Find<Gem>(), nullptr);
}

TEST_F(CollectiblesTest, ACollectedBookTakesItsGuardsWithItAfterAReload) {
    StartGame();
    Book* book = Find<Book>();
    ASSERT_EQ(book->enemies.size(), 1u);
    book->PickUp();
    Reload();
    EXPECT_EQ(Find<Book>(), nullptr);
    int guards = 0;
    // The argument brings in inactive enemies too, so a guard that is only hidden would still be
    // counted. The parent's name picks out the book's guards; the gem's wolf stands under another
    // site and does not count.
    for (Enemy* e : scene.engine.FindObjectsOfType<Enemy>(true))
        if (e->gameObject().transform().parent() &&
            e->gameObject().transform().parent()->gameObject().name() == "Site Book kOrange")
            ++guards;
    EXPECT_EQ(guards, 0);
}

// ---- The layout file ----

TEST(CollectiblePlanTest, ShippedLayoutPlacesEveryItemOnce) {
    const auto file = DataFile::Load(DataPaths::File(CollectiblePlan::kFile));
    const CollectiblePlan plan = CollectiblePlan::Read(file->Root());
    // Comes after Read, because only then is it known which keys nobody asked for, and before Ok,
    // so that such keys make the test fail.
    file->ReportUnread();
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(file->Ok()) << file->Errors().front();
    EXPECT_EQ(plan.items.size(), 16u);
    for (const char* site : {"ridge", "riverBend", "cave", "island"}) {
        int n = 0;
        for (const auto& e : plan.items) n += e.site == site ? 1 : 0;
        EXPECT_GE(n, 1) << site;
    }
}

TEST(CollectiblePlanTest, AGemWithoutGuardsIsRefused) {
    auto file = DataFile::Parse(
        "rewardPoints = 2000\n[[item]]\nkind = \"gem\"\ntype = \"kRed\"\nsite = \"cave\"\noffset = [0.0, 0.0]\n",
        "collectibles.toml");
    const CollectiblePlan plan = CollectiblePlan::Read(file->Root());
    ASSERT_FALSE(file->Errors().empty());
    EXPECT_NE(file->Errors().front().find("without guards it never would"), std::string::npos);
    // A refused entry is left out of the plan as a whole, not kept in part.
    EXPECT_TRUE(plan.items.empty());
}

}  // namespace
}  // namespace wk
