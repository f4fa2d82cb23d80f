// PageToggleGroup: a page bar. At start it collects the toggles among its children (in
// child order) and shows page i exactly while toggle i is on. Variants add the map page
// (the full map follows the page named "page_map" or "map") and an advert request on
// every switch to a new page.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;
class Toggle;

class PageToggleGroup : public Behaviour {
public:
    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<Toggle>> toggles;  // collected at start

    void UpdatePages();

protected:
    void Start() override;
    // The page list this bar uses, whether it handles the map page, and what a toggle
    // turning on asks for first.
    virtual std::vector<Ref<GameObject>>& PagesInUse() { return pages; }
    virtual GameObject* MapPage() { return nullptr; }
    virtual bool HandlesMap() const { return false; }
    virtual void OnToggleTurnedOn() {}

private:
    void OnToggleChanged(bool isOn);
};

}  // namespace wk
