// PortRef: a reference to a component through one of the small interfaces it implements.
// It holds the component's life token, so it reads null once the component is destroyed,
// like Ref, without the holder knowing the component's class.
#pragma once

#include "engine/scene/Object.h"

namespace wk {

template <typename Port>
class PortRef {
public:
    PortRef() = default;
    PortRef(std::nullptr_t) {}  // NOLINT
    // Impl is an Object that implements Port (a UIController behind the HUD port, say).
    template <typename Impl>
    PortRef(Impl* impl) : owner_(impl), port_(impl) {}  // NOLINT

    Port* get() const { return owner_ ? port_ : nullptr; }
    Port* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = PortRef(); }

private:
    Ref<Object> owner_;
    Port* port_ = nullptr;
};

}  // namespace wk
