/*
 * Keeps an object's layer, components and active flags, and passes lifecycle changes on to the
 * engine. The cached hierarchy flag combines the object's own flag with its parent's, so switching
 * the object or moving it recomputes the whole subtree before the engine is told. Hooks the engine
 * then runs see settled flags.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"

namespace wk {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning(Str() << "layer " << layer << " for '" << name_ << "' is outside 0..31; kept " << layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject().SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // Comes last because the engine may wake the component at once, and by then its owner and its
    // place in the list must be set.
    engine_->OnComponentAttached(raw);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // The parent's cached flag must already be right, hence the top-down walk. Example: a child
    // switched on under an inactive parent gets true && false, stays inactive, and SetActive
    // reports nothing.
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    for (Transform* c : transform_.children()) c->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool was = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // An object marked for destruction still has its flags refreshed but triggers no activation
    // hooks.
    if (destroyRequested_) return;
    if (was && !activeInHierarchy_) engine_->OnHierarchyDeactivated(*this);
    if (!was && activeInHierarchy_) engine_->OnHierarchyActivated(*this);
}

// The caller passes the flag as it was before the move, since the refresh overwrites it.
void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    RefreshActiveInHierarchy();
    if (destroyRequested_) return;
    if (wasActiveInHierarchy && !activeInHierarchy_) engine_->OnHierarchyDeactivated(*this);
    if (!wasActiveInHierarchy && activeInHierarchy_) engine_->OnHierarchyActivated(*this);
}

void GameObject::SendMessage(std::string_view message, const std::any& argument) {
    if (!activeInHierarchy_ || destroyRequested_) return;
    bool handled = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // HandleMessage stands left of the || so that later behaviours still get the message after
        // one has handled it.
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && b->IsAlive())
            handled = b->HandleMessage(message, argument) || handled;
    }
    if (!handled) Log::Debug(Str() << "message '" << message << "' to '" << name_ << "' has no handler");
}

}  // namespace wk
