// CraftItemsUI: the menu's crafting page. It shows the ingredients the player holds and
// the craft buttons (their own components refresh themselves when the page opens), the
// magic-spell shop's buttons and the player's points. The points line is refreshed when
// the page is shown and after each spell bought on it.
#pragma once

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class GameObject;
class MenuUI;
class Text;

class CraftItemsUI : public BaseUIPanel {
public:
    Ref<MenuUI> menuUI;
    Ref<Text> totalAdventurePointsText;
    // Parent of the spell shop's buttons (built with the spells).
    Ref<GameObject> spellShopParent;

    // Points in "n0" form (thousands separated by commas).
    void UpdateUI();

protected:
    void OnEnable() override { UpdateUI(); }
};

}  // namespace wk
