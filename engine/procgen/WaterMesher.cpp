// WaterMesher: water planes, river strips and lava patches.
#include "engine/procgen/WaterMesher.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/procgen/MeshBuilder.h"

namespace wk {

// Builds water and lava geometry as meshes facing up. Surface samples ground depth over a grid
// once, walks the grid tile by tile, and asks ColorAtDepth for the colour of a vertex when it
// first uses it. Plane, River and LavaPatch skip the depth step and feed quads or triangles of one
// colour to a MeshBuilder. The builders share no state, so they can be called in any order.
Vec4 WaterMesher::ColorAtDepth(const WaterColors& c, float depth) {
    if (depth <= c.foamDepth) {
        // Squaring t keeps the foam dense near the shore: with the default foamDepth of 0.45, a
        // depth of 0.225 gives t = 0.5 and is only a quarter of the way to shallow. Negative
        // depths clamp to pure foam. The floor of 1e-3 avoids dividing by zero when foamDepth is
        // 0.
        const float t = math::Clamp01(depth / std::max(c.foamDepth, 1e-3f));
        return glm::mix(c.foam, c.shallow, t * t);
    }
    const float t = math::Clamp01((depth - c.foamDepth) / std::max(c.deepAt - c.foamDepth, 1e-3f));
    // The square root darkens quickly at first: with the defaults, about 1.59 m gives 0.25 and is
    // already halfway to deep. Both branches return the shallow colour at foamDepth, so no seam
    // shows there.
    return glm::mix(c.shallow, c.deep, std::sqrt(t));
}

std::vector<MeshPtr> WaterMesher::Surface(const HeightField& f, float level, float cell, int tileCells,
                                          const WaterColors& colors) {
    std::vector<MeshPtr> out;
    if (f.Resolution() < 2 || cell <= 0.0f || tileCells <= 0) return out;
    const float size = f.Size();
    // Rounds down to whole cells and then stretches the step to fit, so the grid ends exactly at
    // the field's edge. A size of 10 with cells of 3 gives 3 cells of 3.33.
    const int cells = std::max(1, static_cast<int>(size / cell));
    const float x0 = f.MinX(), z0 = f.MinZ();
    const float step = size / static_cast<float>(cells);
    // Depth at every grid corner once.
    const int n = cells + 1;
    std::vector<float> depth(static_cast<std::size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            depth[static_cast<std::size_t>(j) * n + i] = level - f.Sample(x0 + step * i, z0 + step * j);
    auto D = [&](int i, int j) { return depth[static_cast<std::size_t>(j) * n + i]; };
    for (int tj = 0; tj < cells; tj += tileCells) {
        for (int ti = 0; ti < cells; ti += tileCells) {
            auto mesh = std::make_shared<Mesh>();
            mesh->name = "Water";
            // Maps a tile's corners to vertex numbers, with -1 for a corner not used yet.
            // Triangles within a tile share vertices, and dry corners that no triangle needs are
            // never added. Neighbouring tiles repeat their common border vertices.
            std::vector<int> index(static_cast<std::size_t>(tileCells + 1) * (tileCells + 1), -1);
            auto vertex = [&](int i, int j) {
                const int li = i - ti, lj = j - tj;
                int& slot = index[static_cast<std::size_t>(lj) * (tileCells + 1) + li];
                if (slot < 0) {
                    slot = static_cast<int>(mesh->positions.size());
                    mesh->positions.emplace_back(x0 + step * i, level, z0 + step * j);
                    mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
                    mesh->colors.push_back(ColorAtDepth(colors, D(i, j)));
                }
                return static_cast<std::uint32_t>(slot);
            };
            for (int j = tj; j < std::min(tj + tileCells, cells); ++j) {
                for (int i = ti; i < std::min(ti + tileCells, cells); ++i) {
                    // A triangle is water when any corner is under the surface; its dry
                    // corners are hidden by the bank rising through it. Up-facing winding.
                    if (std::max({D(i, j), D(i, j + 1), D(i + 1, j)}) > 0.0f) {
                        // Both halves of a cell are split along the line from (i + 1, j) to (i, j
                        // + 1), so they meet without overlap when both are kept.
                        const std::uint32_t a = vertex(i, j), d = vertex(i, j + 1), b = vertex(i + 1, j);
                        mesh->indices.insert(mesh->indices.end(), {a, d, b});
                    }
                    if (std::max({D(i + 1, j), D(i, j + 1), D(i + 1, j + 1)}) > 0.0f) {
                        const std::uint32_t b = vertex(i + 1, j), d = vertex(i, j + 1), c = vertex(i + 1, j + 1);
                        mesh->indices.insert(mesh->indices.end(), {b, d, c});
                    }
                }
            }
            if (mesh->indices.empty()) continue;
            mesh->RecalculateBounds();
            out.push_back(mesh);
        }
    }
    return out;
}

MeshPtr WaterMesher::Plane(const Vec3& c, float size, int cells, const Vec4& color) {
    cells = std::max(cells, 1);
    MeshBuilder b("Water");
    b.SetColor(color);
    const float step = size / static_cast<float>(cells), o = -size * 0.5f;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const Vec3 a = c + Vec3(o + step * i, 0, o + step * j);
            b.Quad(a, a + Vec3(0, 0, step), a + Vec3(step, 0, step), a + Vec3(step, 0, 0));
        }
    }
    return b.Build();
}

MeshPtr WaterMesher::River(const std::vector<Vec3>& pts, float width, const Vec4& color) {
    MeshBuilder b("River");
    b.SetColor(color);
    if (pts.size() < 2) return b.Build();
    auto side = [&](std::size_t i) {
        // The direction comes from the points before and after i, or from one segment at either
        // end. Adjoining quads call this for the same i, so they share an edge and the strip has
        // no gaps at bends.
        const Vec3 d = math::Flat(pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]);
        return math::Normalized(Vec3(d.z, 0, -d.x)) * (width * 0.5f);  // across the flow
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 s0 = side(i), s1 = side(i + 1);
        b.Quad(pts[i] + s0, pts[i] - s0, pts[i + 1] - s1, pts[i + 1] + s1);  // up-facing
    }
    return b.Build();
}

MeshPtr WaterMesher::LavaPatch(const Vec3& c, float radius, std::uint32_t seed, const Vec4& color) {
    MeshBuilder b("Lava");
    Pcg32 rng(seed);
    const int n = 14;
    std::vector<Vec3> rim;
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * math::kPi * static_cast<float>(i) / n;
        // The rim stays between 0.75 and just under 1.0 of the radius, so the patch never reaches
        // past the size asked for.
        const float r = radius * (0.75f + 0.25f * static_cast<float>(rng.Below(1000)) / 1000.0f);
        rim.push_back(c + Vec3(r * std::cos(t), 0, r * std::sin(t)));
    }
    // The shader draws the crust and its veins; the faces stay one colour so no facet edge shows.
    for (int i = 0; i < n; ++i) b.Triangle(c, rim[(i + 1) % n], rim[i], color);
    return b.Build();
}

}  // namespace wk
