// PropMeshes: trees, rocks, grass and props from closed primitives.
#include "engine/procgen/PropMeshes.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Random.h"
#include "engine/procgen/MeshBuilder.h"

namespace wk {
namespace {

// Builds scenery meshes by turning seeded random draws into closed primitives on a MeshBuilder,
// with a colour set before the shapes it applies to. Trees and mushrooms also get a coarser twin,
// kept in one static map under the address of the near mesh, where FarLevel finds it at draw time.
// The draws come from one generator per mesh in sequence, so adding, removing or moving one
// changes what the same seed yields from there on.
float Unit(Pcg32& r) { return static_cast<float>(r.Below(10000)) / 10000.0f; }
// Unit has 10000 steps from 0 to 0.9999, so the result starts at a and stops just short of b. A
// draw of 5000 between 0.85 and 1.15 gives 1.0.
float Between(Pcg32& r, float a, float b) { return a + (b - a) * Unit(r); }

constexpr float kFarDetail = 0.7f;  // crowns keep three rings: two read as diamonds

// Far levels by their near mesh; an entry whose near mesh is gone is dropped at the next insert.
struct FarEntry {
    // Weak, so the map does not keep a mesh alive; once it expires, the address used as the key no
    // longer stands for that mesh.
    std::weak_ptr<Mesh> near;
    // Held strongly: the far mesh lives at least until its entry is erased or overwritten.
    MeshPtr far;
};
std::unordered_map<const Mesh*, FarEntry>& FarLevels() {
    static std::unordered_map<const Mesh*, FarEntry> levels;
    return levels;
}

}  // namespace

// The pointer serves only as a lookup key and is not dereferenced. The result points into the map
// entry, so it must not be kept past the next Tree or Mushroom call, which may erase that entry.
// Other insertions leave it valid, since unordered_map does not move its elements.
const MeshPtr* PropMeshes::FarLevel(const Mesh* near) {
    auto& levels = FarLevels();
    if (levels.empty()) return nullptr;
    const auto it = levels.find(near);
    if (it == levels.end() || it->second.near.expired()) return nullptr;
    return &it->second.far;
}

namespace {

// Alpha is the switch: a wanted colour with alpha 0 counts as unset, whatever its red, green and
// blue hold.
Vec4 Pick(const Vec4& wanted, const Vec4& own) { return wanted.a > 0.0f ? wanted : own; }

// Detail goes to the builder alone and does not affect the random draws, so two calls that differ
// only in detail agree on height, lean and branch directions. The near and far levels rely on this
// to match.
MeshPtr TreeMesh(TreeKind kind, std::uint32_t seed, float height, float detail, const TreePalette& palette) {
    Pcg32 r(seed * 977u + 13u);
    MeshBuilder b("Tree");
    b.SetDetail(detail);
    b.SetColorJitter(0.08f, seed);
    // Every size below is a multiple of h, so the tree keeps its proportions. A height of 6 gives
    // an h from 5.1 to about 6.9.
    const float h = height * Between(r, 0.85f, 1.15f);
    switch (kind) {
        case TreeKind::Pine:
        case TreeKind::SnowPine: {
            b.SetColor(Pick(palette.trunk, {0.42f, 0.28f, 0.16f, 1}));
            b.Prism({0, 0, 0}, h * 0.05f, h * 0.035f, h * 0.3f, 5);
            const Vec4 green = Pick(palette.foliage, {0.16f, 0.40f, 0.22f, 1});
            const Vec4 snow{0.93f, 0.95f, 0.98f, 1};
            for (int i = 0; i < 3; ++i) {
                // The tiers start at 0.22h, 0.46h and 0.70h with radii 0.30h, 0.23h and 0.16h.
                // Each is 0.42h tall, so the first ends at 0.64h, above the second's base, and no
                // gap shows between them.
                const float y = h * (0.22f + 0.24f * i), rad = h * (0.30f - 0.07f * i);
                b.SetColor(MeshBuilder::Shade(green, (1.0f + 0.08f * i)));
                b.Prism({0, y, 0}, rad, 0.0f, h * 0.42f, 7);
                if (kind == TreeKind::SnowPine) {
                    // A cap of snow on the upper part of each tier.
                    b.SetColor(snow);
                    // At 0.2h up, the tier has narrowed to 1 - 0.2/0.42, about 0.52 of its radius.
                    // The cap starts at 0.55 and ends 0.01h above the tier's tip, so it stays just
                    // outside the green.
                    b.Prism({0, y + h * 0.2f, 0}, rad * 0.55f, 0.0f, h * 0.23f, 7);
                }
            }
            break;
        }
        case TreeKind::Broadleaf: {
            b.SetColor(Pick(palette.trunk, {0.45f, 0.31f, 0.18f, 1}));
            b.Prism({0, 0, 0}, h * 0.07f, h * 0.05f, h * 0.5f, 6);
            const Vec4 green = Pick(palette.foliage, {0.30f, 0.58f, 0.22f, 1});
            b.SetColor(green);
            b.Ellipsoid({0, h * 0.68f, 0}, Vec3(h * 0.32f, h * 0.28f, h * 0.32f), 4, 7);
            for (int i = 0; i < 2; ++i) {
                const float a = Between(r, 0.0f, 6.28f);
                b.SetColor(MeshBuilder::Shade(green, Between(r, 0.85f, 1.1f)));
                b.Ellipsoid({std::cos(a) * h * 0.22f, h * Between(r, 0.55f, 0.7f), std::sin(a) * h * 0.22f},
                            Vec3(h * 0.2f), 3, 6);
            }
            break;
        }
        case TreeKind::Birch: {
            b.SetColor({0.90f, 0.89f, 0.84f, 1});
            b.Prism({0, 0, 0}, h * 0.035f, h * 0.025f, h * 0.75f, 5);
            // Birch takes only the foliage colour from the palette, lightened by 1.2; its pale
            // trunk stays as it is.
            const Vec4 leaves =
                palette.foliage.a > 0.0f ? MeshBuilder::Shade(palette.foliage, 1.2f) : Vec4{0.55f, 0.72f, 0.25f, 1};
            b.SetColor(leaves);
            b.Ellipsoid({0, h * 0.72f, 0}, Vec3(h * 0.2f, h * 0.32f, h * 0.2f), 4, 6);
            break;
        }
        case TreeKind::Dead: {
            // A bare, leaning trunk with three crooked branches.
            const Vec4 bark = Pick(palette.trunk, {0.28f, 0.22f, 0.18f, 1});
            b.SetColor(bark);
            const Vec3 top{Between(r, -0.1f, 0.1f) * h, h * 0.8f, Between(r, -0.1f, 0.1f) * h};
            b.Limb({0, 0, 0}, top, h * 0.06f, h * 0.025f, 5);
            for (int i = 0; i < 3; ++i) {
                const float a = Between(r, 0.0f, 6.28f) + 2.1f * static_cast<float>(i);
                const float y = h * (0.4f + 0.15f * static_cast<float>(i));
                // Scaling top by y / top.y gives the point of the trunk's axis at height y, so
                // branches start on the trunk however it leans. For y = 0.4h and top.y = 0.8h that
                // is halfway along.
                const Vec3 from = top * (y / top.y);
                const Vec3 to =
                    from + Vec3(std::cos(a) * h * 0.28f, h * Between(r, 0.12f, 0.28f), std::sin(a) * h * 0.28f);
                b.SetColor(MeshBuilder::Shade(bark, Between(r, 0.9f, 1.1f)));
                b.Limb(from, to, h * 0.025f, h * 0.008f, 4);
            }
            break;
        }
        case TreeKind::Bush: {
            const Vec4 green = MeshBuilder::Shade(Pick(palette.foliage, {0.26f, 0.50f, 0.20f, 1}), 0.9f);
            const float s = h * 0.22f;
            for (int i = 0; i < 3; ++i) {
                const float a = Between(r, 0.0f, 6.28f);
                // The first clump sits in the centre, and the other two move out by less than
                // their radius s, so all three overlap.
                const float d = i == 0 ? 0.0f : s * 0.6f;
                b.SetColor(MeshBuilder::Shade(green, Between(r, 0.85f, 1.12f)));
                // The centre is at 0.7s and the vertical radius is 0.75s, so the clump dips 0.05s
                // below the ground and does not float.
                b.Ellipsoid({std::cos(a) * d, s * 0.7f, std::sin(a) * d}, Vec3(s, s * 0.75f, s), 3, 6);
            }
            break;
        }
    }
    return b.Build();
}

}  // namespace

MeshPtr PropMeshes::Tree(TreeKind kind, std::uint32_t seed, float height, float detail, const TreePalette& palette) {
    // A caller asking for less than full detail gets that mesh alone, with no far level
    // registered.
    if (detail < 1.0f) return TreeMesh(kind, seed, height, detail, palette);
    MeshPtr near = TreeMesh(kind, seed, height, 1.0f, palette);
    auto& levels = FarLevels();
    // Dead entries are swept before the insert, so the map does not grow with meshes that are
    // already gone.
    std::erase_if(levels, [](const auto& e) { return e.second.near.expired(); });
    levels[near.get()] = {near, TreeMesh(kind, seed, height, kFarDetail, palette)};
    return near;
}

// Works in two passes: an ellipsoid is built first, then its finished corners are pushed in or out
// from the centre. Normals and bounds have to be redone afterwards because both depend on the
// positions.
MeshPtr PropMeshes::Rock(std::uint32_t seed, float size) {
    MeshBuilder b("Rock");
    b.SetColorJitter(0.1f, seed);
    b.SetColor({0.50f, 0.48f, 0.46f, 1});
    Pcg32 r(seed * 31u + 5u);
    const Vec3 radii(size * Between(r, 0.8f, 1.2f), size * Between(r, 0.5f, 0.8f), size * Between(r, 0.7f, 1.1f));
    b.Ellipsoid({0, radii.y * 0.6f, 0}, radii, 4, 7);
    MeshPtr m = b.Build();
    // Dent the shell per corner (shared corners move together, so it stays closed), then
    // re-derive the face normals.
    std::map<std::tuple<int, int, int>, float> dents;
    for (Vec3& p : m->positions) {
        // Corners are matched by position rounded to a thousandth, taken before the corner moves:
        // x = 0.1234 becomes 123. Copies of one corner in different faces therefore find the same
        // dent.
        const auto key =
            std::make_tuple(static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.y * 1000)),
                            static_cast<int>(std::lround(p.z * 1000)));
        auto it = dents.find(key);
        // A dent is drawn only for a corner not met before, so repeated corners use up no random
        // numbers.
        if (it == dents.end()) it = dents.emplace(key, Between(r, 0.82f, 1.08f)).first;
        const Vec3 c(0, radii.y * 0.6f, 0);
        p = c + (p - c) * it->second;  // the bottom sinks a little into the ground
    }
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vec3 &a = m->positions[m->indices[t]], &bb = m->positions[m->indices[t + 1]],
                   &c = m->positions[m->indices[t + 2]];
        const Vec3 n = math::Normalized(glm::cross(bb - a, c - a));
        // The face normal goes to all three corners, which gives flat shading. A vertex used by
        // several triangles would keep the normal of the last one.
        for (int k = 0; k < 3; ++k) m->normals[m->indices[t + k]] = n;
    }
    // Dents reach up to 1.08 times the original distance from the centre, so bounds taken before
    // them could be too small.
    m->RecalculateBounds();
    return m;
}

