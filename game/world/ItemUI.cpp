// ItemUI: each mark asks the progress store.
#include "game/world/ItemUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"

namespace wk {

// Supplies the caption words and brings each mark in line with the progress store. One shared
// update asks the subclass whether its item is owned and applies the answer to the toggle and the
// caption, so a new kind of mark needs only its own ownership query. Both widgets are optional.
const std::string& ItemUI::CollectedText() { return Strings::Get("crafting.Collected"); }
const std::string& ItemUI::NotFoundText() { return Strings::Get("crafting.NotFound"); }
const std::string& ItemUI::CraftedText() { return Strings::Get("crafting.Crafted"); }
const std::string& ItemUI::NotCraftedText() { return Strings::Get("crafting.NotCrafted"); }

void ItemUI::UpdateState() {
    const bool owned = IsOwned();
    if (Toggle* toggle = GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(owned);
    // The wording comes from virtual getters: magics and tattoos answer with crafted or not
    // crafted, the other marks with collected or not found.
    if (Text* t = stateText.get()) t->SetText(owned ? OwnedText() : MissingText());
}

bool ChestItemUI::IsOwned() const { return Controller::IsChestUnlocked(type); }
bool GemItemUI::IsOwned() const { return Controller::IsGemUnlocked(type); }
bool BookUIItem::IsOwned() const { return Controller::IsBookUnlocked(type); }
bool KeyItemUI::IsOwned() const { return Controller::IsKeyUnlocked(type); }
bool PotionUIItem::IsOwned() const { return Controller::IsPotionUnlocked(type); }
bool OtherMagicUIItem::IsOwned() const { return Controller::IsOtherMagicItemUnlocked(type); }
bool MagicItemUI::IsOwned() const { return Controller::IsMagicCrafted(type); }
bool TatooItemUI::IsOwned() const { return Controller::IsTatooCrafted(tatooNum); }

}  // namespace wk
