// WiseObject: a tip, the vanishing and the return.
#include "game/characters/WiseObject.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/SessionPort.h"
#include "game/player/PlayerContacts.h"

namespace wk {

void WiseObject::RegisterPlayerContacts() {
    PlayerContacts::Shared().Set(ContactKind::kTriggerEnter, kTag, [](ZrPlayer&, GameObject& other) {
        if (auto* wise = other.GetComponent<WiseObject>()) wise->PresentTip();
    });
}

void WiseObject::PresentTip() {
    // The flag stays set from the tip until Reset, so walking in again meanwhile neither shows
    // another tip nor restarts the two timers.
    if (hasPresentedTip) return;
    // Tested before the flag is set, so a stone without tips keeps its marker and stays in place,
    // and no index is requested for an empty list.
    if (messages.empty()) {
        Log::Warning("WiseObject: '" + gameObject().name() +
                     "' has no tips to tell; give it some in its world's table");
        return;
    }
    hasPresentedTip = true;
    HideMiniMapItem();
    GuidanceCensus::S().helpersMet.emplace_back("wiseObject");
    const int index = Controller::GetWiseIndex(static_cast<int>(messages.size()));
    if (SessionPort* gc = SessionPort::Current())
        gc->ShowTipText(messages[static_cast<std::size_t>(index)], kTipSeconds);
    // With the defaults the stone vanishes at 5 s and returns at 120 s, so it is hidden for 115 s.
    Invoke("GotInvisible", disappearTimeInSeconds, [this] { GotInvisible(); });
    Invoke("Reset", reappearTimeInSeconds, [this] { Reset(); });
}

void WiseObject::GotInvisible() {
    if (!hasPresentedTip) return;  // already back (a return sooner than the vanishing)
    HideMiniMapItem();
    gameObject().SetActive(false);
}

void WiseObject::Reset() {
    hasPresentedTip = false;
    gameObject().SetActive(true);
    CreateMiniMapItem();
}

void WiseObject::CreateMiniMapItem() {
    // Start and Reset both come here; a marker still held means no second one is added.
    if (mapItem_) return;
    auto* marker = gameObject().AddComponent<MiniMapMarker>();
    marker->graphic = graphicPrefab;
    marker->color = icon;
    marker->size = 15.0f;
    marker->showAtBorder = false;
    marker->interactive = false;
    marker->borderOffset = 0.01f;
    marker->borderSize = 10.0f;
    mapItem_ = marker;
}

void WiseObject::HideMiniMapItem() {
    if (MiniMapMarker* marker = mapItem_.get()) Object::Destroy(marker);
    // Cleared at once, so the next CreateMiniMapItem does not mistake the old marker for a current
    // one.
    mapItem_.reset();
}

}  // namespace wk
