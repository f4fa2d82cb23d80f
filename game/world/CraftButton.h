// CraftButton and TatooCraftButton: the crafting page's craft buttons. A magic is crafted
// from one book, one potion and one other magic item; a tattoo from one key and one chest.
// Each button points at the item marks of its recipe and, every time it is enabled, works
// out from the progress store whether it can craft: only then is it interactable, carries
// the craft action as its one click listener and shows its "active" child (otherwise
// "deactive"). Crafting stores the result at once; ingredients are not used up.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class BookUIItem;
class ChestItemUI;
class KeyItemUI;
class MagicItemUI;
class OtherMagicUIItem;
class PotionUIItem;
class TatooItemUI;

class CraftButtonBase : public Behaviour {
public:
    static constexpr const char* kActiveChild = "active";
    static constexpr const char* kDeactiveChild = "deactive";

    // The enable-time set-up, also callable by the page after a store change.
    void Configure();
    // The click action: stores the craft, refreshes the result's mark and the upgrades page.
    void Craft();
    virtual bool CanCraft() const = 0;

protected:
    void OnEnable() override { Configure(); }
    virtual void StoreCraft() = 0;
    virtual void RefreshResult() = 0;

private:
    void ShowChildren(bool active);
};

class CraftButton : public CraftButtonBase {
public:
    Ref<BookUIItem> bookItem;
    Ref<PotionUIItem> potionItem;
    Ref<OtherMagicUIItem> otherMagicItem;
    Ref<MagicItemUI> magicItem;

    bool CanCraft() const override;

protected:
    void StoreCraft() override;
    void RefreshResult() override;
};

class TatooCraftButton : public CraftButtonBase {
public:
    Ref<KeyItemUI> keyItem;
    Ref<ChestItemUI> chestItem;
    Ref<TatooItemUI> tatooItem;

    bool CanCraft() const override;

protected:
    void StoreCraft() override;
    void RefreshResult() override;
};

}  // namespace wk
