// MeshBuilder: flat-shaded low-poly primitives (see the header for the conventions).
#include "engine/procgen/MeshBuilder.h"

#include <algorithm>

#include <cassert>
#include <cmath>
#include <unordered_map>

namespace wk {

// Grows one mesh by appending triangles, with the solids all reduced to Triangle calls: Box by way
// of Quad, Limb by way of Prism. Triangle applies the current transform, works out the face normal
// and draws the jittered colour, so transform, colour, detail and jitter must be set before the
// shape they are meant for. Append bypasses that path and copies another mesh's vertices with
// their own colours. Build hands the mesh over and puts an empty one in its place, while
// SmoothNormals is a separate pass over a mesh whose triangles are already in.
MeshBuilder::MeshBuilder(std::string name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = std::move(name); }

Vec4 MeshBuilder::NextColor(const Vec4& base) {
    if (jitter_ <= 0.0f) return base;
    // A linear congruential step that wraps at 32 bits, so one seed and one order of calls repeat
    // the same tints. The low bits of such a generator cycle quickly, hence the shift that keeps
    // the top 24, which a float also holds exactly.
    jitterState_ = jitterState_ * 1664525u + 1013904223u;
    const float r = static_cast<float>(jitterState_ >> 8) / static_cast<float>(1u << 24);  // [0, 1)
    // With jitter 0.1 and r = 0.75, k is 1.05 and a channel of 0.6 becomes 0.63. One k for all
    // three channels changes brightness and leaves the hue, unless a channel is capped at 1.
    const float k = 1.0f + (r * 2.0f - 1.0f) * jitter_;
    return {std::min(base.r * k, 1.0f), std::min(base.g * k, 1.0f), std::min(base.b * k, 1.0f), base.a};
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c) { Triangle(a, b, c, color_); }

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color) {
    // Corners are placed before the cross product, so the normal is right even under a non-uniform
    // scale.
    const Vec3 pa = Place(a), pb = Place(b), pc = Place(c);
    const Vec3 n = glm::cross(pb - pa, pc - pa);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate: nothing to see, and no normal to give it
    const Vec3 normal = n / len;
    // Drawn once per face, so its three corners match, and after the degenerate test, so a dropped
    // triangle does not shift the tints that follow.
    const Vec4 col = NextColor(color);
    Mesh& m = *mesh_;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {pa, pb, pc}) {
        m.positions.push_back(p);
        m.normals.push_back(normal);
        m.colors.push_back(col);
        // Pattern coordinates: along the body (z) and up it (y); tattoos are drawn from these.
        m.uvs.push_back({p.z + 0.37f * p.x, p.y});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Split along a-c, so the corners should form a flat convex outline; each half draws its own
// jittered tint.
void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Box(const Vec3& c, const Vec3& h) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // u × v = n for the positive face; the negative face flips v.
        const Vec3 n = axes[axis] * h[axis];
        const Vec3 u = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
        for (float s : {1.0f, -1.0f}) {
            const Vec3 f = c + n * s, vv = v * s;
            Quad(f - u - vv, f + u - vv, f + u + vv, f - u + vv);
        }
    }
}

int MeshBuilder::Fewer(int n, int least) const {
    if (detail_ >= 1.0f) return n;
    // At detail 0.6, 8 sides become 5, and 4 sides with a least of 3 round to 2 and are held at 3.
    // The inner min keeps a count already under `least` as it is, so lowering the detail never
    // adds sides.
    return std::max(std::min(n, least), static_cast<int>(std::lround(static_cast<float>(n) * detail_)));
}

void MeshBuilder::Prism(const Vec3& base, float r0, float r1, float height, int sides) {
    assert(sides >= 3);
    sides = Fewer(sides, 3);
    const Vec3 top = base + Vec3(0, height, 0);
    auto ring = [&](const Vec3& c, float r, int i) {
        // The modulo brings the last corner back to exactly the first one's position, so the seam
        // closes without a rounding gap.
        const float t = 2.0f * math::kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
        return c + Vec3(r * std::cos(t), 0.0f, r * std::sin(t));
    };
    for (int i = 0; i < sides; ++i) {
        const Vec3 b0 = ring(base, r0, i), b1 = ring(base, r0, i + 1);
        // A zero radius at either end drops that cap and turns each side from two triangles into
        // one meeting at the point.
        if (r0 > 0.0f) Triangle(base, b0, b1);
        if (r1 > 0.0f) {
            const Vec3 t0 = ring(top, r1, i), t1 = ring(top, r1, i + 1);
            Triangle(top, t1, t0);
            if (r0 > 0.0f) {
                Triangle(b0, t0, b1);
                Triangle(b1, t0, t1);
            } else {
                Triangle(base, t0, t1);
            }
        } else if (r0 > 0.0f) {
            Triangle(b0, top, b1);
        }
    }
}

