// Transform: position, rotation and scale of a game object relative to its parent.
// World matrices are cached and recomputed lazily; every change bumps `version()` on
// the transform and all of its descendants, which is how physics and renderers notice
// that somebody moved an object.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace wk {

class GameObject;

// Which axes a move or turn is expressed in: the object's own, or the world's.
enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    // Parent and children hold raw pointers to each other, so a transform must stay at the address
    // where it was built.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(math::Euler(deg)); }

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(math::Euler(deg)); }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    Vec3 lossyScale() const;

    // Taken from the rotation alone, so scale does not stretch these.
    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f, math::kUp)); }

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDeg, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float deg);
    void LookAt(const Vec3& target, const Vec3& up = math::kUp);

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    // Directions are just turned; unlike in TransformPoint, neither position nor scale enters.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    // The reference is to the cache, whose contents change on a later read after a move; copy it
    // to keep it.
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    // Direct child by name, or a path "a/b/c" through children.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    // Moves this transform among its siblings (clamped to the range); later siblings draw
    // over earlier ones in the UI.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Goes up even when a setter stores the value already there; compare for inequality with a
    // remembered one.
    std::uint64_t version() const { return version_; }

private:
    void MarkChanged();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // In sibling order; SetParent appends at the end.
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{math::kIdentity};
    Vec3 localScale_{1.0f};
    // Mutable so that const getters can refresh the cache, which starts dirty and is built on
    // first read.
    mutable Mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace wk
