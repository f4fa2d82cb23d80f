// MapMarker: a world object's entry on the maps — a child object named "MapMarker" that
// names the marker's graphic and icon. The maps draw every marker they find; removing
// the child removes the entry.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace wk {

class MapMarker : public Behaviour {
public:
    std::string graphic;
    std::string icon;
    float size = 10.0f;

    // The marker child of `owner`; returns its object.
    static GameObject* Attach(GameObject& owner, const std::string& graphic, const std::string& icon);
};

}  // namespace wk
