// TerrainCollider: static ground shaped by a HeightField. The field is placed in world
// space exactly as HeightField describes it (its own origin and spacing; the object's
// transform is not applied), split into triangles along the same cell diagonal as
// HeightField::Sample, so a ray straight down lands at Sample's height. Terrain is
// always scenery: a Rigidbody above it is ignored.
#pragma once

#include "engine/geometry/HeightField.h"
#include "engine/physics/Collider.h"

namespace wk {

class TerrainCollider final : public Collider {
public:
    TerrainCollider() : Collider(ColliderType::Terrain) {}
    explicit TerrainCollider(HeightField field) : TerrainCollider() { field_ = std::move(field); }

    const HeightField& heightField() const { return field_; }
    // Copies the field; the collider is rebuilt at the next step.
    void SetHeightField(HeightField field);

protected:
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;

private:
    HeightField field_;
};

}  // namespace wk
