// MapMarker: the marker child.
#include "game/family/MapMarker.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace wk {

GameObject* MapMarker::Attach(GameObject& owner, const std::string& graphic, const std::string& icon) {
    // The child hangs under the owner's transform, and only graphic and icon are filled in, so
    // size keeps its default of 10.
    GameObject* child = owner.engine().CreateObject("MapMarker", &owner.transform());
    auto* marker = child->AddComponent<MapMarker>();
    marker->graphic = graphic;
    marker->icon = icon;
    return child;
}

}  // namespace wk
