// MiniMapItemPlacer: the marker's settings.
#include "game/core/MiniMapItemPlacer.h"

#include "engine/scene/GameObject.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

void MiniMapItemPlacer::CreateMiniMapItem() {
    if (miniMapGraphicPrefab.empty() || miniMapIcon.empty()) return;
    // A live marker is kept as it stands, so settings changed after it was made reach the map only
    // after DestroyMiniMapItem and another call.
    if (mapItem) return;
    auto* marker = gameObject().AddComponent<MiniMapMarker>();
    marker->graphicTemplate = miniMapGraphicPrefab;
    marker->graphic = miniMapIcon;
    marker->color = miniMapColor;
    marker->size = mapItemSize;
    marker->showAtBorder = false;
    marker->interactive = false;
    marker->borderOffset = 0.01f;
    marker->borderSize = 10.0f;
    mapItem = marker;
}

void MiniMapItemPlacer::DestroyMiniMapItem() {
    // The reference reads null if the marker was already destroyed elsewhere, so it is not
    // destroyed twice.
    if (MiniMapMarker* marker = mapItem.get())
        Object::Destroy(marker);  // off both maps at once: a destroyed marker reads as gone
    mapItem.reset();
}

// An object's existing placer is reused and its settings overwritten; a marker that is still live
// keeps its former look.
MiniMapItemPlacer* MiniMapItemPlacer::Place(GameObject& object, std::string icon, const Vec4& color, float size) {
    auto* placer = object.GetComponent<MiniMapItemPlacer>();
    if (!placer) placer = object.AddComponent<MiniMapItemPlacer>();
    placer->miniMapGraphicPrefab = kDotTemplate;
    placer->miniMapIcon = std::move(icon);
    placer->miniMapColor = color;
    placer->mapItemSize = size;
    placer->CreateMiniMapItem();
    return placer;
}

}  // namespace wk
