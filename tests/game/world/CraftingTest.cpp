// Crafting: the recipe table, the craft rule on the page's buttons (exactly the recipe's
// ingredients, not twice), the marks that show what the store holds and the points line.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/session/SessionTestScene.h"
#include "game/ui/CraftItemsUI.h"
#include "game/content/GameData.h"
#include "game/world/CraftButton.h"
#include "game/content/CraftingRecipes.h"
#include "game/world/ItemUI.h"

namespace wk {
namespace {

// ---- The recipe table ----

TEST(CraftingRecipesTest, ShippedTableCraftsEveryMagicAndEveryTreasureTattooOnce) {
    // Reads the shipped table and uses sets to find repeats: a set drops a duplicate, so a set
    // smaller than its list means that two recipes are alike.
    const auto file = DataFile::Load(DataPaths::File(CraftingRecipes::kFile));
    const CraftingRecipes r = CraftingRecipes::Read(file->Root());
    file->ReportUnread();
    ASSERT_TRUE(file->Ok()) << file->Errors().front();

    std::set<MagicType> magics;
    std::set<std::tuple<BookType, PotionType, OtherMagicItemType>> triples;
    for (const MagicRecipe& m : r.magics) {
        magics.insert(m.magic);
        triples.insert({m.book, m.potion, m.other});
    }
    // Equal sizes mean that no magic lacks a recipe. A second recipe for the same magic would not
    // show in this set, but the reader reports that as an error, which the Ok check above has
    // already ruled out.
    EXPECT_EQ(magics.size(), AllValues<MagicType>().size());
    // Compares whole triples. Two magics may share a book or a potion, but not all three
    // ingredients, or the same holdings would fit both.
    EXPECT_EQ(triples.size(), r.magics.size()) << "two magics share the same ingredients";

    std::set<int> tatoos;
    std::set<std::pair<KeyType, ChestType>> pairs;
    for (const TatooRecipe& t : r.tatoos) {
        tatoos.insert(t.tatooNum);
        pairs.insert({t.key, t.chest});
    }
    // Compares the numbers themselves and not just their count, so a gap or a number outside 1 to
    // 4 fails.
    EXPECT_EQ(tatoos, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(pairs.size(), r.tatoos.size());
}

struct BadRecipe {
    const char* text;
    // A part of the first error's text, not the whole of it, so the wording around it may change.
    const char* expected;
};

class CraftingRecipesErrorTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(CraftingRecipesErrorTest, RefusesTheEntryWithFileLineAndKey) {
    const auto file = DataFile::Parse(GetParam().text, "recipes.toml");
    const CraftingRecipes r = CraftingRecipes::Read(file->Root());
    ASSERT_FALSE(file->Errors().empty());
    EXPECT_NE(file->Errors().front().find(GetParam().expected), std::string::npos) << file->Errors().front();
    // The 1 leaves room for the case with two entries, where the first one is good and only its
    // repeat is refused.
    EXPECT_TRUE(r.magics.size() + r.tatoos.size() <= 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CraftingRecipesErrorTest,
    ::testing::Values(
        BadRecipe{"[[magic]]\nmagic = \"kFirebal\"\nbook = \"kOrange\"\npotion = \"kRed\"\nother = \"kClawRed\"\n",
                  "recipes.toml:2: magic[0].magic: 'kFirebal' is not one of"},
        BadRecipe{"[[magic]]\nmagic = \"kFireball\"\nbook = \"kOrange\"\npotion = \"kRed\"\nother = \"kClawRed\"\n"
                  "[[magic]]\nmagic = \"kFireball\"\nbook = \"kBlack\"\npotion = \"kRed\"\nother = \"kClawRed\"\n",
                  "has a recipe already"},
        BadRecipe{"[[tattoo]]\ntattoo = 0\nkey = \"kGold\"\nchest = \"kRed\"\n", "must be a treasure tattoo"},
        BadRecipe{"[[tattoo]]\ntattoo = 2\nkey = \"kCopper\"\nchest = \"kRed\"\n", "'kCopper' is not one of"}));

// ---- The page ----

class CraftingPageTest : public ::testing::Test {
protected:
    test::SessionTestScene scene;

    // Goes through the engine's own object list and does not ask whether an object is active, so
    // things on a closed page are found too. Destroyed objects that are still listed are passed
    // over. The first match wins; null if there is none.
    GameObject* Find(const std::string& name) {
        for (const auto& o : scene.engine.objects())
            if (o->IsAlive() && o->name() == name) return o.get();
        return nullptr;
    }
    GameObject& Page() { return *Find("page_crafting"); }
    // The page takes its state from the store when it is shown, so a change made directly through
    // the Controller needs this call before it can be seen. Switching off first makes it a real
    // change to active even when the page is already open.
    void ShowPage() {
        Page().SetActive(false);
        Page().SetActive(true);
    }
    template <typename T>
    T& Get(const std::string& name) {
        GameObject* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<T>();
    }
    // The two looks must exclude each other: both on or both off gives false. It reads each
    // child's own flag, so a hidden parent does not change the answer.
    bool ShowsActive(const std::string& button) {
        GameObject* o = Find(button);
        return o->transform().Find("active")->gameObject().activeSelf() &&
               !o->transform().Find("deactive")->gameObject().activeSelf();
    }
};

// Names the one ingredient that is held back. kAlreadyCrafted holds nothing back but stores the
// craft beforehand.
enum class Missing { kNothing, kBook, kPotion, kOther, kAlreadyCrafted };

class MagicCraftTest : public CraftingPageTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(MagicCraftTest, CraftsOnlyWithExactlyItsIngredients) {
    for (const MagicRecipe& r : GameData::Get().crafting.magics) {
        test::TempPrefs fresh;  // each recipe on a new installation
        // The other ingredients of every kind are all held: only this recipe's own count.
        for (BookType b : AllValues<BookType>())
            if (b != r.book || GetParam() != Missing::kBook) Controller::UnlockBook(b);
        // Leaves out a potion only if it is the recipe's own and potions are the kind under test.
        // With kPotion and a recipe that needs kRed, the player holds each potion except kRed, and
        // all the books and other items, so a rule that accepts any potion would be caught.
        for (PotionType p : AllValues<PotionType>())
            if (p != r.potion || GetParam() != Missing::kPotion) Controller::UnlockPotion(p);
        for (OtherMagicItemType o : AllValues<OtherMagicItemType>())
            if (o != r.other || GetParam() != Missing::kOther) Controller::UnlockOtherMagicItem(o);
        // Stored before the page is shown, so the button has to find the craft in the store.
        if (GetParam() == Missing::kAlreadyCrafted) Controller::CraftMagic(r.magic);
        ShowPage();

        const std::string name = "CraftButton_" + EnumText(r.magic);
        Button& button = Get<Button>(name);
        const bool craftable = GetParam() == Missing::kNothing;
        EXPECT_EQ(button.interactable(), craftable) << name;
        EXPECT_EQ(ShowsActive(name), craftable) << name;
        // Clicked in the refused cases too: a button that is not interactable must let the click
        // do nothing.
        button.Click();
        // In the kAlreadyCrafted case the magic is stored although the click had no effect, hence
        // the second half of the condition.
        EXPECT_EQ(Controller::IsMagicCrafted(r.magic), craftable || GetParam() == Missing::kAlreadyCrafted) << name;
        if (craftable) {
            // No ShowPage comes between the click and this check, so the page has to refresh
            // itself after a craft.
            EXPECT_FALSE(ShowsActive(name)) << "a crafted magic shows its inactive look";
            EXPECT_TRUE(Find("Magic_" + EnumText(r.magic))
                            ->transform()
                            .Find("MagicItem")
                            ->gameObject()
                            .GetComponent<Toggle>()
                            ->isOn());
        }
        // The ingredients of many other recipes are held as well, so a button that crafted the
        // wrong magic, or more than one, would change this count. It must be 1 after a craft and 0
        // after a refusal.
        int crafted = 0;
        for (MagicType m : AllValues<MagicType>()) crafted += Controller::IsMagicCrafted(m) ? 1 : 0;
        EXPECT_EQ(crafted, Controller::IsMagicCrafted(r.magic) ? 1 : 0) << "only this recipe's magic is stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Ingredients, MagicCraftTest,
                         ::testing::Values(Missing::kNothing, Missing::kBook, Missing::kPotion, Missing::kOther,
                                           Missing::kAlreadyCrafted));

struct TatooCase {
    // The first three set up the store before the page is shown; the last is both the button's
    // expected state and whether the click crafts.
    bool key, chest, crafted, expectCraftable;
};

class TatooCraftTest : public CraftingPageTest, public ::testing::WithParamInterface<TatooCase> {};

TEST_P(TatooCraftTest, CraftsWithItsKeyAndChest) {
    for (const TatooRecipe& r : GameData::Get().crafting.tatoos) {
        test::TempPrefs fresh;
        if (GetParam().key) Controller::UnlockKey(r.key);
        if (GetParam().chest) Controller::UnlockChest(r.chest);
        if (GetParam().crafted) Controller::CraftTatoo(r.tatooNum);
        // A gem is never an ingredient.
        for (GemType g : AllValues<GemType>()) Controller::UnlockGem(g);
        ShowPage();
        const std::string name = "TatooCraftButton_" + std::to_string(r.tatooNum);
        Button& button = Get<Button>(name);
        EXPECT_EQ(button.interactable(), GetParam().expectCraftable) << name;
        button.Click();
        EXPECT_EQ(Controller::IsTatooCrafted(r.tatooNum), GetParam().expectCraftable || GetParam().crafted) << name;
    }
}

// Both ingredients allow the craft, either one alone does not, and a tattoo that is already
// crafted is refused even with both held.
INSTANTIATE_TEST_SUITE_P(Ingredients, TatooCraftTest,
                         ::testing::Values(TatooCase{true, true, false, true}, TatooCase{false, true, false, false},
                                           TatooCase{true, false, false, false}, TatooCase{true, true, true, false}));

TEST_F(CraftingPageTest, PressingTwiceStoresTheSameCraftOnce) {
    const MagicRecipe r = GameData::Get().crafting.magics.front();
    Controller::UnlockBook(r.book);
    Controller::UnlockPotion(r.potion);
    Controller::UnlockOtherMagicItem(r.other);
    ShowPage();
    // This reference is used again after the second ShowPage. That works because the page is
    // switched off and on, with its buttons kept and not built anew.
    Button& button = Get<Button>("CraftButton_" + EnumText(r.magic));
    button.Click();
    button.Click();
    EXPECT_TRUE(Controller::IsMagicCrafted(r.magic));
    // The craft only reads the ingredients. One book can serve several recipes, so taking it away
    // would block the others.
    EXPECT_TRUE(Controller::IsBookUnlocked(r.book)) << "ingredients are not used up";
    ShowPage();
    EXPECT_FALSE(button.interactable());
}

TEST_F(CraftingPageTest, KeysAndPotionsShowAsNotFoundUntilTheStoreHasThem) {
    ShowPage();
    Toggle& key = Get<Toggle>("Key_kSilver");
    Toggle& potion = Get<Toggle>("Potion_kBlue");
    EXPECT_FALSE(key.isOn());
    EXPECT_FALSE(potion.isOn());
    EXPECT_EQ(key.transform().Find("State")->gameObject().GetComponent<Text>()->text(), "未找到");
    Controller::UnlockKey(KeyType::kSilver);
    Controller::UnlockPotion(PotionType::kBlue);
    // The marks do not follow the store by themselves in this test; showing the page again is what
    // brings them up to date.
    ShowPage();
    EXPECT_TRUE(key.isOn());
    EXPECT_TRUE(potion.isOn());
    EXPECT_FALSE(key.interactable()) << "marks show the store; a tap must not switch them";
    EXPECT_EQ(key.transform().Find("State")->gameObject().GetComponent<Text>()->text(), "已收集");
}

TEST_F(CraftingPageTest, ShowsThePlayersPointsWithGroupSeparators) {
    Controller::UpdateCurrency(1234567);
    ShowPage();
    // Digits are grouped in threes from the right, so 1234567 reads 1,234,567. The points are set
    // before the page is shown, as the line is filled then.
    EXPECT_EQ(Get<Text>("TotalAdventurePoints").text(), "1,234,567");
}

}  // namespace
}  // namespace wk
