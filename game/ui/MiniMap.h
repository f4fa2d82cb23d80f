// MiniMap: the HUD's round mini-map. Every frame it draws the player as the centre dot
// and every live MiniMapMarker within `range` metres as a dot around it, turned so the
// player's heading points up. Markers beyond the range are hidden (or pinned to the rim
// when they ask for it). The dots are child images of the map, reused frame to frame.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Image;

class MiniMap : public Behaviour {
public:
    float range = 150.0f;    // metres from the centre to the rim
    float radius = 80.0f;    // canvas units from the centre to the rim
    Ref<GameObject> target;  // the player's object; the session's player when unset
    Vec4 playerColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Dots drawn in the last frame (the player's not counted).
    int shownMarkers() const { return shown_; }
    // Where a world point lands on the map (canvas units from the centre, y down), for
    // the player at `from` facing `forward`.
    Vec2 MapPoint(const Vec3& from, const Vec3& forward, const Vec3& world) const;

protected:
    void LateUpdate() override;

private:
    Image* Dot(std::size_t index);

    std::vector<Ref<Image>> dots_;
    Ref<Image> playerDot_;
    int shown_ = 0;
};

}  // namespace wk
