// TerrainMesher: height-field chunks, coloured by height and slope.
#include "engine/procgen/TerrainMesher.h"

#include <algorithm>
#include <cassert>

#include "engine/procgen/MeshBuilder.h"

namespace wk {

int TerrainMesher::ChunkCount(const HeightField& field, int chunkCells) {
    const int cells = field.Resolution() - 1;
    return chunkCells <= 0 ? 0 : (cells + chunkCells - 1) / chunkCells;
}

Vec4 TerrainMesher::ColorFor(const TerrainStyle& s, float h, float ny) {
    if (h < s.waterLevel - 0.2f) return s.seabed;
    if (ny < s.rockSlope) return h > s.snowHeight ? glm::mix(s.rock, s.snow, 0.35f) : s.rock;
    if (h > s.snowHeight) return s.snow;
    if (h < s.waterLevel + s.sandBand) return s.sand;
    const float t = math::InverseLerp(s.waterLevel + s.sandBand, s.snowHeight, h);
    return glm::mix(s.grass, s.grassHigh, t);
}

MeshPtr TerrainMesher::BuildChunk(const HeightField& f, const TerrainStyle& s, int cx, int cz, int lod) {
    assert(f.Resolution() >= 2 && s.chunkCells > 0);
    const int last = f.Resolution() - 1;
    const int step = 1 << std::clamp(lod, 0, 6);
    const int x0 = cx * s.chunkCells, z0 = cz * s.chunkCells;
    const int x1 = std::min(x0 + s.chunkCells, last), z1 = std::min(z0 + s.chunkCells, last);
    assert(x0 < x1 && z0 < z1);

    // Sample columns of this level: every step-th index, always ending on the border.
    auto line = [step](int a, int b) {
        std::vector<int> out;
        for (int i = a; i < b; i += step) out.push_back(i);
        out.push_back(b);
        return out;
    };
    const std::vector<int> xs = line(x0, x1), zs = line(z0, z1);
    auto P = [&](int ix, int iz) { return Vec3(f.XOf(ix), f.At(ix, iz), f.ZOf(iz)); };

    MeshBuilder b("Terrain");
    b.SetColorJitter(0.06f, s.seed + static_cast<std::uint32_t>(cx * 73856093 ^ cz * 19349663) + lod);
    auto face = [&](const Vec3& p, const Vec3& q, const Vec3& r) {
        const Vec3 n = math::Normalized(glm::cross(q - p, r - p));
        b.Triangle(p, q, r, ColorFor(s, (p.y + q.y + r.y) / 3.0f, n.y));
    };
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const Vec3 a = P(xs[i], zs[j]), bx = P(xs[i + 1], zs[j]);
            const Vec3 az = P(xs[i], zs[j + 1]), c = P(xs[i + 1], zs[j + 1]);
            // Diagonal from (x+1, z) to (x, z+1), as in HeightField::Sample; up-facing winding.
            face(a, az, bx);
            face(c, bx, az);
        }
    }
    // Skirts: a strip down from each border edge, facing out of the chunk. Where a
    // neighbour at a coarser level leaves a gap the skirt shows, so it wears the colour of
    // the ground beside it and is lit as if it lay flat: it reads as ground, not as a crack.
    const std::size_t skirtStart = b.VertexCount();
    const Vec3 down(0.0f, -s.skirtDepth, 0.0f);
    auto strip = [&](const Vec3& p, const Vec3& q) {  // p→q runs counter-clockwise seen from above
        const Vec4 skirt = ColorFor(s, (p.y + q.y) * 0.5f, 1.0f);
        b.Triangle(p, q + down, q, skirt);
        b.Triangle(p, p + down, q + down, skirt);
    };
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        strip(P(xs[i + 1], z0), P(xs[i], z0));
        strip(P(xs[i], z1), P(xs[i + 1], z1));
    }
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        strip(P(x0, zs[j]), P(x0, zs[j + 1]));
        strip(P(x1, zs[j + 1]), P(x1, zs[j]));
    }
    for (std::size_t i = skirtStart; i < b.VertexCount(); ++i) b.mesh().normals[i] = Vec3(0.0f, 1.0f, 0.0f);
    return b.Build();
}

std::vector<TerrainChunkMeshes> TerrainMesher::BuildAll(const HeightField& f, const TerrainStyle& s) {
    std::vector<TerrainChunkMeshes> out;
    const int n = ChunkCount(f, s.chunkCells);
    for (int cz = 0; cz < n; ++cz) {
        for (int cx = 0; cx < n; ++cx) {
            TerrainChunkMeshes c;
            c.chunkX = cx;
            c.chunkZ = cz;
            for (int l = 0; l < std::max(1, s.lodCount); ++l) c.lods.push_back(BuildChunk(f, s, cx, cz, l));
            c.bounds = c.lods[0]->bounds;
            out.push_back(std::move(c));
        }
    }
    return out;
}

}  // namespace wk
