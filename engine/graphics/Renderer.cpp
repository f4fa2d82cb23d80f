#include "engine/graphics/Renderer.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace wk {
namespace {
constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);

std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { Unlist(); }

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }

void Renderer::OnEnable() {
    if (listIndex_ != kUnlisted) return;
    listIndex_ = Enabled().size();
    Enabled().push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
    SetVisible(false);
}

void Renderer::Unlist() {
    if (listIndex_ == kUnlisted) return;
    // Swap-remove: thousands of renderers come and go with creatures.
    auto& list = Enabled();
    Renderer* last = list.back();
    list[listIndex_] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = kUnlisted;
}

const Bounds& Renderer::bounds() const {
    const std::uint64_t tv = transform().version();
    const std::uint64_t gv = geometryVersion();
    if (tv != boundsTransformVersion_ || gv != boundsGeometryVersion_) {
        worldBounds_ = localBounds().Transformed(transform().localToWorldMatrix());
        boundsTransformVersion_ = tv;
        boundsGeometryVersion_ = gv;
    }
    return worldBounds_;
}

void Renderer::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // Every live behaviour of the object hears it, enabled or not, like contact callbacks;
    // behaviours already being destroyed are skipped. Index loop: a handler may add
    // components.
    GameObject& go = gameObject();
    const auto& comps = go.components();
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->IsAlive()) continue;
        if (visible)
            b->OnBecameVisible();
        else
            b->OnBecameInvisible();
    }
}

}  // namespace wk
