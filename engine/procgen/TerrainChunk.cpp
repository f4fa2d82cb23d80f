// TerrainChunk: level choice and the chunk objects of a terrain.
#include "engine/procgen/TerrainChunk.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/graphics/MeshRenderer.h"
#include "engine/procgen/TerrainMesher.h"
#include "engine/scene/Engine.h"

namespace wk {

// Creates one object per terrain chunk and later picks the chunk's mesh by camera distance.
// BuildObjects moves each chunk's meshes into its TerrainChunk; MeshFor divides the distance by
// lodDistance and clamps the result to the list, so 150 at 70 gives level 2. The list must not be
// empty.
const MeshPtr& TerrainChunk::MeshFor(float distance, int coarsest) const {
    assert(!lods.empty());
    // The cap of 1e6 keeps the quotient within int range before the cast.
    const int level = lodDistance > 0.0f ? static_cast<int>(std::min(std::max(distance, 0.0f) / lodDistance, 1e6f)) : 0;
    return lods[static_cast<std::size_t>(std::clamp(std::min(level, coarsest), 0, static_cast<int>(lods.size()) - 1))];
}

void TerrainChunk::BuildObjects(Engine& engine, const HeightField& field, const TerrainStyle& style,
                                Transform* parent) {
    auto material = std::make_shared<Material>();
    material->name = "Terrain";
    for (TerrainChunkMeshes& c : TerrainMesher::BuildAll(field, style)) {
        GameObject* go =
            engine.CreateObject("Terrain " + std::to_string(c.chunkX) + "," + std::to_string(c.chunkZ), parent);
        go->SetTag("Terrain");
        // lods[0] has to be read before the next line moves the list away.
        go->AddComponent<MeshRenderer>(c.lods[0], material);
        go->AddComponent<TerrainChunk>()->lods = std::move(c.lods);
    }
}

}  // namespace wk
