// ItemUI: the crafting page's item marks. Each sits on a toggle widget and shows whether
// the player owns one ingredient (chest, gem, book, key, potion, other magic item) or has
// crafted one magic or tattoo: the toggle is on exactly when the progress store says so.
// They read the store when they are enabled (the page is shown) and on UpdateState, so
// the page never holds a copy of what the player owns.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"

namespace wk {

class Text;
class Toggle;

class ItemUI : public Behaviour {
public:
    static constexpr const char* kCollectedText = "已收集";
    static constexpr const char* kNotFoundText = "未找到";
    static constexpr const char* kCraftedText = "已制作";
    static constexpr const char* kNotCraftedText = "未制作";

    // Optional caption under the mark: collected / not yet found (crafted / not yet).
    Ref<Text> stateText;

    // Sets the toggle's on-state (without raising its change event) and the caption.
    void UpdateState();
    virtual bool IsOwned() const = 0;

protected:
    void OnEnable() override { UpdateState(); }
    virtual const char* OwnedText() const { return kCollectedText; }
    virtual const char* MissingText() const { return kNotFoundText; }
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
    const char* OwnedText() const override { return kCraftedText; }
    const char* MissingText() const override { return kNotCraftedText; }
};

class TatooItemUI : public ItemUI {
public:
    int tatooNum = 1;
    bool IsOwned() const override;

protected:
    const char* OwnedText() const override { return kCraftedText; }
    const char* MissingText() const override { return kNotCraftedText; }
};

}  // namespace wk
