// The spell shop's cards.
#include "game/ui/build/SpellShopBuilder.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MagicSpellButton.h"
#include "game/ui/MenuUI.h"
#include "game/content/SpellShopTable.h"

namespace wk {

using namespace uikit;

namespace {

// The card colour and glyph of each spell, matching its look in the world.
struct SpellBadge {
    // Used at full strength for the icon and the buy button; the card's background takes the same
    // red, green and blue at 0.22 alpha.
    Vec4 color;
    // The badge's own copy of the text, so it can hold a table string or the plain fallback alike.
    std::string glyph;
};

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// newly added spell.
SpellBadge BadgeOf(MagicType type) {
    switch (type) {
        case MagicType::kFireball: return {{0.95f, 0.45f, 0.12f, 1.0f}, Tr("spells.kFireballIcon")};
        case MagicType::kLightening: return {{0.45f, 0.60f, 1.00f, 1.0f}, Tr("spells.kLighteningIcon")};
        case MagicType::kIceBall: return {{0.40f, 0.78f, 0.95f, 1.0f}, Tr("spells.kIceBallIcon")};
        case MagicType::kInvincibility: return {{0.95f, 0.75f, 0.25f, 1.0f}, Tr("spells.kInvincibilityIcon")};
        case MagicType::kHealth: return {{0.35f, 0.80f, 0.40f, 1.0f}, Tr("spells.kHealthIcon")};
        case MagicType::kPlasma: return {{0.68f, 0.35f, 0.92f, 1.0f}, Tr("spells.kPlasmaIcon")};
        case MagicType::kPoison: return {{0.40f, 0.68f, 0.20f, 1.0f}, Tr("spells.kPoisonIcon")};
        case MagicType::kSuper: return {{0.92f, 0.30f, 0.20f, 1.0f}, Tr("spells.kSuperIcon")};
    }
    // Reached by a type with no case above; its card is still built, in grey with a question mark.
    return {kGrey, "?"};
}

}  // namespace

// Goes through the MagicType values in order, joining two sources for each card: price, count and
// unlock level from SpellShopTable, colour and glyph from BadgeOf. The numbers are copied into the
// card's MagicSpellButton, which also receives the text objects for count, lock and price.
SpellShopParts BuildSpellShop(MenuBuildContext& ctx, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    UiKit& kit = ctx.kit;
    SpellShopParts parts;
    parts.root = kit.Place(kit.Node("SpellShopCards", parent), anchor, size, offset);
    constexpr float kGap = 6.0f;
    // Four columns leave three gaps and two rows leave one. A size of 818 by 206 gives cards of
    // 200 by 100. The size must exceed 18 by 6, or the cards have no positive area.
    const Vec2 card{(size.x - 3.0f * kGap) / 4.0f, (size.y - kGap) / 2.0f};
    // A card 100 high gives a unit of 20. Cards lower than 45 stay at 9 and those higher than 200
    // stay at 40, so on very small cards the text stops shrinking with them.
    const float unit = std::clamp(card.y / 5.0f, 9.0f, 40.0f);  // text and glyph scale with the card
    int i = 0;
    for (MagicType type : AllValues<MagicType>()) {
        const SpellShopEntry& data = SpellShopTable::Get(type);
        const SpellBadge badge = BadgeOf(type);
        // The remainder picks the column and the quotient the row: with cards of 200 by 100, index
        // 5 lands at 206, 106. A ninth spell would start a third row, outside the given size.
        const Vec2 at{(card.x + kGap) * static_cast<float>(i % 4), (card.y + kGap) * static_cast<float>(i / 4)};
        Image* panel = kit.Panel("Spell_" + EnumText(type), parts.root, kTopLeft, card, at,
                                 Vec4{badge.color.r, badge.color.g, badge.color.b, 0.22f}, unit);
        GameObject* c = &panel->gameObject();
        auto* shop = c->AddComponent<MagicSpellButton>();
        shop->menuUI = ctx.menu;
        shop->magicType = type;
        shop->unlockLevel = data.unlockLevel;
        shop->purchasePrice = data.price;
        shop->purchaseCount = data.count;

        // For a card 100 high this is 50: the icon is 46 wide, the name starts at 54, and the buy
        // button is 46 high and ends 3 above the bottom edge, covering 51 to 97.
        const float top = card.y * 0.5f;  // name line above, buy button below
        kit.Icon("Icon", c, badge.glyph, badge.color, kTopLeft, top - 4.0f, Vec2{4.0f, 2.0f});
        kit.Label("Name", c, data.name, unit * 1.7f, kWhite, kTopLeft, Vec2{card.x * 0.5f, top}, Vec2{top + 4.0f, 0.0f},
                  TextAlignment::MiddleLeft)
            ->bold = true;
        // The count and the lock share a place: a spell shows one or the other.
        shop->countText = kit.Label("Count", c, "0", unit * 1.8f, kGold, kTopRight, Vec2{card.x * 0.3f, top},
                                    Vec2{-6.0f, 0.0f}, TextAlignment::MiddleRight);
        shop->countText->bold = true;
        // Starts empty while the count starts at "0", so the two do not overlap before the first
        // update.
        shop->unlockLevelText = kit.Label("LockText", c, "", unit * 1.4f, kAmber, kTopRight, Vec2{card.x * 0.45f, top},
                                          Vec2{-6.0f, 0.0f}, TextAlignment::MiddleRight);
        Button* buy = kit.MakeButton("BuySpell_" + EnumText(type), c, "", kBottomCenter,
                                     Vec2{card.x - 8.0f, card.y - top - 4.0f}, Vec2{0.0f, -3.0f}, badge.color);
        // Kept apart from the button's own empty caption so that the component can hold the price
        // text directly.
        shop->priceText = kit.Caption(&buy->gameObject(), "", unit * 1.6f);
        // Captures a Ref, not the raw pointer, so a press after the component is destroyed does
        // nothing.
        buy->onClick.Subscribe([ref = Ref<MagicSpellButton>(shop)] {
            if (MagicSpellButton* b = ref.get()) b->OnPurchasePressed();
        });
        // These pointers do not own the components, which belong to the card objects and are valid
        // only as long as those live.
        parts.buttons.push_back(shop);
        ++i;
    }
    return parts;
}

}  // namespace wk