MeshPtr PropMeshes::GrassTuft(std::uint32_t seed, float height, const Vec4& color) {
    MeshBuilder b("Grass");
    Pcg32 r(seed * 7u + 3u);
    b.SetColorJitter(0.12f, seed);
    for (int i = 0; i < 5; ++i) {
        const float a = Between(r, 0.0f, 6.28f), d = Between(r, 0.0f, height * 0.3f);
        const Vec3 base(std::cos(a) * d, 0, std::sin(a) * d);
        // A blade leans in the direction in which its base is offset, so the tuft fans outwards.
        // At height 0.5 the tip lies up to 0.3 from the centre and 0.35 to 0.6 above the base.
        const Vec3 tip =
            base + Vec3(std::cos(a) * height * 0.3f, height * Between(r, 0.7f, 1.2f), std::sin(a) * height * 0.3f);
        b.SetColor(MeshBuilder::Shade(color, Between(r, 0.88f, 1.12f)));
        b.Limb(base, tip, height * 0.06f, 0.0f, 3);
    }
    return b.Build();
}

MeshPtr PropMeshes::Flowers(std::uint32_t seed, const Vec4& petals) {
    MeshBuilder b("Flowers");
    Pcg32 r(seed * 13u + 7u);
    b.SetColorJitter(0.1f, seed);
    for (int i = 0; i < 4; ++i) {
        const float a = Between(r, 0.0f, 6.28f), d = Between(r, 0.05f, 0.3f);
        const Vec3 base(std::cos(a) * d, 0, std::sin(a) * d);
        const Vec3 head = base + Vec3(0, Between(r, 0.22f, 0.38f), 0);
        b.SetColor({0.28f, 0.52f, 0.22f, 1});
        b.Limb(base, head, 0.015f, 0.01f, 3);
        b.SetColor(MeshBuilder::Shade(petals, Between(r, 0.9f, 1.1f)));
        b.Octahedron(head, 0.07f, 0.05f);
    }
    return b.Build();
}

