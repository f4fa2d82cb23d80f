// The crafting page: the ingredients the player holds (six rows of four marks), one card
// per magic and per tattoo recipe with its craft button, the player's points, and a strip
// where the spell shop's buttons go. The recipes come from the crafting recipe table, so
// the page grows with it.
#include "game/ui/build/ScreenBuilders.h"
#include "game/ui/build/SpellShopBuilder.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/ui/CraftItemsUI.h"
#include "game/ui/MagicSpellButton.h"
#include "game/ui/MenuUI.h"
#include "game/content/GameData.h"
#include "game/world/CraftButton.h"
#include "game/content/CraftingRecipes.h"
#include "game/world/ItemUI.h"

namespace wk {

using namespace uikit;

namespace {

// A mark's height of 46 plus a gap of 8.
constexpr float kRowHeight = 54.0f;
constexpr Vec2 kMarkSize{104.0f, 46.0f};
// Four cards with gaps of 8 end at 12 + 4 * 154 = 628, within the 640 wide recipe boxes.
constexpr Vec2 kCardSize{146.0f, 110.0f};

// "crafting.Chest_kRed" and the like: the item's name on the page.
std::string Name(const char* kind, std::string_view type) {
    // The key is built from the enum value's own name, so renaming a value also changes which
    // string is looked up.
    return Tr(std::string("crafting.") + kind + "_" + std::string(type));
}

// The mark's toggle shows, it does not switch: only the store changes it.
template <typename Mark>
Mark* MakeMark(UiKit& kit, GameObject* parent, const std::string& name, const std::string& caption, Vec2 size,
               Vec2 offset) {
    // No change handler is passed, since the player cannot switch the toggle. Mark must be a
    // component with a stateText field and is added to the toggle's own object.
    Toggle* toggle = kit.MakeToggle(name, parent, caption, kTopLeft, size, offset, nullptr);
    toggle->SetInteractable(false);
    GameObject* o = &toggle->gameObject();
    // The name above, the state line under it.
    if (Transform* label = o->transform().Find("Label"))
        UiKit::RT(&label->gameObject()).Place(kTopCenter, Vec2{size.x, size.y - 14.0f}, Vec2{0.0f, 0.0f});
    auto* mark = o->AddComponent<Mark>();
    // Starts with the not-found text, which stands until the mark updates itself. The line is 16
    // high; the caption above was cut by 14 to make room for it.
    Text* state = kit.Label("State", o, ItemUI::NotFoundText(), 13.0f, kGold, kBottomCenter, Vec2{size.x, 16.0f},
                            Vec2{0.0f, -1.0f});
    mark->stateText = state;
    return mark;
}

// A craft button whose looks are its "active" and "deactive" children.
template <typename Craft>
Craft* MakeCraftButton(UiKit& kit, GameObject* card, const std::string& name) {
    GameObject* o = kit.Place(kit.Node(name, card), kBottomCenter, Vec2{120.0f, 32.0f}, Vec2{0.0f, -6.0f});
    // Fully transparent, but it is the surface that takes presses for the Button: both looks below
    // have raycasts switched off.
    auto* hit = o->AddComponent<Image>(Vec4{0.0f});
    hit->cornerRadius = 10.0f;
    o->AddComponent<Button>();
    // Both looks lie at the same place and are built active; choosing between them is left to the
    // craft component. Their names come from CraftButtonBase, so the builder and the component
    // agree on them.
    Image* on = kit.Panel(CraftButtonBase::kActiveChild, o, kCenter, Vec2{120.0f, 32.0f}, Vec2{0.0f}, kGreen, 10.0f);
    on->SetRaycastTarget(false);
    kit.Caption(&on->gameObject(), Tr("crafting.CraftButton"), 18.0f);
    Image* off = kit.Panel(CraftButtonBase::kDeactiveChild, o, kCenter, Vec2{120.0f, 32.0f}, Vec2{0.0f}, kGrey, 10.0f);
    off->SetRaycastTarget(false);
    kit.Caption(&off->gameObject(), Tr("crafting.CraftButton"), 18.0f, Vec4{1.0f, 1.0f, 1.0f, 0.5f});
    // Added last, so the Button and both looks already exist when the component joins the object.
    return o->AddComponent<Craft>();
}

// The marks that recipes refer to, one list per kind, with each mark at the position of its enum
// value. The pointers do not own the marks, which are components in the scene, and the lists are
// needed only while the page is built.
struct Marks {
    std::vector<ChestItemUI*> chests;
    std::vector<BookUIItem*> books;
    std::vector<KeyItemUI*> keys;
    std::vector<PotionUIItem*> potions;
    std::vector<OtherMagicUIItem*> others;
};

// Lays out the six rows from top to bottom and returns the marks for the recipe cards to link to.
// Each row puts its title first, then one mark per enum value.
Marks BuildIngredients(UiKit& kit, GameObject* page) {
    // Six rows of 54 plus 8 above and below make 340.
    Image* box = kit.Panel("Ingredients", page, kTopLeft, Vec2{560.0f, 6 * kRowHeight + 16.0f}, Vec2{24.0f, 96.0f},
                           kPanel, 18.0f);
    GameObject* b = &box->gameObject();
    Marks marks;
    float y = 8.0f;
    // Both lambdas capture y by reference, so raising y once moves the next row's title and marks
    // together.
    auto row = [&](const std::string& title) {
        kit.Label("Row", b, title, 20.0f, kSoftWhite, kTopLeft, Vec2{110.0f, kMarkSize.y}, Vec2{8.0f, y},
                  TextAlignment::MiddleLeft);
    };
    // Columns start at 116, 224, 332 and 440, and the fourth ends at 544 in a box 560 wide. A
    // fifth value in a kind would start at 548 and run over the edge.
    auto at = [&](int i) { return Vec2{116.0f + static_cast<float>(i) * (kMarkSize.x + 4.0f), y}; };

    row(Tr("crafting.Chests"));
    for (ChestType t : AllValues<ChestType>()) {
        // The enum value is the column, so the values must count up from 0 without gaps.
        const int i = static_cast<int>(t);
        auto* m = MakeMark<ChestItemUI>(kit, b, "Chest_" + EnumText(t), Name("Chest", NameOf(t)), kMarkSize, at(i));
        m->type = t;
        // Pushed in enum order, because the recipe cards later index this list by the enum value.
        // The books, keys, potions and other items follow the same rule.
        marks.chests.push_back(m);
    }
    y += kRowHeight;
    row(Tr("crafting.Gems"));
    for (GemType t : AllValues<GemType>()) {
        const int i = static_cast<int>(t);
        // Gem marks are shown but not collected: no recipe card on this page links to a gem.
        MakeMark<GemItemUI>(kit, b, "Gem_" + EnumText(t), Name("Gem", NameOf(t)), kMarkSize, at(i))->type = t;
    }
    y += kRowHeight;
    row(Tr("crafting.Books"));
    for (BookType t : AllValues<BookType>()) {
        const int i = static_cast<int>(t);
        auto* m = MakeMark<BookUIItem>(kit, b, "Book_" + EnumText(t), Name("Book", NameOf(t)), kMarkSize, at(i));
        m->type = t;
        marks.books.push_back(m);
    }
    y += kRowHeight;
    row(Tr("crafting.Keys"));
    for (KeyType t : AllValues<KeyType>()) {
        const int i = static_cast<int>(t);
        auto* m = MakeMark<KeyItemUI>(kit, b, "Key_" + EnumText(t), Name("Key", NameOf(t)), kMarkSize, at(i));
        m->type = t;
        marks.keys.push_back(m);
    }
    y += kRowHeight;
    row(Tr("crafting.Potions"));
    for (PotionType t : AllValues<PotionType>()) {
        const int i = static_cast<int>(t);
        auto* m = MakeMark<PotionUIItem>(kit, b, "Potion_" + EnumText(t), Name("Potion", NameOf(t)), kMarkSize, at(i));
        m->type = t;
        marks.potions.push_back(m);
    }
    y += kRowHeight;
    row(Tr("crafting.OtherItems"));
    for (OtherMagicItemType t : AllValues<OtherMagicItemType>()) {
        const int i = static_cast<int>(t);
        auto* m =
            MakeMark<OtherMagicUIItem>(kit, b, "Other_" + EnumText(t), Name("Other", NameOf(t)), kMarkSize, at(i));
        m->type = t;
        marks.others.push_back(m);
    }
    return marks;
}

// Places the card by its running index, four to a row. Index 5 is column 1, row 1: x = 12 + 154 =
// 166, y = 40 + 118 = 158. The first 40 of the box are left for its title.
GameObject* Card(UiKit& kit, GameObject* parent, const std::string& name, const std::string& recipe, int index) {
    const int perRow = 4;
    const Vec2 offset{12.0f + static_cast<float>(index % perRow) * (kCardSize.x + 8.0f),
                      40.0f + static_cast<float>(index / perRow) * (kCardSize.y + 8.0f)};
    Image* card = kit.Panel(name, parent, kTopLeft, kCardSize, offset, Vec4{1.0f, 1.0f, 1.0f, 0.06f}, 12.0f);
    card->SetRaycastTarget(false);
    kit.Label("Recipe", &card->gameObject(), recipe, 13.0f, kSoftWhite, kTopCenter, Vec2{kCardSize.x, 18.0f},
              Vec2{0.0f, 50.0f});
    return &card->gameObject();
}

}  // namespace

// Builds the page in an order that matters: the ingredient marks come first, because each recipe
// card stores pointers to the marks it consumes. The spell shop comes last and reports its
// purchases back to the page's component.
GameObject* BuildCraftingPage(MenuBuildContext& ctx, GameObject* pages) {
    UiKit& kit = ctx.kit;
    GameObject* page = EmptyPage(kit, pages, "page_crafting", Tr("crafting.Title"));
    auto* craft = page->AddComponent<CraftItemsUI>();
    craft->menuUI = ctx.menu;
    ctx.parts.craftItemsUI = craft;

    kit.Label("PointsCaption", page, Tr("crafting.Points"), 20.0f, kSoftWhite, kTopRight, Vec2{120.0f, 40.0f},
              Vec2{-250.0f, 40.0f});
    // The "0" is only a starting text; the component gets the label so it can write the real
    // total.
    craft->totalAdventurePointsText = kit.Label("TotalAdventurePoints", page, "0", 30.0f, kGold, kTopRight,
                                                Vec2{220.0f, 40.0f}, Vec2{-30.0f, 40.0f}, TextAlignment::MiddleLeft);

    const Marks marks = BuildIngredients(kit, page);
    const CraftingRecipes& recipes = GameData::Get().crafting;

    // Two rows of cards and 44 for the title and margins: 2 * 118 + 44 = 280. That holds eight
    // recipes; a ninth would start a third row at 276 and hang below the box, so a longer table
    // needs a taller one.
    Image* magicBox = kit.Panel("Magics", page, kTopLeft, Vec2{640.0f, 2 * (kCardSize.y + 8.0f) + 44.0f},
                                Vec2{604.0f, 96.0f}, kPanel, 18.0f);
    GameObject* mb = &magicBox->gameObject();
    kit.Label("Title", mb, Tr("crafting.MagicRecipes"), 18.0f, kSoftWhite, kTopLeft, Vec2{600.0f, 30.0f},
              Vec2{14.0f, 6.0f}, TextAlignment::MiddleLeft);
    int index = 0;
    for (const MagicRecipe& r : recipes.magics) {
        // The card spells out its ingredients with the same names as the marks on the left, so the
        // player can match them.
        const std::string recipe = Name("Book", NameOf(r.book)) + "+" + Name("Potion", NameOf(r.potion)) + "+" +
                                   Name("Other", NameOf(r.other));
        GameObject* card = Card(kit, mb, "Magic_" + EnumText(r.magic), recipe, index++);
        // This mark shows the recipe's result. It is 16 narrower than the card, which leaves 8 on
        // either side.
        auto* mark = MakeMark<MagicItemUI>(kit, card, "MagicItem", Name("Magic", NameOf(r.magic)),
                                           Vec2{kCardSize.x - 16.0f, 44.0f}, Vec2{8.0f, 4.0f});
        mark->type = r.magic;
        auto* button = MakeCraftButton<CraftButton>(kit, card, "CraftButton_" + EnumText(r.magic));
        // Links the button to the very marks shown in the ingredient rows, not to copies. The
        // index is not range-checked, so a recipe may only name values for which BuildIngredients
        // made a mark.
        button->bookItem = marks.books[static_cast<std::size_t>(r.book)];
        button->potionItem = marks.potions[static_cast<std::size_t>(r.potion)];
        button->otherMagicItem = marks.others[static_cast<std::size_t>(r.other)];
        button->magicItem = mark;
    }

    // One row of cards, so up to four tattoos fit. The top is 96 + 236 + 52 = 384, which leaves 8
    // below the magic box that ends at 376.
    Image* tatooBox = kit.Panel("Tatoos", page, kTopLeft, Vec2{640.0f, kCardSize.y + 52.0f},
                                Vec2{604.0f, 96.0f + 2 * (kCardSize.y + 8.0f) + 52.0f}, kPanel, 18.0f);
    GameObject* tb = &tatooBox->gameObject();
    kit.Label("Title", tb, Tr("crafting.TatooRecipes"), 18.0f, kSoftWhite, kTopLeft, Vec2{600.0f, 30.0f},
              Vec2{14.0f, 6.0f}, TextAlignment::MiddleLeft);
    // Counting restarts because these cards are placed within their own box.
    index = 0;
    for (const TatooRecipe& r : recipes.tatoos) {
        const std::string recipe = Name("Key", NameOf(r.key)) + "+" + Name("Chest", NameOf(r.chest));
        GameObject* card = Card(kit, tb, "Tatoo_" + std::to_string(r.tatooNum), recipe, index++);
        auto* mark = MakeMark<TatooItemUI>(kit, card, "TatooItem", Tr("crafting.Tatoo") + std::to_string(r.tatooNum),
                                           Vec2{kCardSize.x - 16.0f, 44.0f}, Vec2{8.0f, 4.0f});
        // Tattoos are told apart by number instead of an enum, so the number also goes into the
        // object names and the caption.
        mark->tatooNum = r.tatooNum;
        auto* button = MakeCraftButton<TatooCraftButton>(kit, card, "TatooCraftButton_" + std::to_string(r.tatooNum));
        // A tattoo takes two ingredients, a key and a chest, found by enum value as for the
        // magics.
        button->keyItem = marks.keys[static_cast<std::size_t>(r.key)];
        button->chestItem = marks.chests[static_cast<std::size_t>(r.chest)];
        button->tatooItem = mark;
    }

    // The spell shop's buttons are built into this strip with the spells.
    Image* shop = kit.Panel("SpellShop", page, kTopLeft, Vec2{560.0f, 150.0f},
                            Vec2{24.0f, 96.0f + 6 * kRowHeight + 26.0f}, kPanel, 18.0f);
    // The strip begins at 96 + 324 + 26 = 446, which is 10 below the ingredients box that ends at
    // 436.
    shop->SetRaycastTarget(false);
    kit.Label("Title", &shop->gameObject(), Tr("crafting.SpellShop"), 18.0f, kSoftWhite, kTopLeft, Vec2{300.0f, 30.0f},
              Vec2{14.0f, 6.0f}, TextAlignment::MiddleLeft);
    craft->spellShopParent = &shop->gameObject();
    // The shop's area stays inside the 560 by 150 strip: 10 + 540 = 550 across and 34 + 110 = 144
    // down.
    const SpellShopParts spells =
        BuildSpellShop(ctx, &shop->gameObject(), kTopLeft, Vec2{10.0f, 34.0f}, Vec2{540.0f, 110.0f});
    // Any purchase refreshes the whole page, so the handler ignores which spell it was. It holds a
    // Ref and tests it on each call, in case the page's component is gone by then.
    for (MagicSpellButton* spell : spells.buttons)
        spell->onPurchased.Subscribe([ref = Ref<CraftItemsUI>(craft)](MagicType) {
            if (CraftItemsUI* c = ref.get()) c->UpdateUI();
        });
    return page;
}

}  // namespace wk
