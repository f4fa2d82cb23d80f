/*
 * Stores a node's pose relative to its parent and derives world values from the parent chain.
 * World setters convert into the parent's space and store local values. Pose changes end in
 * MarkChanged, which flags the whole subtree, and localToWorldMatrix rebuilds a flagged matrix on
 * its next read. SetParent also relinks the children lists and then tells the owning object, whose
 * active state can depend on the new parent.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"

namespace wk {

// Descends even when this node is already dirty, so version_ also rises for every descendant on
// each change.
void Transform::MarkChanged() {
    worldDirty_ = true;
    ++version_;
    for (Transform* c : children_) c->MarkChanged();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: unrotated, with position (5,0,0)
        // and scale 2, the local point (1,0,0) lands on (7,0,0).
        Mat4 local = glm::translate(Mat4{1.0f}, localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4{1.0f}, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Solves parent rotation * local = q for the local rotation.
void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    // One call after both fields are set, so the subtree is walked once instead of twice.
    MarkChanged();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    MarkChanged();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkChanged();
}

// Multiplies scales axis by axis and ignores rotation, so it is inexact below a rotated child of
// an unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& eulerDeg, Space space) {
    const Quat q = math::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(glm::normalize(localRotation_ * q));
    else
        SetRotation(glm::normalize(q * rotation()));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float deg) {
    const Quat q = math::AngleAxis(deg, axis);
    // Turning 180 degrees about the y axis through (1,0,0) takes (3,0,0) to (-1,0,0).
    SetPositionAndRotation(point + q * (position() - point), glm::normalize(q * rotation()));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.0f));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A transform can't become a child of itself or of its own descendant.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // World pose and active state are read before relinking, as they depend on the old parent.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(p);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
            const Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. An axis where the parent's
            // scale is zero takes the world value undivided.
            localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
    MarkChanged();
    owner_->OnParentChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Matches the part before the first slash against direct children and looks up the rest below each
// match. When the rest is missing there, a later sibling of the same name is tried.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const auto at = std::find(s.begin(), s.end(), this);
    if (at == s.end()) return;
    s.erase(at);
    // Clamped after the removal, so the size is the last slot: among four siblings, index 9
    // becomes 3.
    const int clamped = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace wk
