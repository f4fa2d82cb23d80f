// Geometry checks shared by the procedural mesh tests.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/graphics/Mesh.h"

namespace wk::testing {

using Key = std::tuple<long, long, long>;
inline Key KeyOf(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Empty when every directed edge is matched by exactly one edge running the other way
// (a closed, consistently wound surface); otherwise a description of the first fault.
inline std::string ClosedSurfaceFault(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const Key a = KeyOf(m.positions[m.indices[t + k]]), b = KeyOf(m.positions[m.indices[t + (k + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    for (const auto& [e, n] : edges) {
        if (n != 1) return "an edge is used " + std::to_string(n) + " times in the same direction";
        auto back = edges.find({e.second, e.first});
        if (back == edges.end()) return "an edge has no partner running the other way";
    }
    return {};
}

// Signed volume by the divergence theorem: positive when the faces look outward.
inline float SignedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                   &c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

inline bool NormalsAreUnit(const Mesh& m) {
    if (m.normals.size() != m.positions.size()) return false;
    for (const Vec3& n : m.normals)
        if (std::abs(glm::length(n) - 1.0f) > 1e-3f) return false;
    return true;
}

// Every vertex normal agrees with its triangle's winding.
inline bool NormalsFollowWinding(const Mesh& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                   &c = m.positions[m.indices[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k)
            if (glm::dot(face, m.normals[m.indices[t + k]]) <= 0.0f) return false;
    }
    return true;
}

}  // namespace wk::testing
