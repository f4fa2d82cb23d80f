// TerrainMesher: turns a HeightField (the same grid the physics collider uses) into
// square chunks of flat-shaded triangles at a few levels of distance detail. Vertices sit
// exactly on the height samples and every cell is split along the same diagonal as
// HeightField::Sample, so the drawn ground is the ground things stand on. Chunks carry a
// skirt hanging down along their border that hides cracks between neighbours drawn at
// different levels of detail.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry/HeightField.h"
#include "engine/graphics/Mesh.h"

namespace wk {

struct TerrainStyle {
    int chunkCells = 32;  // cells per chunk side at full detail
    int lodCount = 4;     // level l takes every 2^l-th sample
    float waterLevel = 0.0f;
    float sandBand = 1.2f;     // sand up to this far above the water
    float snowHeight = 28.0f;  // snow above this
    float rockSlope = 0.72f;   // faces whose normal.y is below this are rock
    float skirtDepth = 1.5f;
    std::uint32_t seed = 7;  // facet colour jitter
    Vec4 sand{0.86f, 0.79f, 0.56f, 1.0f};
    Vec4 grass{0.38f, 0.62f, 0.27f, 1.0f};
    Vec4 grassHigh{0.30f, 0.50f, 0.24f, 1.0f};
    Vec4 rock{0.52f, 0.49f, 0.45f, 1.0f};
    Vec4 snow{0.94f, 0.95f, 0.98f, 1.0f};
    Vec4 seabed{0.55f, 0.52f, 0.38f, 1.0f};
};

struct TerrainChunkMeshes {
    int chunkX = 0;
    int chunkZ = 0;
    Bounds bounds;              // world bounds of the full-detail chunk
    std::vector<MeshPtr> lods;  // lods[0] full detail
};

class TerrainMesher {
public:
    // Chunks per side for this field and chunk size.
    static int ChunkCount(const HeightField& field, int chunkCells);
    // One chunk at one level of detail, in world coordinates.
    static MeshPtr BuildChunk(const HeightField& field, const TerrainStyle& style, int chunkX, int chunkZ, int lod);
    // Every chunk at every level.
    static std::vector<TerrainChunkMeshes> BuildAll(const HeightField& field, const TerrainStyle& style);
    // The colour of a face by its mean height and the up component of its normal.
    static Vec4 ColorFor(const TerrainStyle& style, float height, float normalY);
};

}  // namespace wk
