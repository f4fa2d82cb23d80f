// GlRenderer's GPU copies of meshes: uploaded once per Mesh::version (and shading mode),
// dropped once nobody holds the mesh; and the vertex layouts every mesh draw shares.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/GlRendererImpl.h"

namespace wk {
namespace gldraw {

// Records the layout into the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER, so both must be bound before the call.
void SetVertexLayout(bool withPattern) {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, n)));
    glEnableVertexAttribArray(2);
    // Normalised: a stored byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, c)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    // Location 9 is also the per-instance pattern in SetInstanceLayout, so a vertex array takes
    // its pattern from one source or the other.
    if (withPattern) {
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, pattern)));
    }
}

// Points locations 4 to 9 at the instance buffer, which must be bound, starting at instance
// `first`: with first = 10, the pointers begin 10 * sizeof(Instance) bytes in.
void SetInstanceLayout(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    // A matrix attribute takes four consecutive locations, one per column, each a Vec4 further
    // into the instance.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(4 + i));
        glVertexAttribPointer(static_cast<GLuint>(4 + i), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + sizeof(Vec4) * i));
        // A divisor of 1 steps the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(static_cast<GLuint>(4 + i), 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, pattern)));
    glVertexAttribDivisor(9, 1);
}

}  // namespace gldraw

using gldraw::SetInstanceLayout;
using gldraw::SetVertexLayout;
using gldraw::ToByte;

// Returns the cached copy when it is current, else refills it from the mesh. Entries are keyed by
// the mesh's address.
GlRenderer::Impl::GpuMesh& GlRenderer::Impl::Upload(const MeshPtr& m) {
    GpuMesh& g = meshes[m.get()];
    const bool smooth = smoothShading && m->organic();
    // The owner test matters because a new mesh can land at a freed one's address with the same
    // version; the expired owner then forces a fresh upload.
    if (g.version == m->version && g.smooth == smooth && !g.owner.expired()) return g;
    // Buffer names are made once per entry; later uploads refill the same ones.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.owner = m;
    g.version = m->version;
    g.smooth = smooth;
    const std::vector<Vec3>& normals = m->ShadingNormals(smooth);
    std::vector<GpuVertex> v(m->positions.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec3& p = m->positions[i];
        const Vec3 n = i < normals.size() ? normals[i] : math::kUp;
        const Vec4 c = i < m->colors.size() ? m->colors[i] : Vec4(1.0f);
        // Missing attributes get defaults: an up normal, white, and texture coordinates from the
        // position's z and y.
        const Vec2 uv = i < m->uvs.size() ? m->uvs[i] : Vec2(p.z, p.y);
        v[i] = {{p.x, p.y, p.z},
                {n.x, n.y, n.z},
                {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                {uv.x, uv.y},
                {0, 0, 0, 0}};
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
    // No per-vertex pattern here, since these meshes are drawn instanced and take it from the
    // instance buffer.
    SetVertexLayout(false);
    if (baseInstance) {
        // The instance attributes point at the start of the one instance buffer for good;
        // each draw names its first instance instead of re-pointing them.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // This stays valid as the instance buffer grows, because StreamInto gives new storage to
        // the same buffer name. Without baseInstance, DrawGroups sets this layout before each
        // draw.
        SetInstanceLayout(0);
    }
    // The index buffer binding is stored in the vertex array, so it must be made before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                 m->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m->indices.size());
    ++stats.uploads;
    return g;
}

// Drops the GPU copies of meshes nobody holds any more.
void GlRenderer::Impl::Collect() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            // The GL objects are deleted before the entry, which holds their only names, is
            // erased.
            Free(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the old names in g, so the caller must discard the entry afterwards, as Collect does.
void GlRenderer::Impl::Free(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
}

}  // namespace wk
