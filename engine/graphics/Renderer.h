// Renderer: base of the components that put something on screen. It holds what every
// drawable shares (shadow flags, world bounds, the visibility flag) and keeps the list
// of enabled renderers the GL renderer and the visibility pass walk each frame.
//
// Visibility: `isVisible()` is true while at least one enabled camera sees the
// renderer's world bounds; the VisibilitySystem updates it once per frame after
// LateUpdate and raises OnBecameVisible / OnBecameInvisible on the behaviours of the
// renderer's object when it flips. A renderer starts unseen; disabling or destroying it,
// or deactivating its object, while it is seen raises OnBecameInvisible at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

namespace wk {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // Enabled renderers on active objects (any order; stable between frames unless
    // renderers come or go). Everything in it is alive and drawable.
    static const std::vector<Renderer*>& enabledRenderers();

    bool castShadows = true;
    bool receiveShadows = true;
    // A whole thing on its own (a rock), not a part of a figure: once it is small on screen
    // and its shadow is not drawn, the renderer may leave it out. Trees keep it off: their
    // outlines make the horizon.
    bool standsAlone = false;

    // World-space box around what this renderer draws; cached until the object moves or
    // the geometry changes.
    const Bounds& bounds() const;
    bool isVisible() const { return visible_; }

    // Box around the geometry in the object's own space.
    virtual Bounds localBounds() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A number that changes whenever localBounds() may have changed (e.g. the mesh version).
    virtual std::uint64_t geometryVersion() const { return 0; }

private:
    friend class VisibilitySystem;
    void SetVisible(bool visible);  // raises the callbacks when the flag flips
    void Unlist();

    bool visible_ = false;
    std::size_t listIndex_ = static_cast<std::size_t>(-1);
    mutable Bounds worldBounds_;
    mutable std::uint64_t boundsTransformVersion_ = ~0ull;
    mutable std::uint64_t boundsGeometryVersion_ = ~0ull;
};

}  // namespace wk