MeshPtr PropMeshes::Cloud(std::uint32_t seed, float size, const Vec4& color) {
    MeshBuilder b("Cloud");
    Pcg32 r(seed * 101u + 17u);
    b.SetColorJitter(0.03f, seed);
    // Below(3) yields 0, 1 or 2, so a cloud has four to six puffs.
    const int puffs = 4 + static_cast<int>(r.Below(3));
    for (int i = 0; i < puffs; ++i) {
        const float x = Between(r, -0.5f, 0.5f) * size, z = Between(r, -0.25f, 0.25f) * size;
        const float rad = size * Between(r, 0.16f, 0.28f);
        b.SetColor(MeshBuilder::Shade(color, Between(r, 0.94f, 1.0f)));
        // Each puff reaches from 0.25 rad below y = 0 to 0.95 rad above it, so the flattened
        // undersides stay near one level.
        b.Ellipsoid({x, rad * 0.35f, z}, Vec3(rad, rad * 0.6f, rad * 0.9f), 3, 6);
    }
    return b.Build();
}

MeshPtr PropMeshes::Flame(float height) {
    MeshBuilder b("Flame");
    b.SetColor({1.0f, 0.55f, 0.1f, 1});
    // The base is lifted by 0.15, so the tip stands at height + 0.15, or 1.05 for the default 0.9.
    b.Prism({0, 0.15f, 0}, height * 0.3f, 0.0f, height, 6);
    b.SetColor({1.0f, 0.9f, 0.3f, 1});
    b.Prism({0.05f, 0.15f, 0.05f}, height * 0.16f, 0.0f, height * 0.6f, 5);
    return b.Build();
}

