// CollectibleSites: the places of the open world where exploring pays, worked out from
// the world's shape: the highest ridge, the outer bank behind the river's sharpest bend,
// the cave under the rock roof, an island in the lake, the rim of the lava field and the
// far shore of the lake. Quest items are laid out around these points (by name in the
// collectibles file), so they follow the world when its seed changes.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace wk {

class WorldTerrain;

struct CollectibleSites {
    Vec3 ridge{0.0f};
    Vec3 riverBend{0.0f};
    Vec3 cave{0.0f};
    Vec3 island{0.0f};  // centre of the island, on its top
    float islandRadius = 9.0f;
    float islandTop = 1.2f;  // height of the island's top over the water
    Vec3 lavaEdge{0.0f};
    Vec3 lakeShore{0.0f};

    static CollectibleSites Find(const WorldTerrain& terrain);
    // The site of that name ("ridge", "riverBend", "cave", "island", "lavaEdge",
    // "lakeShore"); nothing for another name.
    std::optional<Vec3> Named(std::string_view name) const;
};

}  // namespace wk
