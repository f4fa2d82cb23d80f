// CraftButton: the craft rule and the button's two looks.
#include "game/world/CraftButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Controller.h"
#include "game/core/SessionPort.h"
#include "game/core/HudPort.h"
#include "game/world/ItemUI.h"

namespace wk {

// Sets a button up from the progress store and carries out its click. The base class owns the
// sequence, and the two subclasses supply the ownership test, the store call and the result mark
// to refresh. Enabling the object runs the set-up; a click stores the craft first and then
// refreshes the mark and upgrades page.
void CraftButtonBase::Configure() {
    const bool craftable = CanCraft();
    if (Button* button = GetComponent<Button>()) {
        button->SetInteractable(craftable);
        // Set-up runs again at every enable, so the old listener has to go first; otherwise
        // listeners would pile up and one click would craft several times.
        button->onClick.Clear();
        if (craftable) {
            // The listener holds a Ref and looks it up at click time, so it does nothing if the
            // Ref no longer yields a button.
            button->onClick.Subscribe([ref = Ref<CraftButtonBase>(this)] {
                if (CraftButtonBase* b = ref.get()) b->Craft();
            });
        }
    }
    ShowChildren(craftable);
}

void CraftButtonBase::Craft() {
    StoreCraft();
    RefreshResult();
    ShowChildren(false);
    if (SessionPort* gc = SessionPort::Current())
        if (HudPort* ui = gc->Hud()) ui->UpdateUpgradesUI();
}

void CraftButtonBase::ShowChildren(bool active) {
    if (Transform* on = transform().Find(kActiveChild)) on->gameObject().SetActive(active);
    if (Transform* off = transform().Find(kDeactiveChild)) off->gameObject().SetActive(!active);
}

// ---- Magic ----

bool CraftButton::CanCraft() const {
    const BookUIItem* book = bookItem.get();
    const PotionUIItem* potion = potionItem.get();
    const OtherMagicUIItem* other = otherMagicItem.get();
    const MagicItemUI* magic = magicItem.get();
    // An incomplete recipe link counts as not craftable, which also protects the reads below from
    // null.
    if (!book || !potion || !other || !magic) return false;
    // A magic already crafted turns the button off even though its ingredients are still owned.
    return Controller::IsBookUnlocked(book->type) && Controller::IsPotionUnlocked(potion->type) &&
           Controller::IsOtherMagicItemUnlocked(other->type) && !Controller::IsMagicCrafted(magic->type);
}

void CraftButton::StoreCraft() {
    if (MagicItemUI* magic = magicItem.get()) Controller::CraftMagic(magic->type);
}

void CraftButton::RefreshResult() {
    if (MagicItemUI* magic = magicItem.get()) magic->UpdateState();
}

// ---- Tattoo ----

bool TatooCraftButton::CanCraft() const {
    const KeyItemUI* key = keyItem.get();
    const ChestItemUI* chest = chestItem.get();
    const TatooItemUI* tatoo = tatooItem.get();
    if (!key || !chest || !tatoo) return false;
    // Same rule as for magics: both ingredients unlocked and the result not yet made.
    return Controller::IsKeyUnlocked(key->type) && Controller::IsChestUnlocked(chest->type) &&
           !Controller::IsTatooCrafted(tatoo->tatooNum);
}

void TatooCraftButton::StoreCraft() {
    if (TatooItemUI* tatoo = tatooItem.get()) Controller::CraftTatoo(tatoo->tatooNum);
}

void TatooCraftButton::RefreshResult() {
    if (TatooItemUI* tatoo = tatooItem.get()) tatoo->UpdateState();
}

}  // namespace wk