MeshPtr PropMeshes::Bonfire() {
    MeshBuilder b("Bonfire");
    b.SetColorJitter(0.1f, 11);
    b.SetColor({0.45f, 0.44f, 0.42f, 1});
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * math::kPi * i / 8.0f;
        // Box takes a centre and half sizes. The stones reach from -0.01 to 0.17, slightly sunk so
        // that no gap shows beneath them.
        b.Box({std::cos(a) * 0.6f, 0.08f, std::sin(a) * 0.6f}, Vec3(0.13f, 0.09f, 0.13f));
    }
    b.SetColor({0.40f, 0.25f, 0.12f, 1});
    for (int i = 0; i < 4; ++i) {
        const float a = 2.0f * math::kPi * i / 4.0f + 0.4f;
        // The four logs start a quarter turn apart and meet at one point 0.7 above the centre.
        b.Limb({std::cos(a) * 0.45f, 0.02f, std::sin(a) * 0.45f}, {0, 0.7f, 0}, 0.06f, 0.04f, 5);
    }
    b.Append(*Flame());
    return b.Build();
}

MeshPtr PropMeshes::Chest() {
    MeshBuilder b("Chest");
    b.SetColor({0.55f, 0.34f, 0.15f, 1});
    b.Box({0, 0.25f, 0}, Vec3(0.45f, 0.25f, 0.3f));
    b.SetColor({0.62f, 0.40f, 0.18f, 1});
    b.Box({0, 0.6f, 0}, Vec3(0.47f, 0.1f, 0.32f));
    b.SetColor({0.95f, 0.78f, 0.2f, 1});
    // The lock covers y from 0.36 to 0.54, across the seam at 0.5 between body and lid, and
    // reaches z = 0.36, in front of the lid's edge at 0.32.
    b.Box({0, 0.45f, 0.33f}, Vec3(0.07f, 0.09f, 0.03f));
    return b.Build();
}

