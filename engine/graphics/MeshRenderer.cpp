#include "engine/graphics/MeshRenderer.h"

#include <functional>

namespace wk {

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) {
    if (mat) materials.push_back(std::move(mat));
}

void MeshRenderer::SetMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

Bounds MeshRenderer::localBounds() const { return mesh ? mesh->bounds : Bounds{}; }

std::uint64_t MeshRenderer::geometryVersion() const {
    // Swapping the mesh must invalidate the cache as much as editing it does.
    if (!mesh) return 0;
    return mesh->version * 0x9E3779B97F4A7C15ull ^ std::hash<const Mesh*>{}(mesh.get());
}

}  // namespace wk
