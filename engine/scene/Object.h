// Object: what game objects and components share — an instance id and a life token.
// Ref<T> watches the token, so a reference to a destroyed object reads as null instead
// of dangling (objects are freed at the end of the frame they are destroyed in).
#pragma once

#include <cstdint>
#include <memory>

namespace wk {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return id_; }
    // False once Destroy was called on it (or on its object); it is freed at frame end.
    bool IsAlive() const { return !destroyRequested_; }
    std::weak_ptr<void> LifeToken() const { return token_; }

    // Destroys a game object (with its children) or one component at the end of this
    // frame, or `delay` game seconds later.
    static void Destroy(Object* object, float delay = 0.0f);

protected:
    friend class Engine;
    friend class GameObject;
    bool destroyRequested_ = false;

private:
    std::uint64_t id_;
    std::shared_ptr<int> token_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                      // NOLINT
    Ref(T* p) : ptr_(p), token_(p ? p->LifeToken() : std::weak_ptr<void>{}) {}  // NOLINT

    T* get() const { return (ptr_ && !token_.expired() && ptr_->IsAlive()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace wk