MeshPtr PropMeshes::Gem(const Vec4& color) {
    MeshBuilder b("Gem");
    b.SetColor(color);
    b.SetColorJitter(0.15f, 3);
    b.Octahedron({0, 0.45f, 0}, 0.25f, 0.7f);
    return b.Build();
}

MeshPtr PropMeshes::Book(const Vec4& cover) {
    MeshBuilder b("Book");
    b.SetColor(cover);
    b.Box({0, 0.03f, 0}, Vec3(0.3f, 0.03f, 0.4f));
    b.SetColor({0.95f, 0.92f, 0.82f, 1});
    // The pages fill the gap from 0.06 to 0.14 between the covers. Shifted by 0.02, they end 0.05
    // inside the covers at -x but only 0.01 inside at +x.
    b.Box({0.02f, 0.1f, 0}, Vec3(0.27f, 0.04f, 0.37f));
    b.SetColor(cover);
    b.Box({0, 0.17f, 0}, Vec3(0.3f, 0.03f, 0.4f));
    return b.Build();
}

namespace {

// The far level keeps the mushroom's outline and colours with fewer sides and without the
// cap's spots, which are below a pixel where it is drawn.
MeshPtr MushroomMesh(std::uint32_t seed, bool far) {
    // The near and far calls use the same seed and make the same draws, so height and cap colour
    // agree between the levels.
    Pcg32 r(seed * 101u + 1u);
    MeshBuilder b("Mushroom");
    const float h = Between(r, 0.25f, 0.45f);
    b.SetColor({0.93f, 0.90f, 0.80f, 1});
    b.Prism({0, 0, 0}, 0.06f, 0.05f, h, far ? 4 : 6);
    const bool red = r.Below(2) == 0;
    b.SetColor(red ? Vec4(0.85f, 0.15f, 0.12f, 1) : Vec4(0.65f, 0.45f, 0.25f, 1));
    b.Ellipsoid({0, h, 0}, Vec3(0.2f, 0.11f, 0.2f), 3, far ? 6 : 8);
    if (red && !far) {
        b.SetColor({1, 1, 1, 1});
        for (int i = 0; i < 4; ++i) {
            const float a = 1.57f * i + 0.3f;
            // At 0.11 from the axis the cap's surface is about 0.09 above h. The spots span 0.055
            // to 0.105, so they are rooted in the cap and stick out a little.
            b.Box({std::cos(a) * 0.11f, h + 0.08f, std::sin(a) * 0.11f}, Vec3(0.025f));
        }
    }
    return b.Build();
}

}  // namespace

// Registers a far level on each call, sweeping expired entries first as Tree does. The returned
// pointer is the owner: once the last copy is gone, FarLevel no longer answers for this mesh.
MeshPtr PropMeshes::Mushroom(std::uint32_t seed) {
    MeshPtr near = MushroomMesh(seed, false);
    auto& levels = FarLevels();
    std::erase_if(levels, [](const auto& e) { return e.second.near.expired(); });
    levels[near.get()] = {near, MushroomMesh(seed, true)};
    return near;
}

}  // namespace wk
