// The spell shop: a self-contained group of eight spell cards (icon, name, count badge,
// lock label and a buy button showing the price), one MagicSpellButton each, with prices
// and unlock levels from the spell shop's data. Any page may place it.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

class MagicSpellButton;

struct SpellShopParts {
    GameObject* root = nullptr;  // 960 × 400 canvas units
    std::vector<MagicSpellButton*> buttons;  // in MagicType order
};

SpellShopParts BuildSpellShop(MenuBuildContext& ctx, GameObject* parent, Vec2 anchor, Vec2 offset);

}  // namespace wk
