// CraftingRecipes: which ingredients make which magic and which tattoo. The table is
// content (data/crafting/recipes.toml), read once; the crafting page builds one craft
// button per recipe and the craft buttons hold the recipe's ingredients.
#pragma once

#include <vector>

#include "game/core/GameEnums.h"

namespace wk {

class DataTable;

struct MagicRecipe {
    MagicType magic = MagicType::kFireball;
    BookType book = BookType::kOrange;
    PotionType potion = PotionType::kRed;
    OtherMagicItemType other = OtherMagicItemType::kClawRed;
};

struct TatooRecipe {
    int tatooNum = 1;
    KeyType key = KeyType::kGold;
    ChestType chest = ChestType::kRed;
};

struct CraftingRecipes {
    static constexpr const char* kFile = "crafting/recipes.toml";
    // Treasure tattoos of the character editor: numbers 1 to this come only from crafting.
    static constexpr int kMaxTreasureTatoo = 4;

    std::vector<MagicRecipe> magics;
    std::vector<TatooRecipe> tatoos;

    // Reads [[magic]] and [[tattoo]] entries; unknown names, a magic or tattoo listed
    // twice and tattoo numbers outside 1..kMaxTreasureTatoo are recorded as errors of
    // the table's file and the entry is skipped.
    static CraftingRecipes Read(const DataTable& root);
    // The shipped table (GameData's, loaded with the other content files).
    static const CraftingRecipes& Shipped();
};

}  // namespace wk
