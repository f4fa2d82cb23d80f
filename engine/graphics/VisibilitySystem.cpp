#include "engine/graphics/VisibilitySystem.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

namespace wk {

void VisibilitySystem::Evaluate() {
    cameras_.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && (!engine_ || &c->engine() == engine_)) cameras_.push_back(c);

    struct View {
        const Frustum* frustum;
        Vec3 position;
        LayerMask mask;
    };
    View views[8];
    std::vector<View> extra;
    const std::size_t nCams = cameras_.size();
    View* v = views;
    if (nCams > 8) {
        extra.resize(nCams);
        v = extra.data();
    }
    for (std::size_t i = 0; i < nCams; ++i)
        v[i] = {&cameras_[i]->frustum(), cameras_[i]->transform().position(), cameras_[i]->cullingMask()};
    const float maxSqr = maxDistance_ * maxDistance_;

    // Decide everything first, then call out: handlers may enable, disable, create or
    // destroy renderers, which reorders the list being walked.
    flips_.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (engine_ && &r->engine() != engine_) continue;
        // A renderer being destroyed is gone for the game already.
        if (!r->IsAlive()) {
            if (r->isVisible()) flips_.push_back({r, r->LifeToken(), false});
            continue;
        }
        const LayerMask bit = Layers::Bit(r->gameObject().layer());
        const Bounds& b = r->bounds();
        bool seen = false;
        for (std::size_t i = 0; i < nCams && !seen; ++i) {
            if (!(v[i].mask & bit)) continue;
            if (maxSqr > 0.0f && b.SqrDistance(v[i].position) > maxSqr) continue;
            seen = v[i].frustum->Intersects(b);
        }
        if (seen != r->isVisible()) flips_.push_back({r, r->LifeToken(), seen});
    }
    for (Flip& f : flips_) {
        // Components are freed only at the end of the frame, so the token is a guard,
        // not a necessity. A handler earlier in this pass may have switched the renderer
        // off or destroyed it: it heard OnBecameInvisible then, or has no business being
        // seen now.
        if (f.life.expired()) continue;
        Renderer* r = f.renderer;
        if (f.visible && !(r->IsAlive() && r->isActiveAndEnabled())) continue;
        r->SetVisible(f.visible);
    }
    flips_.clear();
}

}  // namespace wk
