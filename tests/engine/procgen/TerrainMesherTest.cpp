// Terrain chunks: on the height samples, covering the field, coloured by height and slope.
#include <gtest/gtest.h>

#include <cmath>

#include "MeshChecks.h"
#include "engine/procgen/TerrainMesher.h"

namespace wk {
namespace {

// Meshes a small wavy height field and compares the chunks with the field they came from. The
// fixture supplies the field and a style whose chunk size leaves a short last chunk on each axis.
// Vertices and triangle interiors are held against the field's own Sample, and skirts, the strips
// hanging from chunk edges, are recognised by their depth and checked apart. The remaining tests
// cover tiling, levels of detail, seeds and the choice of ground colour.
class TerrainMesherTest : public ::testing::Test {
protected:
    TerrainMesherTest() : field(41, 2.0f, 10.0f, -6.0f) {
        // The x*z term twists every cell, so its four corners do not lie in one plane and the
        // choice of diagonal changes the surface. By itself it puts the midpoints of a cell's two
        // diagonals 0.025 apart.
        for (int z = 0; z < field.Resolution(); ++z)
            for (int x = 0; x < field.Resolution(); ++x)
                field.Set(x, z, 6.0f * std::sin(x * 0.31f) * std::cos(z * 0.23f) + 0.05f * x * z);
        style.chunkCells = 16;  // 40 cells: chunks of 16, 16 and a short one of 8
    }
    HeightField field;
    TerrainStyle style;
};

TEST_F(TerrainMesherTest, SurfaceVerticesSitOnTheSamplesAtEveryLevel) {
    // 40 cells at 16 a chunk round up to 3, which the loops below rely on to visit the whole grid.
    ASSERT_EQ(TerrainMesher::ChunkCount(field, style.chunkCells), 3);
    for (int lod = 0; lod < 3; ++lod) {
        for (int cz = 0; cz < 3; ++cz) {
            for (int cx = 0; cx < 3; ++cx) {
                const MeshPtr m = TerrainMesher::BuildChunk(field, style, cx, cz, lod);
                ASSERT_TRUE(testing::NormalsAreUnit(*m));
                // Counts the vertices that were really compared, so a chunk whose vertices were
                // all skipped as skirt cannot pass.
                std::size_t surface = 0;
                for (std::size_t i = 0; i < m->positions.size(); ++i) {
                    const Vec3 p = m->positions[i];
                    // A skirt's lower edge (skirts are lit as flat ground, so only their depth tells).
                    if (p.y < field.Sample(p.x, p.z) - 0.5f * style.skirtDepth) continue;
                    ++surface;
                    ASSERT_NEAR(p.y, field.Sample(p.x, p.z), 1e-4f) << "lod " << lod << " chunk " << cx << "," << cz;
                }
                EXPECT_GT(surface, 0u);
            }
        }
    }
}

TEST_F(TerrainMesherTest, FullDetailTrianglesFollowTheSampledSurfaceInside) {
    // Points inside each triangle interpolate to HeightField::Sample, which only holds when
    // the cells are split along the same diagonal.
    const MeshPtr m = TerrainMesher::BuildChunk(field, style, 1, 1, 0);
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                   c = m->positions[m->indices[t + 2]];
        // Surface points lie on the sample and skirt bottoms a full skirtDepth below it, so half
        // the depth separates them with room for rounding. One sunken corner marks the whole
        // triangle as skirt.
        const float sink = 0.5f * style.skirtDepth;
        if (a.y < field.Sample(a.x, a.z) - sink || b.y < field.Sample(b.x, b.z) - sink ||
            c.y < field.Sample(c.x, c.z) - sink)
            continue;  // a skirt
        // The weights add up to 1, so the point stays inside the triangle, and being unequal they
        // keep it off the centre and the medians.
        const Vec3 p = a * 0.5f + b * 0.3f + c * 0.2f;
        ASSERT_NEAR(p.y, field.Sample(p.x, p.z), 1e-3f);
        EXPECT_GT(m->normals[m->indices[t]].y, 0.0f) << "surface faces must look up";
    }
}

TEST_F(TerrainMesherTest, SkirtsWearTheGroundsColourAndLightLikeIt) {
    // A skirt shows where a coarser neighbour leaves a gap; dark or shaded it reads as a crack.
    const MeshPtr m = TerrainMesher::BuildChunk(field, style, 1, 1, 0);
    const float sink = 0.5f * style.skirtDepth;
    int skirts = 0;
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        // Range of ground height along the top edge, gathered after sunken corners have been
        // lifted back. Edge heights of 3.0 and 3.4 give a colour lookup at 3.2.
        float lo = 1e9f, hi = -1e9f;
        bool skirt = false;
        for (int k = 0; k < 3; ++k) {
            Vec3 p = m->positions[m->indices[t + k]];
            if (p.y < field.Sample(p.x, p.z) - sink) {
                skirt = true;
                p.y += style.skirtDepth;  // the top edge it hangs from
            }
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        if (!skirt) continue;
        ++skirts;
        const std::uint32_t v = m->indices[t];
        EXPECT_GT(m->normals[v].y, 0.99f);
        // A slope of 1 asks for the colour of level ground, matching the upward normal just
        // checked. The tolerance leaves room for the variation that the seed adds to vertex
        // colours.
        const Vec4 ground = TerrainMesher::ColorFor(style, (lo + hi) * 0.5f, 1.0f);
        EXPECT_LT(glm::length(Vec3(m->colors[v]) - Vec3(ground)), 0.2f);
    }
    // Without this the test would pass on a chunk that has no skirts at all.
    EXPECT_GT(skirts, 0);
}

TEST_F(TerrainMesherTest, ChunksTileTheFieldAndCoarserLevelsHaveFewerTriangles) {
    const auto chunks = TerrainMesher::BuildAll(field, style);
    // Three chunks along each axis.
    ASSERT_EQ(chunks.size(), 9u);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const auto& c : chunks) {
        ASSERT_EQ(c.lods.size(), 4u);
        // Each level must be strictly smaller than the one before it, not merely smaller than the
        // first.
        for (std::size_t l = 1; l < c.lods.size(); ++l)
            EXPECT_GT(c.lods[l - 1]->TriangleCount(), c.lods[l]->TriangleCount());
        minX = std::min(minX, c.bounds.min().x);
        maxX = std::max(maxX, c.bounds.max().x);
        minZ = std::min(minZ, c.bounds.min().z);
        maxZ = std::max(maxZ, c.bounds.max().z);
    }
    // The outermost bounds must meet the field's edges to within float rounding, so nothing is
    // left uncovered there and no skirt sticks out sideways.
    EXPECT_FLOAT_EQ(minX, field.MinX());
    EXPECT_FLOAT_EQ(maxX, field.MinX() + field.Size());
    EXPECT_FLOAT_EQ(minZ, field.MinZ());
    EXPECT_FLOAT_EQ(maxZ, field.MinZ() + field.Size());
}

