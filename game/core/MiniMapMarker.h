// MiniMapMarker: marks a world object on the HUD's round mini-map (MiniMap draws every
// live marker as a dot around the player). Add it to the object to show, remove or
// destroy it to hide; markers of inactive objects are not drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace wk {

class MiniMapMarker : public Component {
public:
    ~MiniMapMarker() override;

    std::string graphic;  // the icon's sprite name; empty: a round dot
    // The marker graphic's template (how the marker is drawn on the corner map), set by
    // MiniMapItemPlacer; markers placed by hand leave it empty.
    std::string graphicTemplate;
    Vec3 offset{0.0f};  // from the object's position to where the marker points
    Vec4 color{0.9f, 0.2f, 0.2f, 1.0f};
    float size = 10.0f;         // pixels across
    bool showAtBorder = false;  // pinned to the rim when out of range, else hidden
    bool interactive = false;
    float borderOffset = 0.01f;
    float borderSize = 10.0f;

    // Every marker alive, in creation order.
    static const std::vector<MiniMapMarker*>& All();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unlist();
};

}  // namespace wk
