// TerrainChunk: the levels of detail of one terrain chunk. It sits beside the chunk's
// MeshRenderer (which holds the full-detail mesh for bounds and culling); the renderer
// swaps in a coarser level every `lodDistance` metres of camera distance.
#pragma once

#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

namespace wk {

class Engine;
class HeightField;
struct TerrainStyle;

class TerrainChunk final : public Component {
public:
    std::vector<MeshPtr> lods;  // lods[0] full detail
    float lodDistance = 70.0f;

    // The level to draw at this camera distance, no coarser than `coarsest`.
    const MeshPtr& MeshFor(float distance, int coarsest = 1 << 20) const;

    // Makes one object per chunk (MeshRenderer + TerrainChunk) under `parent`.
    static void BuildObjects(Engine& engine, const HeightField& field, const TerrainStyle& style,
                             Transform* parent = nullptr);
};

}  // namespace wk