void MeshBuilder::Ellipsoid(const Vec3& c, const Vec3& r, int rings, int segments) {
    assert(rings >= 2 && segments >= 3);
    rings = Fewer(rings, 2);
    segments = Fewer(segments, 4);
    auto at = [&](int j, int k) {
        if (j == 0) return c + Vec3(0, r.y, 0);
        if (j == rings) return c - Vec3(0, r.y, 0);
        const float phi = math::kPi * static_cast<float>(j) / static_cast<float>(rings);
        const float th = 2.0f * math::kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
        return c + Vec3(r.x * std::sin(phi) * std::cos(th), r.y * std::cos(phi), r.z * std::sin(phi) * std::sin(th));
    };
    for (int j = 0; j < rings; ++j) {
        for (int k = 0; k < segments; ++k) {
            const Vec3 a = at(j, k), b = at(j + 1, k), cc = at(j + 1, k + 1), d = at(j, k + 1);
            // In the last band b and cc are both the bottom pole, and in the first a and d are
            // both the top one, so each polar band has one triangle per segment.
            if (j != rings - 1) Triangle(a, cc, b);
            if (j != 0) Triangle(a, d, cc);
        }
    }
}

void MeshBuilder::Limb(const Vec3& a, const Vec3& b, float ra, float rb, int sides) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-6f) return;
    const Mat4 saved = transform_;
    // Multiplied on the right of the saved transform, so a and b are read in the caller's space.
    // Prism then builds along +Y from the origin, and the transform must be restored afterwards or
    // later shapes would inherit the limb's placement.
    transform_ = saved * glm::translate(Mat4(1.0f), a) * glm::mat4_cast(math::FromToRotation(math::kUp, d / len));
    Prism(Vec3(0.0f), ra, rb, len, sides);
    transform_ = saved;
}

void MeshBuilder::Octahedron(const Vec3& c, float radius, float height) {
    const int sides = 6;
    const Vec3 top = c + Vec3(0, height * 0.5f, 0), bottom = c - Vec3(0, height * 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        const float t0 = 2.0f * math::kPi * static_cast<float>(i) / sides;
        const float t1 = 2.0f * math::kPi * static_cast<float>((i + 1) % sides) / sides;
        const Vec3 p0 = c + Vec3(radius * std::cos(t0), 0, radius * std::sin(t0));
        const Vec3 p1 = c + Vec3(radius * std::cos(t1), 0, radius * std::sin(t1));
        Triangle(p0, top, p1);
        Triangle(bottom, p0, p1);
    }
}

void MeshBuilder::Append(const Mesh& other) {
    Mesh& m = *mesh_;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under a non-uniform
    // scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform_)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        const Vec3 p = Place(other.positions[i]);
        m.positions.push_back(p);
        m.normals.push_back(i < other.normals.size() ? math::Normalized(normalMatrix * other.normals[i]) : math::kUp);
        m.colors.push_back(i < other.colors.size() ? other.colors[i] : Vec4(1.0f));
        m.uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(p.z, p.y));
    }
    // Indices are shifted past the vertices already present: with 12 there, the other mesh's index
    // 0 becomes 12.
    for (std::uint32_t idx : other.indices) m.indices.push_back(base + idx);
}

// Run it once the geometry is complete, since the array it fills is sized to the vertices present
// now.
void MeshBuilder::SmoothNormals(Mesh& m, float creaseDegrees) {
    const std::size_t count = m.positions.size();
    // Each vertex's face: the (area-weighted) cross product of the triangle it belongs to.
    std::vector<Vec3> face(count, Vec3(0.0f));
    // Written as t + 2 < size so that an empty list or a leftover one or two indices is skipped
    // without unsigned wrap-around.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;
        const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        face[a] += n;
        face[b] += n;
        face[c] += n;
    }
    // Vertices at one position, found by position rounded to a tenth of a millimetre.
    struct Key {
        std::int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.x * 73856093 ^ k.y * 19349663 ^ k.z * 83492791);
        }
    };
    auto keyOf = [](const Vec3& p) {
        // x = 0.50001 and x = 0.50003 both give 5000 and so share a key.
        return Key{std::llround(p.x * 1e4f), std::llround(p.y * 1e4f), std::llround(p.z * 1e4f)};
    };
    std::unordered_map<Key, std::vector<std::uint32_t>, KeyHash> shared;
    shared.reserve(count);
    for (std::size_t i = 0; i < count; ++i) shared[keyOf(m.positions[i])].push_back(static_cast<std::uint32_t>(i));

    const float minCos = std::cos(creaseDegrees * math::kDeg2Rad);
    m.smoothNormals.assign(count, math::kUp);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 own = math::Normalized(face[i]);
        const Vec3 fallback = i < m.normals.size() ? m.normals[i] : own;
        if (glm::dot(face[i], face[i]) < 1e-20f) {  // in no triangle, or only degenerate ones
            m.smoothNormals[i] = fallback;
            continue;
        }
        Vec3 sum(0.0f);
        for (std::uint32_t j : shared[keyOf(m.positions[i])]) {
            const float len = glm::length(face[j]);
            // Faces are compared with this vertex's own, not with one another, so vertices at one
            // point can get different normals. At 70 degrees the limit is about 0.34: faces 60
            // degrees apart (0.5) blend, a box's at 90 (0) do not.
            if (len > 0.0f && glm::dot(face[j] / len, own) >= minCos) sum += face[j];
        }
        const float len = glm::length(sum);
        m.smoothNormals[i] = len > 1e-12f ? sum / len : fallback;
    }
    m.MarkChanged();
}

MeshPtr MeshBuilder::Build() {
    MeshPtr out = mesh_;
    out->RecalculateBounds();
    out->MarkChanged();
    // A new mesh, so later shapes cannot alter the one returned. Only the geometry restarts: name,
    // colour, transform, detail and jitter state carry over.
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = out->name;
    return out;
}

}  // namespace wk
