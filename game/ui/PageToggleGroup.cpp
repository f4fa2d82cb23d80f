// PageToggleGroup: toggles among the children choose the page shown.
#include "game/ui/PageToggleGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/session/GameController.h"

namespace wk {

void PageToggleGroup::Start() {
    // Anything already in the list is dropped, so that index i means the i-th collected child
    // toggle.
    toggles.clear();
    for (Toggle* t : GetComponentsInChildren<Toggle>(true)) {
        toggles.emplace_back(t);
        Listen(t->onValueChanged, [this](bool isOn) { OnToggleChanged(isOn); });
    }
    // No toggle has reported a change yet, so the pages are matched to the initial states here.
    UpdatePages();
}

void PageToggleGroup::OnToggleChanged(bool isOn) {
    // The hook runs before any page switches. UpdatePages then reads every paired toggle afresh,
    // so it serves on and off events alike.
    if (isOn) OnToggleTurnedOn();
    UpdatePages();
}

void PageToggleGroup::UpdatePages() {
    std::vector<Ref<GameObject>>& list = PagesInUse();
    // Pages and toggles pair by index, and extras on either side are left alone: with three pages
    // and two toggles, the third page keeps its state.
    for (std::size_t i = 0; i < list.size() && i < toggles.size(); ++i) {
        GameObject* page = list[i].get();
        Toggle* toggle = toggles[i].get();
        if (!page || !toggle) continue;
        const bool on = toggle->isOn();
        page->SetActive(on);
        if (HandlesMap() && (page->name() == "page_map" || page->name() == "map")) {
            if (GameObject* fullMap = MapPage()) fullMap->SetActive(on);
            if (GameController* gc = GameController::SharedController()) gc->isShowingMap = on;
        }
    }
}

}  // namespace wk
