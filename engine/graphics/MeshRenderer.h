// MeshRenderer: draws a mesh with its materials at its object's transform. Material
// slots follow the character look: slot 0 the body, slot 1 the tattoo overlay; a mesh
// with no material is drawn with the default lit white.
#pragma once

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace wk {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr m, MaterialPtr mat = nullptr);

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;

    // Slot 0, or null.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
    void SetMaterial(MaterialPtr m);

    Bounds localBounds() const override;

protected:
    std::uint64_t geometryVersion() const override;
};

}  // namespace wk
