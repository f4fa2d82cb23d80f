// The spell shop: a self-contained group of eight spell cards in two rows of four, one
// MagicSpellButton each, with prices and unlock levels from the spell shop's data. Each
// card shows the spell's glyph and name, how many the player holds (or the level it
// unlocks at) and a buy button carrying the price. Any page may place it at any size.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

class MagicSpellButton;

struct SpellShopParts {
    GameObject* root = nullptr;
    std::vector<MagicSpellButton*> buttons;  // in MagicType order
};

// `size` is the whole group's size in canvas units (cards are laid out to fill it).
SpellShopParts BuildSpellShop(MenuBuildContext& ctx, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size);

}  // namespace wk