TEST_F(TerrainMesherTest, SameSeedSameChunkAndTheSeedOnlyChangesColours) {
    // Row 2 is the short one, 8 cells deep, taken at a reduced level.
    const MeshPtr a = TerrainMesher::BuildChunk(field, style, 0, 2, 1);
    const MeshPtr b = TerrainMesher::BuildChunk(field, style, 0, 2, 1);
    EXPECT_EQ(a->positions, b->positions);
    EXPECT_EQ(a->colors, b->colors);
    // A copy, so the seed is the only difference between the two styles.
    TerrainStyle other = style;
    other.seed = 99;
    const MeshPtr c = TerrainMesher::BuildChunk(field, other, 0, 2, 1);
    EXPECT_EQ(a->positions, c->positions);
    EXPECT_NE(a->colors, c->colors);
}

// The expected colour is a pointer to a style member, so the table says which ground is meant and
// follows any change to the default colours.
struct ColorCase {
    float height, normalY;
    Vec4 TerrainStyle::*expected;
};

TEST(TerrainColorTest, HeightAndSlopePickTheGround) {
    const TerrainStyle s;  // water 0, sand to 1.2, snow from 28, rock below normal.y 0.72
    // Comparison is exact, so none of these points may be blended. At height 5 a normal.y of 0.5
    // is under 0.72 and gives rock, and 1.2 is already grass because the sand limit itself is
    // excluded.
    const ColorCase cases[] = {
        {-3.0f, 1.0f, &TerrainStyle::seabed}, {0.5f, 1.0f, &TerrainStyle::sand},   {5.0f, 0.5f, &TerrainStyle::rock},
        {30.0f, 0.95f, &TerrainStyle::snow},  {1.2f, 0.99f, &TerrainStyle::grass},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(TerrainMesher::ColorFor(s, c.height, c.normalY), s.*(c.expected)) << c.height << " / " << c.normalY;
    }
}

}  // namespace
}  // namespace wk
