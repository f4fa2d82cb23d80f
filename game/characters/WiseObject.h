// WiseObject: a carved stone that knows things. Walking into its trigger volume (tagged
// "WiseCat") shows the next tip of its list; the tip index is kept by the progress store,
// so the tips run on in order across every wise object and every game, wrapping at the
// end. After a tip the stone's map marker goes, the stone vanishes `disappearTimeInSeconds`
// later and comes back, with a new marker, `reappearTimeInSeconds` after the tip. Both
// delays count from the tip and keep running while the stone is switched off.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/MiniMapMarker.h"

namespace wk {


class WiseObject;

// On the stone's model: a link back to its wise object (it does nothing on its own).
class WiseRenderer : public Behaviour {
public:
    Ref<WiseObject> parentObject;
};

class WiseObject : public Behaviour {
public:
    static constexpr const char* kTag = "WiseCat";
    static constexpr float kTipSeconds = 5.0f;

    std::vector<std::string> messages;  // the tips, shown in turn (texts, not keys)
    float disappearTimeInSeconds = 5.0f;
    float reappearTimeInSeconds = 120.0f;
    std::string graphicPrefab;            // the map's sprite name (empty: a dot)
    Vec4 icon{0.55f, 0.85f, 1.0f, 1.0f};  // the marker's colour
    bool hasPresentedTip = false;

    // The player's contact table calls PresentTip on entering a "WiseCat" trigger.
    static void RegisterPlayerContacts();

    void PresentTip();
    void CreateMiniMapItem();
    void HideMiniMapItem();
    void GotInvisible();
    void Reset();
    bool HasMiniMapItem() const { return static_cast<bool>(mapItem_); }

protected:
    void Awake() override { RegisterPlayerContacts(); }
    void Start() override { CreateMiniMapItem(); }

private:
    Ref<MiniMapMarker> mapItem_;
};

}  // namespace wk
