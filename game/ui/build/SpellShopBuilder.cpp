// The spell shop's cards.
#include "game/ui/build/SpellShopBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MagicSpellButton.h"
#include "game/ui/MenuUI.h"
#include "game/ui/SpellShopTable.h"

namespace wk {

using namespace uikit;

namespace {

// The card colour and glyph of each spell, matching its look in the world.
struct SpellBadge {
    Vec4 color;
    const char* glyph;
};

SpellBadge BadgeOf(MagicType type) {
    switch (type) {
        case MagicType::kFireball: return {{0.95f, 0.45f, 0.12f, 1.0f}, "火"};
        case MagicType::kLightening: return {{0.55f, 0.70f, 1.00f, 1.0f}, "雷"};
        case MagicType::kIceBall: return {{0.55f, 0.85f, 1.00f, 1.0f}, "冰"};
        case MagicType::kInvincibility: return {{1.00f, 0.80f, 0.30f, 1.0f}, "盾"};
        case MagicType::kHealth: return {{0.40f, 0.85f, 0.45f, 1.0f}, "愈"};
        case MagicType::kPlasma: return {{0.70f, 0.35f, 0.95f, 1.0f}, "离"};
        case MagicType::kPoison: return {{0.40f, 0.75f, 0.20f, 1.0f}, "毒"};
        case MagicType::kSuper: return {{0.95f, 0.30f, 0.20f, 1.0f}, "超"};
    }
    return {kGrey, "?"};
}

}  // namespace

SpellShopParts BuildSpellShop(MenuBuildContext& ctx, GameObject* parent, Vec2 anchor, Vec2 offset) {
    UiKit& kit = ctx.kit;
    SpellShopParts parts;
    parts.root = kit.Place(kit.Node("SpellShop", parent), anchor, Vec2{960.0f, 400.0f}, offset);
    int i = 0;
    for (MagicType type : AllValues<MagicType>()) {
        const SpellShopEntry& data = SpellShopTable::Get(type);
        const SpellBadge badge = BadgeOf(type);
        const Vec2 at{240.0f * static_cast<float>(i % 4), 205.0f * static_cast<float>(i / 4)};
        Image* card = kit.Panel("Spell_" + EnumText(type), parts.root, kTopLeft, Vec2{228.0f, 195.0f}, at, kPanel, 20.0f);
        GameObject* c = &card->gameObject();
        auto* shop = c->AddComponent<MagicSpellButton>();
        shop->menuUI = ctx.menu;
        shop->magicType = type;
        shop->unlockLevel = data.unlockLevel;
        shop->purchasePrice = data.price;
        shop->purchaseCount = data.count;

        kit.Icon("Icon", c, badge.glyph, badge.color, kTopLeft, 70.0f, Vec2{14.0f, 12.0f});
        kit.Label("Name", c, data.name, 26.0f, kWhite, kTopLeft, Vec2{130.0f, 40.0f}, Vec2{92.0f, 16.0f},
                  TextAlignment::MiddleLeft)
            ->bold = true;
        shop->countText = kit.Label("Count", c, "0", 30.0f, kGold, kTopRight, Vec2{60.0f, 40.0f}, Vec2{-12.0f, 54.0f},
                                    TextAlignment::MiddleRight);
        shop->countText->bold = true;
        shop->unlockLevelText = kit.Label("LockText", c, "", 22.0f, kAmber, kTopLeft, Vec2{130.0f, 32.0f},
                                          Vec2{92.0f, 56.0f}, TextAlignment::MiddleLeft);
        Button* buy = kit.MakeButton("BuySpell_" + EnumText(type), c, "", kBottomCenter, Vec2{200.0f, 62.0f},
                                     Vec2{0.0f, -14.0f}, badge.color);
        shop->priceText = kit.Caption(&buy->gameObject(), "", 24.0f);
        buy->onClick.Subscribe([ref = Ref<MagicSpellButton>(shop)] {
            if (MagicSpellButton* b = ref.get()) b->OnPurchasePressed();
        });
        parts.buttons.push_back(shop);
        ++i;
    }
    return parts;
}

}  // namespace wk
