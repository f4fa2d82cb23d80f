/*
 * Reaches the transform and engine through the owning game object, and turns changes of the
 * enabled flag into OnEnable or OnDisable.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"

namespace wk {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Here only the flag changes; ActivateComponent reads it if the component is activated later.
    if (!awoken_ || destroyRequested_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        engine().DeliverEnable(this);
    else
        engine().DeliverDisable(this);
}

}  // namespace wk
