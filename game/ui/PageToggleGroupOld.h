// PageToggleGroupOld: a page bar over `pages` that keeps the full map in step with the
// map page, without adverts.
#pragma once

#include "game/ui/PageToggleGroup.h"

namespace wk {

class PageToggleGroupOld : public PageToggleGroup {
public:
    Ref<GameObject> miniFullMap;

protected:
    GameObject* MapPage() override { return miniFullMap.get(); }
    bool HandlesMap() const override { return true; }
};

}  // namespace wk
