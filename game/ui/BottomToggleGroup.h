// BottomToggleGroup: the menu's bottom page bar. It uses pages2, keeps the full map in
// step with the map page, and requests an interstitial advert every time a toggle turns
// on (not when the pages are set up at start).
#pragma once

#include <vector>

#include "game/ui/PageToggleGroup.h"

namespace wk {

class BottomToggleGroup : public PageToggleGroup {
public:
    std::vector<Ref<GameObject>> pages2;
    Ref<GameObject> miniFullMap;

protected:
    std::vector<Ref<GameObject>>& PagesInUse() override { return pages2; }
    GameObject* MapPage() override { return miniFullMap.get(); }
    bool HandlesMap() const override { return true; }
    void OnToggleTurnedOn() override;
};

}  // namespace wk
