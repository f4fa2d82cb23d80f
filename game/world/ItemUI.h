// ItemUI: the crafting page's item marks. Each sits on a toggle widget and shows whether
// the player owns one ingredient (chest, gem, book, key, potion, other magic item) or has
// crafted one magic or tattoo: the toggle is on exactly when the progress store says so.
// They read the store when they are enabled (the page is shown) and on UpdateState, so
// the page never holds a copy of what the player owns.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"

namespace wk {

class Text;
class Toggle;

class ItemUI : public Behaviour {
public:
    // The caption's texts: collected / not found, crafted / not crafted.
    static const std::string& CollectedText();
    static const std::string& NotFoundText();
    static const std::string& CraftedText();
    static const std::string& NotCraftedText();

    // Optional caption under the mark: collected / not yet found (crafted / not yet).
    Ref<Text> stateText;

    // Sets the toggle's on-state (without raising its change event) and the caption.
    void UpdateState();
    virtual bool IsOwned() const = 0;

protected:
    void OnEnable() override { UpdateState(); }
    virtual const std::string& OwnedText() const { return CollectedText(); }
    virtual const std::string& MissingText() const { return NotFoundText(); }
};

class ChestItemUI : public ItemUI {
public:
    ChestType type = ChestType::kRed;
    bool IsOwned() const override;
};

class GemItemUI : public ItemUI {
public:
    GemType type = GemType::kRed;
    bool IsOwned() const override;
};

class BookUIItem : public ItemUI {
public:
    BookType type = BookType::kOrange;
    bool IsOwned() const override;
};

class KeyItemUI : public ItemUI {
public:
    KeyType type = KeyType::kGold;
    bool IsOwned() const override;
};

class PotionUIItem : public ItemUI {
public:
    PotionType type = PotionType::kRed;
    bool IsOwned() const override;
};

class OtherMagicUIItem : public ItemUI {
public:
    OtherMagicItemType type = OtherMagicItemType::kClawRed;
    bool IsOwned() const override;
};

class MagicItemUI : public ItemUI {
public:
    MagicType type = MagicType::kFireball;
    bool IsOwned() const override;

protected:
    const std::string& OwnedText() const override { return CraftedText(); }
    const std::string& MissingText() const override { return NotCraftedText(); }
};

class TatooItemUI : public ItemUI {
public:
    int tatooNum = 1;
    bool IsOwned() const override;

protected:
    const std::string& OwnedText() const override { return CraftedText(); }
    const std::string& MissingText() const override { return NotCraftedText(); }
};

}  // namespace wk
