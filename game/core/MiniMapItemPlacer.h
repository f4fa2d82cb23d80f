// MiniMapItemPlacer: gives a world object its map marker and takes it away again. The
// object (or whoever builds it) sets the marker's template, icon sprite and size, then
// calls CreateMiniMapItem when the object comes into play and DestroyMiniMapItem when it
// is collected or removed. Both the corner map and the full-screen map draw the marker.
//
//   auto* placer = chest->AddComponent<MiniMapItemPlacer>();
//   placer->miniMapGraphicPrefab = MiniMapItemPlacer::kDotTemplate;
//   placer->miniMapIcon = "map_yellow";
//   placer->mapItemSize = 15.0f;
//   placer->CreateMiniMapItem();
//
// Objects added later (task markers, helper characters, props) do the same; the sprite
// names that FullScreenMap draws on top are listed there.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class MiniMapMarker;

class MiniMapItemPlacer : public Behaviour {
public:
    // The one marker graphic the maps draw today: a round dot in the marker's colour.
    static constexpr const char* kDotTemplate = "MapDot";

    std::string miniMapGraphicPrefab;           // marker template; empty: no marker
    std::string miniMapIcon;                    // icon sprite name; empty: no marker
    float mapItemSize = 10.0f;                  // canvas units across on the corner map
    Vec4 miniMapColor{0.9f, 0.2f, 0.2f, 1.0f};  // the dot's colour (the maps draw sprites as dots)
    Ref<MiniMapMarker> mapItem;                 // the marker made, or none

    // Adds the marker with the map's standard settings; nothing without a template or an
    // icon, and nothing new when one is already there.
    void CreateMiniMapItem();
    // Removes the marker now; nothing when there is none.
    void DestroyMiniMapItem();

    // Adds a placer to `object` with these settings and creates its marker.
    static MiniMapItemPlacer* Place(GameObject& object, std::string icon, const Vec4& color, float size = 10.0f);
};

}  // namespace wk
